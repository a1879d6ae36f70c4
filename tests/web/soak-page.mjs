// The page soaked with random input, as the desktop's windows are: pointer moves, presses,
// drags and releases on and beside the board, right clicks, touches, the page's keys and
// the board's, Tab, every button, the two lists, typed figures, the colour dialog and the
// About box, and addresses set from outside, valid, invalid and hostile, also under a
// dialog. Each event is real input through puppeteer (or a change of location.hash, as the
// address bar makes it), never a call into the page's script. After every event the page
// must be in a state its rules allow; every 250 events and at the end its address must
// open in a second tab to what the board shows, and that must be what the trace tool gives
// for the same points and step; the JS heap and the DOM must stay within their bounds.
//
// Usage: node soak-page.mjs [--count EVENTS] [--seed SEED] [--browser chromium|firefox]
//                           [--page build/web/index.html] [--trace gridwell-trace]
// The events follow from the seed and the page's answers, so a seed repeats a run; only
// Play's timer, which steps by the clock, can make two runs differ in a step.
// Ends with "page soak: 1 passed, 0 failed" (or "0 passed, 1 failed"); a failure prints
// the seed, the event, the broken rule, the events before it and the command that repeats
// it, and the exit status is non-zero.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { launch } from './lib/browser.mjs';
import { litCells, clientPoint } from './lib/page.mjs';
import { Random } from './lib/random.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const checkout = path.resolve(here, '..', '..');
const option = (name, fallback) => {
  const at = process.argv.indexOf('--' + name);
  return at > 0 ? process.argv[at + 1] : fallback;
};
const count = Number(option('count', '20000'));
const seedText = option('seed', '1');
const browserName = option('browser', 'chromium');
const pageFile = path.resolve(option('page', path.join(checkout, 'build', 'web', 'index.html')));
const trace = path.resolve(option('trace', process.env.GRIDWELL_TRACE ||
                                  path.join(checkout, 'build', 'native', 'tools', 'gridwell-trace')));
const pageUrl = pathToFileURL(pageFile).href;

// The whole page on the screen, also with the step table, the help (with its embedding and
// offline use), a notice, a typed figure's error, the exercise row and the error chart
// open, about 3400 pixels, so that no control needs a scroll: taller than wide, the column
// under the board; the board shows its 500 pixels at 744 CSS pixels, not one to one.
const VIEWPORT = { width: 800, height: 4000, deviceScaleFactor: 1 };
const BOARD_PIXELS = 500;
const CHECK_EVERY = 250;      // events between two openings of the address in a second tab
const MEASURE_EVERY = 5000;   // events between two measurements of the heap and the DOM
const RECENT = 20;            // events a failure lists before its own
const FINISHED = 'Finished\r\n';
const REFUSAL = 'Please Right Click Mouse or Click the [Clear] Button first.';
// The trace tool's JSON of a figure this long or longer is compared only at the end.
const LONG_FIGURE = 20000;

// Bounds. The DOM holds a node per Parameters line and five per step table row (its row
// and four cells), up to the last 200 of a long figure's; nothing else in it grows with the
// events, so the rest may not exceed the start's by more than a few nodes: a node left
// behind by one event in some hundreds breaks it.
const MOST_SHOWN = 200;
const OTHER_NODES_SLACK = 50;
// The JS heap after a garbage collection (Chromium only), its objects and its array
// buffers, holds the page's script, the module's instance and the board's small caches,
// which are emptied when full: a few MiB whatever the board shows. It may not grow by more
// than 8 MiB, which a leak of 400 bytes an event would pass within 20000 events. The page
// adds its event listeners once: a few more than at the start (the browser's own) are
// allowed.
const HEAP_SLACK = 8 * 1024 * 1024;
const LISTENERS_SLACK = 10;

// ---- What the page shows, read in one go so that it is one moment's, as one text (which
// the browser hands over faster than an object).

function readPage(full) {
  const $ = (id) => document.getElementById(id);
  const boxOf = (element) => {
    if (!element) return null;
    const r = element.getBoundingClientRect();
    return r.width > 0 && r.height > 0 ? [r.x, r.y, r.width, r.height] : null;
  };
  const about = $('about-dialog'), colour = $('colour-dialog');
  const ids = ['board', 'previous-step', 'next-step', 'fast-forward', 'clear', 'about', 'colour',
               'play', 'speed', 'from-x', 'from-y', 'to-x', 'to-y', 'vertices', 'draw', 'predict',
               'show-steps', 'save-png', 'save-svg', 'save-csv', 'save-markdown', 'help', 'teaching',
               'square', 'hue-bar', 'palette', 'r-slider', 'g-slider', 'b-slider', 'h-slider',
               's-slider', 'v-slider', 'r', 'g', 'b', 'h', 's', 'v', 'ok', 'cancel',
               'colour-close', 'about-ok', 'about-close', 'exercise'];
  const boxes = {};
  for (const id of ids) boxes[id] = boxOf($(id));
  boxes['algorithm-label'] = boxOf(document.querySelector('label[for=algorithm]'));
  boxes['compare-label'] = boxOf(document.querySelector('label[for=compare]'));
  const list = $('parameters'), algorithm = $('algorithm'), rows = $('step-rows').rows;
  const current = $('step-rows').querySelector('[aria-current]');
  const focused = document.activeElement;
  return JSON.stringify({
    status: $('status').textContent,
    lines: list.children.length,
    firstLine: list.firstElementChild?.textContent ?? null,
    linesLeftOut: $('parameters-left-out').textContent,
    parameters: full ? [...list.children].map((line) => line.textContent) : null,
    next: !$('next-step').disabled,
    fastForward: !$('fast-forward').disabled,
    previous: !$('previous-step').disabled,
    play: !$('play').disabled,
    playText: $('play').textContent,
    label: $('board').getAttribute('aria-label'),
    cells: $('board-cells').textContent,
    algorithm: algorithm.selectedIndex,
    algorithmName: algorithm.value,
    algorithmNames: [...algorithm.options].map((o) => o.value),
    algorithmLabel: algorithm.selectedOptions[0]?.text ?? '',
    labels: [...algorithm.options].map((o) => o.text),
    compare: Number($('compare').value),
    compareSummary: $('compare-summary').textContent,
    predict: $('predict').checked,
    score: $('score').textContent,
    stepsShown: !$('steps').hidden,
    presenting: document.documentElement.classList.contains('presenting'),
    exercising: $('exercise').checked,
    stepRows: rows.length,
    firstRow: rows.length ? Number(rows[0].cells[0].textContent) : 0,
    rowsLeftOut: $('steps-left-out').textContent,
    currentRow: current ? current.sectionRowIndex : -1,
    hash: location.hash,
    waiting: !!document.documentElement.dataset.addressWaiting,
    aboutOpen: about.open,
    colourOpen: colour.open,
    focus: focused && focused !== document.body ? focused.id || focused.tagName : '',
    swatch: $('swatch').style.backgroundColor,
    currentColour: $('current').style.backgroundColor,
    beforeColour: $('before').style.backgroundColor,
    fields: ['r', 'g', 'b', 'h', 's', 'v'].map((c) => $(c).value),
    scrolled: scrollX !== 0 || scrollY !== 0,
    boxes,
  });
}

// A tab's reader, made once for its page: a function handed over with each call would be
// compiled again each time.
const readerOf = (page) => page.evaluateHandle('(' + readPage + ')');
const read = async (page, reader, full = false) =>
  JSON.parse(await page.evaluate((reader, full) => reader(full), reader, full));

function countNodes() {
  return { all: document.getElementsByTagName('*').length,
           lines: document.getElementById('parameters').children.length,
           rows: document.getElementById('step-rows').rows.length };
}

// ---- The rules.

class Broken extends Error {
  constructor(rule, seen) {
    super(rule);
    this.seen = seen;
  }
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const rule = (holds, what, seen = '') => { if (!holds) throw new Broken(what, seen); };

// "Line:DDA from (2,3) to (9,6), step 3 of 8; last step lit (4,4)" (a polygon "through
// (2,2), (12,2), (7,9)", a fill "from (12,12) over Circule:Bresenham"), or the board without
// a figure ("Board of 25 by 25 cells, no figure" or ", picking ...").
function figureOf(label) {
  if (label.startsWith('Board of 25 by 25 cells')) return null;
  const cell = '\\(-?\\d+,-?\\d+\\)';
  const match = label.match(new RegExp('^([^ ]+) (?:from ' + cell + '(?: to ' + cell + '| over [^ ,]+)?|' +
                                       'through ' + cell + '(?:, ' + cell + ')*), step (\\d+) of (\\d+)(;|$)'));
  rule(match, 'the board\'s text names a figure or none', label);
  return { label: match[1], step: Number(match[2]), total: Number(match[3]) };
}

// The page's fills keep the cells on the board, their boundary, while no seed is picked.
const isFill = (name) => name.startsWith('flood-fill');
// The kinds of points the algorithms are given: two, a polygon's vertices, a seed.
const pointsKind = (name) => isFill(name) ? 'seed' : name === 'scanline-fill' ? 'vertices' : 'two';

const rgbOf = (css) => {
  const match = css.match(/^rgb\((\d+), (\d+), (\d+)\)$/);
  return match ? match.slice(1).map(Number) : null;
};
const hexOf = (rgb) => rgb.map((c) => c.toString(16).padStart(2, '0')).join('');

// The page's address as the page writes it, in its parts; null for anything else. A fill
// after a figure has that figure in `over`; its points are cells, the figure's pixels are
// made cells too (a pixel's cell is a multiple of 0.05, exactly).
function addressOf(hash) {
  const pixel = '(?:0|[1-9]\\d{0,2})';
  const cell = '-?\\d+(?:\\.\\d+)?';
  const points = '(?:from=(' + pixel + ',' + pixel + ')&to=(' + pixel + ',' + pixel + ')|cells=(' +
                 cell + '(?:,' + cell + ')*)|seed=(' + cell + ',' + cell + '))';
  const figure = (match, at) => {
    if (match[at] !== undefined) {
      const [x1, y1] = match[at].split(',').map(Number), [x2, y2] = match[at + 1].split(',').map(Number);
      return { typed: false, pixels: [x1, y1, x2, y2].map(String),
               points: [Math.max(0, x1 - 20) / 20, Math.max(0, 480 - y1) / 20,
                        Math.max(0, x2 - 20) / 20, Math.max(0, 480 - y2) / 20].map((v) => v.toFixed(2)) };
    }
    const list = (match[at + 2] ?? match[at + 3]).split(',');
    return { typed: true, pixels: null, points: list };
  };
  const tools = '(?:&compare=([a-z0-9-]+))?(&predict=1)?(&steps=1)?$';
  const toolsOf = (match, at) => ({ compare: match[at] ?? null, predict: !!match[at + 1],
                                    steps: !!match[at + 2] });
  const alone = hash.match(new RegExp('^#alg=([a-z0-9-]+)&' + points +
                                      '&step=(0|[1-9]\\d*)&colour=([0-9a-f]{6})' + tools));
  if (alone) {
    const f = figure(alone, 2);
    return { algorithm: alone[1], typed: f.typed, points: f.pixels ?? f.points,
             step: Number(alone[6]), colour: alone[7], over: null, ...toolsOf(alone, 8) };
  }
  const then = hash.match(new RegExp('^#alg=([a-z0-9-]+)&' + points + '&colour=([0-9a-f]{6})' +
                                     '&then=([a-z0-9-]+)&seed=(' + cell + ',' + cell + ')' +
                                     '&step=(0|[1-9]\\d*)(?:&colour=([0-9a-f]{6}))?' + tools));
  if (!then) return null;
  const under = figure(then, 2);
  return { algorithm: then[7], typed: true, points: then[8].split(','), step: Number(then[9]),
           colour: then[10] ?? then[6], ...toolsOf(then, 11),
           over: { algorithm: then[1], points: under.points, colour: then[6] } };
}

// The trace tool's arguments for an address's figure: its points, and a fill's figure under.
const figureArgs = (address) => [
  ...address.points, ...(address.typed ? [] : ['--pixels']),
  ...(address.over ? ['--over', address.over.algorithm, ...address.over.points,
                      '#' + address.over.colour] : [])];

const FIELD_LIMITS = [255, 255, 255, 360, 100, 100];

// The Parameters lines a long figure's list leaves out, as its notice says, and all its lines.
const linesLeftOut = (s) => Number(/first (\d+) lines/.exec(s.linesLeftOut)?.[1] ?? 0);
const linesOf = (s) => linesLeftOut(s) + s.lines;

// The rules every state must keep, whatever the events were.
function checkState(s) {
  const figure = figureOf(s.label);
  if (figure) {
    rule(figure.label === s.algorithmLabel, 'the figure is the listed algorithm\'s',
         s.label + ' with ' + s.algorithmLabel + ' listed');
    rule(figure.step <= figure.total, 'no more steps taken than the figure has', s.label);
    rule(linesOf(s) === figure.step + 1 && (linesLeftOut(s) > 0 || s.firstLine?.startsWith('[Init]:')),
         'the Parameters list holds the [Init]: line and a line per step taken',
         s.lines + ' lines, the first ' + JSON.stringify(s.firstLine) + ', ' +
         JSON.stringify(s.linesLeftOut) + ', at ' + s.label);
    rule(s.lines <= MOST_SHOWN && s.stepRows <= MOST_SHOWN &&
         (linesOf(s) <= MOST_SHOWN || linesLeftOut(s) > 0),
         'a long figure\'s list and table show its last lines, and say what they leave out',
         s.lines + ' lines, ' + s.stepRows + ' rows, ' + JSON.stringify(s.linesLeftOut));
    const left = figure.step < figure.total;
    rule(left ? s.status !== FINISHED : s.status === FINISHED || s.status === REFUSAL,
         'the status says Finished exactly when no step is left',
         JSON.stringify(s.status) + ' at ' + s.label);
    rule(s.next === left && s.fastForward === left,
         'Next Step and Fast Forward enabled exactly when a step is left',
         'Next Step ' + s.next + ', Fast Forward ' + s.fastForward + ' at ' + s.label);
    rule(s.previous === figure.step > 0, 'Previous Step enabled exactly when a step was taken',
         'Previous Step ' + s.previous + ' at ' + s.label);
    rule(s.play === left, 'Play enabled exactly when a step is left',
         'Play ' + s.play + ' at ' + s.label);
    rule(s.firstRow + s.stepRows === (s.stepsShown ? figure.step + 1 : 0) &&
         s.currentRow === (s.stepsShown ? figure.step - s.firstRow : -1) &&
         (s.firstRow === 0) === (s.rowsLeftOut === ''),
         'the step table shows a row per step taken and the initialisation\'s, the last current',
         s.stepRows + ' rows, row ' + s.currentRow + ' current, shown ' + s.stepsShown + ', at ' + s.label);
    const summary = /^both \d+, only .+ \d+, only .+ \d+$/.test(s.compareSummary) ||
                    /^[^ ]+ and [^ ]+ take other points$/.test(s.compareSummary) ||
                    s.compareSummary === 'a figure did not finish within 100000 steps';
    rule(s.compare < 0 ? s.compareSummary === '' : summary,
         'the comparison\'s summary is there exactly while a comparison is chosen',
         JSON.stringify(s.compareSummary) + ' comparing with ' + s.compare);
  } else {
    rule(!s.next && !s.fastForward && !s.previous && !s.play,
         'without a figure no step button and no Play is enabled',
         [s.next, s.fastForward, s.previous, s.play].join(' ') + ' at ' + s.label);
    rule(s.cells === 'No cell is lit.' || isFill(s.algorithmName),
         'without a figure no cell is lit, but for a fill\'s boundary', s.cells);
    rule(s.stepRows === 0, 'without a figure the step table is empty', s.stepRows + ' rows');
    rule(s.compareSummary === '', 'without a figure nothing is compared', s.compareSummary);
  }
  rule(s.playText === 'Play' || (s.playText === 'Pause' && s.play), 'Pause only while it can play',
       s.playText + ', Play enabled ' + s.play);
  const score = s.score.match(/^(\d+) of (\d+) right$/);
  rule(s.predict ? score && Number(score[1]) <= Number(score[2]) : s.score === '',
       'the score counts right guesses out of guesses while predicting, and is empty otherwise',
       JSON.stringify(s.score) + ', predicting ' + s.predict);
  rule(/^Lit cells: \(\d+,\d+\)(, \(\d+,\d+\))*$|^No cell is lit\.$/.test(s.cells),
       'the board\'s cells text lists cells of the board', s.cells.slice(0, 200));
  if (s.colourOpen) {
    rule(s.fields.every((f, i) => /^\d*$/.test(f) && Number(f) <= FIELD_LIMITS[i]),
         'the colour fields hold numbers within their limits', s.fields.join(' '));
  }
  return figure;
}

// The address, once it has caught up with the board and no dialog holds it back: the
// figure's algorithm and step, or nothing without a figure. (Its colour is the drawer's,
// which the swatch need not show: like the desktop's, it keeps the last algorithm's until
// the window is repainted; the colour dialog shows it as it opens.)
function checkAddress(s, figure) {
  if (!figure) {
    rule(s.hash === '', 'without a figure the address is empty', s.hash.slice(0, 200));
    return null;
  }
  const address = addressOf(s.hash);
  rule(address, 'the address names the figure on the board', s.hash.slice(0, 200));
  rule(address.algorithm === s.algorithmName, 'the address names the listed algorithm',
       s.hash + ' with ' + s.algorithmName + ' listed');
  rule(address.step === linesOf(s) - 1, 'the address\'s step is the steps taken',
       s.hash + ' with ' + linesOf(s) + ' Parameters lines');
  // It carries the teaching tools that are on.
  rule((address.compare === null ? -1 : s.algorithmNames.indexOf(address.compare)) === s.compare &&
       address.predict === s.predict && address.steps === s.stepsShown,
       'the address carries the tools that are on',
       s.hash + ' with compare ' + s.compare + ', predict ' + s.predict + ', steps ' + s.stepsShown);
  return address;
}

// The colour dialog opens with the drawer's colour, which the address carries.
function checkDrawerColour(s) {
  const address = addressOf(s.hash);
  if (s.waiting || !address || !figureOf(s.label)) return;
  rule(hexOf(rgbOf(s.beforeColour)) === address.colour,
       'the colour dialog opens with the colour of the address\'s figure',
       s.beforeColour + ' with ' + s.hash);
}

// ---- The trace tool.

// The figure of an address after its step: status, Parameters, lit cells and their
// colours, and its number of steps.
function traceState(address) {
  const args = [address.algorithm, ...figureArgs(address), '--json', '--colour', '#' + address.colour];
  const run = JSON.parse(execFileSync(trace, args, { encoding: 'utf8', maxBuffer: 1 << 30 }));
  let status = '', parameters = [];
  const cells = new Map((run.board ?? []).map(([x, y, c]) =>
    [x + ',' + y, [c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff]]));
  for (const group of [run.init, ...run.steps.slice(0, address.step)]) {
    for (const [call, ...a] of group.calls) {
      if (call === 'SetStatusText') status = a[0];
      else if (call === 'ResetParameters') parameters = [];
      else if (call === 'AddParameter') parameters.push(a[0]);
      else if (call === 'PlotCell' && a[0] >= 0 && a[0] < 25 && a[1] >= 0 && a[1] < 25)
        cells.set(a[0] + ',' + a[1], [a[2] & 0xff, (a[2] >> 8) & 0xff, (a[2] >> 16) & 0xff]);
    }
  }
  return { status, parameters, cells, total: run.steps.length };
}

function cellsText(cells) {
  const list = [...cells.keys()].map((k) => k.split(',').map(Number))
    .sort((a, b) => a[0] - b[0] || a[1] - b[1]);
  return list.length ? 'Lit cells: ' + list.map(([x, y]) => '(' + x + ',' + y + ')').join(', ')
                     : 'No cell is lit.';
}

// The comparison's counts from the trace tool, or null when a figure takes too long.
function traceComparison(address, second) {
  const args = ['compare', address.algorithm, second, ...figureArgs(address), '--json'];
  try {
    const c = JSON.parse(execFileSync(trace, args, { encoding: 'utf8', maxBuffer: 1 << 28,
                                                     stdio: ['ignore', 'pipe', 'pipe'] }));
    return [c.both.length, c.only_first.length, c.only_second.length];
  } catch (error) {
    if (error.status === 1) return null;
    throw error;
  }
}

// ---- The soak.

class PageSoak {
  constructor(session, seed) {
    this.session = session;
    this.random = new Random(seed);
    this.events = 0;
    this.recent = [];
    this.now = '';
    this.errors = [];
    this.mouseHeld = false;
    this.pastedUnderDialog = false;
    this.tally = { colourDialogs: 0, colourOks: 0, aboutBoxes: 0, addresses: 0, typed: 0,
                   checks: 0, traced: 0, longest: 0, waits: 0 };
    this.firstMeasure = null;
  }

  async open() {
    const { browser } = this.session;
    // Saved files go to a folder of the run's, removed with it.
    this.downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'gridwell-soak-downloads-'));
    this.removeDownloads = () => fs.rmSync(this.downloads, { recursive: true, force: true });
    process.on('exit', this.removeDownloads);  // also when puppeteer's Ctrl+C handler exits
    try {
      this.context = await browser.createBrowserContext({
        downloadBehavior: { policy: 'allow', downloadPath: this.downloads } });
    } catch {
      this.context = await browser.createBrowserContext({ downloadBehavior: { policy: 'deny' } });
    }
    this.page = await this.newPage(this.errors);
    this.reader = await readerOf(this.page);
    this.checkErrors = [];
    this.second = await this.newPage(this.checkErrors);
    await this.page.bringToFront();
    if (browserName === 'chromium') this.cdp = await this.page.createCDPSession();
  }

  async newPage(errors) {
    const page = await this.context.newPage();
    await page.setViewport(VIEWPORT);
    page.on('pageerror', (error) => errors.push(error.message));
    page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
    page.on('dialog', (dialog) => {
      errors.push('a browser dialog: ' + dialog.message());
      dialog.dismiss().catch(() => {});
    });
    await this.load(page, '');
    return page;
  }

  async load(page, hash) {
    // From elsewhere, so that the address opens a new page, not a new fragment of this one.
    await page.goto('about:blank');
    await page.goto(pageUrl + hash);
    await page.waitForFunction(() => document.documentElement.dataset.ready, { timeout: 10000 });
    const ready = await page.evaluate(() => document.documentElement.dataset.ready);
    rule(ready === 'true', 'the page starts', ready);
  }

  close() {
    if (!this.downloads) return;
    this.removeDownloads();
    process.off('exit', this.removeDownloads);
  }

  read(full = false) { return read(this.page, this.reader, full); }

  // What an event did, for a report.
  note(what) { this.now += (this.now ? '; ' : '') + what; }

  // ---- The run.

  async run() {
    await this.measure('at the start');
    let state = await this.read();
    let checkDue = false;
    for (this.events = 1; this.events <= count; ++this.events) {
      this.now = '';
      const before = state;
      await this.event(before);
      state = await this.check();
      if (state.colourOpen && !before.colourOpen) {
        ++this.tally.colourDialogs;
        checkDrawerColour(state);
      }
      if (state.aboutOpen && !before.aboutOpen) ++this.tally.aboutBoxes;
      if (this.events % CHECK_EVERY === 0) checkDue = true;
      if (checkDue && !state.aboutOpen && !state.colourOpen && !state.exercising) {
        checkDue = false;
        state = await this.compareWithSecondTab(false);
      }
      if (this.events % MEASURE_EVERY === 0) await this.measure('after ' + this.events + ' events');
      this.recent.push('#' + this.events + ' ' + this.now);
      if (this.recent.length > RECENT) this.recent.shift();
    }
    this.events = count + 1;  // the end's own steps, reported as the event after the last
    this.now = '';
    await this.end(state);
    await this.compareWithSecondTab(true);
    await this.measure('at the end');
  }

  // The state after an event, checked. An address that disagrees with the board gets a
  // moment to catch up: the page writes it later, or, under a dialog, on its closing.
  async check() {
    let s = await this.read();
    rule(this.errors.length === 0, 'no script error', this.errors.join(' | '));
    // Plot it yourself, which a click meant for a control that Play's steps moved may tick,
    // shows an exercise instead of a figure: its own tests check it (exercises.mjs), and
    // the next event ends it.
    if (s.exercising) return s;
    let figure = checkState(s);
    if (s.waiting || s.aboutOpen || s.colourOpen) return s;
    try {
      checkAddress(s, figure);
    } catch (error) {
      if (!(error instanceof Broken)) throw error;
      ++this.tally.waits;
      s = await this.settled(this.page, false, 300);
      figure = checkState(s);
      if (!s.aboutOpen && !s.colourOpen) checkAddress(s, figure);
    }
    return s;
  }

  // A tab once its address has caught up, which takes at most a quarter of a second; while
  // Play steps fast, a moment between two of its steps. After a `pause`: the page may also
  // have an address to open once a dialog's closing has been told.
  async settled(page = this.page, full = false, pause = 0) {
    await sleep(pause);
    const reader = page === this.page ? this.reader : await readerOf(page);
    for (let tries = 0; ; ++tries) {
      const s = await read(page, reader, full);
      if (!s.waiting) return s;
      rule(tries < 100, 'the address catches up with the board',
           'still waiting, the address ' + JSON.stringify(s.hash.slice(0, 200)) + ' at ' + s.label);
      await sleep(20);
    }
  }

  // The address opened in a second tab must show what the first shows: the same texts, the
  // same cells and the same buttons. The figure must be the trace tool's for the address's
  // points and step, and at the end its cells must have the address's colour on the
  // second tab's board.
  async compareWithSecondTab(atEnd) {
    const s = await this.settled(this.page, true);
    // The second tab in front, as a user opens it: a tab behind paints nothing.
    await this.second.bringToFront();
    try {
      return await this.openInSecondTab(s, atEnd);
    } finally {
      // It lets go of its page, which the heap's measure would count.
      await this.second.goto('about:blank');
      await this.page.bringToFront();
    }
  }

  async openInSecondTab(s, atEnd) {
    const figure = checkState(s);
    const address = checkAddress(s, figure);
    ++this.tally.checks;
    await this.load(this.second, s.hash);
    const t = await this.settled(this.second, true);
    rule(this.checkErrors.length === 0, 'no script error in the second tab', this.checkErrors.join(' | '));
    const where = 'the address ' + JSON.stringify(s.hash.slice(0, 200)) + ' in a second tab';
    rule(t.hash === s.hash, where + ' keeps its address', t.hash.slice(0, 200));
    if (!figure) {
      rule(t.label === 'Board of 25 by 25 cells, no figure' && t.cells === 'No cell is lit.' &&
           !t.next && !t.fastForward && !t.previous && !t.play,
           where + ' opens a board without a figure, as the first tab\'s', t.label + '; ' + t.cells);
      return s;
    }
    rule(t.label === s.label, where + ' describes the same board', t.label + ' against ' + s.label);
    rule(t.cells === s.cells, where + ' lights the same cells', t.cells + ' against ' + s.cells);
    // The two lists end with the same lines, however far back each began to show them.
    const last = (lines) => lines.slice(lines.length - Math.min(t.parameters.length, s.parameters.length));
    rule(linesOf(t) === linesOf(s) &&
         JSON.stringify(last(t.parameters)) === JSON.stringify(last(s.parameters)),
         where + ' shows the same Parameters lines', linesOf(t) + ' lines against ' + linesOf(s));
    rule(s.status === REFUSAL || t.status === s.status, where + ' shows the same status',
         JSON.stringify(t.status) + ' against ' + JSON.stringify(s.status));
    rule(t.algorithm === s.algorithm, where + ' has the same algorithm', t.algorithmLabel);
    rule(hexOf(rgbOf(t.swatch)) === address.colour, where + ' shows its colour in the swatch', t.swatch);
    rule([t.next, t.fastForward, t.previous, t.play].join() ===
         [s.next, s.fastForward, s.previous, s.play].join(),
         where + ' enables the same buttons', [t.next, t.fastForward, t.previous, t.play].join());
    this.tally.longest = Math.max(this.tally.longest, figureOf(s.label).total);
    if (!atEnd && figureOf(s.label).total >= LONG_FIGURE) return s;
    ++this.tally.traced;
    const expected = traceState(address);
    const traced = 'the trace tool for ' + s.hash.slice(0, 200);
    rule(figureOf(t.label).total === expected.total, traced + ' takes as many steps',
         t.label + ' against ' + expected.total);
    for (const [tab, shown] of [['the first tab', s], ['the second tab', t]]) {
      rule(shown.status === expected.status || (shown === s && s.status === REFUSAL),
           traced + ' gives the status of ' + tab,
           JSON.stringify(shown.status) + ' against ' + JSON.stringify(expected.status));
      const lines = expected.parameters.slice(linesLeftOut(shown));
      rule(JSON.stringify(shown.parameters) === JSON.stringify(lines),
           traced + ' gives the Parameters lines of ' + tab, firstDifference(shown.parameters, lines));
      rule(shown.cells === cellsText(expected.cells), traced + ' lights the cells of ' + tab,
           shown.cells + ' against ' + cellsText(expected.cells));
    }
    if (s.compare >= 0) {
      const second = this.names[s.compare];
      const same = pointsKind(second) === pointsKind(address.algorithm);
      const counts = same && traceComparison(address, second);
      const summary = !same ? s.algorithmLabel + ' and ' + s.labels[s.compare] + ' take other points'
                    : counts ? 'both ' + counts[0] + ', only ' + s.algorithmLabel + ' ' + counts[1] +
                               ', only ' + s.labels[s.compare] + ' ' + counts[2]
                             : 'a figure did not finish within 100000 steps';
      rule(s.compareSummary === summary, traced + ' compares the same',
           s.compareSummary + ' against ' + summary);
    }
    if (atEnd) await this.checkColours(expected);
    return s;
  }

  // The second tab's board by its pixels: each cell the trace tool lights shows the
  // address's colour, unless the figure's marks cover all of the points where it is
  // looked at (then none of them shows the board's white), and no other cell shows it.
  // (A Wu line's faintest cells may be lit in the board's own white, which no picture tells
  // from the board: those are not looked at.)
  async checkColours(expected) {
    const colours = [...new Map([...expected.cells.values()].map((c) => [c.join(), c])).values()]
      .filter((c) => c.join() !== '255,255,255');
    if (colours.length === 0) return;
    const p = { page: this.second };
    const seen = await litCells(p, colours);
    for (const [cell, colour] of seen) {
      rule(expected.cells.get(cell)?.join() === colour.join(),
           'the second tab\'s board shows the colour only in the trace tool\'s cells',
           'cell ' + cell + ' in ' + colour.join('/'));
    }
    const white = await litCells(p, [[255, 255, 255]]);
    for (const [cell, colour] of expected.cells) {
      rule(seen.has(cell) || !white.has(cell), 'the second tab\'s board shows each lit cell\'s colour',
           'cell ' + cell + ' shows white, not ' + colour.join('/'));
    }
  }

  // The JS heap after a garbage collection and the DOM's nodes, within their bounds.
  async measure(when) {
    const nodes = await this.page.evaluate(countNodes);
    const other = nodes.all - nodes.lines - 5 * nodes.rows;
    let heap = null, listeners = null;
    if (this.cdp) {
      await this.cdp.send('HeapProfiler.collectGarbage');
      const usage = await this.cdp.send('Runtime.getHeapUsage');
      heap = usage.usedSize + usage.backingStorageSize;
      listeners = (await this.cdp.send('Memory.getDOMCounters')).jsEventListeners;
    }
    const first = this.firstMeasure ??= { other, heap, listeners };
    const mib = (bytes) => (bytes / 1048576).toFixed(1) + ' MiB';
    console.log('page soak ' + when + ': ' + nodes.all + ' DOM nodes (' + nodes.lines +
                ' Parameters lines, ' + nodes.rows + ' step rows, ' + other + ' others)' +
                (heap === null ? '' : ', JS heap ' + mib(heap) + ' after a collection, ' +
                                      listeners + ' event listeners'));
    rule(other <= first.other + OTHER_NODES_SLACK,
         'the DOM holds no more than its Parameters lines, its step rows and ' +
         OTHER_NODES_SLACK + ' nodes beyond the start\'s', other + ' against ' + first.other);
    if (heap !== null) {
      rule(heap <= first.heap + HEAP_SLACK, 'the JS heap stays within ' + mib(HEAP_SLACK) +
           ' of the start\'s', mib(heap) + ' against ' + mib(first.heap));
      rule(listeners <= first.listeners + LISTENERS_SLACK,
           'the page holds no more event listeners than at the start and ' + LISTENERS_SLACK,
           listeners + ' against ' + first.listeners);
    }
  }

  // ---- The events.

  async event(s) {
    if (s.scrolled) {
      // Should the page scroll after all, the user scrolls back, so that every point
      // chosen from the page's boxes is on the screen.
      await this.mouse.move(VIEWPORT.width / 2, VIEWPORT.height / 2);
      await this.mouse.wheel({ deltaX: -10000, deltaY: -10000 });
      // A page taller than the viewport cannot come back whole: that is the soak's own
      // fault, named as such, not the page's.
      const height = await this.page.evaluate(() => document.documentElement.scrollHeight);
      if (height > VIEWPORT.height)
        throw new Error('the page is ' + height + ' pixels tall, more than the soak\'s ' +
                        'viewport of ' + VIEWPORT.height + ': make the viewport taller');
      await this.page.waitForFunction(() => scrollX === 0 && scrollY === 0);
      this.note('the page scrolled back');
      s = await this.read();
    }
    if (s.presenting) {
      // A presentation a key started shows only some controls: the user ends it.
      await this.page.keyboard.press('Escape');
      this.note('Escape ends the presentation');
      return;
    }
    if (s.exercising) return this.endExercise(s);
    if (s.colourOpen) return this.colourDialogEvent(s);
    if (s.aboutOpen) return this.aboutEvent(s);
    const r = this.random;
    const events = [
      [180, () => this.pointerMove(s)],
      [80, () => this.drag(s)],
      [40, () => this.clickBoard(s)],
      [12, () => this.holdOrLetGo(s)],
      [20, () => this.rightClick(s)],
      [15, () => this.touchDrag(s)],
      [8, () => this.tap(s)],
      [140, () => this.pageKey(s)],
      [60, () => this.boardKeys(s)],
      [25, () => this.tab()],
      [20, () => this.pressFocused(s)],
      [150, () => this.button(s)],
      [25, () => this.chooseInList(s, 'algorithm')],
      [15, () => this.chooseInList(s, 'compare')],
      [12, () => this.speed(s)],
      [15, () => this.typeFigure(s)],
      [40, () => this.address(s)],
    ];
    return r.weighted(events)();
  }

  get mouse() { return this.page.mouse; }
  get keyboard() { return this.page.keyboard; }

  // A point of the board: mostly on it, some beside it (in the window area round it, or
  // on the page under the windows).
  boardPoint(s, besideToo = true) {
    const r = this.random;
    const board = s.boxes.board;
    const box = { x: board[0], y: board[1], width: board[2], height: board[3] };
    if (!besideToo || r.percent(88)) {
      const x = r.below(BOARD_PIXELS), y = r.below(BOARD_PIXELS);
      return { at: clientPoint(box, x, y), what: '(' + x + ',' + y + ')' };
    }
    const roll = r.below(4);
    if (roll === 0) {  // left of the board, in the window area's padding
      const at = [board[0] - 1 - r.below(7), board[1] + r.below(board[3])];
      return { at, what: 'left of the board at y ' + Math.round(at[1] - board[1]) };
    }
    if (roll === 1) {  // between the board and the column
      const at = [board[0] + board[2] + 1 + r.below(10), board[1] + r.below(board[3])];
      return { at, what: 'right of the board at y ' + Math.round(at[1] - board[1]) };
    }
    if (roll === 2) {  // under the board
      const at = [board[0] + r.below(board[2]), board[1] + board[3] + 1 + r.below(6)];
      return { at, what: 'under the board at x ' + Math.round(at[0] - board[0]) };
    }
    const teaching = s.boxes.teaching;  // the page itself, under the windows
    const top = teaching[1] + teaching[3] + 2;
    const at = [5 + r.below(VIEWPORT.width - 10), Math.min(VIEWPORT.height - 2, top + r.below(60))];
    return { at, what: 'on the page under the windows at ' + at.map(Math.round).join(',') };
  }

  // A point inside a control's box, away from its edges.
  inside(box) {
    const r = this.random;
    return [box[0] + box[2] * (0.2 + 0.6 * r.below(1000) / 1000),
            box[1] + box[3] * (0.2 + 0.6 * r.below(1000) / 1000)];
  }

  async letGo(s) {
    if (!this.mouseHeld) return;
    const { at, what } = this.boardPoint(s);
    await this.mouse.move(...at);
    await this.mouse.up();
    this.mouseHeld = false;
    this.note('the held button let go at ' + what);
  }

  async pointerMove(s) {
    const { at, what } = this.boardPoint(s);
    await this.mouse.move(...at);
    this.note('mouse move to ' + what + (this.mouseHeld ? ' with the button held' : ''));
  }

  async drag(s) {
    const r = this.random;
    await this.letGo(s);
    const from = this.boardPoint(s, r.percent(10));
    await this.mouse.move(...from.at);
    await this.mouse.down();
    const moves = r.between(0, 3);
    const through = [];
    let to = from;
    for (let i = 0; i < moves; ++i) {
      to = this.boardPoint(s);
      await this.mouse.move(...to.at);
      through.push(to.what);
    }
    // Let go at the last point, or after one more move.
    let end = to;
    if (r.percent(20)) end = this.boardPoint(s);
    await this.mouse.move(...end.at);
    await this.mouse.up();
    this.note('drag from ' + from.what + (through.length ? ' through ' + through.join(', ') : '') +
              ', let go at ' + end.what);
  }

  async clickBoard(s) {
    await this.letGo(s);
    const { at, what } = this.boardPoint(s, false);
    await this.mouse.click(...at);
    this.note('click on ' + what);
  }

  async holdOrLetGo(s) {
    if (this.mouseHeld) return this.letGo(s);
    const { at, what } = this.boardPoint(s);
    await this.mouse.move(...at);
    await this.mouse.down();
    this.mouseHeld = true;
    this.note('left button pressed and held at ' + what);
  }

  async rightClick(s) {
    const { at, what } = this.boardPoint(s);
    await this.mouse.click(...at, { button: 'right' });
    this.note('right click on ' + what);
  }

  async touchDrag(s) {
    const r = this.random;
    await this.letGo(s);
    const { touchscreen } = this.page;
    const from = this.boardPoint(s, false);
    await touchscreen.touchStart(...from.at);
    const through = [];
    for (let i = r.between(1, 3); i > 0; --i) {
      const to = this.boardPoint(s);
      await touchscreen.touchMove(...to.at);
      through.push(to.what);
    }
    await touchscreen.touchEnd();
    this.note('touch from ' + from.what + ' through ' + through.join(', '));
  }

  async tap(s) {
    await this.letGo(s);
    const r = this.random;
    if (r.percent(50)) {
      const { at, what } = this.boardPoint(s, false);
      await this.page.touchscreen.tap(...at);
      this.note('tap on ' + what);
    } else {
      const id = r.pick(['next-step', 'previous-step', 'fast-forward', 'clear', 'play']);
      await this.page.touchscreen.tap(...this.inside(s.boxes[id]));
      this.note('tap on #' + id);
    }
  }

  async pageKey(s) {
    const key = this.random.pick(['ArrowRight', 'ArrowRight', 'ArrowLeft', 'End', 'Delete', 'p', 'P']);
    await this.keyboard.press(key);
    this.note('key ' + key + ' with the focus on ' + (s.focus || 'the page'));
  }

  // Keys on the board, which first gets the focus as a user gives it: a click on the
  // algorithm list's label, which focuses the list, then Shift+Tab.
  async boardKeys(s) {
    const r = this.random;
    if (s.focus !== 'board') {
      await this.letGo(s);
      await this.mouse.click(...this.inside(s.boxes['algorithm-label']));
      await this.keyboard.down('Shift');
      await this.keyboard.press('Tab');
      await this.keyboard.up('Shift');
      this.note('click on the list\'s label, Shift+Tab to the board');
    }
    const keys = [];
    for (let i = r.between(1, 3); i > 0; --i) {
      const key = r.weighted([[50, 'ArrowLeft'], [50, 'ArrowRight'], [50, 'ArrowUp'], [50, 'ArrowDown'],
                              [30, 'Enter'], [20, ' '], [10, 'Escape']]);
      const far = key.startsWith('Arrow') && r.percent(25);
      if (far) await this.keyboard.down('Shift');
      await this.keyboard.press(key);
      if (far) await this.keyboard.up('Shift');
      keys.push((far ? 'Shift+' : '') + (key === ' ' ? 'Space' : key));
    }
    this.note('board keys ' + keys.join(' '));
  }

  async tab() {
    const back = this.random.percent(30);
    if (back) await this.keyboard.down('Shift');
    await this.keyboard.press('Tab');
    if (back) await this.keyboard.up('Shift');
    this.note(back ? 'Shift+Tab' : 'Tab');
  }

  // Enter or Space on whatever has the focus; a list opens its menu on them, so not there.
  // Nor on Plot it yourself, whose exercises are not figures of an address's and have
  // tests of their own (exercises.mjs).
  async pressFocused(s) {
    if (['algorithm', 'compare', 'parameters', 'exercise'].includes(s.focus)) return this.tab();
    const key = this.random.pick(['Enter', ' ']);
    await this.keyboard.press(key);
    this.note((key === ' ' ? 'Space' : 'Enter') + ' with the focus on ' + (s.focus || 'the page'));
    if (s.focus.startsWith('save-')) await this.backToThePage();
  }

  // A download takes the focus from the page's window in Firefox, and neither a click nor
  // the tab's coming to the front gives it back: a switch to the other tab and back does.
  async backToThePage() {
    await this.second.bringToFront();
    await this.page.bringToFront();
    this.note('to the other tab and back');
  }

  async button(s) {
    const r = this.random;
    await this.letGo(s);
    const id = r.weighted([[25, 'next-step'], [15, 'previous-step'], [10, 'fast-forward'],
                           [10, 'clear'], [10, 'play'], [8, 'colour'], [5, 'about'],
                           [5, 'show-steps'], [4, 'help'], [5, 'predict'], [3, 'draw'],
                           [1, 'save-png'], [1, 'save-svg'], [1, 'save-csv'], [1, 'save-markdown']]);
    await this.mouse.click(...this.inside(s.boxes[id]));
    const enabled = { 'next-step': s.next, 'previous-step': s.previous, 'fast-forward': s.fastForward,
                      play: s.play }[id];
    this.note('click on #' + id + (enabled === false ? ' (disabled)' : ''));
    if (id.startsWith('save-')) await this.backToThePage();
  }

  // A list chosen by a click on its label, then arrow keys; the list keeps the focus.
  async chooseInList(s, id) {
    const r = this.random;
    await this.letGo(s);
    await this.mouse.click(...this.inside(s.boxes[id + '-label']));
    const keys = [];
    for (let i = r.between(1, 2); i > 0; --i) {
      const key = r.weighted([[45, 'ArrowDown'], [35, 'ArrowUp'], [10, 'Home'], [10, 'End']]);
      await this.keyboard.press(key);
      keys.push(key);
    }
    this.note('click on the label of #' + id + ', then ' + keys.join(' '));
  }

  async speed(s) {
    await this.letGo(s);
    const box = s.boxes.speed, x = this.random.below(Math.floor(box[2]));
    await this.mouse.click(box[0] + x, box[1] + box[3] / 2);
    this.note('click on #speed at ' + x);
  }

  // A cell coordinate as a user types it: mostly on the board with up to two decimals,
  // sometimes far off it (a figure that may take too many steps), sometimes not a number.
  cellText() {
    const r = this.random;
    const roll = r.below(100);
    if (roll < 82) {
      const decimals = r.weighted([[50, 0], [25, 1], [25, 2]]);
      return (r.between(-200, 2700) / 100).toFixed(decimals);
    }
    if (roll < 86) {  // far off the board: a long figure, or one refused as too long
      const magnitude = 10 ** (2 + r.below(r.percent(75) ? 2001 : 4001) / 1000);  // to 1e4 or 1e6
      return ((r.percent(30) ? -1 : 1) * Math.min(1e6, magnitude)).toFixed(r.below(3));
    }
    return r.pick(['', 'abc', '1e3', '--1', ' 3', '3,5', '1.2.3', '+', '.', '0x10', '1000000.5',
                   '-1234567', '+4.', '.25', '١٢', '7 ', '00012']);
  }

  // A field typed into after a click, its text first selected (Ctrl+A, Shift+Home or a
  // triple click) and so replaced, or kept and added to.
  async typeInto(s, id, text) {
    const r = this.random;
    const at = this.inside(s.boxes[id]);
    const how = r.weighted([[40, 'Ctrl+A'], [30, 'Shift+Home'], [20, 'a triple click'], [10, 'added']]);
    await this.mouse.click(...at, { count: how === 'a triple click' ? 3 : 1 });
    if (how === 'Ctrl+A') {
      await this.keyboard.down('Control');
      await this.keyboard.press('KeyA');
      await this.keyboard.up('Control');
    } else if (how === 'Shift+Home') {
      await this.keyboard.press('End');
      await this.keyboard.down('Shift');
      await this.keyboard.press('Home');
      await this.keyboard.up('Shift');
    } else if (how === 'added') {
      await this.keyboard.press('End');
    }
    if (text) await this.keyboard.type(text);
    return '#' + id + (how === 'added' ? ' += ' : ' := ') + JSON.stringify(text) +
           (how === 'added' ? '' : ' (selected with ' + how + ')');
  }

  async typeFigure(s) {
    const r = this.random;
    await this.letGo(s);
    const ids = ['from-x', 'from-y', 'to-x', 'to-y'];
    const chosen = r.percent(40) ? ids : ids.filter(() => r.percent(40));
    const typed = [];
    for (const id of chosen) typed.push(await this.typeInto(s, id, this.cellText()));
    if (r.percent(20)) {  // a polygon's vertices, mostly three to six of them
      const count = r.weighted([[85, r.between(3, 6)], [10, r.between(0, 2)], [5, 33]]);
      const numbers = Array.from({ length: 2 * count + (r.percent(5) ? 1 : 0) }, () => this.cellText());
      typed.push(await this.typeInto(s, 'vertices', numbers.join(r.pick([' ', ',', ', ']))));
    }
    const how = r.weighted([[45, 'Draw'], [40, 'Enter'], [15, 'nothing']]);
    if (how === 'Draw') await this.mouse.click(...this.inside(s.boxes.draw));
    else if (how === 'Enter' && chosen.length) await this.keyboard.press('Enter');
    ++this.tally.typed;
    this.note('typed ' + (typed.join(', ') || 'nothing') + ', then ' +
              (how === 'Enter' && !chosen.length ? 'nothing' : how));
  }

  // ---- Addresses, set as the address bar sets them.

  async setHash(fragment) {
    await this.page.evaluate((fragment) => new Promise((resolve) => {
      const before = location.href;
      const changed = () => resolve();
      window.addEventListener('hashchange', changed, { once: true });
      location.hash = fragment;
      if (location.href === before) {  // the same address: no change, no event
        window.removeEventListener('hashchange', changed);
        resolve();
      }
    }), fragment);
    ++this.tally.addresses;
  }

  async randomAddress() {
    const r = this.random;
    const name = r.pick(this.names);
    const colour = hexOf([r.below(256), r.below(256), r.below(256)]);
    const step = r.weighted([[60, r.below(12)], [30, r.below(40)], [10, r.pick([99999, 2147483647, 99999999999])]]);
    const roll = r.below(100);
    if (roll < 15) {  // the board's own with another step or colour
      const variant = r.below(4);
      // Read once it has caught up, so that the same events give the same address.
      const own = (await this.settled()).hash;
      if (addressOf(own)) {
        if (variant === 0) return own.replace(/&step=\d+/, '&step=' + step);
        if (variant === 1) return own.replace(/&colour=[0-9a-f]{6}/, '&colour=' + colour.toUpperCase());
        if (variant === 2) return own.replace(/&colour=[0-9a-f]{6}/, '&colour=' + colour);
        return own.replace(/&colour=([0-9a-f]{6})/, (_, hex) => '&colour=' + hex.toUpperCase());
      }
    }
    if (roll < 60) {
      const pixel = () => r.below(BOARD_PIXELS);
      return '#alg=' + name + '&from=' + pixel() + ',' + pixel() + '&to=' + pixel() + ',' + pixel() +
             '&step=' + step + '&colour=' + colour;
    }
    if (roll < 75) {
      const cells = [0, 1, 2, 3].map(() => this.cellText()).join(',');
      return '#alg=' + name + '&cells=' + cells + '&step=' + step + '&colour=' + colour;
    }
    if (roll < 82) {  // a polygon, or a fill alone or after a figure
      const cellPair = () => this.cellText() + ',' + this.cellText();
      const form = r.below(3);
      if (form === 0) {
        const vertices = Array.from({ length: r.between(2, 7) }, cellPair).join(',');
        return '#alg=scanline-fill&cells=' + vertices + '&step=' + step + '&colour=' + colour;
      }
      const fill = r.pick(['flood-fill-4', 'flood-fill-8', name]);
      if (form === 1) return '#alg=' + fill + '&seed=' + cellPair() + '&step=' + step + '&colour=' + colour;
      const pixel = () => r.below(BOARD_PIXELS);
      return '#alg=' + name + '&from=' + pixel() + ',' + pixel() + '&to=' + pixel() + ',' + pixel() +
             '&colour=' + colour + '&then=' + fill + '&seed=' + cellPair() + '&step=' + step +
             (r.percent(50) ? '&colour=' + hexOf([r.below(256), r.below(256), r.below(256)]) : '');
    }
    const valid = '#alg=dda&from=60,420&to=200,360&step=1&colour=ee9c30';
    return r.pick([
      '', '#', '#alg=dda', valid.replace('&colour=ee9c30', ''), valid + '&more=1',
      '#from=60,420&alg=dda&to=200,360&step=1&colour=ee9c30', valid.replace('60,420', '60,500'),
      valid.replace('60,420', '60.5,420'), valid.replace('60,420', '-60,420'),
      valid.replace('step=1', 'step=-1'), valid.replace('step=1', 'step=01'),
      valid.replace('step=1', 'step=1.5'), valid.replace('dda', 'spline'),
      valid.replace('ee9c30', 'ee9c3'), valid.replace('ee9c30', 'gg9c30'),
      valid.replace('60,420', '60%2C420'), valid + '%00', '#<script>alert(1)</script>',
      '#alg=dda&cells=1,2,3,4&from=60,420&to=200,360&step=1&colour=ee9c30',
      '#alg=dda&cells=1,2,3&step=1&colour=ee9c30', '#alg=dda&cells=1e3,2,3,4&step=1&colour=ee9c30',
      '#alg=midpoint-circle&cells=0,0,1000000,0&step=5&colour=ee9c30',
      '#alg=dda&from=060,420&to=200,360&step=1&colour=ee9c30', '#\u00e9\u{1F600}&alg=dda',
      '#' + 'x'.repeat(r.percent(10) ? 100000 : 300),
    ]);
  }

  async address(s) {
    const fragment = await this.randomAddress();
    await this.setHash(fragment);
    this.note('the address set to ' + JSON.stringify(fragment.slice(0, 120)) +
              (fragment.length > 120 ? '... (' + fragment.length + ' characters)' : ''));
  }

  // ---- The dialogs.

  async colourDialogEvent(s) {
    await this.letGo(s);
    const r = this.random;
    const b = s.boxes;
    const channels = ['r', 'g', 'b', 'h', 's', 'v'];
    const roll = r.below(100);
    if (roll < 22) {  // a slider clicked or dragged
      const c = r.pick(channels), box = b[c + '-slider'];
      const x = () => box[0] + r.below(Math.floor(box[2]));
      const y = box[1] + box[3] / 2;
      const from = x();
      await this.mouse.move(from, y);
      await this.mouse.down();
      const to = r.percent(50) ? x() : from;
      if (to !== from) await this.mouse.move(to, y, { steps: 3 });
      await this.mouse.up();
      return this.note('#' + c + '-slider pressed at ' + Math.round(from - box[0]) +
                       (to !== from ? ', dragged to ' + Math.round(to - box[0]) : ''));
    }
    if (roll < 32) {  // keys on a slider
      const c = r.pick(channels);
      await this.mouse.click(...this.inside(b[c + '-slider']));
      const keys = [];
      for (let i = r.between(1, 3); i > 0; --i) {
        const key = r.pick(['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Home', 'End', 'PageUp', 'PageDown']);
        await this.keyboard.press(key);
        keys.push(key);
      }
      return this.note('click on #' + c + '-slider, then ' + keys.join(' '));
    }
    if (roll < 44) {  // a field typed into
      const c = r.below(6);
      const text = r.weighted([[55, String(r.between(0, FIELD_LIMITS[c]))],
                               [15, String(r.between(FIELD_LIMITS[c] + 1, 99999))],
                               [10, ''], [8, 'abc'], [7, '12345678901234567890'], [5, '-5']]);
      return this.note('in the colour dialog, ' + await this.typeInto(s, channels[c], text));
    }
    if (roll < 66) {  // the square or the hue bar, clicked or dragged
      const id = r.percent(60) ? 'square' : 'hue-bar';
      const box = b[id];
      const point = () => [box[0] + r.below(Math.floor(box[2])), box[1] + r.below(Math.floor(box[3]))];
      const from = point();
      await this.mouse.move(...from);
      await this.mouse.down();
      const through = [];
      for (let i = r.below(4); i > 0; --i) {
        const to = r.percent(85) ? point() : [box[0] - 20 + r.below(Math.floor(box[2]) + 40), box[1] - 20];
        await this.mouse.move(...to);
        through.push(to.map((v, k) => Math.round(v - box[k])).join(','));
      }
      await this.mouse.up();
      return this.note('#' + id + ' pressed at ' + from.map((v, k) => Math.round(v - box[k])).join(',') +
                       (through.length ? ', dragged through ' + through.join(' ') : ''));
    }
    if (roll < 76) {  // a palette cell clicked
      const box = b.palette;
      const at = [box[0] + r.below(Math.floor(box[2])), box[1] + r.below(Math.floor(box[3]))];
      await this.mouse.click(...at);
      return this.note('click on #palette at ' + at.map((v, k) => Math.round(v - box[k])).join(','));
    }
    if (roll < 82) {  // the palette by keyboard
      await this.mouse.click(...this.inside(b.palette));
      const keys = [];
      for (let i = r.between(1, 4); i > 0; --i) {
        const key = r.pick(['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Enter', ' ']);
        await this.keyboard.press(key);
        keys.push(key === ' ' ? 'Space' : key);
      }
      return this.note('click on #palette, then ' + keys.join(' '));
    }
    if (roll < 85) {
      this.pastedUnderDialog = true;
      return this.address(s);
    }
    if (roll < 88) return this.pageKey(s);
    if (roll < 90) {  // a click beside the dialog, where the page is inert under it
      const { at, what } = this.boardPoint(s, false);
      await this.mouse.click(...at);
      return this.note('click beside the colour dialog, on the board at ' + what);
    }
    if (roll < 92) return this.tab();
    // Closed: OK, Cancel, Escape, Enter in a field, or the close box.
    const how = r.weighted([[40, 'ok'], [20, 'cancel'], [20, 'Escape'], [10, 'Enter'], [10, 'colour-close']]);
    const before = s.currentColour;
    if (how === 'Escape') {
      await this.keyboard.press('Escape');
    } else if (how === 'Enter') {
      await this.mouse.click(...this.inside(b[r.pick(channels)]));
      await this.keyboard.press('Enter');
    } else {
      await this.mouse.click(...this.inside(b[how]));
    }
    const ok = how === 'ok' || how === 'Enter';
    if (ok) ++this.tally.colourOks;
    this.note('the colour dialog closed with ' + how);
    const after = await this.read();
    rule(!after.colourOpen, 'the colour dialog closes with ' + how);
    // An address pasted while it was open takes effect now, with its own colour.
    const pasted = this.pastedUnderDialog;
    this.pastedUnderDialog = false;
    rule(pasted || after.swatch === (ok ? before : s.swatch),
         ok ? 'OK gives the drawer the dialog\'s colour' : 'closing without OK keeps the drawer\'s colour',
         after.swatch + ' with ' + before + ' in the dialog and ' + s.swatch + ' before');
  }

  async aboutEvent(s) {
    await this.letGo(s);
    const r = this.random;
    const roll = r.below(100);
    if (roll < 10) return this.address(s);
    if (roll < 20) return this.pageKey(s);
    if (roll < 25) {
      const { at, what } = this.boardPoint(s, false);
      await this.mouse.click(...at);
      return this.note('click beside the About box, on the board at ' + what);
    }
    let how = r.weighted([[40, 'about-ok'], [20, 'Enter'], [25, 'Escape'], [15, 'about-close']]);
    if (how === 'Enter' && s.focus !== 'about-ok') how = 'about-ok';  // Enter presses OK there only
    if (how === 'Enter' || how === 'Escape') await this.keyboard.press(how);
    else await this.mouse.click(...this.inside(s.boxes[how]));
    this.note('the About box closed with ' + how);
    rule(!(await this.read()).aboutOpen, 'the About box closes with ' + how);
  }

  // The end: no button held and no dialog open, so that the board's figure is final.
  // Plot it yourself ticked by chance: the user unticks it.
  async endExercise(s) {
    await this.letGo(s);
    await this.mouse.click(...this.inside(s.boxes.exercise));
    this.note('Plot it yourself unticked');
  }

  async end(s) {
    if (this.mouseHeld) await this.letGo(s);
    if (s.colourOpen || s.aboutOpen) {
      await this.keyboard.press('Escape');
      this.note('Escape closes the dialog');
    }
    if (s.exercising) await this.endExercise(s);
    if (this.now) this.recent.push('the end: ' + this.now);
    await this.check();
  }
}

function firstDifference(actual, expected) {
  for (let i = 0; i < Math.max(actual.length, expected.length); ++i) {
    if (actual[i] !== expected[i])
      return 'line ' + i + ': ' + JSON.stringify(actual[i]) + ' against ' + JSON.stringify(expected[i]) +
             ' (' + actual.length + ' lines against ' + expected.length + ')';
  }
  return '';
}

async function main() {
  for (const required of [pageFile, trace]) {
    if (!fs.existsSync(required)) {
      console.log('missing ' + required);
      return false;
    }
  }
  if (!Number.isInteger(count) || count < 1 || !/^\d+$/.test(seedText)) {
    console.log('usage: node soak-page.mjs [--count EVENTS] [--seed SEED] [--browser chromium|firefox]');
    return false;
  }
  const again = 'node tests/web/soak-page.mjs --count %N --seed ' + seedText +
                (browserName === 'chromium' ? '' : ' --browser ' + browserName);
  const started = Date.now();
  // Chromium passes a pointer move on to the page with its next frame: without a frame
  // rate limit, a move takes a few milliseconds instead of a sixtieth of a second.
  let session;
  try {
    session = await launch(browserName, { chromiumArgs: ['--disable-frame-rate-limit'] });
  } catch (error) {
    console.log('FAIL page soak: starting ' + browserName + ': ' + (error.message || error));
    return false;
  }
  const soak = new PageSoak(session, BigInt(seedText));
  try {
    await soak.open();
    soak.names = await soak.page.evaluate(
      () => [...document.getElementById('algorithm').options].map((o) => o.value));
    await soak.run();
  } catch (error) {
    const at = Math.max(1, Math.min(soak.events, count));
    console.log('FAIL page soak (seed ' + seedText + ', event ' + soak.events + ')');
    console.log('page soak FAILED in ' + browserName + ', seed ' + seedText + ', event ' + soak.events +
                ': ' + (soak.now || '(before its input was sent)'));
    if (error instanceof Broken) {
      console.log('  broken: ' + error.message);
      console.log('  seen: ' + error.seen);
    } else {
      console.log('  the page or the browser failed: ' + String(error.stack || error).split('\n').slice(0, 6).join('\n    '));
    }
    console.log('  the events before it:');
    for (const line of soak.recent) console.log('    ' + line);
    console.log('  again: ' + again.replace('%N', String(at)));
    return false;
  } finally {
    soak.close();
    await session.close();
  }
  const t = soak.tally;
  console.log('page soak: ' + count + ' events in ' + browserName + ', seed ' + seedText + ', ' +
              ((Date.now() - started) / 1000).toFixed(1) + ' s: ' + t.colourDialogs +
              ' colour dialogs (' + t.colourOks + ' closed with OK), ' + t.aboutBoxes + ' About boxes, ' +
              t.typed + ' typed figures, ' + t.addresses + ' addresses; ' + t.checks +
              ' openings in a second tab, ' + t.traced + ' compared with the trace tool; ' +
              'the longest figure ' + t.longest + ' steps; ' + t.waits +
              ' times the address was given time to catch up');
  return true;
}

const passed = await main();
console.log('page soak: ' + (passed ? '1 passed, 0 failed' : '0 passed, 1 failed'));
process.exitCode = passed ? 0 : 1;
