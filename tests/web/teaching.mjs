// The page's teaching tools and its board by keyboard, with real input, against the trace
// tool: typed figures and their address, the step table, the saved files, the comparison,
// predicting, play, the board's text for screen readers and the address's pace.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';

import { decodePng } from './lib/png.mjs';
import { nameOf, oracle, oracleOfCells, traceOutput } from './lib/oracle.mjs';
import { ORANGE, chooseAlgorithm, clickControl, drag, expectState, moveAway, openPage,
         screenshot, selectField, shown, toTheTop } from './lib/page.mjs';

const RING = [139, 0, 139];  // the comparison's rings

// Types a figure's four numbers into the fields and draws it with Enter or the button.
async function typeFigure(p, numbers, { enter = false } = {}) {
  for (const [i, id] of ['from-x', 'from-y', 'to-x', 'to-y'].entries()) {
    await selectField(p, '#' + id);
    await p.page.keyboard.press('Backspace');
    await p.page.keyboard.type(String(numbers[i]));
  }
  if (enter) await p.page.keyboard.press('Enter');
  else await p.page.click('#draw');
}

// The files the page hands the browser to save, as the page made them.
async function catchSaves(p) {
  await p.page.evaluate(() => {
    window.saved = [];
    const make = URL.createObjectURL.bind(URL);
    URL.createObjectURL = (blob) => {
      const url = make(blob);
      blob.arrayBuffer().then((b) => window.saved.push({ url, type: blob.type,
                                                          bytes: [...new Uint8Array(b)] }));
      return url;
    };
    HTMLAnchorElement.prototype.click = function () {
      window.saved.names = [...(window.saved.names || []), this.download];
    };
  });
}

async function lastSave(p, count) {
  await p.page.waitForFunction((n) => window.saved.length === n, {}, count);
  return p.page.evaluate(() => ({ ...window.saved.at(-1), name: window.saved.names.at(-1) }));
}

const text = (p, id) => p.page.$eval('#' + id, (e) => e.textContent);

// The cells with a ring: many pixels in the ring's colour round the cell's centre.
async function ringedCells(p) {
  const pixel = await screenshot(p, '#board');
  const ringed = [];
  for (let x = 0; x < 25; ++x) {
    for (let y = 0; y < 25; ++y) {
      const cx = (x + 1) * 20, cy = (24 - y) * 20;
      let count = 0;
      for (let dx = -9; dx <= 9; ++dx)
        for (let dy = -9; dy <= 9; ++dy)
          if (cx + dx >= 0 && cx + dx < 500 && cy + dy >= 0 && cy + dy < 500 &&
              pixel(cx + dx, cy + dy).join() === RING.join()) ++count;
      if (count >= 8) ringed.push(x + ',' + y);
    }
  }
  return ringed.sort();
}

export function register(test, { trace }) {
  test('a typed figure is the trace tool\'s for the same numbers, at every algorithm', async () => {
    // Two decimals, some off the board; each algorithm twice.
    let seed = 11;
    const random = () => (seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648;
    const p = await openPage();
    for (let round = 0; round < 10; ++round) {
      const algorithm = round % 5;
      const numbers = [0, 1, 2, 3].map(() => (Math.round(random() * 2800) / 100 - 2).toFixed(2));
      const states = oracleOfCells(trace, algorithm, numbers);
      await toTheTop(p);
      await chooseAlgorithm(p, algorithm);
      await typeFigure(p, numbers, { enter: round % 2 === 1 });
      await moveAway(p);
      const what = nameOf(algorithm) + ' ' + numbers.join(' ');
      await expectState(p, states[0], what + ', drawn');
      for (const step of [1, states.length - 1]) {
        while ((await shown(p)).parameters.length - 1 < step) await clickControl(p, '#next-step');
        await moveAway(p);
        await expectState(p, states[step], what + ', step ' + step);
      }
      const s = await shown(p);
      assert.ok(s.hash.startsWith('#alg=' + nameOf(algorithm) + '&cells='), s.hash);
    }
    await p.close();
  });

  test('a refused typed value marks its field and changes nothing else', async () => {
    const p = await openPage();
    await drag(p, [60, 420], [200, 360]);
    await clickControl(p, '#next-step');
    const before = await shown(p);
    await typeFigure(p, ['1', '2', '3e1', '4']);
    await toTheTop(p);
    const invalid = await p.page.$$eval('.cell-field', (fields) => fields.map((f) => f.getAttribute('aria-invalid')));
    assert.deepEqual(invalid, ['false', 'false', 'true', 'false']);
    assert.match(await text(p, 'typed-error'), /^cell coordinate 3e1 is not a decimal number/);
    const after = await shown(p);
    assert.deepEqual([after.status, after.parameters, after.hash],
                     [before.status, before.parameters, before.hash]);
    // One the trace tool would stop at its limit.
    await chooseAlgorithm(p, 3);
    await toTheTop(p);
    await drag(p, [60, 420], [200, 360]);
    await typeFigure(p, ['0', '0', '1000000', '0']);
    assert.equal(await text(p, 'typed-error'), 'the figure did not finish within 100000 steps');
    assert.ok((await shown(p)).hash.includes('from=60,420'), 'the figure stays');
    await p.close();
  });

  test('after a pick the fields give the same figure back, and cells= opens it', async () => {
    const p = await openPage();
    await chooseAlgorithm(p, 3);
    await drag(p, [263, 237], [341, 242]);
    const fields = await p.page.$$eval('.cell-field', (f) => f.map((e) => e.value));
    assert.deepEqual(fields, ['12.15', '12.15', '16.05', '11.9']);
    await clickControl(p, '#next-step');
    const picked = await shown(p);
    await typeFigure(p, fields);
    await toTheTop(p);
    await clickControl(p, '#next-step');
    const typed = await shown(p);
    assert.deepEqual([typed.status, typed.parameters], [picked.status, picked.parameters]);
    assert.equal(typed.hash, '#alg=midpoint-circle&cells=12.15,12.15,16.05,11.9&step=1&colour=ee9c30');
    await p.close();
    const q = await openPage(typed.hash);
    const opened = await shown(q);
    assert.deepEqual([opened.status, opened.parameters, opened.hash],
                     [typed.status, typed.parameters, typed.hash]);
    // The coordinates line shows the figure's points as after the drag itself.
    const r = await openPage('#alg=dda&from=60,420&to=200,360&step=0&colour=ee9c30');
    assert.equal((await shown(r)).coordinates, 'Current:(9,6) Start:(2,3) End:(9,6)');
    await q.close();
    await r.close();
  });

  test('an address that names no figure keeps the figure and puts its own back', async () => {
    const p = await openPage();
    await drag(p, [60, 420], [200, 360]);
    await clickControl(p, '#next-step');
    const before = await shown(p);
    for (const [fragment, notice] of [
      ['#alg=dda&cells=1,2,3,4&from=1,2&to=3,4&step=0&colour=000000',
       'This address names no figure: it gives both cells and from.'],
      ['#alg=dda&cells=1,2,3000000,4&step=0&colour=000000',
       'This address names no figure: cell coordinate 3000000 is not a decimal number from ' +
       '-1000000 to 1000000 (0, or 1e-37 or more away from it).'],
      ['#nothing', 'This address names no figure: "nothing" is no key=value.'],
      ['#alg=dda&from=60,420&to=200,360&step=x',
       'This address names no figure: step must be a whole number, 0 or more.']]) {
      await p.page.evaluate((f) => { location.hash = f; }, fragment);
      await p.page.waitForFunction((n) => document.getElementById('notice').textContent === n, {}, notice);
      const s = await shown(p);
      assert.deepEqual([s.status, s.parameters], [before.status, before.parameters], fragment);
      await p.page.waitForFunction((h) => location.hash === h, {}, before.hash);
    }
    // A good one pasted while the colour dialog is open waits for it to close.
    await clickControl(p, '#colour');
    await p.page.evaluate(() => { location.hash = '#alg=bresenham-line&from=60,420&to=200,360&step=2&colour=ee9c30'; });
    assert.equal((await shown(p)).algorithm, 0, 'not under the dialog');
    await p.page.keyboard.press('Escape');
    await p.page.waitForFunction(() => document.getElementById('algorithm').selectedIndex === 1);
    const s = await shown(p);
    assert.equal(s.hash, '#alg=bresenham-line&from=60,420&to=200,360&step=2&colour=ee9c30');
    assert.equal(s.parameters.length, 3);
    assert.equal(await text(p, 'notice'), '');
    await p.close();
  });

  test('the step table holds the trace tool\'s rows up to the step, the current one marked', async () => {
    const p = await openPage();
    await chooseAlgorithm(p, 4);
    await drag(p, [120, 360], [320, 250]);
    await clickControl(p, '#next-step');
    await clickControl(p, '#show-steps');
    const csv = traceOutput(trace, 4, [120, 360, 320, 250], ['--pixels', '--csv']);
    // The CSV's rows, its quoted fields undone.
    const rows = [];
    for (const match of csv.matchAll(/(\d+),("(?:[^"]|"")*"|[^,\n]*),("(?:[^"]|"")*"|[^,\n]*),("(?:[^"]|"")*"|[^,\n]*)\n/g))
      rows.push(match.slice(1).map((f) => f.startsWith('"') ? f.slice(1, -1).replaceAll('""', '"') : f));
    // The table names the cells as a reader says them: "2 3;3 3" is "(2,3) (3,3)".
    for (const row of rows)
      row[1] = row[1].split(';').filter(Boolean).map((cell) => '(' + cell.replace(' ', ',') + ')').join(' ');
    const table = () => p.page.$$eval('#step-rows tr', (trs) => trs.map((tr) => ({
      cells: [...tr.cells].map((td) => td.textContent), current: tr.getAttribute('aria-current') })));
    const expectRows = async (count, what) => {
      const shownRows = await table();
      assert.deepEqual(shownRows.map((r) => r.cells), rows.slice(0, count), what);
      assert.deepEqual(shownRows.map((r) => r.current), rows.slice(0, count).map((_, i) => i === count - 1 ? 'true' : null), what);
    };
    await expectRows(2, 'opened at step 1');
    await p.page.keyboard.press('ArrowRight');
    await expectRows(3, 'a step');
    await clickControl(p, '#previous-step');
    await clickControl(p, '#previous-step');
    await expectRows(1, 'two back');
    await clickControl(p, '#fast-forward');
    await expectRows(rows.length, 'to the end');
    assert.equal(await p.page.$eval('#show-steps', (b) => b.getAttribute('aria-expanded')), 'true');
    await p.close();
  });

  test('a long figure\'s list and table show their last lines, the rows numbered for a screen reader', async () => {
    const p = await openPage();
    await chooseAlgorithm(p, 0);
    await typeFigure(p, [0, 0, 1000, 0]);  // 1001 steps
    await clickControl(p, '#show-steps');
    await clickControl(p, '#fast-forward');
    const table = () => p.page.evaluate(() => {
      const rows = [...document.querySelectorAll('#step-rows tr')];
      return { count: rows.length, first: rows[0].cells[0].textContent,
               firstIndex: rows[0].getAttribute('aria-rowindex'),
               last: rows.at(-1).cells[0].textContent,
               current: document.querySelector('#step-rows [aria-current]').cells[0].textContent,
               rowCount: document.querySelector('#steps table').getAttribute('aria-rowcount'),
               leftOut: document.getElementById('steps-left-out').textContent };
    });
    const list = () => p.page.evaluate(() => {
      const lines = document.getElementById('parameters').options;
      return { count: lines.length, first: lines[0].text, last: lines[lines.length - 1].text,
               leftOut: document.getElementById('parameters-left-out').textContent };
    });
    const lines = oracleOfCells(trace, 0, [0, 0, 1000, 0]).at(-1).parameters.slice(902);
    assert.deepEqual(await table(), { count: 100, first: '902', firstIndex: '904', last: '1001',
      current: '1001', rowCount: '1003',
      leftOut: 'The table shows steps 902 to 1001; Save CSV or Save Markdown for every step.' });
    assert.deepEqual(await list(), { count: 100, first: lines[0], last: lines.at(-1),
      leftOut: 'The list leaves out its first 902 lines; Save CSV or Save Markdown for every step.' });
    await clickControl(p, '#previous-step');
    assert.deepEqual((await list()).count, 99);
    assert.deepEqual(await table(), { count: 99, first: '902', firstIndex: '904', last: '1000',
      current: '1000', rowCount: '1002',
      leftOut: 'The table shows steps 902 to 1000; Save CSV or Save Markdown for every step.' });
    await p.close();
  });

  test('the saved files are the trace tool\'s, the picture the board at 1000 pixels', async () => {
    const p = await openPage();
    await chooseAlgorithm(p, 2);
    await drag(p, [260, 240], [340, 240]);
    await clickControl(p, '#next-step');
    await clickControl(p, '#next-step');
    await catchSaves(p);
    const points = [260, 240, 340, 240];
    const files = [
      ['#save-svg', 'gridwell-bresenham-circle-step2.svg', ['--pixels', '--svg', '-', '--step', '2', '--mark-step']],
      ['#save-csv', 'gridwell-bresenham-circle-step2.csv', ['--pixels', '--csv']],
      ['#save-markdown', 'gridwell-bresenham-circle-step2.md', ['--pixels', '--markdown']],
    ];
    let count = 0;
    for (const [button, name, options] of files) {
      await clickControl(p, button);
      const file = await lastSave(p, ++count);
      assert.equal(file.name, name);
      assert.equal(Buffer.from(file.bytes).toString('latin1'), traceOutput(trace, 2, points, options), name);
    }
    await clickControl(p, '#save-png');
    const png = await lastSave(p, ++count);
    assert.equal(png.name, 'gridwell-bresenham-circle-step2.png');
    const image = decodePng(Buffer.from(png.bytes));
    assert.ok(image.width >= 1000 && image.height === image.width, image.width + ' x ' + image.height);
    // A cell of the first step's, (8, 12), left of and above its centre, off the grid
    // lines and the figure.
    const s = image.width / 500;
    assert.deepEqual(image.at(Math.round((9 * 20 - 5) * s), Math.round((12 * 20 - 5) * s)), ORANGE);
    await p.close();
  });

  test('comparing rings the second algorithm\'s cells and counts them as the trace tool does', async () => {
    const p = await openPage();
    await chooseAlgorithm(p, 2);
    await drag(p, [260, 240], [340, 240]);
    await p.page.select('#compare', '3');
    await toTheTop(p);
    const json = JSON.parse(execFileSync(trace, ['compare', 'bresenham-circle', 'midpoint-circle',
      '--pixels', '260', '240', '340', '240', '--json'], { encoding: 'utf8' }));
    assert.equal(await text(p, 'compare-summary'),
                 'both ' + json.both.length + ', only Circule:Bresenham ' + json.only_first.length +
                 ', only Circule:Mid-Point ' + json.only_second.length);
    await moveAway(p);
    const ringed = await ringedCells(p);
    assert.deepEqual(ringed, [...json.both, ...json.only_second].map(([x, y]) => x + ',' + y).sort());
    await chooseAlgorithm(p, 0);
    assert.equal(await text(p, 'compare-summary'), '', 'no figure, nothing compared');
    assert.deepEqual(await ringedCells(p), [], 'no rings');
    await p.close();
  });

  test('predicting takes the step on a click and scores whether it lit the cell', async () => {
    const p = await openPage();
    await p.page.click('#predict');
    assert.equal(await text(p, 'score'), '0 of 0 right');
    await toTheTop(p);
    await drag(p, [60, 420], [200, 360]);
    const states = oracle(trace, 0, [60, 420], [200, 360]);
    await p.page.mouse.click(...p.at(3 * 20, 21 * 20));  // cell (2, 3): the first step's
    assert.equal(await text(p, 'score'), '1 of 1 right');
    await p.page.mouse.click(...p.at(20 * 20, 2 * 20));  // cell (19, 22): nowhere near
    assert.equal(await text(p, 'score'), '1 of 2 right');
    await moveAway(p);
    await expectState(p, states[2], 'two guesses, two steps');
    await toTheTop(p);
    await clickControl(p, '#clear');
    assert.equal(await text(p, 'score'), '0 of 0 right');
    await p.page.click('#predict');
    assert.equal(await text(p, 'score'), '');
    await p.close();
  });

  test('Play steps to the end in order, and any other command pauses it', async () => {
    const p = await openPage();
    const states = oracle(trace, 0, [60, 420], [200, 360]);
    assert.equal(await p.page.$eval('#play', (b) => b.disabled), true, 'nothing to play');
    await drag(p, [60, 420], [200, 360]);
    // Every change of the Parameters list, in order, as the page makes it.
    await p.page.evaluate(() => {
      window.counts = [];
      new MutationObserver(() => window.counts.push(document.getElementById('parameters').children.length))
        .observe(document.getElementById('parameters'), { childList: true });
    });
    await p.page.focus('#speed');
    await p.page.keyboard.press('End');
    assert.equal(await text(p, 'speed-value'), '20 steps/s');
    await clickControl(p, '#play');
    assert.equal(await text(p, 'play'), 'Pause');
    await p.page.waitForFunction(() => document.getElementById('status').textContent === 'Finished\r\n');
    const counts = await p.page.evaluate(() => window.counts);
    assert.deepEqual(counts, states.slice(1).map((_, i) => i + 2), 'one step at a time');
    assert.equal(await text(p, 'play'), 'Play');
    assert.equal(await p.page.$eval('#play', (b) => b.disabled), true, 'no step left');
    await moveAway(p);
    await expectState(p, states.at(-1), 'played to the end');
    // Paused by a step back; P plays again and pauses.
    await p.page.focus('#speed');
    await p.page.keyboard.press('Home');
    assert.equal(await text(p, 'speed-value'), '0.5 steps/s');
    await clickControl(p, '#previous-step');
    await p.page.keyboard.press('p');
    assert.equal(await text(p, 'play'), 'Pause');
    await clickControl(p, '#previous-step');
    assert.equal(await text(p, 'play'), 'Play', 'Previous Step pauses');
    await p.close();
  });

  test('the board by keyboard picks a figure where its pointer goes, and steps it', async () => {
    const p = await openPage();
    const states = oracle(trace, 0, [260, 240], [380, 220]);
    await p.page.focus('#board');
    assert.equal((await shown(p)).coordinates, 'Current:(12,12) Start:(12,12) End:(0,23)');
    await p.page.keyboard.press('Enter');
    await p.page.keyboard.down('Shift');
    await p.page.keyboard.press('ArrowRight');
    await p.page.keyboard.up('Shift');
    await p.page.keyboard.press('ArrowRight');
    await p.page.keyboard.press('ArrowUp');
    await p.page.keyboard.press(' ');
    let s = await shown(p);
    assert.equal(s.hash, '#alg=dda&from=260,240&to=380,220&step=0&colour=ee9c30');
    assert.equal(await p.page.$eval('#board', (b) => b.getAttribute('aria-label')),
                 'Line:DDA from (12,12) to (18,13), step 0 of ' + (states.length - 1));
    await p.page.keyboard.press('Enter');  // a step while it runs
    s = await shown(p);
    assert.deepEqual(s.parameters, states[1].parameters);
    assert.equal(await p.page.$eval('#board', (b) => b.getAttribute('aria-label')),
                 'Line:DDA from (12,12) to (18,13), step 1 of ' + (states.length - 1) +
                 '; last step lit (12,12)');
    assert.equal(await text(p, 'board-cells'), 'Lit cells: (12,12)');
    // The page's End still runs to the end on the board; Escape lets go of a new pick.
    await p.page.keyboard.press('End');
    assert.equal((await shown(p)).status, 'Finished\r\n');
    await p.page.keyboard.press('Delete');
    await p.page.keyboard.press('Enter');
    for (let i = 0; i < 8; ++i) await p.page.keyboard.press('ArrowDown');
    await p.page.keyboard.press('Escape');
    s = await shown(p);
    assert.equal(s.hash, '', 'no figure');
    // Only moves write the coordinates line: the last one, before the release.
    assert.equal(s.coordinates, 'Current:(18,5) Start:(18,13) End:(18,5)');
    await p.close();
  });

  test('the help lists the page\'s own keys', async () => {
    const p = await openPage();
    assert.equal(await p.page.$eval('#help-panel', (e) => e.hidden), true);
    await clickControl(p, '#help');
    const help = await p.page.$eval('#help-panel', (e) => ({ hidden: e.hidden, keys: e.querySelector('dl').innerText }));
    const about = await p.page.$eval('#about-keys', (e) => e.innerHTML);
    assert.equal(help.hidden, false);
    assert.equal(await p.page.$eval('#help-keys', (e) => e.innerHTML), about, 'one key list');
    for (const part of ['Right arrow', 'Next Step', 'P', 'Play or Pause', 'Escape'])
      assert.ok(help.keys.includes(part), part);
    await p.close();
  });

  test('the address keeps four writes a second at every rhythm and catches up in 0.25 s', async () => {
    // 600 presses of Right and Left in turn, so that each one changes the step, at rhythms
    // around the quarter second the writes keep between them, bursts included.
    const rhythms = [
      { presses: 300, gap: 0 }, { presses: 100, gap: 30 }, { presses: 60, gap: 90 },
      { presses: 20, gap: 240 }, { presses: 20, gap: 260 }, { presses: 100, gap: 0, burst: 5 },
    ];
    const p = await openPage();
    await p.page.evaluate(() => {
      window.writes = [];
      window.lastKey = 0;
      const replace = history.replaceState.bind(history);
      history.replaceState = (state, title, url) => {
        window.writes.push({ at: performance.now(), url: String(url) });
        replace(state, title, url);
      };
      addEventListener('keydown', () => { window.lastKey = performance.now(); }, true);
    });
    await chooseAlgorithm(p, 1);
    await drag(p, [20, 480], [499, 20]);
    await shown(p);  // the pick's address written
    const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
    let step = 0;
    for (const { presses, gap, burst } of rhythms) {
      await p.page.evaluate(() => { window.writes = []; });
      for (let i = 0; i < presses; ++i) {
        step = 1 - step;
        await p.page.keyboard.press(step ? 'ArrowRight' : 'ArrowLeft');
        if (burst && i % burst === burst - 1) await pause(270);
        else if (gap) await pause(gap);
      }
      await p.page.waitForFunction(() => !document.documentElement.dataset.addressWaiting);
      const { writes, lastKey } = await p.page.evaluate(() => ({ writes, lastKey }));
      const rhythm = presses + ' presses ' + gap + ' ms apart' + (burst ? ' in fives' : '');
      for (let i = 4; i < writes.length; ++i)
        assert.ok(writes[i].at - writes[i - 4].at >= 1000,
                  rhythm + ': five writes within ' + (writes[i].at - writes[i - 4].at) + ' ms');
      const last = writes.at(-1);
      assert.ok(last.url.includes('&step=' + step + '&'), rhythm + ': ' + last.url);
      // The quarter second the pace allows, and a little for a busy machine's timers.
      assert.ok(last.at - lastKey <= 250 + 100,
                rhythm + ': the last step written ' + (last.at - lastKey).toFixed(0) + ' ms late');
    }
    assert.ok((await shown(p)).hash.includes('&step=' + step + '&'));
    await p.close();
  });
}
