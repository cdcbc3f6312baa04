// The sequences the POSIX layer writes, byte for byte.

#include "vt.h"

#include <gtest/gtest.h>

#include <string>

namespace {

template <typename Format>
std::string formatted(Format format)
{
    // The formatters write no terminator the test relies on; the string is cut to the n bytes
    // reported, which must fit the buffer.
    char out[VT_SEQUENCE_MAX];
    const int n = format(out);
    EXPECT_GT(n, 0);
    EXPECT_LE(n, VT_SEQUENCE_MAX);
    return std::string(out, (size_t)n);
}

TEST(Vt, ColoursFollowTheConsoleAttributeBits)
{
    // Console bits run blue, green, red, intensity; ANSI numbers run red, green, blue.
    const struct {
        unsigned attribute;
        const char *sequence;
    } cases[] = {
        {0x00, "\x1b[30;40m"},  {0x01, "\x1b[34;40m"},  {0x02, "\x1b[32;40m"},  {0x04, "\x1b[31;40m"},
        {0x08, "\x1b[90;40m"},  {0x09, "\x1b[94;40m"},  {0x0A, "\x1b[92;40m"},  {0x0C, "\x1b[91;40m"},
        {0x0F, "\x1b[97;40m"},  {0x10, "\x1b[30;44m"},  {0x20, "\x1b[30;42m"},  {0x40, "\x1b[30;41m"},
        {0x80, "\x1b[30;100m"}, {0x1F, "\x1b[97;44m"},  {0x65, "\x1b[35;43m"},  {0xC3, "\x1b[36;101m"},
        {0x07, "\x1b[0m"},      {0x307, "\x1b[0m"},     {0x10A, "\x1b[92;40m"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatted([&](char *out) { return vtColours(out, c.attribute); }), c.sequence)
            << "attribute " << c.attribute;
}

TEST(Vt, CursorPositions)
{
    const struct {
        int column, row;
        const char *sequence;
    } positions[] = {{1, 1, "\x1b[1;1H"}, {1, 22, "\x1b[22;1H"}, {80, 24, "\x1b[24;80H"}, {32768, 9, "\x1b[9;32768H"}};
    for (const auto &p : positions)
        EXPECT_EQ(formatted([&](char *out) { return vtCursorTo(out, p.column, p.row); }), p.sequence);
}

TEST(Vt, ColoursReadBackAsTheAttributeTheyWereWrittenFor)
{
    // What the screen model reads from the sequences the layer writes.
    for (unsigned attribute = 0; attribute < 256; ++attribute) {
        char out[VT_SEQUENCE_MAX];
        const std::string sequence(out, (size_t)vtColours(out, attribute));
        int parameters[2] = {0, 0}, count = 0;
        // Skips the two leading bytes and stops before the final letter; each ';' moves on to the
        // next parameter, so "\x1b[97;44m" gives {97, 44}.
        for (size_t i = 2; i + 1 < sequence.size(); ++i) {
            if (sequence[i] == ';')
                ++count;
            else
                parameters[count] = parameters[count] * 10 + (sequence[i] - '0');
        }
        // One more parameter than there are semicolons: "\x1b[0m" reads as the single parameter 0.
        ++count;
        EXPECT_EQ(vtAttributeOfColours(parameters, count, 0x1F), attribute) << sequence.substr(1);
    }
    EXPECT_EQ(vtAttributeOfColours(nullptr, 0, 0x1F), 7u) << "CSI m is SGR 0";
}

}  // namespace
