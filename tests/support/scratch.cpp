#include "scratch.h"

#include <fstream>
#include <ftw.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string root;
pid_t owner;

void removeRoot()
{
    if (getpid() == owner && !root.empty())
        removeTree(root);
}

const std::string &scratchRoot()
{
    if (root.empty()) {
        const char *tmp = getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/stepper-tests-XXXXXX";
        if (mkdtemp(&pattern[0]) == nullptr) {
            perror("scratch folder");
            abort();
        }
        // Others may pass through but not list it: a test that runs the
        // program as another user reaches its own folder inside.
        chmod(pattern.c_str(), 0711);
        root = pattern;
        owner = getpid();
        atexit(removeRoot);
    }
    return root;
}

int removeEntry(const char *path, const struct stat *, int, struct FTW *)
{
    remove(path);  // go on past anything that will not go
    return 0;
}

}  // namespace

std::string scratchFolder(const char *what)
{
    std::string pattern = scratchRoot() + "/" + what + "-XXXXXX";
    if (mkdtemp(&pattern[0]) == nullptr) {
        perror("scratch folder");
        abort();
    }
    return pattern;
}

std::string scratchFile(const char *what)
{
    std::string pattern = scratchRoot() + "/" + what + "-XXXXXX";
    const int fd = mkstemp(&pattern[0]);
    if (fd < 0) {
        perror("scratch file");
        abort();
    }
    close(fd);
    return pattern;
}

std::string puzzleFolder(const std::string &text)
{
    const std::string path = scratchFolder("puzzle");
    std::ofstream(path + "/data4_6.txt", std::ios::binary) << text;
    return path;
}

void removeTree(const std::string &path)
{
    nftw(path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

std::vector<std::string> wineEnvironment(const std::string &prefix)
{
    return {"WINEPREFIX=" + prefix, "WINEDEBUG=-all", "WINEDLLOVERRIDES=mscoree,mshtml=",
            // the wineserver keeps its socket folder beside the prefix, so it goes too
            "TMPDIR=" + prefix.substr(0, prefix.rfind('/'))};
}

void stopWineServer(const std::string &prefix)
{
    std::string env = "env";
    for (const std::string &setting : wineEnvironment(prefix))
        env += " '" + setting + "'";
    const std::string command = env + " wineserver -k >/dev/null 2>&1; " + env + " wineserver -w >/dev/null 2>&1";
    if (system(command.c_str()) != 0)
        return;  // none was running
}
