// Checks at the field: a message under the input that is wrong, marked for
// assistive technology, and the universe settings checked by the core.

import { $ } from './dom.js';
import { call, isReady, settings } from './core.js';
import { t } from './texts.js';
import { parseMoment, state } from './storage.js';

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
