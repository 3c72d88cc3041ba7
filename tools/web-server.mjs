// Serves a built site (build-web/site/) on the loopback interface only, gzipped when the browser
// accepts it, as a web server would: `node tools/web-server.mjs FOLDER [PORT]` prints the address.
// Only files inside the folder are served; a port of 0 (the default) takes any free one. The tests
// and the bench import serveSite().

import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readFile, realpath } from 'node:fs/promises';
import { extname, join, sep } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
};

// Resolves with { url, requests, close() } once the server listens: `requests` counts the requests
// for each path; close() also ends the connections a browser keeps open, so that the site is then
// out of reach. `headScript`, for the tests: a script
// put inline at the start of each HTML page's head.
export async function serveSite(folder, port = 0, { headScript = '' } = {}) {
  const root = await realpath(folder);
  const gzipped = new Map();
  const requests = new Map();
  const server = createServer(async (request, response) => {
    try {
      const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
      requests.set(path, (requests.get(path) ?? 0) + 1);
      const file = await realpath(join(root, path.endsWith('/') ? `${path}index.html` : path));
      const type = kTypes[extname(file)];
      if (!file.startsWith(root + sep) || !type || request.method !== 'GET') throw new Error('not served');
      let body = await readFile(file);
      if (headScript && type.startsWith('text/html'))
        body = Buffer.from(body.toString('utf8').replace('<head>', `<head><script>${headScript}</script>`));
      const headers = { 'Content-Type': type, 'Cache-Control': 'no-cache' };
      if (/\bgzip\b/.test(request.headers['accept-encoding'] ?? '') && type !== 'image/png') {
        const key = createHash('sha256').update(body).digest('hex');
        if (!gzipped.has(key)) gzipped.set(key, gzipSync(body, { level: 9 }));
        body = gzipped.get(key);
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      response.end(body);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' });
      response.end('not found\n');
    }
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', resolve);
  });
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    requests,
    close: () =>
      new Promise((resolve) => {
        server.close(resolve);
        server.closeAllConnections();
      }),
  };
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node tools/web-server.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const site = await serveSite(folder, Number(port ?? 0));
  console.log(`orvanto is served at ${site.url} (Ctrl+C stops the server)`);
}
