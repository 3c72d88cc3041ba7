// The screen at the device-pixel ratios of today's displays, as a screenshot of the page shows its
// 640 pixels across: where the screen's box takes a whole number of device pixels a pixel, each
// exactly as the canvas holds it, that number wide (the screen starts on a whole device pixel, so
// the page's compositing adds no device pixel to any of them); elsewhere each that number or one
// more, as in the canvas.

import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { openPage, start } from './session.mjs';

const kShots = mkdtempSync(join(tmpdir(), 'orvanto-shots-'));
let running;
before(async () => {
  running = await start();
});
after(async () => {
  await running.stop();
  rmSync(kShots, { recursive: true, force: true });
});

// Columns of alternate white and black pixels on the screen (each row shifted by one), the first
// white along the middle row; the picture as the page draws a screen, scaled into the canvas.
function drawColumns() {
  const picture = new ImageData(640, 200);
  for (let y = 0; y < 200; ++y) {
    for (let x = 0; x < 640; ++x) {
      const level = (x + y) % 2 ? 0 : 255;
      picture.data.set([level, level, level, 255], 4 * (y * 640 + x));
    }
  }
  const source = document.createElement('canvas');
  source.width = 640;
  source.height = 200;
  source.getContext('2d').putImageData(picture, 0, 0);
  const canvas = document.getElementById('screen');
  canvas.blur();   // no focus ring over the outermost columns
  const context = canvas.getContext('2d');
  context.imageSmoothingEnabled = false;
  context.drawImage(source, 0, 0, canvas.width, canvas.height);
  // Which of the canvas's own device pixels are lit along its middle row.
  const row = context.getImageData(0, canvas.height >> 1, canvas.width, 1).data;
  return Array.from({ length: canvas.width }, (_, x) => (row[4 * x] > 127 ? 1 : 0));
}

// The widths of the runs of lit and unlit pixels in `lit`.
function runsOf(lit) {
  const runs = [];
  lit.forEach((on, x) => {
    if (x > 0 && on === lit[x - 1]) ++runs[runs.length - 1];
    else runs.push(1);
  });
  return runs;
}

// Which device pixels of the screenshot (a PNG, in base64) are lit along the middle row of the
// canvas, from a few before it to a few after it.
async function shownRow(png) {
  const image = new Image();
  image.src = `data:image/png;base64,${png}`;
  await image.decode();
  const shot = document.createElement('canvas');
  shot.width = image.naturalWidth;
  shot.height = image.naturalHeight;
  const context = shot.getContext('2d');
  context.drawImage(image, 0, 0);
  const ratio = image.naturalWidth / window.innerWidth;
  const rect = document.getElementById('screen').getBoundingClientRect();
  const row = context.getImageData(0, Math.round((rect.top + rect.height / 2) * ratio), shot.width, 1).data;
  const from = Math.max(Math.round(rect.left * ratio) - 4, 0);
  const to = Math.min(Math.round(rect.right * ratio) + 4, shot.width);
  return Array.from({ length: to - from }, (_, x) => (row[4 * (from + x)] > 127 ? 1 : 0));
}

// Windows' 125 % and 150 % scaling on common laptop sizes, and a 2x display: the screen's box
// takes 2 device pixels a pixel at 150 % in 1366 x 900 and in 900 x 1300, fewer or more elsewhere.
const kDisplays = [
  { pixelRatio: 1.25, width: 1366, height: 900 },
  { pixelRatio: 1.25, width: 1536, height: 864 },
  { pixelRatio: 1.5, width: 1366, height: 900 },
  // 1255 device pixels would be 836.67 CSS pixels, which layout cannot give a canvas: Chromium
  // showed one column 3 device pixels wide where the canvas held 2.
  { pixelRatio: 1.5, width: 1280, height: 900 },
  { pixelRatio: 1.5, width: 900, height: 1300 },
  { pixelRatio: 2, width: 1366, height: 900 },
];

for (const { pixelRatio, width, height } of kDisplays) {
  test(`at ${pixelRatio} device pixels to a CSS pixel, ${width} x ${height}, each pixel is drawn as the canvas holds it`, async (t) => {
    if (!running.can.pixelRatio) return t.skip(`no device-pixel ratio through the ${running.engine} driver`);
    const page = await openPage(running, { params: { 'no-intro': '' }, viewport: { width, height }, pixelRatio });
    const { factor, deviceWidth } = await page.evaluate(() => orvanto.scale());
    t.diagnostic(`${factor.toFixed(3)} device pixels a pixel`);
    const drawn = runsOf(await page.evaluate(drawColumns));
    assert.equal(drawn.length, 640);
    assert.equal(drawn.reduce((sum, w) => sum + w, 0), deviceWidth);
    if (Number.isInteger(factor)) assert.deepEqual(new Set(drawn), new Set([factor]), 'a whole number each');
    else assert.deepEqual(new Set(drawn), new Set([Math.floor(factor), Math.ceil(factor)]), 'that number or one more');
    const path = join(kShots, `${pixelRatio}-${width}-${height}.png`);
    await page.screenshot(path);
    // The first column, white, from the page's dark ground, to the last but one: the last, black,
    // runs into the ground after it.
    const shown = runsOf(await page.evaluate(shownRow, readFileSync(path).toString('base64'))).slice(1, 640);
    assert.equal(shown.length, 639, 'every column shown');
    if (Number.isInteger(factor)) assert.deepEqual(shown, drawn.slice(0, 639), 'the columns on the display as in the canvas');
    else assert.deepEqual(new Set(shown), new Set(drawn), 'the columns on the display as wide as in the canvas');
    const sum = (widths) => widths.reduce((total, w) => total + w, 0);
    assert.ok(Math.abs(sum(shown) - sum(drawn.slice(0, 639))) <= 1, 'the screen as wide on the display');
    await page.checkErrors();
    await page.close();
  });
}
