// The inputs as the page keeps them in the browser's storage between visits,
// and the local moments they hold.

import { settings } from './core.js';

const STORAGE_KEY = 'kestrovia.inputs';

export let state = null; // the kept inputs

function defaultMoment(hoursAhead) {
  const d = new Date(Date.now() + hoursAhead * 3600e3);
  d.setSeconds(0, 0);
  return localIso(d);
}

export function localIso(d) {
  const p = (n) => String(n).padStart(2, '0');
  return `${d.getFullYear()}-${p(d.getMonth() + 1)}-${p(d.getDate())}T${p(d.getHours())}:${p(d.getMinutes())}:${p(d.getSeconds())}`;
}

export function normaliseMoment(value) {
  if (/^\d{4}-\d\d-\d\dT\d\d:\d\d$/.test(value)) return value + ':00';
  return value;
}

function defaultState() {
  const universe = {};
  for (const s of settings) universe[s.key] = s.classic;
  return {
    ships: {}, drives: ['0', '0', '0'], home: ['1', '1', '1'], target: ['1', '1', '2'],
    universe, mission: 'peaceful', hold: '0',
    fs: { mode: 'now', departAt: defaultMoment(0), ret: defaultMoment(8), tolerance: '30' },
    calc: { mode: 'now', at: defaultMoment(1), round: false },
    phalanx: ['0', '00', '00'], tab: 'fs',
  };
}

function loadState() {
  const fresh = defaultState();
  try {
    const kept = JSON.parse(localStorage.getItem(STORAGE_KEY) || 'null');
    if (kept && typeof kept === 'object') {
      for (const k of Object.keys(fresh))
        if (k in kept) fresh[k] = typeof fresh[k] === 'object' && !Array.isArray(fresh[k])
          ? Object.assign(fresh[k], kept[k]) : kept[k];
    }
  } catch { /* a broken entry starts afresh */ }
  return fresh;
}

// Every change of an input goes through here; a shown result listens for
// 'kestrovia:inputs' to tell whether it still belongs to the inputs.
export function saveState() {
  try { localStorage.setItem(STORAGE_KEY, JSON.stringify(state)); } catch { /* full or off */ }
  document.dispatchEvent(new Event('kestrovia:inputs'));
}

// The kept inputs, or the defaults where none are kept.
export function restoreState() {
  state = loadState();
}
