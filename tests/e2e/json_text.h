#ifndef TESTS_E2E_JSON_TEXT_H
#define TESTS_E2E_JSON_TEXT_H

// Just enough JSON for the tests: string literals written and read back.

#include <stddef.h>
#include <string>

// A JSON string literal of text.
std::string jsonQuoted(const std::string &text);

// The string value of the first "key": "..." in a JSON text without blanks
// around its colon, unescaped; "" when there is none.
std::string jsonString(const std::string &json, const std::string &key);

// The string literal that starts at json[at], unescaped; *end, when given,
// receives where it ends.
std::string jsonStringAt(const std::string &json, size_t at, size_t *end = nullptr);

#endif
