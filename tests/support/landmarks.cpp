/*
 * Walks a loaded puzzle from step 0, noting each step's number and any solution or dead end, until
 * lastStep is reached or walkNext allows no further step.
 */
#include "landmarks.h"

#include "walk.h"

Landmarks landmarksOf(const LoadedPuzzle &p, int64_t lastStep)
{
    Landmarks found;
    Walk walk;
    walkStart(&walk, p.board, p.openCount, p.openCells);
    do {
        found.last = walk.facts.step;
        if (walk.facts.solution)
            found.solutions.push_back(walk.facts.step);
        if (walkAtDeadEnd(&walk))
            found.deadEnds.push_back(walk.facts.step);
    } while (walk.facts.step < lastStep && walkNext(&walk, nullptr, nullptr));
    return found;
}
