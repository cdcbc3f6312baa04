// The Windows key codes from msvcrt's _getch, as pure functions.

#include "runtime.h"
#include "win32/keys.h"

#include <gtest/gtest.h>

namespace {

TEST(GetchKeys, TwoCodeKeysFromTheKeypadAndTheBlockBesideIt)
{
    const struct {
        int scanCode;
        int key;
    } cases[] = {
        {'H', KEY_UP},        {'P', KEY_DOWN}, {'M', KEY_RIGHT}, {'K', KEY_LEFT},
        {'I', KEY_PAGE_UP},   {'Q', KEY_PAGE_DOWN}, {'G', KEY_HOME}, {'O', KEY_END},
        {';', KEY_OTHER},     // F1
        {0x86, KEY_OTHER},    // F12
        {'S', KEY_OTHER},     // Delete
        {'R', KEY_OTHER},     // Insert
        {0x8d, KEY_OTHER},    // Ctrl-Up
        {0x98, KEY_OTHER},    // Alt-Up
    };
    for (const int lead : {0, 0xe0}) {
        EXPECT_TRUE(getchLeadsTwoCodes(lead)) << lead;
        for (const auto &c : cases)
            EXPECT_EQ(keyOfGetch(lead, c.scanCode), c.key) << lead << " " << c.scanCode;
    }
}

TEST(GetchKeys, OneCodeKeys)
{
    const struct {
        int code;
        int key;
    } cases[] = {
        {'k', 'k'}, {' ', ' '}, {'H', 'H'}, {3, 3}, {27, KEY_ESCAPE},
        {8, KEY_BACKSPACE}, {127, KEY_BACKSPACE}, {13, KEY_ENTER}, {10, KEY_ENTER},
        {0x85, 0x85},   // a letter of the code page
        {0xe0, 0xe0},   // 0xE0 with no second code: a letter too
        {0, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(keyOfGetch(c.code, NO_SECOND_CODE), c.key) << c.code;
        EXPECT_EQ(getchLeadsTwoCodes(c.code), c.code == 0 || c.code == 0xe0) << c.code;
    }
}

}  // namespace
