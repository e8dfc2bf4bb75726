"use strict";
// Keeps the page's files, so that a page once opened opens again without a network, and from the
// home screen. The files of one build are kept together under the name of their version; a new
// build brings a new worker (this file with another version), which the browser finds when the
// page is opened with a network, keeps the new files whole, and only then drops the old ones.
const KEPT = "kepler-@VERSION@";
const FILES = @FILES@;

// From the server itself, not the browser's own cache of it, which may still hold a file of the
// build before.
self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(KEPT)
    .then((kept) => kept.addAll(FILES.map((file) => new Request(file, { cache: "reload" }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("kepler-") && name !== KEPT)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page's own files from those kept, whatever its address asks of the program
// (?view=2&run); anything else from the network.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET")
    return;
  event.respondWith(caches.open(KEPT)
    .then((kept) => kept.match(event.request, { ignoreSearch: true }))
    .then((file) => file || fetch(event.request)));
});
