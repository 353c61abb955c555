// The page's texts: the language files' tables, looked up as the desktop
// does, with the built-in (Italian) table behind them; the language list and
// the language kept for the next visit.

import { $ } from './dom.js';
import { builtIn, call } from './core.js';

const LANGUAGE_KEY = 'kestrovia.language';

export let texts = {}; // the chosen language's text table
let languages = [];         // [{file, name, code}] of lang/index.json, which the build writes
let languageFile = '';

export function lookup(table, section, key) {
  const s = table[section];
  if (s && typeof s[key] === 'string') return s[key];
  const lower = section.toLowerCase();
  for (const name of Object.keys(table))
    if (name.toLowerCase() === lower && typeof table[name][key] === 'string') return table[name][key];
  return undefined;
}

export function t(section, key, ...args) {
  let text = lookup(texts, section, key);
  if (text === undefined) text = lookup(builtIn, section, key);
  if (text === undefined) text = key;
  text = text.trim();
  args.forEach((a, i) => { text = text.split('%' + (i + 1)).join(String(a)); });
  return text;
}

function applyTexts() {
  for (const el of document.querySelectorAll('[data-t]')) {
    const [section, key] = el.dataset.t.split('/');
    el.textContent = t(section, key);
  }
  document.documentElement.lang = currentCode() || 'it';
  $('loading').textContent = '';
}

export function currentCode() {
  const code = lookup(texts, 'Lingua', 'codice');
  if (code) return code;
  const entry = languages.find((l) => l.file === languageFile);
  return entry ? entry.code : 'it';
}

export async function loadLanguages() {
  try {
    const response = await fetch('lang/index.json');
    const list = await response.json();
    const entries = Array.isArray(list) ? list : (list.languages || list.files || []);
    languages = entries.map((e) => {
      const file = typeof e === 'string' ? e : (e.file || e.path || e.name);
      const stem = file.replace(/^.*\//, '').replace(/\.lng$/i, '');
      const name = (typeof e === 'object' && (e.name || e.language)) || stem;
      const code = (typeof e === 'object' && e.code) || '';
      return { file: file.replace(/^.*\//, ''), name, code };
    });
  } catch {
    languages = [];
  }
  const select = $('language');
  select.textContent = '';
  for (const l of languages) {
    const option = document.createElement('option');
    option.value = l.file;
    option.textContent = l.name;
    select.append(option);
  }
}

export function preferredLanguage() {
  const kept = localStorage.getItem(LANGUAGE_KEY);
  if (kept && languages.some((l) => l.file === kept)) return kept;
  for (const wanted of navigator.languages || [navigator.language]) {
    const code = String(wanted).slice(0, 2).toLowerCase();
    const found = languages.find((l) => l.code === code);
    if (found) return found.file;
  }
  const english = languages.find((l) => l.code === 'en');
  return english ? english.file : (languages[0] ? languages[0].file : '');
}

// Reads the language file (none: the built-in texts) into the page and the
// core, keeps the choice and puts the texts on the page.
export async function useLanguage(file) {
  let bytes = new Uint8Array(0);
  if (file) {
    try {
      const response = await fetch('lang/' + file);
      if (response.ok) bytes = new Uint8Array(await response.arrayBuffer());
    } catch { /* keep the built-in texts */ }
  }
  const table = call('textTable', bytes);
  texts = table.ok ? table.sections : {};
  call('setLanguage', bytes);
  languageFile = file;
  $('language').value = file;
  localStorage.setItem(LANGUAGE_KEY, file);
  applyTexts();
}
