// Keeps the site for offline play. The cache is named after the build: a new version
// installs beside the old one and takes over on the next start, and the old cache goes.
const cacheName = "wakeblade-@VERSION@";
const files = ["./", "index.html", "wakeblade.js", "wakeblade.wasm", "wakeblade.data",
  "manifest.webmanifest", "icon-192.png", "icon-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith("wakeblade-") && name !== cacheName)
      .map((name) => caches.delete(name)))));
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.open(cacheName).then((cache) =>
    cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});
