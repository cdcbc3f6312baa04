#ifndef TESTS_CHILD_H
#define TESTS_CHILD_H

#include "text.h"

#include <functional>
#include <string>

// What a function run in a child process wrote to stdout, and how it ended.
// The child starts from the statics the test process has, so every run sees
// module state as a fresh process would when the parent never touched it.
struct ChildRun {
    int exitStatus = -1;  // -1 when it did not exit normally
    std::string out;
};

ChildRun runInChild(const std::function<int()> &body);

// Text between markers removed: what a person would read.
std::string withoutMarkers(const std::string &transcript);


#endif
