// The grid reader in-process: texts as collections are published, and the
// records read from them, each accepted or refused in its place.

#include "grid_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Three puzzles, each 81 characters on one line with dots for open cells; they are the grids the
// reader is expected to find.
const std::string A = "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
const std::string B = "42...7....6..8.237..72314...48.593....57..689..281....8......7.1.....5.4.34..59.8";
const std::string C = "8.7...3.....438.72..2..5.912...947.6.59........635728.394..1....2.74..68678..9.13";
// A with the columns of its first and last stacks reversed: open cells at both ends.
const std::string D = ".35.7......6195...89.....6...8.6.3....48.31....7.2.6...6.....82...4195......8.97.";
// A grid with every cell filled. The cases pair it with A as A's solution, so a record holding
// both shows it after " + ".
const std::string solutionA = "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

// Writes each digit of the grid as a character, with an open cell's 0 kept as '0', so the text
// compares directly with what grid() below builds.
std::string digitsOf(const Grid &grid)
{
    std::string digits;
    for (const int d : grid.digits)
        digits += (char)('0' + d);
    return digits;
}

// A record as the tables write it: "grid D...", "grid D... + D..." with a
// second grid, or "refused LINE:COLUMN: why"; and "no record: LINE:COLUMN:
// why" when the text cannot be read at all.
std::vector<std::string> recordsOf(const std::string &text, const char *column = nullptr)
{
    // Static, so every call reuses one input, one reader and one record. Each call hands them to
    // textFromString and startGrids before the first read.
    static TextInput input;
    static GridReader reader;
    static GridRecord record;
    GridProblem problem;
    textFromString(&input, text.c_str());
    // A null column leaves the reader to find the puzzle column by its header name. A given name
    // makes it look for that column instead, matched without regard to case: 'SDK' finds the
    // header 'sdk'.
    startGrids(&reader, &input, column);
    std::vector<std::string> records;
    // A refused record does not end the loop; only GRID_NONE_LEFT does. So the grids after a
    // refusal are still listed in their places, which is what every case checks.
    for (GridResult r; (r = nextGrid(&reader, &record, &problem)) != GRID_NONE_LEFT;) {
        // A refusal carries its place as a 1-based line and column, plus the reason, in problem.
        // Any other result is a grid read into record, and the second grid is added only when
        // hasSecond is set.
        if (r == GRID_REFUSED)
            records.push_back("refused " + std::to_string(problem.at.line) + ":" + std::to_string(problem.at.column) +
                              ": " + problem.text);
        else
            records.push_back("grid " + digitsOf(record.puzzle) +
                              (record.hasSecond ? " + " + digitsOf(record.second) : ""));
    }
    // Asked once the loop ends. When the whole text cannot be read, for example a CSV header with
    // no puzzle column, this is the only line in the list.
    if (const GridProblem *p = gridFileProblem(&reader))
        records.push_back("no record: " + std::to_string(p->at.line) + ":" + std::to_string(p->at.column) + ": " +
                          p->text);
    return records;
}

// Builds the record expected for a grid given as text. Digits 1 to 9 stay and anything else, dot
// or blank, becomes 0, matching digitsOf: "53..7" gives "grid 53007".
std::string grid(const std::string &g)
{
    std::string digits = "grid ";
    for (const char c : g)
        digits += c >= '1' && c <= '9' ? c : '0';
    return digits;
}

std::string nineLines(const std::string &g)
{
    std::string text;
    for (int row = 0; row < 9; ++row)
        text += g.substr(row * 9, 9) + "\n";
    return text;
}

// Simple Sudoku's .ss drawing.
std::string simpleSudoku(const std::string &g)
{
    std::string text = "*-----------*\n";
    for (int row = 0; row < 9; ++row) {
        text += "|" + g.substr(row * 9, 3) + "|" + g.substr(row * 9 + 3, 3) + "|" + g.substr(row * 9 + 6, 3) + "|\n";
        if (row == 2 || row == 5)
            text += "|---+---+---|\n";
    }
    return text + "*-----------*\n";
}

// Nine rows copied from a web page's table: cells between tabs, open ones empty.
std::string tableCopy(const std::string &g)
{
    // No tab comes before the first cell, and a dot writes nothing. A row whose cells are all open
    // is therefore eight tabs and nothing else.
    std::string text;
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            const char c = g[row * 9 + column];
            text += std::string(column > 0 ? "\t" : "") + (c == '.' ? "" : std::string(1, c));
        }
        text += "\n";
    }
    return text;
}

// A grid on one line with blanks for its open cells, as fixed columns allow.
std::string blanksFor(std::string g)
{
    // Only dots change, so the length stays 81 and each blank still stands for one cell.
    for (char &c : g)
        c = c == '.' ? ' ' : c;
    return g;
}

// The reason given after the quoted character that was refused; the cases put the character in
// front, as in 'o'.
const std::string notACell = " is neither a cell (1 to 9, or 0 . _ * x X for an open one) nor a separator";

// One case: a name printed on failure, the text to read, the records expected in order, and an
// optional column name passed on to startGrids.
struct ReaderCase {
    const char *name;
    std::string text;
    std::vector<std::string> records;
    const char *column = nullptr;
};

// A refused grid takes only its own record, so the grids before and after it keep their places,
// whatever the layout of the text.
TEST(GridReader, EveryRecordKeepsItsNumber)
{
    // Index 18 begins the third row, after two rows of nine.
    std::string rowsOpen = A;
    rowsOpen.replace(18, 9, ".........");  // row 2 empty: its table row is eight tabs
    // The places follow from the builders. A 5000-dot line is refused at column 4097, one past the
    // 4096-character limit. Removing index 20 from nineLines gives 3:1 with 8 cells. Nine lines
    // and a blank line put the next line at 11. "Puzzle 2: " is ten characters, so B's tenth cell
    // is column 20. Cells that are too few behind a label or before a rating are refused at 1:1. A
    // grid alone gets the shorter reason "a grid has 81".
    const ReaderCase cases[] = {
        {"one a line, a typo in the first cell of the first", "o" + A.substr(1) + "\n" + B + "\n" + C + "\n",
         {"refused 1:1: 'o'" + notACell, grid(B), grid(C)}},
        {"one a line, 80 cells first",
         A.substr(1) + "\n" + B + "\n" + C + "\n",
         {"refused 1:1: found 80 cells on this line; a grid on one line has 81 (162 with its solution)", grid(B), grid(C)}},
        {"one a line, the first too long", std::string(5000, '.') + "\n" + B + "\n" + C + "\n",
         {"refused 1:4097: a line of more than 4096 characters; no grid is written so", grid(B), grid(C)}},
        {"one a line, a bad one in the middle", A + "\n" + B.substr(0, 40) + "?" + B.substr(41) + "\n" + C + "\n",
         {grid(A), "refused 2:41: '?'" + notACell, grid(C)}},
        {"ratings after a semicolon", A + ";11.9/11.9/11.3\n" + B + ";1.5/1.2/1.2\n", {grid(A), grid(B)}},
        {"a tab and a name", A + "\tMonday's\n" + B + "\tTuesday's\n", {grid(A), grid(B)}},
        {"a # and a comment", A + " # the first\n" + B + "#the second\n", {grid(A), grid(B)}},
        {"labels: Puzzle N:", "Puzzle 1: " + A + "\nPuzzle 2: " + B + "\n", {grid(A), grid(B)}},
        {"labels: 001", "001 " + A + "\n002 " + B + "\n003 " + C + "\n", {grid(A), grid(B), grid(C)}},
        {"labels: 12.", "12. " + A + "\n13. " + B + "\n", {grid(A), grid(B)}},
        {"a label and a typo: refused at the typo", "Puzzle 1: " + A + "\nPuzzle 2: " + B.substr(0, 9) + "?" +
                                                        B.substr(10) + "\n",
         {grid(A), "refused 2:20: '?'" + notACell}},
        {"a label, a grid and its solution", "1) " + A + " " + solutionA + " 30 givens\n", {grid(A) + " + " + solutionA}},
        {"headers of words among the grids", "Puzzles for Monday\n" + A + "\nand for Tuesday, harder\n" + B + "\n",
         {grid(A), grid(B)}},
        {"a typo in a row of nine lines is no header", nineLines("o" + A.substr(1)), {"refused 1:1: 'o'" + notACell}},
        {"a bad block, then a good one", nineLines(A).replace(20, 1, "") + "\n" + nineLines(B),
         {"refused 3:1: this line holds 8 cells; each of a grid's nine lines holds 9", grid(B)}},
        {"one a line, blanks for open cells, 80 characters first",
         blanksFor(D).substr(1) + "\n" + blanksFor(B) + "\n" + blanksFor(D) + "\n",
         {"refused 1:1: found 30 cells on this line; a grid on one line has 81 (162 with its solution), and a blank "
          "is an open cell only in a line of exactly 81 characters: this one has 80",
          grid(B), grid(D)}},
        {"one a line, blanks for open cells, a typo first", "o" + blanksFor(D).substr(1) + "\n" + blanksFor(B) + "\n",
         {"refused 1:1: 'o'" + notACell, grid(B)}},
        {"80 cells behind a label", "Puzzle 1: " + A.substr(1) + "\nPuzzle 2: " + B + "\n",
         {"refused 1:1: found 80 cells on this line; a grid on one line has 81 (162 with its solution)", grid(B)}},
        {"80 cells before a rating", A.substr(1) + ";11.9/11.9/11.3\n" + B + ";1.5/1.2/1.2\n",
         {"refused 1:1: found 80 cells on this line; a grid on one line has 81 (162 with its solution)", grid(B)}},
        {"nine rows back to back, a typo in the first grid", nineLines("o" + A.substr(1)) + nineLines(B) + nineLines(C),
         {"refused 1:1: 'o'" + notACell, grid(B), grid(C)}},
        {"nine rows back to back, a short row in the first grid", nineLines(A).replace(20, 1, "") + nineLines(B),
         {"refused 3:1: this line holds 8 cells; each of a grid's nine lines holds 9", grid(B)}},
        {".ss drawings back to back, a typo in the first", simpleSudoku("o" + A.substr(1)) + simpleSudoku(B),
         {"refused 2:2: 'o'" + notACell, grid(B)}},
        {"grids in rows, then one a line whose first has a typo",
         nineLines(A) + "\n" + "o" + B.substr(1) + "\n" + C + "\n" + D + "\n",
         {grid(A), "refused 11:1: 'o'" + notACell, grid(C), grid(D)}},
        {"grids in rows, then one a line with a line too long among them",
         nineLines(A) + "\n" + B + "\n" + std::string(5000, '.') + "\n" + C + "\n" + D + "\n",
         {grid(A), grid(B), "refused 12:4097: a line of more than 4096 characters; no grid is written so", grid(C),
          grid(D)}},
        {"a grid alone on 80 cells", A.substr(1) + "\n", {"refused 1:1: found 80 cells on this line; a grid has 81"}},
        {"a grid alone on 80 characters, blanks for open cells", blanksFor(D).substr(1),
         {"refused 1:1: found 30 cells on this line; a grid has 81, and a blank is an open cell only in a line of "
          "exactly 81 characters: this one has 80"}},
        {"Simple Sudoku's .ss", simpleSudoku(A), {grid(A)}},
        {"a .ss collection", simpleSudoku(A) + "\n" + simpleSudoku(B), {grid(A), grid(B)}},
        {"a table copied from a web page", tableCopy(A), {grid(A)}},
        {"a table with an empty row", tableCopy(rowsOpen), {grid(rowsOpen)}},
        {"two tables", tableCopy(A) + "\n" + tableCopy(C), {grid(A), grid(C)}},
        {"a complete grid alone", solutionA + "\n", {grid(solutionA)}},
        {"a puzzle, its solution on the next line", A + "\n" + solutionA + "\n" + B + "\n",
         {grid(A) + " + " + solutionA, grid(B)}},
    };
    // Each case reads its text afresh; the case name is printed when the list differs.
    for (const ReaderCase &c : cases)
        EXPECT_EQ(recordsOf(c.text, c.column), c.records) << c.name;
}

// Quoted fields may hold newlines, separators and doubled quotes. A refusal is placed at the line
// and column of the text where the row or its opening quote stands, not at the row's number.
TEST(GridReader, CsvAsRfc4180WritesIt)
{
    // The same text as blanksFor(D). D has open cells at both ends, so the quoted field starts and
    // ends with blanks that must be kept, while blanks around an unquoted field are dropped.
    std::string quotedBlanks = D;
    for (char &c : quotedBlanks)
        c = c == '.' ? ' ' : c;
    // The separators here are comma, semicolon and tab. A quote left open takes in the rest of the
    // text, so C after it gives no record. With --column naming a header, a comment line above the
    // header is passed over.
    const ReaderCase cases[] = {
        {"a note over two lines", "id,note,puzzle\n1,\"two\nlines\"," + A + "\n2,plain," + B + "\n",
         {grid(A), grid(B)}},
        {"doubled quotes and a comma inside them", "id,note,puzzle\n1,\"say \"\"hi, there\"\"\"," + A + "\n2,x," + B +
                                                       "\n",
         {grid(A), grid(B)}},
        {"a doubled quote followed by the separator", "note,puzzle\n\"a \"\",\"," + A + "\n", {grid(A)}},
        {"a quoted field of 81 keeps its blanks, first and last", "id,puzzle\n1,\"" + quotedBlanks + "\"\n", {grid(D)}},
        {"blanks around an unquoted field", "id,puzzle\n1,  " + A + "  \n", {grid(A)}},
        {"semicolons, quoted names", "\"n\";\"Puzzle\"\n1;\"" + A + "\"\n", {grid(A)}},
        {"tabs", "id\tquizzes\n1\t" + A + "\n", {grid(A)}},
        {"one column, every field quoted", "\"puzzle\"\n\"" + A + "\"\n\"" + quotedBlanks + "\"\n", {grid(A), grid(D)}},
        {"one column, quoted blanks", "Puzzle\n\"" + quotedBlanks + "\"\n\"" + blanksFor(B) + "\"\n", {grid(D), grid(B)}},
        {"one field alone, quoted", "\"" + A + "\"\n", {grid(A)}},
        {"a row without the puzzle column", "id,puzzle\n1," + A + "\n2\n3," + C + "\n",
         {grid(A), "refused 3:1: this row has 1 field; the puzzle column is field 2", grid(C)}},
        {"a quote never closed", "id,note,puzzle\n1,x," + A + "\n2,\"open," + B + "\n3,x," + C + "\n",
         {grid(A), "refused 3:3: the quote that opens this field is not closed before the end of the text"}},
        {"a short puzzle field, quoted over two lines", "id,puzzle\n1,\"" + A.substr(0, 40) + "\n" + A.substr(40) +
                                                            "\"\n",
         {grid(A)}},
        {"another name, not known", "id,sdk,answer\n1," + A + "," + solutionA + "\n",
         {"no record: 1:1: no column of the header row is named as puzzle columns are (puzzle, puzzles, quiz, "
          "quizzes, grid, grids, sudoku, sudokus, question, questions, problem, problems, board, boards, unsolved, "
          "givens); name it with --column NAME"}},
        {"that name asked for", "# from a spreadsheet\nid,sdk,answer\n1," + A + "," + solutionA + "\n", {grid(A)},
         "SDK"},
        {"a name asked for and not there", "id,puzzle\n1," + A + "\n",
         {"no record: 1:1: the header row has no column named 'sdk'"}, "sdk"},
    };
    for (const ReaderCase &c : cases)
        EXPECT_EQ(recordsOf(c.text, c.column), c.records) << c.name;
}

}  // namespace
