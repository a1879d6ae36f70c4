// The page by keyboard alone: Tab visits the controls in the order of the layout with a
// visible focus ring on each, and the colour dialog's pictures take the arrow keys.
import assert from 'node:assert/strict';

import { SCREENS } from './screens.mjs';
import { openPage, screenshot, selectField, shown } from './lib/page.mjs';

// The main window's stops, in the layout's order: the row above the board left to right,
// the board, the column top to bottom.
const MAIN_STOPS = ['coordinates', 'clear', 'present', 'about', 'board', 'previous-step',
                    'next-step', 'fast-forward', 'play', 'scrubber', 'status', 'algorithm',
                    'colour', 'parameters'];
// The colour dialog's, from OK backwards: the Info group's rows bottom up, each field
// after its slider, then the palette, the hue and the square.
const COLOUR_STOPS_BACK = ['v', 'v-slider', 's', 's-slider', 'h', 'h-slider', 'b', 'b-slider', 'g',
                           'g-slider', 'r', 'r-slider', 'palette', 'hue', 'square'];
// A figure at step 3, so that every step button is enabled.
const RUNNING = '#alg=dda&from=60,420&to=200,360&step=3&colour=ee9c30';

// The focused element and whether its ring shows: a solid outline 2 pixels wide at least.
const focused = (p) => p.page.evaluate(() => {
  const e = document.activeElement;
  const style = getComputedStyle(e);
  return { id: e.id, ring: e.matches(':focus-visible') && style.outlineStyle === 'solid' &&
                          parseFloat(style.outlineWidth) >= 2 };
});

async function press(p, key, shift = false) {
  if (shift) await p.page.keyboard.down('Shift');
  await p.page.keyboard.press(key);
  if (shift) await p.page.keyboard.up('Shift');
}

// The colour dialog's fields after typing `value` into field `letter`, in a dialog of its
// own: what a key on a picture must give, by the module's rules for typed values.
async function typed(p, letter, value) {
  await p.page.click('#colour');
  await selectField(p, '#' + letter);
  await p.page.keyboard.type(String(value));
  const { fields } = await shown(p);
  await p.page.click('#cancel');
  return fields;
}

export function register(test) {
  for (const screen of [SCREENS[4], SCREENS[1]]) {
    test('Tab follows the layout on a ' + screen.name + ', each stop with its focus ring',
         async () => {
      const { name, ...viewport } = screen;
      const p = await openPage(RUNNING, { viewport });
      const stops = [];
      for (let i = 0; i < MAIN_STOPS.length; ++i) {
        await press(p, 'Tab');
        const { id, ring } = await focused(p);
        stops.push(id);
        assert.ok(ring, id + ' shows its focus ring');
      }
      assert.deepEqual(stops, MAIN_STOPS);
      await p.page.click('#colour');
      assert.equal((await focused(p)).id, 'ok', 'the colour dialog opens on OK');
      const back = [];
      for (let i = 0; i < COLOUR_STOPS_BACK.length; ++i) {
        await press(p, 'Tab', true);
        const { id, ring } = await focused(p);
        back.push(id);
        assert.ok(ring, id + ' shows its focus ring');
      }
      assert.deepEqual(back, COLOUR_STOPS_BACK);
      await p.close();
    });
  }

  test('the colour square and the hue take the arrow keys as one unit of S, V and H typed',
       async () => {
    const p = await openPage();
    // From the drawer's colour, H 34 S 79 V 93: each key, then the same value typed.
    const cases = [
      ['square', 'ArrowRight', 's', 80], ['square', 'ArrowLeft', 's', 78],
      ['square', 'ArrowUp', 'v', 94], ['square', 'ArrowDown', 'v', 92],
      ['hue', 'ArrowUp', 'h', 35], ['hue', 'ArrowDown', 'h', 33],
    ];
    for (const [picture, key, letter, value] of cases) {
      const expected = await typed(p, letter, value);
      await p.page.click('#colour');
      const before = (await shown(p)).fields;
      await p.page.focus('#' + picture);
      await press(p, key);
      const { fields } = await shown(p);
      assert.deepEqual(fields, expected, picture + ' ' + key + ' from ' + before.join(' '));
      assert.equal(await p.page.evaluate(() => document.getElementById('colour-dialog').open), true);
      await p.page.click('#cancel');
    }
    // Never below 0: white has S 0, and Left leaves it there.
    await p.page.click('#colour');
    const palette = await (await p.page.$('#palette')).boundingBox();
    await p.page.mouse.click(palette.x + 5, palette.y + 5);
    await p.page.focus('#square');
    await press(p, 'ArrowLeft');
    assert.deepEqual((await shown(p)).fields, ['255', '255', '255', '0', '0', '100']);
    await p.close();
  });

  test('the palette is one stop walked with the arrow keys, Enter and Space take a cell',
       async () => {
    const p = await openPage();
    const PURE_BLUE_DARK = ['0', '0', '153'];   // column 9, row 2 (COLORREF 0x990000)
    const MID_GREY = ['127', '127', '127'];      // column 0, row 2
    await p.page.click('#colour');
    await p.page.focus('#hue');
    await press(p, 'Tab');
    assert.equal((await focused(p)).id, 'palette');
    for (let i = 0; i < 9; ++i) await press(p, 'ArrowRight');
    await press(p, 'ArrowDown');
    await press(p, 'ArrowDown');
    // The cell the keys are on is ringed, white on its frame and black round it.
    const palette = await (await p.page.$('#palette')).boundingBox();
    const dialog = await (await p.page.$('#colour-dialog')).boundingBox();
    const pixel = await screenshot(p, '#colour-dialog');
    const x = Math.round(palette.x - dialog.x) + 13 * 9, y = Math.round(palette.y - dialog.y) + 13 * 2;
    assert.deepEqual(pixel(x - 1, y + 5), [255, 255, 255], 'the ring on the cell\'s frame');
    assert.deepEqual(pixel(x - 2, y + 5), [0, 0, 0], 'the ring round it');
    await press(p, 'Enter');
    let s = await shown(p);
    assert.deepEqual(s.fields.slice(0, 3), PURE_BLUE_DARK, 'Enter takes the cell');
    assert.equal(await p.page.evaluate(() => document.getElementById('colour-dialog').open), true,
                 'Enter on the palette is not OK');
    assert.deepEqual((await screenshot(p, '#current'))(10, 8), PURE_BLUE_DARK.map(Number));
    for (let i = 0; i < 12; ++i) await press(p, 'ArrowLeft');  // stops at the first column
    await press(p, ' ');
    s = await shown(p);
    assert.deepEqual(s.fields.slice(0, 3), MID_GREY, 'Space takes the cell');
    await press(p, 'Escape');
    await p.close();
  });
}
