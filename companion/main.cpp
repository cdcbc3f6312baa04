// sudoku-puzzle: brings a puzzle to the stepper (import), says whether and
// why the stepper takes a file and how long its search is (check), writes
// the stepper's search out as text (trace), sizes up the puzzles of
// collections (survey), and shows the search to go through at will (watch).

#include "commands.h"
#include "help.h"
#include "messages.h"
#include "report.h"

#include <string.h>

#ifdef _WIN32
// A grid such as 53**7**** stays as it was typed, never expanded as a pattern.
int _dowildcard = 0;
#endif

#ifndef STEPPER_VERSION
#define STEPPER_VERSION "unknown"
#endif

int main(int argc, char **argv)
{
    outputInit();
    if (argc < 2)
        return usageError(nullptr, "no command given");
    const char *word = argv[1];
    const bool help = strcmp(word, "--help") == 0 || strcmp(word, "-h") == 0;
    if (help || strcmp(word, "--version") == 0) {
        if (argc > 2)
            return usageError(nullptr, "%s takes no arguments", word);
        if (help)
            return showOverview();
        say(TOOL_NAME " %s\n", STEPPER_VERSION);
        outputDone();
        return 0;
    }
    const Command *command = findCommand(word);
    if (command == nullptr)
        return usageError(nullptr, word[0] == '-' ? "unknown option '%s'; options come after the command"
                                                  : "unknown command '%s'",
                          word);
    const int status = command->run(argc - 2, argv + 2);
    return status == SHOW_HELP ? showCommandHelp(command) : status;
}
