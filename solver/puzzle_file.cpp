#include "puzzle_file.h"

#include "board.h"

static int isBlank(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

static int isDigit(int c)
{
    return c >= '0' && c <= '9';
}

// Reads one decimal integer as "%d" does (leading whitespace, an optional
// sign, digits) but refuses one outside int instead of overflowing.
static int readInt(FILE *in, int *value)
{
    const long long limit = 2147483648LL;  // magnitude of INT_MIN
    int c;
    do
        c = getc(in);
    while (isBlank(c));
    const int negative = c == '-';
    if (c == '+' || c == '-')
        c = getc(in);
    if (!isDigit(c))
        return 0;
    const long long largest = negative ? limit : limit - 1;
    long long magnitude = 0;
    for (; isDigit(c); c = getc(in)) {
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > largest)
            return 0;  // out of range: the verdict is known, read no further
    }
    if (c != EOF)
        ungetc(c, in);
    *value = (int)(negative ? -magnitude : magnitude);
    return 1;
}

// The comma follows its number directly, as in "%d,%d,%d".
static int readComma(FILE *in)
{
    const int c = getc(in);
    if (c == ',')
        return 1;
    if (c != EOF)
        ungetc(c, in);
    return 0;
}

static int readTriple(FILE *in, int *row, int *column, int *value)
{
    return readInt(in, row) && readComma(in) && readInt(in, column) && readComma(in) &&
           readInt(in, value);
}

int loadGivens(FILE *in, int board[][9])
{
    int givenCount;
    if (!readInt(in, &givenCount))
        return 0;
    int invalidConfig = 0;
    for (int i = 0; i < givenCount; ++i) {
        int row, column, value;
        if (!readTriple(in, &row, &column, &value))
            return 0;  // nothing more can be read: the verdict is known
        if (isValid(board, row, column, value))
            board[row][column] = value;
        else
            invalidConfig = 1;  // read on to the last triple all the same
    }
    return !invalidConfig;
}

int listOpenCells(const int board[][9], int openCells[81])
{
    int openCount = 0;
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 9; ++column)
            if (board[row][column] == 0)
                openCells[openCount++] = row * 9 + column;
    return openCount;
}
