// Plot it yourself and each step's why and error, in the page with real input, against the
// trace tool: an exercise is the worksheet's figure and its grade exact, the whys and the
// errors are the trace tool's; the new controls work by keyboard, are named and announced.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';

import { nameOf } from './lib/oracle.mjs';
import { axeSource, axeViolations } from './standards.mjs';
import { openPage, screenshot, toTheTop } from './lib/page.mjs';

const text = (p, id) => p.page.$eval('#' + id, (e) => e.textContent);
const cellKey = ([x, y]) => x + ',' + y;

// Exercise n of `gridwell-trace worksheet ALG --seed S`: its two points as the sheet gives
// them, and the board cells the trace tool's run of them lights.
function worksheetExercise(trace, algorithm, seed, n) {
  const sheet = execFileSync(trace, ['worksheet', nameOf(algorithm), '--count', String(n),
                                     '--seed', String(seed)], { encoding: 'utf8' });
  const [, ...points] = sheet.split('## Exercise ' + n + '\n')[1]
    .match(/from \((\S+), (\S+)\) to \((\S+), (\S+)\)/);
  const run = JSON.parse(execFileSync(trace, [nameOf(algorithm), ...points, '--json'],
                                      { encoding: 'utf8' }));
  const lit = new Map();
  for (const step of run.steps)
    for (const [call, x, y] of step.calls)
      if (call === 'PlotCell' && x >= 0 && x < 25 && y >= 0 && y < 25) lit.set(x + ',' + y, [x, y]);
  return { points, lit: [...lit.values()] };
}

async function openExercise(p, algorithm, seed, n) {
  await p.page.evaluate((h) => { location.hash = h; },
                        '#exercise=plot&alg=' + nameOf(algorithm) + '&seed=' + seed + '&n=' + n);
  await p.page.waitForFunction((start) =>
    document.getElementById('exercise-figure').textContent.startsWith(start), {},
    'Exercise ' + n + ' of seed ' + seed + ': ');
}

async function clickCell(p, [x, y]) {
  await toTheTop(p);
  await p.page.mouse.click(...p.at((x + 1) * 20, (24 - y) * 20));
}

// Whether the board shows, round a cell's centre, pixels of a colour: a mark's shape.
const MARK_COLOURS = { right: [27, 94, 32], wrong: [176, 0, 32], missed: [74, 20, 140] };
function drawnIn(pixel, [x, y], colour) {
  let count = 0;
  for (let dx = -9; dx <= 9; ++dx) {
    for (let dy = -9; dy <= 9; ++dy) {
      const px = (x + 1) * 20 + dx, py = (24 - y) * 20 + dy;
      if (px < 0 || px >= 500 || py < 0 || py >= 500) continue;
      const [r, g, b] = pixel(px, py);
      if (Math.abs(r - colour[0]) + Math.abs(g - colour[1]) + Math.abs(b - colour[2]) < 40) ++count;
    }
  }
  return count >= 4;
}

export function register(test, { trace }) {
  test('an exercise is the worksheet\'s figure, its run hidden, and Check grades it exactly',
       async () => {
    const p = await openPage();
    for (const seed of [3, 2026, 4000000000]) {
      for (let algorithm = 0; algorithm < 5; ++algorithm) {
        const n = 1 + (seed + algorithm) % 3;
        const what = nameOf(algorithm) + ' seed ' + seed + ' n ' + n;
        const { points, lit } = worksheetExercise(trace, algorithm, seed, n);
        await openExercise(p, algorithm, seed, n);
        const fields = await p.page.$$eval('.cell-field', (f) => f.map((e) => e.value));
        assert.deepEqual(fields, points, what + ': the worksheet\'s points');
        assert.deepEqual(await p.page.evaluate(() => [
          document.getElementById('status').textContent,
          document.getElementById('parameters').options.length,
          document.getElementById('why').textContent,
          document.getElementById('next-step').disabled,
          document.getElementById('error-chart').hidden]), ['', 0, '', true, true],
          what + ': nothing of the run shows');
        // Every other lit cell from the third on, and one that is not lit.
        const wrong = [0, 1, 2].map((i) => [i * 11, 24 - i]).find((c) =>
          !lit.some((l) => cellKey(l) === cellKey(c)));
        const marked = lit.filter((_, i) => i >= 2 && i % 2 === 0);
        for (const cell of [...marked, wrong]) await clickCell(p, cell);
        // Check by its key, the board kept in view for its picture.
        await p.page.$eval('#check', (b) => b.focus({ preventScroll: true }));
        await p.page.keyboard.press('Enter');
        assert.equal(await text(p, 'exercise-score'),
                     marked.length + ' of ' + lit.length + ' cells right, 1 wrong', what);
        await p.page.mouse.move(0, 0);
        const pixel = await screenshot(p, '#board');
        assert.ok(drawnIn(pixel, lit[2], MARK_COLOURS.right), what + ': a right cell');
        assert.ok(drawnIn(pixel, wrong, MARK_COLOURS.wrong), what + ': the wrong cell');
        assert.ok(drawnIn(pixel, lit[0], MARK_COLOURS.missed), what + ': a missed cell');
        assert.ok(!drawnIn(pixel, lit[2], MARK_COLOURS.wrong), what + ': right is not wrong');
      }
    }
    assert.match(await text(p, 'exercise-total'), /^15 figures: \d+ of \d+ cells right, 15 wrong$/);
    await p.close();
  });

  test('each step\'s why and error are the trace tool\'s, beside the explanation and charted',
       async () => {
    const p = await openPage();
    await p.page.click('#show-steps');
    const figures = [[0, '2.3', '4.1', '10.7', '7.9'], [1, '5', '2', '3', '9'],
                     [2, '12', '12', '17', '12'], [3, '3', '2', '3', '14'],
                     [4, '5', '6', '15', '12']];
    for (const [algorithm, ...cells] of figures) {
      const raw = execFileSync(trace, [nameOf(algorithm), ...cells, '--json', '--why'],
                               { encoding: 'utf8' });
      const whys = JSON.parse(raw).steps.map((s) => s.why);
      const errors = [...raw.matchAll(/"error": (\d+\.\d{3})\}/g)].map((m) => m[1]);
      const steps = whys.length;
      await p.page.evaluate((h) => { location.hash = h; },
                            '#alg=' + nameOf(algorithm) + '&cells=' + cells.join(',') +
                            '&step=0&colour=ee9c30&steps=1');
      await p.page.waitForFunction(() => !document.getElementById('error-chart').hidden);
      for (let step = 1; step <= steps; ++step) {
        await p.page.click('#next-step');
        const shownNow = await p.page.evaluate(() => ({
          why: document.getElementById('why').textContent,
          step: document.getElementById('error-plot-step').textContent,
          row: document.querySelector('#step-rows tr:last-child td:last-child').textContent,
          mark: document.getElementById('error-mark').getAttribute('visibility') }));
        const what = nameOf(algorithm) + ' step ' + step;
        assert.equal(shownNow.why, whys[step - 1], what);
        assert.equal(shownNow.row, whys[step - 1], what + ': the step table');
        assert.equal(shownNow.step, 'Step ' + step + ' of ' + steps + ': ' + errors[step - 1] +
                     ' cells.', what);
        assert.equal(shownNow.mark, 'visible', what + ': the step marked');
      }
      // A bar a step, all one path: as many closed outlines as steps.
      assert.equal(await p.page.$eval('#error-bars', (b) => b.getAttribute('d').split('z').length - 1),
                   steps);
      // The first step of the largest error, whose three decimals others may share.
      const largest = Math.max(...errors.map(Number)).toFixed(3);
      const [, at] = (await text(p, 'error-plot-summary'))
        .match(new RegExp('^Largest error ' + largest + ' cells, at step (\\d+) of ' + steps + '\\.$'));
      assert.equal(errors[at - 1], largest);
    }
    await p.close();
  });

  test('the exercise by keyboard: reached with Tab, marked with Enter, its grade announced',
       async () => {
    const p = await openPage();
    await p.page.focus('#predict');
    await p.page.keyboard.press('Tab');
    assert.equal(await p.page.evaluate(() => document.activeElement.id), 'exercise');
    await p.page.keyboard.press(' ');
    await p.page.waitForFunction(() => location.hash.startsWith('#exercise=plot&alg=dda&seed='));
    const seed = Number(await p.page.evaluate(() => location.hash.match(/seed=(\d+)/)[1]));
    const { lit } = worksheetExercise(trace, 0, seed, 1);
    for (const next of ['check', 'new-figure']) {
      await p.page.keyboard.press('Tab');
      assert.equal(await p.page.evaluate(() => document.activeElement.id), next);
    }
    // The board's pointer starts at cell (12, 12); the arrows move it a cell, five with Shift.
    await p.page.focus('#board');
    let at = [12, 12];
    for (const cell of lit) {
      for (const [axis, more, less] of [[0, 'ArrowRight', 'ArrowLeft'], [1, 'ArrowUp', 'ArrowDown']]) {
        for (let d = cell[axis] - at[axis]; d !== 0; d -= Math.sign(d) * (Math.abs(d) >= 5 ? 5 : 1)) {
          if (Math.abs(d) >= 5) await p.page.keyboard.down('Shift');
          await p.page.keyboard.press(d > 0 ? more : less);
          if (Math.abs(d) >= 5) await p.page.keyboard.up('Shift');
        }
      }
      at = cell;
      await p.page.keyboard.press('Enter');
    }
    await p.page.focus('#check');
    await p.page.keyboard.press('Enter');
    const grade = lit.length + ' of ' + lit.length + ' cells right, 0 wrong';
    assert.equal(await text(p, 'exercise-score'), grade);
    // Said by the page's one live region, before the step its run then shows.
    assert.equal(await p.page.$eval('#announce', (e) => e.getAttribute('aria-live')), 'polite');
    assert.ok((await text(p, 'announce')).startsWith(grade + '. Step 0 of '),
              await text(p, 'announce'));
    await p.page.focus('#new-figure');
    await p.page.keyboard.press(' ');
    await p.page.waitForFunction((s) => location.hash === '#exercise=plot&alg=dda&seed=' + s + '&n=2',
                                 {}, seed);
    assert.equal(await text(p, 'exercise-score'), '');
    // The total, copied as text; and cleared.
    await p.page.evaluate(() => {
      window.copied = [];
      Object.defineProperty(navigator, 'clipboard', {
        value: { writeText: async (t) => { window.copied.push(t); } } });
    });
    await p.page.click('#exercise-copy');
    const total = '1 figure: ' + lit.length + ' of ' + lit.length + ' cells right, 0 wrong';
    assert.deepEqual(await p.page.evaluate(() => window.copied), [total]);
    await p.page.click('#exercise-clear');
    assert.equal(await text(p, 'exercise-total'), '');
    assert.equal(await p.page.$eval('#exercise-copy', (b) => b.disabled), true);
    await p.close();
  });

  test('axe finds no violation with an exercise marked, checked and stepped', async () => {
    const p = await openPage('#exercise=plot&alg=midpoint-ellipse&seed=5&n=1');
    await p.page.evaluate(axeSource);
    const { lit } = worksheetExercise(trace, 4, 5, 1);
    for (const [what, reach] of [
      ['marking', () => clickCell(p, lit[0])],
      ['checked', () => p.page.click('#check')],
      ['stepped', async () => { await p.page.click('#next-step'); await p.page.click('#next-step'); }],
    ]) {
      await reach();
      assert.deepEqual(await axeViolations(p.page), [], what);
    }
    await p.close();
  });
}
