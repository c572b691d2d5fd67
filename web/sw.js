// The page's service worker. It gives the page the cross-origin isolation that shared
// memory needs (the headers a plain static server does not send), and keeps the game's
// files, so that the page loads and plays offline after one visit. Each build is kept
// whole under its own name and served only whole: never old files beside new ones.
const BUILD = '@BUILD@';
const FILES = ['@FILES@'];
const PREFIX = 'zuvik-';
const CACHE = `${PREFIX}${BUILD} ${self.registration.scope}`;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    // Past the browser's own cache, and all of one build: a server half-way through an
    // update fails the install, which is tried again on the next visit.
    const got = await Promise.all(FILES.map(async (name) => {
      const response = await fetch(new Request(name, { cache: 'no-store' }));
      if (!response.ok) throw new Error(`${name}: ${response.status}`);
      return [name, response];
    }));
    const named = (await got.find(([name]) => name === 'build.txt')[1].clone().text()).trim();
    if (named !== BUILD) throw new Error(`the server holds build ${named}, not ${BUILD}`);
    const cache = await caches.open(CACHE);
    await Promise.all(got.map(([name, response]) => cache.put(name, response)));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const scope = ` ${self.registration.scope}`;
    for (const name of await caches.keys())
      if (name.startsWith(PREFIX) && name.endsWith(scope) && name !== CACHE) await caches.delete(name);
  })());
  // No clients.claim(): pages not yet the worker's are from their next load on (Firefox
  // never ends the activation when a claimed page was isolated by its server's headers).
  // A page of an older build is handed over by skipWaiting, and knows it by the
  // controllerchange event.
});

// The headers that isolate the page, on every answer it gets.
function isolated(response) {
  if (response.status === 0) return response;  // opaque: nothing to add to
  const headers = new Headers(response.headers);
  headers.set('Cross-Origin-Opener-Policy', 'same-origin');
  headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
  headers.set('Cross-Origin-Resource-Policy', 'same-origin');
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (request.cache === 'only-if-cached' && request.mode !== 'same-origin') return;
  const scope = new URL(self.registration.scope);
  const page = request.mode === 'navigate' &&
    (url.pathname === scope.pathname || url.pathname === scope.pathname + 'index.html');
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = page ? await cache.match('index.html') : await cache.match(request, { ignoreVary: true });
    return isolated(kept || await fetch(request));
  })());
});
