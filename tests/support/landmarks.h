#ifndef TESTS_LANDMARKS_H
#define TESTS_LANDMARKS_H

#include "puzzles.h"

#include <stdint.h>
#include <vector>

// The steps that stand out in a search, as a plain walk from step 0 meets
// them up to a step (or the end): its solution steps and its dead ends.
struct Landmarks {
    int64_t last;  // the last step walked
    std::vector<int64_t> solutions, deadEnds;
};

Landmarks landmarksOf(const LoadedPuzzle &p, int64_t lastStep);

#endif
