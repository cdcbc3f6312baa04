// The program as a job of an interactive shell, and the signals a user or
// another process sends it: it stops, continues and ends as asked, takes raw
// keys back and draws its screen again.

#include "scratch.h"
#include "screens.h"
#include "shell.h"
#include "terminal.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

const std::string program = STEPPER_BINARY;

// A command line that runs the program as the shell's job under a parent
// that writes how it ended, as $? tells it (128 + the signal's number), into
// the file `ending`: what the shell reports of its jobs, and when, is its own
// affair. The parent traps the signals, not ignores them, so the program
// starts with them at their defaults.
std::string recordingItsEnd(const std::string &ending)
{
    return "bash -c 'trap : HUP INT TERM; \"$0\"; echo $? > \"$1\"' '" + program + "' '" + ending + "'";
}

TEST(JobControl, AStoppedOrBackgroundJobEndsByTheSignalItIsSent)
{
    const SampleRun s = sampleRun(program);
    const struct {
        const char *name;  // as bash's kill takes it
        int number;
    } signals[] = {{"TERM", SIGTERM}, {"HUP", SIGHUP}, {"INT", SIGINT}};
    for (const bool background : {false, true}) {
        for (const auto &sig : signals) {
            // A stopped process takes SIGINT only once continued, and the
            // shell continues a stopped job only for SIGTERM and SIGHUP.
            if (!background && sig.number == SIGINT)
                continue;
            const std::string name = std::string(background ? "background, " : "stopped, ") + sig.name;
            Shell shell(s.folder);
            ASSERT_TRUE(shell.waitForPrompt()) << name;
            const std::string ending = scratchFile("ending");
            shell.type(recordingItsEnd(ending));
            ASSERT_TRUE(waitForStep(shell.t, "step: 0")) << name;
            const pid_t stepper = childOf(childOf(shell.t.pid));
            ASSERT_GT(stepper, 0) << name;
            shell.t.send("\x1a");
            ASSERT_TRUE(shell.t.waitUntil([&] { return processState(stepper) == 'T' && shell.atPrompt(); })) << name;
            if (background) {
                shell.type("bg");
                // Back in its wait, not stopped by touching the terminal.
                ASSERT_TRUE(shell.t.waitUntil([&] { return sleepsInPoll(stepper); }))
                    << name << ": state " << processState(stepper);
            }
            shell.type(std::string("kill -") + sig.name + " %1");
            EXPECT_TRUE(shell.t.waitUntil([&] {
                const std::string ended = readFile(ending);
                return !ended.empty() && ended.back() == '\n';
            })) << name << ": state " << processState(stepper);
            EXPECT_EQ(readFile(ending), std::to_string(128 + sig.number) + "\n") << name;
            kill(stepper, SIGKILL);
        }
    }
}

TEST(JobControl, StoppedFromOutsideThenBroughtBackWithFg)
{
    const SampleRun s = sampleRun(program);
    Shell shell(s.folder);
    ASSERT_TRUE(shell.waitForPrompt());
    shell.type("'" + program + "'");
    ASSERT_TRUE(waitForStep(shell.t, "step: 0"));
    shell.t.send("k");
    ASSERT_TRUE(waitForStep(shell.t, "step: 1"));
    const pid_t stepper = childOf(shell.t.pid);
    kill(stepper, SIGSTOP);
    ASSERT_TRUE(shell.t.waitUntil([&] { return processState(stepper) == 'T' && shell.atPrompt(); }));
    shell.type("fg");
    // Drawn again without a key, over what the shell wrote, with raw keys.
    EXPECT_TRUE(shell.t.waitUntil([&] { return showsFrame(shell.t, s.frames[1]); }))
        << "row 1: " << shell.t.row(1) << "; row 22: " << shell.t.row(22);
    expectColours(shell.t, s.givens, 24, isBrightGreenOnBlack, isDefaultColours, "after fg");
    shell.t.send("\x1b");  // a lone Escape, no Enter: raw keys are back
    EXPECT_TRUE(shell.t.waitUntil([&] { return ended(stepper); }, 3000));
    kill(stepper, SIGKILL);
}

// What a user or another process may do to the screen while the program
// waits, and what then makes the program draw it again.
struct Disturbance {
    const char *name;
    void (*act)(Terminal &t);
};

void strayText(Terminal &t)
{
    const std::string stray = "\x1b[5;3H\x1b[44;33mstray text over the board\x1b[0m\x1b[23;1Hmore";
    vterm_input_write(t.vt, stray.data(), stray.size());
}

const Disturbance disturbances[] = {
    {"stopped and continued, the modes put back meanwhile",
     [](Terminal &t) {
         kill(t.pid, SIGSTOP);
         t.waitUntil([&] { return processState(t.pid) == 'T'; });
         tcsetattr(t.master, TCSANOW, &t.modesFound);  // as a shell does when it takes the terminal
         strayText(t);
         kill(t.pid, SIGCONT);
     }},
    {"stray text, then the window resized",
     [](Terminal &t) {
         strayText(t);
         t.resize(24, 100);
     }},
};

TEST(JobControl, DrawsTheScreenAgainAfterAContinueOrAResize)
{
    const SampleRun s = sampleRun(program);
    size_t withBanner = 0;
    while (s.frames[withBanner].banner.empty())
        ++withBanner;
    for (const Disturbance &d : disturbances) {
        Terminal t(program, s.folder);
        for (size_t i = 0; i < withBanner; ++i) {
            ASSERT_TRUE(waitForStep(t, s.frames[i].stepLine)) << d.name;
            t.send("k");
        }
        const Frame &frame = s.frames[withBanner];
        ASSERT_TRUE(t.waitUntil([&] { return showsFrame(t, frame); })) << d.name;
        d.act(t);
        EXPECT_TRUE(t.waitUntil([&] { return showsFrame(t, frame); }))
            << d.name << ": row 5 shows " << t.row(5) << "; row 23 " << t.row(23);
        expectColours(t, s.givens, 24, isBrightGreenOnBlack, isDefaultColours, d.name);
        t.send("k");
        EXPECT_TRUE(waitForStep(t, s.frames[withBanner + 1].stepLine)) << d.name;
    }
}

TEST(JobControl, EscapeEndsTheRunDuringAStormOfResizes)
{
    // A window being dragged sends SIGWINCH after SIGWINCH; the wait that
    // tells Escape from a sequence still ends on time.
    const SampleRun s = sampleRun(program);
    Terminal t(program, s.folder);
    ASSERT_TRUE(waitForStep(t, "step: 0"));
    t.send("\x1b");
    // A resize after each redraw, until the program has ended.
    const bool exited = t.waitUntil([&] {
        kill(t.pid, SIGWINCH);
        return waitpid(t.pid, &t.status, WNOHANG) == t.pid;
    });
    ASSERT_TRUE(exited) << "still running after five seconds of resizes";
    t.pid = -1;
    EXPECT_TRUE(exitedWith(t, 1));
}

TEST(JobControl, SignalsIgnoredByTheCallerStayIgnored)
{
    const SampleRun s = sampleRun(program);
    Terminal t({"bash", "-c", "trap '' INT HUP; exec \"$0\"", program}, {}, s.folder, 24, 80);
    ASSERT_TRUE(waitForStep(t, "step: 0"));
    // The signals come before the key: a program they ended would never
    // draw step 1.
    t.send("\x03");  // Ctrl-C
    kill(t.pid, SIGHUP);
    t.send("k");
    EXPECT_TRUE(waitForStep(t, "step: 1")) << "state " << processState(t.pid);
    EXPECT_TRUE(endsByEscape(t));
}

}  // namespace
