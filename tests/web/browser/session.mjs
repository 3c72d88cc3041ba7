// The page in a browser for the tests, in one API for the three engines: Chromium (the default),
// Firefox and WebKit, chosen by the environment variable ORVANTO_BROWSER (chromium, firefox or
// webkit); tools/test-web runs the suite once per engine.
//
// Writing a test for all engines:
// - `start()` in `before` (one browser and the served site per test file), `running.stop()` in
//   `after`; `openPage(running, options)` opens a fresh page: `params` (the query: { 'no-intro': '' }
//   gives "?no-intro"), `viewport` ({ width, height } in CSS pixels), `pixelRatio`, `hasTouch`.
//   The page's clock stands still from the start: only `runFor(ms)` (or the helpers that wait,
//   `runUntil`, `waitingForKey`, `toMenu`, `typeLine`) moves it, so tests take no real time waiting
//   for the program's pauses; `realTime()` lets it run in real time from there (for the audio clock).
// - Use only the page's methods below: keys as key events (`press('Control+c')`, `type('5,4')`),
//   controls by their label (`click('Ricomincia')`, `controlText(/^Suono/)`), and reads of the screen
//   text, the paper, the status line, the tone schedule and the canvas (`evaluate` runs a function in
//   the page: give it a plain function whose only input is its argument, returning JSON-able data).
// - What only some engines can do is in `running.can` (see engines/*.mjs: touch, download,
//   printMedia, pixelRatio, offline, installability); a test that needs it skips the others with
//   `t.skip(...)` saying why. End each test with `page.checkErrors()`.

import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

import { serveSite } from '../../../tools/web-server.mjs';

const kSite = fileURLToPath(new URL('../../../build-web/site/', import.meta.url));
const kGolden = new URL('../../golden/', import.meta.url);
const kHooks = readFileSync(new URL('page_hooks.js', import.meta.url), 'utf8');
const kEngines = ['chromium', 'firefox', 'webkit'];

export function golden(name) {
  return readFileSync(new URL(name, kGolden), 'utf8');
}

export function goldenBytes(name) {
  return readFileSync(new URL(name, kGolden));
}

// The engine the tests run in.
export function engineName() {
  const name = process.env.ORVANTO_BROWSER || 'chromium';
  if (!kEngines.includes(name)) throw new Error(`ORVANTO_BROWSER: ${name} is none of ${kEngines.join(', ')}`);
  return name;
}

// The browser and the served site, for one test file. `folder`: what the server serves (by default
// the site, build-web/site); `path`: the site's folder within it ('' for the server's root, else
// ending in "/"); `headScript`: a script of the test's, run in each page before the page's own.
export async function start({ folder = kSite, path = '', headScript: own = '' } = {}) {
  const engine = await import(`./engines/${engineName()}.mjs`);
  const headScript = `${kHooks}\ninstallOrvantoTestHooks(${!engine.can.clock});\n${own}`;
  let site = await serveSite(folder, 0, { headScript });
  const browser = await engine.launch();
  const port = new URL(site.url).port;
  return {
    engine: engine.name,
    can: engine.can,
    browser,
    get url() {
      return `${site.url}${path}`;
    },
    // Chromium's reasons why the site could not be installed (can.installability).
    installabilityErrors: () => browser.installabilityErrors(`${site.url}${path}`),
    // Stops the server (the site is then out of reach), and serves it again at the same address.
    stopServer: () => site.close(),
    async restartServer() {
      site = await serveSite(folder, Number(port), { headScript });
    },
    async stop() {
      await browser.close();
      await site.close();
    },
  };
}

function query(params) {
  const parts = Object.entries(params).map(([key, value]) =>
    value === '' ? encodeURIComponent(key) : `${encodeURIComponent(key)}=${encodeURIComponent(value)}`);
  return parts.length ? `?${parts.join('&')}` : '';
}

// A control (a button) of the page by its label: its aria-label, or else its text; `label` is the
// whole label or a RegExp. Marks it for the driver and returns its selector.
function markControl(label) {
  const { source, flags, text } = label;
  const wanted = text !== undefined ? (name) => name === text : (name) => new RegExp(source, flags).test(name);
  for (const marked of document.querySelectorAll('[data-test-control]')) marked.removeAttribute('data-test-control');
  const control = [...document.querySelectorAll('button')].find((button) =>
    wanted(button.getAttribute('aria-label') ?? button.textContent.trim()));
  if (!control) return null;
  control.setAttribute('data-test-control', '');
  return '[data-test-control]';
}

// Keeps the next file the page offers for download in orvantoTest.downloaded, and saves nothing.
function catchDownloads() {
  const blobs = new Map();
  const createObjectURL = URL.createObjectURL;
  URL.createObjectURL = (blob) => {
    const url = createObjectURL(blob);
    blobs.set(url, blob);
    return url;
  };
  orvantoTest.downloaded = null;
  HTMLAnchorElement.prototype.click = function click() {
    const blob = blobs.get(this.href);
    orvantoTest.downloaded = blob.text().then((text) => ({ filename: this.download, text }));
  };
}

function labelArg(label) {
  return label instanceof RegExp ? { source: label.source, flags: label.flags } : { text: label };
}

// The site's folder as a file:// address.
export const kSiteFile = new URL('../../../build-web/site/', import.meta.url).href;

// A fresh page on the site, its clock standing still. Errors of the page, and any request outside
// the site's folder, fail the test that calls `checkErrors`. `address`: another address than the
// site's; `program`: false not to wait for the program (a page that cannot start it);
// `javaScript`: false for a browser with JavaScript off (running.can.noScript); `reducedMotion`: the
// visitor asks for reduced motion (running.can.reducedMotion).
export async function openPage(running, {
  params = {}, viewport = { width: 1280, height: 900 }, pixelRatio = 1, hasTouch = false, address = null, program = true,
  javaScript = true, reducedMotion = false,
} = {}) {
  const tab = await running.browser.open(address ?? `${running.url}${query(params)}`,
    { viewport, pixelRatio, hasTouch, ...(javaScript ? {} : { javaScript }), ...(reducedMotion ? { reducedMotion } : {}) });
  const page = {
    engine: running.engine,
    can: running.can,
    evaluate: (fn, arg) => tab.evaluate(fn, arg),
    press: (keys) => tab.press(keys),
    type: (text) => tab.type(text),
    // Text as an on-screen keyboard types it: input events, no key codes.
    insertText: (text) => tab.insertText(text),
    async control(label) {
      const selector = await tab.evaluate(markControl, labelArg(label));
      if (!selector) throw new Error(`no control labelled ${label}`);
      return selector;
    },
    async click(label) {
      await tab.click(await page.control(label));
    },
    async tap(selector) {
      await tab.tap(selector);
    },
    // The secondary button's click on the element that `selector` names, as real pointer events.
    contextClick: (selector) => tab.contextClick(selector),
    // A composition in the focused field: each stage of the text as composed, then the committed
    // text. Where the driver cannot compose (running.can.composition), the engine's own events of
    // one, in its order, dispatched in the page.
    async compose(stages, committed) {
      if (running.can.composition) return tab.compose(stages, committed);
      return tab.evaluate(dispatchComposition, { stages, committed, engine: running.engine });
    },
    async controlText(label) {
      await page.control(label);
      return tab.evaluate(() => document.querySelector('[data-test-control]').textContent);
    },
    async controlAttribute(label, name) {
      await page.control(label);
      return tab.evaluate((attribute) => document.querySelector('[data-test-control]').getAttribute(attribute), name);
    },
    // Whether the element that `selector` names takes room on the page.
    isVisible: (selector) =>
      tab.evaluate((wanted) => {
        const element = document.querySelector(wanted);
        return !!element && element.getClientRects().length > 0 && getComputedStyle(element).visibility !== 'hidden';
      }, selector),
    // What the text mirror shows: each row followed by a new line.
    screenText: () =>
      tab.evaluate(() => [...document.querySelectorAll('#screen-text > div')].map((row) => `${row.textContent}\n`).join('')),
    // The text of each sheet of paper, the newest first.
    sheets: () => tab.evaluate(() => [...document.querySelectorAll('.sheet-text')].map((sheet) => sheet.textContent)),
    status: () => tab.evaluate(() => document.getElementById('status').textContent),
    // 'key' or 'time' while the program waits, 'ended' after its end, 'running' otherwise.
    state: () => tab.evaluate(() => orvanto.state()),
    tones: () => tab.evaluate(() => orvanto.tones()),
    sounded: () => tab.evaluate(() => orvanto.sounded()),
    activeElementId: () => tab.evaluate(() => document.activeElement?.id ?? null),
    // The file that the control labelled `label` saves: { filename, text }. Where the driver sees
    // no downloads (running.can.download false), the file the page hands to the browser: the link
    // it clicks, with its name and the text of its blob.
    async download(label) {
      const selector = await page.control(label);
      if (running.can.download) return tab.download(selector);
      await tab.evaluate(catchDownloads);
      await tab.click(selector);
      return tab.evaluate(() => orvantoTest.downloaded);
    },
    printMedia: (on) => tab.printMedia(on),
    screenshot: (path) => tab.screenshot(path),
    reload: async () => {
      await tab.reload();
      await loaded();
    },
    async runFor(ms) {
      if (running.can.clock) await tab.runFor(ms);
      else await tab.evaluate((step) => orvantoTest.clock.runFor(step), ms);
    },
    async realTime() {
      if (running.can.clock) await tab.resume();
      else await tab.evaluate(() => orvantoTest.clock.resume());
    },
    // Polls `predicate` in the page, in real time, until it holds (through a reload too).
    async waitFor(predicate, arg, { timeoutMs = 10_000, what = 'the page' } = {}) {
      const start = Date.now();
      const holds = () => tab.evaluate(predicate, arg).catch(() => false);
      while (!(await holds())) {
        if (Date.now() - start > timeoutMs) throw new Error(`${what} not reached after ${timeoutMs} ms`);
        await new Promise((resolve) => setTimeout(resolve, 20));
      }
    },
    async checkErrors() {
      const errors = await tab.evaluate(() => {
        const outside = performance.getEntriesByType('resource').map((entry) => entry.name)
          .filter((name) => !name.startsWith(location.origin) && !/^(data|blob):/.test(name))
          .map((name) => `a request outside the site's folder: ${name}`);
        return [...orvantoTest.errors, ...outside];
      });
      if (errors.length) throw new Error(`the page reported: ${errors.join('; ')}`);
    },
    close: () => tab.close(),
  };
  async function loaded() {
    await page.waitFor(() => window.orvanto && orvanto.state() !== 'running', undefined, { timeoutMs: 30_000, what: 'the program' });
  }
  if (program) await loaded();
  return page;
}

// A composition's events as Firefox and WebKit fire them: each stage an update and an input event
// while composing; at the commit Firefox ends the composition, then fires its last input event,
// WebKit the other way round.
function dispatchComposition({ stages, committed, engine }) {
  const field = document.activeElement;
  const input = (inputType, data, isComposing) =>
    field.dispatchEvent(new InputEvent('input', { bubbles: true, inputType, data, isComposing }));
  const composition = (type, data) => field.dispatchEvent(new CompositionEvent(type, { bubbles: true, data }));
  composition('compositionstart', '');
  for (const text of stages) {
    composition('compositionupdate', text);
    field.value = text;
    input('insertCompositionText', text, true);
  }
  field.value = committed;
  if (engine === 'firefox') {
    composition('compositionend', committed);
    input('insertCompositionText', committed, false);
  } else {
    input('insertFromComposition', committed, true);
    composition('compositionend', committed);
  }
}

// Runs the page's clock forward in steps of `stepMs` until `predicate` (evaluated in the page with
// `arg`) holds; fails after `limitMs` of the page's time.
export async function runUntil(page, predicate, arg, { stepMs = 100, limitMs = 120_000, what = 'the page' } = {}) {
  for (let ran = 0; ; ran += stepMs) {
    if (await page.evaluate(predicate, arg)) return;
    if (ran >= limitMs) throw new Error(`${what} not reached after ${limitMs} ms of the page's time`);
    await page.runFor(stepMs);
  }
}

export function screenText(page) {
  return page.screenText();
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
  await page.type(text);
  await page.press('Enter');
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
