// The four algorithms the desktop program does not have, each drawn on the page by the
// pointer, by the board's keyboard and by its address, against the trace tool: Wu's line,
// the scan-line polygon fill and the 4- and 8-connected fills, whose boundary is the
// figure drawn before them; and axe's rules while a polygon is picked and a fill runs.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';

import { oracleOf } from './lib/oracle.mjs';
import { ORANGE, chooseAlgorithm, clickControl, drag, expectState, litCells, moveAway,
         openPage, sameCells, shown } from './lib/page.mjs';
import { axeSource, axeViolations } from './standards.mjs';

const [WU, POLYGON, FILL4, FILL8, CIRCLE] = [5, 6, 7, 8, 2];

// The trace tool's states of a figure, after each step.
const traced = (trace, args) =>
  oracleOf(execFileSync(trace, [...args, '--json'], { encoding: 'utf8' }));

// The page after `step` steps against the trace tool's: the status, the cells in their
// colours, and the Parameters lines the page shows of them, its last.
async function expectStep(p, states, step, what) {
  if (step === states.length - 1) await clickControl(p, '#fast-forward');
  for (let s = await shown(p); s.next && s.parameters.at(-1) !== states[step].parameters.at(-1);
       s = await shown(p))
    await clickControl(p, '#next-step');
  await moveAway(p);
  const s = await shown(p);
  assert.equal(s.status, states[step].status, what + ': status');
  assert.deepEqual(s.parameters, states[step].parameters.slice(-s.parameters.length),
                   what + ': Parameters');
  const colours = new Map([...states[step].cells.values()].map((c) => [c.join(), c]));
  sameCells(await litCells(p, [...colours.values(), ORANGE]), states[step].cells, what);
  return s;
}

// The list's entry chosen at once, as a click on it does: a fill keeps the board only when
// no other algorithm was chosen on the way to it (the arrow keys would choose each).
async function choose(p, index) {
  await p.page.select('#algorithm', await p.page.$eval('#algorithm', (list, i) => list.options[i].value, index));
}

// Presses the board's keys in turn, with Shift for '+' before a key: ['Enter', '+ArrowUp'].
// On a page where the mouse has not been over the board they start at cell (12, 12).
async function boardKeys(p, keys) {
  await p.page.focus('#board');
  for (const key of keys) {
    if (key.startsWith('+')) await p.page.keyboard.down('Shift');
    await p.page.keyboard.press(key.replace('+', ''));
    if (key.startsWith('+')) await p.page.keyboard.up('Shift');
  }
  await p.page.evaluate(() => document.activeElement.blur());
}

async function openAt(hash, states, step, what) {
  const p = await openPage(hash);
  await expectState(p, states[step], what + ', opened');
  assert.equal((await shown(p)).hash, hash, what + ': the address stays');
  return p;
}

export function register(test, { trace }) {
  test('Wu\'s line by a drag, by the keyboard and by its address is the trace tool\'s', async () => {
    const states = traced(trace, ['wu-line', '--pixels', '66', '398', '180', '90']);
    const p = await openPage();
    await chooseAlgorithm(p, WU);
    await drag(p, [66, 398], [180, 90]);
    for (const step of [0, 1, states.length - 1]) await expectStep(p, states, step, 'dragged, step ' + step);
    await p.close();
    const keyed = traced(trace, ['wu-line', '--pixels', '260', '240', '380', '220']);
    const k = await openPage();
    await chooseAlgorithm(k, WU);
    await boardKeys(k, ['Enter', '+ArrowRight', 'ArrowRight', 'ArrowUp', 'Enter']);
    await expectStep(k, keyed, 2, 'by the keyboard');
    await k.close();
    (await openAt('#alg=wu-line&from=66,398&to=180,90&step=4&colour=ee9c30', states, 4, 'Wu')).close();
  });

  test('a concave polygon by clicks, by the keyboard and by its address is the trace tool\'s',
       async () => {
    const notch = [[60, 440], [260, 440], [262, 278], [160, 380], [58, 281]];
    const states = traced(trace, ['scanline-fill', '--pixels', ...notch.flat().map(String)]);
    const p = await openPage();
    await chooseAlgorithm(p, POLYGON);
    for (const [x, y] of notch) await p.page.mouse.click(...p.at(x, y));
    assert.equal((await shown(p)).hash, '', 'picking');
    await p.page.mouse.click(...p.at(64, 436));  // on the first vertex's cell
    for (const step of [0, 4, states.length - 1]) await expectStep(p, states, step, 'clicked, step ' + step);
    // A double click on the last vertex closes, as Enter does.
    const triangle = [[60, 440], [260, 440], [160, 300]];
    await clickControl(p, '#clear');
    for (const [x, y] of triangle.slice(0, 2)) await p.page.mouse.click(...p.at(x, y));
    await p.page.mouse.click(...p.at(...triangle[2]), { count: 2 });
    await expectStep(p, traced(trace, ['scanline-fill', '--pixels', ...triangle.flat().map(String)]), 0,
                     'closed by a double click');
    await p.close();
    // By the keyboard: a vertex a press, closed on the first again.
    const k = await openPage();
    await chooseAlgorithm(k, POLYGON);
    await boardKeys(k, ['Enter', '+ArrowRight', 'Enter', '+ArrowUp', 'Enter', '+ArrowLeft',
                        '+ArrowDown', 'Enter']);
    await expectStep(k, traced(trace, ['scanline-fill', '12', '12', '17', '12', '17', '17']), 3,
                     'by the keyboard');
    await k.close();
    const hash = '#alg=scanline-fill&cells=2,2,12,2,12.1,10.1,7,5,1.9,9.95&step=4&colour=ee9c30';
    (await openAt(hash, states, 4, 'the polygon')).close();
  });

  test('the two fills of one circle by a click, by the keyboard and by their address are the ' +
       'trace tool\'s, the 8-connected one leaking', async () => {
    const over = ['--over', 'bresenham-circle', '260', '240', '400', '220'];
    const four = traced(trace, ['flood-fill-4', '--pixels', '262', '238', ...over]);
    const eight = traced(trace, ['flood-fill-8', '--pixels', '260', '240', ...over]);
    assert.ok(eight.length > four.length + 300, 'the 8-connected fill leaks through the corners');
    const p = await openPage();
    await chooseAlgorithm(p, CIRCLE);
    await drag(p, [260, 240], [400, 220]);
    await choose(p, FILL4);
    await moveAway(p);
    sameCells(await litCells(p, [ORANGE]), four[0].cells, 'the boundary kept');
    await p.page.mouse.click(...p.at(262, 238));
    for (const step of [1, 10, four.length - 1]) await expectStep(p, four, step, 'clicked, step ' + step);
    assert.equal((await shown(p)).hash, '#alg=bresenham-circle&from=260,240&to=400,220' +
                 '&colour=ee9c30&then=flood-fill-4&seed=12,12&step=' + (four.length - 1));
    // The other fill starts from the same boundary, by the keyboard where the mouse was.
    await choose(p, FILL8);
    await boardKeys(p, ['Enter']);
    await expectStep(p, eight, 12, 'by the keyboard');
    assert.equal((await shown(p)).hash, '#alg=bresenham-circle&from=260,240&to=400,220' +
                 '&colour=ee9c30&then=flood-fill-8&seed=12,12&step=12');
    await p.close();
    // In a colour of its own.
    const blue = traced(trace, ['flood-fill-8', '12', '12', '--over', 'bresenham-circle', '12',
                                '12', '19', '13', '--colour', '#3080ee']);
    (await openAt('#alg=bresenham-circle&cells=12,12,19,13&colour=ee9c30&then=flood-fill-8' +
                  '&seed=12,12&step=40&colour=3080ee', blue, 40, 'the 8-connected fill')).close();
    const q = await openAt('#alg=bresenham-circle&cells=12,12,19,13&colour=ee9c30&then=' +
                           'flood-fill-4&seed=12,12&step=30', four, 30, 'the 4-connected fill');
    await q.close();
  });

  test('axe finds no violation while a polygon is picked and while a fill runs', async () => {
    const p = await openPage();
    await p.page.evaluate(axeSource);
    await chooseAlgorithm(p, POLYGON);
    for (const [x, y] of [[60, 440], [260, 440]]) await p.page.mouse.click(...p.at(x, y));
    await p.page.mouse.move(...p.at(160, 300));
    assert.deepEqual(await axeViolations(p.page), [], 'picking a polygon');
    await p.page.evaluate(() => {
      location.hash = '#alg=bresenham-circle&cells=12,12,19,13&colour=ee9c30&then=flood-fill-8' +
                      '&seed=12,12&step=40&colour=3080ee';
    });
    await p.page.waitForFunction(() => document.getElementById('algorithm').selectedIndex === 8);
    await p.page.keyboard.press('ArrowRight');
    assert.deepEqual(await axeViolations(p.page), [], 'a fill running');
    await p.close();
  });
}
