// The universe settings imported from the game's serverData document, from a
// file or pasted: read as the desktop reads it, the changes shown before
// they are taken over.

import { $, esc } from './dom.js';
import { call, coreReady, settings } from './core.js';
import { t } from './texts.js';
import { saveState, state } from './storage.js';
import { buildMissionSelect, buildShips, buildUniverse, settingCaption, settingValueText } from './inputs.js';

const MAX_SERVER_DATA = 1024 * 1024;
const MAX_SERVER_DEPTH = 16;

let importPending = null;

// A refusal of the document, worded from the page's texts ([Web] key, %1).
function serverFault(key, arg = '') {
  const e = new Error(t('Web', key, arg));
  e.serverData = true;
  return e;
}

// The setting elements of a serverData document, read as the desktop reads
// them: no document type, no entities, <serverData> at the root, each field
// element once and holding text only.
function readServerFields(text) {
  const size = new TextEncoder().encode(text).length;
  if (size > MAX_SERVER_DATA) throw serverFault('xmlgrande', MAX_SERVER_DATA);
  if (/<!DOCTYPE/i.test(text) || /<!ENTITY/i.test(text))
    throw serverFault('xmldoctype');
  const entity = /&(?!(?:amp|lt|gt|quot|apos|#[0-9]+|#x[0-9a-fA-F]+);)([^;\s&<]*);/.exec(text);
  if (entity) throw serverFault('xmlentita', `&${entity[1]};`);
  const doc = new DOMParser().parseFromString(text, 'application/xml');
  const error = doc.getElementsByTagNameNS('*', 'parsererror')[0];
  if (error) {
    // The parser's own words, without the browser's frame around them.
    const words = (error.querySelector('div') || error).textContent || '';
    const detail = words.replace(/This page contains the following errors:/i, '')
      .replace(/Below is a rendering of the page up to the first error\.?/i, '').replace(/\s+/g, ' ').trim();
    throw serverFault('xmlmalformato', detail);
  }
  if (doc.doctype) throw serverFault('xmldoctype');
  const root = doc.documentElement;
  if (!root) throw serverFault('xmlnoradice');
  const depth = (el, d) => {
    if (d > MAX_SERVER_DEPTH) throw serverFault('xmlprofondo', MAX_SERVER_DEPTH);
    for (const child of el.children) depth(child, d + 1);
  };
  depth(root, 1);
  if (root.nodeName !== 'serverData')
    throw serverFault('xmlradice', `<${root.nodeName}>`);
  const known = new Set();
  for (const s of settings) { if (s.element) known.add(s.element); if (s.olderElement) known.add(s.olderElement); }
  const fields = {};
  for (const child of root.children) {
    const name = child.nodeName;
    if (!known.has(name)) continue;
    if (name in fields) throw serverFault('xmlduevolte', `<${name}>`);
    if (child.children.length) throw serverFault('xmlelementi', `<${name}>`);
    fields[name] = child.textContent.trim();
  }
  return fields;
}

// A refused document: told beside the paste box, which it marks.
function serverError(why) {
  $('serverText').setAttribute('aria-invalid', 'true');
  $('serverMessage').textContent = `${t('Web', 'datiserver')} ${why}`;
}

function importServerData(text) {
  $('serverMessage').textContent = '';
  $('serverText').removeAttribute('aria-invalid');
  $('serverChanges').hidden = true;
  importPending = null;
  let fields;
  try {
    fields = readServerFields(text);
  } catch (e) {
    serverError(e.message);
    return;
  }
  const answer = call('importServerFields', JSON.stringify(fields), JSON.stringify(state.universe));
  if (!answer.ok) {
    serverError(answer.reason || answer.message || '');
    return;
  }
  importPending = answer.settings;
  const changes = answer.changes || [];
  $('serverChangesLead').textContent = t('Finestra Universo', changes.length ? 'modifiche' : 'nessunamodifica');
  $('serverChangeList').innerHTML = changes.map((c) =>
    `<li>${esc(`${settingCaption(c.key)}: ${settingValueText(c.key, c.before)} \u2192 ${settingValueText(c.key, c.after)}`)}</li>`).join('');
  $('serverApply').hidden = changes.length === 0;
  $('serverChanges').hidden = false;
  $('universeBox').open = true;
  (changes.length ? $('serverApply') : $('serverCancel')).focus();
}

export function bindServerData() {
  $('serverFile').addEventListener('change', async () => {
    const file = $('serverFile').files[0];
    $('serverFile').value = '';
    if (!file) return;
    if (file.size > MAX_SERVER_DATA) {
      serverError(t('Web', 'xmlgrande', MAX_SERVER_DATA));
      return;
    }
    const text = await file.text();
    await coreReady;
    importServerData(text);
  });
  $('serverImport').addEventListener('click', async () => { await coreReady; importServerData($('serverText').value); });
  $('serverApply').addEventListener('click', () => {
    if (importPending) state.universe = Object.assign({}, state.universe, importPending);
    importPending = null;
    $('serverChanges').hidden = true;
    saveState();
    buildUniverse();
    buildMissionSelect();
    buildShips();
    $('serverMessage').textContent = t('Web', 'importato');
    $('serverImport').focus();
  });
  $('serverCancel').addEventListener('click', () => {
    importPending = null;
    $('serverChanges').hidden = true;
    $('serverImport').focus();
  });
}
