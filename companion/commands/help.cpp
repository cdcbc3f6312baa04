/*
 * Prints the overview of all commands and one command's --help, each ending with outputDone and
 * returning 0. Help texts pass through sayHelpText, which copies them out and replaces each {word}
 * with a fact from sayFact. sayOptionList lays out an option table in two passes: first the widest
 * heading, then each heading padded to that width with its help lines beside it.
 */
#include "help.h"

#include "counting.h"
#include "grid_line.h"
#include "messages.h"
#include "report.h"
#include "search_page.h"
#include "search_profile.h"
#include "watch_keys.h"

#include <inttypes.h>
#include <stdio.h>
#include <string.h>

namespace {

void sayFact(const char *name, size_t length)
{
    // name points into the help text and ends at '}', not at a NUL, so both length and prefix must
    // match; {budget} prints the constant stepBudget, not countingBudget.
    if (length == 6 && strncmp(name, "budget", 6) == 0)
        say("%" PRId64, stepBudget);
    else if (length == 10 && strncmp(name, "open-cells", 10) == 0)
        say("%s", openCellList());
    else if (length == 10 && strncmp(name, "watch-keys", 10) == 0)
        say("%s", WATCH_KEY_LIST);
    else if (length == 10 && strncmp(name, "page-steps", 10) == 0)
        say("%" PRId64, pageStepsMax);
    else if (length == 15 && strncmp(name, "profile-columns", 15) == 0)
        say("%d", (int)PROFILE_COLUMNS_MAX);
    else
        say("{%.*s}", (int)length, name);  // not a fact: shown as written
}

// "  -o, --output FILE" or "      --all": an option as its list shows it.
int optionHeading(const Option *option, bool aliases, char *out, size_t room)
{
    // When any option has an alias, one without gets four blanks in its place so names line up: "
    // -o, --output FILE" and "      --column NAME" are both 19 characters.
    return snprintf(out, room, "  %s%s%s%s%s", option->alias != nullptr ? option->alias : "",
                    option->alias != nullptr ? ", " : aliases ? "    " : "", option->name,
                    option->valueName != nullptr ? " " : "", option->valueName != nullptr ? option->valueName : "");
}

// Each option, its help beside it, lines after the first aligned under it.
void sayOptionList(const Option *options, int count)
{
    bool aliases = false;
    for (int i = 0; i < count; ++i)
        aliases = aliases || options[i].alias != nullptr;
    char heading[64];
    int width = 0;
    for (int i = 0; i < count; ++i) {
        const int length = optionHeading(&options[i], aliases, heading, sizeof heading);
        width = length > width ? length : width;
    }
    for (int i = 0; i < count; ++i) {
        optionHeading(&options[i], aliases, heading, sizeof heading);
        // Each heading is padded to width plus two blanks; continuation lines get width + 2 blanks
        // so they start under the first line's text.
        say("%-*s  ", width, heading);
        for (const char *line = options[i].help; *line != '\0';) {
            const char *end = strchr(line, '\n');
            const int length = end != nullptr ? (int)(end - line) : (int)strlen(line);
            char text[256];  // a line of an option's help, its facts named in braces as in any help text
            snprintf(text, sizeof text, "%.*s", length, line);
            sayHelpText(text);
            say("\n");
            // Steps past the newline when there is one; a help ending in '\n' then reaches the NUL
            // and gets no indent for an empty line.
            line += length + (end != nullptr);
            if (*line != '\0')
                say("%*s", width + 2, "");
        }
    }
}

}  // namespace

void sayHelpText(const char *text)
{
    for (const char *at = text; *at != '\0';) {
        const char *open = strchr(at, '{');
        const char *close = open != nullptr ? strchr(open, '}') : nullptr;
        // A '{' with no '}' after it, or no '{' at all, ends the filling: the rest is printed as
        // written.
        if (close == nullptr) {
            say("%s", at);
            return;
        }
        say("%.*s", (int)(open - at), at);
        sayFact(open + 1, (size_t)(close - open - 1));
        at = close + 1;
    }
}

int showOverview(void)
{
    for (int i = 0; i < commandCount; ++i)
        say("%s " TOOL_NAME " %s %s\n", i == 0 ? "usage:" : "      ", commands[i]->name, commands[i]->usage);
    say("       " TOOL_NAME " --help | --version\n\n");
    for (int i = 0; i < commandCount; ++i)
        say("  %-8s %s\n", commands[i]->name, commands[i]->purpose);
    say("\n'" TOOL_NAME " COMMAND --help' tells more of a command.\n"
        "Exit status: 0 done, 1 input refused, 2 usage error.\n");
    outputDone();
    return 0;
}

int showCommandHelp(const Command *c)
{
    say("usage: " TOOL_NAME " %s %s\n\n", c->name, c->usage);
    sayHelpText(c->help);
    if (c->optionCount > 0) {
        say("\n");
        sayOptionList(c->options, c->optionCount);
    }
    if (c->more != nullptr) {
        say("\n");
        sayHelpText(c->more);
    }
    outputDone();
    return 0;
}
