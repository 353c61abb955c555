// Kestrovia's web page: inputs, the text table, the result table and the
// page's storage. Every number comes from the WebAssembly core (core.plan and
// its siblings); this file only gathers inputs, shows texts and lays out what
// the core returns.

const STORAGE_KEY = 'kestrovia.inputs';
const LANGUAGE_KEY = 'kestrovia.language';
const ROW_HEIGHT = 30; // px, the result table's fixed row height (style.css)
const OVERSCAN = 12;   // rows painted above and below the visible ones
const TABLE_HEIGHT = 480; // px, the result table's height at most (style.css)
const MAX_SERVER_DATA = 1024 * 1024;
const MAX_SERVER_DEPTH = 16;

// Ship kinds by the command line's short names, with their text keys in
// [Composizione flotta]; the last three only under the current rules.
const SHIPS = [
  ['sc', 'cp'], ['lc', 'cg'], ['lf', 'cl'], ['hf', 'cpe'], ['cr', 'in'], ['bs', 'nb'],
  ['col', 'nc'], ['rec', 'nr'], ['esp', 'ss'], ['bo', 'bo'], ['de', 'co'], ['ds', 'mn'],
];
const CURRENT_SHIPS = [['bc', 'ib'], ['rip', 'sq'], ['pf', 'pf']];

// Captions of the universe settings: the universe dialog's keys.
const SETTING_CAPTIONS = {
  Rules: 'regole', Galaxies: 'galassie', Systems: 'sistemi',
  DonutGalaxies: 'galassiecircolari', DonutSystems: 'sistemicircolari',
  FleetSpeedPeaceful: 'pacifica', FleetSpeedWar: 'guerra', FleetSpeedHolding: 'stazionamento',
  DeuteriumFactor: 'deuterio', PlayerClass: 'classe', Trader: 'commerciante',
  CollectorSpeedBonus: 'bonuscollezionista', GeneralCombatSpeedBonus: 'bonuscombattimento',
  GeneralRecyclerSpeedBonus: 'bonusriciclatrici', GeneralDeuteriumSaving: 'risparmiodeuterio',
  GeneralHalfSteps: 'passi5', Lifeform: 'gruppo4',
};
const SETTING_GROUPS = {
  Rules: 'gruppo1', Galaxies: 'gruppo1', Systems: 'gruppo1', DonutGalaxies: 'gruppo1',
  DonutSystems: 'gruppo1', FleetSpeedPeaceful: 'gruppo2', FleetSpeedWar: 'gruppo2',
  FleetSpeedHolding: 'gruppo2', DeuteriumFactor: 'gruppo2', PlayerClass: 'gruppo3',
  Trader: 'gruppo3', CollectorSpeedBonus: 'gruppo3', GeneralCombatSpeedBonus: 'gruppo3',
  GeneralRecyclerSpeedBonus: 'gruppo3', GeneralDeuteriumSaving: 'gruppo3',
  GeneralHalfSteps: 'gruppo3', Lifeform: 'gruppo4',
};
const CHOICE_CAPTIONS = {
  classic: 'classiche', current: 'attuali', none: 'nessuna', collector: 'collezionista',
  general: 'generale', discoverer: 'esploratore',
};
// Language codes of the shipped files, for a list that does not give them.
const FILE_CODES = {
  Deutsch: 'de', English: 'en', Espanol: 'es', Francais: 'fr', Hrvatski: 'hr',
  Italiano: 'it', Nederlands: 'nl', Polski: 'pl', Turkce: 'tr',
};

const $ = (id) => document.getElementById(id);

let core = null;
let settings = [];          // core.settings()
let builtIn = {};           // the built-in text table
let texts = {};             // the chosen language's text table
let languages = [];         // [{file, name, code}]
let languageFile = '';
let state = null;           // the kept inputs
let result = null;          // {kind, rows, json, reportText, csv, endKey}
let order = [];             // row indices in display order
let sortColumn = -1;
let sortAscending = true;
const selected = new Set();
let importPending = null;
let renderAll = false;      // paint every row at once (for comparison only)
let lastPlan = null;        // the last planner call: {args, universe}
let planTime = 0;           // ms the core took for it

window.kestrovia = {
  setRenderAll(on) { renderAll = !!on; },
  rowCount() { return result ? result.rows.length : 0; },
  lastArgs() { return lastPlan; },
  timings() { return { plan: planTime }; },
};

// ---------------------------------------------------------------- core calls

function call(name, ...args) {
  try {
    const out = core[name](...args);
    return typeof out === 'string' ? JSON.parse(out) : out;
  } catch (e) {
    return { ok: false, message: String((e && e.message) || e) };
  }
}

// ---------------------------------------------------------------- texts

function lookup(table, section, key) {
  const s = table[section];
  if (s && typeof s[key] === 'string') return s[key];
  const lower = section.toLowerCase();
  for (const name of Object.keys(table))
    if (name.toLowerCase() === lower && typeof table[name][key] === 'string') return table[name][key];
  return undefined;
}

function t(section, key, ...args) {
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

function currentCode() {
  const code = lookup(texts, 'Lingua', 'codice');
  if (code) return code;
  const entry = languages.find((l) => l.file === languageFile);
  return entry ? entry.code : 'it';
}

async function loadLanguages() {
  try {
    const response = await fetch('lang/index.json');
    const list = await response.json();
    const entries = Array.isArray(list) ? list : (list.languages || list.files || []);
    languages = entries.map((e) => {
      const file = typeof e === 'string' ? e : (e.file || e.path || e.name);
      const stem = file.replace(/^.*\//, '').replace(/\.lng$/i, '');
      const name = (typeof e === 'object' && (e.name || e.language)) || stem;
      const code = (typeof e === 'object' && e.code) || FILE_CODES[stem] || '';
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

function preferredLanguage() {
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

async function setLanguage(file) {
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
  fillInputs();
  revalidate();
  if (result) rerun();
}

// ---------------------------------------------------------------- inputs

function defaultMoment(hoursAhead) {
  const d = new Date(Date.now() + hoursAhead * 3600e3);
  d.setSeconds(0, 0);
  return localIso(d);
}

function localIso(d) {
  const p = (n) => String(n).padStart(2, '0');
  return `${d.getFullYear()}-${p(d.getMonth() + 1)}-${p(d.getDate())}T${p(d.getHours())}:${p(d.getMinutes())}:${p(d.getSeconds())}`;
}

function normaliseMoment(value) {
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

function saveState() {
  try { localStorage.setItem(STORAGE_KEY, JSON.stringify(state)); } catch { /* full or off */ }
}

function shipKinds() {
  return state.universe.Rules === 'current' ? SHIPS.concat(CURRENT_SHIPS) : SHIPS;
}

function fieldHtml(id, caption, attrs = '') {
  return `<div class="field"><label for="${id}">${esc(caption)}</label>` +
    `<input id="${id}" ${attrs} autocomplete="off" aria-describedby="${id}-msg">` +
    `<p class="message" id="${id}-msg"></p></div>`;
}

function buildShips() {
  const box = $('ships');
  const focused = document.activeElement && document.activeElement.id;
  box.innerHTML = shipKinds().map(([id, key]) =>
    fieldHtml('ship-' + id, t('Composizione flotta', key), 'inputmode="numeric"')).join('');
  for (const [id] of shipKinds()) {
    const input = $('ship-' + id);
    input.value = state.ships[id] || '';
    input.placeholder = '0';
    input.addEventListener('input', () => {
      state.ships[id] = input.value.trim();
      checkDigits(input, true);
      saveState();
    });
  }
  if (focused && $(focused)) $(focused).focus();
}

function buildCoords(boxId, prefix, values, onChange) {
  const box = $(boxId);
  const names = ['galassia', 'sistema', 'posizione'];
  box.innerHTML = [0, 1, 2].map((i) =>
    fieldHtml(`${prefix}-${i}`, t('Web', names[i]), 'inputmode="numeric"')).join('');
  [0, 1, 2].forEach((i) => {
    const input = $(`${prefix}-${i}`);
    input.value = values[i];
    input.addEventListener('input', () => { values[i] = input.value.trim(); checkDigits(input, false); onChange(); });
  });
}

function buildUniverse() {
  const box = $('universeFields');
  const groups = new Map();
  for (const s of settings) {
    const group = SETTING_GROUPS[s.key] || 'gruppo1';
    if (!groups.has(group)) groups.set(group, []);
    groups.get(group).push(s);
  }
  // The mission and the hold time go with the fleet speeds.
  const missionHtml = `<div class="field"><label for="mission">${esc(t('Finestra Universo', 'missione'))}</label>` +
    '<select id="mission"></select></div>' +
    fieldHtml('hold', t('Finestra Universo', 'sostaore'), 'inputmode="decimal"');
  let html = '';
  for (const [group, list] of groups) {
    html += `<fieldset><legend>${esc(t('Finestra Universo', group))}</legend><div class="grid">`;
    for (const s of list) html += settingHtml(s);
    if (group === 'gruppo2') html += missionHtml;
    html += '</div></fieldset>';
  }
  if (!groups.has('gruppo2')) html += `<div class="grid">${missionHtml}</div>`;
  box.innerHTML = html;
  for (const s of settings) {
    const input = $('set-' + s.key);
    const value = state.universe[s.key] ?? s.classic;
    if (s.kind === 'switch') input.checked = value === '1' || value === 'true' || value === 'on' || value === 'yes';
    else input.value = value;
    input.addEventListener(s.kind === 'switch' || s.kind === 'choice' ? 'change' : 'input', () => {
      state.universe[s.key] = s.kind === 'switch' ? (input.checked ? '1' : '0') : input.value.trim();
      saveState();
      checkUniverse();
      if (s.key === 'Rules') { buildShips(); updateUniverseSummary(); }
    });
  }
  $('hold').value = state.hold;
  $('hold').addEventListener('input', () => { state.hold = $('hold').value.trim(); saveState(); clearMessage($('hold')); });
  updateUniverseSummary();
}

function buildMissionSelect() {
  const select = $('mission');
  if (!select) return;
  select.innerHTML = ['peaceful', 'war', 'holding'].map((m, i) =>
    `<option value="${m}">${esc(t('Finestra Universo', ['missionepacifica', 'missioneguerra', 'missionestazionamento'][i]))}</option>`).join('');
  select.value = state.mission;
  select.onchange = () => { state.mission = select.value; saveState(); };
}

function settingHtml(s) {
  const id = 'set-' + s.key;
  const caption = t('Finestra Universo', SETTING_CAPTIONS[s.key] || s.key);
  if (s.kind === 'switch')
    return `<div class="check"><input type="checkbox" id="${id}" aria-describedby="${id}-msg">` +
      `<label for="${id}">${esc(caption)}</label><p class="message" id="${id}-msg"></p></div>`;
  if (s.kind === 'choice')
    return `<div class="field"><label for="${id}">${esc(caption)}</label><select id="${id}" aria-describedby="${id}-msg">` +
      s.choices.map((c) => `<option value="${esc(c)}">${esc(CHOICE_CAPTIONS[c] ? t('Finestra Universo', CHOICE_CAPTIONS[c]) : c)}</option>`).join('') +
      `</select><p class="message" id="${id}-msg"></p></div>`;
  const range = s.kind === 'lifeform' ? t('Web', 'formatofdv') : `${s.low} – ${s.high}`;
  return `<div class="field${s.kind === 'lifeform' ? ' wide' : ''}"><label for="${id}">${esc(caption)}</label>` +
    `<input id="${id}" ${s.kind === 'lifeform' ? 'spellcheck="false"' : 'inputmode="decimal"'} autocomplete="off" aria-describedby="${id}-range ${id}-msg">` +
    `<span class="range" id="${id}-range">${esc(range)}</span><p class="message" id="${id}-msg"></p></div>`;
}

function updateUniverseSummary() {
  $('universeSummary').textContent =
    '(' + t('Universo', state.universe.Rules === 'current' ? 'attuali' : 'classiche') + ')';
}

// ---------------------------------------------------------------- checks at the field

function setMessage(input, text) {
  const message = $(input.id + '-msg');
  input.setAttribute('aria-invalid', 'true');
  if (message) message.textContent = text;
  const described = (input.getAttribute('aria-describedby') || '').split(' ').filter(Boolean);
  if (message && !described.includes(message.id)) input.setAttribute('aria-describedby', described.concat(message.id).join(' '));
}

function clearMessage(input) {
  input.removeAttribute('aria-invalid');
  const message = $(input.id + '-msg');
  if (message) message.textContent = '';
}

function checkDigits(input, emptyIsZero) {
  const value = input.value.trim();
  if (/^\d+$/.test(value) || (emptyIsZero && value === '')) { clearMessage(input); return true; }
  setMessage(input, t('Kestrovia', 'solonumeri'));
  return false;
}

function checkMoment(input) {
  if (input.value) { clearMessage(input); return true; }
  setMessage(input, t('Main fleet', 'errtime'));
  return false;
}

function faultText(s, fault, value, fallback) {
  switch (fault) {
  case 'OutOfRange': return t('Finestra Universo', 'fuoriintervallo', value, s.low, s.high);
  case 'TooManyDecimals':
    return s.decimals === 1 ? t('Finestra Universo', 'undecimale', value)
      : t('Finestra Universo', 'decimali', value, s.decimals);
  case 'NotNumber': return t('Finestra Universo', 'nonnumero', value);
  case 'NotWhole': return t('Finestra Universo', 'nonintero', value);
  default: return fallback;
  }
}

function checkUniverse() {
  for (const s of settings) { const input = $('set-' + s.key); if (input) clearMessage(input); }
  const answer = call('checkUniverse', JSON.stringify(state.universe));
  if (answer.ok) return true;
  const s = settings.find((x) => x.key === answer.key);
  const input = s && $('set-' + s.key);
  const text = s ? faultText(s, answer.fault, answer.value, answer.message) : answer.message;
  if (input) {
    setMessage(input, text);
    $('universeBox').open = true;
  } else {
    $('runError').textContent = text;
  }
  return false;
}

function revalidate() {
  const bad = [];
  for (const [id] of shipKinds()) if (!checkDigits($('ship-' + id), true)) bad.push($('ship-' + id));
  for (const x of ['c', 'i', 'h']) if (!checkDigits($('drive-' + x), false)) bad.push($('drive-' + x));
  for (const i of [0, 1, 2]) if (!checkDigits($('home-' + i), false)) bad.push($('home-' + i));
  if (!checkUniverse()) bad.push(document.querySelector('#universeFields [aria-invalid="true"]'));
  return bad.filter(Boolean);
}

// ---------------------------------------------------------------- planning

function shipList() {
  return shipKinds().map(([id]) => [id, (state.ships[id] || '').trim()])
    .filter(([, n]) => n !== '' && !/^0+$/.test(n)).map(([id, n]) => `${id}=${n}`).join(',');
}

function commonArgs() {
  const args = ['--ships', shipList(), '--drives', state.drives.join(','), '--mission', state.mission];
  if (state.hold !== '') args.push('--hold', state.hold);
  return args;
}

// Which input a command-line message is about.
const OPTION_FIELDS = {
  '--home': 'home-0', '--from': 'home-0', '--to': 'target-0', '--drives': 'drive-c',
  '--tolerance': 'fsTolerance', '--return': 'fsReturn', '--hold': 'hold',
};

function runPlanner(kind) {
  const runError = $('runError');
  runError.textContent = '';
  const bad = revalidate();
  let args;
  if (kind === 'fs') {
    if (!checkDigits($('fsTolerance'), false)) bad.push($('fsTolerance'));
    if (!checkMoment($('fsReturn'))) bad.push($('fsReturn'));
    if (state.fs.mode === 'later' && !checkMoment($('fsDepartAt'))) bad.push($('fsDepartAt'));
    args = ['fleetsave', '--home', state.home.join(':'), ...commonArgs(),
      '--return', normaliseMoment(state.fs.ret), '--tolerance', state.fs.tolerance, '--now', localIso(new Date())];
    if (state.fs.mode === 'later') args.push('--depart', normaliseMoment(state.fs.departAt));
  } else {
    for (const i of [0, 1, 2]) if (!checkDigits($('target-' + i), false)) bad.push($('target-' + i));
    if (state.calc.mode !== 'now' && !checkMoment($('calcAt'))) bad.push($('calcAt'));
    args = ['calc', '--from', state.home.join(':'), '--to', state.target.join(':'), ...commonArgs(),
      '--now', localIso(new Date())];
    if (state.calc.mode === 'now') args.push('--now-depart');
    else args.push(state.calc.mode === 'depart' ? '--depart' : '--arrive', normaliseMoment(state.calc.at));
    if (state.calc.round) args.push('--round-trip');
  }
  if (!bad.length && shipList() === '') {
    const first = $('ship-' + shipKinds()[0][0]);
    setMessage(first, t('Main fleet', 'nonselflotta'));
    bad.push(first);
  }
  if (bad.length) {
    bad[0].focus();
    runError.textContent = t('Web', 'correggi');
    return false;
  }
  lastPlan = { args, universe: Object.assign({}, state.universe) };
  const started = performance.now();
  const answer = call('plan', JSON.stringify(args), JSON.stringify(state.universe));
  planTime = performance.now() - started;
  if (!answer.ok) {
    showResult(null);
    const option = Object.keys(OPTION_FIELDS).find((o) => (answer.message || '').startsWith(o));
    const optionDepart = (answer.message || '').startsWith('--depart') || (answer.message || '').startsWith('--arrive');
    const field = option ? $(OPTION_FIELDS[option])
      : optionDepart ? $(kind === 'fs' ? 'fsDepartAt' : 'calcAt')
        : (answer.message || '').startsWith('--ships') ? shipFieldNamedIn(answer.message) : null;
    if (field) { setMessage(field, answer.message); field.focus(); }
    runError.textContent = answer.message || '';
    return false;
  }
  showResult(toResult(kind, answer));
  return true;
}

function toResult(kind, answer) {
  const json = answer.json || {};
  const lines = json.lines || [];
  const or = lookup(texts, 'Main fleet', 'oppure') ?? lookup(builtIn, 'Main fleet', 'oppure') ?? ' / ';
  const rows = lines.map((l, i) => ({
    i,
    targets: l.target || (l.upper === l.lower || !l.lower ? l.upper : l.upper + or + l.lower) || '',
    speed: l.speed,
    depart: l.depart,
    end: l.return || l.arrive || '',
    duration: l.duration,
    deuterium: l.deuterium,
    color: l.color || '',
  }));
  const endKey = kind === 'fs' || (lines[0] && lines[0].return) ? 'ritorno' : 'arrivo';
  return { kind, rows, json, reportText: answer.reportText || '', csv: answer.csv, endKey };
}

// The ship input whose count a message about --ships quotes, else the first.
function shipFieldNamedIn(message) {
  for (const [id] of shipKinds()) {
    const n = (state.ships[id] || '').trim();
    if (n !== '' && message.includes(`'${n}'`)) return $('ship-' + id);
  }
  return $('ship-' + shipKinds()[0][0]);
}

function rerun() {
  if (result) runPlanner(result.kind);
}

// ---------------------------------------------------------------- result table

function esc(s) {
  return String(s).replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' }[c]));
}

function momentText(iso) { return iso ? iso.replace('T', ' ') : ''; }

function durationText(seconds) {
  const s = Number(seconds);
  if (!Number.isFinite(s)) return '';
  const p = (n) => String(n).padStart(2, '0');
  const days = Math.floor(s / 86400);
  const rest = s % 86400;
  const hms = `${p(Math.floor(rest / 3600))}:${p(Math.floor(rest / 60) % 60)}:${p(rest % 60)}`;
  return days > 0 ? `${days}${lookup(texts, 'interfaccia dcu', 'gg') ?? ' d '}${hms}` : hms;
}

function meaning(color) {
  if (color === 'green') return t('Report', 'legendaverde');
  if (color === 'maroon') return t('Report', 'legendabordeaux');
  return '';
}

let numberFormat = new Intl.NumberFormat();

function columns() {
  return [
    { key: 'targets', head: t('Web', 'bersagli'), text: (r) => r.targets },
    { key: 'speed', head: t('Web', 'velocita'), text: (r) => `${r.speed} %`, num: true },
    { key: 'depart', head: t('FleetSave', 'titolo1'), text: (r) => momentText(r.depart) },
    { key: 'end', head: result && result.endKey === 'arrivo' ? t('FleetSave', 'titolo2') : t('Web', 'ritorno'), text: (r) => momentText(r.end) },
    { key: 'duration', head: t('Web', 'durata'), text: (r) => durationText(r.duration), num: true },
    { key: 'deuterium', head: t('Web', 'deuterio'), text: (r) => numberFormat.format(r.deuterium), num: true },
    { key: 'color', head: t('Web', 'significato'), text: (r) => meaning(r.color) },
  ];
}

function buildHead() {
  const cols = columns();
  $('headRow').innerHTML = `<th scope="col" class="sel"><span class="visually-hidden">${esc(t('Web', 'selezione'))}</span></th>` +
    cols.map((c, i) => `<th scope="col" class="${c.num ? 'num' : ''}" aria-sort="${i === sortColumn ? (sortAscending ? 'ascending' : 'descending') : 'none'}">` +
      `<button type="button" data-col="${i}">${esc(c.head)}<span class="arrow" aria-hidden="true">${i === sortColumn ? (sortAscending ? '▲' : '▼') : ''}</span></button></th>`).join('');
}

function showResult(r) {
  result = r;
  selected.clear();
  sortColumn = -1;
  sortAscending = true;
  numberFormat = new Intl.NumberFormat(currentCode() || undefined);
  order = r ? r.rows.map((_, i) => i) : [];
  $('results').classList.toggle('empty', !r);
  $('reportText').textContent = '';
  if ($('reportBox').open && r) $('reportText').textContent = r.reportText;
  const count = r ? r.rows.length : 0;
  $('status').textContent = r ? `${t(r.kind === 'fs' ? 'FleetSave' : 'Calcolo Tempi', 'st')} ${count}` : '';
  const recall = r && r.json.recall;
  $('recall').textContent = recall && recall.found
    ? `${t('Universo', 'richiamo')} ${momentText(recall.recall)} ${t('Universo', 'rientro')} ${momentText(recall.return)}`
    : '';
  if (r && count === 0) {
    // The report tells why nothing was found (times in the past, say).
    $('runError').textContent = t('Main fleet', 'nosoltrov');
    $('reportBox').open = true;
    $('reportText').textContent = r.reportText;
  }
  buildHead();
  paintRows(true);
  $('tableBox').scrollTop = 0;
  // Tells a watcher (the page benchmark) that the table is on screen.
  requestAnimationFrame(() => setTimeout(() => document.dispatchEvent(new CustomEvent('kestrovia:painted')), 0));
}

function sortBy(col) {
  if (!result) return;
  const cols = columns();
  if (sortColumn === col) sortAscending = !sortAscending;
  else { sortColumn = col; sortAscending = true; }
  const key = cols[col].key;
  const rows = result.rows;
  const dir = sortAscending ? 1 : -1;
  order.sort((a, b) => {
    const x = key === 'color' ? meaning(rows[a].color) : rows[a][key];
    const y = key === 'color' ? meaning(rows[b].color) : rows[b][key];
    const c = typeof x === 'number' && typeof y === 'number' ? x - y : String(x).localeCompare(String(y), undefined, { numeric: true });
    return c !== 0 ? c * dir : a - b;
  });
  buildHead();
  const focusCol = $('headRow').querySelector(`button[data-col="${col}"]`);
  if (focusCol) focusCol.focus();
  paintRows();
}

function rowHtml(r, position, cols) {
  const sel = selected.has(r.i);
  return `<tr aria-rowindex="${position + 2}" class="${r.color}${sel ? ' selected' : ''}" aria-selected="${sel}">` +
    `<td class="sel"><input type="checkbox" data-i="${r.i}" aria-labelledby="tg-${r.i}"${sel ? ' checked' : ''}></td>` +
    cols.map((c, k) => `<td${k === 0 ? ` id="tg-${r.i}"` : ''}${c.num ? ' class="num"' : ''}>${esc(c.text(r))}</td>`).join('') + '</tr>';
}

let paintQueued = false;

function paintRows(fresh = false) {
  const body = $('rows');
  const table = $('resultTable');
  if (!result) { body.innerHTML = ''; table.removeAttribute('aria-rowcount'); return; }
  const cols = columns();
  const rows = result.rows;
  const n = order.length;
  table.setAttribute('aria-rowcount', String(n + 1));
  let first = 0;
  let last = n;
  if (!renderAll) {
    // A fresh table starts at its top: nothing is read from the layout then,
    // so the rows go on screen without a layout pass of their own.
    const box = $('tableBox');
    const top = fresh ? 0 : Math.max(0, box.scrollTop - ROW_HEIGHT);
    const height = fresh ? TABLE_HEIGHT : box.clientHeight || TABLE_HEIGHT;
    first = Math.max(0, Math.floor(top / ROW_HEIGHT) - OVERSCAN);
    last = Math.min(n, Math.ceil((top + height) / ROW_HEIGHT) + OVERSCAN);
  }
  let html = first > 0 ? `<tr class="spacer" aria-hidden="true"><td colspan="${cols.length + 1}" style="height:${first * ROW_HEIGHT}px"></td></tr>` : '';
  for (let p = first; p < last; p++) html += rowHtml(rows[order[p]], p, cols);
  if (last < n) html += `<tr class="spacer" aria-hidden="true"><td colspan="${cols.length + 1}" style="height:${(n - last) * ROW_HEIGHT}px"></td></tr>`;
  body.innerHTML = html;
}

function schedulePaint() {
  if (paintQueued) return;
  paintQueued = true;
  requestAnimationFrame(() => { paintQueued = false; paintRows(); });
}

function rowsForOutput() {
  if (!result) return [];
  const list = order.filter((i) => selected.size === 0 || selected.has(i));
  return list.map((i) => result.rows[i]);
}

async function copyRows() {
  const cols = columns();
  const rows = rowsForOutput();
  const text = [cols.map((c) => c.head).join('\t')]
    .concat(rows.map((r) => cols.map((c) => c.text(r)).join('\t'))).join('\n') + '\n';
  let done = false;
  try {
    if (navigator.clipboard && window.isSecureContext) { await navigator.clipboard.writeText(text); done = true; }
  } catch { /* try the old way */ }
  if (!done) {
    const area = document.createElement('textarea');
    area.value = text;
    area.setAttribute('readonly', '');
    area.className = 'offscreen';
    document.body.append(area);
    area.select();
    try { done = document.execCommand('copy'); } catch { done = false; }
    area.remove();
    $('copyRows').focus();
  }
  $('status').textContent = done ? t('Web', 'copiate', rows.length) : t('Web', 'noncopiate');
}

function download(name, data, type) {
  const url = URL.createObjectURL(new Blob([data], { type }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

// ---------------------------------------------------------------- server data

function serverFault(why) {
  const e = new Error('Server data: ' + why);
  e.serverData = true;
  return e;
}

// The setting elements of a serverData document, read as the desktop reads
// them: no document type, no entities, <serverData> at the root, each field
// element once and holding text only.
function readServerFields(text) {
  const size = new TextEncoder().encode(text).length;
  if (size > MAX_SERVER_DATA) throw serverFault(`the document is larger than ${MAX_SERVER_DATA} bytes`);
  if (/<!DOCTYPE/i.test(text) || /<!ENTITY/i.test(text))
    throw serverFault('the document has a document type declaration, which server data never has');
  const entity = /&(?!(?:amp|lt|gt|quot|apos|#[0-9]+|#x[0-9a-fA-F]+);)([^;\s&<]*);/.exec(text);
  if (entity) throw serverFault(`the document refers to the entity &${entity[1]};`);
  const doc = new DOMParser().parseFromString(text, 'application/xml');
  const error = doc.getElementsByTagNameNS('*', 'parsererror')[0];
  if (error) {
    const detail = (error.textContent || '').replace(/\s+/g, ' ').trim();
    throw serverFault(`the document is not well-formed XML (${detail})`);
  }
  if (doc.doctype) throw serverFault('the document has a document type declaration, which server data never has');
  const root = doc.documentElement;
  if (!root) throw serverFault('the document has no <serverData> element');
  const depth = (el, d) => {
    if (d > MAX_SERVER_DEPTH) throw serverFault(`elements are nested deeper than ${MAX_SERVER_DEPTH} levels`);
    for (const child of el.children) depth(child, d + 1);
  };
  depth(root, 1);
  if (root.nodeName !== 'serverData')
    throw serverFault(`the document's root element is <${root.nodeName}>, not <serverData>`);
  const known = new Set();
  for (const s of settings) { if (s.element) known.add(s.element); if (s.olderElement) known.add(s.olderElement); }
  const fields = {};
  for (const child of root.children) {
    const name = child.nodeName;
    if (!known.has(name)) continue;
    if (name in fields) throw serverFault(`element <${name}> appears twice`);
    if (child.children.length) throw serverFault(`element <${name}> holds elements, not a value`);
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
    serverError(answer.message || '');
    return;
  }
  importPending = answer.settings;
  const changes = answer.changes || [];
  $('serverChangesLead').textContent = t('Finestra Universo', changes.length ? 'modifiche' : 'nessunamodifica');
  $('serverChangeList').innerHTML = changes.map((c) =>
    `<li>${esc(c.text || `${c.key}: ${c.before} \u2192 ${c.after}`)}</li>`).join('');
  $('serverApply').hidden = changes.length === 0;
  $('serverChanges').hidden = false;
  $('universeBox').open = true;
  (changes.length ? $('serverApply') : $('serverCancel')).focus();
}

// ---------------------------------------------------------------- fleet files

async function loadFleetFile(file) {
  const message = $('fleetFileMessage');
  message.textContent = '';
  const bytes = new Uint8Array(await file.arrayBuffer());
  const answer = call('readFleet', bytes);
  if (!answer.ok) {
    message.textContent = t('Kestrovia', 'caricamentofallito', file.name, answer.message || '');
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
  const fleet = { ships, drives: state.drives.map((d) => (/^\d+$/.test(d) ? Number(d) : d)), home: state.home.join(':') };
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

// ---------------------------------------------------------------- wiring

function fillInputs() {
  buildShips();
  ['c', 'i', 'h'].forEach((x, i) => { $('drive-' + x).value = state.drives[i]; });
  buildCoords('home', 'home', state.home, saveState);
  buildCoords('target', 'target', state.target, saveState);
  buildUniverse();
  buildMissionSelect();
  $(state.fs.mode === 'later' ? 'fsLater' : 'fsNow').checked = true;
  $('fsDepartAt').value = state.fs.departAt;
  $('fsReturn').value = state.fs.ret;
  $('fsTolerance').value = state.fs.tolerance;
  $({ now: 'calcNow', depart: 'calcDepart', arrive: 'calcArrive' }[state.calc.mode] || 'calcNow').checked = true;
  $('calcAt').value = state.calc.at;
  $('calcRound').checked = !!state.calc.round;
  ['phH', 'phM', 'phS'].forEach((id, i) => { $(id).value = state.phalanx[i]; });
  updateModes();
  selectTab(state.tab, false);
}

function updateModes() {
  $('fsDepartAt').disabled = state.fs.mode !== 'later';
  $('calcAt').disabled = state.calc.mode === 'now';
}

function selectTab(tab, focus) {
  state.tab = tab === 'calc' ? 'calc' : 'fs';
  for (const [name, tabId, panelId] of [['fs', 'tab-fs', 'panel-fs'], ['calc', 'tab-calc', 'panel-calc']]) {
    const on = state.tab === name;
    $(tabId).setAttribute('aria-selected', String(on));
    $(tabId).tabIndex = on ? 0 : -1;
    $(panelId).hidden = !on;
  }
  if (focus) $(state.tab === 'calc' ? 'tab-calc' : 'tab-fs').focus();
}

function bind() {
  $('language').addEventListener('change', () => setLanguage($('language').value));
  ['c', 'i', 'h'].forEach((x, i) => $('drive-' + x).addEventListener('input', () => {
    state.drives[i] = $('drive-' + x).value.trim();
    checkDigits($('drive-' + x), false);
    saveState();
  }));
  $('clearFleet').addEventListener('click', () => { state.ships = {}; saveState(); buildShips(); });
  $('fleetFile').addEventListener('change', async () => {
    const file = $('fleetFile').files[0];
    if (file) await loadFleetFile(file);
    $('fleetFile').value = '';
  });
  $('saveFleet').addEventListener('click', saveFleetFile);

  for (const id of ['fsNow', 'fsLater']) $(id).addEventListener('change', () => { state.fs.mode = $('fsLater').checked ? 'later' : 'now'; updateModes(); saveState(); });
  $('fsDepartAt').addEventListener('input', () => { state.fs.departAt = $('fsDepartAt').value; clearMessage($('fsDepartAt')); saveState(); });
  $('fsReturn').addEventListener('input', () => { state.fs.ret = $('fsReturn').value; clearMessage($('fsReturn')); saveState(); });
  $('fsTolerance').addEventListener('input', () => { state.fs.tolerance = $('fsTolerance').value.trim(); checkDigits($('fsTolerance'), false); saveState(); });
  for (const id of ['calcNow', 'calcDepart', 'calcArrive']) $(id).addEventListener('change', () => {
    state.calc.mode = $('calcArrive').checked ? 'arrive' : $('calcDepart').checked ? 'depart' : 'now';
    updateModes();
    saveState();
  });
  $('calcAt').addEventListener('input', () => { state.calc.at = $('calcAt').value; clearMessage($('calcAt')); saveState(); });
  $('calcRound').addEventListener('change', () => { state.calc.round = $('calcRound').checked; saveState(); });
  ['phH', 'phM', 'phS'].forEach((id, i) => $(id).addEventListener('input', () => { state.phalanx[i] = $(id).value.trim(); saveState(); }));
  $('phalanxSet').addEventListener('click', () => {
    const inputs = ['phH', 'phM', 'phS'].map($);
    const message = $('phalanx-msg');
    inputs.forEach(clearMessage);
    message.textContent = '';
    const bad = inputs.filter((input) => !/^\d+$/.test(input.value.trim()));
    if (bad.length) {
      bad.forEach((input) => input.setAttribute('aria-invalid', 'true'));
      message.textContent = t('Kestrovia', 'solonumeri');
      bad[0].focus();
      return;
    }
    const [h, m, s] = inputs.map((input) => Number(input.value.trim()));
    const answer = call('phalanxArrival', localIso(new Date()), h, m, s);
    if (!answer.ok) {
      inputs[0].setAttribute('aria-invalid', 'true');
      message.textContent = answer.message || t('Main fleet', 'errtime');
      return;
    }
    state.calc.mode = 'arrive';
    state.calc.at = answer.arrive;
    $('calcArrive').checked = true;
    $('calcAt').value = answer.arrive;
    clearMessage($('calcAt'));
    updateModes();
    saveState();
    $('calcAt').focus();
  });

  $('tab-fs').addEventListener('click', () => { selectTab('fs'); saveState(); });
  $('tab-calc').addEventListener('click', () => { selectTab('calc'); saveState(); });
  for (const id of ['tab-fs', 'tab-calc']) $(id).addEventListener('keydown', (e) => {
    if (e.key === 'ArrowRight' || e.key === 'ArrowLeft') {
      e.preventDefault();
      selectTab(state.tab === 'fs' ? 'calc' : 'fs', true);
      saveState();
    }
  });
  $('fsRun').addEventListener('click', () => runPlanner('fs'));
  $('calcRun').addEventListener('click', () => runPlanner('calc'));

  $('headRow').addEventListener('click', (e) => {
    const button = e.target.closest('button[data-col]');
    if (button) sortBy(Number(button.dataset.col));
  });
  $('tableBox').addEventListener('scroll', schedulePaint, { passive: true });
  window.addEventListener('resize', schedulePaint);
  $('rows').addEventListener('change', (e) => {
    const box = e.target.closest('input[data-i]');
    if (!box) return;
    const i = Number(box.dataset.i);
    if (box.checked) selected.add(i); else selected.delete(i);
    const row = box.closest('tr');
    row.classList.toggle('selected', box.checked);
    row.setAttribute('aria-selected', String(box.checked));
  });
  $('selectAll').addEventListener('click', () => {
    if (!result) return;
    const all = selected.size === result.rows.length;
    selected.clear();
    if (!all) for (const r of result.rows) selected.add(r.i);
    paintRows();
  });
  $('copyRows').addEventListener('click', copyRows);
  $('downloadCsv').addEventListener('click', () => {
    if (!result) return;
    // The core's CSV text of the same run: the desktop's, byte for byte.
    download(`kestrovia-${result.kind === 'fs' ? 'fleetsave' : 'calc'}.csv`, result.csv || '', 'text/csv;charset=utf-8');
  });
  $('downloadText').addEventListener('click', () => {
    if (!result) return;
    download(`kestrovia-${result.kind === 'fs' ? 'fleetsave' : 'calc'}.txt`, result.reportText, 'text/plain;charset=utf-8');
  });
  $('reportBox').addEventListener('toggle', () => {
    if ($('reportBox').open && result) $('reportText').textContent = result.reportText;
  });

  $('serverFile').addEventListener('change', async () => {
    const file = $('serverFile').files[0];
    $('serverFile').value = '';
    if (!file) return;
    if (file.size > MAX_SERVER_DATA) {
      serverError(`Server data: the document is larger than ${MAX_SERVER_DATA} bytes`);
      return;
    }
    importServerData(await file.text());
  });
  $('serverImport').addEventListener('click', () => importServerData($('serverText').value));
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

async function waitForCoreScript() {
  for (let i = 0; i < 200 && typeof window.createKestroviaCore !== 'function'; i++)
    await new Promise((r) => setTimeout(r, 25));
  return typeof window.createKestroviaCore === 'function';
}

async function start() {
  if (!(await waitForCoreScript())) { $('loading').textContent = 'Kestrovia: kestrovia-core.js ?'; return; }
  core = await window.createKestroviaCore();
  const list = call('settings');
  settings = Array.isArray(list) ? list : (list.settings || []);
  const table = call('textTable', '');
  builtIn = table.ok ? table.sections : {};
  const version = call('version');
  $('version').textContent = version.version ? `Kestrovia ${version.version}` : '';
  state = loadState();
  await loadLanguages();
  bind();
  $('app').hidden = false;
  await setLanguage(preferredLanguage());
  document.body.dataset.ready = '1';
  if ('serviceWorker' in navigator)
    navigator.serviceWorker.register(`sw.js?v=${encodeURIComponent(version.version || '0')}`).catch(() => {});
}

start();
