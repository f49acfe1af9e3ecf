// The page's service worker: every file of one build, cached whole when the worker installs, and
// served from that cache before the network, so the game plays offline once it has been opened.
// Each build has its own cache, named by a hash of all its files (filled in by offline.cmake). A
// new build's worker fills its cache beside the old one and waits until no window of the game is
// open (the browser's own rule, kept on purpose: no skipWaiting), so a launch plays one build from
// start to end, never old files beside new ones; the next launch plays the new build.
'use strict';
const CACHE = 'lawnpatch-@VERSION@';
const FILES = [@FILES@];

self.addEventListener('install', (event) => {
  // A fresh copy of each file, not one from the browser's own HTTP cache.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, {cache: 'reload'})))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('lawnpatch-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  // Other hosts (the promotion tiles' server) and anything but a plain GET go to the network as
  // they are, and fail as they would without the worker when the tablet is offline.
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's run options are its query string: every address of the page is the one page.
  const options = request.mode === 'navigate' ? {ignoreSearch: true} : {};
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, options))
    .then((hit) => hit || fetch(request)));
});
