// The page's service worker: the page, its script, the wasm, the data and the icons are kept in
// one cache per build on the first visit and served from there, so the game starts with no
// network. The build's files and their SHA-256 are filled in when the page is built; a new build
// is a new worker with a cache of its own, filled only with files that match its hashes, and it
// takes over only once no page of the old build is open, so a page never mixes two builds. The
// stored board lives in the page's storage, which no cache change touches.
"use strict";

const kFiles = {/* the build's files */};
const kBuildId = "/* the build's id */";
const kCachePrefix = "mergelings-";
const kCacheName = kCachePrefix + kBuildId;

async function sha256(buffer) {
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", buffer));
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, "0")).join("");
}

// Fetches one of the build's files (the browser's own cache answers when the server says it is
// unchanged) and keeps it when it is this build's.
async function keep(cache, name) {
  const response = await fetch(name, { cache: "no-cache" });
  if (!response.ok) {
    throw new Error(`${name}: ${response.status}`);
  }
  const body = await response.clone().arrayBuffer();
  if ((await sha256(body)) !== kFiles[name]) {
    throw new Error(`${name} is not this build's`);
  }
  await cache.put(name, response);
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    // A failed install leaves the previous build's worker and cache as they were.
    const cache = await caches.open(kCacheName);
    await Promise.all(Object.keys(kFiles).map((name) => keep(cache, name)));
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(kCachePrefix) && name !== kCacheName) {
        await caches.delete(name);
      }
    }
    // A first visit's page is served by this worker from now on, without a reload.
    await self.clients.claim();
  })());
});

// The cached name of a request's address: the page's folder is its index.html.
function cachedName(url) {
  const address = new URL(url);
  const scope = new URL(self.registration.scope);
  if (address.origin !== scope.origin || !address.pathname.startsWith(scope.pathname)) {
    return null;
  }
  const name = address.pathname.slice(scope.pathname.length) || "index.html";
  return Object.prototype.hasOwnProperty.call(kFiles, name) ? name : null;
}

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") {
    return;
  }
  const name = cachedName(event.request.url);
  if (name === null) {
    return;
  }
  event.respondWith((async () => {
    const cache = await caches.open(kCacheName);
    const kept = await cache.match(name);
    return kept || fetch(event.request);
  })());
});
