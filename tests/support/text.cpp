/*
 * Small text helpers for the tests: reading a whole file, splitting lines, counting matches, a
 * monotonic millisecond clock, and finding the first line where two texts differ.
 */
#include "text.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <time.h>

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

int occurrences(const std::string &haystack, const std::string &needle)
{
    int n = 0;
    // Searching again from at + 1 counts overlapping matches, so "aa" occurs twice in "aaa".
    for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1))
        ++n;
    return n;
}

long nowMs()
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

std::string firstDifference(const std::string &a, const std::string &b)
{
    if (a == b)
        return "";
    const size_t at = std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin();
    size_t from = at;  // the start of the line that differs
    while (from > 0 && a[from - 1] != '\n')
        --from;
    const auto lineAt = [&](const std::string &text) { return text.substr(from, text.find('\n', from) - from); };
    return "line " + std::to_string(std::count(a.begin(), a.begin() + from, '\n') + 1) + ":\n  " + lineAt(a) +
           "\n  " + lineAt(b);
}
