#ifndef TESTS_TEXT_H
#define TESTS_TEXT_H

#include <string>

// How often needle occurs in haystack.
int occurrences(const std::string &haystack, const std::string &needle);

// A monotonic clock in milliseconds, for deadlines.
long nowMs();

#endif
