// The page's service worker: it keeps the page, its manifest and the manifest's icons
// (which Chromium reads at every start of the page), and answers for them from what it
// kept, first, so that the page, installed or not, opens without the network. It fetches
// nothing else. A new page comes with a new worker (the cache's name is the files' digest,
// written in by the build), which keeps the new files and drops the old.
const cacheName = 'gridwell-@DIGEST@';
const files = ['./', 'manifest.webmanifest', 'gridwell-192.png', 'gridwell-512.png']
  .map((name) => new URL(name, self.location).href);
// What each kept address is kept as: the folder's page is also its index.html.
const kept = new Map([...files.map((file) => [file, file]), [files[0] + 'index.html', files[0]]]);

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(files))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('gridwell-') &&
                                                        name !== cacheName)
                                      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// Anything else, and any other method, goes the browser's own way. A page's address comes
// with its fragment, which names the figure and is no part of the file.
self.addEventListener('fetch', (event) => {
  const key = kept.get(event.request.url.split('#')[0]);
  if (!key || event.request.method !== 'GET') return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(key))
    .then((answer) => answer ?? fetch(event.request)));
});
