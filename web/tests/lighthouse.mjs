// Lighthouse's scores of the web page, on a phone (its default: a mid-range
// phone on a slow 4G line, simulated) and on a desktop, served as a static
// host serves Dist.mjs's folder (precompressed files). Run by hand:
//
//   node lighthouse.mjs [<build-web/site>]

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import lighthouse from 'lighthouse';
import desktopConfig from 'lighthouse/core/config/desktop-config.js';
import { launch, serve, siteDir } from './harness.mjs';
import { writeDist } from '../Dist.mjs';

const CATEGORIES = ['performance', 'accessibility', 'best-practices', 'seo'];
const site = siteDir(process.argv);
const dist = fs.mkdtempSync(path.join(os.tmpdir(), 'kestrovia-dist-'));
writeDist(site, dist);
const { server, url } = await serve(dist, { precompressed: true });
let failed = false;
try {
  for (const [name, config] of [['mobile', undefined], ['desktop', desktopConfig]]) {
    const { browser, close } = await launch();
    try {
      const port = Number(new URL(browser.wsEndpoint()).port);
      const flags = { port, output: 'json', logLevel: 'error', onlyCategories: CATEGORIES };
      const result = await lighthouse(url, flags, config ? { ...config, settings: { ...config.settings, onlyCategories: CATEGORIES } } : undefined);
      const lhr = result.lhr;
      const scores = CATEGORIES.map((c) => `${c} ${Math.round(lhr.categories[c].score * 100)}`).join(', ');
      const metric = (id) => lhr.audits[id].displayValue;
      console.log(`${name}: ${scores}; FCP ${metric('first-contentful-paint')}, LCP ${metric('largest-contentful-paint')}, ` +
        `TBT ${metric('total-blocking-time')}, CLS ${metric('cumulative-layout-shift')}, SI ${metric('speed-index')}`);
      for (const c of CATEGORIES)
        for (const ref of lhr.categories[c].auditRefs) {
          const audit = lhr.audits[ref.id];
          if (ref.weight > 0 && audit.score !== null && audit.score < 1 && c !== 'performance')
            console.log(`  ${c}: ${ref.id} ${audit.title}`);
        }
      if (lhr.runtimeError) { console.error(lhr.runtimeError.message); failed = true; }
    } finally {
      await close();
    }
  }
} finally {
  server.close();
  fs.rmSync(dist, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
