// The built program as a person meets it in a terminal.

#include "screens.h"
#include "terminal.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <set>
#include <signal.h>
#include <sstream>
#include <stdlib.h>
#include <sys/wait.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

const std::string program = STEPPER_BINARY;

TEST(Terminal, EveryStepOfTheSamplePuzzleAsAPersonSeesIt)
{
    const SampleRun s = sampleRun(program);
    ASSERT_EQ(s.pipedStatus, 0);
    ASSERT_EQ(s.frames.size(), 383u);

    Terminal t(program, s.folder);
    ASSERT_NO_FATAL_FAILURE(expectEveryFrame(t, s, 24, isBrightGreenOnBlack, isDefaultColours));
    EXPECT_TRUE(t.cursorAt(24, 29));
    t.send("\x1b");  // any key at the final prompt, Escape included
    ASSERT_TRUE(t.waitForExit());
    EXPECT_TRUE(exitedWith(t, 0));
    EXPECT_TRUE(t.modesAsFound());
    EXPECT_TRUE(t.penIsDefault());
    EXPECT_EQ(t.cursor().col, 0) << "the shell's prompt starts a line of its own";
    EXPECT_EQ(t.row(23), "Press any key to continue...") << "the screen moved up one line";
}

TEST(Terminal, EscapeEndsAtOnceAndLeavesTheTerminalAsFound)
{
    const SampleRun s = sampleRun(program);
    Terminal t(program, s.folder);
    ASSERT_TRUE(waitForStep(t, "step: 0"));
    t.send("x");
    ASSERT_TRUE(waitForStep(t, "step: 1"));
    EXPECT_TRUE(endsByEscape(t));
    EXPECT_EQ(t.row(1), "step: 1") << "nothing more written";
    EXPECT_TRUE(t.cursorAt(22, 1));
}

TEST(Terminal, SequenceKeysCountAsOneKeyAndDoubledEscapeAsEscape)
{
    const SampleRun s = sampleRun(program);
    Terminal t(program, s.folder);
    ASSERT_TRUE(waitForStep(t, "step: 0"));
    const struct {
        const char *name;
        const char *bytes;
    } keys[] = {
        {"Up", "\x1b[A"},
        {"F1", "\x1bOP"},
        {"F5", "\x1b[15~"},
        {"Ctrl-Right", "\x1b[1;5C"},
        {"Meta-Up, as some terminals send it", "\x1b\x1b[A"},
        {"Meta-F1, as some terminals send it", "\x1b\x1bOP"},
        {"Shift-F1, the modifier inside SS3", "\x1bO2P"},
        {"F1 on the Linux console", "\x1b[[A"},
        {"Shift-Page Up on rxvt", "\x1b[5$"},
        {"a pound sign, UTF-8", "\xc2\xa3"},
    };
    int step = 0;
    for (const auto &key : keys) {
        t.send(key.bytes);
        ++step;
        ASSERT_TRUE(waitForStep(t, "step: " + std::to_string(step))) << key.name << ": " << t.row(1);
    }
    // Escape after all of them: a key counted twice would have moved the
    // search on before Escape ends it.
    EXPECT_TRUE(endsByEscape(t, "\x1b\x1b"));
    EXPECT_EQ(t.row(1), "step: " + std::to_string(step)) << "each key is exactly one step";
}

TEST(Terminal, SignalsLeaveTheTerminalAsFoundAndEndTheProcessBySignal)
{
    const SampleRun s = sampleRun(program);
    struct Case {
        const char *name;
        int signal;
        bool byKey;  // Ctrl-C typed at the terminal
    } cases[] = {{"Ctrl-C", SIGINT, true},
                 {"SIGTERM", SIGTERM, false},
                 {"SIGHUP", SIGHUP, false},
                 {"SIGQUIT", SIGQUIT, false}};
    for (const Case &c : cases) {
        Terminal t(program, s.folder);
        ASSERT_TRUE(waitForStep(t, "step: 0")) << c.name;
        t.send("x");
        ASSERT_TRUE(waitForStep(t, "step: 1")) << c.name;
        if (c.byKey)
            t.send("\x03");
        else
            kill(t.pid, c.signal);
        ASSERT_TRUE(t.waitForExit()) << c.name;
        EXPECT_TRUE(WIFSIGNALED(t.status) && WTERMSIG(t.status) == c.signal) << c.name;
        EXPECT_TRUE(t.modesAsFound()) << c.name;
        EXPECT_TRUE(t.penIsDefault()) << c.name;
        // Whatever it was writing, the way out cancels any open sequence and
        // resets the colours.
        const std::string end = "\x18\x1b[0m";
        EXPECT_EQ(t.output.substr(t.output.size() - end.size()), end) << c.name;
    }
}

TEST(Terminal, LoadingFailuresOnRowOne)
{
    for (const RefusedPuzzle &c : refusedPuzzles) {
        // It ends by itself, before any key wait: a key sent now could only
        // be echoed by the terminal.
        Terminal t(program, folderFor(c));
        EXPECT_TRUE(endsWithMessage(t, c.message)) << c.name;
        for (int row = 2; row <= 24; ++row)
            EXPECT_EQ(t.row(row), "") << c.name << " row " << row;
        EXPECT_TRUE(t.cursorAt(2, 1)) << c.name;
    }
}

TEST(Terminal, BlanksWhatTheScreenHeldBefore)
{
    const SampleRun s = sampleRun(program);
    Terminal t(program, s.folder);
    // What a shell left on screen, in colour, before the program's output arrives.
    std::string before = "\x1b[H\x1b[44;33m";
    for (int row = 1; row <= 24; ++row)
        before += std::string(80, 'X');
    vterm_input_write(t.vt, before.data(), before.size());
    ASSERT_TRUE(waitForStep(t, "step: 0"));
    EXPECT_EQ(t.row(1), "step: 0");
    EXPECT_EQ(t.row(2), "    | 0 | 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 |");
    for (int row = 22; row <= 24; ++row)
        EXPECT_EQ(t.row(row), "") << row;
}

TEST(Terminal, BlanksTheScreenOnceWithOneErase)
{
    // The fill of the colours in force changes nothing a terminal can show,
    // so the screen and its scrollback are erased once, not twice.
    const SampleRun s = sampleRun(program);
    Terminal t(program, s.folder);
    ASSERT_TRUE(waitForStep(t, "step: 0"));
    EXPECT_EQ(occurrences(t.output, "\x1b[2J"), 1);
    EXPECT_EQ(occurrences(t.output, "\x1b[3J"), 1);
    EXPECT_EQ(t.output.find("\x1b[2J"), 0u) << "the first thing written";
}

TEST(Terminal, TerminalsThatCannotPlaceTheCursorGetPlainTextAndRawKeys)
{
    const SampleRun s = sampleRun(program);
    for (const std::string term : {"dumb", "cons25", "emacs"}) {
        Terminal t({program}, {"TERM=" + term}, s.folder, 24, 80);
        ASSERT_TRUE(t.waitUntil([&] { return screenShows(t, "step: 0") && t.echoOff(); })) << term;
        t.send("k");
        ASSERT_TRUE(t.waitUntil([&] { return screenShows(t, "step: 1"); })) << term;
        EXPECT_TRUE(endsByEscape(t)) << term;
        EXPECT_EQ(t.output.find('\x1b'), std::string::npos) << term << ": no escape sequence at all";
        EXPECT_EQ(t.output.rfind("step: 0", 0), 0u) << term << ": the text as it goes to a pipe";
    }
}

TEST(Terminal, TerminalLeftNonBlockingBySomeoneElse)
{
    // The flag belongs to the terminal's open description, which the shell
    // and every program run from it share: waited on, never changed.
    const SampleRun s = sampleRun(program);
    Terminal t({program}, {}, s.folder, 24, 80, [] { fcntl(STDIN_FILENO, F_SETFL, O_RDWR | O_NONBLOCK); });
    ASSERT_TRUE(waitForStep(t, "step: 0"));
    // Asleep in its key wait: neither spinning on "no data yet" nor taking
    // it for a key or for the end of the keys.
    ASSERT_TRUE(t.waitUntil([&] { return sleepsInPoll(t.pid); })) << "state " << processState(t.pid);
    for (int step = 1; step <= 3; ++step) {
        t.send("k");
        ASSERT_TRUE(waitForStep(t, "step: " + std::to_string(step)));
    }
    EXPECT_TRUE(endsByEscape(t));
    EXPECT_EQ(t.output.find("step: 4"), std::string::npos) << "a step without a key";
}

TEST(Terminal, TerminalThatCannotTellItsSize)
{
    // A terminal reporting 0 x 0: still blanked, and the colours after each
    // highlighted digit are the terminal's own again.
    const SampleRun s = sampleRun(program);
    Terminal t({program}, {}, s.folder, 24, 80, [] {
        struct winsize none = {};
        ioctl(STDIN_FILENO, TIOCSWINSZ, &none);
    });
    std::string before = "\x1b[H";
    for (int row = 1; row <= 24; ++row)
        before += std::string(80, 'X');
    vterm_input_write(t.vt, before.data(), before.size());
    for (int step = 0; step < 5; ++step) {
        ASSERT_TRUE(waitForStep(t, "step: " + std::to_string(step)));
        t.send("k");
    }
    ASSERT_TRUE(waitForStep(t, "step: 5"));
    for (int r = 0; r < 20; ++r)
        EXPECT_EQ(t.row(2 + r), s.frames[5].board[r]);
    EXPECT_EQ(t.row(24), "");
    expectColours(t, s.givens, 24, isBrightGreenOnBlack, isDefaultColours, "step 5");
}

}  // namespace
