// The page in headless Chromium for the tests: the built site served on loopback, a fresh browser
// context with playwright's clock installed and paused, so that the program's time moves only when a
// test runs it forward, and helpers that wait, type and read the way a person would.

import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

import { serveSite } from '../../../tools/web-server.mjs';
import { launchBrowser } from './browser.mjs';

const kSite = fileURLToPath(new URL('../../../build-web/site/', import.meta.url));
const kGolden = new URL('../../golden/', import.meta.url);

export function golden(name) {
  return readFileSync(new URL(name, kGolden), 'utf8');
}

export function goldenBytes(name) {
  return readFileSync(new URL(name, kGolden));
}

// The browser and the served site, for one test file.
export async function start() {
  const site = await serveSite(kSite);
  const browser = await launchBrowser();
  return {
    browser,
    url: site.url,
    async stop() {
      await browser.close();
      await site.close();
    },
  };
}

// A fresh page on the site, its clock paused at the start, in a window of `viewport`, with a touch
// screen or not. Errors of the page, and any request outside the site's folder, fail the test that
// calls `checkErrors`.
export async function openPage(running, { viewport = { width: 1280, height: 900 }, hasTouch = false } = {}) {
  const context = await running.browser.newContext({ viewport, hasTouch });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('request', (request) => {
    const url = request.url();
    if (!url.startsWith(running.url) && !url.startsWith('data:') && !url.startsWith('blob:'))
      errors.push(`a request outside the site's folder: ${url}`);
  });
  await page.clock.install({ time: 0 });
  await page.clock.pauseAt(1000);
  await page.goto(running.url);
  await page.waitForFunction(() => window.orvanto && orvanto.state() !== 'running');
  page.checkErrors = () => {
    if (errors.length) throw new Error(`the page reported: ${errors.join('; ')}`);
  };
  return page;
}

// Runs the page's clock forward in steps of `stepMs` until `predicate` (evaluated in the page with
// `arg`) holds; fails after `limitMs` of the page's time.
export async function runUntil(page, predicate, arg, { stepMs = 100, limitMs = 120_000, what = 'the page' } = {}) {
  for (let ran = 0; ; ran += stepMs) {
    if (await page.evaluate(predicate, arg)) return;
    if (ran >= limitMs) throw new Error(`${what} not reached after ${limitMs} ms of the page's time`);
    await page.clock.runFor(stepMs);
  }
}

// What the text mirror shows: each row followed by a new line.
export function screenText(page) {
  return page.evaluate(() =>
    [...document.querySelectorAll('#screen-text > div')].map((row) => `${row.textContent}\n`).join(''));
}

export function waitingForKey(page, text = '') {
  return runUntil(
    page,
    (wanted) =>
      orvanto.state() === 'key' &&
      [...document.querySelectorAll('#screen-text > div')].some((row) => row.textContent.includes(wanted)),
    text,
    { what: `a prompt showing "${text}"` },
  );
}

// Types `text` and Enter as key events, once the program waits for a key.
export async function typeLine(page, text) {
  await waitingForKey(page);
  await page.keyboard.type(text);
  await page.keyboard.press('Enter');
}

// The menu, after the intro.
export function toMenu(page) {
  return waitingForKey(page, 'OPZIONE SCELTA?');
}

// The menu's exit option, as the menu on the screen numbers it: the one after the calculations'.
export async function exitOption(page) {
  const option = /^ *FINE LAVORO-+(\d+)$/m.exec(await screenText(page));
  if (!option) throw new Error('no menu on the screen');
  return option[1];
}
