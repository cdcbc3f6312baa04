// A caption wrapped into the lines of an SVG <text>: at blanks, a word
// longer than a line cut, and the last line allowed ending in "...".

#include "svg_document.h"

#include <gtest/gtest.h>

#include <regex>
#include <stdio.h>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

struct Wrapped {
    int count;
    std::vector<std::string> lines;
};

Wrapped wrapped(const char *text, int columns, int maxLines)
{
    char *bytes = nullptr;
    size_t size = 0;
    FILE *out = open_memstream(&bytes, &size);
    Wrapped w;
    w.count = svgWrappedText(out, text, columns, maxLines, 10, 20, 15, "caption");
    fclose(out);
    const std::string svg(bytes, size);
    free(bytes);
    const std::regex line("<tspan x=\"10\" dy=\"(0|15)\">([^<]*)</tspan>");
    for (std::sregex_iterator i(svg.begin(), svg.end(), line), end; i != end; ++i)
        w.lines.push_back((*i)[2]);
    return w;
}

TEST(SvgText, WrapsAtBlanksWithinTheColumns)
{
    const struct {
        const char *text;
        int columns, maxLines;
        std::vector<std::string> lines;
    } cases[] = {
        {"a b c", 5, 10, {"a b c"}},  // exactly as long as a line
        {"a b cd", 5, 10, {"a b", "cd"}},
        {"aaa bbb ccc", 7, 10, {"aaa bbb", "ccc"}},
        {"aaa bbb ccc", 4, 10, {"aaa", "bbb", "ccc"}},
        {"aaa   bbb", 4, 10, {"aaa", "bbb"}},  // the blanks at a break go
        {"abcdefghij", 4, 10, {"abcd", "efgh", "ij"}},
        {"aaa bbb ccc ddd eee", 7, 2, {"aaa bbb", "ccc ..."}},
        {"aaa bbb ccc ddd", 7, 2, {"aaa bbb", "ccc ddd"}},  // nothing left over: no "..."
        {"<a> & b", 20, 10, {"&lt;a&gt; &amp; b"}},
        {"", 10, 10, {}},
    };
    for (const auto &c : cases) {
        const Wrapped w = wrapped(c.text, c.columns, c.maxLines);
        EXPECT_EQ(w.lines, c.lines) << "'" << c.text << "' in " << c.columns;
        EXPECT_EQ(w.count, (int)c.lines.size()) << "'" << c.text << "' in " << c.columns;
        EXPECT_EQ(svgWrappedText(nullptr, c.text, c.columns, c.maxLines, 0, 0, 0, ""), w.count) << "counted alone";
    }
}

}  // namespace
