// The numbers picture, record and page take on their command lines: a step
// as the stepper numbers it, and record's pace.

#include "picture_output.h"

#include <gtest/gtest.h>

#include <stdint.h>

namespace {

TEST(DrawingWords, AStepNumberIsDecimalDigitsAlone)
{
    const struct {
        const char *text;
        int64_t step;  // -1: not a step number
    } cases[] = {
        {"0", 0},
        {"00", 0},
        {"01", 1},
        {"383", 383},
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", -1},
        {"", -1},
        {"-1", -1},
        {"+1", -1},
        {"1e3", -1},
        {" 1", -1},
        {"1 ", -1},
        {"x", -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(stepNumber(c.text), c.step) << "'" << c.text << "'";
}

TEST(DrawingWords, APaceIsOneDecimalNumberWithinItsRange)
{
    const struct {
        const char *text;
        double pace;  // 0: refused
    } cases[] = {
        {"5", 5},
        {"0.5", 0.5},
        {"12.5", 12.5},
        {"5.", 5},
        {".5", 0.5},
        {"0.01", 0.01},
        {"1000", 1000},
        {"1000.0", 1000},
        {"0.009", 0},
        {"1000.5", 0},
        {"0", 0},
        {"1.2.3", 0},
        {"1..2", 0},
        {".", 0},
        {"", 0},
        {"1e2", 0},
        {"-1", 0},
        {" 5", 0},
        {"5 ", 0},
        {"0x10", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(paceNumber(c.text, 0.01, 1000), c.pace) << "'" << c.text << "'";
}

}  // namespace
