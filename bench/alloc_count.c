/* LD_PRELOAD shim: counts heap allocations (malloc, calloc, realloc,
 * aligned forms) of the process and writes the count to the file named by
 * ALLOC_COUNT_FILE at exit. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

extern void *__libc_malloc(size_t);
extern void *__libc_calloc(size_t, size_t);
extern void *__libc_realloc(void *, size_t);
extern void *__libc_memalign(size_t, size_t);

static unsigned long allocations;

void *malloc(size_t size) { ++allocations; return __libc_malloc(size); }
void *calloc(size_t n, size_t size) { ++allocations; return __libc_calloc(n, size); }
void *realloc(void *p, size_t size) { ++allocations; return __libc_realloc(p, size); }
void *memalign(size_t align, size_t size) { ++allocations; return __libc_memalign(align, size); }
int posix_memalign(void **out, size_t align, size_t size)
{
    ++allocations;
    *out = __libc_memalign(align, size);
    return *out ? 0 : 12;
}

__attribute__((destructor)) static void report(void)
{
    const char *path = getenv("ALLOC_COUNT_FILE");
    if (path == NULL)
        return;
    char line[32];
    const int n = snprintf(line, sizeof line, "%lu\n", allocations);
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        if (write(fd, line, (size_t)n) < 0) { /* nothing to do */ }
        close(fd);
    }
}
