// Cache-first service worker: every file of the site is kept in one cache,
// named after the core's version (the ?v= of its registration) and the
// site's build (SITE_BUILD, put in when the site is assembled), so that a new
// build fills a new cache and the old ones go.

const SITE_BUILD = '@KESTROVIA_SITE_BUILD@';
const VERSION = new URL(self.location.href).searchParams.get('v') || '0';
const CACHE = `kestrovia-${VERSION}-${SITE_BUILD}`;
const FILES = [
  './', 'index.html', 'style.css', 'kestrovia-core.js', 'kestrovia-core.wasm',
  'manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'lang/index.json',
  // The page's modules: app.js and every module it imports.
  'app.js', 'dom.js', 'core.js', 'texts.js', 'storage.js', 'checks.js', 'inputs.js',
  'planner.js', 'table.js', 'serverdata.js', 'fleetfiles.js',
];

async function languageFiles() {
  try {
    const list = await (await fetch('lang/index.json', { cache: 'no-store' })).json();
    const entries = Array.isArray(list) ? list : (list.languages || list.files || []);
    return entries.map((e) => 'lang/' + String(typeof e === 'string' ? e : (e.file || e.path || e.name)).replace(/^.*\//, ''));
  } catch {
    return [];
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await cache.addAll(FILES.concat(await languageFiles()).map((f) => new Request(f, { cache: 'reload' })));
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
