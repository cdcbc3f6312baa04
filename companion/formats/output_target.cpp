/*
 * Finds what an output path finally names before anything is written. "-" is standard output, and
 * symbolic links are followed one hop at a time with lstat. A path whose folder resolves to this
 * process's /proc descriptor folder yields that descriptor once it is shown to be open. The kind
 * tells the writer whether to make a new file, replace a regular one (with the stat found), write
 * in place, or give up with an errno. On Windows only stat is used, with no link or descriptor
 * handling.
 */
#include "output_target.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#ifndef _WIN32
#include <fcntl.h>
#include <limits.h>
#include <unistd.h>
#endif

namespace {

// 40 links are followed; meeting a 41st fails with ELOOP.
enum { LINKS_MAX = 40 };  // as the system follows them

OutputTarget refused(int error)
{
    OutputTarget target = {};
    target.kind = TARGET_REFUSED;
    target.error = error;
    return target;
}

OutputTarget at(TargetKind kind, const char *path)
{
    OutputTarget target = {};
    target.kind = kind;
    // The path fits, because callers check its length first and linkTarget rejects a joined path
    // that does not fit.
    strcpy(target.path, path);
    return target;
}

#ifndef _WIN32

// "/proc/<our id>/fd" or "/proc/<our id>/task/<thread>/fd": where /dev/fd,
// /dev/stdout and /proc/self/fd lead.
bool isOwnDescriptorFolder(const char *folder)
{
    char own[64];
    // For process 1234 this gives "/proc/1234/"; the folder must begin with it and end in "/fd".
    snprintf(own, sizeof own, "/proc/%ld/", (long)getpid());
    const size_t length = strlen(folder);
    if (strncmp(folder, own, strlen(own)) != 0 || length < 3 || strcmp(folder + length - 3, "/fd") != 0)
        return false;
    const char *between = folder + strlen(own);
    // "fd" directly after the prefix is the process's own folder; anything else must lie under
    // "task/".
    return between == folder + length - 2 || strncmp(between, "task/", 5) == 0;
}

// The descriptor a path names, when its folder is one of ours; -1 when not.
int ownDescriptorNamed(const char *path)
{
    char folder[OUTPUT_PATH_ROOM];
    const char *slash = strrchr(path, '/');
    // The last component must be all digits, as in "/dev/fd/3"; "/dev/fd/" or "/dev/fd/x" gives
    // -1.
    if (slash == nullptr || slash[1] == '\0' || strspn(slash + 1, "0123456789") != strlen(slash + 1))
        return -1;
    snprintf(folder, sizeof folder, "%.*s", (int)(slash - path), path);
    char resolved[PATH_MAX];
    // Only the folder is resolved, so links such as /dev/fd that lead into /proc/<id>/fd are
    // recognised; "/3" has an empty folder, which stands for the root.
    if (realpath(folder[0] != '\0' ? folder : "/", resolved) == nullptr || !isOwnDescriptorFolder(resolved))
        return -1;
    return atoi(slash + 1);
}

// Where a link leads: its target, from the link's own folder when relative.
bool linkTarget(const char *link, char *next)
{
    char target[OUTPUT_PATH_ROOM];
    // readlink writes no terminating NUL, so one byte is kept for it.
    const ssize_t length = readlink(link, target, sizeof target - 1);
    if (length < 0)
        return false;
    target[length] = '\0';
    const char *slash = strrchr(link, '/');
    // A relative target is joined to the link's folder: "a/b/l" pointing at "x" gives "a/b/x".
    const int folder = target[0] == '/' || slash == nullptr ? 0 : (int)(slash - link + 1);
    return snprintf(next, OUTPUT_PATH_ROOM, "%.*s%s", folder, link, target) < OUTPUT_PATH_ROOM;
}

OutputTarget descriptorTarget(int descriptor, const char *path)
{
    if (fcntl(descriptor, F_GETFL) < 0)
        return refused(EBADF);  // closed: nothing there to write, and nothing to replace
    OutputTarget target = at(TARGET_DESCRIPTOR, path);
    target.descriptor = descriptor;
    return target;
}

#endif

}  // namespace

OutputTarget findOutputTarget(const char *path)
{
    if (strcmp(path, "-") == 0)
        return at(TARGET_STANDARD_OUTPUT, path);
    if (strlen(path) >= OUTPUT_PATH_ROOM)
        return refused(ENAMETOOLONG);
    char current[OUTPUT_PATH_ROOM];
    strcpy(current, path);
    struct stat status;
#ifdef _WIN32
    if (stat(current, &status) != 0)
        return at(TARGET_NEW, current);
#else
    // Each hop checks for a descriptor first. "/dev/stdout" is not one, but it links onward, and
    // the next hop's folder resolves to /proc/<id>/fd, giving descriptor 1.
    for (int links = 0;; ++links) {
        const int descriptor = ownDescriptorNamed(current);
        if (descriptor >= 0)
            return descriptorTarget(descriptor, current);
        if (lstat(current, &status) != 0)
            return errno == ENOENT ? at(TARGET_NEW, current) : refused(errno);
        if (!S_ISLNK(status.st_mode))
            break;
        if (links == LINKS_MAX)
            return refused(ELOOP);
        char next[OUTPUT_PATH_ROOM];
        // errno is cleared so that a joined path too long for the buffer, which sets no errno, can
        // be told apart from a readlink failure.
        errno = 0;
        if (!linkTarget(current, next))
            return refused(errno != 0 ? errno : ENAMETOOLONG);
        strcpy(current, next);
    }
#endif
    // status now holds the lstat of the first path along the chain that is not a link.
    if (S_ISDIR(status.st_mode))
        return refused(EISDIR);
    // FIFOs, terminals, devices and anything else that is not a regular file are written in place.
    OutputTarget target = at(S_ISREG(status.st_mode) ? TARGET_REGULAR : TARGET_IN_PLACE, current);
    target.status = status;
    return target;
}
