// Each calculation of the menu in the browser, typed as key events: the screen at the final pause
// and the paper are the native golden transcripts, byte for byte.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { golden, openPage, runUntil, screenText, start, toMenu, typeLine } from './session.mjs';

let running;
before(async () => {
  running = await start();
});
after(() => running.stop());

// The golden transcripts of the native tests, the keys that make them and the last text of the
// results. `screen` and `printer` name separate files; `transcript` one file of both.
const kCalculations = [
  {
    choice: '1',
    answers: ['s', '1', '0.2,100,0.38,.75', '5,4'],
    lastText: 'CADUTA TENSIONE PERCENTUALE=',
    screen: 'line_end_038kv_120_screen.txt',
    printer: 'line_end_038kv_120_printer.txt',
  },
  {
    choice: '2',
    answers: ['s', '1', '20,2,2', '2', '1', '3', '2000,.5', '1000,.5'],
    lastText: 'CAVI 3*S G5H10R/',
    transcript: 'radial_20kv_results.txt',
  },
  {
    choice: '3',
    answers: ['s', '1', '100,100,1'],
    lastText: 'F.D.P MEDIO MENSILE DOPO RIF.=',
    transcript: 'power_factor_one_condition.txt',
  },
  {
    choice: '4',
    answers: ['s', '1', '5.5,4,3'],
    lastText: "PUO' VALERE",
    transcript: 'motor_one_group.txt',
  },
];

// The screen of the final pause: the last one showing `lastText` before the menu comes back.
async function finalPause(page, lastText) {
  let last = null;
  for (let ran = 0; ran < 120_000; ran += 500) {
    const screen = await screenText(page);
    if (screen.includes('OPZIONE SCELTA?')) return last;
    if (screen.includes(lastText)) last = screen;
    await page.runFor(500);
  }
  throw new Error('the menu did not come back');
}

for (const calculation of kCalculations) {
  test(`menu choice ${calculation.choice}`, async () => {
    const page = await openPage(running);
    await toMenu(page);
    await typeLine(page, calculation.choice);
    for (const answer of calculation.answers) await typeLine(page, answer);
    const screen = await finalPause(page, calculation.lastText);
    assert.ok(screen, `a screen showed "${calculation.lastText}"`);
    const sheets = await page.sheets();
    assert.equal(sheets.length, 1, 'one job');
    if (calculation.transcript) {
      assert.equal(`screen at the final pause:\n${screen}printer:\n${sheets[0]}`, golden(calculation.transcript));
    } else {
      assert.equal(screen, golden(calculation.screen));
      assert.equal(sheets[0], golden(calculation.printer));
    }
    await runUntil(page, () => orvanto.state() === 'key', undefined, { what: 'the menu' });
    await page.checkErrors();
  });
}
