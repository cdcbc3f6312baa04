/*
 * Feeds word lists through readWords with a three-entry option table and checks the verdict, the
 * value each option received and the operands left over. readOf turns the strings into the mutable
 * char pointers the reader takes. It reads the values array by table index and reports a missing
 * value as "unset", so a switch's empty value stays distinct from an option never given. Each case
 * in the table-driven test is named by its words joined with spaces, and values are compared only
 * when the words were read.
 */
#include "options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Order matters: readOf reads values by index, so number, output and csv must stay at 0, 1 and 2.
// The csv entry has no short form and takes no value.
const Option table[] = {
    {"--number", "-n", NUMBER_VALUE, "N", "the record", nullptr},
    {"--output", "-o", FILE_VALUE, "FILE", "where to write", nullptr},
    {"--csv", nullptr, NO_VALUE, nullptr, "CSV", nullptr},
};
const int tableSize = (int)(sizeof table / sizeof table[0]);

struct Read {
    WordsResult result;
    std::string number, output, csv;  // "unset" when not given
    std::vector<std::string> operands;
};

Read readOf(std::vector<std::string> words)
{
    // The pointers point into the strings held by the words parameter, which live until readOf
    // returns, so they can still be read after readWords.
    std::vector<char *> pointers;
    for (std::string &word : words)
        pointers.push_back(&word[0]);
    // One slot per table entry. An option not given leaves nullptr, while a given switch gets an
    // empty non-null value, as the --csv case expects "".
    const char *values[tableSize];
    int operands = 0;
    // Usage errors go to standard error; the result says whether one was said.
    Read r;
    r.result = readWords("import", (int)pointers.size(), pointers.data(), table, tableSize, values, &operands);
    const auto valueOf = [&](int i) { return values[i] != nullptr ? std::string(values[i]) : std::string("unset"); };
    r.number = valueOf(0);
    r.output = valueOf(1);
    r.csv = valueOf(2);
    // The operands are taken from the front of the pointer array, so the reader leaves them there,
    // in order, whatever options came between them.
    for (int i = 0; i < operands; ++i)
        r.operands.push_back(pointers[(size_t)i]);
    return r;
}

TEST(Options, AValueIsTheNextWordOrWrittenCloseToItsOption)
{
    // Each case lists the words, the expected result, the three values as readOf reports them and
    // the operands in order. "--" turns a later "-n3" into an operand, and "-h" gives WORDS_HELP
    // even after a good "-n3".
    const struct {
        std::vector<std::string> words;
        WordsResult result;
        const char *number, *output, *csv;
        std::vector<std::string> operands;
    } cases[] = {
        {{"-n", "3", "a.txt"}, WORDS_READ, "3", "unset", "unset", {"a.txt"}},
        {{"--number", "3"}, WORDS_READ, "3", "unset", "unset", {}},
        {{"--number=3"}, WORDS_READ, "3", "unset", "unset", {}},
        {{"-n3", "a.txt", "-oout.txt"}, WORDS_READ, "3", "out.txt", "unset", {"a.txt"}},
        {{"-o-"}, WORDS_READ, "unset", "-", "unset", {}},
        {{"-nx"}, WORDS_READ, "x", "unset", "unset", {}},  // the command judges the value
        {{"a.txt", "--csv", "-", "b.txt"}, WORDS_READ, "unset", "unset", "", {"a.txt", "-", "b.txt"}},
        {{"--", "-n3"}, WORDS_READ, "unset", "unset", "unset", {"-n3"}},
        {{"-n"}, WORDS_WRONG, "", "", "", {}},
        {{"--csvx"}, WORDS_WRONG, "", "", "", {}},
        {{"--csv=yes"}, WORDS_WRONG, "", "", "", {}},  // a switch takes no value
        {{"-x"}, WORDS_WRONG, "", "", "", {}},
        {{"-n3", "-h"}, WORDS_HELP, "", "", "", {}},
    };
    for (const auto &c : cases) {
        std::string name;
        for (const std::string &word : c.words)
            name += word + " ";
        const Read r = readOf(c.words);
        EXPECT_EQ(r.result, c.result) << name;
        // On WORDS_WRONG or WORDS_HELP only the result is checked, and values and operands are
        // skipped.
        if (c.result != WORDS_READ)
            continue;
        EXPECT_EQ(r.number, c.number) << name;
        EXPECT_EQ(r.output, c.output) << name;
        EXPECT_EQ(r.csv, c.csv) << name;
        EXPECT_EQ(r.operands, c.operands) << name;
    }
}

}  // namespace
