// Kestrovia's web page: inputs, the text table, the result table and the
// page's storage. Every number comes from the WebAssembly core (core.plan and
// its siblings); the page only gathers inputs, shows texts and lays out what
// the core returns. This module starts the page and wires its parts.

import { $ } from './dom.js';
import { call, startCore, waitForCoreScript } from './core.js';
import { loadLanguages, preferredLanguage, useLanguage } from './texts.js';
import { restoreState } from './storage.js';
import { bindInputs, fillInputs, revalidate } from './inputs.js';
import { lastPlan, markStale, planTime, rerun, runPlanner } from './planner.js';
import { bindTable, result, setRenderAll } from './table.js';
import { bindServerData } from './serverdata.js';
import { bindFleetFiles } from './fleetfiles.js';

window.kestrovia = {
  setRenderAll,
  rowCount() { return result ? result.rows.length : 0; },
  lastArgs() { return lastPlan; },
  timings() { return { plan: planTime }; },
};

async function setLanguage(file) {
  await useLanguage(file);
  fillInputs();
  revalidate();
  if (result) rerun();
}

function bind() {
  $('language').addEventListener('change', () => setLanguage($('language').value));
  bindInputs();
  bindFleetFiles();
  $('fsRun').addEventListener('click', () => runPlanner('fs'));
  $('calcRun').addEventListener('click', () => runPlanner('calc'));
  document.addEventListener('kestrovia:inputs', markStale);
  bindTable();
  bindServerData();
}

async function start() {
  if (!(await waitForCoreScript())) { $('loading').textContent = 'Kestrovia: kestrovia-core.js ?'; return; }
  await startCore();
  const version = call('version');
  $('version').textContent = version.version ? `Kestrovia ${version.version}` : '';
  restoreState();
  await loadLanguages();
  bind();
  $('app').hidden = false;
  await setLanguage(preferredLanguage());
  document.body.dataset.ready = '1';
  if ('serviceWorker' in navigator)
    navigator.serviceWorker.register(`sw.js?v=${encodeURIComponent(version.version || '0')}`).catch(() => {});
}

start();
