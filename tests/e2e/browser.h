#ifndef TESTS_E2E_BROWSER_H
#define TESTS_E2E_BROWSER_H

// Debian's headless Chromium driven through its DevTools protocol over a
// pipe (--remote-debugging-pipe: commands on its descriptor 3, answers on
// 4, each a JSON text ended by a NUL): one page, opened at an address,
// scripts evaluated in it and keys pressed. The browser runs in a process
// group of its own with a new profile folder; both go with the object,
// pass or fail.

#include <string>
#include <sys/types.h>

struct Browser {
    pid_t pid = -1;
    int commands = -1, answers = -1;
    std::string profile;
    std::string pending;  // answers read past the last one taken
    std::string session;  // the page's session
    int lastId = 0;

    Browser();
    ~Browser();
    Browser(const Browser &) = delete;
    Browser &operator=(const Browser &) = delete;

    // The answer to one command (a session's when inSession); "" after
    // timeoutMs without one.
    std::string call(const std::string &method, const std::string &params, bool inSession = true,
                     int timeoutMs = 20000);
    // A command of the page's session sent without waiting for its answer,
    // which the next call passes over; its id, or 0 when it could not be sent.
    int send(const std::string &method, const std::string &params, bool inSession = true);
    // Opens url afresh, even where only its fragment differs from the page
    // open now, and waits until `ready` (a script) evaluates to "1".
    bool open(const std::string &url, const std::string &ready, int timeoutMs = 20000);
    // The string a script evaluates to ("" when it is not a string).
    std::string evaluate(const std::string &script);
    // A key pressed and released: a DOM key name ("ArrowRight", "n", " ").
    void press(const std::string &key);
    // Text typed into the element that has the focus.
    void type(const std::string &text);
};

#endif
