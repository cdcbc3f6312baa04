/*
 * Runs bash on a 24 by 80 terminal in the given folder, skipping startup files, with prompt "$ "
 * and no history file, and sends it whole command lines.
 */
#include "shell.h"

#include <unistd.h>

Shell::Shell(const std::string &folder)
    : t({"bash", "--norc", "--noprofile", "-i"}, {"PS1=$ ", "HISTFILE=/dev/null"}, folder, 24, 80)
{
}

bool Shell::atPrompt() const
{
    const VTermPos at = t.cursor();
    // True only when bash's own process group holds the terminal (no job in the foreground) and
    // the cursor sits in column 3 of a row that starts with "$", which is just after the
    // two-character prompt.
    return tcgetpgrp(t.master) == t.pid && at.col == 2 && t.row(at.row + 1).rfind("$", 0) == 0;
}

bool Shell::waitForPrompt(int timeoutMs)
{
    return t.waitUntil([&] { return atPrompt(); }, timeoutMs);
}

void Shell::type(const std::string &line)
{
    t.send(line + "\n");
}
