#include "safe_file.h"

#include "messages.h"
#include "output_target.h"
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

// The temporary file, for a signal handler to remove.
char temporaryPath[OUTPUT_PATH_ROOM + 16];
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

// The new file takes the old one's mode, owner and group, or for a new one
// what `>` would give it. An owner or group the user may not give away is
// not kept, and then neither is the set-user-ID or set-group-ID bit that
// went with it, as install and cp do.
void keepModeAndOwner(int fd, const struct stat *old, bool existed)
{
#ifdef _WIN32
    (void)fd, (void)old, (void)existed;
#else
    mode_t mode = 0;
    if (!existed) {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    } else {
        mode = old->st_mode & 07777;
        if (fchown(fd, old->st_uid, old->st_gid) != 0 && fchown(fd, (uid_t)-1, old->st_gid) != 0) {
            // Neither: the file stays the user's, in the user's group.
        }
        struct stat now;
        if (fstat(fd, &now) != 0 || now.st_uid != old->st_uid)
            mode &= ~(mode_t)S_ISUID;
        if (fstat(fd, &now) != 0 || now.st_gid != old->st_gid)
            mode &= ~(mode_t)S_ISGID;
    }
    if (fchmod(fd, mode) != 0)
        return;  // the file stays private to its owner
#endif
}

// Writes and closes out; the errno of the first failure, or 0. A file made
// to replace one (replacing is not nullptr) goes to the disk, and takes its
// mode and owner last, once written: a write by an ordinary user clears a
// set-user-ID bit set before it.
int writeAndClose(FILE *out, const int board[][9], const OutputTarget *replacing)
{
    int why = 0;
    if (!writeGivens(out, board) || fflush(out) != 0)
        why = errno != 0 ? errno : EIO;
    if (why == 0 && replacing != nullptr)
        keepModeAndOwner(fileno(out), &replacing->status, replacing->kind == TARGET_REGULAR);
#ifdef _WIN32
    if (why == 0 && replacing != nullptr && _commit(fileno(out)) != 0)
        why = errno;
#else
    if (why == 0 && replacing != nullptr && fsync(fileno(out)) != 0 && errno != EINVAL)
        why = errno;
#endif
    if (fclose(out) != 0 && why == 0)
        why = errno;
    return why;
}

// A FIFO, a terminal, a device: written where it stands, as `>` writes it.
int writeInPlace(const char *name, const char *path, const int board[][9])
{
    FILE *out = fopen(path, "w");
    if (out == nullptr)
        return failed(name, errno);
    errno = 0;
    const int why = writeAndClose(out, board, nullptr);
    return why == 0 ? 1 : failed(name, why);
}

// An open descriptor of ours, written through a copy of it: where it stands,
// appending when it was opened to append, and left open.
int writeToDescriptor(const char *name, int descriptor, const int board[][9])
{
    fflush(stdout);  // nothing of ours waits there, but should it, it goes first
    const int copy = dup(descriptor);
    FILE *out = copy >= 0 ? fdopen(copy, "w") : nullptr;
    if (out == nullptr) {
        const int why = errno;
        if (copy >= 0)
            close(copy);
        return failed(name, why);
    }
    errno = 0;
    const int why = writeAndClose(out, board, nullptr);
    return why == 0 ? 1 : failed(name, why);
}

int replace(const char *from, const char *to)
{
#ifdef _WIN32
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ? 0 : (errno = EACCES, -1);
#else
    return rename(from, to);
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

// Made whole beside the file and renamed over it: a failure or a signal
// leaves the file as it was.
int replaceWhole(const char *name, const OutputTarget *target, const int board[][9])
{
    const bool existed = target->kind == TARGET_REGULAR;
    if (existed && access(target->path, W_OK) != 0)
        return failed(name, errno);  // as `>` would: not the user's to write
    snprintf(temporaryPath, sizeof temporaryPath, "%s.new-XXXXXX", target->path);
    cleanUpOnSignals(true);
    const int fd = makeTemporary();
    if (fd < 0) {
        const int why = errno;
        cleanUpOnSignals(false);
        return failed(name, why);
    }
#ifdef _WIN32
    _setmode(fd, _O_TEXT);  // line ends as a puzzle file written by hand has them
#endif
    FILE *out = fdopen(fd, "w");
    errno = 0;
    int why = out == nullptr ? errno : writeAndClose(out, board, target);
    if (out == nullptr)
        close(fd);
    if (why == 0 && replace(temporaryPath, target->path) != 0)
        why = errno;
    if (why != 0)
        unlink(temporaryPath);
    temporaryExists = 0;
    cleanUpOnSignals(false);
    return why == 0 ? 1 : failed(name, why);
}

}  // namespace

int writePuzzleFileSafely(const char *path, const int board[][9])
{
    const OutputTarget target = findOutputTarget(path);
    switch (target.kind) {
    case TARGET_STANDARD_OUTPUT:
        outputWhenReaderGone(OUTPUT_FAILS);  // the puzzle must arrive whole
        writeGivens(stdout, board);
        outputDone();
        return 1;
    case TARGET_REFUSED:
        return failed(path, target.error);
    case TARGET_DESCRIPTOR:
        return writeToDescriptor(path, target.descriptor, board);
    case TARGET_IN_PLACE:
        return writeInPlace(path, target.path, board);
    default:
        return replaceWhole(path, &target, board);
    }
}
