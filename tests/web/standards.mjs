// The page against the web's own rules: one top-level heading, a meta description, no
// violation of any of axe-core's rules (best practices included) at rest, with a figure
// running and with each dialog open, and valid HTML by html-validate's recommended rules.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';

import { HtmlValidate } from 'html-validate';

import { openPage } from './lib/page.mjs';

const require = createRequire(import.meta.url);
// The page's policy lets it load no script: axe's source is run in it as it is.
export const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

// Every rule axe has, those it leaves out by default too (AAA contrast, target size,
// experimental ones): all its tags.
export async function axeViolations(page) {
  return page.evaluate(async () => {
    const tags = [...new Set(axe.getRules().flatMap((rule) => rule.tags))];
    const { violations } = await axe.run(document, { runOnly: { type: 'tag', values: tags } });
    return violations.map((v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', '));
  });
}

export function register(test, { pageFile }) {
  test('one top-level heading, the window\'s caption', async () => {
    const p = await openPage();
    const headings = await p.page.$$eval('h1', (list) => list.map((h) => ({
      text: h.textContent, shown: h.getClientRects().length > 0, inMain: h.closest('main') !== null })));
    assert.deepEqual(headings, [{ text: await p.page.title(), shown: true, inMain: true }]);
    assert.equal(headings[0].text, 'Gridwell By Tovren');
    await p.close();
  });

  test('a description for search results, as Lighthouse asks', async () => {
    const p = await openPage();
    const description = await p.page.$$eval('meta[name="description"]',
                                            (list) => list.map((m) => m.content));
    assert.equal(description.length, 1);
    assert.ok(description[0].length >= 50, 'a sentence on what the page is for');
    await p.close();
  });

  test('axe finds no violation at rest, running, in the colour dialog, in the About box',
       async () => {
    const p = await openPage();
    await p.page.evaluate(axeSource);
    const states = [
      ['at rest', async () => {}],
      ['running', async () => {
        await p.page.evaluate(() => {
          location.hash = '#alg=midpoint-ellipse&from=120,360&to=320,250&step=6&colour=ee9c30';
        });
        await p.page.waitForFunction(() => document.getElementById('parameters').options.length === 7);
      }],
      ['in the colour dialog', () => p.page.click('#colour')],
      ['in the About box', async () => {
        await p.page.keyboard.press('Escape');
        await p.page.click('#about');
      }],
    ];
    for (const [what, reach] of states) {
      await reach();
      assert.deepEqual(await axeViolations(p.page), [], what);
    }
    await p.close();
  });

  test('the built page is valid HTML by html-validate\'s recommended rules', async () => {
    const validator = new HtmlValidate({ extends: ['html-validate:recommended'] });
    const report = await validator.validateFile(pageFile);
    const messages = report.results.flatMap((r) => r.messages.map((m) =>
      m.ruleId + ' at line ' + m.line + ': ' + m.message));
    assert.deepEqual(messages, []);
  }, { browserless: true });
}
