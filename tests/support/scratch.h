#ifndef TESTS_SCRATCH_H
#define TESTS_SCRATCH_H

#include <string>
#include <vector>

// Temporary folders for one test process, all inside one root under $TMPDIR
// (or /tmp). The root is removed when the process that made it exits, pass or
// fail; forked children never remove it.

// A new, empty folder; its name starts with `what`.
std::string scratchFolder(const char *what);

// A new, empty file's path inside the scratch root.
std::string scratchFile(const char *what);

// A new folder holding the puzzle file data4_6.txt with this text (a folder
// without one is a scratchFolder).
std::string puzzleFolder(const std::string &text);

// What a Wine program needs in its environment (NAME=value) to run in this
// prefix quietly, with no installer offered.
std::vector<std::string> wineEnvironment(const std::string &prefix);

// Stops the wineserver of a Wine prefix and waits until it has gone, so the
// prefix can be removed.
void stopWineServer(const std::string &prefix);

// Removes a folder and all it holds.
void removeTree(const std::string &path);

#endif
