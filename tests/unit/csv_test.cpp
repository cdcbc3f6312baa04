// CSV both ways in-process: a value written as a field and read back as
// it was, over the separators, quotes and line breaks that need quoting.

#include "csv.h"

#include <gtest/gtest.h>

#include <string.h>
#include <string>

namespace {

std::string fieldOf(const std::string &value)
{
    char out[256];
    const int length = csvField(value.c_str(), out, (int)sizeof out);
    EXPECT_EQ(length, (int)strlen(out)) << value;
    return out;
}

// The first field of a record of CSV text, as its reader takes it.
std::string readBack(const std::string &text)
{
    static TextInput input;
    static TextLine line;
    static CsvRecord record;
    textFromString(&input, text.c_str());
    startCsvRecords(&record, ',', 0);
    while (readLine(&input, &line) && !takeCsvLine(&record, &line)) {
    }
    std::string value;
    for (int i = 0; i < record.puzzle.length; ++i)
        value += (char)record.puzzle.text[i];
    return value;
}

TEST(Csv, AFieldIsQuotedAndItsQuotesDoubledWhereNeeded)
{
    const struct {
        const char *name;
        std::string value;
        std::string field;
    } cases[] = {
        {"plain", "one.txt", "one.txt"},
        {"a comma", "two, with a comma.txt", "\"two, with a comma.txt\""},
        {"a quote", "say \"hi\".txt", "\"say \"\"hi\"\".txt\""},
        {"a quote and a comma", "a\",b", "\"a\"\",b\""},
        {"a line break", "two\nlines", "\"two\nlines\""},
        {"a semicolon", "a;b", "\"a;b\""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(fieldOf(c.value), c.field) << c.name;
        EXPECT_EQ(readBack(c.field + ",next\n"), c.value) << c.name << ": read back";
    }
}

TEST(Csv, AFieldCutToItsRoom)
{
    char out[8];
    EXPECT_EQ(csvField("a \"long\" one", out, (int)sizeof out), 16);
    EXPECT_EQ(std::string(out), "\"a \"\"lo");
}

}  // namespace
