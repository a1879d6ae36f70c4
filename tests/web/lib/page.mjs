// The page opened in the browser, what it shows, and real input on it.
import assert from 'node:assert/strict';

import { decodePng } from './png.mjs';

export const ORANGE = [238, 156, 48];  // the drawers' opening colour
export const BOARD_PIXELS = 500;      // the board's side in its own pixels

// The window in which the board is exactly its own 500 x 500 pixels on the screen, with
// the column beside it: 91 CSS pixels of the window and the page above and below it, and
// across room for the column and a scroll bar.
export const DESKTOP = { width: 880, height: 591, deviceScaleFactor: 1 };

let browser = null;
let browserName = null;
let pageUrl = null;

// The browser the pages open in, its name and the page's address.
export function usePage(theBrowser, url, name) {
  browser = theBrowser;
  pageUrl = url;
  browserName = name;
}
export const currentBrowser = () => browserName;

export async function openPage(hash = '', { offline = false, url = pageUrl, viewport = DESKTOP } = {}) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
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
  if (viewport === DESKTOP)
    assert.deepEqual([box.width, box.height], [BOARD_PIXELS, BOARD_PIXELS], 'the board at 1:1');
  return {
    page, errors, requests,
    board: box,
    at: (x, y) => clientPoint(box, x, y),
    async close() {
      assert.deepEqual(errors, [], 'no script errors');
      await page.close();
    },
  };
}

// What the page shows, once its address has caught up with the board (the page writes it
// at most four times a second).
export async function shown(p) {
  await p.page.waitForFunction(() => !document.documentElement.dataset.addressWaiting,
                               { timeout: 5000 });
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

// A board pixel as a point in the page: a point at CSS offset (cx, cy) inside the board is
// board pixel (floor(cx * 500 / width), floor(cy * 500 / height)). On the board, the first
// whole CSS pixel of the board pixel, which must have one; off it, the point at the same
// distance in board pixels.
export function clientPoint(box, x, y) {
  const along = (at, side) => {
    if (at < 0 || at >= BOARD_PIXELS) return at * side / BOARD_PIXELS;
    const offset = Math.ceil(at * side / BOARD_PIXELS);
    assert.equal(Math.floor(offset * BOARD_PIXELS / side), at,
                 'board pixel ' + at + ' has a CSS pixel of its own at a side of ' + side);
    return offset;
  };
  return [box.x + along(x, box.width), box.y + along(y, box.height)];
}

// The screen's pixels of an element, or of the whole viewport, at the device's pixel
// ratio: pixel(x, y) in device pixels from the element's corner.
export async function screenshot(p, selector = 'body') {
  const element = selector === 'body' ? null : await p.page.$(selector);
  const clip = element ? await element.boundingBox()
                       : { x: 0, y: 0, ...await p.page.evaluate(() => ({ width: innerWidth, height: innerHeight })) };
  const png = await p.page.screenshot({ clip, type: 'png', captureBeyondViewport: false });
  const image = decodePng(Buffer.from(png));
  const pixel = (x, y) => image.at(x, y);
  pixel.width = image.width;
  pixel.height = image.height;
  return pixel;
}

// The board's picture by board pixels, at any size on the screen: board pixel (x, y)
// starts at device pixel (round(x * scale), round(y * scale)), scale being the device
// pixels per board pixel, and lines, crosses and fills have their exact colours there.
export async function boardPicture(p) {
  const pixel = await screenshot(p, '#board');
  const scale = pixel.width / BOARD_PIXELS;
  const picture = (x, y) => pixel(Math.round(x * scale), Math.round(y * scale));
  picture.scale = scale;
  return picture;
}

// The lit cells as the screen shows them: a cell counts as lit in a colour when one of four
// points inside its disc, off the grid lines, has that colour exactly (lines and labels
// drawn over the board may hide some of them).
export async function litCells(p, colours) {
  const pixel = await boardPicture(p);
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

// A finger's drag, through puppeteer's touch screen (the DevTools protocol's touch events
// in Chromium, WebDriver BiDi's touch pointer in Firefox).
export async function touchDrag(p, from, to) {
  const { touchscreen } = p.page;
  await touchscreen.touchStart(...p.at(...from));
  for (let i = 1; i <= 4; ++i)
    await touchscreen.touchMove(...p.at(from[0] + Math.trunc((to[0] - from[0]) * i / 4),
                                        from[1] + Math.trunc((to[1] - from[1]) * i / 4)));
  await touchscreen.touchEnd();
}

// Off the board, into the window area's background just under it, so that no pointer
// marker shows.
export async function moveAway(p) {
  await toTheTop(p);
  await p.page.mouse.move(p.board.x + p.board.width / 2, p.board.y + p.board.height + 4);
}

// Back to the top of the page, where the board was measured: a control further down (the
// teaching tools) scrolls the page when it is clicked.
export async function toTheTop(p) {
  await p.page.evaluate(() => window.scrollTo(0, 0));
}

export async function chooseAlgorithm(p, index) {
  const now = (await shown(p)).algorithm;
  await p.page.focus('#algorithm');
  for (let i = now; i < index; ++i) await p.page.keyboard.press('ArrowDown');
  for (let i = now; i > index; --i) await p.page.keyboard.press('ArrowUp');
  await p.page.evaluate(() => document.activeElement.blur());
  assert.equal((await shown(p)).algorithm, index, 'the algorithm chosen');
}

// A click in a text field, its text then selected, so that typing replaces it.
export async function selectField(p, selector) {
  await p.page.click(selector);
  await p.page.$eval(selector, (field) => field.select());
}

export async function clickControl(p, selector) {
  await p.page.click(selector);
}
