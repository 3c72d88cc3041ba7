// Keeps the whole site for use with no network: at its installation it caches every file of the
// site (the list and the version are filled in by the site's build), and then answers each request
// of the site from that cache, the network only for what is not in it. A new version of the site
// installs beside the old one and waits: the page offers to reload ("Nuova versione: ricarica")
// and tells it to take over only then, so a running calculation is never switched under the user.
// Each version's cache is named for the site's folder, so that two sites on one server keep apart.

const kVersion = 'development';
const kFiles = [];

const kPrefix = `orvanto ${new URL('./', self.location).pathname} `;
const kCache = `${kPrefix}${kVersion}`;

// At the first installation the page has just fetched its files: each is taken from the browser's
// HTTP cache where it is there, so that a first visit fetches it once. An update takes each file
// from the server itself, never from that cache, which may hold an older one.
self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const first = !(await caches.keys()).some((name) => name.startsWith(kPrefix));
    const requests = kFiles.map((file) => new Request(file, { cache: first ? 'force-cache' : 'reload' }));
    await (await caches.open(kCache)).addAll(requests);
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(kPrefix) && name !== kCache) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    // The page's parameters (?no-intro) choose nothing the cache holds.
    const cached = await (await caches.open(kCache)).match(request, { ignoreSearch: true });
    return cached ?? fetch(request);
  })());
});
