// The page's service worker: keeps this build of the page so that it starts without the
// network, and takes a new build when one is served. The build writes the version (a hash of
// the page's files) and the list of files in.
const version = '@VERSION@';
const files = @FILES@;
const cacheName = 'quenvard-' + version;

// The page itself, by its path, kept in this worker's memory once read: a reload, or the start
// with --recover, is answered without a trip to the cache while the worker runs. The build's
// cache never changes, so neither does what is kept.
const pages = new Map();

function keptPage(request) {
  const path = new URL(request.url).pathname;
  if (!pages.has(path)) {
    const reading = caches.open(cacheName)
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((response) => response && response.arrayBuffer().then((body) => ({
        body: body, status: response.status, statusText: response.statusText,
        headers: Array.from(response.headers),
      })));
    pages.set(path, reading);
    // Not found, or not read: asked for again the next time.
    reading.then((page) => {
      if (!page) pages.delete(path);
    }, () => pages.delete(path));
  }
  return pages.get(path).then((page) => page && new Response(page.body.slice(0), {
    status: page.status, statusText: page.statusText, headers: page.headers,
  }));
}

self.addEventListener('install', (event) => {
  // The page's own files come straight from this build's cache, without starting the worker
  // for each (where the browser can route so); the page itself still comes through the worker,
  // whatever its address's ?seed= and ?args=.
  if (event.addRoutes)
    event.addRoutes({ condition: { not: { requestMode: 'navigate' } }, source: { cacheName: cacheName } })
      .catch(() => {});
  // Past the browser's HTTP cache, which may still hold the previous build.
  const fresh = ['./'].concat(files).map((name) => new Request(name, { cache: 'reload' }));
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(fresh))
                    .then(() => keptPage(new Request(self.registration.scope)).catch(() => {}))
                    .then(() => self.skipWaiting()));
});

// The new build takes over at once: an open page keeps running on what it has loaded (its
// session stays), and its next start is the new build.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((name) => name.startsWith('quenvard-') && name !== cacheName)
    .map((name) => caches.delete(name)))).then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  // The page's address may carry ?seed= and ?args=: the same page.
  const kept = request.mode === 'navigate' ? keptPage(request)
    : caches.open(cacheName).then((cache) => cache.match(request));
  event.respondWith(kept.then((response) => response || fetch(request)));
});
