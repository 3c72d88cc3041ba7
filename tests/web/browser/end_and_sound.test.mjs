// The break request from the keyboard ends the run through the end sequence, wherever the program
// honours it, and Ricomincia starts again; sound joins at the first key, each tone an oscillator
// with the tone's frequency and length, and the speaker control mutes it.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openPage, runUntil, screenText, start, toMenu, typeLine, waitingForKey } from './session.mjs';

let running;
before(async () => {
  running = await start();
});
after(() => running.stop());

// Where the break comes, the keys that raise it, and how much of the page's time may pass before
// the end: the program honours a break at its next input, a second one at once.
const kBreaks = [
  { what: 'Ctrl+C at the menu', presses: ['Control+c'], reach: async () => {}, withinMs: 1000 },
  {
    what: 'Pause/Break at the printing question',
    presses: ['Pause'],
    reach: async (page) => {
      await typeLine(page, '3');
      await waitingForKey(page, 'Vuoi stampare i risultati(s/n)?');
    },
    withinMs: 1000,
  },
  {
    what: 'Ctrl+C twice during the 30-second description',
    presses: ['Control+c', 'Control+c'],
    reach: async (page) => {
      await typeLine(page, '1');
      await runUntil(page, () => orvanto.state() === 'time', undefined, { what: 'the description' });
    },
    withinMs: 1000,
  },
];

for (const { what, presses, reach, withinMs } of kBreaks) {
  test(`${what} ends the run, and Ricomincia starts again`, async () => {
    const page = await openPage(running);
    await toMenu(page);
    await reach(page);
    for (const keys of presses) await page.press(keys);
    await runUntil(page, () => orvanto.state() === 'ended', undefined, { what: 'the end', limitMs: withinMs });
    assert.equal(await screenText(page), '\n'.repeat(25), 'the end sequence leaves a blank text screen');
    assert.equal(await page.status(), 'Interrotto con Ctrl+C');
    await page.click('Ricomincia');
    await toMenu(page);
    await page.checkErrors();
  });
}

test('sound joins at the first key and the speaker control mutes it', async () => {
  const page = await openPage(running);
  await toMenu(page);
  await page.runFor(200);   // the menu's own tone (55 ms) is over
  // The audio clock runs in real time: from here on, so does the page's.
  await page.realTime();
  const speaker = /^Suono/;
  assert.equal(await page.controlText(speaker), 'Suono: al primo tasto');
  await typeLine(page, '1');
  assert.equal(await page.controlText(speaker), 'Suono: sì');
  // The calculation's opening tone: 1000 Hz for half a tick.
  await page.waitFor(() => orvanto.sounded().length > 0, undefined, { what: 'a sounding tone' });
  const tones = await page.tones();
  const sounded = await page.sounded();
  const opening = tones.at(-1);
  assert.deepEqual([opening.divisor, opening.end - opening.start], [1193, 16]);
  assert.equal(sounded.length, 1, 'only the tone queued after the key sounds');
  assert.equal(sounded[0].freqHz, 1193182 / 1193);
  assert.ok(Math.abs(sounded[0].stop - sounded[0].start - (16 * 2048) / 1193182) < 1e-9);
  await page.click(speaker);
  assert.equal(await page.controlText(speaker), 'Suono: no');
  assert.equal(await page.controlAttribute(speaker, 'aria-pressed'), 'true');
  await page.checkErrors();
});
