// The page in Debian's headless Chromium: opened at #step=N and moved with
// watch's keys, each step's cells, step line and banner compared with the
// stepper's frame of that step, its words with trace's line; and the
// picture as the browser reads it.

#include "browser.h"
#include "json_text.h"
#include "process.h"
#include "screens.h"
#include "scratch.h"
#include "text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const std::string companion = COMPANION_BINARY;

const SampleRun &sample()
{
    static const SampleRun s = sampleRun(STEPPER_BINARY);
    return s;
}

const std::vector<std::string> &traceLines()
{
    static const std::vector<std::string> lines = linesOf(run({companion, "trace"}, sample().folder).out);
    return lines;
}

// One browser for the whole program, as starting one takes a while; it is
// closed, and its profile removed, when the tests are over, pass or fail.
std::unique_ptr<Browser> &theBrowser()
{
    static std::unique_ptr<Browser> b;
    return b;
}
Browser &browser()
{
    if (!theBrowser())
        theBrowser().reset(new Browser);
    return *theBrowser();
}
class BrowserStop : public ::testing::Environment {
public:
    void TearDown() override { theBrowser().reset(); }
};
const auto *const browserStop = ::testing::AddGlobalTestEnvironment(new BrowserStop);

std::string pageOf(const std::vector<std::string> &options)
{
    std::vector<std::string> words = {companion, "page", "-o", "walk.html"};
    words.insert(words.end(), options.begin(), options.end());
    const ProgramRun r = run(words, sample().folder);
    EXPECT_EQ(r.status, 0) << r.err;
    return "file://" + sample().folder + "/walk.html";
}

// What the page shows, field by field, a line each but the screen's
// rows, which come last.
struct Shown {
    std::string step, hash, status, words, note, kinds;
    std::vector<std::string> screen;
};

const char readShown[] = R"JS((() => {
  const kinds = [...document.querySelectorAll("#screen span[data-row]")]
    .sort((a, b) => (a.dataset.row * 9 + +a.dataset.column) - (b.dataset.row * 9 + +b.dataset.column))
    .map((s) => (getComputedStyle(s).color === "rgb(0, 255, 0)" ? "p" : s.textContent.trim() ? "g" : "o") + s.textContent)
    .join("");
  return [document.body.dataset.step, location.hash, document.getElementById("status").textContent,
          document.getElementById("words").textContent, document.getElementById("note").textContent, kinds,
          document.getElementById("screen").textContent].join("\n");
})())JS";

Shown shownIn(Browser &b)
{
    const std::vector<std::string> lines = linesOf(b.evaluate(readShown));
    Shown s;
    if (lines.size() < 6)
        return s;
    s.step = lines[0];
    s.hash = lines[1];
    s.status = lines[2];
    s.words = lines[3];
    s.note = lines[4];
    s.kinds = lines[5];
    s.screen.assign(lines.begin() + 6, lines.end());
    s.screen.resize(23);  // rows 22 and 23 may be empty: no line of their own
    return s;
}

// The page shows the stepper's frame of the step: its step line, board and
// banner, each cell's digit in its colour as the browser draws it (placed:
// the stepper's bright green, any other digit not), and the step's words as
// trace writes them.
void expectStep(const Shown &s, size_t step, const std::string &where)
{
    const Frame &frame = sample().frames[step];
    ASSERT_EQ(s.step, std::to_string(step)) << where;
    ASSERT_GE(s.screen.size(), 23u) << where;
    EXPECT_EQ(s.screen[0], frame.stepLine) << where;
    for (int r = 0; r < 20; ++r)
        EXPECT_EQ(s.screen[1 + r], frame.board[r]) << where << ", row " << 2 + r;
    EXPECT_EQ(s.screen[21], "") << where;
    EXPECT_EQ(s.screen[22], frame.banner) << where;
    ASSERT_EQ(s.kinds.size(), 162u) << where;
    for (int cell = 0; cell < 81; ++cell) {
        const std::string &line = frame.board[2 + 2 * (cell / 9)];
        const char digit = line[(size_t)(6 + 4 * (cell % 9))];
        const bool given = sample().givens.count(cell) != 0;
        const char kind = given ? 'g' : digit == ' ' ? 'o' : 'p';
        const std::string expected = {kind, digit};
        EXPECT_EQ(s.kinds.substr(2 * (size_t)cell, 2), expected) << where << ", cell " << cell;
    }
    const std::string &line = traceLines()[step];
    EXPECT_EQ(s.words, line.substr(line.find(", ") + 2)) << where;
    // watch's status: the solutions so far and the dead ends up to this step, this one included
    int solutions = 0, deadEnds = 0;
    for (size_t before = 0; before <= step; ++before) {
        solutions += traceLines()[before].find(", solution ") != std::string::npos;
        deadEnds += traceLines()[before].find("; dead end") != std::string::npos;
    }
    const std::string depth = line.substr(line.find("depth "), line.find(",") - line.find("depth "));
    const std::string status = "step " + std::to_string(step) + " of 383, " + depth + ", solutions " +
                               std::to_string(solutions) + " of 5, dead ends " + std::to_string(deadEnds) + " of 47";
    EXPECT_EQ(s.status.substr(0, s.status.find(", playing")), status) << where;
}

const std::string ready = "document.body.dataset.ready";

// The address follows the step shown, a little later.
bool addressFollows(Browser &b, size_t step)
{
    const std::string address = "#step=" + std::to_string(step);
    const long deadline = nowMs() + 5000;
    while (b.evaluate("location.hash") != address)
        if (nowMs() > deadline)
            return false;
    return true;
}

TEST(Page, OpensAtTheStepItsAddressNames)
{
    const std::string page = pageOf({});
    const struct {
        const char *name;
        size_t step;
    } steps[] = {{"a refusal", 16}, {"a dead end", 3}, {"a solution", 84}, {"the last step", 382}};
    for (const auto &s : steps) {
        ASSERT_TRUE(browser().open(page + "#step=" + std::to_string(s.step), ready)) << s.name;
        expectStep(shownIn(browser()), s.step, s.name);
        EXPECT_TRUE(addressFollows(browser(), s.step)) << s.name;
    }
}

TEST(Page, WatchsKeysMoveThroughTheSearch)
{
    size_t firstSolution = 0, secondSolution = 0;
    while (sample().frames[firstSolution].ownBanner.empty())
        ++firstSolution;
    secondSolution = firstSolution + 1;
    while (sample().frames[secondSolution].ownBanner.empty())
        ++secondSolution;
    size_t firstDeadEnd = 0, secondDeadEnd = 0;
    while (traceLines()[firstDeadEnd].find("; dead end") == std::string::npos)
        ++firstDeadEnd;
    secondDeadEnd = firstDeadEnd + 1;
    while (traceLines()[secondDeadEnd].find("; dead end") == std::string::npos)
        ++secondDeadEnd;

    ASSERT_TRUE(browser().open(pageOf({}) + "#step=0", ready));
    const struct {
        const char *name;
        std::vector<std::string> keys;
        size_t step;
        const char *note;
    } moves[] = {
        {"Right", {"ArrowRight"}, 1, ""},
        {"l", {"l"}, 2, ""},
        {"Enter", {"Enter"}, 3, ""},
        {"Left", {"ArrowLeft"}, 2, ""},
        {"h", {"h"}, 1, ""},
        {"Backspace", {"Backspace"}, 0, ""},
        {"Left at the first step", {"ArrowLeft"}, 0, "this page starts at step 0"},
        {"Page Down", {"PageDown"}, 100, ""},
        {"Page Up", {"PageUp"}, 0, ""},
        {"n", {"n"}, firstSolution, ""},
        {"n again", {"n"}, secondSolution, ""},
        {"N", {"N"}, firstSolution, ""},
        {"N before the first", {"N"}, firstSolution, "no solution before this step on this page"},
        {"Home", {"Home"}, 0, ""},
        {"d", {"d"}, firstDeadEnd, ""},
        {"d again", {"d"}, secondDeadEnd, ""},
        {"D", {"D"}, firstDeadEnd, ""},
        {"g and a number", {"g", "type:250", "Enter"}, 250, ""},
        {"End", {"End"}, 382, ""},
        {"Right at the last step", {"ArrowRight"}, 382, "the search ends at step 382"},
    };
    for (const auto &m : moves) {
        for (const std::string &key : m.keys) {
            if (key.rfind("type:", 0) == 0)
                browser().type(key.substr(5));
            else
                browser().press(key);
        }
        const Shown s = shownIn(browser());
        ASSERT_NO_FATAL_FAILURE(expectStep(s, m.step, m.name));
        EXPECT_EQ(s.note, m.note) << m.name;
        EXPECT_TRUE(addressFollows(browser(), m.step)) << m.name;
    }
}

// The buttons make watch's moves as its keys do.
TEST(Page, ItsButtonsMoveAsWatchsKeysDo)
{
    size_t firstSolution = 0, firstDeadEnd = 0;
    while (sample().frames[firstSolution].ownBanner.empty())
        ++firstSolution;
    while (traceLines()[firstDeadEnd].find("; dead end") == std::string::npos)
        ++firstDeadEnd;
    ASSERT_TRUE(browser().open(pageOf({}) + "#step=0", ready));
    const struct {
        const char *action;
        size_t step;
        const char *note;
    } clicks[] = {
        {"next", 1, ""},
        {"previous", 0, ""},
        {"previous", 0, "this page starts at step 0"},
        {"on100", 100, ""},
        {"back100", 0, ""},
        {"nextSolution", firstSolution, ""},
        {"previousSolution", firstSolution, "no solution before this step on this page"},
        {"first", 0, ""},
        {"nextDeadEnd", firstDeadEnd, ""},
        {"previousDeadEnd", firstDeadEnd, "no dead end before this step on this page"},
        {"last", 382, ""},
        {"next", 382, "the search ends at step 382"},
    };
    for (const auto &c : clicks) {
        browser().evaluate("document.querySelector('button[data-action=\"" + std::string(c.action) + "\"]').click()");
        const Shown s = shownIn(browser());
        ASSERT_NO_FATAL_FAILURE(expectStep(s, c.step, c.action));
        EXPECT_EQ(s.note, c.note) << c.action;
    }
    // a step typed into the form, and go
    browser().evaluate("document.getElementById('goto-step').value = '250';"
                       "document.querySelector('#goto button[type=submit]').click()");
    expectStep(shownIn(browser()), 250, "go");
    const std::string keysShown = "getComputedStyle(document.getElementById('keys')).display === 'none' ? 'hidden' : 'shown'";
    browser().evaluate("document.querySelector('button[data-action=\"keys\"]').click()");
    EXPECT_EQ(browser().evaluate(keysShown), "shown") << "keys";
}

// The key list: hidden as the page opens, shown by ?, hidden by ? again.
TEST(Page, TheKeyListShowsOnQuestionMarkOnly)
{
    ASSERT_TRUE(browser().open(pageOf({}), ready));
    const std::string seen = "getComputedStyle(document.getElementById('keys')).display === 'none' ? 'hidden' : 'shown'";
    EXPECT_EQ(browser().evaluate(seen), "hidden") << "as the page opens";
    browser().press("?");
    EXPECT_EQ(browser().evaluate(seen), "shown") << "after ?";
    browser().press("?");
    EXPECT_EQ(browser().evaluate(seen), "hidden") << "after ? again";
}

// An address given to the open page (a link to a step, an address typed)
// moves it there, also when it comes just as the page is due to write the
// step it shows into the address: the reader's address is not written over.
TEST(Page, AnAddressGivenToTheOpenPageMovesIt)
{
    const std::string page = pageOf({});
    const struct {
        const char *name;
        bool justAfterAKey;
        size_t step;
    } cases[] = {
        {"a while after the last move", false, 200},
        {"just after a key", true, 300},
    };
    for (const auto &c : cases) {
        // opened at "010", so that the address as the page writes it shows
        // the page has done writing it
        ASSERT_TRUE(browser().open(page + "#step=010", ready)) << c.name;
        ASSERT_TRUE(addressFollows(browser(), 10)) << c.name;
        if (c.justAfterAKey) {
            // Right, and the page kept busy past the moment it writes the address
            const char *const busy = "document.dispatchEvent(new KeyboardEvent('keydown', {key: 'ArrowRight'}));"
                                     "for (const until = performance.now() + 400; performance.now() < until;) {}";
            ASSERT_NE(browser().send("Runtime.evaluate", "{\"expression\":" + jsonQuoted(busy) + "}"), 0);
        }
        // "0N": the address the page writes once it has moved is "N"
        browser().call("Page.navigate", "{\"url\":" + jsonQuoted(page + "#step=0" + std::to_string(c.step)) + "}");
        EXPECT_TRUE(addressFollows(browser(), c.step)) << c.name;
        expectStep(shownIn(browser()), c.step, c.name);
    }
}

TEST(Page, PlaysAndPausesOnSpace)
{
    ASSERT_TRUE(browser().open(pageOf({}) + "#step=10", ready));
    // watch's paces: 5 steps a second at first, + and - a pace faster and slower
    const std::string status = "document.getElementById('status').textContent";
    browser().press("+");
    browser().press(" ");
    EXPECT_NE(browser().evaluate(status).find(", playing 10 steps/s"), std::string::npos) << browser().evaluate(status);
    browser().press("-");
    browser().press("-");
    EXPECT_NE(browser().evaluate(status).find(", playing 2 steps/s"), std::string::npos) << browser().evaluate(status);
    browser().press("+");
    browser().press("+");
    const long deadline = nowMs() + 20000;
    while (nowMs() < deadline && browser().evaluate("document.body.dataset.step") == "10")
        continue;
    browser().press(" ");
    const Shown paused = shownIn(browser());
    EXPECT_EQ(paused.status.find("playing"), std::string::npos) << paused.status;
    const size_t step = std::stoul(paused.step);
    ASSERT_GT(step, 10u);
    expectStep(paused, step, "paused");
    EXPECT_EQ(shownIn(browser()).step, paused.step) << "play has stopped";
}

TEST(Page, EveryStepAsTheStepperShowsIt)
{
    ASSERT_TRUE(browser().open(pageOf({}), ready));
    for (size_t step = 0; step < sample().frames.size(); ++step) {
        ASSERT_NO_FATAL_FAILURE(expectStep(shownIn(browser()), step, "step " + std::to_string(step)));
        browser().press("ArrowRight");
    }
    EXPECT_TRUE(addressFollows(browser(), sample().frames.size() - 1));
}

TEST(Page, APageOfARangeSaysWhereTheSearchGoesOn)
{
    ASSERT_TRUE(browser().open(pageOf({"--from", "100", "--to", "150"}), ready));
    expectStep(shownIn(browser()), 100, "its first step");
    const struct {
        const char *key;
        size_t step;
        const char *note;
    } moves[] = {
        {"ArrowLeft", 100, "this page starts at step 100"},
        {"End", 150, ""},
        {"ArrowRight", 150, "this page ends at step 150; the search goes on: a page with --from 150 shows more"},
    };
    for (const auto &m : moves) {
        browser().press(m.key);
        const Shown s = shownIn(browser());
        expectStep(s, m.step, m.key);
        EXPECT_EQ(s.note, m.note) << m.key;
    }
}

TEST(Picture, TheBrowserReadsItsDigitsAndSize)
{
    const ProgramRun r = run({companion, "picture", "--step", "84", "-o", "step.svg"}, sample().folder);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(browser().open("file://" + sample().folder + "/step.svg", "document.readyState === 'complete' ? 1 : 0"));
    const std::string seen = browser().evaluate(
        "[document.querySelectorAll('text.given').length, document.querySelectorAll('text.placed').length,"
        " getComputedStyle(document.querySelector('text.placed')).fill,"
        " document.documentElement.getBBox().width > 0].join(' ')");
    const Frame &frame = sample().frames[84];
    int placed = 0;
    for (int cell = 0; cell < 81; ++cell)
        placed += sample().givens.count(cell) == 0 && frame.board[2 + 2 * (cell / 9)][(size_t)(6 + 4 * (cell % 9))] != ' ';
    EXPECT_EQ(seen, std::to_string(sample().givens.size()) + " " + std::to_string(placed) + " rgb(0, 160, 0) true");
}

TEST(Profile, TheBrowserDrawsIt)
{
    const ProgramRun r = run({companion, "profile", "-o", "profile.svg"}, sample().folder);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(browser().open("file://" + sample().folder + "/profile.svg", "document.readyState === 'complete' ? 1 : 0"));
    size_t solutions = 0;
    for (const Frame &frame : sample().frames)
        solutions += !frame.ownBanner.empty();
    const std::string seen = browser().evaluate(
        "[document.querySelectorAll('path.solution').length,"
        " document.querySelector('path.depth').getBBox().width > 800,"
        " document.querySelector('path.dead-end').getBBox().height > 0].join(' ')");
    EXPECT_EQ(seen, std::to_string(solutions) + " true true");
}

// A search cut at the budget: the plot says so where nothing else is drawn.
TEST(Profile, TheBrowserShowsTheBudgetsNoteClearOfTheRest)
{
    const ProgramRun r = run({companion, "profile", "-o", "cut.svg"}, sample().folder, "",
                             {"SUDOKU_PUZZLE_STEP_BUDGET=100"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(browser().open("file://" + sample().folder + "/cut.svg", "document.readyState === 'complete' ? 1 : 0"));
    const std::string under = browser().evaluate(R"JS((() => {
      const note = document.querySelector(".budget-note").getBBox();
      const overlaps = (b) => note.x < b.x + b.width && b.x < note.x + note.width &&
                              note.y < b.y + b.height && b.y < note.y + note.height;
      return [...document.querySelectorAll("svg > :not(.page):not(.budget-note):not(.budget):not(title):not(style)")]
        .filter((e) => overlaps(e.getBBox())).map((e) => e.getAttribute("class")).join(" ");
    })())JS");
    EXPECT_EQ(under, "");
}

}  // namespace
