#ifndef CONSOLE_API_H
#define CONSOLE_API_H

// On Windows the console module calls kernel32 itself.
#include <windows.h>

#endif
