// The paper panel's buttons, a failure's report row and its meaning on the last screen and below
// it, and the on-screen keyboard of a touch screen.

import assert from 'node:assert/strict';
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

test('each job is a sheet; Scarica saves it as UTF-8 text, Stampa prints it alone', async (t) => {
  const page = await openPage(running);
  await toMenu(page);
  await printOneCondition(page);
  await printOneCondition(page);
  const printed = golden('power_factor_one_condition.txt').split('printer:\n')[1];
  assert.deepEqual(await page.sheets(), [printed, printed]);

  assert.deepEqual(await page.download('Scarica la stampa 1 come testo'), { filename: 'orvanto-stampa-1.txt', text: printed });

  const noPrintMedia = !page.can.printMedia && `no print media through the ${page.engine} driver`;
  await t.test('Stampa prints that sheet alone', { skip: noPrintMedia }, async () => {
    await page.evaluate(() => {
      window.print = () => {};
    });
    await page.click('Stampa la stampa 2');
    await page.printMedia(true);
    const visible = (selector) => page.isVisible(selector);
    assert.equal(await visible('[aria-label="Stampa 2"] .sheet-text'), true, 'the sheet printed');
    assert.equal(await visible('[aria-label="Stampa 1"]'), false, 'the other sheet');
    assert.equal(await visible('#screen'), false, 'the screen');
    assert.equal(await visible('[aria-label="Stampa 2"] header'), false, "the sheet's title and buttons");
    await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
    assert.equal(await visible('[aria-label="Stampa 1"]'), true, 'after printing, printing shows every sheet again');
  });
  await page.checkErrors();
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
  assert.equal(await page.status(), `${rows[0]} `, 'the report row with its blanks');
  assert.equal(await page.evaluate(() => document.getElementById('meaning').textContent),
    'Error 11 = divisione per zero: controlla i valori battuti');
  await page.checkErrors();
});

test('a tap on the screen brings up the on-screen keyboard, whose typing reaches the program', async (t) => {
  if (!running.can.touch) return t.skip(`no touch screen through the ${running.engine} driver`);
  const page = await openPage(running, { viewport: { width: 800, height: 1000 }, hasTouch: true });
  await toMenu(page);
  await page.tap('#screen');
  assert.equal(await page.activeElementId(), 'touch-keys');
  const exit = await exitOption(page);
  await page.insertText(exit);   // an on-screen keyboard types text without key codes
  await waitingForKey(page, `OPZIONE SCELTA? ${exit}`);
  await page.press('Enter');
  await waitingForKey(page, 'Vuoi continuare-(s/n)?');
  await page.checkErrors();
});
