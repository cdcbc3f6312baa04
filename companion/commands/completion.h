#ifndef COMPANION_COMPLETION_H
#define COMPANION_COMPLETION_H

// The bash completion script, made from the table of commands and their
// option tables: the commands, each command's options, what follows an
// option that takes a value, and file names where a file is expected.
void sayCompletionScript(void);

#endif
