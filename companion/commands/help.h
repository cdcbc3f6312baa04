#ifndef COMPANION_HELP_H
#define COMPANION_HELP_H

// The tool's help: the overview of its commands and each command's --help.
// Help texts name facts that live elsewhere by a word in braces, filled in
// as they are shown: {budget} (the counting budget), {open-cells} (what an
// open cell may be written as), {watch-keys} (watch's key list),
// {page-steps} (the most steps a page holds), {profile-columns} (the most
// columns of a profile).

#include "commands.h"

int showOverview(void);
int showCommandHelp(const Command *command);

// A help text with its facts filled in, written to standard output.
void sayHelpText(const char *text);

#endif
