#ifndef COMPANION_ESCAPED_TEXT_H
#define COMPANION_ESCAPED_TEXT_H

// Text written into the formats of the pictures, escaped as each needs.

#include <stddef.h>
#include <stdio.h>

// A JSON string, quotes included: control characters and '<' as \u00XX.
void writeJsonString(FILE *out, const char *text, size_t length);

// Text for an XML or HTML element or attribute value: & < > " escaped.
void writeMarkupText(FILE *out, const char *text);

#endif
