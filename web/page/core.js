// The WebAssembly core: loaded once, then every number of the page comes
// from it. Its calls answer JSON; a call that throws answers {ok: false}.

let core = null;
export let settings = []; // core.settings()
export let builtIn = {}; // the built-in text table

export function call(name, ...args) {
  try {
    const out = core[name](...args);
    return typeof out === 'string' ? JSON.parse(out) : out;
  } catch (e) {
    return { ok: false, message: String((e && e.message) || e) };
  }
}

export async function waitForCoreScript() {
  for (let i = 0; i < 200 && typeof window.createKestroviaCore !== 'function'; i++)
    await new Promise((r) => setTimeout(r, 25));
  return typeof window.createKestroviaCore === 'function';
}

// Starts the core and reads what never changes: the universe settings and
// the built-in texts.
export async function startCore() {
  core = await window.createKestroviaCore();
  const list = call('settings');
  settings = Array.isArray(list) ? list : (list.settings || []);
  const table = call('textTable', '');
  builtIn = table.ok ? table.sections : {};
}
