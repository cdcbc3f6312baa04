#include "../runtime.h"

#include <conio.h>
#include <time.h>

// msvcrt's clock counts real time since the process started, 1000 to the second.
static_assert(CLOCKS_PER_SEC == 1000, "clock is expected to count milliseconds");

int getKey(void)
{
    return _getch();
}

long clockMillis(void)
{
    return (long)clock();
}
