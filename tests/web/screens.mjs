// The page on screens from a small phone to a 4K monitor, and zoomed: what fits, what can
// be reached and read, and that the board's pixels stay the board's at any size.
import assert from 'node:assert/strict';

import { oracle } from './lib/oracle.mjs';
import { BOARD_PIXELS, ORANGE, chooseAlgorithm, expectState, openPage, shown } from './lib/page.mjs';

// Viewports in CSS pixels; 640 x 400 is 1280 x 800 at 200 % zoom, 320 x 200 at 400 %.
export const SCREENS = [
  { name: 'phone 320 x 568', width: 320, height: 568, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
  { name: 'phone 390 x 844 at ratio 3', width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
  { name: '200 % zoom, 640 x 400', width: 640, height: 400, deviceScaleFactor: 2 },
  { name: '400 % zoom, 320 x 200', width: 320, height: 200, deviceScaleFactor: 4 },
  { name: 'desktop 1280 x 800', width: 1280, height: 800, deviceScaleFactor: 1 },
  { name: '4K 2560 x 1440', width: 2560, height: 1440, deviceScaleFactor: 1 },
  { name: 'landscape phone 568 x 320', width: 568, height: 320, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
  { name: 'projector 1920 x 1080', width: 1920, height: 1080, deviceScaleFactor: 1 },
];
// Wider than tall, and 560 CSS pixels or wider: the column beside the board.
const besideTheBoard = ({ width, height }) => width >= height && width >= 560;
const MIN_SIDE = 280, MAX_SIDE = 1600;
const GAP = 8;      // between the window's edge, or the page's, and the board
const THUMB = 40;   // the margin a thumb scrolls a phone's page with, beside the board
// The explanation's least size on a wide screen: a projector's audience reads it.
const LEAST_EXPLANATION = [[2560, 20], [1920, 16]];

// What the page shows, measured in it: sizes, scrolling, texts, controls.
function measure(page) {
  return page.evaluate(() => {
    const $ = (id) => document.getElementById(id);
    const box = (e) => { const r = e.getBoundingClientRect(); return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height }; };
    const visible = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden' &&
                           !e.closest('.visually-hidden, dialog:not([open])');
    // Every element that shows text of its own, with its font size.
    const texts = [...document.querySelectorAll('body *')].filter((e) => visible(e) &&
      [...e.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim()))
      .map((e) => ({ what: e.id || e.className || e.tagName, size: parseFloat(getComputedStyle(e).fontSize) }));
    const controls = [...document.querySelectorAll('button, select, input, [tabindex="0"]')]
      .filter(visible).map((e) => ({ what: e.id || e.className || e.tagName, ...box(e) }));
    return {
      viewport: { width: document.documentElement.clientWidth, height: innerHeight },
      // The width the style sheet's media rules see, a scroll bar included.
      outer: { width: innerWidth, height: innerHeight },
      scrollWidth: document.documentElement.scrollWidth,
      ratio: devicePixelRatio,
      board: box($('board')), backing: [$('board').width, $('board').height],
      window: box($('window')), column: box($('algorithm')), texts, controls,
      status: { ...box($('status')), font: parseFloat(getComputedStyle($('status')).fontSize) },
      nextStep: box($('next-step')),
    };
  });
}

// Each control of an open dialog brought into view by scrolling the dialog's contents,
// then there to be clicked: inside the screen, and what the screen has at its centre.
function reachDialog(page, dialogId) {
  return page.evaluate((id) => {
    const dialog = document.getElementById(id);
    const inView = (r) => r.left >= 0 && r.top >= 0 && r.right <= document.documentElement.clientWidth &&
                          r.bottom <= innerHeight;
    const box = dialog.getBoundingClientRect();
    const buttons = [...dialog.querySelectorAll('.buttons button')].map((b) => inView(b.getBoundingClientRect()));
    const unreachable = [];
    const body = dialog.querySelector('.dialog-body').getBoundingClientRect();
    for (const control of dialog.querySelectorAll('.dialog-body button, .dialog-body input, .dialog-body [tabindex="0"]')) {
      control.scrollIntoView({ block: 'center', inline: 'center' });
      const r = control.getBoundingClientRect();
      const x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
      const hit = document.elementFromPoint(x, y);
      // Whole in view when the dialog's contents have room for it, else its middle.
      const fits = r.width <= body.width && r.height <= body.height;
      const shown = fits ? inView(r) : inView({ left: x, top: y, right: x, bottom: y });
      if (!shown || !(hit === control || control.contains(hit))) unreachable.push(control.id || control.className);
    }
    dialog.querySelector('.dialog-body').scrollTo(0, 0);
    return { inView: inView(box), buttons, unreachable };
  }, dialogId);
}

// The CSS offset inside the board of a point well inside board pixel `at`, and the board
// pixel the page must take it for.
const offsetFor = (at, side) => Math.round((at + 0.5) * side / BOARD_PIXELS);
const pixelAt = (offset, side) => Math.floor(offset * BOARD_PIXELS / side);

export function register(test, { trace }) {
  for (const screen of SCREENS) {
    test('on a ' + screen.name + ': no sideways scrolling, the largest board that fits, ' +
         'readable text, controls within reach', async () => {
      const { name, ...viewport } = screen;
      const p = await openPage('#alg=dda&from=60,420&to=200,360&step=3&colour=ee9c30', { viewport });
      const m = await measure(p.page);
      assert.ok(m.scrollWidth <= m.viewport.width, 'no sideways scrolling: ' + m.scrollWidth);
      const { board, window: area, viewport: view } = m;
      assert.equal(board.width, board.height, 'the board is square');
      assert.equal(board.width, Math.round(board.width), 'in whole CSS pixels');
      assert.ok(board.width <= MAX_SIDE, 'at most ' + MAX_SIDE);
      const desktop = besideTheBoard(m.outer);
      if (!desktop)
        assert.ok(board.width >= Math.min(MIN_SIDE, view.width - 2 * GAP - THUMB),
                  'at least ' + MIN_SIDE + ' where the width allows');
      assert.ok(board.right <= view.width, 'inside the screen across');
      assert.deepEqual(m.backing, [Math.round(board.width * m.ratio), Math.round(board.height * m.ratio)],
                       'the backing store has the device\'s pixels');
      // The largest: the board has reached a limit, its largest or least size, the
      // screen's width or its height.
      const acrossLeft = desktop ? view.width - GAP - area.right
                                 : view.width - GAP - THUMB - board.right;
      const downLeft = desktop ? view.height - GAP - area.bottom : view.height - GAP - board.bottom;
      if (board.width > MIN_SIDE) assert.ok(downLeft >= 0, 'inside the screen down: ' + downLeft);
      assert.ok(board.width === MAX_SIDE || board.width === MIN_SIDE || acrossLeft < 1 || downLeft < 1,
                'the largest square that fits: ' + JSON.stringify({ side: board.width, acrossLeft, downLeft }));
      if (desktop) {
        assert.ok(m.column.left > board.right, 'the controls beside the board');
        // Beside the board, the board, Next Step and the whole explanation fit the screen.
        for (const [what, r] of [['board', board], ['Next Step', m.nextStep], ['explanation', m.status]])
          assert.ok(r.bottom <= view.height, what + ' within the screen\'s height: ' + r.bottom);
        assert.ok(area.width >= 0.75 * view.width || view.width < 1000,
                  'a wide screen is used: ' + area.width + ' of ' + view.width);
      } else {
        assert.ok(m.column.top > board.bottom, 'the controls under the board');
        assert.ok(m.nextStep.top > board.bottom && m.status.top > m.nextStep.top,
                  'the step buttons, then the explanation, under the board');
      }
      for (const [width, least] of LEAST_EXPLANATION) {
        if (view.width >= width) {
          assert.ok(m.status.font >= least, 'the explanation at ' + m.status.font + ' px');
          break;
        }
      }
      for (const { what, size } of m.texts) assert.ok(size >= 12, what + ' at ' + size + ' px');
      if (!desktop) {
        for (const c of m.controls)
          assert.ok(c.width >= 24 && c.height >= 24, c.what + ' is ' + c.width + ' x ' + c.height);
      }
      for (const [opener, dialog] of [['#about', 'about-dialog'], ['#colour', 'colour-dialog']]) {
        await p.page.click(opener);
        const d = await measure(p.page);
        for (const { what, size } of d.texts) assert.ok(size >= 12, what + ' at ' + size + ' px');
        if (!desktop) {
          for (const c of d.controls)
            assert.ok(c.width >= 24 && c.height >= 24, c.what + ' is ' + c.width + ' x ' + c.height);
        }
        const reach = await reachDialog(p.page, dialog);
        assert.ok(reach.inView, dialog + ' inside the screen');
        assert.ok(reach.buttons.every(Boolean), dialog + '\'s buttons in view');
        assert.deepEqual(reach.unreachable, [], dialog + '\'s controls within reach');
        await p.page.keyboard.press('Escape');
      }
      await p.close();
    });
  }

  // The whole explanation, at every step of every algorithm and on every screen: the box
  // grows with it and never clips nor scrolls.
  test('the explanation shows whole at every step of every algorithm, on every screen', async () => {
    const figures = ['#alg=dda&from=60,420&to=480,60&step=0',
                     '#alg=bresenham-line&from=60,420&to=480,100&step=0',
                     '#alg=bresenham-circle&from=250,250&to=400,250&step=0',
                     '#alg=midpoint-circle&from=250,250&to=400,250&step=0',
                     '#alg=midpoint-ellipse&from=60,420&to=480,100&step=0'];
    for (const screen of SCREENS) {
      const { name, ...viewport } = screen;
      const p = await openPage('', { viewport });
      for (const figure of figures) {
        await p.page.evaluate((hash) => { location.hash = hash; }, figure);
        await p.page.waitForFunction(() => !document.getElementById('next-step').disabled);
        const clipped = await p.page.evaluate(() => {
          const status = document.getElementById('status');
          const next = document.getElementById('next-step');
          const found = [];
          for (let step = 0; step < 40 && !next.disabled; ++step) {
            next.click();
            if (status.scrollHeight > status.clientHeight + 1 || status.scrollWidth > status.clientWidth + 1)
              found.push(document.getElementById('step-count').textContent);
          }
          return found;
        });
        assert.deepEqual(clipped, [], name + ', ' + figure + ': clipped at');
      }
      await p.close();
    }
  });

  // A figure dragged on a board smaller and larger than its own pixels, by finger on the
  // phone and by mouse when zoomed: the page takes the board pixels under the pointer,
  // and shows what the trace tool shows for them.
  const drags = [
    { screen: SCREENS[1], touch: true, algorithm: 4, from: [120, 360], to: [320, 250] },
    { screen: SCREENS[2], touch: false, algorithm: 0, from: [60, 420], to: [200, 360] },
    { screen: SCREENS[5], touch: false, algorithm: 2, from: [260, 240], to: [340, 240] },
  ];
  for (const { screen, touch, algorithm, from, to } of drags) {
    test('a ' + (touch ? 'touch' : 'mouse') + ' drag on the board of a ' + screen.name +
         ' picks the board pixels under it', async () => {
      const { name, ...viewport } = screen;
      const p = await openPage('', { viewport });
      const side = p.board.width;
      assert.notEqual(side, BOARD_PIXELS, 'a board at another size than its pixels');
      const offsets = [from, to].map((point) => point.map((at) => offsetFor(at, side)));
      const [start, end] = offsets.map((point) => point.map((offset) => pixelAt(offset, side)));
      const states = oracle(trace, algorithm, start, end);
      await chooseAlgorithm(p, algorithm);
      await p.page.evaluate(() => scrollTo(0, 0));  // back from the list, under the board
      const client = ([x, y]) => [p.board.x + x, p.board.y + y];
      const steps = [1, 2, 3, 4].map((i) => client(offsets[0].map((o, k) =>
        o + Math.trunc((offsets[1][k] - o) * i / 4))));
      const input = touch ? p.page.touchscreen : p.page.mouse;
      if (touch) {
        await input.touchStart(...client(offsets[0]));
        for (const point of steps) await input.touchMove(...point);
        await input.touchEnd();
      } else {
        await input.move(...client(offsets[0]));
        await input.down();
        for (const point of steps) await input.move(...point);
        await input.up();
        await input.move(p.board.x + side / 2, p.board.y + side + 4);
      }
      await expectState(p, states[0], 'after the drag');
      const s = await shown(p);
      assert.ok(s.hash.startsWith('#alg=' + (await p.page.$eval('#algorithm', (l) => l.value)) +
                                  '&from=' + start.join(',') + '&to=' + end.join(',') + '&'), s.hash);
      await p.page.click('#fast-forward');
      await p.page.mouse.move(p.board.x + side / 2, p.board.y + side + 4);
      await expectState(p, states[states.length - 1], 'finished');
      assert.ok(states[states.length - 1].cells.size > 0 && [...states[states.length - 1].cells.values()]
        .every((c) => c.join() === ORANGE.join()), 'cells lit in the drawer\'s colour');
      await p.close();
    });
  }
}
