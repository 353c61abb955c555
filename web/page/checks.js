// Checks at the field: a message under the input that is wrong, marked for
// assistive technology, and the universe settings checked by the core.

import { $ } from './dom.js';
import { call, isReady, settings } from './core.js';
import { t } from './texts.js';
import { normaliseMoment, parseMoment, state } from './storage.js';

export function setMessage(input, text) {
  const message = $(input.id + '-msg');
  input.setAttribute('aria-invalid', 'true');
  if (message) message.textContent = text;
  const described = (input.getAttribute('aria-describedby') || '').split(' ').filter(Boolean);
  if (message && !described.includes(message.id)) input.setAttribute('aria-describedby', described.concat(message.id).join(' '));
}

export function clearMessage(input) {
  input.removeAttribute('aria-invalid');
  const message = $(input.id + '-msg');
  if (message) message.textContent = '';
}

export function checkDigits(input, emptyIsZero) {
  const value = input.value.trim();
  if (/^\d+$/.test(value) || (emptyIsZero && value === '')) { clearMessage(input); return true; }
  setMessage(input, t('Kestrovia', 'solonumeri'));
  return false;
}

export function checkMoment(input) {
  if (parseMoment(input.value)) { clearMessage(input); return true; }
  setMessage(input, t('Main fleet', 'errtime'));
  return false;
}

export function checkUniverse() {
  // The core checks the settings once it runs (the page asks again then).
  if (!isReady()) return true;
  for (const s of settings) { const input = $('set-' + s.key); if (input) clearMessage(input); }
  const answer = call('checkUniverse', JSON.stringify(state.universe));
  if (answer.ok) return true;
  const s = settings.find((x) => x.key === answer.key);
  const input = s && $('set-' + s.key);
  // The core words the fault in the page's language; away from its input,
  // named by the setting's caption.
  if (input) {
    setMessage(input, answer.message);
    $('universeBox').open = true;
  } else {
    $('runError').textContent = answer.problem || answer.message;
  }
  return false;
}

// The field a fault of the core's input checks names: "ship:<short>",
// "drive:<0..2>", "home:<0..2>", "target:<0..2>", else an input's id.
function faultField(name) {
  const [what, which] = String(name).split(':');
  if (what === 'ship') return $('ship-' + which);
  if (what === 'drive') return $('drive-' + (['c', 'i', 'h'][Number(which)] || 'c'));
  if (what === 'home' || what === 'target') return $(`${what}-${which}`);
  return $(name);
}

// The inputs of a run (kind 'fs' or 'calc') checked by the core: each fault
// told at its field in the page's language; the inputs at fault, in the
// order the core names them.
export function checkByCore(kind, shipIds) {
  if (!isReady()) return [];
  const ships = {};
  for (const id of shipIds) ships[id] = (state.ships[id] || '').trim();
  const inputs = { ships, drives: state.drives, home: state.home, mission: state.mission, hold: state.hold };
  if (kind === 'fs') {
    inputs.whole = { fsTolerance: state.fs.tolerance };
    inputs.moments = { fsReturn: normaliseMoment(state.fs.ret) };
    if (state.fs.mode === 'later') inputs.moments.fsDepartAt = normaliseMoment(state.fs.departAt);
  } else {
    inputs.target = state.target;
    if (state.calc.mode !== 'now') inputs.moments = { calcAt: normaliseMoment(state.calc.at) };
  }
  const answer = call('checkInputs', JSON.stringify(inputs), JSON.stringify(state.universe));
  const bad = [];
  for (const fault of answer.faults || []) {
    const input = faultField(fault.field);
    if (!input || bad.includes(input)) continue;
    setMessage(input, fault.message);
    const box = input.closest('details');
    if (box) box.open = true;
    bad.push(input);
  }
  if (!answer.ok && !bad.length && answer.message) $('runError').textContent = answer.message;
  return bad;
}
