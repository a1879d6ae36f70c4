// The page opened in the browser, what it shows, and real input on it.
import assert from 'node:assert/strict';

import { decodePng } from './png.mjs';

export const ORANGE = [238, 156, 48];  // the drawers' opening colour

let browser = null;
let pageUrl = null;

// The browser the pages open in and the page's address.
export function usePage(theBrowser, url) {
  browser = theBrowser;
  pageUrl = url;
}

export async function openPage(hash = '', { offline = false, url = pageUrl } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 700, deviceScaleFactor: 1 });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  const requests = [];
  // Every request but for the page's own data: pictures (its icon), which fetch nothing.
  page.on('request', (request) => {
    if (!request.url().startsWith('data:')) requests.push(request.url());
  });
  if (offline) await page.setOfflineMode(true);
  await page.goto(url + hash);
  await page.waitForFunction(() => document.documentElement.dataset.ready, { timeout: 10000 });
  assert.equal(await page.evaluate(() => document.documentElement.dataset.ready), 'true',
               'the page started: ' + errors.join('; '));
  const box = await (await page.$('#board')).boundingBox();
  return {
    page, errors, requests,
    board: box,
    at: (x, y) => [box.x + x, box.y + y],  // board pixel to client pixel
    async close() {
      assert.deepEqual(errors, [], 'no script errors');
      await page.close();
    },
  };
}

export function shown(p) {
  return p.page.evaluate(() => {
    const $ = (id) => document.getElementById(id);
    return {
      status: $('status').textContent,
      coordinates: $('coordinates').textContent,
      parameters: [...$('parameters').children].map((e) => e.textContent),
      next: !$('next-step').disabled,
      fastForward: !$('fast-forward').disabled,
      previous: !$('previous-step').disabled,
      algorithm: $('algorithm').selectedIndex,
      hash: location.hash,
      fields: ['r', 'g', 'b', 'h', 's', 'v'].map((c) => $(c).value),
      sliders: ['r', 'g', 'b', 'h', 's', 'v'].map((c) => Number($(c + '-slider').value)),
    };
  });
}

export async function screenshot(p, selector = 'body') {
  const element = selector === 'body' ? null : await p.page.$(selector);
  const clip = element ? await element.boundingBox() : { x: 0, y: 0, width: 800, height: 700 };
  const png = await p.page.screenshot({ clip, type: 'png', captureBeyondViewport: false });
  const image = decodePng(Buffer.from(png));
  return (x, y) => image.at(x, y);
}

// The lit cells as the screen shows them: a cell counts as lit in a colour when one of four
// points inside its disc, off the grid lines, has that colour exactly (lines and labels
// drawn over the board may hide some of them).
export async function litCells(p, colours) {
  const pixel = await screenshot(p, '#board');
  const lit = new Map();
  for (let x = 0; x < 25; ++x) {
    for (let y = 0; y < 25; ++y) {
      const cx = (x + 1) * 20, cy = (24 - y) * 20;
      const samples = [[cx - 4, cy + 4], [cx - 4, cy - 4], [cx + 4, cy + 4], [cx + 4, cy - 4]]
        .filter(([sx, sy]) => sx >= 0 && sx < 500 && sy >= 0 && sy < 500)
        .map(([sx, sy]) => pixel(sx, sy).join());
      for (const colour of colours)
        if (samples.includes(colour.join())) lit.set(x + ',' + y, colour);
    }
  }
  return lit;
}

export function sameCells(actual, expected, what) {
  const text = (cells) => [...cells.entries()].map(([k, v]) => k + '=' + v.join('/')).sort().join(' ');
  assert.equal(text(actual), text(expected), what + ': lit cells');
}

export async function expectState(p, expected, what) {
  const s = await shown(p);
  assert.equal(s.status, expected.status, what + ': status');
  assert.deepEqual(s.parameters, expected.parameters, what + ': Parameters');
  const colours = new Map([...expected.cells.values()].map((c) => [c.join(), c]));
  if (colours.size === 0) colours.set(ORANGE.join(), ORANGE);
  sameCells(await litCells(p, [...colours.values()]), expected.cells, what);
  return s;
}

// Real input.

export async function drag(p, from, to) {
  await p.page.mouse.move(...p.at(...from));
  await p.page.mouse.down();
  for (let i = 1; i <= 4; ++i)
    await p.page.mouse.move(...p.at(from[0] + Math.trunc((to[0] - from[0]) * i / 4),
                                    from[1] + Math.trunc((to[1] - from[1]) * i / 4)));
  await p.page.mouse.up();
}

// Off the board, into the window area's background, so that no pointer marker shows.
export async function moveAway(p) {
  await p.page.mouse.move(p.board.x + 508, p.board.y + 300);
}

export async function chooseAlgorithm(p, index) {
  const now = (await shown(p)).algorithm;
  await p.page.focus('#algorithm');
  for (let i = now; i < index; ++i) await p.page.keyboard.press('ArrowDown');
  for (let i = now; i > index; --i) await p.page.keyboard.press('ArrowUp');
  await p.page.evaluate(() => document.activeElement.blur());
  assert.equal((await shown(p)).algorithm, index, 'the algorithm chosen');
}

export async function clickControl(p, selector) {
  await p.page.click(selector);
}
