// SPDX-License-Identifier: GPL-3.0-or-later
// The service worker: keeps the page's files, so that the game plays without a network after
// the first visit. Each version of the page has a cache of its own, named by a hash of all its
// files; the server's new sw.js, which the browser fetches at the next visit, fills a new cache
// and removes the old one.
export {};
declare const self: ServiceWorkerGlobalScope;
// Set when the page is built: the hash of its files, and the names of the game's files and of
// the class overview's.
declare const SEITENVERSION: string;
declare const SEITENDATEIEN: string[];
declare const KLASSENDATEIEN: string[];

const cacheName = `minurix-${SEITENVERSION}`;

async function Behalte(dateien: string[]): Promise<void> {
  const cache = await caches.open(cacheName);
  await cache.addAll(dateien.map((datei) => new Request(datei, { cache: "no-cache" })));
}

self.addEventListener("install", (ereignis) => {
  ereignis.waitUntil(
    (async () => {
      // A teacher's device that kept the class overview keeps it in the new version too.
      const mitKlasse = (await caches.match(KLASSENDATEIEN[0] ?? "")) !== undefined;
      await Behalte(mitKlasse ? [...SEITENDATEIEN, ...KLASSENDATEIEN] : SEITENDATEIEN);
      await self.skipWaiting();
    })(),
  );
});

self.addEventListener("activate", (ereignis) => {
  ereignis.waitUntil(
    (async () => {
      for (const name of await caches.keys()) {
        if (name !== cacheName) {
          await caches.delete(name);
        }
      }
      await self.clients.claim();
    })(),
  );
});

self.addEventListener("fetch", (ereignis) => {
  const anfrage = ereignis.request;
  // The package page asks for the files as the server has them now ("no-store"), to pack them;
  // the class server's answers and its live stream are never the page's files.
  const adresse = new URL(anfrage.url);
  if (anfrage.method !== "GET" || adresse.origin !== self.location.origin ||
      anfrage.cache === "no-store" || adresse.pathname.startsWith("/api/")) {
    return;
  }
  ereignis.respondWith(
    (async () => {
      const cache = await caches.open(cacheName);
      // The page itself under any query: the link's levers are read by the page.
      const gefunden = await cache.match(anfrage, { ignoreSearch: anfrage.mode === "navigate" });
      return gefunden ?? fetch(anfrage);
    })(),
  );
});

// The class overview, once opened, asks to be kept too, and hears back when it is; without a
// network it stays as it was kept before, or not at all.
self.addEventListener("message", (ereignis) => {
  if (ereignis.data !== "klasse") {
    return;
  }
  ereignis.waitUntil(
    Behalte(KLASSENDATEIEN).then(
      () => ereignis.ports[0]?.postMessage("behalten"),
      () => undefined,
    ),
  );
});
