// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps Partilo's page for use without the server. scripts/web.sh writes the version in: the
// program's version and a hash of the page's files, so that any rebuild gets a cache of its own.
// The whole page is fetched into the new cache before it takes over, so that a page never mixes
// two versions' files; the old caches go once the new one is in place. The new version opens at
// the next visit: a pupil's exercise is never cut short by a reload. What a pupil opened (the help,
// the licences) goes into the new cache too, so that an update never takes it away offline.
const VERSION = '@PARTILO_VERSION@';
const CACHE = 'partilo-' + VERSION;
const PAGE = ['./', 'index.html', 'partilo.js', 'qtloader.js', 'partilo.wasm',
              'partilo.webmanifest', 'icone-192.png', 'icone-512.png'];

// 'no-cache': each file checked with the server, so that an old file in the browser's HTTP cache
// never passes for the new version's; the page's own download of a moment ago, still current, is
// not fetched again.
const nouveau = (url) => new Request(url, { cache: 'no-cache' });

// The files that an earlier version kept once opened, fetched again for this one; the earlier
// copy where the server does not give them.
const reprendre = async (c) => {
  for (const nom of await caches.keys()) {
    if (!nom.startsWith('partilo-') || nom === CACHE) continue;
    const ancien = await caches.open(nom);
    for (const r of await ancien.keys()) {
      if (await c.match(r, { ignoreSearch: true })) continue;
      await c.add(nouveau(r.url)).catch(async () => c.put(r, await ancien.match(r)));
    }
  }
};

self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(CACHE)
    .then((c) => c.addAll(PAGE.map(nouveau)).then(() => reprendre(c)))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (e) => {
  e.waitUntil(caches.keys()
    .then((noms) => Promise.all(noms.filter((n) => n.startsWith('partilo-') && n !== CACHE)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page from the cache; anything else of this site (the help, the licences) from the server,
// kept once fetched so that it opens offline too.
self.addEventListener('fetch', (e) => {
  const url = new URL(e.request.url);
  if (e.request.method !== 'GET' || url.origin !== self.location.origin) return;
  e.respondWith(caches.open(CACHE).then(async (c) => {
    const garde = await c.match(e.request, { ignoreSearch: true });
    if (garde) return garde;
    const reponse = await fetch(e.request);
    if (reponse.status === 200 && reponse.type === 'basic') c.put(e.request, reponse.clone());
    return reponse;
  }));
});
