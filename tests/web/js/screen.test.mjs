// How large the screen is drawn (the PC display's 4:3 shape, as large as its box, a whole number of
// device pixels across each pixel where that fills the box nearly as well), which part of a blinking
// screen changes between its phases, and which rows are new to a screen reader.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { differingArea, fitScale, isNewRow } from '../../../web/screen.js';

test('the largest 4:3 size in the box, whole device pixels a pixel where they fill 95 % of it, else a width layout gives exactly', () => {
  const cases = [
    // width, height (CSS pixels), device pixels a CSS pixel -> factor, device width and height
    [1280, 960, 1, 2, 1280, 960],
    [1340, 1000, 1, 2, 1280, 960],            // 2 of 2.09: 95.5 % of the width
    [1400, 1000, 1, 2, 1280, 960],            // 2 of 2.08: 96 %
    [1216, 1000, 1, 1.9, 1216, 912],          // 1 of 1.9 would be 53 %
    [853, 700, 1, 853 / 640, 853, 639],
    [2000, 960, 1, 2, 1280, 960],
    [640, 480, 2, 2, 1280, 960],
    [1000, 700, 1.5, 1398 / 640, 1398, 1048], // the whole 2 would be 91 %; 1400 is 933.33 CSS pixels
    [1000, 700, 1.25, 1165 / 640, 1165, 873], // 1166 would be 932.8 CSS pixels
    [374, 700, 2.6, 972 / 640, 972, 729],     // no width within 1 % that layout gives exactly
    [2560, 1440, 1, 3, 1920, 1440],
    [374, 800, 3, 1122 / 640, 1122, 841],
    [639, 480, 1, 639 / 640, 639, 479],
  ];
  for (const [width, height, ratio, factor, deviceWidth, deviceHeight] of cases) {
    const scale = fitScale(width, height, ratio, 640);
    const what = `${width} x ${height} at ${ratio}`;
    assert.ok(Math.abs(scale.factor - factor) < 1e-12, `${what}: factor ${scale.factor}`);
    assert.equal(scale.deviceWidth, deviceWidth, what);
    assert.equal(scale.deviceHeight, deviceHeight, what);
    assert.equal(scale.cssWidth, deviceWidth / ratio, what);
    assert.ok(scale.cssWidth <= width && scale.cssHeight <= height, `${what} fits`);
  }
});

test('in every box the screen is 4:3, fits, and fills at least 95 % of the 4:3 box', () => {
  for (const ratio of [1, 1.25, 1.5, 2, 2.6, 3]) {
    for (let width = 200; width <= 3000; width += 37) {
      for (let height = 150; height <= 2000; height += 53) {
        const what = `${width} x ${height} at ${ratio}`;
        const { deviceWidth, deviceHeight, cssWidth, cssHeight } = fitScale(width, height, ratio, 640);
        assert.ok(Math.abs(deviceHeight - (deviceWidth * 3) / 4) < 1, `${what} is 4:3`);
        assert.ok(cssWidth <= width + 1e-9 && cssHeight <= height + 1e-9, `${what} fits`);
        assert.ok(cssWidth >= 0.95 * Math.min(width, (height * 4) / 3), `${what} fills the box`);
      }
    }
  }
});

test('the area where two pictures differ', () => {
  const picture = () => new Uint8Array(640 * 200 * 4);
  const a = picture();
  const b = picture();
  assert.equal(differingArea(a, b, 640, 200), null);
  const set = (x, y) => {
    b[4 * (y * 640 + x)] = 255;
  };
  set(17, 190);
  assert.deepEqual(differingArea(a, b, 640, 200), { x: 17, y: 190, width: 1, height: 1 });
  set(639, 191);
  set(3, 199);
  assert.deepEqual(differingArea(a, b, 640, 200), { x: 3, y: 190, width: 637, height: 10 });
});

test('a row is new when it appears or changes, not when typing extends or shortens it', () => {
  const cases = [
    // before, after -> heard
    ['', 'OPZIONE SCELTA?', true],
    ['OPZIONE SCELTA?', 'OPZIONE SCELTA? 5', false],
    ['OPZIONE SCELTA? 5', 'OPZIONE SCELTA?', false],
    ['OPZIONE SCELTA? 5', 'OPZIONE SCELTA? 5', false],
    ['OPZIONE SCELTA? 5', '', false],
    ['Vuoi continuare-(s/n)?', 'SALVE', true],
  ];
  for (const [before, after, heard] of cases) assert.equal(isNewRow(before, after), heard, `${before} -> ${after}`);
});
