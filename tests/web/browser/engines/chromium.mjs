// Chromium for the tests: Debian's chromium, headless, driven by playwright-core, whose own clock
// control moves the page's time.

import { readFile } from 'node:fs/promises';

import { launchBrowser } from '../browser.mjs';

export const name = 'chromium';
// What this engine's driver can do beyond the common API (see ../session.mjs).
export const can = { clock: true, touch: true, download: true, printMedia: true, pixelRatio: true, offline: true };

export async function launch() {
  const browser = await launchBrowser();
  return {
    async open(url, { viewport, pixelRatio, hasTouch }) {
      const context = await browser.newContext({ viewport, deviceScaleFactor: pixelRatio, hasTouch });
      const page = await context.newPage();
      await page.clock.install({ time: 0 });
      await page.clock.pauseAt(1000);
      await page.goto(url);
      return tab(context, page);
    },
    close: () => browser.close(),
  };
}

function tab(context, page) {
  return {
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    press: (keys) => page.keyboard.press(keys),
    type: (text) => page.keyboard.type(text),
    insertText: (text) => page.keyboard.insertText(text),
    click: (selector) => page.click(selector),
    tap: (selector) => page.tap(selector),
    reload: () => page.reload(),
    runFor: (ms) => page.clock.runFor(ms),
    resume: () => page.clock.resume(),
    async download(selector) {
      const [download] = await Promise.all([page.waitForEvent('download'), page.click(selector)]);
      return { filename: download.suggestedFilename(), text: await readFile(await download.path(), 'utf8') };
    },
    printMedia: (on) => page.emulateMedia({ media: on ? 'print' : 'screen' }),
    screenshot: (path) => page.screenshot({ path }),
    cdp: () => context.newCDPSession(page),
    close: () => context.close(),
  };
}
