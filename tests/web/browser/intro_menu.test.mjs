// The start of a run in the browser: the intro's final frame on the canvas, pixel for pixel the
// virtual host's picture; the tones the page scheduled, the virtual host's schedule; the menu, the
// terminal's golden menu; the farewell, and "Ricomincia", which starts a fresh run.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  exitOption, golden, goldenBytes, openPage, runUntil, screenText, start, toMenu, typeLine, waitingForKey,
} from './session.mjs';

let running;
before(async () => {
  running = await start();
});
after(() => running.stop());

// The canvas as a P4 bit map (a set bit where the pixel is white), and how many pixels are neither
// white nor black. The canvas holds device pixels: each screen pixel is read at the device pixel
// under its centre.
function readCanvas() {
  const canvas = document.getElementById('screen');
  const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
  const lit = new Array((640 * 200) / 8).fill(0);
  let others = 0;
  for (let i = 0; i < 640 * 200; ++i) {
    const x = Math.floor(((i % 640) + 0.5) * canvas.width / 640);
    const y = Math.floor((Math.floor(i / 640) + 0.5) * canvas.height / 200);
    const at = 4 * (y * canvas.width + x);
    const [r, g, b, a] = data.subarray(at, at + 4);
    const white = r === 255 && g === 255 && b === 255 && a === 255;
    if (white) lit[i >> 3] |= 0x80 >> (i & 7);
    else if (r !== 0 || g !== 0 || b !== 0 || a !== 255) ++others;
  }
  return { lit, others };
}

// How many screen pixels of each colour the cells `first` to `first + count - 1` of `row` show,
// each read at the device pixel under its centre.
function cellColours({ row, first, count }) {
  const canvas = document.getElementById('screen');
  const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
  const colours = {};
  for (let y = (row - 1) * 8; y < row * 8; ++y) {
    for (let x = (first - 1) * 8; x < (first - 1 + count) * 8; ++x) {
      const at = 4 * (Math.floor((y + 0.5) * canvas.height / 200) * canvas.width + Math.floor((x + 0.5) * canvas.width / 640));
      const rgb = [...data.subarray(at, at + 3)].map((c) => c.toString(16).padStart(2, '0')).join('');
      colours[rgb] = (colours[rgb] ?? 0) + 1;
    }
  }
  return colours;
}

function differingPixels(pbm, lit) {
  const header = pbm.length - lit.length;
  assert.equal(pbm.subarray(0, header).toString(), 'P4\n640 200\n');
  let count = 0;
  let first = null;
  for (let i = 0; i < 640 * 200; ++i) {
    // A set bit is black in a PBM file.
    const golden = (~pbm[header + (i >> 3)] >> (7 - (i & 7))) & 1;
    if (golden !== ((lit[i >> 3] >> (7 - (i & 7))) & 1)) {
      ++count;
      first ??= `(${i % 640}, ${Math.floor(i / 640)})`;
    }
  }
  return count ? `${count} pixels differ, the first at ${first}` : '';
}

function schedule(text) {
  return text.trim().split('\n').map((line) => {
    const [divisor, start, end] = line.split(' ').map(Number);
    return { divisor, start, end };
  });
}

test('the intro, the menu, the farewell and a fresh run', async (t) => {
  const page = await openPage(running);

  await t.test("the intro's final frame is the virtual host's picture", async () => {
    await runUntil(page, () => orvanto.state() === 'time' &&
      document.getElementById('screen-text').textContent.includes('BENVENUTI NEL SISTEMA ORVANTO'),
      undefined, { what: 'the welcome line' });
    const { lit, others } = await page.evaluate(readCanvas);
    assert.equal(others, 0, 'every pixel is black or white');
    assert.equal(differingPixels(goldenBytes('intro_final_frame.pbm'), lit), '');
  });

  await t.test("the tones up to the menu are the virtual host's schedule", async () => {
    await toMenu(page);
    assert.deepEqual(await page.tones(), schedule(golden('intro_tones.txt')));
    assert.deepEqual(await page.sounded(), [], 'silent before the first key');
    assert.equal(await page.controlText(/^Suono/), 'Suono: al primo tasto');
  });

  await t.test("the menu is the terminal's golden menu", async () => {
    const exit = await exitOption(page);
    await page.type(exit);
    await waitingForKey(page, `OPZIONE SCELTA? ${exit}`);
    assert.equal(await screenText(page), golden('main_menu.txt'));
  });

  await t.test('the farewell stays, and Ricomincia starts a fresh run', async () => {
    await page.press('Enter');
    await typeLine(page, 'n');
    await runUntil(page, () => orvanto.state() === 'ended', undefined, { what: 'the end' });
    const farewell = (await screenText(page)).split('\n');
    assert.equal(farewell[11], '         *-----------SALVE DALLA orvanto-!!!!!!!!----------*');
    // Text mode on the canvas: row 12 from column 10 in blinking bright white on cyan.
    const phases = [];
    for (let i = 0; i < 2; ++i) {
      phases.push(await page.evaluate(cellColours, { row: 12, first: 10, count: 51 }));
      await page.runFor(300);   // a little more than a blink phase
    }
    const [on, off] = phases.sort((a, b) => Object.keys(b).length - Object.keys(a).length);
    assert.deepEqual(Object.keys(on).sort(), ['00aaaa', 'ffffff'], 'white on cyan');
    assert.equal(on['00aaaa'] + on.ffffff, 51 * 64);
    assert.deepEqual(off, { '00aaaa': 51 * 64 }, 'the blink phase without the characters');
    assert.equal(await page.status(), 'Fine del programma.');
    await page.click('Ricomincia');
    assert.equal(await page.isVisible('#restart'), false);
    await runUntil(page, () => orvanto.state() === 'time', undefined, { what: 'the new run' });
    assert.equal(await page.status(), 'Introduzione in corso');
    await toMenu(page);
    assert.equal(await page.status(), 'Batti i valori e premi Invio');
    const tones = await page.tones();
    assert.ok(tones.length > schedule(golden('intro_tones.txt')).length, 'the new intro played');
  });

  await page.checkErrors();
});
