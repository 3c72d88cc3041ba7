// Headless Chromium for the page's tests and the bench: the chromium found on PATH, driven by
// playwright-core, with the flags that keep it from reaching out to the network, and a fresh
// profile (playwright's own temporary one) each time, or one in a given folder.

import { accessSync, constants } from 'node:fs';
import { delimiter, join } from 'node:path';
import { chromium } from 'playwright-core';

const kFlags = [
  '--headless',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

export function findChromium() {
  for (const folder of (process.env.PATH ?? '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const path = join(folder, name);
      try {
        accessSync(path, constants.X_OK);
        return path;
      } catch {
        // not in this folder
      }
    }
  }
  throw new Error('no chromium on PATH (Debian: apt-get install chromium)');
}

export function launchBrowser(extraFlags = []) {
  return chromium.launch({ executablePath: findChromium(), args: [...kFlags, ...extraFlags] });
}

// A browser with a profile kept in `folder`: what a person's browser is, where a site can be installed.
export function launchPersistent(folder) {
  return chromium.launchPersistentContext(folder, { executablePath: findChromium(), args: kFlags });
}
