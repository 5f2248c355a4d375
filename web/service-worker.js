// Keeps the game's files so that it starts and plays with no network after the first visit.
// make_site.py fills in the build's files and a hash of their contents: a new build is a new
// worker, which fetches the new files and then removes the old ones.
'use strict';
const kVersion = '@VERSION@';
const kFiles = @FILES@;
const kCache = 'pellowin-' + kVersion;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) =>
    // Past the browser's own cache, which may still hold the files of the build before.
    cache.addAll(kFiles.map((f) => new Request(f, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((n) => n.startsWith('pellowin-') && n !== kCache)
    .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const key = request.mode === 'navigate' ? 'index.html' : request;
  event.respondWith(caches.open(kCache)
    .then((cache) => cache.match(key, { ignoreSearch: true }))
    .then((kept) => kept || fetch(request)));
});
