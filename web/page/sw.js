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
    // A first visit has just loaded the page's files: they are taken from the
    // browser's HTTP cache rather than downloaded a second time. A new build
    // asks the server again (no-cache), which answers "not modified" for what
    // has not changed.
    const first = !(await caches.keys()).some((name) => name.startsWith('kestrovia-'));
    const cache = await caches.open(CACHE);
    await cache.addAll(FILES.map((f) => new Request(f, { cache: first ? 'force-cache' : 'no-cache' })));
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
      (request.mode === 'navigate' ? await cache.match('./') : undefined);
    if (hit) return hit;
    const response = await fetch(request);
    if (response.ok) cache.put(request, response.clone());
    return response;
  })());
});
