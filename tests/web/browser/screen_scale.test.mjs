// The screen at the device-pixel ratios of today's displays: each of its 640 pixels across is the
// same whole number of device pixels wide, as a screenshot of the page shows them.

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

// Columns of alternate white and black pixels on the screen (each row shifted by one).
function drawColumns() {
  const picture = new ImageData(640, 200);
  for (let y = 0; y < 200; ++y) {
    for (let x = 0; x < 640; ++x) {
      const level = (x + y) % 2 ? 255 : 0;
      picture.data.set([level, level, level, 255], 4 * (y * 640 + x));
    }
  }
  document.getElementById('screen').getContext('2d').putImageData(picture, 0, 0);
}

// How many columns of the screen the screenshot (a PNG, in base64) shows with each width in device
// pixels, along the middle row of the canvas; the outermost two, which run into the page around
// them, are left out.
async function columnWidths(png) {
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
  const runs = [];
  for (let x = Math.round(rect.left * ratio), last = -1; x < Math.round(rect.right * ratio); ++x) {
    const lit = row[4 * x] > 127 ? 1 : 0;
    if (lit === last) ++runs[runs.length - 1];
    else runs.push(1);
    last = lit;
  }
  const widths = {};
  for (const width of runs.slice(1, -1)) widths[width] = (widths[width] ?? 0) + 1;
  return widths;
}

// Windows' 125 % and 150 % scaling on common laptop widths, and a 2x display.
const kDisplays = [
  { pixelRatio: 1.25, width: 1366, across: 2 },
  { pixelRatio: 1.5, width: 1366, across: 2 },
  { pixelRatio: 1.5, width: 1280, across: 2 },
  { pixelRatio: 2, width: 1366, across: 3 },
];

for (const { pixelRatio, width, across } of kDisplays) {
  test(`at ${pixelRatio} device pixels to a CSS pixel, ${width} wide, each pixel is ${across} device pixels wide`, async (t) => {
    if (!running.can.pixelRatio) return t.skip(`no device-pixel ratio through the ${running.engine} driver`);
    const page = await openPage(running, { viewport: { width, height: 900 }, pixelRatio });
    assert.equal(await page.evaluate(() => orvanto.scale().factor), across);
    await page.evaluate(drawColumns);
    const path = join(kShots, `${pixelRatio}-${width}.png`);
    await page.screenshot(path);
    assert.deepEqual(await page.evaluate(columnWidths, readFileSync(path).toString('base64')), { [across]: 638 });
    await page.checkErrors();
    await page.close();
  });
}
