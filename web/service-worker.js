// The page's offline copy: keeps every file of one build in a cache named after that build, answers the page's
// requests from it (so that after one visit the game starts with no network), and once a newer build's worker has
// cached that build it takes over and deletes the older caches. cmake/WriteServiceWorker.cmake fills in the build's
// name and files.
const CACHE = 'ringmerge-@BUILD@';
const FILES = [@FILES@];

// The cache key of a site file: its address under the worker's scope.
const keyOf = (file) => new URL(file, self.registration.scope).href;

self.addEventListener('install', (event) => {
  // Revalidated against the server, so that a file the HTTP cache holds from an older build is not kept.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(keyOf(file), { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('ringmerge-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const scope = self.registration.scope;
  if (request.method !== 'GET' || !request.url.startsWith(scope)) return;
  // The page is opened with parameters (?seed=1&save=...): any query of a site file is the same file.
  const path = new URL(request.url).pathname.slice(new URL(scope).pathname.length) || 'index.html';
  if (!FILES.includes(path)) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(keyOf(path)))
    .then((cached) => cached ?? fetch(request)));
});
