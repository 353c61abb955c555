// What the browser test and the page benchmark share: a small static server
// for build-web/site on 127.0.0.1 and Debian's Chromium, headless, with a
// fresh profile.

import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const CHROMIUM = process.env.KESTROVIA_CHROMIUM || '/usr/bin/chromium';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
  '.lng': 'text/plain; charset=utf-8',
  '.xml': 'application/xml',
};

// Serves `root` on a free port; resolves to {server, url}. Options: `log`, an
// array that gets {path, bytes} of each file served; `hold(path)`, a promise
// (or nothing) that a file's answer waits for; `precompressed`, NAME.br or
// NAME.gz sent for NAME where the browser takes it (a folder of Dist.mjs).
export function serve(root, { log = null, hold = () => null, precompressed = false } = {}) {
  const base = path.resolve(root);
  const server = http.createServer(async (request, response) => {
    let name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    await hold(name);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(base, path.normalize(name));
    if (!file.startsWith(base + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    let encoding = null;
    if (precompressed) {
      const accepted = String(request.headers['accept-encoding'] || '');
      encoding = ['br', 'gzip'].find((e) => accepted.includes(e) && fs.existsSync(file + (e === 'br' ? '.br' : '.gz'))) || null;
    }
    const sent = encoding ? file + (encoding === 'br' ? '.br' : '.gz') : file;
    fs.readFile(sent, (error, data) => {
      if (error) {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      if (log) log.push({ path: name, bytes: data });
      response.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        ...(encoding ? { 'Content-Encoding': encoding, Vary: 'Accept-Encoding' } : {}),
      });
      response.end(data);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      resolve({ server, url: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kestrovia-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: profile,
    args: [
      '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--lang=en-US',
    ],
  });
  const close = async () => {
    await browser.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

export function siteDir(argv) {
  const dir = argv[2] || path.join(import.meta.dirname || path.dirname(new URL(import.meta.url).pathname), '../../build-web/site');
  return path.resolve(dir);
}
