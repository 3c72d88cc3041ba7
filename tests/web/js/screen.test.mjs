// How large the screen is drawn: the PC display's 4:3 shape, whole device pixels for each pixel across.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { fitScale } from '../../../web/screen.js';

test('the largest whole scale that fits, in 4:3', () => {
  const cases = [
    // width, height (CSS pixels), device pixels a CSS pixel -> factor, device width and height
    [1280, 900, 1, 1, 640, 480],
    [1400, 1000, 1, 2, 1280, 960],
    [2000, 960, 1, 2, 1280, 960],
    [640, 480, 2, 2, 1280, 960],
    [1000, 700, 1.5, 2, 1280, 960],
    [2560, 1440, 1, 3, 1920, 1440],
    [639, 480, 1, 639 / 640, 639, 479],
  ];
  for (const [width, height, ratio, factor, deviceWidth, deviceHeight] of cases) {
    const scale = fitScale(width, height, ratio);
    const what = `${width} x ${height} at ${ratio}`;
    assert.equal(scale.factor, factor, what);
    assert.equal(scale.deviceWidth, deviceWidth, what);
    assert.equal(scale.deviceHeight, deviceHeight, what);
    assert.equal(scale.cssWidth, deviceWidth / ratio, what);
    assert.ok(scale.cssWidth <= width && scale.cssHeight <= height, `${what} fits`);
  }
});

test('a whole factor is exactly 4:3 and never leaves room for the next one', () => {
  for (let width = 640; width <= 4000; width += 37) {
    for (let height = 480; height <= 3000; height += 53) {
      const { factor, deviceWidth, deviceHeight } = fitScale(width, height, 1);
      assert.equal(deviceWidth, 640 * factor);
      assert.equal(deviceHeight * 4, deviceWidth * 3);
      assert.ok(640 * (factor + 1) > width || 480 * (factor + 1) > height, `${width} x ${height}`);
    }
  }
});
