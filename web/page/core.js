// The WebAssembly core: loaded once, behind the form, then every number of
// the page comes from it. Its calls answer JSON; a call that throws answers
// {ok: false}. What the page shows before the core runs (the settings, the
// built-in texts, the languages) is the same core's answer, written into
// boot.json when the site is built.

let core = null;
export let settings = []; // core.settings()
export let builtIn = {}; // the built-in text table
export let boot = { version: '', settings: [], builtIn: {}, ships: [], languages: [] };

let markReady = () => {};
export const coreReady = new Promise((resolve) => { markReady = resolve; });

export function isReady() { return core !== null; }

export function call(name, ...args) {
  if (!core) return { ok: false, message: '' };
  try {
    const out = core[name](...args);
    return typeof out === 'string' ? JSON.parse(out) : out;
  } catch (e) {
    return { ok: false, message: String((e && e.message) || e) };
  }
}

export async function loadBoot() {
  try {
    const response = await fetch('boot.json');
    if (response.ok) boot = await response.json();
  } catch { /* the page still starts, with no settings and the keys as texts */ }
  settings = Array.isArray(boot.settings) ? boot.settings : [];
  builtIn = boot.builtIn || {};
  return boot;
}

// Loads kestrovia-core.js and starts the core; false when it cannot.
export async function startCore() {
  if (typeof window.createKestroviaCore !== 'function') {
    const loaded = await new Promise((resolve) => {
      const script = document.createElement('script');
      script.src = 'kestrovia-core.js';
      script.onload = () => resolve(true);
      script.onerror = () => resolve(false);
      document.head.append(script);
    });
    if (!loaded || typeof window.createKestroviaCore !== 'function') return false;
  }
  try {
    core = await window.createKestroviaCore();
  } catch {
    return false;
  }
  markReady();
  return true;
}
