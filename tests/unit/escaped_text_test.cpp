// Text as the pictures write it into their formats: JSON strings and the
// page's moves that cannot end its script, and markup that cannot open an
// element.

#include "escaped_text.h"
#include "search_page.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>

namespace {

template <typename Write>
std::string written(Write write)
{
    char *bytes = nullptr;
    size_t size = 0;
    FILE *out = open_memstream(&bytes, &size);
    write(out);
    fclose(out);
    std::string text(bytes, size);
    free(bytes);
    return text;
}

TEST(EscapedText, JsonStrings)
{
    const struct {
        std::string text, json;
    } cases[] = {
        {"data4_6.txt", "\"data4_6.txt\""},
        {"say \"hi\" \\ there", "\"say \\\"hi\\\" \\\\ there\""},
        {"</script><script>alert(1)</script>", "\"\\u003c/script>\\u003cscript>alert(1)\\u003c/script>\""},
        {"\x1b[0m\t\n\x7f", "\"\\u001b[0m\\u0009\\u000a\\u007f\""},
        {std::string("a\0b", 3), "\"a\\u0000b\""},
        {"caf\xc3\xa9", "\"caf\xc3\xa9\""},  // UTF-8 as it is
    };
    for (const auto &c : cases)
        EXPECT_EQ(written([&](FILE *out) { writeJsonString(out, c.text.data(), c.text.size()); }), c.json) << c.json;
}

TEST(EscapedText, MarkupText)
{
    const struct {
        const char *text, *markup;
    } cases[] = {
        {"step 3 of 383, depth 3", "step 3 of 383, depth 3"},
        {"<b>&amp;\"x\"</b>", "&lt;b&gt;&amp;amp;&quot;x&quot;&lt;/b&gt;"},
        {"it's", "it's"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(written([&](FILE *out) { writeMarkupText(out, c.text); }), c.markup) << c.text;
}

// Each move code a character of its own, from '#' to '~' but '<' and '\\',
// in the order of the codes: the one mapping the page's script reads back.
TEST(EscapedText, PageMoves)
{
    char last = '#' - 1;
    for (int code = 0; code < PAGE_MOVE_CODES; ++code) {
        const char c = pageMoveCharacter(code);
        EXPECT_GT(c, last) << code;
        EXPECT_LE(c, '~') << code;
        EXPECT_NE(c, '<') << code;
        EXPECT_NE(c, '\\') << code;
        last = c;
    }
}

}  // namespace
