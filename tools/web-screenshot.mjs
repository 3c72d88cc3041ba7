// Takes the README's picture of the browser edition, docs/web.png: the page in headless Chromium
// after the motor calculation with printing, the results on the screen and the sheet beside it.
// Needs the site that tools/web builds; tools/screenshots runs it.

import { fileURLToPath } from 'node:url';

import { openPage, runUntil, start, toMenu, typeLine } from '../tests/web/browser/session.mjs';

const kPicture = fileURLToPath(new URL('../docs/web.png', import.meta.url));

const running = await start();
try {
  const page = await openPage(running, { params: { 'no-intro': '' }, viewport: { width: 1440, height: 800 } });
  await toMenu(page);
  for (const line of ['4', 's', '1', '5.5,4,3']) await typeLine(page, line);
  await runUntil(page, () => document.getElementById('screen-text').textContent.includes("PUO' VALERE"));
  await page.evaluate(() => document.activeElement.blur());
  await page.screenshot(kPicture);
  console.log('docs/web.png');
} finally {
  await running.stop();
}
