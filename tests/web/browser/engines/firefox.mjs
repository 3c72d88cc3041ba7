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
    // The driver sends one character at a time, and no line end: longer text comes as the events
    // a phone keyboard's text brings to the focused field, dispatched in the page.
    insertText: (text) => ([...text].length === 1 && text !== '\n' ? page.keyboard.sendCharacter(text) : page.evaluate((data) => {
      const field = document.activeElement;
      const init = { bubbles: true, cancelable: true, inputType: 'insertText', data };
      if (field.dispatchEvent(new InputEvent('beforeinput', init))) {
        field.value += data;
        field.dispatchEvent(new InputEvent('input', { ...init, cancelable: false }));
      }
    }, text)),
    click: (selector) => page.click(selector),
    contextClick: (selector) => page.click(selector, { button: 'right' }),
    tap: (selector) => page.tap(selector),
    reload: () => page.reload(),
    screenshot: (path) => page.screenshot({ path }),
    close: () => context.close(),
  };
}
