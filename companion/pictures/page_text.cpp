/*
 * Holds the search page's fixed text as three raw string constants: a style sheet, a body of
 * controls and a script. The script reads the SEARCH object placed beside it, unpacks the recorded
 * moves, rebuilds any step's board by replaying moves from a checkpoint, and redraws the stepper's
 * screen, the status line and the words for each step. The body's element ids and data-action
 * names are the ones the script looks up, so a name changed on one side alone breaks the page.
 */
#include "page_text.h"

// #screen .placed colours the digits the search put in open cells, the class draw gives them;
// #keys[hidden] is needed because #keys sets display: inline-block, which would otherwise show the
// key list even while hidden.
const char pageStyle[] = R"CSS(body { font-family: sans-serif; margin: 1.2em; background: #f4f4f4; color: #111111; }
h1 { font-size: 1.2em; margin: 0 0 0.6em 0; }
#screen { display: inline-block; margin: 0; padding: 0.5em 1em; background: #000000; color: #c0c0c0;
          font-family: monospace; font-size: 16px; line-height: 1.25; }
#screen .placed { color: #00ff00; }
#status { font-weight: bold; margin: 0.6em 0 0.2em 0; }
#words { max-width: 62em; margin: 0.2em 0; font-family: monospace; }
#note { min-height: 1.3em; margin: 0.2em 0; color: #a00000; }
nav { margin: 0.3em 0; }
nav button, nav form { margin: 0.1em 0.2em 0.1em 0; }
nav form { display: inline; }
#keys { background: #ffffff; border: 1px solid #c0c0c0; padding: 0.5em; display: inline-block; }
#keys[hidden] { display: none; }
)CSS";

// Each button's data-action names an entry of the script's actions, and its title lists the keys
// the script maps to that same action. The goto form is read by the script's submit listener,
// which takes digits only; title, screen, status, note and words start empty and are filled by the
// script.
const char pageBody[] = R"HTML(<main>
<h1 id="title"></h1>
<pre id="screen" aria-label="the stepper's screen"></pre>
<p id="status"></p>
<nav>
<button type="button" data-action="first" title="Home">first</button>
<button type="button" data-action="back100" title="Page Up">100 back</button>
<button type="button" data-action="previous" title="Left, h, Backspace">previous</button>
<button type="button" data-action="play" title="Space" id="play">play</button>
<button type="button" data-action="next" title="Right, l, Enter">next</button>
<button type="button" data-action="on100" title="Page Down">100 on</button>
<button type="button" data-action="last" title="End">last</button>
</nav>
<nav>
<button type="button" data-action="previousSolution" title="N">previous solution</button>
<button type="button" data-action="nextSolution" title="n">next solution</button>
<button type="button" data-action="previousDeadEnd" title="D">previous dead end</button>
<button type="button" data-action="nextDeadEnd" title="d">next dead end</button>
<button type="button" data-action="slower" title="-">slower</button>
<button type="button" data-action="faster" title="+">faster</button>
<form id="goto"><label>step <input id="goto-step" inputmode="numeric" size="10" autocomplete="off"></label>
<button type="submit" title="g, then the number and Enter">go</button></form>
<button type="button" data-action="keys" title="?">keys</button>
</nav>
<p id="note" role="status"></p>
<p id="words"></p>
<pre id="keys" hidden>  Right, l, Enter       next step
  Left, h, Backspace    previous step
  Page Down, Page Up    100 steps on, 100 back
  Home, End             the first step, the last step
  n, N                  next, previous solution step
  d, D                  next, previous dead end: a step whose cell admits no digit
  g                     go to a step: its number, then Enter (Escape cancels)
  Space                 play, pause (a move pauses too)
  +, -                  faster, slower
  ?                     this list
The address follows the step shown: page.html#step=N opens at step N.</pre>
</main>
)HTML";

// A move is one character whose code, after codes above 92 and above 60 each drop by one and 35 is
// taken off, packs below 81 the depths to back up (code / 9) and the digit (code % 9 + 1): code 20
// is back 2, digit 3; a larger code is followed by two characters holding those two values.
// advance applies one move to a place; places kept every 1024 steps let placeOf rebuild any step
// with at most 1023 advances. Playing derives the due step from elapsed time and pace.
const char pageScript[] = R"JS("use strict";
(function () {
  const S = SEARCH, OPEN = S.open.length, P = S.phrases, count = S.to - S.from + 1;
  const byId = (id) => document.getElementById(id);

  // The moves: see search_page.h.
  function codeOf(text, at) {
    let c = text.charCodeAt(at);
    if (c > 92) --c;
    if (c > 60) --c;
    return c - 35;
  }
  const moveBack = new Uint8Array(count), moveDigit = new Uint8Array(count);
  for (let i = 0, at = 0; i < count; ++i) {
    const c = codeOf(S.moves, at++);
    if (c < 81) {
      moveBack[i] = (c / 9) | 0;
      moveDigit[i] = c % 9 + 1;
    } else {
      moveBack[i] = codeOf(S.moves, at++);
      moveDigit[i] = codeOf(S.moves, at++);
    }
  }

  // A step's place in the search: its depth, the digit at each depth, the
  // step at which each depth's cell was reached, the solution steps so far
  // (this one included) and the dead ends before it.
  function newPlace() {
    return {step: 0, depth: 0, solutions: 0, deadEnds: 0, digits: new Uint8Array(82), stepAt: new Float64Array(82)};
  }
  function copyPlace(from, to) {
    to.step = from.step;
    to.depth = from.depth;
    to.solutions = from.solutions;
    to.deadEnds = from.deadEnds;
    to.digits.set(from.digits);
    to.stepAt.set(from.stepAt);
  }
  const first = newPlace();
  first.step = S.start.step;
  first.depth = S.start.depth;
  first.solutions = S.start.solutions;
  first.deadEnds = S.start.deadEnds;
  first.digits.set(S.start.digits);
  first.stepAt.set(S.start.stepAt);

  function advance(place) {
    const k = place.step - S.from, back = moveBack[k];
    if (place.depth < OPEN && back > 0) ++place.deadEnds;
    const at = place.depth - back;
    place.digits[at] = moveDigit[k];
    for (let d = at + 1; d < place.depth; ++d) place.digits[d] = 0;
    place.depth = at + 1;
    ++place.step;
    if (place.depth === OPEN) ++place.solutions;
    else place.stepAt[place.depth] = place.step;
  }

  // Each step's kind, and a place every CHECK steps to start from.
  const SOLUTION = 1, DEAD_END = 2, CHECK = 1024;
  const kinds = new Uint8Array(count), checkpoints = [];
  {
    const place = newPlace();
    copyPlace(first, place);
    for (let i = 0; i < count; ++i) {
      if (i % CHECK === 0) {
        const kept = newPlace();
        copyPlace(place, kept);
        checkpoints.push(kept);
      }
      kinds[i] = place.depth === OPEN ? SOLUTION : moveBack[i] > 0 ? DEAD_END : 0;
      if (i + 1 < count) advance(place);
    }
  }
  function placeOf(step) {
    const place = newPlace();
    copyPlace(checkpoints[((step - S.from) / CHECK) | 0], place);
    while (place.step < step) advance(place);
    return place;
  }
  function kindOf(step) {
    return kinds[step - S.from];
  }

  const isOpen = new Uint8Array(81);
  for (const cell of S.open) isOpen[cell] = 1;
  function boardOf(place) {
    const board = new Int8Array(81);
    for (let cell = 0; cell < 81; ++cell) board[cell] = S.givens.charCodeAt(cell) - 48;
    for (let d = 0; d < place.depth && d < OPEN; ++d) board[S.open[d]] = place.digits[d];
    return board;
  }

  // The placement rule, where it looks first: the column, the row, the box.
  function conflict(board, row, column, value) {
    for (let r = 0; r < 9; ++r) if (board[r * 9 + column] === value) return ["inColumn", r, column];
    for (let c = 0; c < 9; ++c) if (board[row * 9 + c] === value) return ["inRow", row, c];
    const top = row - row % 3, left = column - column % 3;
    for (let r = top; r < top + 3; ++r)
      for (let c = left; c < left + 3; ++c) if (board[r * 9 + c] === value) return ["inBox", r, c];
    return null;
  }
  function fill(phrase, values) {
    return phrase.replace(/\{(\w+)\}/g, (all, name) => (name in values ? String(values[name]) : all));
  }
  const rowOf = (cell) => (cell / 9) | 0, columnOf = (cell) => cell % 9;

  // What the step does, in the trace's words: the search walked on from it
  // with the rule, to the next step.
  function wordsOf(place) {
    const board = boardOf(place);
    let text = "", afterColon = false;
    const item = (phrase, values) => {
      text += (afterColon ? P.separatorAfterColon : P.separator) + fill(phrase, values || {});
      afterColon = text.endsWith(":");
    };
    const backTo = (depth) => {
      const cell = S.open[depth];
      item(P.back, {step: place.stepAt[depth], row: rowOf(cell), column: columnOf(cell)});
    };
    let depth = place.depth;
    if (depth === OPEN) {
      text = fill(P.solution, {solution: place.solutions});
      --depth;
      if (depth >= 0) backTo(depth);
    } else {
      const cell = S.open[depth];
      text = fill(P.cell, {row: rowOf(cell), column: columnOf(cell)});
      afterColon = true;
    }
    while (depth >= 0) {
      const cell = S.open[depth], row = rowOf(cell), column = columnOf(cell);
      for (let digit = board[cell] + 1; digit <= 9; ++digit) {
        const found = conflict(board, row, column, digit);
        if (found === null) {
          item(P.placed, {digit: digit});
          return text;
        }
        item(P[found[0]], {digit: digit, atRow: found[1], atColumn: found[2]});
      }
      item(board[cell] === 0 ? P.deadEnd : P.noDigitLeft);
      board[cell] = 0;
      if (--depth >= 0) backTo(depth);
    }
    if (P.complete !== null) item(P.complete);
    return text;
  }

  // The stepper's screen: the step line, the board view, the banner.
  const screen = byId("screen"), stepLine = document.createElement("span"), banner = document.createElement("span");
  const cells = new Array(81);
  screen.append(stepLine, "\n");
  {
    let at = 0;
    for (const [fieldAt, cell] of S.view.cells) {
      screen.append(S.view.text.slice(at, fieldAt + 1));
      const span = document.createElement("span");
      span.dataset.row = rowOf(cell);
      span.dataset.column = columnOf(cell);
      cells[cell] = span;
      screen.append(span);
      at = fieldAt + 2;
    }
    screen.append(S.view.text.slice(at), "\n", banner);
  }
  const numbered = (line, n) => line.prefix + String(n).padStart(line.width);

  let shown = newPlace(), playing = false, pace = S.firstPace, playFrom = 0, playStartMs = 0, note = "";
  const pageEnd = P.complete !== null;  // the page holds the search's last step

  function statusText() {
    const kind = kindOf(shown.step), more = S.complete ? "" : " or more";
    let text = "step " + shown.step + " of " + (S.complete ? S.steps : "more than " + S.steps) + ", depth " +
      shown.depth + ", solutions " + shown.solutions + " of " + S.solutions + more + ", dead ends " +
      (shown.deadEnds + (kind === DEAD_END ? 1 : 0)) + " of " + S.deadEnds + more;
    if (playing) {
      const rate = S.paces[pace];
      text += rate === 0 ? ", playing as fast as the page goes" : ", playing " + rate + " step" + (rate === 1 ? "" : "s") + "/s";
    }
    return text;
  }

  function draw() {
    stepLine.textContent = numbered(S.stepLine, shown.step);
    const board = boardOf(shown);
    for (let cell = 0; cell < 81; ++cell) {
      const digit = board[cell];
      cells[cell].textContent = digit > 0 ? String(digit) : " ";
      cells[cell].className = "cell " + (!isOpen[cell] ? "given" : digit > 0 ? "placed" : "open");
    }
    const before = shown.solutions - (shown.depth === OPEN ? 1 : 0);
    banner.textContent = before > 0 ? numbered(S.banner, before) : "";
    byId("status").textContent = statusText();
    byId("words").textContent = wordsOf(shown);
    byId("note").textContent = note;
    byId("play").textContent = playing ? "pause" : "play";
    document.body.dataset.step = String(shown.step);
    if (!playing) followAddress();
  }

  // A browser takes only so many changes of the address in a while: it
  // follows the step shown a few times a second at most. An address given
  // meanwhile (a link, the address bar) is the reader's, not written over:
  // its hashchange moves the page there.
  let addressDue = false, addressKnown = location.hash;
  function followAddress() {
    if (addressDue) return;
    addressDue = true;
    setTimeout(() => {
      addressDue = false;
      if (location.hash !== addressKnown) return;
      const address = "#step=" + shown.step;
      if (location.hash !== address) history.replaceState(null, "", address);
      addressKnown = address;
    }, 250);
  }

  function show(step) {
    if (step === shown.step + 1) advance(shown);
    else if (step !== shown.step) shown = placeOf(step);
    draw();
  }

  // Moves within the page; one that cannot be made says why.
  function goTo(step) {
    if (step > S.to) {
      note = pageEnd ? "the search ends at step " + S.to :
        "this page ends at step " + S.to + "; the search goes on: a page with --from " + S.to + " shows more";
      step = S.to;
    } else if (step < S.from) {
      note = "this page starts at step " + S.from;
      step = S.from;
    } else {
      note = "";
    }
    show(step);
  }
  function find(kind, direction) {
    for (let step = shown.step + direction; step >= S.from && step <= S.to; step += direction)
      if (kindOf(step) === kind) return step;
    return -1;
  }
  function goToFound(kind, direction, what) {
    const step = find(kind, direction);
    if (step < 0) {
      note = "no " + what + (direction > 0 ? " after" : " before") + " this step on this page";
      draw();
    } else {
      note = "";
      show(step);
    }
  }

  function pause() {
    playing = false;
    draw();
  }
  function play() {
    if (shown.step >= S.to) {
      goTo(S.to + 1);
      return;
    }
    playing = true;
    playFrom = shown.step;
    playStartMs = performance.now();
    note = "";
    draw();
    requestAnimationFrame(tick);
  }
  function tick(now) {
    if (!playing) return;
    const rate = S.paces[pace];
    let due;
    if (rate === 0) {
      const until = performance.now() + 8;
      while (shown.step < S.to && performance.now() < until) advance(shown);
      due = shown.step;
    } else {
      // a frame's time may be from before play began
      due = Math.min(S.to, playFrom + Math.floor(Math.max(0, now - playStartMs) * rate / 1000));
    }
    show(due);
    if (due >= S.to) {
      playing = false;
      goTo(S.to + 1);
      return;
    }
    requestAnimationFrame(tick);
  }
  function changePace(faster) {
    const next = pace + (faster ? 1 : -1);
    if (next < 0 || next >= S.paces.length) return;
    pace = next;
    if (playing) {
      playFrom = shown.step;
      playStartMs = performance.now();
    }
    draw();
  }

  const actions = {
    next: () => goTo(shown.step + 1),
    previous: () => goTo(shown.step - 1),
    on100: () => goTo(shown.step + 100),
    back100: () => goTo(shown.step - 100),
    first: () => goTo(S.from),
    last: () => goTo(S.to),
    nextSolution: () => goToFound(SOLUTION, 1, "solution"),
    previousSolution: () => goToFound(SOLUTION, -1, "solution"),
    nextDeadEnd: () => goToFound(DEAD_END, 1, "dead end"),
    previousDeadEnd: () => goToFound(DEAD_END, -1, "dead end"),
    play: () => (playing ? pause() : play()),
    faster: () => changePace(true),
    slower: () => changePace(false),
    keys: () => { byId("keys").hidden = !byId("keys").hidden; },
    typeStep: () => { const input = byId("goto-step"); input.focus(); input.select(); },
  };
  const moves = new Set(["next", "previous", "on100", "back100", "first", "last", "nextSolution",
                         "previousSolution", "nextDeadEnd", "previousDeadEnd", "typeStep"]);
  function act(name) {
    if (moves.has(name) && playing) playing = false;
    actions[name]();
  }
  const keys = {
    ArrowRight: "next", l: "next", Enter: "next", ArrowLeft: "previous", h: "previous", Backspace: "previous",
    PageDown: "on100", PageUp: "back100", Home: "first", End: "last", n: "nextSolution", N: "previousSolution",
    d: "nextDeadEnd", D: "previousDeadEnd", g: "typeStep", " ": "play", "+": "faster", "-": "slower", "?": "keys",
  };

  document.addEventListener("keydown", (event) => {
    const target = event.target;
    if (target && target.id === "goto-step") {
      if (event.key === "Escape") {
        target.value = "";
        target.blur();
      }
      return;
    }
    if (event.ctrlKey || event.metaKey || event.altKey) return;
    if (target && target.tagName === "BUTTON" && (event.key === "Enter" || event.key === " ")) return;
    const name = keys[event.key];
    if (name === undefined) return;
    event.preventDefault();
    act(name);
  });
  for (const button of document.querySelectorAll("button[data-action]"))
    button.addEventListener("click", () => act(button.dataset.action));
  byId("goto").addEventListener("submit", (event) => {
    event.preventDefault();
    const input = byId("goto-step"), text = input.value.trim();
    input.blur();
    input.value = "";
    if (/^\d+$/.test(text)) {
      playing = false;
      goTo(Number(text));
    }
  });

  function stepInAddress() {
    const found = /^#step=(\d+)$/.exec(location.hash);
    return found ? Number(found[1]) : S.from;
  }
  window.addEventListener("hashchange", () => {
    addressKnown = location.hash;
    const step = stepInAddress();
    if (step !== shown.step) {
      playing = false;
      goTo(step);
    }
  });

  byId("title").textContent = S.name + ": the stepper's search" +
    (S.from > 0 || !pageEnd ? ", steps " + S.from + " to " + S.to : "");
  shown = placeOf(S.from);
  goTo(stepInAddress());
  document.body.dataset.ready = "1";
})();
)JS";
