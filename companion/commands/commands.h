#ifndef COMPANION_COMMANDS_H
#define COMPANION_COMMANDS_H

// The companion's commands, each in a file of its own that defines its
// entry here: its name, its options, its help and the function that runs
// it. A run takes the words after the command's name and returns the exit
// status: 0 done, 1 the input was refused, 2 a usage error (said on
// standard error), or SHOW_HELP when --help stands among its options, for
// the tool to print the command's help.

#include "options.h"

enum { SHOW_HELP = -1 };

struct Command {
    const char *name;
    int (*run)(int argc, char **argv);
    const char *usage;    // the words it takes, after its name
    const char *purpose;  // one line for the overview
    const char *help;     // its --help before the options (see sayHelpText)
    const Option *options;
    int optionCount;
    const char *more;     // its --help after the options, or nullptr
};

extern const Command importCommand, checkCommand, traceCommand, surveyCommand, watchCommand;
extern const Command pictureCommand, profileCommand, recordCommand, pageCommand;

// Every command, in the order the overview lists them.
extern const Command *const commands[];
extern const int commandCount;

const Command *findCommand(const char *name);

#endif
