#ifndef TESTS_TEXT_H
#define TESTS_TEXT_H

#include <string>
#include <vector>

// A file's whole content; empty when it cannot be read.
std::string readFile(const std::string &path);

// How often needle occurs in haystack.
int occurrences(const std::string &haystack, const std::string &needle);

// The lines of a text, each without its line feed.
std::vector<std::string> linesOf(const std::string &text);

// A monotonic clock in milliseconds, for deadlines.
long nowMs();

// "" when a and b are the same text; otherwise the first line where they
// differ, its number and both versions of it. For long texts, which gtest
// would take minutes to compare line by line when they differ.
std::string firstDifference(const std::string &a, const std::string &b);

#endif
