/*
 * Splits a command's words into options and operands and reports misuse. readWords matches each
 * option word against the specs through findSpec, collects values and moves operands to the front,
 * and sends errors through usageError, which prints to stderr and returns exit status 2.
 * positiveNumber and puzzleFileOperand check values and pick the FILE operand once the words are
 * read.
 */
#include "cli.h"

#include "puzzle_file.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

namespace {

// The spec a word names, and where its value starts when written "--name=value".
int findSpec(const char *word, const OptionSpec *specs, int specCount, const char **inlineValue)
{
    *inlineValue = nullptr;
    for (int i = 0; i < specCount; ++i) {
        const size_t length = strlen(specs[i].name);
        if (strcmp(word, specs[i].name) == 0 || (specs[i].alias != nullptr && strcmp(word, specs[i].alias) == 0))
            return i;
        // The "name=value" form is tried only for specs taking a value, and needs '=' right after
        // the full name, so a word "NAME=5" yields inlineValue "5".
        if (specs[i].takesValue && strncmp(word, specs[i].name, length) == 0 && word[length] == '=') {
            *inlineValue = word + length + 1;
            return i;
        }
    }
    return -1;
}

bool isOption(const char *word)
{
    return word[0] == '-' && word[1] != '\0';  // a lone "-" is standard input, an operand
}

}  // namespace

int usageError(const char *command, const char *format, ...)
{
    fputs("sudoku-puzzle: ", stderr);
    if (command != nullptr)
        fprintf(stderr, "%s: ", command);
    va_list arguments;
    va_start(arguments, format);
    vfprintf(stderr, format, arguments);
    va_end(arguments);
    // With command "check" this prints "Try 'sudoku-puzzle check --help'."; with no command, "Try
    // 'sudoku-puzzle --help'.".
    fprintf(stderr, "\nTry 'sudoku-puzzle %s%s--help'.\n", command != nullptr ? command : "", command != nullptr ? " " : "");
    return 2;
}

WordsResult readWords(const char *command, int count, char **words, const OptionSpec *specs, int specCount,
                      const char **values, int *operands, int *lastAt)
{
    // values and lastAt need specCount slots; an option never seen keeps a null value, and one
    // seen without a value gets "".
    for (int i = 0; i < specCount; ++i) {
        values[i] = nullptr;
        if (lastAt != nullptr)
            lastAt[i] = -1;
    }
    *operands = 0;
    bool optionsEnded = false;
    for (int i = 0; i < count; ++i) {
        char *const word = words[i];
        // Words [-a, x] become [x, -a]: operands end up first and options after them, each kind in
        // its own order.
        if (optionsEnded || !isOption(word)) {
            // Shifting the operand to the front keeps the order of both kinds.
            memmove(words + *operands + 1, words + *operands, (size_t)(i - *operands) * sizeof *words);
            words[(*operands)++] = word;
            continue;
        }
        if (strcmp(word, "--") == 0) {
            optionsEnded = true;
            continue;
        }
        if (strcmp(word, "--help") == 0 || strcmp(word, "-h") == 0)
            return WORDS_HELP;
        const char *value = nullptr;
        const int spec = findSpec(word, specs, specCount, &value);
        if (spec < 0) {
            usageError(command, "unknown option '%s'", word);
            return WORDS_WRONG;
        }
        if (specs[spec].takesValue && value == nullptr) {
            if (i + 1 == count) {
                usageError(command, "%s needs a value", specs[spec].name);
                return WORDS_WRONG;
            }
            // The next word is taken as the value even when it begins with '-'.
            value = words[++i];
        }
        // A repeated option keeps its last value.
        values[spec] = value != nullptr ? value : "";
        if (lastAt != nullptr)
            lastAt[spec] = i;
    }
    return WORDS_READ;
}

int positiveNumber(const char *text)
{
    long long n = 0;
    // Zero means empty, a non-digit (signs included) or above 2147483647; checking after each
    // digit keeps n from overflowing.
    if (*text == '\0')
        return 0;
    for (const char *c = text; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9')
            return 0;
        n = n * 10 + (*c - '0');
        if (n > 2147483647LL)
            return 0;
    }
    return (int)n;
}

const char *puzzleFileOperand(const char *command, int operands, char **words)
{
    if (operands > 1) {
        usageError(command, "too many arguments: one FILE at most");
        return nullptr;
    }
    return operands == 1 ? words[0] : puzzleFileName;
}
