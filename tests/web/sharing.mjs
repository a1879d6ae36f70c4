// Handing the page on: the figure embedded in a course page of another origin by the
// help's own snippet, the page saved for offline use as its very bytes, and the served
// page installable, its service worker keeping it for when the server is gone.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';

import { oracle } from './lib/oracle.mjs';
import { currentBrowser, openPage, shown } from './lib/page.mjs';

const require = createRequire(import.meta.url);
const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

// The Bresenham line's worked example, board pixels (60, 420) to (200, 360).
const FIGURE = '#alg=bresenham-line&from=60,420&to=200,360&step=';
const TITLE = 'Line:Bresenham from (2,3) to (9,6) - Gridwell';
const EMBEDDED = ['board', 'previous-step', 'next-step', 'fast-forward', 'play', 'scrubber',
                  'status', 'open-full'];
const LEFT_OUT = ['coordinates', 'clear', 'present', 'about', 'algorithm', 'colour',
                  'parameters', 'teaching'];

// A course page, served on a port of its own: another origin than the page's server.
function serveCoursePage(html) {
  const server = http.createServer((request, response) => {
    response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    response.end(html);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: 'http://127.0.0.1:' + server.address().port + '/',
    stop: () => new Promise((done) => {
      server.close(done);
      server.closeAllConnections();  // the browser's kept open
    }),
  })));
}

// What the frame shows: each part on the screen or not, all of it inside the frame.
const frameLayout = (frame) => frame.evaluate((shownIds, leftOutIds) => {
  const onScreen = (id) => document.getElementById(id).getClientRects().length > 0;
  const inside = shownIds.every((id) => {
    const r = document.getElementById(id).getBoundingClientRect();
    return r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight;
  });
  const root = document.documentElement;
  return { shown: shownIds.filter(onScreen), leftOut: leftOutIds.filter(onScreen), inside,
           scrolls: root.scrollWidth > innerWidth || root.scrollHeight > innerHeight,
           board: document.getElementById('board').getBoundingClientRect().width };
}, EMBEDDED, LEFT_OUT);

async function resizeFrame(page, frame, width, height) {
  await page.$eval('iframe', (f, w, h) => { f.width = w; f.height = h; }, width, height);
  await frame.waitForFunction((w, h) => innerWidth === w && innerHeight === h, {}, width, height);
  await frame.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
}

export function register(test, { trace, pageFile, startServer }) {
  const states = () => oracle(trace, 1, [60, 420], [200, 360]);

  test('the help\'s snippet embeds the figure in a course page on another port', async () => {
    const server = await startServer(path.dirname(pageFile));
    const course = { stop: async () => {} };
    try {
      const url = 'http://127.0.0.1:' + server.port + '/';
      const full = await openPage(FIGURE + '0', { url });
      const snippet = await full.page.$eval('#embed-snippet', (field) => field.value);
      assert.equal(snippet, '<iframe src="' + url + FIGURE.replaceAll('&', '&amp;') +
                   '0&amp;colour=ee9c30&amp;embed=1" title="' + TITLE +
                   '" width="400" height="400"></iframe>');
      Object.assign(course, await serveCoursePage('<!DOCTYPE html>\n<html lang="en"><head>' +
        '<meta charset="utf-8"><title>Rasterization, week 3</title></head><body>' +
        '<h1>Lines</h1>\n' + snippet + '\n</body></html>'));

      const page = await full.page.browser().newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(error.message));
      page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
      await page.setViewport({ width: 600, height: 600 });
      await page.goto(course.url);
      const frame = await (await page.$('iframe')).contentFrame();
      await frame.waitForFunction(() => document.documentElement.dataset.ready === 'true');
      assert.equal(await frame.evaluate(() => document.title), TITLE);
      let layout = await frameLayout(frame);
      assert.deepEqual(layout.shown, EMBEDDED, 'the embedded parts show');
      assert.deepEqual(layout.leftOut, [], 'nothing else');
      assert.ok(layout.inside && !layout.scrolls, 'all inside the frame');
      const link = () => frame.$eval('#open-full', (a) => [a.href, a.target, a.rel, a.textContent]);
      assert.deepEqual(await link(), [url + FIGURE + '0&colour=ee9c30', '_blank', 'noopener',
                                      'Open in Gridwell']);

      // A click, then the keyboard on the button the click focused.
      await frame.click('#next-step');
      const status = () => frame.$eval('#status', (e) => e.textContent);
      assert.equal(await status(), states()[1].status);
      await page.keyboard.press('Enter');
      assert.equal(await status(), states()[2].status);
      await frame.waitForFunction(() => !document.documentElement.dataset.addressWaiting);
      assert.equal(await frame.evaluate(() => location.hash),
                   FIGURE + '2&colour=ee9c30&embed=1', 'the frame\'s address keeps embed=1');
      assert.equal((await link())[0], url + FIGURE + '2&colour=ee9c30');

      await frame.evaluate(axeSource);
      const violations = await frame.evaluate(async () => {
        const tags = [...new Set(axe.getRules().flatMap((rule) => rule.tags))];
        const { violations: found } = await axe.run(document, { runOnly: { type: 'tag', values: tags } });
        return found.map((v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', '));
      });
      assert.deepEqual(violations, [], 'axe in the frame');

      // The least frame, and a wide one with the column beside the board.
      for (const [width, height] of [[320, 320], [720, 360]]) {
        await resizeFrame(page, frame, width, height);
        layout = await frameLayout(frame);
        assert.deepEqual(layout.shown, EMBEDDED, width + ' x ' + height);
        assert.ok(layout.inside && !layout.scrolls, width + ' x ' + height + ': inside the frame');
        assert.ok(layout.board >= height / 2, width + ' x ' + height + ': a board of ' + layout.board);
      }
      assert.deepEqual(errors, [], 'no script errors');
      await page.close();
      await full.close();
    } finally {
      server.stop();
      await course.stop();
    }
  });

  test('Copy puts the snippet on the clipboard or leaves it selected to copy', async () => {
    const p = await openPage(FIGURE + '3');
    await p.page.click('#help');
    await p.page.click('#copy-snippet');
    await p.page.waitForFunction(() => document.getElementById('copy-done').textContent);
    const copied = await p.page.evaluate(() => {
      const field = document.getElementById('embed-snippet');
      return { done: document.getElementById('copy-done').textContent, focused: document.activeElement === field,
               selected: field.selectionStart === 0 && field.selectionEnd === field.value.length };
    });
    assert.ok(copied.focused && copied.selected, 'the snippet selected');
    assert.ok(['Copied.', 'Selected: copy it with Ctrl+C.'].includes(copied.done), copied.done);
    if (currentBrowser() === 'chromium') {
      // What the clipboard holds, read with the permission that only a test can give.
      const devtools = await p.page.createCDPSession();
      await devtools.send('Browser.grantPermissions', { permissions: ['clipboardReadWrite'] });
      const text = await p.page.evaluate(() => navigator.clipboard.readText());
      assert.equal(text, await p.page.$eval('#embed-snippet', (field) => field.value));
      await devtools.send('Browser.resetPermissions');
      await devtools.detach();
    }
    await p.close();
  });

  test('Save for offline use downloads the page\'s own bytes', async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'gridwell-saved-'));
    const p = await openPage(FIGURE + '3');
    const context = await p.page.browser().createBrowserContext({
      downloadBehavior: { policy: 'allow', downloadPath: folder } });
    try {
      const page = await context.newPage();
      await page.goto(p.page.url());
      await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
      await page.click('#help');
      await page.click('#save-page');
      const saved = path.join(folder, 'gridwell.html');
      const expected = fs.readFileSync(pageFile);
      // A download is written under another name and renamed when complete.
      for (let wait = 0; wait < 100 && !fs.existsSync(saved); ++wait)
        await new Promise((done) => setTimeout(done, 100));
      assert.ok(fs.readFileSync(saved).equals(expected), 'the same bytes as ' + pageFile);
    } finally {
      await context.close();
      fs.rmSync(folder, { recursive: true, force: true });
      await p.close();
    }
  });

  test('served, the page is installable and its worker keeps it for when the server is gone',
       async () => {
    let server = await startServer(path.dirname(pageFile));
    try {
      const url = 'http://127.0.0.1:' + server.port + '/';
      const types = {};
      for (const name of ['manifest.webmanifest', 'service-worker.js', 'gridwell-192.png',
                          'gridwell-512.png'])
        types[name] = (await fetch(url + name)).headers.get('content-type');
      assert.deepEqual(types, { 'manifest.webmanifest': 'application/manifest+json',
                                'service-worker.js': 'text/javascript',
                                'gridwell-192.png': 'image/png', 'gridwell-512.png': 'image/png' });
      const p = await openPage(FIGURE + '3', { url });
      const kept = await p.page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        const cache = await caches.open((await caches.keys()).find((n) => n.startsWith('gridwell-')));
        const page = await cache.match('./');
        return { urls: (await cache.keys()).map((r) => r.url), page: await page.text() };
      });
      assert.deepEqual(kept.urls, ['', 'manifest.webmanifest', 'gridwell-192.png',
                                   'gridwell-512.png'].map((name) => url + name));
      assert.equal(kept.page, fs.readFileSync(pageFile, 'utf8'), 'the page as served');
      if (currentBrowser() === 'chromium') {
        const devtools = await p.page.createCDPSession();
        assert.deepEqual((await devtools.send('Page.getInstallabilityErrors')).installabilityErrors,
                         [], 'Chromium can install it');
        await devtools.detach();
      }
      // The worker answers for the page with the server gone.
      server.stop();
      server = null;
      await assert.rejects(async () => {
        for (;;) {
          await fetch(url);
          await new Promise((done) => setTimeout(done, 50));
        }
      }, 'the server has gone');
      await p.page.reload();
      await p.page.waitForFunction(() => document.documentElement.dataset.ready);
      assert.deepEqual(await p.page.evaluate(() => [document.documentElement.dataset.ready,
                                                    !!navigator.serviceWorker.controller]),
                       ['true', true], 'the page started, from its worker');
      assert.equal((await shown(p)).status, states()[3].status);
      await p.close();
    } finally {
      server?.stop();
    }
  });
}
