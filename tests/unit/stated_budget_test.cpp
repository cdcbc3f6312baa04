// The counting budget as the README and the man page state it: every round
// figure of ten million steps or more that they give is the budget of
// counting.h, but for a --budget of an example and the top of a range, so a
// new budget cannot leave an old figure behind.

#include "counting.h"
#include "text.h"

#include <gtest/gtest.h>

#include <ctype.h>
#include <stdint.h>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

struct Figure {
    uint64_t value;
    std::string before;  // the text just before it
    std::string line;
};

// The figures of a text written with or without thousands commas
// (400,000,000 or 400000000), each with what stands before it.
std::vector<Figure> figuresOf(const std::string &text)
{
    std::vector<Figure> figures;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool startsOne = isdigit((unsigned char)text[i]) &&
                               (i == 0 || !(isalnum((unsigned char)text[i - 1]) || text[i - 1] == ',' ||
                                            text[i - 1] == '.'));
        if (!startsOne)
            continue;
        std::string digits;
        size_t end = i;
        while (end < text.size() &&
               (isdigit((unsigned char)text[end]) ||
                (text[end] == ',' && end + 1 < text.size() && isdigit((unsigned char)text[end + 1])))) {
            if (text[end] != ',')
                digits += text[end];
            ++end;
        }
        const size_t lineStart = text.rfind('\n', i) == std::string::npos ? 0 : text.rfind('\n', i) + 1;
        const size_t lineEnd = text.find('\n', i);
        figures.push_back(Figure{digits.size() <= 19 ? strtoull(digits.c_str(), nullptr, 10) : UINT64_MAX,
                                 text.substr(lineStart, i - lineStart), text.substr(lineStart, lineEnd - lineStart)});
        i = end;
    }
    return figures;
}

bool endsWith(const std::string &text, const std::string &end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A figure that stands for a budget: ten million or more, in whole millions.
bool looksLikeABudget(uint64_t value)
{
    return value >= 10000000 && value % 1000000 == 0;
}

TEST(StatedBudget, FiguresAreReadWithAndWithoutCommas)
{
    const std::vector<Figure> figures = figuresOf("up to 400,000,000 steps, not 50000000,\nx2000 25.5 M, 2,000,000");
    ASSERT_EQ(figures.size(), 4u);
    EXPECT_EQ(figures[0].value, 400000000u);
    EXPECT_EQ(figures[0].before, "up to ");
    EXPECT_EQ(figures[1].value, 50000000u);
    EXPECT_EQ(figures[1].line, "up to 400,000,000 steps, not 50000000,");
    EXPECT_EQ(figures[2].value, 25u);
    EXPECT_EQ(figures[3].value, 2000000u);
    EXPECT_TRUE(looksLikeABudget(figures[0].value));
    EXPECT_TRUE(looksLikeABudget(figures[1].value));
    EXPECT_FALSE(looksLikeABudget(figures[3].value));
    EXPECT_FALSE(looksLikeABudget(25500000));
}

TEST(StatedBudget, TheReadmeAndTheManPageGiveTheBudgetOfCounting)
{
    for (const char *path : {SOURCE_DIR "/README.md", SOURCE_DIR "/man/sudoku-puzzle.1"}) {
        const std::string text = readFile(path);
        ASSERT_FALSE(text.empty()) << path;
        int stated = 0;
        for (const Figure &f : figuresOf(text)) {
            if (!looksLikeABudget(f.value))
                continue;
            const bool otherBudget = endsWith(f.before, "budget ") || endsWith(f.before, "1 to ");
            stated += f.value == (uint64_t)stepBudget;
            EXPECT_TRUE(f.value == (uint64_t)stepBudget || otherBudget)
                << path << ": " << f.value << " is not the budget, " << stepBudget << ":\n" << f.line;
        }
        EXPECT_GT(stated, 0) << path << " never states the budget";
    }
}

}  // namespace
