/*
 * Parses a command's words against its option table and reads count values. readWords walks the
 * words once: isOption tells options from operands, findOption names each option and where its
 * value is, and operands are moved to the front of argv as they come. positiveCount is the decimal
 * check shared by readCountOption and numberUsageError; usageError and puzzleFileOperand say
 * errors in one style and return what commands need.
 */
#include "options.h"

#include "messages.h"
#include "puzzle_file.h"

#include <inttypes.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

namespace {

// The option a word names, and where its value starts when written
// "--name=value" or, as getopt reads a short option, "-nvalue".
int findOption(const char *word, const Option *options, int optionCount, const char **inlineValue)
{
    *inlineValue = nullptr;
    // Exact names come first: otherwise "-o" would match the "-nvalue" form below with an empty
    // value instead of taking the next word.
    for (int i = 0; i < optionCount; ++i)
        if (strcmp(word, options[i].name) == 0 || (options[i].alias != nullptr && strcmp(word, options[i].alias) == 0))
            return i;
    for (int i = 0; i < optionCount; ++i) {
        if (options[i].value == NO_VALUE)
            continue;
        const size_t length = strlen(options[i].name);
        // "--number=3" and "-n3" both give "3"; "--number=" gives an empty value. Switches never
        // take a value this way.
        if (strncmp(word, options[i].name, length) == 0 && word[length] == '=') {
            *inlineValue = word + length + 1;
            return i;
        }
        const char *alias = options[i].alias;
        if (alias != nullptr && strlen(alias) == 2 && word[0] == alias[0] && word[1] == alias[1]) {
            *inlineValue = word + 2;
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
    va_list arguments;
    va_start(arguments, format);
    const int status = sayUsageError(command, format, arguments);
    va_end(arguments);
    return status;
}

WordsResult readWords(const char *command, int count, char **words, const Option *options, int optionCount,
                      const char **values, int *operands, int *lastAt)
{
    for (int i = 0; i < optionCount; ++i) {
        values[i] = nullptr;
        if (lastAt != nullptr)
            lastAt[i] = -1;
    }
    *operands = 0;
    bool optionsEnded = false;
    for (int i = 0; i < count; ++i) {
        char *const word = words[i];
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
        // --help wins only if no usage error comes before it: "--bogus --help" stops at --bogus;
        // after "--" it is an operand.
        if (strcmp(word, "--help") == 0 || strcmp(word, "-h") == 0)
            return WORDS_HELP;
        const char *value = nullptr;
        const int option = findOption(word, options, optionCount, &value);
        if (option < 0) {
            usageError(command, "unknown option '%s'", word);
            return WORDS_WRONG;
        }
        if (options[option].value != NO_VALUE && value == nullptr) {
            if (i + 1 == count) {
                usageError(command, "%s needs a value", options[option].name);
                return WORDS_WRONG;
            }
            // The next word is taken even when it starts with '-', so "-o -" gives "-".
            value = words[++i];
        }
        // A repeated option keeps its last value.
        values[option] = value != nullptr ? value : "";
        if (lastAt != nullptr)
            lastAt[option] = i;
    }
    return WORDS_READ;
}

int64_t positiveCount(const char *text, int64_t largest)
{
    int64_t n = 0;
    if (*text == '\0')
        return 0;
    for (const char *c = text; *c != '\0'; ++c) {
        const int digit = *c - '0';
        // n > (largest - digit) / 10 is n * 10 + digit > largest without overflow: largest 100
        // takes "100" (10 > 10 fails) and refuses "101" (10 > 9). Signs, blanks and all-zero text
        // also give 0.
        if (digit < 0 || digit > 9 || n > (largest - digit) / 10)
            return 0;
        n = n * 10 + digit;
    }
    return n;
}

int numberUsageError(const char *command, const char *option, const char *need, const char *text, int64_t largest)
{
    const bool digitsAlone = text[0] != '\0' && strspn(text, "0123456789") == strlen(text);
    // Text of digits alone, not all zeros, that positiveCount still refuses can only be past
    // largest.
    if (digitsAlone && strspn(text, "0") != strlen(text) && positiveCount(text, largest) == 0)
        return usageError(command, "%s takes at most %" PRId64 ", not '%s'", option, largest, text);
    return usageError(command, "%s needs %s, not '%s'", option, need, text);
}

int readCountOption(const char *command, const char *option, const char *text, int64_t largest, int64_t *value)
{
    *value = positiveCount(text, largest);
    if (*value > 0)
        return 1;
    numberUsageError(command, option, "a number from 1", text, largest);
    return 0;
}

const char *puzzleFileOperand(const char *command, int operands, char **words)
{
    if (operands > 1) {
        usageError(command, "too many arguments: one FILE at most");
        return nullptr;
    }
    return operands == 1 ? words[0] : puzzleFileName;
}
