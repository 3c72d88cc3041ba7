// The screen fills the box the window leaves for it, at the window sizes and device-pixel ratios of
// today's screens: beside the paper (which keeps at least 260 px) in a wide window, above it in a
// narrow, portrait or low one; no empty band over 5 % of the height above or below it in a wide
// one; drawn into device pixels without smoothing; the rotate line only where turning gives the
// screen a fifth more room; pinch zoom left on.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openPage, start } from './session.mjs';

let running;
before(async () => {
  running = await start();
});
after(() => running.stop());

const kMargins = 32;   // CSS pixels of the page's own padding and gaps, at most, across and down

const kWindows = [
  // width, height, device pixels a CSS pixel, the paper beside the screen, the rotate line (only
  // where turning the window gives the screen a fifth more: no phone of today's shapes)
  [1280, 800, 1, true, false],
  [1366, 768, 1, true, false],
  [1536, 864, 1.25, true, false],
  [1920, 1080, 1, true, false],
  [2560, 1440, 1, true, false],
  [390, 844, 3, false, false],
  [844, 390, 3, false, false],   // a phone held sideways: the paper below, its lines whole
  [412, 915, 2.6, false, false],
  [768, 1024, 2, false, true],
];

// Where the screen, the paper and what is below the screen are, and how the canvas is drawn.
function layout() {
  const rect = (selector) => document.querySelector(selector).getBoundingClientRect().toJSON();
  const canvas = document.getElementById('screen');
  return {
    window: { width: innerWidth, height: innerHeight, ratio: devicePixelRatio },
    screen: rect('#screen'),
    paper: rect('.paper'),
    below: rect('#below'),
    backing: { width: canvas.width, height: canvas.height },
    rendering: getComputedStyle(canvas).imageRendering,
    rotateShown: document.getElementById('rotate').getClientRects().length > 0,
    viewport: document.querySelector('meta[name="viewport"]').content,
  };
}

for (const [width, height, ratio, beside, rotate] of kWindows) {
  test(`${width} x ${height} at ${ratio}`, async (t) => {
    if (ratio !== 1 && !running.can.pixelRatio)
      return t.skip(`no device-pixel ratio of ${ratio} through the ${running.engine} driver`);
    const page = await openPage(running, { params: { 'no-intro': '' }, viewport: { width, height }, pixelRatio: ratio });
    const { window, screen, paper, below, backing, rendering, rotateShown, viewport } = await page.evaluate(layout);
    assert.ok(Math.abs(window.ratio - ratio) < 1e-6, `a device-pixel ratio of ${window.ratio}`);

    assert.equal(paper.left >= screen.right, beside, 'the paper beside the screen');
    if (beside) assert.ok(paper.width >= 259, `the paper keeps ${paper.width} of ${width}`);
    else assert.ok(paper.top >= screen.bottom, 'the paper below the screen');
    // The largest 4:3 box that the window leaves: its width but for the paper beside, its height
    // but for the status line and the controls below the screen.
    const room = { width: width - (beside ? paper.width : 0) - kMargins, height: height - below.height - kMargins };
    const box = Math.min(room.width, (room.height * 4) / 3);
    assert.ok(screen.width >= 0.95 * box, `the screen is ${screen.width} wide, the box ${box}`);
    t.diagnostic(`the screen: ${screen.width.toFixed(0)} CSS px wide, ${((100 * screen.width) / width).toFixed(0)} % of the window`);
    assert.ok(Math.abs(screen.height - (screen.width * 3) / 4) <= 1, '4:3');
    assert.ok(screen.bottom <= height && below.top >= screen.bottom - 1, 'the screen and then the status line');
    if (beside) {
      // The window's own height: a driver may size the browser's window, its bars included.
      assert.ok(screen.top <= 0.05 * window.height, `${screen.top} px over the screen`);
      assert.ok(window.height - below.bottom <= 0.05 * window.height, `${window.height - below.bottom} px under the controls`);
    }
    assert.ok(Math.abs(backing.width - screen.width * window.ratio) < 1 &&
      Math.abs(backing.height - screen.height * window.ratio) < 1,
      `a backing store of ${backing.width} x ${backing.height} device pixels`);
    assert.equal(rendering, 'pixelated');

    assert.equal(rotateShown, rotate, 'the line that asks to turn the phone');
    assert.doesNotMatch(viewport, /user-scalable|maximum-scale/, 'pinch zoom stays on');
    await page.checkErrors();
  });
}
