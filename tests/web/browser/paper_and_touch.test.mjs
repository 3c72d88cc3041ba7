// The paper panel's buttons, a failure's report row on the last screen, and the on-screen keyboard
// of a touch screen.

import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { after, before, test } from 'node:test';

import {
  exitOption, golden, openPage, runUntil, screenText, start, toMenu, typeLine, waitingForKey,
} from './session.mjs';

let running;
before(async () => {
  running = await start();
});
after(() => running.stop());

// The power-factor correction's worked example with printing, up to the menu that follows it.
async function printOneCondition(page) {
  await typeLine(page, '3');
  for (const answer of ['s', '1', '100,100,1']) await typeLine(page, answer);
  await toMenu(page);
}

test('each job is a sheet; Scarica saves it as UTF-8 text, Stampa prints it alone', async () => {
  const page = await openPage(running);
  await toMenu(page);
  await printOneCondition(page);
  await printOneCondition(page);
  const sheets = page.locator('.sheet');
  assert.equal(await sheets.count(), 2);
  const printed = golden('power_factor_one_condition.txt').split('printer:\n')[1];
  assert.deepEqual(await page.locator('.sheet-text').allTextContents(), [printed, printed]);

  const [download] = await Promise.all([
    page.waitForEvent('download'),
    page.getByRole('button', { name: 'Scarica la stampa 1 come testo' }).click(),
  ]);
  assert.equal(download.suggestedFilename(), 'orvanto-stampa-1.txt');
  assert.equal(await readFile(await download.path(), 'utf8'), printed);

  await page.evaluate(() => {
    window.print = () => {};
  });
  await page.getByRole('button', { name: 'Stampa la stampa 2' }).click();
  await page.emulateMedia({ media: 'print' });
  const visible = async (selector) => page.locator(selector).isVisible();
  assert.equal(await visible('[aria-label="Stampa 2"] .sheet-text'), true, 'the sheet printed');
  assert.equal(await visible('[aria-label="Stampa 1"]'), false, 'the other sheet');
  assert.equal(await visible('#screen'), false, 'the screen');
  assert.equal(await visible('[aria-label="Stampa 2"] header'), false, "the sheet's title and buttons");
  await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
  assert.equal(await visible('[aria-label="Stampa 1"]'), true, 'after printing, printing shows every sheet again');
  page.checkErrors();
});

test("a failure's report row stays on the last screen and below it", async () => {
  const page = await openPage(running);
  await toMenu(page);
  await typeLine(page, '3');
  for (const answer of ['s', '2', '0,50,1', '0,60,1']) await typeLine(page, answer);
  await runUntil(page, () => orvanto.state() === 'ended', undefined, { what: 'the end' });
  const rows = (await screenText(page)).split('\n');
  assert.match(rows[0], /^Error 11  at pgm-ctr: \d+$/, 'a division by zero');
  assert.deepEqual(rows.slice(1, 25), Array(24).fill(''));
  assert.equal(await page.getByRole('status').textContent(), `Fine del programma: ${rows[0]} `);
  page.checkErrors();
});

test('a tap on the screen brings up the on-screen keyboard, whose typing reaches the program', async () => {
  const page = await openPage(running, { viewport: { width: 800, height: 1000 }, hasTouch: true });
  await toMenu(page);
  await page.locator('#screen').tap();
  assert.equal(await page.evaluate(() => document.activeElement.id), 'touch-keys');
  const exit = await exitOption(page);
  await page.keyboard.insertText(exit);   // an on-screen keyboard types text without key codes
  await waitingForKey(page, `OPZIONE SCELTA? ${exit}`);
  await page.keyboard.press('Enter');
  await waitingForKey(page, 'Vuoi continuare-(s/n)?');
  page.checkErrors();
});
