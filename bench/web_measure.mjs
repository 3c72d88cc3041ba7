// The browser edition's figures, on the site in build-web/site/ served gzipped on loopback:
// - transfer: the bytes Chromium received for the page and everything it loaded, headers included;
// - first frame: navigation start to the first screen on the canvas (the page's performance mark),
//   in fresh browser contexts;
// - CPU while the menu waits: the page's main-thread task time over 30 s of real time, after the
//   intro (in real time: about 24 s).

import { fileURLToPath } from 'node:url';

import { serveSite } from '../tools/web-server.mjs';
import { launchBrowser } from '../tests/web/browser/browser.mjs';

const kSite = fileURLToPath(new URL('../build-web/site/', import.meta.url));
const kLoads = 10;
const kIdleMs = 30_000;

async function transfer(browser, url) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  const names = new Map();
  const bytes = new Map();
  cdp.on('Network.responseReceived', (event) => names.set(event.requestId, new URL(event.response.url).pathname));
  cdp.on('Network.loadingFinished', (event) => bytes.set(event.requestId, event.encodedDataLength));
  await page.goto(url);
  await page.waitForFunction(() => window.orvanto && orvanto.state() !== 'running');
  await context.close();
  const files = [...bytes].map(([id, size]) => [names.get(id), size]);
  return { total: files.reduce((sum, [, size]) => sum + size, 0), files };
}

async function firstFrame(browser, url) {
  const times = [];
  for (let i = 0; i < kLoads; ++i) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName('orvanto: first frame').length > 0);
    times.push(await page.evaluate(() => performance.getEntriesByName('orvanto: first frame')[0].startTime));
    await context.close();
  }
  return times.sort((a, b) => a - b);
}

async function idleCpu(browser, url) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  await page.goto(url);
  await page.waitForFunction(
    () => orvanto.state() === 'key' && document.getElementById('screen-text').textContent.includes('OPZIONE SCELTA?'),
    undefined,
    { timeout: 60_000, polling: 1000 },
  );
  const taskSeconds = async () =>
    (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const before = await taskSeconds();
  const start = performance.now();
  await new Promise((resolve) => setTimeout(resolve, kIdleMs));
  const after = await taskSeconds();
  const wallS = (performance.now() - start) / 1000;
  await context.close();
  return (100 * (after - before)) / wallS;
}

const site = await serveSite(kSite);
const browser = await launchBrowser();
try {
  const { total, files } = await transfer(browser, site.url);
  for (const [name, size] of files) console.log(`  ${name}: ${(size / 1024).toFixed(1)} KiB`);
  console.log(`transfer size, gzip: ${(total / 1024).toFixed(1)} KiB (budget <= 300 KB, the guide included)`);
  const times = await firstFrame(browser, site.url);
  console.log(`navigation to first frame, ${kLoads} loads: median ${times[kLoads >> 1].toFixed(0)} ms, ` +
    `max ${times.at(-1).toFixed(0)} ms (budget <= 150 ms)`);
  const cpu = await idleCpu(browser, site.url);
  console.log(`CPU of the page while the menu waits, ${kIdleMs / 1000} s: ${cpu.toFixed(3)} % of one core (budget <= 0.1 %)`);
} finally {
  await browser.close();
  await site.close();
}
