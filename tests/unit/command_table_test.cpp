// The table of commands against what is said of it elsewhere: the man page
// names every command and every option, and each command's usage line
// names each of its options.

#include "commands.h"
#include "text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A name as the man page's roff source writes it: '-' escaped as "\-".
std::string inRoff(const char *name)
{
    std::string roff;
    for (const char *c = name; *c != '\0'; ++c)
        roff += *c == '-' ? std::string("\\-") : std::string(1, *c);
    return roff;
}

TEST(CommandTable, TheManPageNamesEveryCommandAndOption)
{
    const std::string page = readFile(SOURCE_DIR "/man/sudoku-puzzle.1");
    ASSERT_FALSE(page.empty());
    ASSERT_GT(commandCount, 0);
    for (int i = 0; i < commandCount; ++i) {
        const Command *c = commands[i];
        EXPECT_NE(page.find(std::string(".B sudoku-puzzle ") + c->name), std::string::npos) << c->name;
        for (int o = 0; o < c->optionCount; ++o) {
            EXPECT_NE(page.find(inRoff(c->options[o].name)), std::string::npos) << c->name << " " << c->options[o].name;
            if (c->options[o].alias != nullptr) {
                EXPECT_NE(page.find(inRoff(c->options[o].alias)), std::string::npos)
                    << c->name << " " << c->options[o].alias;
            }
        }
    }
}

TEST(CommandTable, EachUsageNamesItsOptions)
{
    for (int i = 0; i < commandCount; ++i) {
        const Command *c = commands[i];
        const std::string usage = c->usage;
        for (int o = 0; o < c->optionCount; ++o) {
            const Option &option = c->options[o];
            const bool named = usage.find(option.name) != std::string::npos ||
                               (option.alias != nullptr && usage.find(option.alias) != std::string::npos);
            EXPECT_TRUE(named) << c->name << ": " << usage << " lacks " << option.name;
        }
    }
}

TEST(CommandTable, EachOptionSaysWhatItTakes)
{
    for (int i = 0; i < commandCount; ++i)
        for (int o = 0; o < commands[i]->optionCount; ++o) {
            const Option &option = commands[i]->options[o];
            EXPECT_EQ(option.value == NO_VALUE, option.valueName == nullptr) << option.name;
            EXPECT_EQ(option.value == WORD_VALUE, option.words != nullptr) << option.name;
            EXPECT_NE(option.help[0], '\0') << option.name;
        }
}

}  // namespace
