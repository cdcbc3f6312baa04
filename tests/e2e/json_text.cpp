#include "json_text.h"

#include <stdio.h>
#include <stdlib.h>

std::string jsonQuoted(const std::string &text)
{
    std::string quoted = "\"";
    // Reading unsigned bytes lets UTF-8 bytes of 0x80 and up pass through as they are, so only
    // controls below 0x20 get escaped.
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += (char)c;
        } else if (c < 0x20) {
            char escaped[8];
            snprintf(escaped, sizeof escaped, "\\u%04x", c);
            quoted += escaped;
        } else {
            quoted += (char)c;
        }
    }
    return quoted + "\"";
}

std::string jsonString(const std::string &json, const std::string &key)
{
    // The first literal match wins, with no blanks allowed around the colon.
    const std::string start = "\"" + key + "\":";
    const size_t at = json.find(start);
    return at == std::string::npos ? "" : jsonStringAt(json, at + start.size());
}

std::string jsonStringAt(const std::string &json, size_t at, size_t *end)
{
    std::string value;
    if (at >= json.size() || json[at] != '"')
        return value;
    for (++at; at < json.size() && json[at] != '"'; ++at) {
        if (json[at] != '\\') {
            value += json[at];
            continue;
        }
        const char c = json[++at];
        switch (c) {
        case 'n': value += '\n'; break;
        case 't': value += '\t'; break;
        case 'r': value += '\r'; break;
        case 'b': value += '\b'; break;
        case 'f': value += '\f'; break;
        case 'u': {
            const unsigned code = (unsigned)strtoul(json.substr(at + 1, 4).c_str(), nullptr, 16);
            at += 4;
            if (code < 0x80) {
                value += (char)code;
            } else if (code < 0x800) {
                value += (char)(0xc0 | code >> 6);
                value += (char)(0x80 | (code & 0x3f));
            } else {
                value += (char)(0xe0 | code >> 12);
                value += (char)(0x80 | ((code >> 6) & 0x3f));
                value += (char)(0x80 | (code & 0x3f));
            }
            break;
        }
        // Escaped quotes, backslashes and slashes keep the character itself.
        default: value += c;
        }
    }
    // This is one past the closing quote.
    if (end != nullptr)
        *end = at + 1;
    return value;
}

