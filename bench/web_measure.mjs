// The browser edition's figures, on the site in build-web/site/ served gzipped on loopback:
// - size: every file of the site as a web server sends it (gzip -9, the PNG icons as they are),
//   the service worker, the manifest and the icons included: all that a first visit fetches, since
//   the service worker keeps the whole site; in kB of 1000 bytes, as the budget states it;
// - transfer: the bytes Chromium received for the page and everything it loaded, headers included,
//   and the files the server sent more than once before the service worker had kept the site;
// - first frame, cold: navigation start to the first screen on the canvas (the page's performance
//   mark), in a fresh browser context each time (a fresh browser for WebKit), in each engine;
// - first frame, warm and offline: the same after the service worker has kept the site and the
//   server has stopped, reloading the page;
// - CPU while the menu waits (Chromium): the page's main-thread task time over 30 s of real time,
//   after the intro (in real time: about 24 s).
// `node bench/web_measure.mjs [ENGINE...]` measures the engines named (all three by default).

import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

import { serveSite } from '../tools/web-server.mjs';
import { launchBrowser } from '../tests/web/browser/browser.mjs';

const kSite = fileURLToPath(new URL('../build-web/site/', import.meta.url));
const kLoads = 10;
const kIdleMs = 30_000;
const kViewport = { width: 1280, height: 900 };

const firstFrameMs = () => performance.getEntriesByName('orvanto: first frame')[0]?.startTime ?? null;
const controlled = () => navigator.serviceWorker.controller?.state === 'activated';

async function until(tab, predicate) {
  for (let tries = 0; !(await tab.evaluate(predicate).catch(() => false)); ++tries) {
    if (tries > 1000) throw new Error('the page did not get there');
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
}

function siteSize() {
  const files = readdirSync(kSite).sort().map((name) => {
    const body = readFileSync(join(kSite, name));
    return [name, name.endsWith('.png') ? body.length : gzipSync(body, { level: 9 }).length];
  });
  return { total: files.reduce((sum, [, size]) => sum + size, 0), files };
}

async function transfer(browser, site) {
  const { url } = site;
  const context = await browser.newContext();
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  const names = new Map();
  const bytes = new Map();
  cdp.on('Network.responseReceived', (event) => names.set(event.requestId, new URL(event.response.url).pathname));
  cdp.on('Network.loadingFinished', (event) => bytes.set(event.requestId, event.encodedDataLength));
  site.requests.clear();
  await page.goto(url);
  await page.waitForFunction(() => window.orvanto && orvanto.state() !== 'running');
  await page.waitForFunction(() => navigator.serviceWorker.controller?.state === 'activated', undefined, { timeout: 60_000 });
  await context.close();
  const files = [...bytes].map(([id, size]) => [names.get(id), size]);
  const twice = [...site.requests].filter(([, count]) => count > 1).map(([path, count]) => `${path} ${count} times`);
  return { total: files.reduce((sum, [, size]) => sum + size, 0), files, twice };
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

// Cold loads, then warm loads from the service worker's cache with the server stopped.
async function firstFrames(engineName) {
  const engine = await import(`../tests/web/browser/engines/${engineName}.mjs`);
  const site = await serveSite(kSite);
  const open = async (browser) => browser.open(site.url, { viewport: kViewport, pixelRatio: 1, realTime: true });
  const cold = [];
  let browser = await engine.launch();
  try {
    let tab = null;
    for (let i = 0; i < kLoads; ++i) {
      if (tab) await tab.close();
      if (engineName === 'webkit' && i > 0) {
        await browser.close();
        browser = await engine.launch();
      }
      tab = await open(browser);
      await until(tab, firstFrameMs);
      cold.push(await tab.evaluate(firstFrameMs));
    }
    // The last page's service worker keeps the site; then the server stops.
    await until(tab, controlled);
    await site.close();
    const warm = [];
    for (let i = 0; i < kLoads; ++i) {
      await tab.reload();
      await until(tab, firstFrameMs);
      warm.push(await tab.evaluate(firstFrameMs));
    }
    return { cold: cold.sort((a, b) => a - b), warm: warm.sort((a, b) => a - b) };
  } finally {
    await browser.close();
    await site.close();
  }
}

const median = (times) => times[times.length >> 1];
const engines = process.argv.slice(2).length ? process.argv.slice(2) : ['chromium', 'firefox', 'webkit'];

const size = siteSize();
for (const [name, bytes] of size.files) console.log(`  ${name}: ${(bytes / 1000).toFixed(1)} kB`);
console.log(`site size, gzip, with the service worker, manifest and icons: ${(size.total / 1000).toFixed(1)} kB ` +
  `(budget <= 280 kB, the guide included)`);

if (engines.includes('chromium')) {
  const site = await serveSite(kSite);
  const browser = await launchBrowser();
  try {
    const { total, files, twice } = await transfer(browser, site);
    for (const [name, bytes] of files) console.log(`  ${name}: ${(bytes / 1000).toFixed(1)} kB`);
    console.log(`chromium: transfer of the first visit's page load, gzip, headers included: ${(total / 1000).toFixed(1)} kB`);
    console.log(`chromium: files the first visit fetched more than once: ${twice.length ? twice.join(', ') : 'none'}`);
    const cpu = await idleCpu(browser, site.url);
    console.log(`chromium: CPU of the page while the menu waits, ${kIdleMs / 1000} s: ${cpu.toFixed(3)} % of one core ` +
      '(budget <= 0.1 %)');
  } finally {
    await browser.close();
    await site.close();
  }
}
for (const engine of engines) {
  const { cold, warm } = await firstFrames(engine);
  const target = (ms) => (engine === 'chromium' ? ` (budget <= ${ms} ms)` : '');
  console.log(`${engine}: navigation to first frame, ${kLoads} cold loads: median ${median(cold).toFixed(0)} ms, ` +
    `max ${cold.at(-1).toFixed(0)} ms${target(150)}`);
  console.log(`${engine}: the same, ${kLoads} warm loads offline: median ${median(warm).toFixed(0)} ms, ` +
    `max ${warm.at(-1).toFixed(0)} ms${target(100)}`);
}
