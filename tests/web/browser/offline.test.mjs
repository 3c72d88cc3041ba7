// The site with no network, from a folder under the server's root: after one visit the service
// worker serves it all, so that with the server stopped the page still loads, reaches the menu and
// runs a calculation; a new version of the site waits until the user asks for it ("Nuova versione:
// ricarica"); Chromium finds the page installable.

import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';

import { golden, openPage, start, toMenu, typeLine, waitingForKey } from './session.mjs';

// A copy of the site in a folder of the server's, as a site may be put anywhere; a test publishes a
// new version into it.
const kRoot = mkdtempSync(join(tmpdir(), 'orvanto-server-'));
const kPath = 'cantiere/orvanto/';
const kFolder = join(kRoot, kPath);
cpSync(fileURLToPath(new URL('../../../build-web/site/', import.meta.url)), kFolder, { recursive: true });
const kCachePrefix = `orvanto /${kPath} `;

let running;
before(async () => {
  running = await start({ folder: kRoot, path: kPath });
});
after(async () => {
  await running.stop();
  rmSync(kRoot, { recursive: true, force: true });
});

const controlled = () => navigator.serviceWorker.controller?.state === 'activated';
const cacheNames = () => caches.keys();

// The power-factor correction's worked example with printing: screen and paper as the golden ones.
async function powerFactorCorrection(page) {
  await typeLine(page, '3');
  for (const answer of ['s', '1', '100,100,1']) await typeLine(page, answer);
  await toMenu(page);
  const printed = golden('power_factor_one_condition.txt').split('printer:\n')[1];
  assert.deepEqual(await page.sheets(), [printed]);
}

test('after one visit the site runs with its server stopped', async (t) => {
  if (!running.can.offline) return t.skip(`no service worker through the ${running.engine} driver`);
  const page = await openPage(running);
  await page.waitFor(controlled, undefined, { what: 'the service worker' });
  const [cache] = await page.evaluate(cacheNames);
  assert.equal(cache.slice(0, kCachePrefix.length), kCachePrefix);
  assert.match(cache.slice(kCachePrefix.length), /^[0-9a-f]{16}$/);
  await running.stopServer();
  try {
    await page.reload();
    await toMenu(page);
    await powerFactorCorrection(page);
  } finally {
    await running.restartServer();
  }
  await page.checkErrors();
  await page.close();
});

test('a new version waits for "Nuova versione: ricarica", then replaces the old one', async (t) => {
  if (!running.can.offline) return t.skip(`no service worker through the ${running.engine} driver`);
  const page = await openPage(running);
  await page.waitFor(controlled, undefined, { what: 'the service worker' });
  const [old] = await page.evaluate(cacheNames);
  await toMenu(page);
  await typeLine(page, '3');
  await waitingForKey(page, 'Vuoi stampare i risultati(s/n)?');

  // The new version: another page title, and the service worker's version that the build gives it.
  const worker = join(kFolder, 'service-worker.js');
  writeFileSync(worker, readFileSync(worker, 'utf8').replace(/^const kVersion = '.*';$/m, "const kVersion = '0123456789abcdef';"));
  const index = join(kFolder, 'index.html');
  writeFileSync(index, readFileSync(index, 'utf8').replace('<title>orvanto</title>', '<title>orvanto nuovo</title>'));
  await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
  await page.waitFor(() => !document.getElementById('update').hidden, undefined, { what: 'the new version' });

  // The calculation goes on under the old version.
  assert.deepEqual((await page.evaluate(cacheNames)).sort(), [old, `${kCachePrefix}0123456789abcdef`].sort());
  await typeLine(page, 'n');
  await waitingForKey(page, 'NUMERO CONDIZIONI DI CARICO');
  assert.equal(await page.evaluate(() => document.title), 'orvanto');

  await page.evaluate(() => {
    window.oldDocument = true;
  });
  await page.click('Nuova versione: ricarica');
  await page.waitFor(() => !window.oldDocument && window.orvanto?.state() !== 'running', undefined, { what: 'the reload' });
  assert.equal(await page.evaluate(() => document.title), 'orvanto nuovo');
  assert.deepEqual(await page.evaluate(cacheNames), [`${kCachePrefix}0123456789abcdef`]);
  assert.equal(await page.isVisible('#update'), false);
  await page.checkErrors();
  await page.close();
});

test('Chromium finds no installability errors', async (t) => {
  if (!running.can.installability) return t.skip(`no installability check through the ${running.engine} driver`);
  assert.deepEqual(await running.installabilityErrors(), []);
});
