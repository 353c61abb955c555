// Fleet files: one of the desktop's read into the inputs, the inputs saved
// as one.

import { $, download } from './dom.js';
import { call, coreReady } from './core.js';
import { t } from './texts.js';
import { saveState, state } from './storage.js';
import { fillInputs, shipKinds } from './inputs.js';

async function loadFleetFile(file) {
  const message = $('fleetFileMessage');
  message.textContent = '';
  const bytes = new Uint8Array(await file.arrayBuffer());
  const answer = call('readFleet', bytes);
  if (!answer.ok) {
    const reason = answer.notFleet ? t('Kestrovia', 'nonflotta') : answer.message || '';
    message.textContent = t('Kestrovia', 'caricamentofallito', file.name, reason);
    return;
  }
  state.ships = {};
  for (const [id, n] of Object.entries(answer.ships || {})) if (Number(n) !== 0) state.ships[id] = String(n);
  if (Array.isArray(answer.drives)) state.drives = answer.drives.map(String);
  if (answer.home) state.home = String(answer.home).split(':');
  saveState();
  fillInputs();
}

function saveFleetFile() {
  const message = $('fleetFileMessage');
  message.textContent = '';
  const ships = {};
  for (const [id] of shipKinds()) {
    const n = (state.ships[id] || '').trim();
    if (n !== '') ships[id] = /^\d+$/.test(n) ? Number(n) : n;
  }
  const fleet = {
    ships, drives: state.drives.map((d) => (/^\d+$/.test(d) ? Number(d) : d)), home: state.home.join(':'),
    rules: state.universe.Rules,
  };
  const answer = call('writeFleet', JSON.stringify(fleet));
  if (!answer.ok) {
    message.textContent = t('Kestrovia', 'salvataggiofallito', 'kestrovia.flt', answer.message || '');
    return;
  }
  const raw = atob(answer.bytes);
  const bytes = new Uint8Array(raw.length);
  for (let i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
  download('kestrovia.flt', bytes, 'application/octet-stream');
}

export function bindFleetFiles() {
  $('fleetFile').addEventListener('change', async () => {
    const file = $('fleetFile').files[0];
    await coreReady;
    if (file) await loadFleetFile(file);
    $('fleetFile').value = '';
  });
  $('saveFleet').addEventListener('click', async () => { await coreReady; saveFleetFile(); });
}
