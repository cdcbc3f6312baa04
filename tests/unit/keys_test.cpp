// The POSIX key decoder: the bytes a terminal sends, and the key they make.

#include "posix/keys.h"
#include "runtime.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>
#include <string>

namespace {

struct Decoded {
    int key;
    size_t used;
};

Decoded decoded(const std::string &bytes, bool cutShort)
{
    size_t used = 0;
    const int key = decodeKey((const unsigned char *)bytes.data(), bytes.size(), cutShort, &used);
    return {key, key == KEY_NEED_MORE ? 0 : used};
}

std::string shown(const std::string &bytes)
{
    std::string text;
    for (const unsigned char c : bytes) {
        char hex[8];
        snprintf(hex, sizeof hex, c == 0x1b ? "ESC " : (c < 0x20 || c >= 0x7f) ? "\\x%02x " : "%c ", c);
        text += hex;
    }
    return text;
}

// Keys that end of themselves: whole, they are decided without waiting; a
// key typed after them stays for later; any shorter piece waits for more.
const struct {
    const char *bytes;
    int key;
} completeKeys[] = {
    {"k", 'k'},
    {" ", ' '},
    {"\x03", 3},
    {"\x7f", KEY_BACKSPACE},
    {"\b", KEY_BACKSPACE},
    {"\r", KEY_ENTER},
    {"\n", KEY_ENTER},
    {"\xc2\xa3", KEY_OTHER},           // a pound sign, UTF-8
    {"\xe2\x82\xac", KEY_OTHER},       // a euro sign
    {"\xf0\x9f\x98\x80", KEY_OTHER},   // an emoji, four bytes
    // CSI: xterm, vt220, rxvt
    {"\x1b[A", KEY_UP},
    {"\x1b[B", KEY_DOWN},
    {"\x1b[C", KEY_RIGHT},
    {"\x1b[D", KEY_LEFT},
    {"\x1b[H", KEY_HOME},
    {"\x1b[F", KEY_END},
    {"\x1b[1~", KEY_HOME},
    {"\x1b[7~", KEY_HOME},
    {"\x1b[4~", KEY_END},
    {"\x1b[8~", KEY_END},
    {"\x1b[5~", KEY_PAGE_UP},
    {"\x1b[6~", KEY_PAGE_DOWN},
    {"\x1b[2~", KEY_OTHER},            // Insert
    {"\x1b[3~", KEY_OTHER},            // Delete
    {"\x1b[15~", KEY_OTHER},           // F5
    {"\x1b[24~", KEY_OTHER},           // F12
    {"\x1b[Z", KEY_OTHER},             // Shift-Tab
    {"\x1b[1;5C", KEY_RIGHT},          // Ctrl-Right
    {"\x1b[1;3A", KEY_UP},             // Meta-Up as xterm sends it
    {"\x1b[1;2H", KEY_HOME},
    {"\x1b[5;5~", KEY_PAGE_UP},
    {"\x1b[1;5P", KEY_OTHER},          // Ctrl-F1
    {"\x1b[a", KEY_UP},                // rxvt: Shift-Up
    {"\x1b[b", KEY_DOWN},
    {"\x1b[c", KEY_RIGHT},
    {"\x1b[d", KEY_LEFT},
    {"\x1b[8$", KEY_END},              // rxvt: Shift-End
    {"\x1b[1^", KEY_HOME},             // Ctrl-Home where Home is 1
    {"\x1b[4^", KEY_END},
    {"\x1b[5$", KEY_PAGE_UP},          // rxvt: Shift-Page Up
    {"\x1b[6^", KEY_PAGE_DOWN},        // rxvt: Ctrl-Page Down
    {"\x1b[7@", KEY_HOME},             // rxvt: Ctrl-Shift-Home
    {"\x1b[23$", KEY_OTHER},           // rxvt: Shift-F11
    {"\x1b[[A", KEY_OTHER},            // the Linux console's F1
    {"\x1b[[E", KEY_OTHER},            // ... and F5
    // SS3
    {"\x1bOA", KEY_UP},
    {"\x1bOB", KEY_DOWN},
    {"\x1bOC", KEY_RIGHT},
    {"\x1bOD", KEY_LEFT},
    {"\x1bOH", KEY_HOME},
    {"\x1bOF", KEY_END},
    {"\x1bOP", KEY_OTHER},             // F1
    {"\x1bOS", KEY_OTHER},             // F4
    {"\x1bOa", KEY_UP},                // rxvt: Ctrl-Up
    {"\x1bOb", KEY_DOWN},
    {"\x1bOc", KEY_RIGHT},
    {"\x1bOd", KEY_LEFT},
    {"\x1bO2P", KEY_OTHER},            // Shift-F1 with the modifier inside
    {"\x1bO5A", KEY_UP},
    // Behind a Meta Escape: the same key
    {"\x1b\x1b[A", KEY_UP},
    {"\x1b\x1b[6~", KEY_PAGE_DOWN},
    {"\x1b\x1b[1;5D", KEY_LEFT},
    {"\x1b\x1b[15~", KEY_OTHER},
    {"\x1b\x1bOP", KEY_OTHER},         // Meta-F1
    {"\x1b\x1bOH", KEY_HOME},
    {"\x1b\x1b[[B", KEY_OTHER},
    // Meta with a character
    {"\x1bk", KEY_OTHER},
    {"\x1b\r", KEY_OTHER},
    {"\x1b\xc3\xa9", KEY_OTHER},
};

TEST(Keys, CompleteKeysAreDecidedWithoutWaiting)
{
    for (const auto &c : completeKeys) {
        const std::string bytes = c.bytes;
        for (const bool cutShort : {false, true}) {
            const Decoded d = decoded(bytes, cutShort);
            EXPECT_EQ(d.key, c.key) << shown(bytes) << (cutShort ? "(cut short)" : "");
            EXPECT_EQ(d.used, bytes.size()) << shown(bytes);
        }
    }
}

TEST(Keys, TheNextKeyStaysForLater)
{
    for (const auto &c : completeKeys) {
        for (const std::string next : {"k", "\x1b", "\x1b[A"}) {
            const std::string bytes = std::string(c.bytes) + next;
            const Decoded d = decoded(bytes, false);
            EXPECT_EQ(d.key, c.key) << shown(bytes);
            EXPECT_EQ(d.used, strlen(c.bytes)) << shown(bytes);
        }
    }
}

TEST(Keys, APieceOfAKeyWaitsForTheRest)
{
    for (const auto &c : completeKeys) {
        const std::string bytes = c.bytes;
        for (size_t n = 1; n < bytes.size(); ++n)
            EXPECT_EQ(decoded(bytes.substr(0, n), false).key, KEY_NEED_MORE) << shown(bytes.substr(0, n));
    }
}

TEST(Keys, CutShortAKeyIsWhatCame)
{
    // Nothing more came in time: these bytes make one key, all of them.
    const struct {
        const char *bytes;
        int key;
    } cases[] = {
        {"\x1b", KEY_ESCAPE},              // a lone Escape
        {"\x1b\x1b", KEY_ESCAPE},          // two sent together
        {"\x1b[", KEY_OTHER},
        {"\x1bO", KEY_OTHER},
        {"\x1b[1;5", KEY_OTHER},
        {"\x1b[[", KEY_OTHER},
        {"\x1b\x1b[", KEY_OTHER},
        {"\x1b\x1bO", KEY_OTHER},
        {"\x1b\x1b[1", KEY_OTHER},
        {"\xc3", 0xc3},                    // a byte of a code page, not UTF-8
        {"\xe2\x82", KEY_OTHER},
        {"\x1b\xc3", KEY_OTHER},
    };
    for (const auto &c : cases) {
        const std::string bytes = c.bytes;
        EXPECT_EQ(decoded(bytes, false).key, KEY_NEED_MORE) << shown(bytes);
        const Decoded d = decoded(bytes, true);
        EXPECT_EQ(d.key, c.key) << shown(bytes);
        EXPECT_EQ(d.used, bytes.size()) << shown(bytes);
    }
}

TEST(Keys, AKeyEndsWhereTheNextBegins)
{
    // Bytes that cannot continue the key begin the next one.
    const struct {
        const char *bytes;
        int key;
        size_t used;
    } cases[] = {
        {"\x1b\x1bk", KEY_ESCAPE, 2},          // Escape twice, then k
        {"\x1b\x1b\x1b", KEY_ESCAPE, 2},
        {"\x1b\x1b\x1b[A", KEY_ESCAPE, 2},     // Escape twice, then Up
        {"\x1b[\r", KEY_OTHER, 2},             // a sequence broken off by Enter
        {"\x1b[1;\x1b[B", KEY_OTHER, 4},
        {"\x1bO\x1b", KEY_OTHER, 2},
        {"\x1b[[\x7f", KEY_OTHER, 3},
        {"\xc3k", 0xc3, 1},                    // no continuation byte
        {"\xe2\x82k", KEY_OTHER, 2},
        {"\x80", 0x80, 1},                     // a continuation byte on its own
        {"\xff\xbf", 0xff, 1},
    };
    for (const auto &c : cases) {
        for (const bool cutShort : {false, true}) {
            const Decoded d = decoded(c.bytes, cutShort);
            EXPECT_EQ(d.key, c.key) << shown(c.bytes);
            EXPECT_EQ(d.used, c.used) << shown(c.bytes);
        }
    }
}

TEST(Keys, AnEndlessSequenceEndsAtTheLongestKey)
{
    const std::string endless = "\x1b[" + std::string(100, '1');
    const Decoded d = decoded(endless, false);
    EXPECT_EQ(d.key, KEY_OTHER);
    EXPECT_EQ(d.used, (size_t)KEY_SEQUENCE_MAX);
    const std::string shorter = endless.substr(0, KEY_SEQUENCE_MAX - 1);
    EXPECT_EQ(decoded(shorter, false).key, KEY_NEED_MORE);
}

TEST(Keys, EveryByteAloneIsAKey)
{
    // Whatever a terminal sends, the decoder moves on: a byte is never left undecided once cut short.
    for (int b = 0; b < 256; ++b) {
        const std::string bytes(1, (char)b);
        const Decoded d = decoded(bytes, true);
        EXPECT_EQ(d.used, 1u) << b;
        EXPECT_EQ(d.key, b == 0x7f || b == 8 ? KEY_BACKSPACE : b == 10 || b == 13 ? KEY_ENTER : b) << b;
    }
}

}  // namespace
