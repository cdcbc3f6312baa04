// The stepper started in odd ways: without a controlling terminal, with
// standard input closed, on a FIFO, with SIGCONT ignored, in a window that
// shrinks and grows, on a terminal left without its output modes, and in a
// window wider than a console can be.

#include "scratch.h"
#include "screens.h"
#include "shell.h"
#include "terminal.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

const std::string program = STEPPER_BINARY;

// Steps through the first frames of the run, each shown before its key.
void stepTo(Terminal &t, const SampleRun &s, size_t step)
{
    for (size_t i = 0; i < step; ++i) {
        ASSERT_TRUE(waitForStep(t, s.frames[i].stepLine)) << i;
        t.send("k");
    }
    ASSERT_TRUE(t.waitUntil([&] { return showsFrame(t, s.frames[step]); })) << step;
}

TEST(OddStarts, WithoutAControllingTerminalKeysAreRead)
{
    const SampleRun s = sampleRun(program);
    Terminal t({"setsid", "-w", program}, {}, s.folder, 24, 80);
    stepTo(t, s, 2);
    EXPECT_TRUE(endsByEscape(t));
}

TEST(OddStarts, StandardInputClosedEndsTheRun)
{
    const SampleRun s = sampleRun(program);
    Terminal t({program}, {}, s.folder, 24, 80, [] { close(STDIN_FILENO); });
    ASSERT_TRUE(t.waitForExit());
    EXPECT_TRUE(exitedWith(t, 1));
    EXPECT_EQ(t.row(1), "step: 0");
}

// A process blocked in a read or an open sleeps in the kernel.
bool sleeping(pid_t pid)
{
    return processState(pid) == 'S';
}

TEST(OddStarts, AFifoPuzzleFileIsReadWhateverSignalsCome)
{
    // Resizes and continues arrive while the file is opened and while it is
    // read a byte at a time; none of them may fail the reading.
    const SampleRun s = sampleRun(program);
    const std::string folder = scratchFolder("fifo");
    ASSERT_EQ(mkfifo((folder + "/data4_6.txt").c_str(), 0600), 0);
    Terminal t(program, folder);
    ASSERT_TRUE(t.waitUntil([&] { return sleeping(t.pid); }));
    kill(t.pid, SIGWINCH);
    kill(t.pid, SIGCONT);
    const int fifo = open((folder + "/data4_6.txt").c_str(), O_WRONLY);
    ASSERT_GE(fifo, 0);
    const std::string puzzle = samplePuzzleText();
    for (size_t i = 0; i < puzzle.size(); i += 64) {
        ASSERT_TRUE(t.waitUntil([&] { return sleeping(t.pid); }));
        kill(t.pid, i % 128 == 0 ? SIGWINCH : SIGCONT);
        const std::string piece = puzzle.substr(i, 64);
        ASSERT_EQ(write(fifo, piece.data(), piece.size()), (ssize_t)piece.size());
    }
    close(fifo);
    EXPECT_TRUE(t.waitUntil([&] { return showsFrame(t, s.frames[0]); })) << t.row(1);
}

TEST(OddStarts, BackFromCtrlZWithSigcontIgnored)
{
    const SampleRun s = sampleRun(program);
    Shell shell(s.folder);
    Terminal &t = shell.t;
    ASSERT_TRUE(shell.waitForPrompt());
    shell.type("trap '' CONT; '" + program + "'");
    ASSERT_TRUE(waitForStep(t, "step: 0"));
    t.send("k");
    ASSERT_TRUE(waitForStep(t, "step: 1"));
    const pid_t stepper = childOf(t.pid);
    ASSERT_GT(stepper, 0);
    t.send("\x1a");
    ASSERT_TRUE(t.waitUntil([&] { return processState(stepper) == 'T' && shell.atPrompt(); }));
    shell.type("fg");
    EXPECT_TRUE(t.waitUntil([&] { return showsFrame(t, s.frames[1]); })) << t.row(1);
    t.send("\x1b");  // a lone Escape, no Enter: raw keys are back
    EXPECT_TRUE(t.waitUntil([&] { return ended(stepper); }));
    kill(stepper, SIGKILL);
}

TEST(OddStarts, BroughtToTheForegroundWithoutASignal)
{
    // Started with &, or stopped and continued from outside (bash then lists
    // it as running in the background): `fg` sends no SIGCONT, yet the
    // program takes raw keys and draws its step again.
    const SampleRun s = sampleRun(program);
    for (const bool startedInBackground : {true, false}) {
        const char *name = startedInBackground ? "started with &" : "SIGSTOP and SIGCONT from outside";
        Shell shell(s.folder);
        Terminal &t = shell.t;
        ASSERT_TRUE(shell.waitForPrompt()) << name;
        pid_t stepper = -1;
        if (startedInBackground) {
            shell.type("'" + program + "' &");
            ASSERT_TRUE(t.waitUntil([&] { return (stepper = childOf(t.pid)) > 0 && sleepsInPoll(stepper); })) << name;
        } else {
            shell.type("'" + program + "'");
            ASSERT_TRUE(waitForStep(t, "step: 0")) << name;
            stepper = childOf(t.pid);
            kill(stepper, SIGSTOP);
            ASSERT_TRUE(t.waitUntil([&] { return processState(stepper) == 'T' && shell.atPrompt(); })) << name;
            kill(stepper, SIGCONT);
            ASSERT_TRUE(t.waitUntil([&] { return sleepsInPoll(stepper); })) << name;
        }
        shell.type("fg");
        EXPECT_TRUE(t.waitUntil([&] { return showsFrame(t, s.frames[0]); })) << name << ": " << t.row(1);
        t.send("k");
        EXPECT_TRUE(t.waitUntil([&] { return showsFrame(t, s.frames[1]); })) << name;
        t.send("\x1b");
        EXPECT_TRUE(t.waitUntil([&] { return ended(stepper); })) << name;
        kill(stepper, SIGKILL);
    }
}

TEST(OddStarts, ABackgroundJobEndsWhenItsTerminalIsClosed)
{
    // Disowned, it gets no SIGHUP from the shell when the window closes; the
    // terminal, hung up, no longer names a foreground, and reading it says
    // that it has gone.
    const SampleRun s = sampleRun(program);
    Shell shell(s.folder);
    Terminal &t = shell.t;
    ASSERT_TRUE(shell.waitForPrompt());
    shell.type("'" + program + "' & disown");
    pid_t stepper = -1;
    ASSERT_TRUE(t.waitUntil([&] { return (stepper = childOf(t.pid)) > 0 && sleepsInPoll(stepper); }));
    t.hangUp();
    EXPECT_TRUE(t.waitUntil([&] { return ended(stepper); })) << "state " << processState(stepper);
    kill(stepper, SIGKILL);
}

TEST(OddStarts, AWindowTooSmallShowsWhatFitsAndTheStepWhenItGrows)
{
    const SampleRun s = sampleRun(program);
    Terminal t(program, s.folder);
    stepTo(t, s, 1);
    size_t step = 1;
    const struct {
        int rows, columns;
    } smallWindows[] = {{6, 12}, {5, 10}};
    for (const auto &w : smallWindows) {
        t.resize(w.rows, w.columns);
        for (int keys = 0; keys < 3; ++keys) {
            t.send("k");
            ++step;
            // The top left of the step's screen, and nothing the terminal wrapped.
            const Frame &f = s.frames[step];
            ASSERT_TRUE(t.waitUntil([&] {
                if (t.row(1) != f.stepLine.substr(0, (size_t)w.columns))
                    return false;
                for (int r = 2; r <= w.rows; ++r) {
                    const std::string expected = f.board[(size_t)r - 2].substr(0, (size_t)w.columns);
                    if (t.row(r) != expected.substr(0, expected.find_last_not_of(' ') + 1))
                        return false;
                }
                return true;
            })) << w.columns << " x " << w.rows << ", step " << step << ": row 1 " << t.row(1);
        }
        t.resize(24, 80);
        EXPECT_TRUE(t.waitUntil([&] { return showsFrame(t, s.frames[step]); }))
            << "after " << w.columns << " x " << w.rows << ": row 1 " << t.row(1) << "; row 2 " << t.row(2);
        expectColours(t, s.givens, 24, isBrightGreenOnBlack, isDefaultColours, "grown again");
    }
}

TEST(OddStarts, ATerminalLeftWithoutOutputProcessing)
{
    // stty -onlcr, then -opost: the board is drawn as on any terminal, and
    // the modes are as found again at the end.
    const SampleRun s = sampleRun(program);
    for (const tcflag_t dropped : {(tcflag_t)ONLCR, (tcflag_t)OPOST}) {
        Terminal t({program}, {}, s.folder, 24, 80, [dropped] {
            struct termios modes;
            tcgetattr(STDIN_FILENO, &modes);
            modes.c_oflag &= ~dropped;
            tcsetattr(STDIN_FILENO, TCSANOW, &modes);
        });
        stepTo(t, s, 1);
        t.send("\x1b");
        ASSERT_TRUE(t.waitForExit());
        EXPECT_TRUE(exitedWith(t, 1));
        struct termios after;
        ASSERT_EQ(tcgetattr(t.master, &after), 0);
        EXPECT_EQ(after.c_oflag, t.modesFound.c_oflag & ~dropped) << "the output modes as found";
        EXPECT_EQ(after.c_lflag, t.modesFound.c_lflag) << "the input modes as found";
    }
}

TEST(OddStarts, AWindowWiderThanAConsoleIsBlankedWhole)
{
    const SampleRun s = sampleRun(program);
    Terminal t(program, s.folder, 24, 40000);
    ASSERT_TRUE(waitForStep(t, "step: 0"));
    EXPECT_EQ(t.output.find("\x1b[2J"), 0u) << "one erase of the whole screen, first";
    EXPECT_EQ(occurrences(t.output, "\x1b[2J"), 1);
}

}  // namespace
