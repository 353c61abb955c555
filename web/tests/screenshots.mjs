// The README's pictures of the web page: a fleet-save result on a phone-sized
// (360 x 740) and a desktop-sized (1280 x 900) viewport, in English, and the
// plan strip with its reminder on and its link copied.
//
//   node screenshots.mjs <build-web/site> [<folder, default docs/>]

import path from 'node:path';
import { launch, serve, siteDir } from './harness.mjs';

const site = siteDir(process.argv);
const out = path.resolve(process.argv[3] || path.join(path.dirname(new URL(import.meta.url).pathname), '../../docs'));

async function fill(page) {
  await page.evaluate(() => localStorage.clear());
  await page.reload({ waitUntil: 'load' });
  await page.waitForSelector('body[data-ready="1"]');
  await page.select('#language', 'English.lng');
  await page.waitForFunction(() => document.documentElement.lang === 'en');
  await new Promise((r) => setTimeout(r, 300));
  const set = async (sel, v) => page.$eval(sel, (el, value) => {
    el.value = value;
    el.dispatchEvent(new Event('input', { bubbles: true }));
  }, v);
  for (const [id, n] of [['sc', '40'], ['lc', '25'], ['lf', '120'], ['cr', '18'], ['rec', '30'], ['esp', '10']])
    await set(`#ship-${id}`, n);
  await set('#drive-c', '14');
  await set('#drive-i', '11');
  await set('#drive-h', '9');
  for (const [i, v] of ['2', '214', '8'].entries()) await set(`#home-${i}`, v);
  const back = await page.evaluate(() => {
    const d = new Date(Date.now() + 9 * 3600e3);
    const p = (n) => String(n).padStart(2, '0');
    return `${d.getFullYear()}-${p(d.getMonth() + 1)}-${p(d.getDate())} ${p(d.getHours())}:00:00`;
  });
  await set('#fsReturn', back);
  await set('#fsTolerance', '20');
  const painted = page.evaluate(() => new Promise((r) => document.addEventListener('kestrovia:painted', r, { once: true })));
  await page.click('#fsRun');
  await painted;
  await page.evaluate(() => document.activeElement && document.activeElement.blur());
}

const { server, url } = await serve(site);
const { browser, close } = await launch();
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  await page.goto(url, { waitUntil: 'load' });
  await fill(page);
  await page.screenshot({ path: path.join(out, 'web-desktop.png') });

  await browser.defaultBrowserContext().overridePermissions(url.replace(/\/$/, ''), ['notifications', 'clipboard-read', 'clipboard-write']);
  await page.click('#planRemind');
  await page.waitForFunction(() => !document.getElementById('planRemindMinutes').disabled);
  await page.click('#planLink');
  await page.waitForFunction(() => document.getElementById('planStatus').textContent !== '');
  await page.evaluate(() => document.activeElement && document.activeElement.blur());
  await (await page.$('#plan')).screenshot({ path: path.join(out, 'web-plan.png') });

  await page.setViewport({ width: 360, height: 740, deviceScaleFactor: 2 });
  await fill(page);
  await page.$eval('.tabs', (el) => el.scrollIntoView());
  await page.screenshot({ path: path.join(out, 'web-phone.png') });
  await page.close();
} finally {
  await close();
  server.close();
}
console.log(`web-desktop.png, web-plan.png and web-phone.png written to ${out}`);
