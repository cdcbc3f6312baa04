/*
 * Starts a headless Chromium as a child process and drives one page of it through the DevTools
 * protocol, with JSON commands and answers on a pair of pipes. The constructor forks and execs the
 * browser, then creates a blank page target and attaches to it. That sets `session`, which every
 * later in-session command carries, so it must be done before open, evaluate, press or type.
 * `call` gives each command a fresh id and reads answers into `pending` until one carries that id;
 * every other message read on the way is dropped. The destructor asks the browser to close, waits
 * up to ten seconds, kills the whole process group and removes the profile folder.
 */
#include "browser.h"

#include "json_text.h"
#include "scratch.h"
#include "text.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// One key as press sends it: the DOM key name, the DOM code and the Windows virtual key code.
struct KeyCode {
    const char *key, *code;
    int virtualKey;
};
// Keys found here get a code and a virtual key code; any other key is sent with its key name
// alone, plus text when it is one character.
const KeyCode namedKeys[] = {
    {"ArrowRight", "ArrowRight", 39}, {"ArrowLeft", "ArrowLeft", 37}, {"PageDown", "PageDown", 34},
    {"PageUp", "PageUp", 33},         {"Home", "Home", 36},           {"End", "End", 35},
    {"Enter", "Enter", 13},           {"Backspace", "Backspace", 8},  {"Escape", "Escape", 27},
    {" ", "Space", 32},
};

}  // namespace

Browser::Browser()
{
    // Made before the fork, so the child's --user-data-dir and the destructor's removeTree name
    // the same folder.
    profile = scratchFolder("chromium-profile");
    int toBrowser[2], fromBrowser[2];
    // On failure pid, commands and answers stay -1: later writes fail, call returns "" and the
    // destructor kills nothing.
    if (pipe(toBrowser) != 0 || pipe(fromBrowser) != 0)
        return;
    pid = fork();
    if (pid == 0) {
        // A group of its own, so that kill(-pid) in the destructor also reaches any helper
        // processes the browser starts.
        setpgid(0, 0);
        // the pipe's ends where the browser looks for them: 3 it reads, 4 it writes
        const int in = dup(toBrowser[0]), out = dup(fromBrowser[1]);
        dup2(in, 3);
        dup2(out, 4);
        // Every other inherited descriptor is closed, the original pipe ends among them. If the
        // child held the write end of its own input pipe, that pipe would never report end of
        // file.
        for (int fd = 5; fd < 1024; ++fd)
            close(fd);
        // The browser's own log text goes to /dev/null and does not mix with the test's output.
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        const std::string userData = "--user-data-dir=" + profile;
        execlp(CHROMIUM, "chromium", "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
               "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync",
               "--remote-debugging-pipe", userData.c_str(), "about:blank", (char *)nullptr);
        // Reached only when execlp fails. _exit leaves the parent's exit handlers and stdio
        // buffers, copied into the child, untouched.
        _exit(127);
    }
    // The parent sets the group as well, so it exists whichever process runs first.
    setpgid(pid, pid);
    // With the child's ends closed here, a browser that exits shows up as end of file on answers
    // instead of a wait until the timeout.
    close(toBrowser[0]);
    close(fromBrowser[1]);
    commands = toBrowser[1];
    answers = fromBrowser[0];
    // Browser-level commands (inSession false), since no session exists until attachToTarget
    // answers.
    const std::string target = call("Target.createTarget", "{\"url\":\"about:blank\"}", false);
    const std::string targetId = jsonString(target, "targetId");
    session = jsonString(call("Target.attachToTarget", "{\"targetId\":\"" + targetId + "\",\"flatten\":true}", false),
                         "sessionId");
}

Browser::~Browser()
{
    if (pid > 0) {
        // Closing gets 5 s to be answered; then exit is checked every 20 ms for up to 10 s before
        // the group is killed and reaped.
        call("Browser.close", "{}", false, 5000);
        const long deadline = nowMs() + 10000;
        int status;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (nowMs() > deadline) {
                kill(-pid, SIGKILL);
                waitpid(pid, &status, 0);
                break;
            }
            usleep(20000);
        }
        // Sent even after a clean exit, for processes still in the group.
        kill(-pid, SIGKILL);  // any helper process it left
    }
    if (commands >= 0)
        close(commands);
    if (answers >= 0)
        close(answers);
    // Removed only after the browser is gone, so nothing is still writing into the profile.
    removeTree(profile);
}

int Browser::send(const std::string &method, const std::string &params, bool inSession)
{
    // Ids start at 1, which leaves 0 free to mean "not sent".
    const int id = ++lastId;
    std::string message = "{\"id\":" + std::to_string(id) + ",\"method\":\"" + method + "\",\"params\":" + params;
    if (inSession)
        message += ",\"sessionId\":\"" + session + "\"";
    message += "}";
    // The NUL is the end-of-message mark the pipe protocol expects.
    message += '\0';
    // A write may take only part of the message. On an error the message may be half sent, and 0
    // is returned.
    for (size_t sent = 0; sent < message.size();) {
        const ssize_t n = write(commands, message.data() + sent, message.size() - sent);
        if (n <= 0)
            return 0;
        sent += (size_t)n;
    }
    return id;
}

std::string Browser::call(const std::string &method, const std::string &params, bool inSession, int timeoutMs)
{
    const int id = send(method, params, inSession);
    if (id == 0)
        return "";
    // The trailing comma keeps ids apart: for id 1 the prefix is {"id":1, which an answer starting
    // {"id":12, does not match. This relies on the browser writing the id first.
    const std::string wanted = "{\"id\":" + std::to_string(id) + ",";
    const long deadline = nowMs() + timeoutMs;
    for (;;) {
        // Complete messages already buffered are checked before any read. A non-matching message
        // is erased, whether it is an event or the answer to a command sent earlier with send.
        for (size_t end; (end = pending.find('\0')) != std::string::npos;) {
            const std::string answer = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (answer.rfind(wanted, 0) == 0)
                return answer;
        }
        // The time left is worked out again each round, so all the reads together stay within
        // timeoutMs.
        const long left = deadline - nowMs();
        struct pollfd p = {answers, POLLIN, 0};
        if (left <= 0 || poll(&p, 1, (int)left) <= 0)
            return "";
        char buffer[65536];
        const ssize_t n = read(answers, buffer, sizeof buffer);
        if (n <= 0)
            return "";
        // A message cut off at the end of a read waits in pending for its remaining bytes.
        pending.append(buffer, (size_t)n);
    }
}

namespace {

bool waitFor(Browser &b, const std::string &ready, long deadline)
{
    while (nowMs() < deadline) {
        // String() makes both the number 1 and the string "1" come back as "1". The deadline
        // passed in is shared with the caller's other waits.
        if (b.evaluate("String(" + ready + ")") == "1")
            return true;
        usleep(20000);
    }
    return false;
}

}  // namespace

bool Browser::open(const std::string &url, const std::string &ready, int timeoutMs)
{
    // A blank page between, or an address that differs only in its fragment
    // would move within the page open now, and the old page be found ready.
    const long deadline = nowMs() + timeoutMs;
    // One deadline covers both navigations and both waits.
    call("Page.navigate", "{\"url\":\"about:blank\"}");
    if (!waitFor(*this, "location.href === 'about:blank' ? 1 : 0", deadline))
        return false;
    call("Page.navigate", "{\"url\":" + jsonQuoted(url) + "}");
    return waitFor(*this, ready, deadline);
}

std::string Browser::evaluate(const std::string &script)
{
    const std::string answer =
        call("Runtime.evaluate", "{\"expression\":" + jsonQuoted(script) + ",\"returnByValue\":true}");
    // Only string-typed results match; any other type, or no answer at all, gives "".
    const size_t result = answer.find("\"result\":{\"result\":{\"type\":\"string\"");
    return result == std::string::npos ? "" : jsonString(answer.substr(result), "value");
}

void Browser::press(const std::string &key)
{
    std::string fields = "\"key\":" + jsonQuoted(key);
    for (const KeyCode &k : namedKeys)
        if (key == k.key)
            fields += ",\"code\":\"" + std::string(k.code) + "\",\"windowsVirtualKeyCode\":" +
                      std::to_string(k.virtualKey);
    // Single characters and Enter carry text, so they also type into the page; Enter's text is
    // "\r".
    if (key.size() == 1 || key == "Enter")
        fields += ",\"text\":" + jsonQuoted(key == "Enter" ? "\r" : key);
    call("Input.dispatchKeyEvent", "{\"type\":\"keyDown\"," + fields + "}");
    call("Input.dispatchKeyEvent", "{\"type\":\"keyUp\"," + fields + "}");
}

void Browser::type(const std::string &text)
{
    // Inserts the text directly, with no key events.
    call("Input.insertText", "{\"text\":" + jsonQuoted(text) + "}");
}
