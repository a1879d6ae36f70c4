// The browsers the page is tested in, headless, each in a fresh profile of its own that is
// removed afterwards: Debian's Chromium, driven over the DevTools protocol, and Firefox ESR,
// driven over WebDriver BiDi, both by the same puppeteer-core.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';

const BROWSERS = {
  chromium: { setting: 'GRIDWELL_CHROMIUM', names: ['chromium', 'chromium-browser'],
              fallback: '/usr/bin/chromium' },
  firefox: { setting: 'GRIDWELL_FIREFOX', names: ['firefox-esr', 'firefox'],
             fallback: '/usr/bin/firefox-esr' },
};
export const browserNames = Object.keys(BROWSERS);

// The browser's program: its setting, else the first of its names on PATH.
export function browserPath(name) {
  const { setting, names, fallback } = BROWSERS[name];
  if (process.env[setting]) return process.env[setting];
  for (const program of names) {
    try {
      return execFileSync('sh', ['-c', 'command -v ' + program], { encoding: 'utf8' }).trim();
    } catch { /* not on PATH */ }
  }
  return fallback;
}

function options(name, profile, chromiumArgs) {
  const executablePath = browserPath(name);
  if (name === 'firefox') {
    // Puppeteer writes the profile's preferences for automation into the folder.
    return { browser: 'firefox', executablePath, headless: true, userDataDir: profile,
             args: ['--width=800', '--height=700'], protocolTimeout: 60000 };
  }
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--user-data-dir=' + profile,
                '--window-size=800,700', '--force-device-scale-factor=1', '--hide-scrollbars',
                '--mute-audio', ...chromiumArgs];
  if (process.getuid?.() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
  return { executablePath, ignoreDefaultArgs: true, pipe: true, args, protocolTimeout: 60000 };
}

// chromiumArgs: more switches for Chromium's command line.
export async function launch(name = 'chromium', { chromiumArgs = [] } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'gridwell-' + name + '-'));
  let browser;
  try {
    browser = await puppeteer.launch(options(name, profile, chromiumArgs));
  } catch (error) {
    fs.rmSync(profile, { recursive: true, force: true });
    throw error;
  }
  // However the run ends, the profile goes; puppeteer's handler of Ctrl+C ends the browser.
  const removeProfile = () => fs.rmSync(profile, { recursive: true, force: true });
  process.on('exit', removeProfile);
  return {
    name,
    browser,
    async close() {
      try {
        await browser.close();
      } finally {
        // Puppeteer starts the browser as the leader of a process group: its helpers go too.
        const pid = browser.process()?.pid;
        if (pid) try { process.kill(-pid, 'SIGKILL'); } catch { /* already gone */ }
        removeProfile();
        process.off('exit', removeProfile);
      }
    },
  };
}
