// The page's service worker: keeps this build of the page so that it starts without the
// network, and takes a new build when one is served. The build writes the version (a hash of
// the page's files) and each file's SHA-256 in.
const version = '@VERSION@';
const files = @FILES@;
const buildPrefix = 'quenvard-';
const cacheName = buildPrefix + version;
// The build each open page started on, by its client id (and each of its workers, the page's):
// a page keeps loading its own build's files (the batch part, loaded when first used) after a
// newer build has taken over. Kept in a cache of its own, which the workers of every build read.
const sessionsName = 'quenvard-sessions';
// A page is listed among the browser's clients only once it runs: what is known of one that is
// not listed goes only after this long.
const startingMs = 60 * 1000;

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

async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// One file of the build as the server sends it now, past the browser's HTTP cache (which may
// still hold the previous build), and only if it is the file this build was made with.
async function fetchChecked(name, address) {
  const response = await fetch(new Request(address, { cache: 'reload' }));
  if (!response.ok) throw new Error(`${name}: ${response.status}`);
  const bytes = await response.clone().arrayBuffer();
  if ((await sha256(bytes)) !== files[name]) throw new Error(`${name} is not the one this build was made with`);
  if (name.endsWith('.wasm') && !WebAssembly.validate(bytes)) throw new Error(`${name} is no WebAssembly`);
  return response;
}

// The whole build is fetched and checked before any of it is kept: a build served in part (an
// upload cut short, a server's error page) fails to install, and the build in use stays as it
// is; the browser tries again at its next check.
async function installBuild() {
  const addresses = [['index.html', './']].concat(Object.keys(files).map((name) => [name, name]));
  const fetched = await Promise.all(addresses.map(([name, address]) =>
    fetchChecked(name, address).then((response) => [address, response])));
  const cache = await caches.open(cacheName);
  await Promise.all(fetched.map(([address, response]) => cache.put(address, response)));
}

function sessionKey(clientId) {
  return new URL('quenvard-session/' + encodeURIComponent(clientId), self.registration.scope).href;
}

const sessionBuilds = new Map();

function recordSession(clientId, building) {
  sessionBuilds.set(clientId, Promise.resolve(building));
  return sessionBuilds.get(clientId).then((build) => caches.open(sessionsName).then((cache) =>
    cache.put(sessionKey(clientId), new Response(JSON.stringify({ build: build, since: Date.now() })))));
}

function buildOf(clientId) {
  if (!clientId) return Promise.resolve(version);
  if (!sessionBuilds.has(clientId))
    sessionBuilds.set(clientId, caches.open(sessionsName)
      .then((cache) => cache.match(sessionKey(clientId)))
      .then((record) => (record ? record.json().then((r) => r.build) : version))
      .catch(() => version));
  return sessionBuilds.get(clientId);
}

// What is known of pages that are gone goes; with `builds`, so do the caches of builds that no
// open page runs on. (Builds are deleted only as one takes over: no other is installing then.)
async function tidy(builds) {
  const open = new Set((await self.clients.matchAll({ includeUncontrolled: true, type: 'all' }))
    .map((client) => client.id));
  const sessions = await caches.open(sessionsName);
  const kept = new Set([cacheName, sessionsName]);
  for (const key of await sessions.keys()) {
    const stored = await sessions.match(key);
    const record = stored && (await stored.json().catch(() => null));
    const id = decodeURIComponent(key.url.slice(key.url.lastIndexOf('/') + 1));
    if (record && (open.has(id) || Date.now() - record.since < startingMs))
      kept.add(buildPrefix + record.build);
    else await sessions.delete(key);
  }
  if (!builds) return;
  const names = await caches.keys();
  await Promise.all(names.filter((name) => name.startsWith(buildPrefix) && !kept.has(name))
    .map((name) => caches.delete(name)));
}

self.addEventListener('install', (event) => {
  event.waitUntil(installBuild()
    .then(() => keptPage(new Request(self.registration.scope)).catch(() => {}))
    .then(() => self.skipWaiting(), (error) => {
      console.warn('quenvard: the new build is not taken:', error.message);
      throw error;
    }));
});

// The new build takes over at once: an open page keeps running on what it has loaded (its
// session stays, and loads the rest of its own build), and its next start is the new build.
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    // Pages open without a worker came from the server, as this build did.
    const sessions = await caches.open(sessionsName);
    for (const client of await self.clients.matchAll({ includeUncontrolled: true, type: 'window' }))
      if (!(await sessions.match(sessionKey(client.id)))) await recordSession(client.id, version);
    await self.clients.claim();
    await tidy(true);
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  // A page starts on this build; a worker runs on its page's.
  const build = request.mode === 'navigate' ? version : buildOf(event.clientId);
  if (event.resultingClientId)
    event.waitUntil(recordSession(event.resultingClientId, build).then(() => tidy(false)));
  if (request.mode === 'navigate') {
    // The page's address may carry ?seed= and ?args=: the same page.
    event.respondWith(keptPage(request).then((response) => response || fetch(request)));
    return;
  }
  event.respondWith(Promise.resolve(build)
    .then((own) => caches.match(request, { cacheName: buildPrefix + own }))
    .then((response) => response || caches.match(request, { cacheName: cacheName }))
    .then((response) => response || fetch(request)));
});
