// The page's own benchmark (run by hand, not by ctest):
//  - from the click on the fleet-save button to the painted table for the
//    largest classic report (one small cargo ship from 1:1:1, a tolerance
//    that takes every target and speed: 5200 lines), median of 10, painting
//    only the visible rows beside painting every row into the DOM at once;
//  - the site's download, each file compressed with gzip -9.
//
//   node bench-page.mjs <build-web/site> [runs]

import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launch, serve, siteDir } from './harness.mjs';

const site = siteDir(process.argv);
const RUNS = Number(process.argv[3] || 10);

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

async function measure(page, all) {
  await page.evaluate((on) => window.kestrovia.setRenderAll(on), all);
  const times = [];
  const plans = [];
  const own = [];
  for (let i = 0; i < RUNS + 1; i++) {
    const t = await page.evaluate(() => new Promise((resolve) => {
      const button = document.getElementById('fsRun');
      document.addEventListener('kestrovia:painted', () => {
        resolve({ total: performance.now() - start, plan: window.kestrovia.timings().plan });
      }, { once: true });
      const start = performance.now();
      button.click();
    }));
    if (i > 0) { times.push(t.total); plans.push(t.plan); own.push(t.total - t.plan); } // the first run warms up
    await new Promise((r) => setTimeout(r, 100));
  }
  return { median: median(times), min: Math.min(...times), max: Math.max(...times), plan: median(plans), own: median(own) };
}

function downloadSize() {
  const files = [];
  const walk = (dir) => {
    for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
      const p = path.join(dir, e.name);
      if (e.isDirectory()) walk(p);
      else if (/\.(wasm|js|html|css|lng|json|webmanifest)$/.test(e.name)) files.push(p);
    }
  };
  walk(site);
  let raw = 0;
  let packed = 0;
  for (const f of files) {
    const data = fs.readFileSync(f);
    raw += data.length;
    packed += zlib.gzipSync(data, { level: 9 }).length;
  }
  return { files: files.length, raw, packed };
}

const { server, url } = await serve(site);
const { browser, close } = await launch();
try {
  const page = await browser.newPage();
  page.on('pageerror', (e) => console.error('page error:', e.message));
  await page.setViewport({ width: 1280, height: 900 });
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForSelector('body[data-ready="1"]');
  await page.evaluate(() => {
    const set = (id, v) => {
      const el = document.getElementById(id);
      el.value = v;
      el.dispatchEvent(new Event('input', { bubbles: true }));
    };
    document.getElementById('clearFleet').click();
    set('ship-sc', '1');
    for (const x of ['c', 'i', 'h']) set('drive-' + x, '0');
    for (const i of [0, 1, 2]) set('home-' + i, '1');
    const d = new Date(Date.now() + 2 * 3600e3);
    const p = (n) => String(n).padStart(2, '0');
    set('fsReturn', `${d.getFullYear()}-${p(d.getMonth() + 1)}-${p(d.getDate())}T${p(d.getHours())}:${p(d.getMinutes())}:00`);
    set('fsTolerance', '1000000');
    document.getElementById('tab-fs').click();
    document.getElementById('fsNow').click();
  });
  const visible = await measure(page, false);
  const lines = await page.evaluate(() => window.kestrovia.rowCount());
  const painted = await page.$$eval('#rows tr:not(.spacer)', (r) => r.length);
  const all = await measure(page, true);
  const size = downloadSize();
  const f = (x) => x.toFixed(1).padStart(7);
  console.log(`fleet-save report: ${lines} lines; rows in the DOM: ${painted} (visible rows) / ${lines} (all rows)`);
  console.log(`click to painted table, median of ${RUNS} (min..max), ms; medians of core.plan and of the rest (the page's own part):`);
  console.log(`  visible rows only ${f(visible.median)}  (${visible.min.toFixed(1)}..${visible.max.toFixed(1)})   plan ${visible.plan.toFixed(1)}   page ${visible.own.toFixed(1)}`);
  console.log(`  all rows at once  ${f(all.median)}  (${all.min.toFixed(1)}..${all.max.toFixed(1)})   plan ${all.plan.toFixed(1)}   page ${all.own.toFixed(1)}`);
  console.log(`  target <= 100 ms: ${visible.median <= 100 ? 'met' : 'NOT met'}`);
  console.log(`download: ${size.files} files, ${(size.raw / 1024).toFixed(1)} KiB, gzip -9 ${(size.packed / 1024).toFixed(1)} KiB` +
    ` (target < 400 KiB: ${size.packed < 400 * 1024 ? 'met' : 'NOT met'})`);
} finally {
  await close();
  server.close();
}
