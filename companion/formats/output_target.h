#ifndef COMPANION_OUTPUT_TARGET_H
#define COMPANION_OUTPUT_TARGET_H

// What a path given to -o names, found before anything is written: only a
// regular file (or none yet) is replaced by a rename; whatever else it
// names is written where it stands, as a shell's `>` would, or refused.
// Symbolic links are followed to their end and stay links, even when that
// end does not exist yet.

#include <sys/stat.h>

enum { OUTPUT_PATH_ROOM = 4096 };

enum TargetKind {
    TARGET_STANDARD_OUTPUT,  // "-"
    TARGET_NEW,              // nothing there yet: made whole at path
    TARGET_REGULAR,          // a regular file: replaced whole at path, its mode and owner kept
    TARGET_DESCRIPTOR,       // an open descriptor of this process (/dev/stdout, /dev/fd/N,
                             // /proc/self/fd/N): written where it stands, appending when it
                             // was opened to append
    TARGET_IN_PLACE,         // a FIFO, a terminal, a device: written in place
    TARGET_REFUSED,          // error says why: a closed descriptor, a folder, a loop of links
};

struct OutputTarget {
    TargetKind kind;
    char path[OUTPUT_PATH_ROOM];  // at the end of the links
    int descriptor;               // TARGET_DESCRIPTOR
    int error;                    // TARGET_REFUSED: an errno value
    struct stat status;           // TARGET_REGULAR: the file's, for its mode and owner
};

OutputTarget findOutputTarget(const char *path);

#endif
