// The table of commands against what is said of it elsewhere: the man page
// names every command and, in that command's own entry, every option, and
// each command's usage line names each of its options.

#include "commands.h"
#include "text.h"

#include <gtest/gtest.h>

#include <ctype.h>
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

// 1 when text names the option as a word of its own, not as the start or
// the end of a longer one: "\-j" is not named by "\-\-jobs", nor "\-\-to"
// by "\-\-total" or "\-\-dead" by "\-\-dead\-end".
bool namesOption(const std::string &text, const char *name)
{
    const std::string roff = inRoff(name);
    for (size_t at = text.find(roff); at != std::string::npos; at = text.find(roff, at + 1)) {
        const size_t end = at + roff.size();
        const bool longerBefore = at > 0 && text[at - 1] == '-';
        const bool longerAfter =
            end < text.size() && (isalnum((unsigned char)text[end]) || text.compare(end, 2, "\\-") == 0);
        if (!longerBefore && !longerAfter)
            return true;
    }
    return false;
}

TEST(CommandTable, AnOptionIsNamedOnlyAsAWordOfItsOwn)
{
    const struct {
        const char *text, *option;
        bool named;
    } cases[] = {
        {".BR \\-j \", \" \\-\\-jobs \" \\fIN\\fR\"", "-j", true},
        {".BR \\-j \", \" \\-\\-jobs \" \\fIN\\fR\"", "--jobs", true},
        {".RB [ \\-\\-jobs\n.IR N ]", "-j", false},
        {"\\fB\\-\\-to\\fR \\fIB\\fR", "--to", true},
        {"\\fB\\-\\-total\\fR", "--to", false},
        {"\\fB\\-\\-dead\\-end\\fR", "--dead", false},
        {"\\fB\\-\\-dead\\-end\\fR", "--dead-end", true},
        {".BI \\-o \" OUT.svg\"", "-o", true},
        {"\\-\\-output", "-o", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(namesOption(c.text, c.option), c.named) << c.option << " in " << c.text;
}

// A command's entry under COMMANDS: from its heading to the next command's
// heading or the next section.
std::string entryOf(const std::string &page, const char *name)
{
    const std::string heading = std::string("\n.BR ") + name + " \"";
    const size_t start = page.find(heading);
    if (start == std::string::npos)
        return "";
    size_t end = page.find("\n.SH ", start + 1);
    for (int i = 0; i < commandCount; ++i) {
        const size_t next = page.find(std::string("\n.BR ") + commands[i]->name + " \"", start + 1);
        if (next < end)
            end = next;
    }
    return page.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST(CommandTable, TheManPageNamesEveryCommandAndOption)
{
    const std::string page = readFile(SOURCE_DIR "/man/sudoku-puzzle.1");
    ASSERT_FALSE(page.empty());
    ASSERT_GT(commandCount, 0);
    for (int i = 0; i < commandCount; ++i) {
        const Command *c = commands[i];
        EXPECT_NE(page.find(std::string(".B sudoku-puzzle ") + c->name), std::string::npos) << c->name;
        const std::string entry = entryOf(page, c->name);
        ASSERT_FALSE(entry.empty()) << c->name << " has no entry under COMMANDS";
        for (int o = 0; o < c->optionCount; ++o) {
            EXPECT_TRUE(namesOption(entry, c->options[o].name)) << c->name << " " << c->options[o].name;
            if (c->options[o].alias != nullptr) {
                EXPECT_TRUE(namesOption(entry, c->options[o].alias)) << c->name << " " << c->options[o].alias;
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
