/*
 * Finds the installed sample puzzle from the running program's own path: GetModuleFileNameA on
 * Windows, the /proc/self/exe link elsewhere. That path is cut back to its folder and
 * SAMPLE_FROM_PROGRAM is appended. The joined path is returned in absolute, resolved form only
 * when a regular file stands there.
 */
#include "sample_place.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <limits.h>
#include <unistd.h>
#endif

#ifndef SAMPLE_FROM_PROGRAM
#define SAMPLE_FROM_PROGRAM "data4_6.txt"  // the sample's path from the program's folder
#endif

namespace {

// The folder the program was started from, with its separator at the end.
bool programFolder(char *folder, size_t room)
{
#ifdef _WIN32
    const DWORD length = GetModuleFileNameA(nullptr, folder, (DWORD)room);
    // A length of room or more means the name was cut short to fit, so no folder is trusted from
    // it.
    if (length == 0 || length >= room)
        return false;
    char *end = strrchr(folder, '\\');
#else
    // readlink writes no terminating NUL, so one byte of room is kept for the NUL written just
    // below.
    const ssize_t length = readlink("/proc/self/exe", folder, room - 1);
    if (length <= 0)
        return false;
    folder[length] = '\0';
    char *end = strrchr(folder, '/');
#endif
    if (end == nullptr)
        return false;
    // The separator is kept and only the file name after it is cut, so the sample's path can be
    // appended as it is.
    end[1] = '\0';
    return true;
}

}  // namespace

int findInstalledSample(char *path, size_t room)
{
    char folder[4096];
    // Sized so that any folder that fit in folder's 4096 bytes still fits with the sample's path
    // after it.
    char joined[4096 + sizeof SAMPLE_FROM_PROGRAM];
    if (!programFolder(folder, sizeof folder))
        return 0;
    snprintf(joined, sizeof joined, "%s%s", folder, SAMPLE_FROM_PROGRAM);
    struct stat status;
    if (stat(joined, &status) != 0 || !S_ISREG(status.st_mode))
        return 0;
#ifdef _WIN32
    return _fullpath(path, joined, room) != nullptr;
#else
    char resolved[PATH_MAX];
    // A resolved path longer than the caller's room is refused rather than cut.
    if (realpath(joined, resolved) == nullptr || strlen(resolved) >= room)
        return 0;
    strcpy(path, resolved);
    return 1;
#endif
}
