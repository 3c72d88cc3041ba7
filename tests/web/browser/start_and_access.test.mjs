// A page that cannot start says why and what to do (opened as a file, no WebAssembly, the program's
// files missing or damaged, no JavaScript); and a page that a screen reader and a keyboard can use:
// axe finds nothing serious or moderate, the sheet and the guide scroll by keyboard, the focus ring
// stands clear of the picture, and with reduced motion nothing blinks.

import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, truncateSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';

import { serveSite } from '../../../tools/web-server.mjs';
import { kSiteFile, openPage, runUntil, start, toMenu, typeLine } from './session.mjs';

const kAxe = readFileSync(fileURLToPath(new URL('node_modules/axe-core/axe.min.js', import.meta.url)), 'utf8');

let running;
let copies;
before(async () => {
  running = await start();
  copies = mkdtempSync(join(tmpdir(), 'orvanto-site-'));
});
after(async () => {
  await running.stop();
  rmSync(copies, { recursive: true, force: true });
});

// The problem the page shows, once it shows one.
async function problemOf(page) {
  await page.waitFor(() => !document.getElementById('problem').hidden, undefined, { timeoutMs: 30_000, what: 'a message' });
  return page.evaluate(() => document.getElementById('problem').textContent);
}

// The site served from a copy that `spoil` changes (it is given the copy's folder), or with a
// script of `headScript` before the page's own.
async function spoiledSite(name, spoil, headScript = '') {
  const folder = join(copies, name);
  cpSync(fileURLToPath(kSiteFile), folder, { recursive: true });
  spoil(folder);
  return serveSite(folder, 0, { headScript });
}

test('opened as a file, the page says it needs a web server and how to serve it', async () => {
  const page = await openPage(running, { address: `${kSiteFile}index.html`, program: false });
  assert.match(await problemOf(page), /aperta come file \(file:\/\/\).*python3 -m http\.server/);
  await page.close();
});

const kFailures = [
  ['the wasm file missing', (folder) => rmSync(join(folder, 'orvanto.wasm')), '', /non si è potuto caricare.*ricaricare la pagina non basta/],
  ['the wasm file damaged', (folder) => truncateSync(join(folder, 'orvanto.wasm'), 1000), '', /non si è potuto caricare/],
  ['the program script missing', (folder) => rmSync(join(folder, 'orvanto.js')), '', /non si è potuto caricare/],
  ['no WebAssembly', () => {}, 'delete window.WebAssembly;', /non esegue WebAssembly.*browser aggiornato/],
];
for (const [what, spoil, headScript, message] of kFailures) {
  test(`with ${what}, the page says why the program cannot start, and what to do`, async () => {
    const site = await spoiledSite(what.replaceAll(' ', '-'), spoil, headScript);
    try {
      const page = await openPage(running, { address: site.url, program: false });
      assert.match(await problemOf(page), message);
      assert.doesNotMatch(await page.status(), /errore interno/);
      await page.close();
    } finally {
      await site.close();
    }
  });
}

test('with JavaScript off, the page says it needs it', async (t) => {
  if (!running.can.noScript) return t.skip(`JavaScript cannot be turned off through the ${running.engine} driver`);
  const page = await openPage(running, { javaScript: false, program: false });
  assert.equal(await page.isVisible('noscript .problem'), true);
  await page.close();
});

// What axe-core finds serious, moderate or critical on the page as it is.
function axeViolations(page) {
  return page.evaluate((source) => {
    if (!window.axe) (0, eval)(source);
    return window.axe.run(document, { resultTypes: ['violations'] }).then((results) => results.violations
      .filter((violation) => violation.impact !== 'minor')
      .map((violation) => `${violation.id} (${violation.impact}): ${violation.nodes.map((node) => node.target.join(' ')).join(', ')}`));
  }, kAxe);
}

for (const [size, viewport] of [['phone', { width: 390, height: 844 }], ['desktop', { width: 1280, height: 900 }]]) {
  test(`axe finds nothing serious or moderate at ${size} size, with a sheet and with the guide open`, async () => {
    const page = await openPage(running, { params: { 'no-intro': '' }, viewport });
    await toMenu(page);
    await typeLine(page, '3');
    for (const answer of ['s', '1', '100,100,1']) await typeLine(page, answer);
    await toMenu(page);
    await page.evaluate(() => {
      document.getElementById('guide').open = true;
    });
    await page.realTime();   // axe waits on timers of its own
    assert.deepEqual(await axeViolations(page), []);
    await page.checkErrors();
  });
}

test('the sheet and the guide scroll by keyboard while they have the focus, and the program does not get those keys', async () => {
  const page = await openPage(running, { params: { 'no-intro': '' }, viewport: { width: 1280, height: 600 } });
  await toMenu(page);
  await typeLine(page, '3');
  await typeLine(page, 's');
  await typeLine(page, '15');
  for (let i = 0; i < 15; ++i) await typeLine(page, '100,100,1');
  await toMenu(page);
  const screenBefore = await page.screenText();
  for (const [selector, key] of [['.sheet-text', 'ArrowDown'], ['.sheet-text', 'PageDown'], ['#guide-text', 'PageDown']]) {
    await page.evaluate((wanted) => {
      document.getElementById('guide').open = true;
      const element = document.querySelector(wanted);
      element.scrollTop = 0;
      element.focus();
    }, selector);
    await page.press(key);
    await page.waitFor((wanted) => document.querySelector(wanted).scrollTop > 0, selector, { what: `${selector} scrolled by ${key}` });
  }
  assert.equal(await page.screenText(), screenBefore, 'the keys were not typed');
  await page.checkErrors();
});

test('the focus ring is at least 3:1 against the page and stands outside the picture', async () => {
  const page = await openPage(running, { params: { 'no-intro': '' } });
  await toMenu(page);
  const ring = await page.evaluate(() => {
    const rule = [...document.styleSheets].flatMap((sheet) => [...sheet.cssRules])
      .find((cssRule) => cssRule.selectorText === '#screen:focus-visible');
    const channel = (value) => {
      const c = value / 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    };
    const luminance = (color) => {
      const [r, g, b] = color.match(/\d+/g).map(Number);
      return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
    };
    const probe = document.createElement('div');
    probe.style.color = rule.style.outlineColor;
    document.body.append(probe);
    const ringLight = luminance(getComputedStyle(probe).color);
    probe.remove();
    const pageLight = luminance(getComputedStyle(document.body).backgroundColor);
    return {
      contrast: (Math.max(ringLight, pageLight) + 0.05) / (Math.min(ringLight, pageLight) + 0.05),
      width: parseFloat(rule.style.outlineWidth),
      offset: parseFloat(rule.style.outlineOffset),
    };
  });
  assert.ok(ring.contrast >= 3, `contrast ${ring.contrast.toFixed(2)}:1`);
  assert.ok(ring.width >= 2 && ring.offset >= 0, `a ring ${ring.width} px wide, ${ring.offset} px outside the picture`);
  // The ring's room inside the screen's box, which does not clip it.
  const room = await page.evaluate(() => {
    const area = document.getElementById('screen-area').getBoundingClientRect();
    const screen = document.getElementById('screen').getBoundingClientRect();
    return Math.min(screen.left - area.left, screen.top - area.top, area.right - screen.right, area.bottom - screen.bottom);
  });
  assert.ok(room >= ring.width + ring.offset - 0.5, `${room} px around the picture`);
  await page.checkErrors();
});

test('with reduced motion the blinking cursor stands still', async (t) => {
  if (!running.can.reducedMotion) return t.skip(`no reduced motion through the ${running.engine} driver`);
  const page = await openPage(running, { params: { 'no-intro': '' }, reducedMotion: true });
  await toMenu(page);
  const picture = () => page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const bytes = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let sum = 0;
    for (let i = 0; i < bytes.length; i += 4) sum = (sum * 31 + bytes[i]) >>> 0;
    return sum;
  });
  const seen = new Set();
  for (let i = 0; i < 4; ++i) {
    seen.add(await picture());
    await page.runFor(150);
  }
  assert.equal(seen.size, 1, 'one picture through 600 ms at the menu');
  await runUntil(page, () => orvanto.state() === 'key', undefined, { what: 'still at the menu' });
  await page.checkErrors();
});

test('with reduced motion the intro shows its final frame at once, and the menu comes when it would', async (t) => {
  if (!running.can.reducedMotion) return t.skip(`no reduced motion through the ${running.engine} driver`);
  const page = await openPage(running, { reducedMotion: true });
  const picture = () => page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const bytes = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let sum = 0;
    let lit = 0;
    for (let i = 0; i < bytes.length; i += 4) {
      sum = (sum * 31 + bytes[i]) >>> 0;
      if (bytes[i] > 0) ++lit;
    }
    return { sum, lit };
  });
  await page.runFor(100);
  const first = await picture();
  assert.ok(first.lit > 1000, 'a picture at once');
  await page.runFor(3000);
  assert.deepEqual(await picture(), first, 'the same picture three seconds on');
  assert.equal(await page.status(), 'Introduzione in corso', 'while the intro runs');
  await toMenu(page);
  assert.notDeepEqual(await picture(), first, 'then the menu');
  await page.checkErrors();
});
