// Cache-first service worker: every file of the site is kept in one cache,
// named after the core's version (the ?v= of its registration) and the
// site's build (SITE_BUILD), so that a new build fills a new cache and the
// old ones go. The build puts in SITE_BUILD and the site's files when it
// assembles the site.

const SITE_BUILD = '@KESTROVIA_SITE_BUILD@';
const VERSION = new URL(self.location.href).searchParams.get('v') || '0';
const CACHE = `kestrovia-${VERSION}-${SITE_BUILD}`;
const FILES = [
  './',
  // @KESTROVIA_SITE_FILES@
];

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('kestrovia-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(request, { ignoreSearch: true }) ||
      (request.mode === 'navigate' ? await cache.match('index.html') : undefined);
    if (hit) return hit;
    const response = await fetch(request);
    if (response.ok) cache.put(request, response.clone());
    return response;
  })());
});
