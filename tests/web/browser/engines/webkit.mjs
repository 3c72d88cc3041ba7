// WebKit, the engine of Safari, for the tests: Debian's MiniBrowser (webkit2gtk) in an Xvfb display
// of its own, driven by WebKitWebDriver over WebDriver classic with selenium-webdriver. Keys come
// through the Actions API; the page is read with executeScript. Its driver cannot move the page's
// clock: the page then runs on the test's own clock (../page_hooks.js).

import { spawn } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import { writeFile } from 'node:fs/promises';
import { createServer } from 'node:net';
import { Builder, By, Key } from 'selenium-webdriver';

export const name = 'webkit';
export const can = { clock: false, touch: false, download: false, printMedia: false, pixelRatio: false, offline: true, installability: false };

// Debian's MiniBrowser lives in the folder of the machine's architecture.
function findMiniBrowser() {
  for (const folder of readdirSync('/usr/lib')) {
    const path = `/usr/lib/${folder}/webkit2gtk-4.1/MiniBrowser`;
    if (existsSync(path)) return path;
  }
  throw new Error('no MiniBrowser (Debian: apt-get install webkit2gtk-driver)');
}
const kKeys = {
  Enter: Key.ENTER, Backspace: Key.BACK_SPACE, Escape: Key.ESCAPE, ArrowLeft: Key.ARROW_LEFT, Tab: Key.TAB,
  ArrowDown: Key.ARROW_DOWN, ArrowUp: Key.ARROW_UP, PageDown: Key.PAGE_DOWN, PageUp: Key.PAGE_UP,
  Pause: Key.PAUSE, Control: Key.CONTROL, Shift: Key.SHIFT, Alt: Key.ALT, Meta: Key.META,
};

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// An X server on the first free display, which Xvfb itself picks and reports.
async function startXvfb() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1200x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
  });
  const display = await new Promise((resolve, reject) => {
    xvfb.once('error', reject);
    xvfb.once('exit', (code) => reject(new Error(`Xvfb ended (${code})`)));
    xvfb.stdio[3].once('data', (data) => resolve(`:${String(data).trim()}`));
  });
  return { xvfb, display };
}

async function startDriver(display) {
  const port = await freePort();
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], {
    stdio: 'ignore',
    env: { ...process.env, DISPLAY: display },
  });
  const url = `http://127.0.0.1:${port}`;
  for (let tries = 0; ; ++tries) {
    try {
      const response = await fetch(`${url}/status`);
      if (response.ok) break;
    } catch (error) {
      if (tries > 100) throw error;
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return { driver, url };
}

export async function launch() {
  const { xvfb, display } = await startXvfb();
  const { driver, url } = await startDriver(display);
  const session = await new Builder()
    .usingServer(url)
    .withCapabilities({
      browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': { binary: findMiniBrowser(), args: ['--automation'] },
    })
    .build();
  return {
    // One window for every page: the last page goes first, so that nothing of it is read as the new one's.
    async open(pageUrl, { viewport }) {
      await session.get('about:blank');
      await session.manage().window().setRect({ x: 0, y: 0, ...viewport });
      await session.get(pageUrl);
      return tab(session);
    },
    async close() {
      await session.quit();
      driver.kill();
      xvfb.kill();
    },
  };
}

function tab(session) {
  return {
    evaluate: (fn, arg) => session.executeScript(`return (${fn}).apply(null, arguments)`, arg),
    async press(keys) {
      const parts = keys.split('+').map((part) => kKeys[part] ?? part);
      const key = parts.pop();
      const actions = session.actions();
      for (const modifier of parts) actions.keyDown(modifier);
      actions.sendKeys(key);
      for (const modifier of parts.reverse()) actions.keyUp(modifier);
      await actions.perform();
    },
    type: (text) => session.actions().sendKeys(text).perform(),
    // WebDriver has no text without keys: the events a phone keyboard's text brings to the focused
    // field, dispatched in the page.
    insertText: (text) => session.executeScript(`
      const field = document.activeElement;
      const init = { bubbles: true, cancelable: true, inputType: 'insertText', data: arguments[0] };
      if (field.dispatchEvent(new InputEvent('beforeinput', init))) {
        field.value += arguments[0];
        field.dispatchEvent(new InputEvent('input', { ...init, cancelable: false }));
      }`, text),
    click: async (selector) => (await session.findElement(By.css(selector))).click(),
    contextClick: async (selector) => session.actions().contextClick(await session.findElement(By.css(selector))).perform(),
    reload: () => session.navigate().refresh(),
    async screenshot(path) {
      await writeFile(path, await session.takeScreenshot(), 'base64');
    },
    close: async () => {},
  };
}
