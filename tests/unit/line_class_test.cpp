// The first stage of the grid reader in-process: what kind each line is,
// the grid of a line as lists publish it, the layout chosen from the lines
// of cells, and the encoding the first bytes of a text say.

#include "layout.h"
#include "line_class.h"
#include "line_grid.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A puzzle and its complete solution, each on one line with dots for open cells.
const std::string A = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
const std::string solutionA = "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
// A with blanks for its open cells: a grid only as a line of exactly 81 characters.
const std::string blanksA = "53  7    6  195    98    6 8   6   34  8 3  17   2   6 6    28    419  5    8  79";

// The first line of a UTF-8 text.
const TextLine &lineOf(const std::string &text)
{
    // Static, so the returned reference stays valid after the call. Each call overwrites both
    // objects, so a reference kept from an earlier call then shows the later line.
    static TextInput input;
    static TextLine line;
    textFromString(&input, text.c_str());
    // Reset to a value-initialized line so that nothing left by the previous call affects this
    // one.
    line = {};
    // Only the first line is read; each case's text is one line.
    readLine(&input, &line);
    return line;
}

// In these cases gridSized is 1 for every line of 80 characters or more and 0 for every shorter
// one, whether or not a grid reads from it. Eight tabs make a table row of open cells, while
// blanks with a tab make a blank line.
TEST(LineClass, EachLineByWhatItMostlyHolds)
{
    const struct {
        const char *name;
        std::string line;
        LineKind kind;
        int wholeGrid, gridSized;
    } cases[] = {
        {"nothing", "", LINE_BLANK, 0, 0},
        {"blanks and tabs", " \t  ", LINE_BLANK, 0, 0},
        {"a table's empty row", "\t\t\t\t\t\t\t\t", LINE_CELLS, 0, 0},
        {"a comment", "  # from a magazine", LINE_COMMENT, 0, 0},
        {"a section", "[Puzzle]", LINE_HEADER, 0, 0},
        {"words", "Grid 01", LINE_HEADER, 0, 0},
        {"words with a number", "Puzzle 12 (rating 5.2)", LINE_HEADER, 0, 0},
        {"a typo in the first cell", "o" + A.substr(1), LINE_CELLS, 0, 1},
        {"a typo in the first cell of a row", "o3..7....", LINE_CELLS, 0, 0},
        {"a grid", A, LINE_CELLS, 1, 1},
        {"a grid with a label", "Puzzle 1: " + A, LINE_CELLS, 1, 1},
        {"a grid with a rating", A + ";11.9/11.9/11.3", LINE_CELLS, 1, 1},
        {"a grid and its solution", A + ":" + solutionA, LINE_CELLS, 1, 1},
        {"80 cells", A.substr(1), LINE_CELLS, 0, 1},
        {"blanks for open cells", blanksA, LINE_CELLS, 1, 1},
        {"blanks for open cells, 80 characters", blanksA.substr(1), LINE_CELLS, 0, 1},
        {"blanks for open cells, a typo first", "o" + blanksA.substr(1), LINE_CELLS, 0, 1},
        {"a grid in double quotes", "\"" + blanksA + "\"", LINE_CELLS, 1, 1},
        {"a row spaced wide", "5   3   .   .   7   .   .   .   .", LINE_CELLS, 0, 0},
        {"a row", "5 3 . | . 7 . | . . .", LINE_CELLS, 0, 0},
        {"a drawing's border", "+-------+-------+-------+", LINE_BORDER, 0, 0},
        {"Simple Sudoku's frame", "*-----------*", LINE_BORDER, 0, 0},
        {"Simple Sudoku's band", "|---+---+---|", LINE_BORDER, 0, 0},
        {"a drawn row left blank", "|       |       |       |", LINE_CELLS, 0, 0},
        {"box drawing", "╔═══════╤═══════╗", LINE_BORDER, 0, 0},
        {"too long", std::string(5000, '.'), LINE_TOO_LONG, 0, 1},
    };
    for (const auto &c : cases) {
        const LineFacts facts = classifyLine(&lineOf(c.line));
        EXPECT_EQ(facts.kind, c.kind) << c.name;
        EXPECT_EQ(facts.gridSized, c.gridSized) << c.name;
        // lineHoldsGrid is asked only of LINE_CELLS lines; for any other kind, the && makes the
        // expected wholeGrid 0 without the call.
        EXPECT_EQ(facts.kind == LINE_CELLS && lineHoldsGrid(&lineOf(c.line)), c.wholeGrid) << c.name;
    }
}

// The digits a line's grid reading found, "bad N" at a character it refused.
std::string lineGridOf(const std::string &text)
{
    // readLineGrid returns the 0-based index of the character it refused, or a negative value once
    // it read the line. Adding 1 gives the column, so A followed by "?" reports bad 82.
    Piece piece = {};
    const int bad = readLineGrid(&lineOf(text), &piece);
    if (bad >= 0)
        return "bad " + std::to_string(bad + 1);
    std::string digits;
    // Digits come back as numbers, 0 for an open cell, and are turned into characters here.
    for (int i = 0; i < piece.count && i <= PIECE_MAX; ++i)
        digits += (char)('0' + piece.digits[i]);
    return digits;
}

// A label is set aside only when a blank separates it from the cells. Notes are set aside after a
// semicolon, tab, '#', blank or closing quote. A character glued to the cells is refused instead.
// A dot added to A is kept as an 82nd digit.
TEST(LineGrid, LabelsAndNotesAside)
{
    // The digits expected from A: dots become 0.
    std::string a;
    for (const char c : A)
        a += c == '.' ? '0' : c;
    const struct {
        const char *name;
        std::string line;
        std::string read;
    } cases[] = {
        {"alone", A, a},
        {"Puzzle 1:", "Puzzle 1: " + A, a},
        {"001", "001 " + A, a},
        {"12.", "12. " + A, a},
        {"a rating", A + ";11.9/11.9/11.3", a},
        {"a tab and a name", A + "\tMonday's", a},
        {"a comment", A + " # easy", a},
        {"a comment without a blank", A + "#easy", a},
        {"with its solution, a label and a note", "7. " + A + " " + solutionA + "\t(30)", a + solutionA},
        {"a letter glued before it is no label", "P" + A, "bad 1"},
        {"a stray letter after it is no note", A + "?", "bad 82"},
        {"a typo behind a label", "Puzzle 1: 5?" + A.substr(2), "bad 12"},
        {"82 cells written together", A + ".", a + "0"},
        {"cells between blanks", "5 3 . . 7", "53007"},
        {"80 cells behind a label: those cells", "Puzzle 1: " + A.substr(1), a.substr(1)},
        {"80 cells before a rating: those cells", A.substr(1) + ";11.9/11.9/11.3", a.substr(1)},
        {"a typo glued to 80 cells is no label", "o" + A.substr(1), "bad 1"},
        {"in double quotes", "\"" + A + "\"", a},
        {"blanks in double quotes", "  \"" + blanksA + "\" ", a},
        {"in double quotes with a note after them", "\"" + A + "\",easy", a},
    };
    for (const auto &c : cases)
        EXPECT_EQ(lineGridOf(c.line), c.read) << c.name;
}

// In these cases LAYOUT_LINES comes when grid-sized lines are the majority and at least one reads
// as a whole grid. A lone typo has no whole grid and falls to blocks, as do nine rows followed by
// one grid.
TEST(Layout, OneGridALineWhenMostLinesAreAsLongAsOne)
{
    // Builds LineFacts by hand, value-initialized so that unset fields are zero, to test the
    // layout apart from classifyLine.
    const auto facts = [](LineKind kind, int wholeGrid, int gridSized) {
        LineFacts f = {};
        f.kind = kind;
        f.wholeGrid = wholeGrid;
        f.gridSized = gridSized;
        return f;
    };
    const LineFacts grid = facts(LINE_CELLS, 1, 1), typo = facts(LINE_CELLS, 0, 1),
                    tooLong = facts(LINE_TOO_LONG, 0, 1), row = facts(LINE_CELLS, 0, 0);
    const struct {
        const char *name;
        std::vector<LineFacts> facts;
        GridLayout layout;
    } cases[] = {
        {"grids", {grid, grid, grid}, LAYOUT_LINES},
        {"a typo first", {typo, grid, grid}, LAYOUT_LINES},
        {"too long first", {tooLong, grid}, LAYOUT_LINES},
        {"one grid", {grid}, LAYOUT_LINES},
        {"one typo alone", {typo}, LAYOUT_BLOCKS},
        {"nine rows", std::vector<LineFacts>(9, row), LAYOUT_BLOCKS},
        {"nine rows, then a grid", {row, row, row, row, row, row, row, row, row, grid}, LAYOUT_BLOCKS},
        {"a grid, then a row", {grid, row, grid}, LAYOUT_LINES},
        {"a grid, then rows", {grid, row, row}, LAYOUT_BLOCKS},
    };
    for (const auto &c : cases)
        EXPECT_EQ(layoutOfCellLines(c.facts.data(), (int)c.facts.size()), c.layout) << c.name;
}

// A byte-order mark decides the encoding and its length is reported. Without one, the cases read
// UTF-16 only when zero bytes alternate with nonzero ones: zero second means little-endian, zero
// first big-endian. All zeros, unevenly placed zeros, one byte and nothing give UTF-8.
TEST(TextInput, TheEncodingOfTheFirstBytes)
{
    const struct {
        const char *name;
        // The bytes are held as ints because encodingOfStart is given int data.
        std::vector<int> bytes;
        TextEncoding encoding;
        int markLength;
    } cases[] = {
        {"ASCII", {'5', '3', '.', '.'}, TEXT_UTF8, 0},
        {"UTF-8 with its mark", {0xef, 0xbb, 0xbf, '5'}, TEXT_UTF8, 3},
        {"UTF-16 LE, its mark", {0xff, 0xfe, '5', 0}, TEXT_UTF16LE, 2},
        {"UTF-16 BE, its mark", {0xfe, 0xff, 0, '5'}, TEXT_UTF16BE, 2},
        {"UTF-16 LE without one", {'5', 0, '3', 0}, TEXT_UTF16LE, 0},
        {"UTF-16 BE without one", {0, '5', 0, '3'}, TEXT_UTF16BE, 0},
        {"one character of UTF-16", {'5', 0}, TEXT_UTF16LE, 0},
        {"NUL bytes", {0, 0, 0, 0}, TEXT_UTF8, 0},
        {"a NUL that does not alternate", {'5', 0, 0, 0}, TEXT_UTF8, 0},
        {"one byte", {'5'}, TEXT_UTF8, 0},
        {"nothing", {}, TEXT_UTF8, 0},
    };
    for (const auto &c : cases) {
        // Set to -1 first, so the check shows that encodingOfStart writes the length in every
        // case, 0 included.
        int markLength = -1;
        EXPECT_EQ(encodingOfStart(c.bytes.data(), (int)c.bytes.size(), &markLength), c.encoding) << c.name;
        EXPECT_EQ(markLength, c.markLength) << c.name;
    }
}

}  // namespace
