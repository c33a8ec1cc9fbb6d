// The offline copy of the game. make web writes BUILD (a hash of the build's files) and FILES
// (every file of the build) in front of this.
//
// A build's files are kept in a cache of their own. A new build's worker fetches all of them
// and then waits: it takes over only when no page of the old build is open any more, so a
// game is never switched in the middle; the next start runs the new build.
/* global BUILD, FILES */
'use strict';

const CACHE = 'lucky-reels-' + BUILD;
const SETTINGS = 'settings.conf'; // fetched by the page at every start (WebPlatform.js)

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE).then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' })))),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(
          names
            .filter((name) => name.startsWith('lucky-reels-') && name !== CACHE)
            .map((name) => caches.delete(name)),
        ),
      )
      .then(() => self.clients.claim()),
  );
});

// The build's own files come from its cache (the page's address with any ?seed= too); anything
// else (an analytics hit) goes to the network as it is.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') {
    return;
  }
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) {
    return;
  }
  const scope = new URL(self.registration.scope);
  let path = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
  if (path === '') {
    path = 'index.html';
  }
  if (path === null || !FILES.includes(path)) {
    return;
  }
  // The settings may be changed on the server without a new build: the network's copy when
  // there is a network, the one kept last otherwise.
  if (path === SETTINGS) {
    event.respondWith(
      caches.open(CACHE).then((cache) =>
        fetch(request)
          .then((response) => {
            if (response.ok) {
              cache.put(path, response.clone());
            }
            return response;
          })
          .catch(() => cache.match(path).then((cached) => cached || Response.error())),
      ),
    );
    return;
  }
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(path).then((cached) => cached || fetch(request)),
    ),
  );
});
