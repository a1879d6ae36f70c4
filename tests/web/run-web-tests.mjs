// The page in headless Chromium and Firefox ESR, driven with real input events (mouse,
// keyboard, touch) and checked against the same expectations as the desktop: the trace
// tool's texts and cells for the same board pixels, and the desktop tests' fixed values.
//
// Usage: node run-web-tests.mjs [--page build/web/index.html] [--trace gridwell-trace]
//                               [--only NAME] [--browser chromium,firefox]
// Ends with a line "web: N passed, M failed", counting every test in every browser, and
// exits non-zero when a test failed.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { browserNames, launch } from './lib/browser.mjs';
import { oracle, useAlgorithmNames } from './lib/oracle.mjs';
import { register as registerExercises } from './exercises.mjs';
import { register as registerAlgorithms } from './algorithms.mjs';
import { register as registerKeyboard } from './keyboard.mjs';
import { register as registerLearning } from './learning.mjs';
import { register as registerScreens } from './screens.mjs';
import { register as registerSharing } from './sharing.mjs';
import { register as registerStandards } from './standards.mjs';
import { register as registerTeaching } from './teaching.mjs';
import { ORANGE, boardPicture, chooseAlgorithm, clickControl, drag, expectState, litCells,
         currentBrowser, moveAway, openPage, sameCells, screenshot, selectField, shown, touchDrag,
         usePage } from './lib/page.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const checkout = path.resolve(here, '..', '..');
const option = (name, fallback) => {
  const at = process.argv.indexOf('--' + name);
  return at > 0 ? process.argv[at + 1] : fallback;
};
const pageFile = path.resolve(option('page', path.join(checkout, 'build', 'web', 'index.html')));
const trace = path.resolve(option('trace', process.env.GRIDWELL_TRACE ||
                                  path.join(checkout, 'build', 'native', 'tools', 'gridwell-trace')));
const only = option('only', null);
const browsers = option('browser', null)?.split(',') ?? browserNames;
const pageUrl = pathToFileURL(pageFile).href;

const RED = [255, 0, 0];
// The page's grid lines, darker than the desktop's: 3.4 to 1 against the white board.
const GREY_LINE = [140, 140, 140];
const WHITE = [255, 255, 255];
const READY = 'Ready.\n';
const START_COORDINATES = 'Current:(0,23) Start:(0,23) End:(0,23)';
const REFUSAL = 'Please Right Click Mouse or Click the [Clear] Button first.';
const LABELS = ['Line:DDA', 'Line:Bresenham', 'Circule:Bresenham', 'Circule:Mid-Point',
                'Ellipse:Mid-Point'];
// The page's list: the desktop's five, then four more (tests/web/algorithms.mjs).
const MORE_LABELS = ['Line:Wu', 'Polygon:Scan-Line', 'Fill:4-Connected', 'Fill:8-Connected'];

// The figures dragged, one per algorithm in list order.
const FIGURES = [
  [[60, 420], [200, 360]],
  [[60, 420], [200, 360]],
  [[260, 240], [340, 240]],
  [[260, 240], [340, 240]],
  [[120, 360], [320, 250]],
];

// ---- The tests.

// A test runs in each browser, named after it, unless it needs none (`browserless`): then
// it runs once, before them. A test a browser cannot run names the browser and the reason
// in `skip`, and is reported as skipped there.
const tests = [];
const test = (name, body, { skip = null, browserless = false } = {}) =>
  tests.push({ name, body, skip, browserless });

test('starts ready, with the template\'s controls in the desktop\'s arrangement', async () => {
  const p = await openPage();
  const s = await shown(p);
  assert.equal(s.status, READY);
  assert.equal(s.coordinates, START_COORDINATES);
  assert.deepEqual(s.parameters, []);
  assert.deepEqual([s.next, s.fastForward, s.previous], [false, false, false]);
  const places = await p.page.evaluate(() => {
    const area = document.getElementById('window-area').getBoundingClientRect();
    const place = (id) => {
      const r = document.getElementById(id).getBoundingClientRect();
      // In whole CSS pixels: a browser may place a box a few millionths off one.
      return { left: Math.round(r.left - area.left), top: Math.round(r.top - area.top),
               right: Math.round(r.right - area.left), bottom: Math.round(r.bottom - area.top) };
    };
    return {
      board: place('board'),
      row: ['coordinates', 'clear', 'present', 'about'].map(place),
      steps: ['previous-step', 'next-step', 'fast-forward', 'play'].map(place),
      column: ['previous-step', 'scrubber', 'status', 'algorithm', 'colour', 'parameters'].map(place),
      labels: [...document.getElementById('algorithm').options].map((o) => o.text),
      names: [...document.getElementById('algorithm').options].map((o) => o.value),
      texts: ['next-step', 'fast-forward', 'clear', 'about', 'colour', 'previous-step'].map((id) => document.getElementById(id).textContent),
      tabbable: [...document.querySelectorAll('#window-area button, #window-area select, #window-area output')].every((e) => e.tabIndex >= 0),
    };
  });
  // The row above the board, left to right: the coordinates over the board; Clear,
  // Present and About over the column beside it, Clear and About at its two ends. The
  // column: the step buttons in a row at its top, the progress, the explanation, then the
  // template's algorithm, colour and Parameters.
  const { board, row, steps, column } = places;
  for (let i = 0; i < row.length; ++i) {
    assert.ok(row[i].bottom <= board.top, 'the row is above the board: ' + i);
    if (i > 0) assert.ok(row[i].left >= row[i - 1].right, 'the row goes left to right: ' + i);
  }
  assert.ok(row[0].right <= board.right, 'the coordinates over the board');
  assert.equal(row[1].left, column[3].left, 'Clear starts where the column does');
  assert.equal(row[3].right, column[3].right, 'About ends where the column does');
  for (let i = 1; i < steps.length; ++i) {
    assert.equal(steps[i].top, steps[0].top, 'the step buttons in a row: ' + i);
    assert.ok(steps[i].left >= steps[i - 1].right, 'left to right: ' + i);
  }
  assert.equal(steps[0].top, board.top, 'the steps at the column\'s top');
  for (let i = 0; i < column.length; ++i) {
    assert.ok(column[i].left > board.right, 'the column is beside the board: ' + i);
    assert.ok(column[i].top >= board.top && column[i].bottom <= board.bottom,
              'the column is as tall as the board: ' + i);
    if (i > 0) assert.ok(column[i].top >= column[i - 1].bottom, 'the column goes down: ' + i);
  }
  assert.equal(column[5].bottom, board.bottom, 'the Parameters list ends where the board does');
  assert.deepEqual(places.labels, [...LABELS, ...MORE_LABELS]);
  assert.deepEqual(places.names, ['dda', 'bresenham-line', 'bresenham-circle', 'midpoint-circle',
                                  'midpoint-ellipse', 'wu-line', 'scanline-fill', 'flood-fill-4',
                                  'flood-fill-8']);
  assert.deepEqual(places.texts, ['Next Step', 'Fast Forward', 'Clear', 'About...', '...',
                                  'Previous Step']);
  assert.ok(places.tabbable, 'every control is reachable with Tab');
  // The empty board: dotted grid lines at 20, 40, ..., 480, none at 10.
  await moveAway(p);
  const pixel = await boardPicture(p);
  const line = [...Array(40).keys()].map((i) => pixel(20, 100 + i).join());
  assert.ok(line.includes(GREY_LINE.join()), 'a dotted grid line at x = 20');
  const between = [...Array(40).keys()].map((i) => 100 + i).filter((y) => y % 20 !== 0);
  assert.ok(between.every((y) => pixel(10, y).join() === WHITE.join()), 'no grid line at x = 10');
  assert.ok(between.every((y) => pixel(499, y).join() === WHITE.join()),
            'no grid line on the far edge');
  await p.close();
});

test('hovering shows the cell under the pointer and its marker', async () => {
  const p = await openPage();
  await p.page.mouse.move(...p.at(110, 390));
  const s = await shown(p);
  assert.ok(s.coordinates.startsWith('Current:(5,5) Start:(5,5)'), s.coordinates);
  const pixel = await boardPicture(p);
  assert.deepEqual(pixel(110, 390), RED, 'the marker\'s cross');
  await moveAway(p);
  assert.notDeepEqual((await boardPicture(p))(110, 390), RED, 'gone off the board');
  await p.close();
});

test('a drag shows the dotted rubber band, a run the solid figure, both with their marks',
     async () => {
  const p = await openPage();
  const RUBBER_BAND = [20, 126, 183], FIGURE = [104, 20, 20];
  await p.page.mouse.move(...p.at(100, 110));
  await p.page.mouse.down();
  await p.page.mouse.move(...p.at(200, 110));
  await p.page.mouse.move(...p.at(300, 110));
  let pixel = await boardPicture(p);
  const row = [...Array(150).keys()].map((i) => pixel(120 + i, 110).join());
  assert.ok(row.includes(RUBBER_BAND.join()), 'the rubber band along y = 110');
  assert.ok(row.some((c) => c !== RUBBER_BAND.join()), 'dotted');
  assert.deepEqual(pixel(100, 110), RED, 'the start point\'s cross');
  assert.deepEqual(pixel(300, 110), RED, 'the end point\'s cross');
  await p.page.mouse.up();
  await moveAway(p);
  pixel = await boardPicture(p);
  // The drawer's line runs between the cells' centres, at y = 100 here.
  const ideal = [...Array(150).keys()].map((i) => pixel(120 + i, 100).join());
  assert.ok(ideal.filter((c) => c === FIGURE.join()).length > 100, 'the solid ideal line');
  assert.deepEqual((await shown(p)).coordinates, 'Current:(14,19) Start:(4,19) End:(14,19)');
  await p.close();
});

for (let algorithm = 0; algorithm < LABELS.length; ++algorithm) {
  test('a drag and Next Step for ' + LABELS[algorithm] + ' show what the trace tool shows',
       async () => {
    const [from, to] = FIGURES[algorithm];
    const states = oracle(trace, algorithm, from, to);
    const p = await openPage();
    await chooseAlgorithm(p, algorithm);
    await drag(p, from, to);
    await moveAway(p);
    let s = await expectState(p, states[0], 'after the release');
    assert.deepEqual([s.next, s.fastForward, s.previous], [true, true, false]);
    for (let step = 1; step < states.length; ++step) {
      await clickControl(p, '#next-step');
      await moveAway(p);
      s = await expectState(p, states[step], 'step ' + step);
      assert.equal(s.previous, true, 'Previous Step enabled');
    }
    assert.equal(s.status, 'Finished\r\n');
    assert.deepEqual([s.next, s.fastForward], [false, false]);
    await p.close();
  });
}

test('the DDA worked example gives the desktop\'s texts and marks', async () => {
  const p = await openPage();
  await drag(p, [60, 420], [200, 360]);
  let s = await shown(p);
  assert.equal(s.status, 'DDA Initialized.\r\nPlease Click [Next] or [Fast Forward]');
  assert.deepEqual(s.parameters, ['[Init]:dx:7.00, dy:0.43, Length:07']);
  assert.deepEqual((await boardPicture(p))(60, 420), RED, 'the start marker\'s cross');
  await clickControl(p, '#next-step');
  await moveAway(p);
  assert.deepEqual((await boardPicture(p))(63, 426), ORANGE, 'the first cell');
  await clickControl(p, '#fast-forward');
  s = await shown(p);
  assert.equal(s.status, 'Finished\r\n');
  assert.equal(s.parameters.length, 9);
  assert.equal(s.parameters[8], '[08]:x:10, y:06, Flag:1');
  assert.deepEqual([s.next, s.fastForward, s.previous], [false, false, true]);
  assert.deepEqual((await boardPicture(p))(203, 366), ORANGE, 'the last cell');
  await p.close();
});

test('the mid-point circle gives the desktop\'s Parameters lines', async () => {
  const p = await openPage();
  await chooseAlgorithm(p, 3);
  await drag(p, [260, 240], [340, 240]);
  await clickControl(p, '#fast-forward');
  const s = await shown(p);
  assert.equal(s.status, 'Finished\r\n');
  assert.deepEqual(s.parameters, ['[Init]:r:04, d:-3, (12,16)', 'x:13, y:16, d:00',
                                  'x:14, y:16, d:05', 'x:15, y:15, d:06', 'x:16, y:14, d:11']);
  await moveAway(p);
  assert.deepEqual((await boardPicture(p))(266, 163), ORANGE, 'a cell of the circle');
  await p.close();
});

test('Previous Step after Fast Forward goes back one step at a time', async () => {
  for (const algorithm of [0, 4]) {
    const [from, to] = FIGURES[algorithm];
    const states = oracle(trace, algorithm, from, to);
    const p = await openPage();
    await chooseAlgorithm(p, algorithm);
    await drag(p, from, to);
    await clickControl(p, '#fast-forward');
    for (let step = states.length - 2; step >= 0; --step) {
      await clickControl(p, '#previous-step');
      await moveAway(p);
      const s = await expectState(p, states[step], LABELS[algorithm] + ' back to step ' + step);
      assert.deepEqual([s.next, s.fastForward, s.previous], [true, true, step > 0]);
      assert.ok(s.hash.includes('&step=' + step + '&'), s.hash);
    }
    await p.close();
  }
});

test('the page\'s keys step, go back, fast forward and clear, but not in a list', async () => {
  const [from, to] = FIGURES[1];
  const states = oracle(trace, 1, from, to);
  const p = await openPage();
  await chooseAlgorithm(p, 1);
  await drag(p, from, to);
  await moveAway(p);
  await p.page.keyboard.press('ArrowRight');
  await p.page.keyboard.press('ArrowRight');
  await expectState(p, states[2], 'Right arrow twice');
  await p.page.keyboard.press('ArrowLeft');
  await expectState(p, states[1], 'Left arrow');
  await p.page.focus('#parameters');
  await p.page.keyboard.press('ArrowRight');
  await p.page.keyboard.press('End');
  await p.page.evaluate(() => document.activeElement.blur());
  await expectState(p, states[1], 'keys in the Parameters list');
  // A focused button takes Space and Enter, but no arrow.
  await p.page.focus('#about');
  await p.page.keyboard.press('ArrowRight');
  await expectState(p, states[2], 'Right arrow with a button focused');
  await p.page.evaluate(() => document.activeElement.blur());
  await p.page.keyboard.press('End');
  await expectState(p, states[states.length - 1], 'End');
  await p.page.keyboard.press('Delete');
  const s = await shown(p);
  assert.equal(s.hash, '', 'Delete empties the address');
  assert.deepEqual([s.next, s.fastForward, s.previous], [false, false, false]);
  sameCells(await litCells(p, [ORANGE]), new Map(), 'after Delete');
  await p.close();
});

test('Space and Enter press the focused button, and only that', async () => {
  const [from, to] = FIGURES[0];
  const states = oracle(trace, 0, from, to);
  const p = await openPage();
  await drag(p, from, to);
  await p.page.focus('#next-step');
  await p.page.keyboard.press(' ');
  await expectState(p, states[1], 'Space on Next Step');
  await p.page.keyboard.press('Enter');
  await expectState(p, states[2], 'Enter on Next Step');
  await p.page.focus('#clear');
  await p.page.keyboard.press(' ');
  let s = await shown(p);
  assert.deepEqual([s.next, s.hash], [false, ''], 'Space on Clear clears and takes no step');
  assert.deepEqual(s.parameters, states[2].parameters);
  await p.page.focus('#about');
  await p.page.keyboard.press(' ');
  assert.equal(await p.page.evaluate(() => document.getElementById('about-dialog').open), true,
               'Space on About opens the box');
  await p.page.keyboard.press('Escape');
  s = await shown(p);
  assert.equal(s.status, states[2].status, 'and stepped nothing');
  await p.close();
});

test('a press while running is refused and changes nothing else', async () => {
  const [from, to] = FIGURES[0];
  const states = oracle(trace, 0, from, to);
  const p = await openPage();
  await drag(p, from, to);
  await clickControl(p, '#next-step');
  const before = await shown(p);
  await drag(p, [300, 100], [400, 200]);
  await moveAway(p);
  const s = await shown(p);
  assert.equal(s.status, REFUSAL);
  assert.deepEqual(s.parameters, states[1].parameters);
  assert.equal(s.hash, before.hash);
  sameCells(await litCells(p, [ORANGE]), states[1].cells, 'after the refusal');
  await p.close();
});

test('Clear and a right click on the board or the window area reset, with no browser menu',
     async () => {
  const p = await openPage();
  await p.page.evaluate(() => {
    window.menus = [];
    window.addEventListener('contextmenu', (e) => window.menus.push(e.defaultPrevented));
  });
  for (const where of [[300, 100], [508, 300], '#clear']) {  // on the board, beside it, Clear
    await drag(p, [60, 420], [200, 360]);
    await clickControl(p, '#next-step');
    if (where === '#clear') await clickControl(p, where);
    else await p.page.mouse.click(...p.at(...where), { button: 'right' });
    await moveAway(p);
    const s = await shown(p);
    assert.equal(s.status.startsWith('Flag'), true, 'the status text stays: ' + s.status);
    assert.equal(s.parameters.length, 2, 'the Parameters stay');
    assert.deepEqual([s.next, s.fastForward, s.previous], [false, false, false]);
    assert.equal(s.hash, '');
    sameCells(await litCells(p, [ORANGE]), new Map(), 'after the right click');
  }
  assert.deepEqual(await p.page.evaluate(() => window.menus), [true, true]);
  await p.close();
});

test('the colour dialog: palette, typed values, square, OK and Cancel', async () => {
  const p = await openPage();
  const swatch = async () => {
    const pixel = await screenshot(p, '#swatch');
    return pixel(10, 8);
  };
  assert.deepEqual(await swatch(), ORANGE);
  await clickControl(p, '#colour');
  let s = await shown(p);
  assert.deepEqual(s.fields, ['238', '156', '48', '34', '79', '93']);
  assert.deepEqual(s.sliders, [238, 156, 48, 34, 79, 93]);
  const palette = await (await p.page.$('#palette')).boundingBox();
  // Column 1, row 0: pure red, hue 0.
  await p.page.mouse.click(palette.x + 13 + 5, palette.y + 5);
  s = await shown(p);
  assert.deepEqual(s.fields, ['255', '0', '0', '0', '100', '100']);
  const square = await screenshot(p, '#square');
  assert.deepEqual(square(0, 0), WHITE, 'the square\'s top left');
  assert.deepEqual(square(0, 227), [1, 1, 1], 'its bottom left');
  assert.deepEqual(square(227, 0), [255, 1, 1], 'its top right at hue 0');
  const bar = await screenshot(p, '#hue-bar');
  const barBox = await (await p.page.$('#hue-bar')).boundingBox();
  assert.equal(barBox.height, 228);
  for (let x = 0; x < barBox.width; ++x) {
    assert.deepEqual(bar(x, 227), [255, 0, 0], 'the bar\'s bottom row');
    assert.deepEqual(bar(x, 227 - 38), [255, 255, 0], 'row 38 from the bottom');
    assert.deepEqual(bar(x, 0), [255, 0, 6], 'the top row');
  }
  const cells = await screenshot(p, '#colour-dialog');
  const dialog = await (await p.page.$('#colour-dialog')).boundingBox();
  const paletteColours = [
    ['FFFFFF', '0000FF', '007FFF', '00FFFF', '00FF7F', '00FF00', '7FFF00', 'FFFF00', 'FF7F00', 'FF0000', 'FF007F', 'FF00FF'],
    ['BFBFBF', '0000CC', '0066CC', '00CCCC', '00CC66', '00CC00', '66CC00', 'CCCC00', 'CC6600', 'CC0000', 'CC0066', 'CC00CC'],
    ['7F7F7F', '000099', '004C99', '009999', '00994C', '009900', '4C9900', '999900', '994C00', '990000', '99004C', '990099'],
    ['3F3F3F', '000066', '003366', '006666', '006633', '006600', '336600', '666600', '663300', '660000', '660033', '660066'],
  ];
  for (let row = 0; row < 4; ++row) {
    for (let column = 0; column < 12; ++column) {
      const bgr = paletteColours[row][column];  // BBGGRR as the desktop writes COLORREFs
      const rgb = [parseInt(bgr.slice(4, 6), 16), parseInt(bgr.slice(2, 4), 16), parseInt(bgr.slice(0, 2), 16)];
      const x = palette.x - dialog.x + 13 * column, y = palette.y - dialog.y + 13 * row;
      assert.deepEqual(cells(x, y), rgb, 'palette cell ' + column + ',' + row);
      assert.deepEqual(cells(x + 9, y + 9), rgb, 'palette cell ' + column + ',' + row);
      assert.deepEqual(cells(x - 1, y + 5), [0, 0, 0], 'its frame');
      assert.deepEqual(cells(x + 10, y + 5), [0, 0, 0], 'its frame');
    }
  }
  // Typed values: digits only, cut to the limit.
  await selectField(p, '#r');
  await p.page.keyboard.type('2x56');
  s = await shown(p);
  assert.equal(s.fields[0], '255');
  await selectField(p, '#s');
  await p.page.keyboard.type('53');
  s = await shown(p);
  assert.deepEqual(s.fields, ['255', '119', '119', '0', '53', '100']);
  assert.equal(s.sliders[4], 52, 'S typed 53 shows its slider at 52');
  // The square's bottom-right pixel: S 227/228, V 1/228.
  const squareBox = await (await p.page.$('#square')).boundingBox();
  await p.page.mouse.click(squareBox.x + 227, squareBox.y + 227);
  s = await shown(p);
  assert.equal(s.fields[4], '99');
  assert.equal(s.fields[5], '0');
  await clickControl(p, '#cancel');
  assert.equal(await p.page.evaluate(() => document.getElementById('colour-dialog').open), false);
  assert.deepEqual(await swatch(), ORANGE, 'Cancel keeps the colour');
  // Escape closes it too; OK gives the chosen colour to the drawer.
  for (const close of ['Escape', '#colour-close']) {
    await clickControl(p, '#colour');
    await p.page.mouse.click(palette.x + 13 * 9 + 5, palette.y + 5);
    if (close === 'Escape') await p.page.keyboard.press('Escape'); else await clickControl(p, close);
    assert.equal(await p.page.evaluate(() => document.getElementById('colour-dialog').open), false);
    assert.deepEqual(await swatch(), ORANGE, close + ' keeps the colour');
  }
  await clickControl(p, '#colour');
  s = await shown(p);
  assert.deepEqual(s.fields.slice(0, 3), ['238', '156', '48']);
  await p.page.mouse.click(palette.x + 13 * 5 + 5, palette.y + 13 * 2 + 5);  // 0, 153, 0
  const picked = [0, 153, 0];
  const current = await screenshot(p, '#current');
  assert.deepEqual(current(10, 8), picked, 'the Current swatch');
  assert.deepEqual((await screenshot(p, '#before'))(10, 8), ORANGE, 'the Before swatch');
  await clickControl(p, '#ok');
  assert.deepEqual(await swatch(), picked, 'OK repaints the swatch');
  const states = oracle(trace, 0, [60, 420], [200, 360], picked);
  await drag(p, [60, 420], [200, 360]);
  await clickControl(p, '#next-step');
  await moveAway(p);
  await expectState(p, states[1], 'a step in the new colour');
  assert.ok((await shown(p)).hash.endsWith('&colour=009900'));
  await p.close();
});

test('an address restores the figure, its step and its colour', async () => {
  const [from, to] = FIGURES[2];
  const colour = [0, 153, 0];
  const states = oracle(trace, 2, from, to, colour);
  const p = await openPage();
  await chooseAlgorithm(p, 2);  // each algorithm has its own colour
  await clickControl(p, '#colour');
  const palette = await (await p.page.$('#palette')).boundingBox();
  await p.page.mouse.click(palette.x + 13 * 5 + 5, palette.y + 13 * 2 + 5);
  await clickControl(p, '#ok');
  await drag(p, from, to);
  await clickControl(p, '#next-step');
  await clickControl(p, '#next-step');
  const byHand = await shown(p);
  assert.equal(byHand.hash, '#alg=bresenham-circle&from=260,240&to=340,240&step=2&colour=009900');
  await p.close();

  const q = await openPage(byHand.hash);
  await moveAway(q);
  const s = await expectState(q, states[2], 'opened from the address');
  assert.equal(s.algorithm, 2);
  assert.equal(s.hash, byHand.hash);
  assert.deepEqual([s.next, s.fastForward, s.previous], [true, true, true]);
  assert.deepEqual((await screenshot(q, '#swatch'))(10, 8), colour, 'the swatch');
  // Another address pasted into the open page.
  const line = oracle(trace, 1, [60, 420], [200, 360]);
  await q.page.evaluate(() => {
    location.hash = '#alg=bresenham-line&from=60,420&to=200,360&step=99&colour=ee9c30';
  });
  await q.page.waitForFunction(() => document.getElementById('algorithm').selectedIndex === 1);
  const t = await expectState(q, line[line.length - 1], 'pasted, beyond the last step');
  assert.equal(t.hash, '#alg=bresenham-line&from=60,420&to=200,360&step=' + (line.length - 1) +
               '&colour=ee9c30');
  await q.close();
});

test('any other fragment starts the page as usual', async () => {
  const hostile = [
    '#alg=dda&from=60,420&to=200,360',
    '#alg=dda&from=60,420&to=200,360&step=1&colour=ee9c30&more=1',
    '#from=60,420&alg=dda&to=200,360&step=1&colour=ee9c30',
    '#alg=dda&from=60,500&to=200,360&step=1&colour=ee9c30',
    '#alg=dda&from=60.5,420&to=200,360&step=1&colour=ee9c30',
    '#alg=dda&from=-60,420&to=200,360&step=1&colour=ee9c30',
    '#alg=dda&from=60,420&to=200,360&step=-1&colour=ee9c30',
    '#alg=dda&from=60,420&to=200,360&step=1.5&colour=ee9c30',
    '#alg=spline&from=60,420&to=200,360&step=1&colour=ee9c30',
    '#alg=dda&from=60,420&to=200,360&step=1&colour=ee9c3',
    '#alg=dda&from=60,420&to=200,360&step=1&colour=gg9c30',
    '#alg=dda&from=60%2C420&to=200,360&step=1&colour=ee9c30',
    '#<script>alert(1)</script>',
    '#' + 'x'.repeat(100000),
    '#alg=dda&from=60,420&to=200,360&step=1&colour=ee9c30%00',
  ];
  const p = await openPage();
  for (const fragment of hostile) {
    await p.page.goto('about:blank');
    await p.page.goto(pageUrl + fragment);
    await p.page.waitForFunction(() => document.documentElement.dataset.ready, { timeout: 10000 });
    const s = await shown(p);
    const what = fragment.slice(0, 60);
    assert.equal(s.status, READY, what);
    assert.deepEqual(s.parameters, [], what);
    assert.deepEqual([s.next, s.fastForward, s.previous], [false, false, false], what);
    assert.equal(s.algorithm, 0, what);
    sameCells(await litCells(p, [ORANGE]), new Map(), what);
  }
  await p.close();
});

test('a touch drag picks the two points like the mouse', async () => {
  const [from, to] = FIGURES[0];
  const states = oracle(trace, 0, from, to);
  const p = await openPage();
  await touchDrag(p, from, to);
  const s = await expectState(p, states[0], 'after the touch');
  assert.equal(s.hash, '#alg=dda&from=60,420&to=200,360&step=0&colour=ee9c30');
  await p.close();
});

test('the About box shows the desktop\'s texts and the keys, and Escape closes it', async () => {
  const p = await openPage();
  await clickControl(p, '#about');
  const about = await p.page.evaluate(() => {
    const d = document.getElementById('about-dialog');
    return { open: d.open, text: d.innerText, focus: document.activeElement.id };
  });
  assert.equal(about.open, true);
  assert.equal(about.focus, 'about-ok', 'OK has the focus');
  for (const part of ['Gridwell', 'Designed By Tovren Hallstead', 'tovren.hallstead@example.org',
                      'https://www.example.org/gridwell', 'Next Step', 'Previous Step',
                      'Fast Forward', 'Clear', 'Escape'])
    assert.ok(about.text.includes(part), 'the About box says ' + part);
  await p.page.keyboard.press('Escape');
  assert.equal(await p.page.evaluate(() => document.getElementById('about-dialog').open), false);
  await clickControl(p, '#about');
  await p.page.keyboard.press('Enter');
  assert.equal(await p.page.evaluate(() => document.getElementById('about-dialog').open), false,
               'Enter presses OK');
  await p.close();
});

test('opened from file:// with the network off, it works and asks for nothing', async () => {
  const p = await openPage('', { offline: true });
  await drag(p, [60, 420], [200, 360]);
  await clickControl(p, '#fast-forward');
  assert.equal((await shown(p)).status, 'Finished\r\n');
  // Firefox tells WebDriver BiDi of no file:// request, not even the page's own.
  assert.deepEqual(p.requests, currentBrowser() === 'firefox' ? [] : [pageUrl]);
  assert.equal(await p.page.evaluate(() => performance.getEntriesByType('resource').length), 0);
  await p.close();
});

// ---- The server of ./run.sh web.

// Servers still running when the runner ends, however it ends (puppeteer's own handler
// of Ctrl+C exits at once, past every finally).
const servers = new Set();
process.on('exit', () => { for (const server of servers) server.kill('SIGKILL'); });

function startServer(root) {
  const server = spawn('python3', [path.join(checkout, 'tools', 'serve-page.py'), '--root', root,
                                   '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  servers.add(server);
  const stop = () => {
    server.kill('SIGTERM');
    servers.delete(server);
  };
  return new Promise((resolve, reject) => {
    const tooLate = setTimeout(() => {
      stop();
      reject(new Error('the server did not start'));
    }, 10000);
    let out = '';
    server.stdout.on('data', (data) => {
      out += data;
      const match = out.match(/^http:\/\/127\.0\.0\.1:(\d+)\/$/m);
      if (match) {
        clearTimeout(tooLate);
        resolve({ port: Number(match[1]), stop });
      }
    });
    server.on('error', (error) => { clearTimeout(tooLate); reject(error); });
    server.on('exit', (code) => {
      clearTimeout(tooLate);
      servers.delete(server);
      reject(new Error('the server ended with ' + code));
    });
  });
}

// What the server serves and refuses is tested by tests/server/test_serve_page.py; here, the
// page it serves, in a browser.
// Chromium reads the manifest and its first icon itself, to know whether it can install the
// page; the worker's requests are not the page's.
test('the page from the server asks for nothing but itself and the files beside it', async () => {
  const server = await startServer(path.dirname(pageFile));
  try {
    const url = 'http://127.0.0.1:' + server.port + '/';
    const p = await openPage('', { url });
    await drag(p, [60, 420], [200, 360]);
    assert.equal((await shown(p)).parameters.length, 1);
    const beside = ['', 'manifest.webmanifest', 'gridwell-192.png', 'gridwell-512.png'];
    assert.equal(p.requests[0], url);
    assert.deepEqual(p.requests.filter((r) => !beside.map((name) => url + name).includes(r)), []);
    await p.close();
  } finally {
    server.stop();
  }
});

registerScreens(test, { trace });
registerKeyboard(test);
registerTeaching(test, { trace });
registerLearning(test, { trace });
registerExercises(test, { trace });
registerStandards(test, { pageFile });
registerAlgorithms(test, { trace });
registerSharing(test, { trace, pageFile, startServer });

// ---- Running them.

async function runTest(label, body) {
  const started = Date.now();
  try {
    await body();
    console.log('ok   ' + label + ' (' + (Date.now() - started) + ' ms)');
    return true;
  } catch (error) {
    console.log('FAIL ' + label);
    console.log(String(error.stack || error).split('\n').slice(0, 12).join('\n'));
    return false;
  }
}

async function runIn(browserName) {
  let passed = 0, failed = 0;
  let session;
  try {
    session = await launch(browserName);
  } catch (error) {
    console.log('FAIL ' + browserName + ': starting the browser: ' + (error.message || error));
    return { passed, failed: 1 };
  }
  usePage(session.browser, pageUrl, browserName);
  try {
    // The trace tool's names of the algorithms, in the page's list order.
    const p = await openPage();
    useAlgorithmNames(await p.page.evaluate(
      () => [...document.getElementById('algorithm').options].map((o) => o.value)));
    await p.close();
    for (const { name, body, skip, browserless } of tests) {
      if (browserless || (only && !name.includes(only))) continue;
      const label = browserName + ': ' + name;
      if (skip?.[browserName]) {
        console.log('skip ' + label + ' (' + skip[browserName] + ')');
        continue;
      }
      if (await runTest(label, body)) {
        ++passed;
      } else {
        ++failed;
        for (const page of await session.browser.pages()) await page.close().catch(() => {});
      }
    }
  } finally {
    await session.close();
  }
  return { passed, failed };
}

async function main() {
  for (const required of [pageFile, trace]) {
    if (!fs.existsSync(required)) {
      console.log('missing ' + required);
      console.log('web: 0 passed, 1 failed');
      return 1;
    }
  }
  let passed = 0, failed = 0;
  for (const { name, body, browserless } of tests) {
    if (!browserless || (only && !name.includes(only))) continue;
    if (await runTest('page: ' + name, body)) ++passed; else ++failed;
  }
  for (const browserName of browsers) {
    const counts = await runIn(browserName);
    passed += counts.passed;
    failed += counts.failed;
  }
  console.log('web: ' + passed + ' passed, ' + failed + ' failed');
  return failed ? 1 : 0;
}

process.exitCode = await main();
