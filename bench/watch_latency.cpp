// How fast `sudoku-puzzle watch` answers in a pseudo-terminal: the time from
// a key's last byte written to the master side until the whole frame of the
// step it leads to has been read back, for the jumps (End, g, and a step
// back far into the search), and the rate of play as fast as the terminal
// takes and at 1000 steps a second.
//
//   watch_latency COMPANION FOLDER RUNS
//
// The puzzle is FOLDER/data4_6.txt; SUDOKU_PUZZLE_STEP_BUDGET passes through
// to the program. Prints one figure a line: "NAME median_ms max_ms", and
// "play-fastest steps_per_second frames_per_second" and the same for
// "play-1000", and "peak-rss KiB".

#include "clock.h"

#include <algorithm>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

double nowMs()
{
    return secondsNow() * 1e3;
}

// What has been read of the program's screen: frames begin with the step
// line at the top left and end with the cursor put back on row 22.
struct Screen {
    int master = -1;
    std::string pending;     // not yet parsed
    long long drawing = -1;  // the step of a frame begun, not yet whole
    long long shown = -1;    // the step of the last whole frame
    long frames = 0;         // whole frames read
};

const std::string stepLine = "\x1b[1;1Hstep: ";
const std::string frameEnd = "\x1b[22;1H";

void parse(Screen *s)
{
    size_t at = 0;
    for (;;) {
        const size_t step = s->pending.find(stepLine, at), end = s->pending.find(frameEnd, at);
        if (step == std::string::npos && end == std::string::npos)
            break;
        if (step < end) {
            size_t digits = step + stepLine.size();
            while (digits < s->pending.size() && s->pending[digits] >= '0' && s->pending[digits] <= '9')
                ++digits;
            if (digits == s->pending.size()) {
                at = step;  // the number may go on in the next read
                break;
            }
            s->drawing = atoll(s->pending.c_str() + step + stepLine.size());
            at = digits;
        } else {
            if (s->drawing >= 0) {
                s->shown = s->drawing;
                s->drawing = -1;
                ++s->frames;
            }
            at = end + frameEnd.size();
        }
    }
    const size_t keep = s->pending.size() > 16 ? s->pending.size() - 16 : 0;
    s->pending.erase(0, std::max(at, keep));
}

// Reads until done() holds; false after timeoutMs.
template <class Done>
bool readUntil(Screen *s, Done done, double timeoutMs)
{
    const double deadline = nowMs() + timeoutMs;
    char buffer[1 << 16];
    while (!done()) {
        const double left = deadline - nowMs();
        if (left <= 0)
            return false;
        pollfd p = {s->master, POLLIN, 0};
        if (poll(&p, 1, (int)left + 1) <= 0)
            continue;
        const ssize_t n = read(s->master, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        s->pending.append(buffer, (size_t)n);
        parse(s);
    }
    return true;
}

void send(const Screen &s, const std::string &keys)
{
    if (write(s.master, keys.data(), keys.size()) != (ssize_t)keys.size())
        perror("write");
}

// Sends keys and waits for the frame of step; the milliseconds it took, or
// -1 when it did not come.
double frameAfter(Screen *s, const std::string &keys, long long step)
{
    s->shown = -1;
    const double start = nowMs();
    send(*s, keys);
    if (!readUntil(s, [&] { return s->shown == step; }, 120000))
        return -1;
    return nowMs() - start;
}

struct Figure {
    const char *name;
    std::vector<double> ms;
};

void report(const Figure &f)
{
    std::vector<double> v = f.ms;
    std::sort(v.begin(), v.end());
    printf("%s %.2f %.2f\n", f.name, v[v.size() / 2], v.back());
}

// Plays from step 0 for about `ms` and says how many steps and frames a second.
void play(Screen *s, const char *name, const std::string &paceKeys, double ms)
{
    if (frameAfter(s, "\x1b[H", 0) < 0)
        return;
    send(*s, paceKeys);  // taken before the Space that follows
    const long framesBefore = s->frames;
    const double start = nowMs();
    send(*s, " ");
    readUntil(s, [] { return false; }, ms);
    const double seconds = (nowMs() - start) / 1000;
    const long long reached = s->shown;
    const long frames = s->frames - framesBefore;
    send(*s, " ");
    readUntil(s, [] { return false; }, 300);  // what was on its way when play paused
    printf("%s %.0f %.0f\n", name, (double)reached / seconds, (double)frames / seconds);
}

// The most memory the process has held, from /proc.
long peakRssKiB(pid_t pid)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE *status = fopen(path, "r");
    long kib = -1;
    char line[256];
    while (status != nullptr && fgets(line, sizeof line, status) != nullptr)
        if (sscanf(line, "VmHWM: %ld kB", &kib) == 1)
            break;
    if (status != nullptr)
        fclose(status);
    return kib;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 4) {
        fprintf(stderr, "usage: watch_latency COMPANION FOLDER RUNS\n");
        return 2;
    }
    const int runs = atoi(argv[3]);
    winsize size = {};
    size.ws_row = 30;
    size.ws_col = 80;
    Screen s;
    const pid_t pid = forkpty(&s.master, nullptr, nullptr, &size);
    if (pid == 0) {
        setenv("TERM", "xterm", 1);
        if (chdir(argv[2]) == 0)
            execl(argv[1], argv[1], "watch", (char *)nullptr);
        _exit(127);
    }
    // The first End may come while the search is still being counted: it
    // walks on to the end, or to the budget, showing how far it has got.
    if (!readUntil(&s, [&] { return s.shown == 0; }, 60000)) {
        fprintf(stderr, "no first frame\n");
        return 1;
    }
    const double firstStart = nowMs();
    send(s, "\x1b[F");
    if (!readUntil(&s, [&] { return s.shown > 0; }, 600000)) {
        fprintf(stderr, "End went nowhere\n");
        return 1;
    }
    const double firstEnd = nowMs() - firstStart;
    const long long last = s.shown;
    printf("last-step %lld\nfirst-end %.2f %.2f\n", last, firstEnd, firstEnd);

    Figure end = {"end", {}}, go = {"g", {}}, back = {"back", {}};
    for (int run = 0; run < runs; ++run) {
        if (frameAfter(&s, "\x1b[H", 0) < 0) {
            fprintf(stderr, "Home went nowhere\n");
            return 1;
        }
        end.ms.push_back(frameAfter(&s, "\x1b[F", last));
        // g with a step in the second half, different each run, just past
        // a saved place's interval; the keys go in one write.
        const long long target = last / 2 + (last / 2) * run / (runs + 1) + 200;
        go.ms.push_back(frameAfter(&s, "g" + std::to_string(target) + "\r", target));
        back.ms.push_back(frameAfter(&s, "\x1b[D", target - 1));
    }
    for (const Figure &f : {end, go, back}) {
        if (std::find(f.ms.begin(), f.ms.end(), -1.0) != f.ms.end()) {
            fprintf(stderr, "%s: a frame did not come\n", f.name);
            return 1;
        }
        report(f);
    }
    play(&s, "play-fastest", std::string(12, '+'), 2000);
    play(&s, "play-1000", std::string(12, '+') + "-", 2000);
    printf("peak-rss %ld\n", peakRssKiB(pid));
    send(s, "q");
    readUntil(&s, [] { return false; }, 200);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return 0;
}
