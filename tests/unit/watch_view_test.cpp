// watch's screens over the recording fake of the console, read back into a
// grid of cells: where each thing stands at 80 x 24 and in a larger window,
// the stepper's frame left whole, the marks on and off, and where the cursor
// is left.

#include "board_view.h"
#include "child.h"
#include "fake_console.h"
#include "puzzles.h"
#include "screen_layout.h"
#include "utilwin32.h"
#include "watch_layout.h"
#include "watch_model.h"
#include "watch_text.h"
#include "watch_view.h"

#include <gtest/gtest.h>

#include <inttypes.h>
#include <stdio.h>
#include <string>
#include <vector>

namespace {

// The cells a transcript of the fake leaves on a screen: its text and the
// attribute of each cell, and where the cursor ends.
struct Cells {
    // text and attribute are indexed [row][column] from 0, unlike the 1-based accessors below.
    int columns, rows;
    std::vector<std::string> text;
    std::vector<std::vector<int>> attribute;
    int cursorColumn = 0, cursorRow = 0;  // 0-based

    // Every cell starts as a blank with attribute 7, the same pen that play starts with, so cells
    // a drawing never touches compare equal to an undrawn screen.
    Cells(int c, int r) : columns(c), rows(r), text((size_t)r, std::string((size_t)c, ' ')),
                          attribute((size_t)r, std::vector<int>((size_t)c, 7)) {}

    // 1-based, trailing blanks removed; `from` and `to` the columns.
    std::string row(int row, int from = 1, int to = 0) const
    {
        // Rows and columns are 1-based here, so both are shifted down by one before indexing.
        const std::string &line = text[(size_t)row - 1];
        // A `to` of 0 takes the rest of the line; otherwise, for example, row(r, 42, 43) takes the
        // two characters at indices 41 and 42.
        std::string part = line.substr((size_t)from - 1, to == 0 ? std::string::npos : (size_t)(to - from + 1));
        // On an all-blank part, find_last_not_of gives npos and npos + 1 wraps to 0, so the whole
        // part is erased and an empty string comes back.
        return part.erase(part.find_last_not_of(' ') + 1);
    }
    int at(int row, int column) const { return attribute[(size_t)row - 1][(size_t)column - 1]; }
};

// Replays the fake's transcript onto the cells: a bracketed command is recognised by sscanf, and
// any other character is written at the cursor in the current pen, which then moves right.
void play(Cells *s, const std::string &transcript)
{
    int pen = 7;
    for (size_t i = 0; i < transcript.size(); ++i) {
        const char c = transcript[i];
        // length is reset for each character; %n is only stored once the closing bracket matched,
        // so a partial match leaves 0 and the character is treated as plain text.
        int x, y, n, a, length = 0;
        char fill;
        const char *at = transcript.c_str() + i;
        // The cursor coordinates in the transcript are 0-based and are stored as given.
        if (sscanf(at, "[at %d,%d]%n", &x, &y, &length) == 2 && length > 0) {
            s->cursorColumn = x;
            s->cursorRow = y;
        } else if (sscanf(at, "[attr %d]%n", &a, &length) == 1 && length > 0) {
            pen = a;
        } else if (sscanf(at, "[fill '%c' %d from %d,%d]%n", &fill, &n, &x, &y, &length) == 4 && length > 0) {
            // Fills count cells in reading order from the grid's top left, stopping at the grid's
            // size however large n is.
            for (int k = 0; k < n && k < s->columns * s->rows; ++k)
                s->text[(size_t)(k / s->columns)][(size_t)(k % s->columns)] = fill;
        } else if (sscanf(at, "[fill attr %d %d from %d,%d]%n", &a, &n, &x, &y, &length) == 4 && length > 0) {
            for (int k = 0; k < n && k < s->columns * s->rows; ++k)
                s->attribute[(size_t)(k / s->columns)][(size_t)(k % s->columns)] = a;
        } else if (c == '\n') {
            s->cursorColumn = 0;
            ++s->cursorRow;
        } else {
            // Writing the last column could make a real console wrap onto the next line, so any
            // write there fails the test.
            EXPECT_LT(s->cursorColumn, s->columns - 1) << "the last column is never written";
            EXPECT_LT(s->cursorRow, s->rows) << "nothing below the window";
            // The bounds check keeps an out-of-range write from indexing past the vectors, even
            // after the expectations above have failed.
            if (s->cursorColumn < s->columns && s->cursorRow < s->rows) {
                s->text[(size_t)s->cursorRow][(size_t)s->cursorColumn] = c;
                s->attribute[(size_t)s->cursorRow][(size_t)s->cursorColumn] = pen;
            }
            ++s->cursorColumn;
        }
        // Skips the rest of a matched command; the loop's own increment steps past its last
        // character.
        if (length > 0)
            i += (size_t)length - 1;
    }
}

// What a drawing writes, played onto cells that start blank; *lastRow: what it returned.
Cells drawn(const std::function<int()> &draw, int columns = 80, int rows = 24, int *lastRow = nullptr)
{
    // The cells are built outside the child, and only the child's printed output crosses back to
    // them.
    Cells cells(columns, rows);
    const ChildRun run = runInChild([&] {
        // Each drawing starts from a reset fake whose window size is set to the size the cells
        // were built with.
        fakeReset();
        fake.size = COORD{(SHORT)columns, (SHORT)rows};
        const int last = draw();
        // The drawing's return value is printed after everything it wrote, as a marker that can be
        // split off.
        printf("[last %d]", last);
        return 0;
    });
    // rfind takes the last marker, so text the drawing itself printed earlier cannot be mistaken
    // for it.
    const size_t mark = run.out.rfind("[last ");
    if (lastRow != nullptr && mark != std::string::npos)
        *lastRow = atoi(run.out.c_str() + mark + 6);
    // If the marker is missing, substr(0, npos) plays the whole output.
    play(&cells, run.out.substr(0, mark));
    return cells;
}

const LoadedPuzzle &sample()
{
    // The puzzle is parsed once and shared by every test.
    static const LoadedPuzzle p = loadPuzzleText(samplePuzzleText());
    return p;
}

// The sample's model, counted to its end, at a step.
WatchModel &modelAt(int64_t step)
{
    // One static model serves every call: each call restarts it and moves it to the new step, so a
    // reference returned earlier now shows the latest step.
    static WatchModel m;
    modelStart(&m, sample().board, sample().openCount, sample().openCells);
    // A goal at the largest step carries the model's extension through to the end of the walk.
    const WatchGoal all = goalStep(INT64_MAX);
    modelExtend(&m, &all, INT64_MAX);
    modelShow(&m, step);
    return m;
}

// Walks from the start until the predicate holds and returns that step; it has no other exit, so
// the predicate must hold somewhere on the sample's walk.
int64_t firstStep(int (*holds)(const Walk *))
{
    Walk walk;
    walkStart(&walk, sample().board, sample().openCount, sample().openCells);
    while (!holds(&walk))
        walkNext(&walk, nullptr, nullptr);
    return walk.facts.step;
}

int atSolution(const Walk *walk)
{
    return walk->facts.solution;
}

// The stepper's frame of the step, drawn with its own pieces.
Cells stepperFrame(const Walk &walk)
{
    // The reference picture: the step line at STEP_ROW, then the board, both drawn by the
    // stepper's own routines.
    return drawn([&] {
        gotoxy(1, STEP_ROW);
        printf(STEP_LINE, walk.facts.step);
        printBoard(walk.board, walk.openCount, walk.openCells);
        return 0;
    });
}

struct Drawn {
    Cells cells;
    int lastRow;
};

// Builds the status, the step's words and, when withMarks is set, the marks from the model at the
// step, then draws them with viewStep; lastRow is what viewStep returned.
Drawn stepDrawn(int64_t step, const StatusFacts &facts, int withMarks, int columns = 80, int rows = 24)
{
    WatchModel &m = modelAt(step);
    // The buffers are static, which keeps the 32 KiB words buffer off the stack; they are
    // overwritten on each call.
    static char status[512], words[1 << 15];
    statusText(&m, &facts, status, sizeof status);
    stepWords(&m.shown, words, sizeof words);
    StepMarks marks;
    stepMarks(&m.shown, &marks);
    const WatchPage page = {status, words, withMarks ? &marks : nullptr};
    int lastRow = 0;
    // Passes 1 as the last argument, as the later tests do for the first draw of a sequence, and 0
    // for draws made over it.
    Cells cells = drawn([&] { return viewStep(&m.shown, &page, columns, rows, 1); }, columns, rows, &lastRow);
    return Drawn{cells, lastRow};
}

// The page beside the board as one line, rows joined by a blank.
std::string pageText(const Cells &c)
{
    // Each row is followed by one blank, so a phrase that wraps from one row onto the next can
    // still be found with find.
    std::string text;
    for (int row = 1; row <= PANEL_BOTTOM_ROW; ++row)
        text += c.row(row, PANEL_COLUMN) + " ";
    for (int row = BELOW_TOP_ROW; row <= c.rows; ++row)
        text += c.row(row) + " ";
    return text;
}

TEST(WatchView, At80x24EverythingStandsBesideTheStepperFrame)
{
    // Both steps are found by walking the sample, so the cases need no hard-coded step numbers.
    const int64_t deadEnd = firstStep(walkAtDeadEnd), solution = firstStep(atSolution);
    const StatusFacts paused = {COUNT_UNDER_WAY, 0, 5, nullptr, nullptr};
    const StatusFacts typing = {COUNT_UNDER_WAY, 0, 5, "25", nullptr};
    const StatusFacts playing = {COUNT_UNDER_WAY, 1, 5, nullptr, nullptr};
    const StatusFacts noted = {COUNT_UNDER_WAY, 0, 5, nullptr, "walk stopped at step 123456789; End or g goes on from there"};
    const struct {
        const char *name;
        int64_t step;
        StatusFacts facts;
        std::vector<std::string> shows;  // beside the board, each whole
        const char *banner;
        int lastRow;
    } cases[] = {
        {"a step with refusals", 0, paused,
         {"step 0 of 383,", "depth 0,", "solutions 0 of 5,", "dead ends 0 of 47;", "? for keys",
          "cell (0,1): 1 refused, in column 1 at (3,1)"}, "", 21},
        {"a dead end", deadEnd, paused, {"step 3 of 383,", "dead ends 1 of 47;", "dead end; back to step 2"}, "", 21},
        {"a solution", solution, paused, {"solutions 1 of 5,", "solution 1; back to step"}, "Solution:   1", 23},
        {"g typed", 0, typing, {"dead ends 0 of 47;", "go to step: 25_ (Enter goes, Escape cancels)"}, "", 21},
        {"playing", 0, playing, {"dead ends 0 of 47,", "playing 5 steps/s"}, "", 21},
        {"a note", 0, noted, {"walk stopped at step 123456789; End or g goes on from there"}, "", 21},
    };
    // For each case, the board area must match the stepper's frame in text and in every attribute,
    // and the page must contain each expected phrase somewhere.
    for (const auto &k : cases) {
        const Drawn d = stepDrawn(k.step, k.facts, 0);
        const Cells frame = stepperFrame(modelAt(k.step).shown);
        for (int row = 1; row <= BOARD_BOTTOM_ROW; ++row) {
            EXPECT_EQ(d.cells.row(row, 1, BOARD_VIEW_COLUMNS), frame.row(row, 1, BOARD_VIEW_COLUMNS))
                << k.name << ", row " << row;
            for (int column = 1; column <= BOARD_VIEW_COLUMNS; ++column)
                ASSERT_EQ(d.cells.at(row, column), frame.at(row, column)) << k.name << " at " << column << "," << row;
            // Columns 42 and 43 are the gap between the board and the panel, and must stay blank.
            EXPECT_EQ(d.cells.row(row, 42, 43), "") << k.name << ": the gap beside the board";
        }
        EXPECT_EQ(d.cells.row(KEY_WAIT_ROW), "") << k.name;
        EXPECT_EQ(d.cells.row(BANNER_ROW), k.banner) << k.name;
        EXPECT_EQ(d.cells.row(PROMPT_ROW), "") << k.name;
        const std::string page = pageText(d.cells);
        for (const std::string &words : k.shows)
            EXPECT_NE(page.find(words), std::string::npos) << k.name << ": " << words << "\n" << page;
        EXPECT_EQ(d.lastRow, k.lastRow) << k.name;
        // cursorRow is 0-based, hence the + 1.
        EXPECT_EQ(d.cells.cursorRow + 1, KEY_WAIT_ROW) << k.name << ": the cursor rests where the stepper's does";
        EXPECT_EQ(d.cells.cursorColumn, 0) << k.name;
    }
}

TEST(WatchView, TheStatusStartsAtTheTopBesideTheBoardAFactALine)
{
    // The status facts take up rows 1 to 5 from column 44, row 6 is blank, and the step's words
    // begin on row 7.
    const Drawn d = stepDrawn(0, StatusFacts{COUNT_AT_BUDGET, 0, 5, nullptr, nullptr}, 0);
    const std::vector<std::string> lines = {"step 0 of 383,", "depth 0,", "solutions 0 of 5,", "dead ends 0 of 47;",
                                            "? for keys", ""};
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(d.cells.row((int)i + 1, 44), lines[i]) << "row " << i + 1;
    EXPECT_EQ(d.cells.row(7, 44).rfind("cell (0,1):", 0), 0u) << "the words after a blank row";
}

// As the loop draws: one step over another, nothing blanked in between.
TEST(WatchView, AStepDrawnOverAnotherLeavesNothingOfIt)
{
    const StatusFacts facts = {COUNT_UNDER_WAY, 0, 5, nullptr, nullptr};
    const int64_t solution = firstStep(atSolution);
    const Drawn alone = stepDrawn(0, facts, 0);
    // Three steps are drawn in a row in one child with nothing cleared between them; the end
    // result must equal step 0 drawn alone.
    const Cells over = drawn([&] {
        static char status[512], words[1 << 15];
        for (const int64_t step : {(int64_t)250, solution, (int64_t)0}) {
            WatchModel &m = modelAt(step);
            statusText(&m, &facts, status, sizeof status);
            stepWords(&m.shown, words, sizeof words);
            const WatchPage page = {status, words, nullptr};
            // Only the first draw, at step 250, passes 1.
            viewStep(&m.shown, &page, 80, 24, step == 250);
        }
        return 0;
    });
    EXPECT_EQ(over.text, alone.cells.text);
    EXPECT_EQ(over.attribute, alone.cells.attribute);
}

TEST(WatchView, ALargerWindowShowsMoreOfTheWords)
{
    // The solution's words are long enough to be cut off at 80 x 24.
    const int64_t solution = firstStep(atSolution);  // its words are long: back through many cells
    const StatusFacts facts = {COUNT_UNDER_WAY, 0, 5, nullptr, nullptr};
    const Drawn small = stepDrawn(solution, facts, 0);
    const Drawn tall = stepDrawn(solution, facts, 0, 80, 40);
    const Drawn wide = stepDrawn(solution, facts, 0, 160, 24);
    const std::string smallPage = pageText(small.cells), tallPage = pageText(tall.cells), widePage = pageText(wide.cells);
    // " ..." marks words that were cut where they do not fit.
    EXPECT_NE(smallPage.find(" ..."), std::string::npos) << "cut where it does not fit";
    // The position of the last non-blank character stands for how much text reached the page, so a
    // larger window must carry it further.
    EXPECT_GT(tallPage.find_last_not_of(' '), smallPage.find_last_not_of(' '));
    EXPECT_GT(widePage.find_last_not_of(' '), smallPage.find_last_not_of(' '));
    EXPECT_NE(tall.cells.row(BELOW_TOP_ROW), "") << "below the stepper's rows, the full width";
    EXPECT_GT(tall.lastRow, BELOW_TOP_ROW);
    EXPECT_EQ(tall.cells.row(PROMPT_ROW), "");
}

TEST(WatchView, MarksColourTheCellsAndTheirAbsenceGivesTheFrameBack)
{
    const int64_t deadEnd = firstStep(walkAtDeadEnd);
    const StatusFacts facts = {COUNT_UNDER_WAY, 0, 5, nullptr, nullptr};
    // Board cell (r, c) stands in row 4 + 2r, columns 6 + 4c to 8 + 4c.
    const struct {
        const char *name;
        int64_t step;
        std::vector<std::vector<int>> cells;  // row, column, attribute
    } cases[] = {
        {"refusals, then a digit placed", 0, {{0, 1, 0xB0}, {3, 1, 0x4F}, {4, 1, 0x4F}, {7, 1, 0x4F}}},
        {"a dead end", deadEnd, {{0, 7, 0xE0}, {0, 3, 0x4F}, {1, 7, 0x4F}}},
    };
    for (const auto &k : cases) {
        const Drawn plain = stepDrawn(k.step, facts, 0);
        const Drawn marked = stepDrawn(k.step, facts, 1);
        // Each board cell spans three columns, and every one of them must carry the mark's
        // attribute.
        for (const auto &cell : k.cells)
            for (int column = 6 + 4 * cell[1]; column <= 8 + 4 * cell[1]; ++column)
                EXPECT_EQ(marked.cells.at(4 + 2 * cell[0], column), cell[2]) << k.name << ", cell " << cell[0] << ","
                                                                              << cell[1];
        for (int row = 1; row <= BOARD_BOTTOM_ROW; ++row)
            EXPECT_EQ(marked.cells.row(row, 1, BOARD_VIEW_COLUMNS), plain.cells.row(row, 1, BOARD_VIEW_COLUMNS))
                << k.name << ": the same digits, row " << row;
        // Their key, in their colours, under the status.
        int keyRow = 1;
        // Looks for the key's row in the panel; if it is not found, ASSERT ends this case, since
        // the checks that follow depend on it.
        while (keyRow < PANEL_BOTTOM_ROW && marked.cells.row(keyRow, PANEL_COLUMN) != " cell   refuses   dead end")
            ++keyRow;
        ASSERT_LT(keyRow, PANEL_BOTTOM_ROW) << k.name << "\n" << pageText(marked.cells);
        EXPECT_EQ(plain.cells.row(keyRow, PANEL_COLUMN), "") << k.name << ": no key without the marks";
        // Each offset falls on a letter of its word in the key line: 1 in "cell", 8 in "refuses",
        // 19 in "dead".
        for (const auto &colour : {std::make_pair(1, 0xB0), std::make_pair(8, 0x4F), std::make_pair(19, 0xE0)})
            EXPECT_EQ(marked.cells.at(keyRow, PANEL_COLUMN + colour.first), colour.second) << k.name;
        // Marks off again, over the marked screen: every cell as before.
        WatchModel &m = modelAt(k.step);
        static char status[512], words[1 << 15];
        statusText(&m, &facts, status, sizeof status);
        stepWords(&m.shown, words, sizeof words);
        StepMarks marks;
        stepMarks(&m.shown, &marks);
        const WatchPage on = {status, words, &marks}, off = {status, words, nullptr};
        // Draws the marked page and then the unmarked one over it; the marks must leave no trace
        // behind.
        const Cells back = drawn([&] {
            viewStep(&m.shown, &on, 80, 24, 1);
            return viewStep(&m.shown, &off, 80, 24, 0);
        });
        EXPECT_EQ(back.text, plain.cells.text) << k.name;
        EXPECT_EQ(back.attribute, plain.cells.attribute) << k.name;
    }
}

TEST(WatchView, TheCursorIsLeftOnALineOfItsOwnBelowTheText)
{
    const struct {
        int lastRow, rows;
        int row;        // 1-based, where the cursor is left
        int newLines;   // the screen scrolled to make room
    } cases[] = {{21, 24, 22, 0}, {23, 24, 24, 0}, {24, 24, 24, 1}, {30, 40, 31, 0}, {40, 40, 40, 1}};
    for (const auto &k : cases) {
        const ChildRun run = runInChild([&] {
            fakeReset();
            viewLeave(k.lastRow, k.rows);
            return 0;
        });
        // The cursor position is 0-based in the transcript, and the output must be exactly one
        // cursor move followed by the scrolling newlines.
        EXPECT_EQ(run.out, "[at 0," + std::to_string(k.row - 1) + "]" + std::string((size_t)k.newLines, '\n'))
            << k.lastRow << " of " << k.rows;
    }
}

TEST(WatchView, TheKeyListFitsTheLeastWindow)
{
    // The key list is checked with play both running and paused, since its last line differs
    // between the two.
    for (const int paused : {0, 1}) {
        int lastRow = 0;
        const Cells c = drawn([&] { return viewKeys(80, paused); }, 80, 24, &lastRow);
        EXPECT_EQ(c.row(1), "sudoku-puzzle watch: the keys");
        EXPECT_LE(lastRow, 24);
        // The closing line must be the last row drawn, and the lastRow check above keeps it within
        // 24 rows.
        EXPECT_EQ(c.row(lastRow), paused ? "Play is paused while this list is open; any key closes it, and play goes on."
                                         : "Any key goes back to the search.");
        // Each of these keys must appear on some row of the list.
        for (const char *key : {"d, D", "m  ", "+, -", "10, 5 or 2 seconds"}) {
            bool found = false;
            for (int row = 1; row <= 24; ++row)
                found = found || c.row(row).find(key) != std::string::npos;
            EXPECT_TRUE(found) << key;
        }
    }
}

}  // namespace
