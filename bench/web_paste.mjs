// The browser edition's long paste, in Chromium on the site in build-web/site/, in real time:
// a whole motor calculation of 10 000 groups pasted at the menu with ?no-intro&skip-pauses (the
// choice, "n" to printing, the group count and one line per group: 10 003 lines), as
// bench/long-paste pastes it into the terminal edition. Prints the time from the paste to the
// results on the screen, the longest task of the main thread meanwhile, and the time from the paste
// to the answer of a Ctrl+C (the status line's note, or the end) and of a click on a control (the speaker's
// label) each sent 50 ms into it (the
// results not yet shown).
// `node bench/web_paste.mjs [GROUPS]`.

import { fileURLToPath } from 'node:url';

import { serveSite } from '../tools/web-server.mjs';
import { launchBrowser } from '../tests/web/browser/browser.mjs';

const kSite = fileURLToPath(new URL('../build-web/site/', import.meta.url));
const kGroups = Number(process.argv[2] ?? 10_000);
const kPaste = `4\nn\n${kGroups}\n${'5.5 4 3\n'.repeat(kGroups)}`;

async function atMenu(browser, url) {
  const page = await (await browser.newContext({ viewport: { width: 1280, height: 900 } })).newPage();
  await page.goto(`${url}?no-intro&skip-pauses`);
  await page.waitForFunction(() => window.orvanto && orvanto.state() === 'key' &&
    document.getElementById('screen-text').textContent.includes('OPZIONE SCELTA?'));
  // Sound first: a headless browser takes some 100 ms to make its audio at the first gesture.
  await page.click('#speaker');
  await page.evaluate(() => {
    window.longestTask = 0;
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) window.longestTask = Math.max(window.longestTask, entry.duration);
    }).observe({ type: 'longtask' });
  });
  return page;
}

// Pastes the text at the screen; resolves with the page's clock at the paste.
function paste(page) {
  return page.evaluate((text) => {
    const data = new DataTransfer();
    data.setData('text/plain', text);
    const event = new ClipboardEvent('paste', { bubbles: true, cancelable: true, clipboardData: data });
    window.pastedAt = performance.now();
    document.getElementById('screen').dispatchEvent(event);
    return window.pastedAt;
  }, kPaste);
}

const site = await serveSite(kSite);
const browser = await launchBrowser();
try {
  const page = await atMenu(browser, site.url);
  await paste(page);
  await page.waitForFunction(() => document.getElementById('screen-text').textContent.includes('POTENZA IMPEGNATA='),
    undefined, { timeout: 120_000, polling: 'raf' });
  const { shown, longest } = await page.evaluate(() => ({ shown: performance.now() - window.pastedAt, longest: window.longestTask }));
  console.log(`chromium: ${kGroups + 3} pasted lines to the results: ${shown.toFixed(0)} ms ` +
    `(budget <= 2000 ms), the longest task meanwhile ${longest.toFixed(0)} ms`);

  // A Ctrl+C and, in a fresh page, a click, each 0.5 s into the paste: when the page answers.
  const during = await atMenu(browser, site.url);
  await paste(during);
  await new Promise((resolve) => setTimeout(resolve, 50));
  const sent = await during.evaluate(() => {
    if (document.getElementById('screen-text').textContent.includes('POTENZA IMPEGNATA=')) throw new Error('the paste is over');
    return performance.now();
  });
  await during.keyboard.press('Control+c');
  await during.waitForFunction(() => /^(Ctrl\+C|Interrotto)/.test(document.getElementById('status').textContent),
    undefined, { polling: 'raf' });
  const breakMs = (await during.evaluate(() => performance.now())) - sent;
  const clicked = await atMenu(browser, site.url);
  await paste(clicked);
  await new Promise((resolve) => setTimeout(resolve, 50));
  const clickSent = await clicked.evaluate(() => {
    if (document.getElementById('screen-text').textContent.includes('POTENZA IMPEGNATA=')) throw new Error('the paste is over');
    return performance.now();
  });
  const label = await clicked.evaluate(() => document.getElementById('speaker').textContent);
  await clicked.click('#speaker');
  await clicked.waitForFunction((before) => document.getElementById('speaker').textContent !== before,
    label, { polling: 'raf' });
  const clickMs = (await clicked.evaluate(() => performance.now())) - clickSent;
  console.log(`chromium: answered 50 ms into the paste: a Ctrl+C after ${breakMs.toFixed(0)} ms, ` +
    `a click after ${clickMs.toFixed(0)} ms (budget <= 200 ms; the driver's own round trip included)`);
} finally {
  await browser.close();
  await site.close();
}
