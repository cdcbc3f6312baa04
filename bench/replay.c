/* The floor of the program's contract: write its transcript, cut where the
 * program waits for keys (one write per step), and read one key byte per
 * step. Nothing is formatted or decided.
 *
 *   replay TRANSCRIPT < keys > out
 */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static char *loadFile(const char *path, size_t *size)
{
    const int fd = open(path, O_RDONLY);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0)
        return NULL;
    char *text = malloc((size_t)st.st_size + 1);
    size_t got = 0;
    while (got < (size_t)st.st_size) {
        const ssize_t n = read(fd, text + got, (size_t)st.st_size - got);
        if (n <= 0)
            break;
        got += (size_t)n;
    }
    close(fd);
    text[got] = '\0';
    *size = got;
    return text;
}

/* The program waits for a key after each step's board and after the final
 * prompt: just before every step line but the first, before the summary, and
 * at the end. */
static size_t nextCut(const char *text, size_t size, size_t from, size_t summary)
{
    const char *step = strstr(text + from + 1, "step: ");
    const size_t cut = step == NULL ? size : (size_t)(step - text);
    return from < summary && summary < cut ? summary : cut;
}

int main(int argc, char **argv)
{
    size_t size;
    char *text = argc > 1 ? loadFile(argv[1], &size) : NULL;
    if (text == NULL) {
        fprintf(stderr, "usage: replay TRANSCRIPT < keys > out\n");
        return 2;
    }
    const char *last = strstr(text, "\nTotal ");
    while (last != NULL && strstr(last + 1, "\nTotal ") != NULL)
        last = strstr(last + 1, "\nTotal ");
    const size_t summary = last == NULL ? size : (size_t)(last - text);
    size_t from = 0;
    while (from < size) {
        const size_t cut = nextCut(text, size, from, summary);
        if (write(STDOUT_FILENO, text + from, cut - from) < 0)
            return 1;
        char key;
        if (read(STDIN_FILENO, &key, 1) != 1)
            return 1;
        from = cut;
    }
    free(text);
    return 0;
}
