// Firefox for the tests: Debian's firefox-esr, headless, driven by puppeteer-core over WebDriver
// BiDi. Its driver cannot move the page's clock: the page then runs on the test's own clock
// (../page_hooks.js).

import puppeteer from 'puppeteer-core';

export const name = 'firefox';
export const can = { clock: false, touch: true, download: false, printMedia: false, pixelRatio: true, offline: true, installability: false };

export async function launch() {
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: '/usr/bin/firefox-esr',
    headless: true,
    extraPrefsFirefox: {
      // No updates, studies, telemetry or safe-browsing lists: nothing but the site is reached.
      'app.update.enabled': false,
      'app.normandy.enabled': false,
      'browser.safebrowsing.malware.enabled': false,
      'browser.safebrowsing.phishing.enabled': false,
      'datareporting.policy.dataSubmissionEnabled': false,
      'network.captive-portal-service.enabled': false,
      'network.connectivity-service.enabled': false,
    },
  });
  return {
    async open(url, { viewport, pixelRatio }) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({ ...viewport, deviceScaleFactor: pixelRatio });
      await page.goto(url);
      return tab(context, page);
    },
    close: () => browser.close(),
  };
}

// `keys`: a key name or a chord such as "Control+c", as the common API takes them.
async function press(keyboard, keys) {
  const parts = keys.split('+');
  const key = parts.pop();
  for (const modifier of parts) await keyboard.down(modifier);
  await keyboard.press(key);
  for (const modifier of parts.reverse()) await keyboard.up(modifier);
}

function tab(context, page) {
  return {
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    press: (keys) => press(page.keyboard, keys),
    type: (text) => page.keyboard.type(text),
    insertText: (text) => page.keyboard.sendCharacter(text),
    click: (selector) => page.click(selector),
    contextClick: (selector) => page.click(selector, { button: 'right' }),
    tap: (selector) => page.tap(selector),
    reload: () => page.reload(),
    screenshot: (path) => page.screenshot({ path }),
    close: () => context.close(),
  };
}
