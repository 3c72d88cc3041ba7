// Chromium for the tests: Debian's chromium, headless, driven by playwright-core, whose own clock
// control moves the page's time.

import { mkdtempSync, rmSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { launchBrowser, launchPersistent } from '../browser.mjs';

export const name = 'chromium';
// What this engine's driver can do beyond the common API (see ../session.mjs).
export const can = {
  clock: true, touch: true, download: true, printMedia: true, pixelRatio: true, offline: true, installability: true,
  composition: true, noScript: true, reducedMotion: true,
};

export async function launch() {
  const browser = await launchBrowser();
  return {
    // `realTime`: the page's clock left alone (for the bench), rather than standing still.
    // `javaScript`: false for a browser with JavaScript turned off; `reducedMotion`: the visitor asks
    // for reduced motion.
    async open(url, { viewport, pixelRatio, hasTouch, realTime = false, javaScript = true, reducedMotion = false }) {
      const context = await browser.newContext({
        viewport, deviceScaleFactor: pixelRatio, hasTouch, javaScriptEnabled: javaScript,
        reducedMotion: reducedMotion ? 'reduce' : 'no-preference',
      });
      const page = await context.newPage();
      if (!realTime) {
        await page.clock.install({ time: 0 });
        await page.clock.pauseAt(1000);
      }
      await page.goto(url);
      return tab(context, page);
    },
    // Chromium's reasons why the page at `url` could not be installed, once its service worker runs,
    // asked through the DevTools protocol in a profile of its own: a browser context like those
    // of open() is off the record, where nothing is installed.
    async installabilityErrors(url) {
      const profile = mkdtempSync(join(tmpdir(), 'orvanto-chromium-'));
      const context = await launchPersistent(profile);
      try {
        const page = context.pages()[0] ?? (await context.newPage());
        await page.goto(url);
        await page.waitForFunction(() => navigator.serviceWorker.controller?.state === 'activated');
        const devtools = await context.newCDPSession(page);
        const { installabilityErrors } = await devtools.send('Page.getInstallabilityErrors');
        return installabilityErrors;
      } finally {
        await context.close();
        rmSync(profile, { recursive: true, force: true });
      }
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
    contextClick: (selector) => page.click(selector, { button: 'right' }),
    tap: (selector) => page.tap(selector),
    // A phone keyboard's or an input method's composition, as the browser has it from the system:
    // each stage of the text as composed, then the committed text.
    async compose(stages, committed) {
      const devtools = await context.newCDPSession(page);
      for (const text of stages) {
        await devtools.send('Input.imeSetComposition', { text, selectionStart: text.length, selectionEnd: text.length });
      }
      await devtools.send('Input.insertText', { text: committed });
      await devtools.detach();
    },
    reload: () => page.reload(),
    runFor: (ms) => page.clock.runFor(ms),
    resume: () => page.clock.resume(),
    async download(selector) {
      const [download] = await Promise.all([page.waitForEvent('download'), page.click(selector)]);
      return { filename: download.suggestedFilename(), text: await readFile(await download.path(), 'utf8') };
    },
    printMedia: (on) => page.emulateMedia({ media: on ? 'print' : 'screen' }),
    screenshot: (path) => page.screenshot({ path }),
    close: () => context.close(),
  };
}
