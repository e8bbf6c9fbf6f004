// The page's service worker: the files of one build, kept in a cache named after the build's
// content hash, so that the game starts with the network gone. Online, every request still goes
// to the server first (a new build shows at once, and revalidation makes an unchanged file
// cheap); only when the network fails does the cached copy answer. A new build comes with a new
// worker (this file changes with the hash), which caches the new files and drops the old cache.
// The build writes BUILD and FILES (web/stamp_offline.py); this copy is the template.
"use strict";
const BUILD = "__BUILD__";
const FILES = __FILES__;
const PREFIX = "siren-station-";
const CACHE = PREFIX + BUILD;

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Fresh from the server, never the browser's HTTP cache: these must be this build's files.
    await cache.addAll(FILES.map((f) => new Request(f, { cache: "no-cache" })));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The scope's own files, by path ("./" is the page).
function cachedName(url) {
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = url.pathname.slice(scope.pathname.length) || "index.html";
  return FILES.includes(name) ? name : null;
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const name = cachedName(new URL(request.url));
  if (!name) return;
  event.respondWith((async () => {
    try {
      return await fetch(request);
    } catch (offline) {
      const hit = await (await caches.open(CACHE)).match(name);
      if (hit) return hit;
      throw offline;
    }
  })());
});
