// The site made ready for any static host: a copy of build-web/site with
// every text file (and the WebAssembly) also precompressed as .br and .gz,
// and SERVING.txt, the headers to serve them with.
//
//   node Dist.mjs <build-web/site> <folder>

import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

// Files that compress: all but the pictures, which are compressed already.
const COMPRESSED = /\.(html|js|mjs|css|json|wasm|webmanifest|svg|txt)$/;

export const SERVING = `Serving Kestrovia's web page

Every file may go as it is; a host that can pick a precompressed file sends
NAME.br to a browser whose Accept-Encoding names br, else NAME.gz to one that
names gzip, else NAME, with these headers:

  Content-Encoding: br (for NAME.br) or gzip (for NAME.gz)
  Vary: Accept-Encoding
  Content-Type: that of NAME (kestrovia-core.wasm: application/wasm;
                manifest.webmanifest: application/manifest+json;
                *.json: application/json; icon.svg: image/svg+xml)
  Cache-Control: no-cache
  ETag or Last-Modified, so that a browser's second look is a 304

The file names carry no version, hence no-cache: the browser asks again and is
answered "not modified" for what has not changed. The page's service worker
(sw.js, which must be served from the site's own folder) keeps every file for
offline use and starts afresh with each new build.

nginx, with its gzip_static and brotli_static modules:

  location / {
    gzip_static on;
    brotli_static on;
    add_header Cache-Control "no-cache";
    types { application/wasm wasm; application/manifest+json webmanifest; }
  }

Apache (mod_rewrite, mod_headers):

  RewriteCond %{HTTP:Accept-Encoding} br
  RewriteCond %{REQUEST_FILENAME}.br -f
  RewriteRule ^(.*)$ $1.br [L]
  RewriteCond %{HTTP:Accept-Encoding} gzip
  RewriteCond %{REQUEST_FILENAME}.gz -f
  RewriteRule ^(.*)$ $1.gz [L]
  <FilesMatch "\\.br$">
    Header set Content-Encoding br
  </FilesMatch>
  <FilesMatch "\\.gz$">
    Header set Content-Encoding gzip
  </FilesMatch>
  Header append Vary Accept-Encoding
  Header set Cache-Control "no-cache"
  (and the files' own types: RemoveType .br .gz, ForceType by the name
  without .br or .gz)
`;

export function writeDist(site, out) {
  fs.rmSync(out, { recursive: true, force: true });
  fs.mkdirSync(out, { recursive: true });
  for (const name of fs.readdirSync(site, { recursive: true })) {
    const from = path.join(site, name);
    const to = path.join(out, name);
    if (fs.statSync(from).isDirectory()) { fs.mkdirSync(to, { recursive: true }); continue; }
    const bytes = fs.readFileSync(from);
    fs.writeFileSync(to, bytes);
    if (!COMPRESSED.test(name)) continue;
    fs.writeFileSync(to + '.gz', zlib.gzipSync(bytes, { level: 9 }));
    fs.writeFileSync(to + '.br', zlib.brotliCompressSync(bytes, {
      params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
    }));
  }
  fs.writeFileSync(path.join(out, 'SERVING.txt'), SERVING);
}

if (process.argv[1] && path.resolve(process.argv[1]) === path.resolve(new URL(import.meta.url).pathname)) {
  const [site, out] = process.argv.slice(2);
  if (!site || !out) {
    console.error('usage: node Dist.mjs <site> <folder>');
    process.exit(2);
  }
  writeDist(path.resolve(site), path.resolve(out));
  console.log(`The site with .br and .gz files is in ${path.resolve(out)} (see SERVING.txt there).`);
}
