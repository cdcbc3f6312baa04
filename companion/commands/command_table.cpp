/*
 * Holds every command's entry in the order help and completion list them; findCommand matches a
 * name exactly and gives nullptr when none does.
 */
#include "commands.h"

#include <string.h>

const Command *const commands[] = {&importCommand, &checkCommand,   &traceCommand,   &surveyCommand, &watchCommand,
                                   &pictureCommand, &profileCommand, &recordCommand, &pageCommand};
const int commandCount = (int)(sizeof commands / sizeof commands[0]);

const Command *findCommand(const char *name)
{
    for (const Command *c : commands)
        if (strcmp(c->name, name) == 0)
            return c;
    return nullptr;
}
