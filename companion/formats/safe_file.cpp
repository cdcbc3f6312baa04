#include "safe_file.h"

#include "messages.h"
#include "report.h"
#include "puzzle_file.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#endif

namespace {

enum { PATH_ROOM = 4096 };

// The temporary file, for a signal handler to remove.
char temporaryPath[PATH_ROOM + 16];
volatile sig_atomic_t temporaryExists = 0;

const int cleanedUpOn[] = {
    SIGINT, SIGTERM,
#ifndef _WIN32
    SIGHUP, SIGQUIT,
#endif
};
void (*previousHandlers[sizeof cleanedUpOn / sizeof cleanedUpOn[0]])(int);

void removeTemporaryAndStop(int signalNumber)
{
    if (temporaryExists)
        unlink(temporaryPath);
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

void cleanUpOnSignals(bool on)
{
    for (size_t i = 0; i < sizeof cleanedUpOn / sizeof cleanedUpOn[0]; ++i) {
        if (on)
            previousHandlers[i] = signal(cleanedUpOn[i], removeTemporaryAndStop);
        // A signal ignored when we started stays ignored.
        if (!on || previousHandlers[i] == SIG_IGN)
            signal(cleanedUpOn[i], previousHandlers[i]);
    }
}

int failed(const char *path, int why)
{
    sayCannot("write", path, why);
    return 0;
}

// Writes and closes out; the errno of the first failure, or 0.
int writeAndClose(FILE *out, const int board[][9], bool durably)
{
    int why = 0;
    if (!writeGivens(out, board) || fflush(out) != 0)
        why = errno != 0 ? errno : EIO;
#ifdef _WIN32
    if (why == 0 && durably && _commit(fileno(out)) != 0)
        why = errno;
#else
    if (why == 0 && durably && fsync(fileno(out)) != 0 && errno != EINVAL)
        why = errno;
#endif
    if (fclose(out) != 0 && why == 0)
        why = errno;
    return why;
}

int writeDirectly(const char *path, const int board[][9])
{
    FILE *out = fopen(path, "w");
    if (out == nullptr)
        return failed(path, errno);
    errno = 0;
    const int why = writeAndClose(out, board, false);
    return why == 0 ? 1 : failed(path, why);
}

int replace(const char *from, const char *to)
{
#ifdef _WIN32
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ? 0 : (errno = EACCES, -1);
#else
    return rename(from, to);
#endif
}

// The file a path names, through a symbolic link: the link stays a link.
bool resolve(const char *path, char *target)
{
#ifndef _WIN32
    struct stat link;
    if (lstat(path, &link) == 0 && S_ISLNK(link.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(path, resolved) != nullptr && strlen(resolved) < PATH_ROOM) {
            strcpy(target, resolved);
            return true;
        }
    }
#endif
    if (strlen(path) >= PATH_ROOM)
        return false;
    strcpy(target, path);
    return true;
}

// The mode the new file takes: the old file's, or what `>` would give it.
void setMode(int fd, const struct stat *old, bool existed)
{
#ifdef _WIN32
    (void)fd, (void)old, (void)existed;
#else
    mode_t mode = existed ? old->st_mode & 07777 : 0;
    if (!existed) {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    if (fchmod(fd, mode) != 0)
        return;  // the file stays private to its owner
#endif
}

// The temporary file, made and marked for removal with no signal between
// the two: a handler must never remove a name that is not ours.
int makeTemporary(void)
{
#ifndef _WIN32
    sigset_t held, was;
    sigemptyset(&held);
    for (const int s : cleanedUpOn)
        sigaddset(&held, s);
    sigprocmask(SIG_BLOCK, &held, &was);
#endif
    const int fd = mkstemp(temporaryPath);
    temporaryExists = fd >= 0;
#ifndef _WIN32
    const int why = errno;
    sigprocmask(SIG_SETMASK, &was, nullptr);
    errno = why;
#endif
    return fd;
}

}  // namespace

int writePuzzleFileSafely(const char *path, const int board[][9])
{
    if (strcmp(path, "-") == 0) {
        outputWhenReaderGone(OUTPUT_FAILS);  // the puzzle must arrive whole
        writeGivens(stdout, board);
        outputDone();
        return 1;
    }
    struct stat old;
    const bool existed = stat(path, &old) == 0;
    if (existed && !S_ISREG(old.st_mode))
        return writeDirectly(path, board);
    if (existed && access(path, W_OK) != 0)
        return failed(path, errno);
    char target[PATH_ROOM];
    if (!resolve(path, target))
        return failed(path, ENAMETOOLONG);
    snprintf(temporaryPath, sizeof temporaryPath, "%s.new-XXXXXX", target);
    cleanUpOnSignals(true);
    const int fd = makeTemporary();
    if (fd < 0) {
        const int why = errno;
        cleanUpOnSignals(false);
        return failed(path, why);
    }
    setMode(fd, &old, existed);
#ifdef _WIN32
    _setmode(fd, _O_TEXT);  // line ends as a puzzle file written by hand has them
#endif
    FILE *out = fdopen(fd, "w");
    errno = 0;
    int why = out == nullptr ? errno : writeAndClose(out, board, true);
    if (out == nullptr)
        close(fd);
    if (why == 0 && replace(temporaryPath, target) != 0)
        why = errno;
    if (why != 0)
        unlink(temporaryPath);
    temporaryExists = 0;
    cleanUpOnSignals(false);
    return why == 0 ? 1 : failed(path, why);
}
