// The page as students and teachers use it: the progress through a figure and going to any
// step, what a screen reader is told, a focus that never falls, phones, copying and
// printing, colour schemes, the keys and the presentation.
import assert from 'node:assert/strict';

import { oracle } from './lib/oracle.mjs';
import { ORANGE, boardPicture, clickControl, moveAway, openPage, shown } from './lib/page.mjs';
import { SCREENS } from './screens.mjs';

// The Bresenham line's worked example, board pixels (60, 420) to (200, 360): 8 steps.
const LINE = '#alg=bresenham-line&from=60,420&to=200,360&step=0';
const text = (p, id) => p.page.$eval('#' + id, (e) => e.textContent);
const focusedId = (p) => p.page.evaluate(() => document.activeElement?.id || '');

// The style sheet's rules for a medium or a system setting (print, a dark scheme, forced
// colours) made to apply on the screen, alike in both browsers: a rule under `media` is
// added again under no condition.
async function emulateMedia(p, media) {
  await p.page.evaluate((wanted) => {
    const rules = [];
    for (const sheet of document.styleSheets)
      for (const rule of sheet.cssRules)
        if (rule instanceof CSSMediaRule && rule.conditionText.includes(wanted))
          rules.push(...[...rule.cssRules].map((r) => r.cssText));
    const style = document.createElement('style');
    style.textContent = rules.join('\n');
    document.head.append(style);
  }, media);
}

// The focused element's ring shows: it matches :focus-visible and has a solid outline.
const ringShows = (p) => p.page.evaluate(() => {
  const e = document.activeElement;
  const style = getComputedStyle(e);
  return e.matches(':focus-visible') && style.outlineStyle === 'solid' &&
         parseFloat(style.outlineWidth) >= 2;
});

export function register(test, { trace }) {
  const states = () => oracle(trace, 1, [60, 420], [200, 360]);

  test('"Step k of n" and the scrubber follow the figure and go to any step', async () => {
    const expected = states();
    const p = await openPage(LINE);
    assert.equal(await text(p, 'step-count'), 'Step 0 of 8');
    await clickControl(p, '#next-step');
    assert.equal(await text(p, 'step-count'), 'Step 1 of 8');
    await p.page.focus('#scrubber');
    for (const [key, step] of [['End', 8], ['Home', 0], ['ArrowRight', 1], ['ArrowRight', 2],
                               ['ArrowLeft', 1], ['PageUp', 2]]) {
      await p.page.keyboard.press(key);
      const s = await shown(p);
      assert.equal(await text(p, 'step-count'), 'Step ' + step + ' of 8', key);
      assert.deepEqual([s.status, s.parameters], [expected[step].status, expected[step].parameters], key);
      assert.equal(await p.page.$eval('#scrubber', (r) => r.getAttribute('aria-valuetext')),
                   'Step ' + step + ' of 8');
    }
    assert.equal(await focusedId(p), 'scrubber', 'the scrubber keeps the keys');
    await p.close();
  });

  test('a step table row and a Parameters line go to their step', async () => {
    const expected = states();
    const p = await openPage(LINE.replace('step=0', 'step=6') + '&steps=1');
    await p.page.click('#step-rows tr:nth-child(3)');  // step 2
    assert.deepEqual((await shown(p)).parameters, expected[2].parameters, 'a click on a row');
    await p.page.focus('#step-rows tr[aria-current]');
    await p.page.keyboard.press('ArrowUp');
    await p.page.keyboard.press('Enter');
    assert.deepEqual((await shown(p)).parameters, expected[1].parameters, 'Enter on a row');
    await clickControl(p, '#fast-forward');
    await p.page.click('#parameters option:nth-child(5)');  // the line of step 4
    assert.deepEqual((await shown(p)).parameters, expected[4].parameters, 'a click on a line');
    await p.page.focus('#parameters');
    await p.page.keyboard.press('ArrowUp');
    await p.page.keyboard.press('Enter');
    assert.deepEqual((await shown(p)).parameters, expected[3].parameters, 'Enter on a line');
    await p.close();
  });

  test('the cells the last step lit are ringed more heavily than older ones', async () => {
    const p = await openPage(LINE.replace('step=0', 'step=2'));
    await moveAway(p);
    const picture = await boardPicture(p);
    // Cells (2,3) and (3,3): two pixels inside the disc's edge, off the grid lines.
    const rim = (x, y) => picture((x + 1) * 20 - 8, (24 - y) * 20 + 3);
    assert.deepEqual(rim(2, 3), ORANGE, 'an older cell keeps its thin outline');
    assert.notDeepEqual(rim(3, 3), ORANGE, 'the last step\'s cell is ringed');
    await p.close();
  });

  test('each step is said with its cells and its line, however it was taken', async () => {
    const p = await openPage();
    const said = () => text(p, 'announce');
    const heard = [];
    await p.page.evaluate((hash) => { location.hash = hash; }, LINE);
    await p.page.waitForFunction(() => document.getElementById('announce').textContent);
    heard.push(await said());
    for (const take of [() => clickControl(p, '#next-step'),
                        () => p.page.keyboard.press('ArrowRight'),
                        async () => { await p.page.focus('#scrubber'); await p.page.keyboard.press('ArrowRight'); },
                        () => clickControl(p, '#previous-step')]) {
      await take();
      heard.push(await said());
    }
    assert.deepEqual(heard.slice(0, 5).map((h) => h.replace('\u00a0', '')), [
      'Step 0 of 8: initialised. [Init]:dx:07, dy:03, NError:-1',
      'Step 1 of 8: lit (2,3). [01]:x:03, y:03, NError:05',
      'Step 2 of 8: lit (3,3). [02]:x:04, y:04, NError:-3',
      'Step 3 of 8: lit (4,4). [03]:x:05, y:04, NError:03',
      'Step 2 of 8: lit (3,3). [02]:x:04, y:04, NError:-3',
    ]);
    // A refusal, twice: the same words are said again.
    for (let i = 0; i < 2; ++i) {
      await p.page.mouse.click(...p.at(250, 250));
      heard.push(await said());
    }
    assert.equal(heard[5].trim(), 'Please Right Click Mouse or Click the [Clear] Button first.');
    assert.notEqual(heard[6], heard[5], 'the live region changed');
    assert.equal(heard[6].trim(), heard[5].trim());
    assert.equal(await p.page.$eval('#status', (e) => e.getAttribute('aria-live')), 'off',
                 'one live region for the steps');
    await p.close();
  });

  test('names for screen readers: the speed, the colour button, the swatch', async () => {
    const p = await openPage();
    const names = await p.page.evaluate(() => ({
      speed: document.getElementById('speed').getAttribute('aria-valuetext'),
      colour: document.getElementById('colour').getAttribute('aria-label'),
      swatch: document.getElementById('swatch').getAttribute('aria-label'),
      board: document.getElementById('board').getAttribute('aria-label'),
    }));
    assert.deepEqual(names, { speed: '2 steps/s', colour: 'Choose the drawing colour',
                              swatch: 'Drawing colour #ee9c30',
                              board: 'Board of 25 by 25 cells, no figure' });
    await p.page.focus('#board');
    await p.page.keyboard.press('ArrowRight');
    assert.equal(await p.page.$eval('#board', (b) => b.getAttribute('aria-label')),
                 'Board of 25 by 25 cells, no figure; pointer at (13,12)', 'the pointer is said');
    await p.close();
  });

  test('the focus moves on to the nearest step control when its own disables itself', async () => {
    const p = await openPage(LINE.replace('step=0', 'step=7'));
    for (const [from, to] of [['next-step', 'previous-step'],      // the last step
                              ['fast-forward', 'previous-step']]) {  // a step back first
      if (from === 'fast-forward') await clickControl(p, '#previous-step');
      await p.page.focus('#' + from);
      await p.page.keyboard.press('Enter');
      assert.equal(await focusedId(p), to, 'from ' + from);
      assert.ok(await ringShows(p), 'the ring shows on ' + to);
    }
    await p.page.evaluate(() => { location.hash = '#alg=bresenham-line&from=60,420&to=200,360&step=1'; });
    await p.page.waitForFunction(() => document.getElementById('step-count').textContent === 'Step 1 of 8');
    await p.page.focus('#previous-step');
    await p.page.keyboard.press('Enter');  // step 0: Previous Step disables itself
    assert.equal(await focusedId(p), 'next-step');
    assert.ok(await ringShows(p), 'the ring shows on next-step');
    await p.close();
  });

  test('on a phone: two fingers zoom over the board, a thumb scrolls beside it, the guess is marked there', async () => {
    const { name, ...viewport } = SCREENS[1];
    const p = await openPage(LINE + '&predict=1', { viewport });
    const layout = await p.page.evaluate(() => {
      const board = document.getElementById('board');
      const b = board.getBoundingClientRect();
      return { touch: getComputedStyle(board).touchAction, right: document.documentElement.clientWidth - b.right,
               bottom: b.bottom };
    });
    assert.equal(layout.touch, 'pinch-zoom');
    assert.ok(layout.right >= 40, 'a thumb\'s margin beside the board: ' + layout.right);
    await p.page.touchscreen.tap(...p.at(62, 422));  // the first cell, (2,3): right
    await p.page.waitForFunction(() => document.getElementById('score').textContent === '1 of 1 right');
    const score = await (await p.page.$('#score')).boundingBox();
    assert.ok(score.y - layout.bottom <= 100, 'the score within 100 pixels of the board: ' +
              (score.y - layout.bottom));
    const picture = await boardPicture(p);
    assert.deepEqual(picture(60 - 12, 420), [27, 122, 46], 'the right guess ringed in green');
    await p.close();
  });

  test('the explanation, the Parameters, the step table and the help can be copied', async () => {
    const p = await openPage(LINE.replace('step=0', 'step=2') + '&steps=1');
    await clickControl(p, '#help');
    const selectable = await p.page.evaluate(() =>
      ['status', 'parameters', 'step-rows', 'help-panel'].map((id) =>
        getComputedStyle(document.getElementById(id)).userSelect));
    assert.ok(selectable.every((s) => s !== 'none'), selectable.join());
    await p.close();
  });

  test('a print shows the board, the texts, the algorithm and the whole step table, no buttons', async () => {
    const p = await openPage(LINE.replace('step=0', 'step=8') + '&steps=1');
    await p.page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
    await emulateMedia(p, 'print');
    const printed = await p.page.evaluate(() => {
      const visible = (e) => e.getClientRects().length > 0;
      return {
        buttons: [...document.querySelectorAll('button')].filter(visible).length,
        board: visible(document.getElementById('board')),
        status: visible(document.getElementById('status')),
        lines: [...document.querySelectorAll('#parameters-print li')].map((l) => l.textContent).length,
        rows: document.getElementById('step-rows').rows.length,
        clipped: (() => { const s = document.querySelector('.table-scroll'); return s.scrollHeight > s.clientHeight + 1; })(),
        swatch: getComputedStyle(document.getElementById('swatch')).printColorAdjust,
        algorithm: visible(document.getElementById('algorithm')) &&
                   getComputedStyle(document.getElementById('algorithm')).appearance,
      };
    });
    assert.deepEqual(printed, { buttons: 0, board: true, status: true, lines: 9, rows: 9,
                                clipped: false, swatch: 'exact', algorithm: 'none' });
    await p.close();
  });

  test('a dark page where the system asks, the board and the swatches keeping their colours', async () => {
    const p = await openPage(LINE.replace('step=0', 'step=2'));
    await emulateMedia(p, 'prefers-color-scheme: dark');
    const dark = await p.page.evaluate(() => getComputedStyle(document.querySelector('main')).backgroundColor);
    assert.equal(dark, 'rgb(31, 31, 31)');
    await moveAway(p);
    assert.deepEqual((await boardPicture(p))(250, 250), [255, 255, 255], 'the board stays light');
    await emulateMedia(p, 'forced-colors: active');
    const kept = await p.page.evaluate(() => ['swatch', 'board'].map((id) =>
      getComputedStyle(document.getElementById(id)).forcedColorAdjust));
    assert.deepEqual(kept, ['none', 'none']);
    await p.close();
  });

  test('the letter key can be turned off, and Space plays when no control has the focus', async () => {
    const p = await openPage(LINE);
    await p.page.keyboard.press('p');
    assert.equal(await text(p, 'play'), 'Pause', 'P plays');
    await p.page.keyboard.press('p');
    await clickControl(p, '#help');
    await p.page.click('#letter-keys');
    await p.page.evaluate(() => document.activeElement.blur());
    await p.page.keyboard.press('p');
    assert.equal(await text(p, 'play'), 'Play', 'turned off, P does nothing');
    await p.page.keyboard.press(' ');
    assert.equal(await text(p, 'play'), 'Pause', 'Space plays');
    await p.page.keyboard.press(' ');
    assert.equal(await text(p, 'play'), 'Play', 'and pauses');
    const keys = await p.page.$$eval('#help-keys dt', (list) => list.map((k) => k.textContent));
    assert.ok(keys.includes('Space, with no control focused'), keys.join());
    await p.close();
  });

  test('an address brings the comparison, predict and the step table with the figure', async () => {
    const p = await openPage(LINE.replace('step=0', 'step=2') + '&compare=dda&predict=1&steps=1');
    const tools = await p.page.evaluate(() => ({
      compare: document.getElementById('compare').value,
      predict: document.getElementById('predict').checked,
      steps: !document.getElementById('steps').hidden,
      rows: document.getElementById('step-rows').rows.length,
      swatch: document.getElementById('swatch').getAttribute('aria-label'),
    }));
    assert.deepEqual(tools, { compare: '0', predict: true, steps: true, rows: 3,
                              swatch: 'Drawing colour #ee9c30' });
    assert.ok((await shown(p)).hash.endsWith('&colour=ee9c30&compare=dda&predict=1&steps=1'));
    await p.close();
  });

  test('Present shows the board, the step controls and the explanation, large, until Escape', async () => {
    const { name, ...viewport } = SCREENS[4];
    const p = await openPage(LINE.replace('step=0', 'step=2'), { viewport });
    await p.page.click('#present');
    await p.page.waitForFunction(() => document.documentElement.classList.contains('presenting'));
    const shownParts = await p.page.evaluate(() => Object.fromEntries(
      ['board', 'next-step', 'scrubber', 'status', 'algorithm', 'parameters', 'teaching', 'coordinates']
        .map((id) => [id, document.getElementById(id).getClientRects().length > 0])));
    assert.deepEqual(shownParts, { board: true, 'next-step': true, scrubber: true, status: true,
                                   algorithm: false, parameters: false, teaching: false,
                                   coordinates: false });
    // Full screen (where the browser gives it) may change the viewport: the board takes
    // nearly its whole height then.
    const during = await (await p.page.$('#board')).boundingBox();
    const height = await p.page.evaluate(() => innerHeight);
    assert.ok(during.height >= height - 72, 'the board as tall as the screen lets it be: ' +
              during.height + ' of ' + height);
    await p.page.keyboard.press('Escape');
    await p.page.waitForFunction(() => !document.documentElement.classList.contains('presenting'));
    await p.close();
  });
}
