// Debian's Chromium, headless, in a profile of its own that is removed afterwards.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';

export function chromiumPath() {
  if (process.env.GRIDWELL_CHROMIUM) return process.env.GRIDWELL_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', 'command -v ' + name], { encoding: 'utf8' }).trim();
    } catch { /* not on PATH */ }
  }
  return '/usr/bin/chromium';
}

export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'gridwell-chromium-'));
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--user-data-dir=' + profile,
                '--window-size=800,700', '--force-device-scale-factor=1', '--hide-scrollbars',
                '--mute-audio'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
  let browser;
  try {
    browser = await puppeteer.launch({ executablePath: chromiumPath(), ignoreDefaultArgs: true,
                                       pipe: true, args, protocolTimeout: 60000 });
  } catch (error) {
    fs.rmSync(profile, { recursive: true, force: true });
    throw error;
  }
  // However the run ends, the profile goes; puppeteer's handler of Ctrl+C ends Chromium.
  const removeProfile = () => fs.rmSync(profile, { recursive: true, force: true });
  process.on('exit', removeProfile);
  return {
    browser,
    async close() {
      try {
        await browser.close();
      } finally {
        // Puppeteer starts Chromium as the leader of a process group: its helpers go too.
        const pid = browser.process()?.pid;
        if (pid) try { process.kill(-pid, 'SIGKILL'); } catch { /* already gone */ }
        removeProfile();
        process.off('exit', removeProfile);
      }
    },
  };
}
