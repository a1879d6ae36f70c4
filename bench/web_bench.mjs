// The page's speed in headless Chromium, each figure a ratio to a plain operation measured
// in the same run and the same browser, or to a fixed size:
//   - navigation to the first painted board, against loading a blank page;
//   - the redraw that follows a pointer move, against one drawImage of a canvas of the
//     board's size in device pixels, at pixel ratio 1 and 3;
//   - on a typed line of 98000 steps, Previous Step against Next Step (at most 3 x), and
//     going to step 0 and back to the last step with the scrubber against Next Step (each
//     at most 10 x): a recorded run is read, never run again;
//   - the size of index.html, against 400 KB, and gzip-compressed, against 150 KB.
// Usage: node bench/web_bench.mjs [build/web/index.html]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import zlib from 'node:zlib';

import { launch } from '../tests/web/lib/browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const pageFile = path.resolve(process.argv[2] || path.join(here, '..', 'build', 'web', 'index.html'));
const ROUNDS = 15;
const MOVES = 400;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const show = (name, ratio, limit, detail) =>
  console.log(`${name.padEnd(44)} ${ratio.toFixed(2).padStart(6)} x  (limit ${limit} x; ${detail})`);

// From navigation start to the frame after the first board was drawn, against the frame
// after a blank page loaded: both marked by the page itself.
async function startup(browser) {
  const blankFile = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'gridwell-blank-')), 'blank.html');
  fs.writeFileSync(blankFile, '<!doctype html><meta charset="utf-8"><title>blank</title><script>' +
    'requestAnimationFrame(() => { performance.mark("gridwell-board-painted");' +
    ' document.documentElement.dataset.ready = "true"; });</script>');
  const page = await browser.newPage();
  const time = async (file) => {
    await page.goto('about:blank');
    await page.goto(pathToFileURL(file).href);
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
    return page.evaluate(() => performance.getEntriesByName('gridwell-board-painted')[0].startTime);
  };
  const blank = [], board = [];
  try {
    for (let i = 0; i < ROUNDS; ++i) {
      blank.push(await time(blankFile));
      board.push(await time(pageFile));
    }
  } finally {
    await page.close();
    fs.rmSync(path.dirname(blankFile), { recursive: true, force: true });
  }
  show('first painted board / blank page', median(board) / median(blank), 1.3,
       `${median(board).toFixed(1)} ms against ${median(blank).toFixed(1)} ms, medians of ${ROUNDS}`);
}

// Redraws on pointer moves over the board, each made to reach the pixels (a one-pixel
// read back), against one drawImage of a canvas of the board's backing store's size read
// back the same way; on a 1280 x 800 screen, at pixel ratio `ratio`.
async function redraw(browser, ratio) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 800, deviceScaleFactor: ratio });
  await page.goto(pathToFileURL(pageFile).href);
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  const box = await (await page.$('#board')).boundingBox();
  const setUps = {
    'hover, empty board': async () => {},
    'running ellipse, all its cells': async () => {
      await page.focus('#algorithm');
      for (let i = 0; i < 4; ++i) await page.keyboard.press('ArrowDown');
      await page.evaluate(() => document.activeElement.blur());
      await page.mouse.move(box.x + box.width * 0.12, box.y + box.height * 0.88);
      await page.mouse.down();
      await page.mouse.move(box.x + box.width * 0.88, box.y + box.height * 0.12, { steps: 4 });
      await page.mouse.up();
      await page.click('#fast-forward');
    },
  };
  for (const [name, setUp] of Object.entries(setUps)) {
    await setUp();
    const ratios = await page.evaluate((moves, rounds) => {
      const board = document.getElementById('board');
      const r = board.getBoundingClientRect();
      const context = board.getContext('2d');
      // A move with no button pressed or let go, as the browser sends it (button -1).
      const move = (i) => board.dispatchEvent(new PointerEvent('pointermove', {
        clientX: r.left + r.width * (0.1 + ((i * 7) % 80) / 100),
        clientY: r.top + r.height * (0.1 + ((i * 13) % 80) / 100),
        button: -1, bubbles: true, pointerType: 'mouse', pointerId: 1, isPrimary: true }));
      // The plain operation: the same kind of canvas, in the page, drawn from a copy of
      // the board.
      const source = document.createElement('canvas');
      const target = document.createElement('canvas');
      for (const c of [source, target]) { c.width = board.width; c.height = board.height; }
      target.style.cssText = 'position:absolute;left:-600px;top:0';
      document.body.append(target);
      source.getContext('2d').drawImage(board, 0, 0);
      const plain = target.getContext('2d');
      const timeIt = (work) => {
        const start = performance.now();
        for (let i = 0; i < moves; ++i) work(i);
        return (performance.now() - start) / moves;
      };
      const redraw = (i) => { move(i); context.getImageData(0, 0, 1, 1); };
      const copy = () => { plain.drawImage(source, 0, 0); plain.getImageData(0, 0, 1, 1); };
      timeIt(redraw);  // warm up both
      timeIt(copy);
      const results = [];
      for (let round = 0; round < rounds; ++round) {
        const a = timeIt(redraw), b = timeIt(copy);
        results.push([a, b]);
      }
      target.remove();
      return { results, side: board.width };
    }, MOVES, 7);
    const each = ratios.results.map(([a, b]) => a / b);
    const redrawMs = median(ratios.results.map(([a]) => a));
    const copyMs = median(ratios.results.map(([, b]) => b));
    show(`redraw on a pointer move / drawImage ${ratios.side}x${ratios.side}`, median(each), 2,
         `ratio ${ratio}, ${name}: ${(redrawMs * 1000).toFixed(0)} us against ${(copyMs * 1000).toFixed(0)} us`);
  }
  await page.close();
}

// Steps on a long figure, each made to reach the screen (a layout read back), as medians of
// rounds taken in turns: Next Step, Previous Step, and the scrubber to 0 and to the last.
async function longFigure(browser) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  await page.goto(pathToFileURL(pageFile).href + '#alg=dda&cells=0,0,97999,0&step=49000');
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  const times = await page.evaluate((rounds) => {
    const $ = (id) => document.getElementById(id);
    const scrubber = $('scrubber');
    const timed = (work) => {
      const start = performance.now();
      work();
      document.body.offsetHeight;  // the layout the change needs
      return performance.now() - start;
    };
    const seek = (step) => {
      scrubber.value = String(step);
      scrubber.dispatchEvent(new Event('input', { bubbles: true }));
    };
    const results = { next: [], previous: [], first: [], last: [] };
    for (let round = 0; round < rounds; ++round) {
      results.next.push(timed(() => $('next-step').click()));
      results.previous.push(timed(() => $('previous-step').click()));
      results.first.push(timed(() => seek(0)));
      results.last.push(timed(() => seek(Number(scrubber.max))));
      seek(49000);
    }
    return { ...results, steps: Number(scrubber.max) };
  }, ROUNDS * 2);
  await page.close();
  const next = median(times.next);
  for (const [name, key, limit] of [['Previous Step', 'previous', 3], ['to step 0', 'first', 10],
                                    ['to the last step', 'last', 10]]) {
    show(`${name} / Next Step, ${times.steps} steps`, median(times[key]) / next, limit,
         `${median(times[key]).toFixed(2)} ms against ${next.toFixed(2)} ms, medians of ${ROUNDS * 2}`);
  }
}

const page = fs.readFileSync(pageFile);
const compressed = zlib.gzipSync(page, { level: 9 }).length;
show('index.html / 400 KB', page.length / (400 * 1024), 1, `${page.length} bytes`);
show('index.html gzip-compressed / 150 KB', compressed / (150 * 1024), 1, `${compressed} bytes`);
const session = await launch();
try {
  await startup(session.browser);
  for (const ratio of [1, 3]) await redraw(session.browser, ratio);
  await longFigure(session.browser);
} finally {
  await session.close();
}
