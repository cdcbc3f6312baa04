// watch's rules in-process, over a clock of the test's own: each case a
// script of inputs (keys, ticks at given times, resizes, the screen lost and
// given back) and what must hold after it.

#include "landmarks.h"
#include "puzzles.h"
#include "runtime.h"
#include "watch_control.h"
#include "watch_model.h"
#include "watch_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string.h>
#include <string>
#include <vector>

namespace {

// One input of a script; `now` is the test's clock.
struct Event {
    // INPUT_KEY is the only kind that uses key; the other helpers leave it 0.
    InputKind kind;
    int key;
    // Milliseconds on the test's clock: a tick at 1000 comes one second after a Space at 0, and
    // the pace cases count on that.
    long now;
};

// Keys default to time 0, so a script made only of keys all happens at the clock's start, before
// any tick.
Event key(int k, long now = 0)
{
    return Event{INPUT_KEY, k, now};
}

Event tick(long now)
{
    return Event{INPUT_TICK, 0, now};
}

Event hidden(long now)
{
    return Event{INPUT_HIDDEN, 0, now};
}

Event shown(long now)
{
    return Event{INPUT_SHOWN, 0, now};
}

// Each character becomes one key, all at the same time. '\r' stands for Enter, and other bytes
// pass through unsigned char so that bytes above 127 stay positive key codes.
std::vector<Event> keys(const std::string &typed, long now = 0)
{
    std::vector<Event> events;
    for (const char c : typed)
        events.push_back(key(c == '\r' ? (int)KEY_ENTER : (unsigned char)c, now));
    return events;
}

// Takes the left script by value and appends the right one, so neither operand changes. This lets
// a case be written as a shared prefix plus its own events.
std::vector<Event> operator+(std::vector<Event> a, const std::vector<Event> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The static local loads the sample once per process, and every test shares it. The empty grid and
// the landmarks below are cached the same way.
const LoadedPuzzle &sample()
{
    static const LoadedPuzzle p = loadPuzzleText(samplePuzzleText());
    return p;
}

const LoadedPuzzle &emptyGrid()
{
    // The empty grid's search runs far past every budget used here, so budgets such as 100 or 1000
    // give a count that is cut short.
    static const LoadedPuzzle p = loadPuzzleText("0\n");
    return p;
}

const Landmarks &sampleMarks()
{
    // Walks the sample with no limit to get its solutions, dead ends and last step, the reference
    // that most expected steps come from.
    static const Landmarks marks = landmarksOf(sample(), INT64_MAX);
    return marks;
}

// A session's state: the control and the model it moves through.
struct Watched {
    WatchControl c;
    WatchModel m;
    Drawing drawn;  // what the last input asked to draw
};

// Restarts the model and the control, then feeds the script in order. It returns one static
// Watched, so each call overwrites the result of the one before: check a returned reference before
// calling watched again.
Watched &watched(const LoadedPuzzle &p, int64_t budget, const std::vector<Event> &script,
                 const Move *opening = nullptr, int columns = 80, int rows = 24)
{
    static Watched w;
    modelStart(&w.m, p.board, p.openCount, p.openCells);
    // The clock starts at 0, and a null opening leaves the session at step 0. The draw request
    // from the start survives only when the script is empty.
    w.drawn = controlStart(&w.c, &w.m, budget, opening, 0, columns, rows);
    for (const Event &e : script) {
        // WatchInput takes kind, time, key in that order, unlike Event. Every scripted input
        // carries the starting size, so only a hand-built INPUT_RESIZE changes it.
        const WatchInput input = {e.kind, e.now, e.key, columns, rows};
        w.drawn = controlUpdate(&w.c, &w.m, &input);
    }
    return w;
}

int64_t stepShown(const Watched &w)
{
    return w.m.shown.facts.step;
}

std::string note(const Watched &w)
{
    return w.c.note;
}

// 50 million steps. The sample's whole search, 383 steps in the status test, fits well inside it,
// so the sample's count always completes.
const int64_t plenty = 50000000;

// The first of the steps after this one.
int64_t firstAfter(const std::vector<int64_t> &steps, int64_t step)
{
    // upper_bound finds the first entry strictly greater, so with dead ends {3, 7, 12} both step 3
    // and step 5 give 7. The caller must know that a later entry exists.
    return *std::upper_bound(steps.begin(), steps.end(), step);
}  // a budget the sample never reaches

// After the script: the step shown, whether play is on, and the note; -1 and
// nullptr where the case does not say.
struct Case {
    const char *name;
    std::vector<Event> script;
    int64_t step;
    int playing;
    const char *said;
};

void expectCases(const LoadedPuzzle &p, int64_t budget, const std::vector<Case> &cases)
{
    // Each case runs its whole script from a fresh start, so the cases do not depend on one
    // another. The streamed name tells which case failed.
    for (const Case &k : cases) {
        const Watched &w = watched(p, budget, k.script);
        if (k.step >= 0) {
            EXPECT_EQ(stepShown(w), k.step) << k.name;
        }
        if (k.playing >= 0) {
            EXPECT_EQ(w.c.play.on, k.playing) << k.name;
        }
        if (k.said != nullptr) {
            EXPECT_EQ(note(w), k.said) << k.name;
        }
    }
}

TEST(WatchControl, PlayGoesOnByTheClockAndAnyMoveToAnotherStepPausesIt)
{
    const Landmarks &s = sampleMarks();
    // Space at 0 starts play at the opening pace of 200 ms a step, so the tick at 1000 finds 1000
    // / 200 = 5 steps due.
    const std::vector<Event> playing = {key(' ', 0), tick(1000)};  // 5 steps a second: step 5
    // A pace key restarts the wait from its own time: after - at 1050 (500 ms a step), the tick at
    // 1550 brings step 6, and after + at 1050 a tick at 1150 does the same. Page Down goes from 5
    // to 105, and Page Up from 5 stops at step 0. Every move to another step turns play off.
    expectCases(sample(), plenty, {
        {"Space, a second", playing, 5, 1, nullptr},
        {"a tick before the next step is due", playing + std::vector<Event>{tick(1199)}, 5, 1, nullptr},
        {"+, then a tick a tenth of a second on: the step after the one shown",
         playing + std::vector<Event>{key('+', 1050), tick(1150)}, 6, 1, nullptr},
        {"-, then a tick half a second on", playing + std::vector<Event>{key('-', 1050), tick(1550)}, 6, 1, nullptr},
        {"g pauses", playing + std::vector<Event>{key('g', 1010), tick(5000)}, 5, 0, nullptr},
        {"Right pauses, one step on", playing + std::vector<Event>{key(KEY_RIGHT, 1010), tick(5000)}, 6, 0, nullptr},
        {"Left", playing + std::vector<Event>{key('h', 1010)}, 4, 0, nullptr},
        {"Page Down", playing + std::vector<Event>{key(KEY_PAGE_DOWN, 1010)}, 105, 0, nullptr},
        {"Page Up", playing + std::vector<Event>{key(KEY_PAGE_UP, 1010)}, 0, 0, nullptr},
        {"Home", playing + std::vector<Event>{key(KEY_HOME, 1010)}, 0, 0, nullptr},
        {"End", playing + std::vector<Event>{key(KEY_END, 1010)}, s.last, 0, nullptr},
        {"n", playing + std::vector<Event>{key('n', 1010)}, s.solutions[0], 0, nullptr},
        {"d", playing + std::vector<Event>{key('d', 1010)}, firstAfter(s.deadEnds, 5), 0, nullptr},
        {"Space pauses", playing + std::vector<Event>{key(' ', 1010), tick(5000)}, 5, 0, nullptr},
        {"m keeps playing", playing + std::vector<Event>{key('m', 1010), tick(1200)}, 6, 1, nullptr},
        {"an unbound key keeps playing", playing + std::vector<Event>{key('x', 1010), tick(1200)}, 6, 1, nullptr},
        {"play stops by itself at the last step",
         std::vector<Event>{key(KEY_END), key(KEY_PAGE_UP), key(' ', 0), tick(20000), tick(20001)}, s.last, 0,
         nullptr},
        {"at the last step, Space says so", std::vector<Event>{key(KEY_END), key(' ', 0)}, s.last, 0,
         "this is the last step: Home goes back to step 0"},
    });
}

TEST(WatchControl, PacesGoDownToATenSecondStepAndUpToTheTerminals)
{
    // Six minus keys clamp at 10 s a step, and nine plus keys stay at the terminal's pace, so
    // pressing past either end changes nothing.
    const struct {
        const char *keys;
        long msPerStep;  // 0: as fast as the terminal takes
        const char *said;
    } paces[] = {
        {"", 200, "Space plays at 5 steps/s"},
        {"-", 500, "Space plays at 2 steps/s"},
        {"--", 1000, "Space plays at 1 step/s"},
        {"---", 2000, "Space plays a step every 2 s"},
        {"----", 5000, "Space plays a step every 5 s"},
        {"-----", 10000, "Space plays a step every 10 s"},
        {"------", 10000, "Space plays a step every 10 s"},
        {"+++++++", 1, "Space plays at 1000 steps/s"},
        {"++++++++", 0, "Space plays as fast as the terminal takes"},
        {"+++++++++", 0, "Space plays as fast as the terminal takes"},
    };
    // Each pace is checked twice: by the note its last key leaves, and by how soon play from step
    // 10 takes its first step.
    for (const auto &p : paces) {
        // The note of the last pace key.
        const Watched &paced = watched(sample(), plenty, keys(p.keys));
        // With no pace key typed there is no note to check, but the timing rows below still check
        // the default 200 ms.
        if (p.keys[0] != '\0') {
            EXPECT_EQ(note(paced), p.said) << p.keys;
        }
        // Played from step 10: a step is due after the pace's time, not before.
        const std::vector<Event> played = std::vector<Event>{key('g'), key('1'), key('0'), key(KEY_ENTER)} +
                                          keys(p.keys) + std::vector<Event>{key(' ', 1000)};
        // Space comes at 1000, so the first step is due at 1000 plus the pace, and one millisecond
        // earlier none may come. With '--' (1000 ms), a tick at 1999 leaves step 10 and a tick at
        // 2000 brings 11. At the terminal's pace every tick brings a step, so even a tick at 0
        // gives 11.
        const long before = p.msPerStep == 0 ? 0 : 1000 + p.msPerStep - 1;
        EXPECT_EQ(stepShown(watched(sample(), plenty, played + std::vector<Event>{tick(before)})),
                  p.msPerStep == 0 ? 11 : 10)
            << p.keys << ": at the terminal's pace a step a tick";
        EXPECT_EQ(stepShown(watched(sample(), plenty, played + std::vector<Event>{tick(1000 + p.msPerStep)})), 11)
            << p.keys;
    }
}

TEST(WatchControl, TheKeyListPausesPlayWhileItIsOpen)
{
    // Play from 0 has reached step 5 at 1000 when ? opens the list at 1010.
    const std::vector<Event> open = {key(' ', 0), tick(1000), key('?', 1010)};
    // Two seconds with the list open would be ten steps at 200 ms if play had gone on.
    const Watched &listed = watched(sample(), plenty, open + std::vector<Event>{tick(3000)});
    EXPECT_EQ(controlScreen(&listed.c), SHOWS_KEYS);
    EXPECT_EQ(stepShown(listed), 5) << "no step while the list is open";
    EXPECT_EQ(listed.c.play.on, 0);
    // x, an unbound key, closes the list at 3000. The tick 200 ms later brings exactly one step,
    // so the pace's wait starts at the close.
    const Watched &closed = watched(sample(), plenty, open + std::vector<Event>{key('x', 3000), tick(3200)});
    EXPECT_EQ(controlScreen(&closed.c), SHOWS_STEP);
    EXPECT_EQ(closed.drawn, DRAW_STEP);
    EXPECT_EQ(stepShown(closed), 6) << "play goes on from the step shown, at its pace from the close";
    EXPECT_EQ(closed.c.play.on, 1);
    // All keys come at time 0: the list opens and closes on a paused session, and the later tick
    // finds nothing playing.
    const Watched &pausedBefore = watched(sample(), plenty, keys("?x") + std::vector<Event>{tick(3000)});
    EXPECT_EQ(pausedBefore.c.play.on, 0) << "a list opened while paused leaves play paused";
}

TEST(WatchControl, MovesAndWhatTheySayAtTheEnds)
{
    const Landmarks &s = sampleMarks();
    const int64_t s1 = s.solutions[0], s2 = s.solutions[1];
    const int64_t firstDeadEnd = s.deadEnds[0];
    // The last dead end before the second solution, and the one before it.
    size_t before = 0;
    while (s.deadEnds[before + 1] < s2)
        ++before;
    // A move that lands leaves the note empty; one that finds nothing keeps the step and says why.
    // D then d goes from the dead end under s2 to the next one. g reads digits until Enter: past
    // the last step it clamps there, with no digits or after Escape it stays at 0, and Backspace
    // takes the 9 off 2509.
    expectCases(sample(), plenty, {
        {"Left at step 0", keys("h"), 0, 0, "this is step 0, the first"},
        {"Right at the last step", std::vector<Event>{key(KEY_END), key(KEY_RIGHT)}, s.last, 0,
         "this is the last step"},
        {"Page Down stops at the last step", std::vector<Event>{key(KEY_END), key(KEY_PAGE_UP), key(KEY_PAGE_DOWN)},
         s.last, 0, ""},
        {"n, n, N", keys("nnN"), s1, 0, ""},
        {"N before the first solution", keys("nN"), s1, 0, "no solution before this step"},
        {"n after the last solution", std::vector<Event>{key(KEY_END), key('n')}, s.last, 0,
         "no solution after this step"},
        {"d from step 0", keys("d"), firstDeadEnd, 0, ""},
        {"D from the second solution", keys("nnD"), s.deadEnds[before], 0, ""},
        {"D, D", keys("nnDD"), s.deadEnds[before - 1], 0, ""},
        {"D at the first dead end", keys("dD"), firstDeadEnd, 0, "no dead end before this step"},
        {"D, d: back where it was", keys("nnDd"), s.deadEnds[before + 1], 0, ""},
        {"d after the last dead end", std::vector<Event>{key(KEY_END), key('d')}, s.last, 0,
         "no dead end after this step"},
        {"g, digits, Enter", keys("g250\r"), 250, 0, ""},
        {"g, Backspace takes a digit back", keys("g2509") + std::vector<Event>{key(KEY_BACKSPACE), key(KEY_ENTER)},
         250, 0, ""},
        {"g, Escape cancels", keys("g25\x1b"), 0, 0, ""},
        {"g past the end: the last step", keys("g99999\r"), s.last, 0, ""},
        {"g without digits stays", keys("g\r"), 0, 0, ""},
    });
    // g with digits and no Enter: the digits wait in the control, and controlStatus hands them out
    // as text for the status.
    const Watched &typing = watched(sample(), plenty, keys("g25"));
    const StatusFacts facts = controlStatus(&typing.c);
    ASSERT_NE(facts.typed, nullptr);
    EXPECT_STREQ(facts.typed, "25");
    // More digits than the room holds: the first ones, and nothing beyond the room.
    const Watched &tooMany = watched(sample(), plenty, keys("g" + std::string(3 * TYPED_ROOM, '9')));
    EXPECT_EQ(strlen(tooMany.c.typed), (size_t)TYPED_ROOM - 1);
    EXPECT_EQ(note(tooMany), "");
}

TEST(WatchControl, MarksToggleAndEveryKindOfInputSaysWhatToDraw)
{
    const struct {
        const char *name;
        std::vector<Event> script;
        Drawing drawn;
    } cases[] = {
        {"m", keys("m"), DRAW_STEP},
        {"m again", keys("mm"), DRAW_STEP},
        {"a move", keys("l"), DRAW_STEP},
        {"a key that finds nothing", keys("h"), DRAW_TEXT},
        {"a pace", keys("+"), DRAW_TEXT},
        {"the key list", keys("?"), DRAW_ALL},
        {"the screen given back", std::vector<Event>{hidden(0), shown(1)}, DRAW_ALL},
        {"the screen lost", std::vector<Event>{hidden(0)}, DRAW_NOTHING},
        {"a tick with nothing due", std::vector<Event>{tick(10)}, DRAW_NOTHING},
        {"q", keys("q"), DRAW_NOTHING},
    };
    // Each input asks for the least redraw that shows its effect. A new step or a mark toggle
    // redraws the step, a note alone redraws text, and the key list or a returned screen redraws
    // everything. A lost screen, an idle tick or q draws nothing.
    for (const auto &k : cases)
        EXPECT_EQ(watched(sample(), plenty, k.script).drawn, k.drawn) << k.name;
    // m flips marks on each press, and q sets quit without drawing.
    EXPECT_EQ(watched(sample(), plenty, keys("m")).c.marks, 1);
    EXPECT_EQ(watched(sample(), plenty, keys("mm")).c.marks, 0);
    EXPECT_EQ(watched(sample(), plenty, keys("q")).c.quit, 1);
}

TEST(WatchControl, AResizeSaysWhichScreenFits)
{
    const struct {
        int columns, rows;
        WatchScreen screen;
    } sizes[] = {{80, 24, SHOWS_STEP}, {79, 24, SHOWS_TOO_SMALL}, {80, 23, SHOWS_TOO_SMALL}, {200, 60, SHOWS_STEP}};
    // 80 by 24 is the smallest size that shows a step; one column or one row less gives the
    // too-small screen.
    for (const auto &size : sizes) {
        // Non-const so the resize can go to the same control. The input is built by hand at time 5
        // with key 0, in WatchInput's kind, time, key order.
        Watched &w = watched(sample(), plenty, {});
        const WatchInput resize = {INPUT_RESIZE, 5, 0, size.columns, size.rows};
        EXPECT_EQ(controlUpdate(&w.c, &w.m, &resize), DRAW_ALL);
        EXPECT_EQ(controlScreen(&w.c), size.screen) << size.columns << " x " << size.rows;
    }
}

// The empty grid never ends: a long walk, a count cut at its budget.
TEST(WatchControl, ALongWalkGoesASliceATickAndKeepsTheKeysForItsEnd)
{
    // A budget of 1000 counts only the start of the empty grid's search, so step 100000 lies
    // beyond what was counted.
    const std::vector<Event> far = keys("g100000\r");
    const Watched &started = watched(emptyGrid(), 1000, far);
    ASSERT_EQ(started.c.walk.on, 1) << "100000 steps are more than a tick's slice";
    EXPECT_EQ(stepShown(started), 0);
    // 0 tells the loop not to block for a key while a walk is on.
    EXPECT_EQ(controlWait(&started.c, &started.m, 0), 0) << "ticks at once while walking";

    std::vector<Event> walked = far;
    // Ticks at 1 to 200 ms give enough slices to cover the 100000 steps.
    for (long now = 1; now <= 200; ++now)
        walked.push_back(tick(now));
    const Watched &there = watched(emptyGrid(), 1000, walked);
    EXPECT_EQ(there.c.walk.on, 0);
    EXPECT_EQ(stepShown(there), 100000);
    EXPECT_EQ(there.drawn, DRAW_NOTHING) << "drawn when it got there, not since";

    // Progress is held back until 100 ms have passed. A tick at 99 leaves the note empty, while
    // ticks at 50 and 100 bring the progress note and a text redraw.
    const Watched &progress = watched(emptyGrid(), 1000, far + std::vector<Event>{tick(99)});
    EXPECT_EQ(note(progress), "") << "quiet for its first tenth of a second";
    const Watched &saying = watched(emptyGrid(), 1000, far + std::vector<Event>{tick(50), tick(100)});
    EXPECT_EQ(note(saying).rfind("walking to step 100000: at step ", 0), 0u) << note(saying);
    EXPECT_EQ(saying.drawn, DRAW_TEXT);

    // q and Escape both stop the walk at the step shown, mark the count stopped, and leave the
    // session running.
    for (const int stop : {(int)'q', (int)KEY_ESCAPE}) {
        const Watched &stopped = watched(emptyGrid(), 1000, far + std::vector<Event>{tick(1), key(stop, 2)});
        EXPECT_EQ(stopped.c.walk.on, 0);
        EXPECT_EQ(stopped.c.quit, 0) << "q stops the walk, not the session";
        EXPECT_EQ(stepShown(stopped), 0) << "the step shown stays";
        EXPECT_EQ(stopped.c.count, COUNT_STOPPED);
        EXPECT_EQ(note(stopped).rfind("walk stopped at step ", 0), 0u) << note(stopped);
    }

    // Keys typed during the walk are taken, in order, once it is over.
    std::vector<Event> held = far + std::vector<Event>{key('l', 1), key('l', 1), key('h', 1)};
    for (long now = 2; now <= 200; ++now)
        held.push_back(tick(now));
    // The walk reaches 100000, then l, l, h apply in order: 100001, 100002, 100001.
    EXPECT_EQ(stepShown(watched(emptyGrid(), 1000, held)), 100001);
    std::vector<Event> homeThenOn = far + std::vector<Event>{key(KEY_HOME, 1), key('l', 1), key('l', 1)};
    for (long now = 2; now <= 200; ++now)
        homeThenOn.push_back(tick(now));
    // Home applies first, moving to step 0, then two Right moves.
    EXPECT_EQ(stepShown(watched(emptyGrid(), 1000, homeThenOn)), 2) << "Home first, then two steps on";
    const Watched &stoppedWithKeys =
        watched(emptyGrid(), 1000, far + std::vector<Event>{key('l', 1), key('l', 1), key('q', 2)});
    // q stops the walk at step 0, then the two l keys held before it move to step 2.
    EXPECT_EQ(stepShown(stoppedWithKeys), 2) << "a stop takes the keys typed before it";
}

TEST(WatchControl, TheCountGoesOnWhilePlayingAtTheTerminalsPace)
{
    // Eight + keys reach the terminal's pace, then Space plays; each tick from 1 to 10 ms brings
    // one step.
    std::vector<Event> script = keys("++++++++ ");
    for (long now = 1; now <= 10; ++now)
        script.push_back(tick(now));
    const Watched &w = watched(emptyGrid(), plenty, script);
    EXPECT_EQ(stepShown(w), 10) << "a step a tick";
    const int64_t counted = modelFurthest(&w.m);
    // The count must pass 40,960 in those ten ticks, so it keeps going beside play instead of
    // waiting on the shown step.
    EXPECT_GT(counted, 10 * 4096) << "and the count walks on beside it";
    EXPECT_EQ(w.c.count, COUNT_UNDER_WAY);

    // While the screen is the shell's no frame is taken, so no step is due.
    const Watched &away = watched(emptyGrid(), plenty, script + std::vector<Event>{hidden(11), tick(12), tick(13)});
    EXPECT_EQ(stepShown(away), 10);
    EXPECT_GT(modelFurthest(&away.m), counted) << "the count goes on";
    const Watched &back = watched(emptyGrid(), plenty,
                                  script + std::vector<Event>{hidden(11), tick(12), shown(13), tick(14)});
    // Shown again at 13, so the tick at 14 brings step 11.
    EXPECT_EQ(stepShown(back), 11);
    // At a pace of the clock, play goes on in the background.
    const Watched &clocked =
        watched(sample(), plenty, std::vector<Event>{key(' ', 0), hidden(1), tick(1000)});
    EXPECT_EQ(stepShown(clocked), 5);
}

TEST(WatchControl, HowLongTheLoopMayWaitForAKey)
{
    const struct {
        const char *name;
        const LoadedPuzzle &puzzle;
        int64_t budget;
        std::vector<Event> script;
        long now;
        long wait;
    } cases[] = {
        {"paused, the count done", sample(), plenty, {}, 0, -1},
        {"counting", emptyGrid(), plenty, {}, 0, 0},
        {"the count at its budget", emptyGrid(), 1000, {}, 0, -1},
        {"playing at 5 steps a second", sample(), plenty, keys(" "), 50, 150},
        {"a step late", sample(), plenty, keys(" "), 450, 0},
        {"at the terminal's pace", sample(), plenty, keys("++++++++ "), 0, 0},
        {"at the terminal's pace, in the background", sample(), plenty,
         keys("++++++++ ") + std::vector<Event>{hidden(0)}, 0, -1},
        {"playing and counting", emptyGrid(), plenty, keys(" "), 50, 0},
    };
    // The wait is -1 where nothing is due, 0 where work is waiting, and otherwise the time to the
    // next step. With Space at 0 and 200 ms a step, at 50 the wait is 150, and at 450 a step is
    // overdue. A count that is not done keeps the wait at 0; once cut at its budget, it asks for
    // nothing.
    for (const auto &k : cases) {
        const Watched &w = watched(k.puzzle, k.budget, k.script);
        EXPECT_EQ(controlWait(&w.c, &w.m, k.now), k.wait) << k.name;
    }
}

// The totals never fall below what the step shown has seen, at a count cut
// at the budget whose last step is a dead end, or a solution.
TEST(WatchControl, TheStatusNeverShowsMoreThanCounted)
{
    const Landmarks &s = sampleMarks();
    const struct {
        const char *name;
        int64_t budget;
        const char *says;
    } cases[] = {
        {"cut at a dead end", s.deadEnds[0], "dead ends 1 of 1 or more"},
        {"cut at the third dead end", s.deadEnds[2], "dead ends 3 of 3 or more"},
        {"cut at a solution", s.solutions[0], "solutions 1 of 1 or more"},
    };
    for (const auto &k : cases) {
        // End goes to the furthest step counted, which is the budget itself because the count was
        // cut there.
        const Watched &w = watched(sample(), k.budget, {key(KEY_END)});
        ASSERT_EQ(stepShown(w), k.budget) << k.name;
        ASSERT_EQ(modelComplete(&w.m), 0) << k.name;
        EXPECT_LE(shownDeadEnds(&w.m), countedDeadEnds(&w.m)) << k.name;
        EXPECT_LE(shownSolutions(&w.m), countedSolutions(&w.m)) << k.name;
        char status[512];
        const StatusFacts facts = controlStatus(&w.c);
        // statusText fills the caller's buffer up to the size given. The case's phrase must appear
        // in it: cut at the third dead end, 3 are shown of 3 counted, with 'or more' because the
        // count is cut.
        statusText(&w.m, &facts, status, sizeof status);
        EXPECT_NE(std::string(status).find(k.says), std::string::npos) << k.name << ":\n" << status;
    }
}

// The status, a fact a line, for each state of the count and of the keys.
TEST(WatchText, TheStatusSaysTheCountPlayAndWhatTheLastKeyFound)
{
    const Landmarks &s = sampleMarks();
    // The sample's full search seen from step 0: 383 steps, 5 solutions, 47 dead ends.
    const std::string counted = "step 0 of 383,\ndepth 0,\nsolutions 0 of 5,\ndead ends 0 of 47";
    // Up to step 100, that step included.
    const auto upTo100 = [](const std::vector<int64_t> &steps) {
        // upper_bound with 100 counts the entries up to and including 100, so {40, 100, 160} gives
        // 2.
        return std::to_string(std::upper_bound(steps.begin(), steps.end(), 100) - steps.begin());
    };
    // The %s is left for snprintf below to fill with the words for the count's state.
    const std::string cut = "step 0 of more than 100\n(%s),\ndepth 0,\nsolutions 0 of " + upTo100(s.solutions) +
                            " or more,\ndead ends 0 of " + upTo100(s.deadEnds) + " or more";
    const struct {
        const char *name;
        int64_t budget;
        StatusFacts facts;
        std::string says;
    } cases[] = {
        {"counted, paused", plenty, {COUNT_UNDER_WAY, 0, 5, nullptr, nullptr}, counted + ";\n? for keys"},
        {"playing", plenty, {COUNT_UNDER_WAY, 1, 5, nullptr, nullptr}, counted + ",\nplaying 5 steps/s"},
        {"playing a step every 10 s", plenty, {COUNT_UNDER_WAY, 1, 0, nullptr, nullptr},
         counted + ",\nplaying a step every 10 s"},
        {"playing at 1 step/s", plenty, {COUNT_UNDER_WAY, 1, 3, nullptr, nullptr}, counted + ",\nplaying 1 step/s"},
        {"playing as fast as it goes", plenty, {COUNT_UNDER_WAY, 1, PACE_FASTEST, nullptr, nullptr},
         counted + ",\nplaying at the terminal's pace"},
        {"g typed", plenty, {COUNT_UNDER_WAY, 0, 5, "12", "a note"},
         counted + ";\ngo to step: 12_ (Enter goes, Escape cancels)"},
        {"a note", plenty, {COUNT_UNDER_WAY, 1, 5, nullptr, "a note"}, counted + ",\nplaying 5 steps/s;\na note"},
    };
    for (const auto &k : cases) {
        const Watched &w = watched(sample(), k.budget, {});
        char status[512];
        statusText(&w.m, &k.facts, status, sizeof status);
        EXPECT_EQ(status, k.says) << k.name;
    }
    const struct {
        CountState count;
        const char *words;
    } counts[] = {{COUNT_UNDER_WAY, "counting"},
                  {COUNT_AT_BUDGET, "counting stopped at the budget"},
                  {COUNT_STOPPED, "counting stopped"}};
    for (const auto &k : counts) {
        // A budget of 100 cuts the sample short, so the step total reads 'more than 100' and every
        // total reads 'or more'.
        const Watched &w = watched(sample(), 100, {});
        ASSERT_FALSE(modelComplete(&w.m));
        char status[512], expected[512];
        const StatusFacts facts = {k.count, 0, 5, nullptr, nullptr};
        statusText(&w.m, &facts, status, sizeof status);
        snprintf(expected, sizeof expected, cut.c_str(), k.words);
        EXPECT_EQ(std::string(status), std::string(expected) + ";\n? for keys") << k.words;
    }
}

TEST(WatchControl, OpensAtTheStepOrSolutionAsked)
{
    const Landmarks &s = sampleMarks();
    const struct {
        const char *name;
        Move opening;
        int64_t step;
    } cases[] = {
        {"--step 250", {MOVE_TO_STEP, 250, 0}, 250},
        {"--step 0", {MOVE_TO_STEP, 0, 0}, 0},
        {"--step, the last", {MOVE_TO_STEP, s.last, 0}, s.last},
        {"--solution 1", {MOVE_TO_SOLUTION, 1, 0}, s.solutions[0]},
        {"--solution 5", {MOVE_TO_SOLUTION, 5, 0}, s.solutions[4]},
    };
    // --solution counts from 1, so solution 5 is solutions[4]. Openings inside the counted search
    // land at once, with no walk.
    for (const auto &k : cases) {
        const Watched &w = watched(sample(), plenty, {}, &k.opening);
        EXPECT_EQ(stepShown(w), k.step) << k.name;
        EXPECT_EQ(w.c.walk.on, 0) << k.name;
    }
    // Beyond what the budget counted, it walks there as g does.
    const Move far = {MOVE_TO_STEP, 100000, 0};
    EXPECT_EQ(watched(emptyGrid(), 1000, {}, &far).c.walk.on, 1);
}

TEST(WatchControl, AnOpeningPastTheEndIsKnownWithinTheBudget)
{
    const Landmarks &s = sampleMarks();
    const struct {
        const char *name;
        const LoadedPuzzle &puzzle;
        int64_t budget;
        Move opening;
        int past;
    } cases[] = {
        {"the last step", sample(), plenty, {MOVE_TO_STEP, s.last, 0}, 0},
        {"one past it", sample(), plenty, {MOVE_TO_STEP, s.last + 1, 0}, 1},
        {"the last solution", sample(), plenty, {MOVE_TO_SOLUTION, (int64_t)s.solutions.size(), 0}, 0},
        {"one more solution", sample(), plenty, {MOVE_TO_SOLUTION, (int64_t)s.solutions.size() + 1, 0}, 1},
        {"beyond the budget, not known", emptyGrid(), 1000, {MOVE_TO_STEP, 5000, 0}, 0},
        {"a solution beyond the budget", emptyGrid(), 100, {MOVE_TO_SOLUTION, 1000, 0}, 0},
        {"a budget that cuts the search short", sample(), 100, {MOVE_TO_STEP, s.last + 1, 0}, 0},
    };
    // past is 1 only when the whole search is known within the budget and the opening lies beyond
    // it, one step past the last or one solution more. Beyond the budget the end is not known, so
    // nothing counts as past.
    for (const auto &k : cases) {
        // From step 0, and with the whole search within the budget walked first.
        for (const int walkedFirst : {0, 1}) {
            static WatchModel m;
            modelStart(&m, k.puzzle.board, k.puzzle.openCount, k.puzzle.openCells);
            if (walkedFirst) {
                const WatchGoal budget = goalStep(k.budget);
                modelExtend(&m, &budget, INT64_MAX);
            }
            EXPECT_EQ(movePastTheEnd(&m, &k.opening, k.budget), k.past) << k.name << (walkedFirst ? ", walked" : "");
        }
        static WatchModel m;
        modelStart(&m, k.puzzle.board, k.puzzle.openCount, k.puzzle.openCells);
        movePastTheEnd(&m, &k.opening, k.budget);
        // Judging a move past the end needs the search finished, so the model has counted up to
        // the sample's last step.
        if (k.past) {
            EXPECT_EQ(modelFurthest(&m), s.last) << k.name << ": the last step is known";
        }
        EXPECT_LE(modelFurthest(&m), k.budget) << k.name << ": no further than the budget";
    }
}

}  // namespace
