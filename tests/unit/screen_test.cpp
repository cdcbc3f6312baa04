// The screen model: bytes in, then what it draws again read back through a
// real terminal emulator (libvterm): cells, colours and cursor out.

#include "screen.h"
#include "vt.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>
#include <vterm.h>

namespace {

// A terminal emulator of a given size that has been fed some bytes.
struct Emulator {
    VTerm *vt;
    VTermScreen *screen;
    int rows, columns;

    Emulator(int rows_, int columns_) : rows(rows_), columns(columns_)
    {
        vt = vterm_new(rows, columns);
        screen = vterm_obtain_screen(vt);
        // Resets the screen so that each emulator starts blank with the cursor at the top left.
        vterm_screen_reset(screen, 1);
    }
    ~Emulator()
    {
        vterm_free(vt);
    }
    Emulator(const Emulator &) = delete;
    Emulator &operator=(const Emulator &) = delete;

    void feed(const std::string &bytes)
    {
        vterm_input_write(vt, bytes.data(), bytes.size());
    }
    // Rows and columns count from 0.
    VTermScreenCell cell(int row, int column) const  // 0-based
    {
        VTermScreenCell c;
        vterm_screen_get_cell(screen, VTermPos{row, column}, &c);
        return c;
    }
    std::string row(int r) const
    {
        std::string text;
        for (int c = 0; c < columns; ++c) {
            const uint32_t ch = cell(r, c).chars[0];
            text += ch == 0 ? ' ' : (char)ch;
        }
        // Unwritten cells have a zero first character and count as spaces, and characters wider
        // than a byte are cut to a char. Trailing spaces go: a blank row gives "", because
        // find_last_not_of returns npos and npos+1 wraps to 0.
        return text.erase(text.find_last_not_of(' ') + 1);
    }
    VTermPos cursor() const
    {
        // Zero-based. The tests add 1 to compare with 1-based expectations.
        VTermPos at;
        vterm_state_get_cursorpos(vterm_obtain_state(vt), &at);
        return at;
    }
};

// The colours of a cell as the console attribute they stand for.
unsigned attributeOf(const VTermScreenCell &c)
{
    const auto index = [](const VTermColor &colour, unsigned fallback) {
        // An indexed colour gives its palette number. Any other colour gives the fallback.
        return VTERM_COLOR_IS_INDEXED(&colour) ? (unsigned)colour.indexed.idx : fallback;
    };
    const unsigned ansiToConsole[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    const unsigned fg = VTERM_COLOR_IS_DEFAULT_FG(&c.fg) ? 7u : index(c.fg, 7);
    const unsigned bg = VTERM_COLOR_IS_DEFAULT_BG(&c.bg) ? 0u : index(c.bg, 0);
    // Default colours count as 7 on 0. Each colour's low three bits are reordered through
    // ansiToConsole and its 8 bit is kept, and the background moves to the upper four bits. The
    // defaults give 7 | 0 << 4 = 7, the pen most cases expect, and ANSI index 1 becomes 4.
    return (fg & 8u) | ansiToConsole[fg & 7u] | ((bg & 8u) | ansiToConsole[bg & 7u]) << 4;
}

// The model's drawing of the screen after bytes, in a window of this size.
std::string redrawn()
{
    // The callback captures nothing, so it appends to a static string. Clearing it first keeps an
    // earlier drawing out of this one.
    static std::string drawn;
    drawn.clear();
    screenRedraw([](const char *bytes, size_t length) { drawn.append(bytes, length); });
    return drawn;
}

std::string cursorTo(int column, int row)
{
    char out[VT_SEQUENCE_MAX];
    // vtCursorTo writes the sequence into out and returns its length. The column comes before the
    // row, as in cursorTo.
    return std::string(out, (size_t)vtCursorTo(out, column, row));
}

std::string colours(unsigned attribute)
{
    char out[VT_SEQUENCE_MAX];
    return std::string(out, (size_t)vtColours(out, attribute));
}

struct Case {
    const char *name;
    int columns, rows;  // the window
    std::string bytes;
    std::vector<std::string> shown;  // rows 1, 2, ... as drawn again, trailing blanks removed
    int cursorRow, cursorColumn;      // 1-based
    unsigned pen;                     // attribute in force after the drawing
};

// Exactly one row of an 80-column window.
const std::string eighty(80, 'a');

// Eighty characters leave the cursor on column 80 with a wrap pending, and the next character goes
// to row 2, leaving the cursor at column 2. A cursor move or a line feed clears the pending wrap.
// In the last case the cursor sent to row 22 shows on row 6, the window's last.
const Case cases[] = {
    {"text where the cursor is placed", 80, 24, cursorTo(3, 2) + "abc", {"", "  abc"}, 2, 6, 7},
    {"a line feed returns the carriage too", 80, 24, "ab\ncd", {"ab", "cd"}, 2, 3, 7},
    {"a carriage return", 80, 24, "abcd\rX", {"Xbcd"}, 1, 2, 7},
    {"the last column holds the cursor until the next character", 80, 24, eighty, {eighty}, 1, 80, 7},
    {"then the next character wraps", 80, 24, eighty + "b", {eighty, "b"}, 2, 2, 7},
    {"a cursor move cancels the wrap", 80, 24, eighty + cursorTo(1, 1) + "b", {"b" + eighty.substr(1)}, 1, 2, 7},
    {"a line feed after the last column moves one line", 80, 24, eighty + "\nb", {eighty, "b"}, 2, 2, 7},
    {"the bottom line scrolls up, the old top line goes", 80, 24,
     "top\n" + cursorTo(1, 24) + "last\nnew", {""}, 24, 4, 7},
    {"positions outside the window are clamped", 80, 24, cursorTo(200, 100) + "z", {""}, 24, 80, 7},
    {"erasing the screen keeps the cursor", 80, 24, "abc" + std::string(VT_ERASE_SCREEN VT_ERASE_SCROLLBACK) + "d",
     {"   d"}, 1, 5, 7},
    {"colours of the text and the pen", 80, 24, colours(10) + "g" + colours(7) + "d" + colours(0x1F), {"gd"}, 1, 3,
     0x1F},
    {"SGR 0 is the default", 80, 24, colours(0x4E) + "x" + "\x1b[0m" + "y", {"xy"}, 1, 3, 7},
    {"a cancelled sequence leaves its final byte as text", 80, 24, "\x1b[2" VT_CANCEL "J", {"J"}, 1, 2, 7},
    {"a wider window keeps its columns", 120, 30, cursorTo(100, 30) + "w", {""}, 30, 101, 7},
    {"a smaller window shows the top left of the program's screen", 12, 6,
     "step: 1234567890\n" + std::string(41, '-') + cursorTo(1, 22), {"step: 123456", "------------"}, 6, 1, 7},
};

TEST(Screen, DrawsAgainWhatItWasWritten)
{
    for (const Case &c : cases) {
        // Each case starts the model again at its window size before its bytes are fed.
        screenStart(c.columns, c.rows);
        screenFeed(c.bytes.data(), c.bytes.size());
        Emulator e(c.rows, c.columns);
        e.feed(redrawn());
        for (size_t r = 0; r < c.shown.size(); ++r)
            EXPECT_EQ(e.row((int)r), c.shown[r]) << c.name << ", row " << r + 1;
        EXPECT_EQ(e.cursor().row + 1, c.cursorRow) << c.name;
        EXPECT_EQ(e.cursor().col + 1, c.cursorColumn) << c.name;
        e.feed("p");  // the pen in force shows in the next character
        // The p sits just left of the cursor, so its cell carries the pen that was in force.
        EXPECT_EQ(attributeOf(e.cell(e.cursor().row, e.cursor().col - 1)), c.pen) << c.name;
    }
}

TEST(Screen, ScrollingDropsTheTopLineAndBlanksTheNewOne)
{
    screenStart(80, 24);
    std::string bytes;
    for (int line = 1; line <= 25; ++line)
        bytes += "line " + std::to_string(line) + "\n";
    bytes += "z";
    screenFeed(bytes.data(), bytes.size());
    Emulator e(24, 80);
    e.feed(redrawn());
    EXPECT_EQ(e.row(0), "line 3");
    EXPECT_EQ(e.row(22), "line 25");
    EXPECT_EQ(e.row(23), "z");
}

TEST(Screen, AResizeKeepsWhatStillFitsAndTheProgramsRows)
{
    // Shrunk below the console it writes for, the program's screen keeps its
    // rows and columns; grown again, all of it shows. Shrunk within a larger
    // window, what falls outside is gone, as on a terminal.
    screenStart(100, 30);
    const std::string bytes = cursorTo(1, 1) + "first" + cursorTo(70, 24) + "corner" + cursorTo(1, 25) + "edge" +
                              cursorTo(81, 1) + "right" + cursorTo(90, 28) + "outside" + cursorTo(1, 22);
    screenFeed(bytes.data(), bytes.size());
    // The program's screen is 100x30 here. Drawn into a 10x5 window, only "first" shows in the top
    // row, and the cursor left at row 22 is held on the last row, index 4.
    screenResize(10, 5);
    Emulator small(5, 10);
    small.feed(redrawn());
    EXPECT_EQ(small.row(0), "first");
    EXPECT_EQ(small.cursor().row, 4) << "the cursor within the window";
    screenResize(80, 24);
    const std::string more = "x";
    screenFeed(more.data(), more.size());
    Emulator grown(24, 80);
    grown.feed(redrawn());
    EXPECT_EQ(grown.row(0), "first");
    // The cursor was left at column 1, row 22, so the "x" lands at index 21.
    EXPECT_EQ(grown.row(21), "x");
    // "corner" was written from column 70, so 69 spaces come before it.
    EXPECT_EQ(grown.row(23), std::string(69, ' ') + "corner");
    screenResize(100, 30);
    Emulator wide(30, 100);
    wide.feed(redrawn());
    EXPECT_EQ(wide.row(27), "") << "cropped when the screen was 80 x 24";
    EXPECT_EQ(wide.row(24), "") << "the first row past 24 goes too";
    EXPECT_EQ(wide.row(0), "first") << "and the first column past 80";
}

// Streams made of what the layer writes, drawn directly and drawn again from
// the model, look the same.
std::string generatedStream(std::mt19937 &random, int columns, int rows)
{
    // pick(n) gives 0 to n-1 from the shared generator, so the seed fixes every stream. Text runs
    // up to 20 past the width and cursor moves up to 5 past each edge, to exercise wrapping and
    // clamping.
    const auto pick = [&](int n) { return (int)(random() % (unsigned)n); };
    std::string bytes;
    for (int i = pick(60); i > 0; --i) {
        switch (pick(7)) {
        case 0: bytes += std::string((size_t)pick(columns + 20), (char)('a' + pick(26))); break;
        case 1: bytes += "\n"; break;
        case 2: bytes += "\r"; break;
        case 3: bytes += cursorTo(1 + pick(columns + 5), 1 + pick(rows + 5)); break;
        case 4: bytes += colours((unsigned)pick(256)); break;
        case 5: bytes += VT_DEFAULT_COLOURS; break;
        // Mostly a "|", with an erase of screen and scrollback one time in eight.
        default: bytes += pick(8) == 0 ? VT_ERASE_SCREEN VT_ERASE_SCROLLBACK : "|"; break;
        }
    }
    return bytes;
}

TEST(Screen, DrawsAgainWhatATerminalShows)
{
    // A fixed seed, so the stream number in a failure message names a stream that can be made
    // again.
    std::mt19937 random(24);
    const struct {
        int columns, rows;
    } sizes[] = {{80, 24}, {81, 25}, {132, 43}};
    for (const auto &size : sizes) {
        for (int n = 0; n < 200; ++n) {
            const std::string bytes = generatedStream(random, size.columns, size.rows);
            screenStart(size.columns, size.rows);
            screenFeed(bytes.data(), bytes.size());
            Emulator direct(size.rows, size.columns), again(size.rows, size.columns);
            std::string processed;  // as the terminal's output processing passes it on
            for (const char b : bytes)
                processed += b == '\n' ? std::string("\r\n") : std::string(1, b);
            direct.feed(processed);
            again.feed(redrawn());
            for (int r = 0; r < size.rows; ++r) {
                ASSERT_EQ(again.row(r), direct.row(r)) << "stream " << n << ", row " << r + 1;
                for (int c = 0; c < size.columns; ++c) {
                    const VTermScreenCell a = again.cell(r, c), d = direct.cell(r, c);
                    // Colours are compared only on cells holding a character other than a space.
                    if (d.chars[0] != 0 && d.chars[0] != ' ') {
                        ASSERT_EQ(attributeOf(a), attributeOf(d)) << "stream " << n << " at " << r + 1 << "," << c + 1;
                    }
                }
            }
            // The cursor of the redrawing must also match the terminal's, row and column.
            ASSERT_EQ(again.cursor().row, direct.cursor().row) << "stream " << n;
            ASSERT_EQ(again.cursor().col, direct.cursor().col) << "stream " << n;
        }
    }
}

}  // namespace
