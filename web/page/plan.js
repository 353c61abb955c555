// The answer first: the fleet-save run's recommended plan on top of the
// results, as the core words it, with the plan copied for a chat or its
// calendar file (the core's, with the send, recall and home moments)
// downloaded. The strip is made here, so that the page's markup stays as it is.

import { $, download } from './dom.js';
import { t } from './texts.js';

let current = null; // {text, ics} of the plan shown

function strip() {
  let box = $('plan');
  if (box) return box;
  box = document.createElement('div');
  box.id = 'plan';
  box.className = 'box plan';
  box.setAttribute('role', 'region');
  box.setAttribute('aria-labelledby', 'planRule');
  box.style.cssText = 'margin:8px 0;padding:6px 10px;border-left:4px solid #1d5fbf;background:#e2efff;color:#102040';
  box.innerHTML = '<p id="planRule" style="margin:0;font-weight:bold"></p>' +
    '<p id="planText" style="margin:4px 0"></p>' +
    '<button type="button" id="planCopy"></button> <button type="button" id="planIcs"></button> ' +
    '<label><input type="checkbox" id="planRecalls"> <span id="planRecallsText"></span></label> ' +
    '<span id="planStatus" role="status" aria-live="polite"></span>';
  $('results').insertBefore(box, $('stale'));
  $('planCopy').addEventListener('click', copyPlan);
  $('planIcs').addEventListener('click', () => {
    if (current && current.ics) download('kestrovia-plan.ics', current.ics, 'text/calendar;charset=utf-8');
  });
  // Listing the recall plans or not runs the search again at once.
  $('planRecalls').addEventListener('change', () => document.dispatchEvent(new CustomEvent('kestrovia:recallplans')));
  return box;
}

// Whether the fleet-save search lists the recall plans too.
export function recallPlansWanted() {
  const box = $('planRecalls');
  return !!(box && box.checked);
}

// The plan of a planner's answer; anything but a fleet-save result hides it.
export function showPlan(kind, answer) {
  const box = strip();
  const shown = kind === 'fs' && answer && answer.ok && answer.json;
  box.hidden = !shown;
  current = null;
  if (!shown) return;
  const plan = answer.json.plan;
  if (plan) current = { text: plan.text, ics: answer.ics || '' };
  $('planRule').textContent = t('Piano', 'regola');
  $('planText').textContent = plan ? plan.text : t('Piano', 'nessuno');
  $('planCopy').textContent = t('Piano', 'copia');
  $('planIcs').textContent = t('Piano', 'calendario');
  $('planRecallsText').textContent = t('Piano', 'opzionerichiamo');
  $('planCopy').disabled = !plan;
  $('planIcs').disabled = !plan || !current.ics;
  $('planStatus').textContent = '';
}

async function copyPlan() {
  if (!current) return;
  let done = false;
  try {
    if (navigator.clipboard && window.isSecureContext) { await navigator.clipboard.writeText(current.text); done = true; }
  } catch { /* try the old way */ }
  if (!done) {
    const area = document.createElement('textarea');
    area.value = current.text;
    area.setAttribute('readonly', '');
    area.className = 'offscreen';
    document.body.append(area);
    area.select();
    try { done = document.execCommand('copy'); } catch { done = false; }
    area.remove();
    $('planCopy').focus();
  }
  $('planStatus').textContent = done ? t('Piano', 'copiato') : t('Web', 'noncopiate');
}

// Time goes on: a countdown to the send moment of the plan shown, or over
// the calculator's lines for a fixed arrival to the first departure still
// ahead, on the page's clock; once the last has passed, the strip and the
// results say so and offer to run the planner again from now. Moments are
// taken to the second, as the core takes a moment to be past.

const TICK_MS = 250; // a few reads a second, so that it changes with the second
let sends = [];      // [{at: seconds since 1970, iso, speed}], earliest first
let sendsKind = null;
let speeds = false;  // the countdown names each departure's speed
let ticker = 0;

// A local "YYYY-MM-DDTHH:MM:SS" as seconds since 1970.
function localSeconds(iso) {
  const m = /^(\d{4})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)/.exec(iso || '');
  return m ? Math.round(new Date(+m[1], m[2] - 1, +m[3], +m[4], +m[5], +m[6]).getTime() / 1000) : NaN;
}

function hms(s) {
  const p = (n) => String(n).padStart(2, '0');
  return `${Math.floor(s / 3600)}:${p(Math.floor(s / 60) % 60)}:${p(s % 60)}`;
}

function countdownParts() {
  const box = strip();
  if (!$('planTime')) {
    const row = document.createElement('p');
    row.id = 'planTime';
    row.style.margin = '4px 0';
    row.innerHTML = '<strong id="planCountdown" role="timer"></strong> <button type="button" id="planAgain" hidden></button>';
    box.insertBefore(row, $('planCopy'));
    $('planAgain').addEventListener('click', runAgainFromNow);
    const late = document.createElement('p');
    late.id = 'planLate';
    late.className = 'stale';
    late.setAttribute('role', 'status');
    $('results').insertBefore(late, $('stale'));
  }
  return box;
}

// The countdown of a planner's answer; `fixedArrival` when the calculator's
// lines give departures for a fixed arrival.
export function showCountdown(kind, answer, fixedArrival) {
  const box = countdownParts();
  clearInterval(ticker);
  ticker = 0;
  sends = [];
  sendsKind = kind;
  speeds = kind !== 'fs';
  const json = answer && answer.ok && answer.json;
  if (json && kind === 'fs' && json.plan && json.plan.depart)
    sends = [{ at: localSeconds(json.plan.depart), iso: json.plan.depart, speed: json.plan.speed }];
  if (json && kind !== 'fs' && fixedArrival)
    sends = (json.lines || []).map((l) => ({ at: localSeconds(l.depart), iso: l.depart, speed: l.speed }))
      .filter((s) => Number.isFinite(s.at)).sort((a, b) => a.at - b.at);
  // Over the calculator's lines only the countdown: there is no plan to copy.
  const countdownOnly = kind !== 'fs' && sends.length > 0;
  if (countdownOnly) box.hidden = false;
  for (const id of ['planRule', 'planText', 'planCopy', 'planIcs', 'planStatus']) $(id).hidden = countdownOnly;
  $('planRecalls').parentElement.hidden = countdownOnly;
  $('planTime').hidden = sends.length === 0;
  $('planAgain').textContent = t('Piano', 'ricalcola');
  tick();
  // It keeps reading the clock after the moment has passed: a clock set
  // back brings the countdown back.
  if (sends.length) ticker = setInterval(tick, TICK_MS);
}

function tick() {
  const late = $('planLate');
  if (!sends.length) {
    $('planAgain').hidden = true;
    late.textContent = '';
    return;
  }
  const now = Math.round(Date.now() / 1000);
  const ahead = sends.find((s) => s.at - now >= 0);
  const count = $('planCountdown');
  if (!ahead) {
    count.textContent = t('Piano', speeds ? 'partenzepassate' : 'passato');
    count.dataset.at = sends[sends.length - 1].iso;
    $('planAgain').hidden = false;
    late.textContent = t('Piano', 'reportpassato');
    return;
  }
  const left = ahead.at - now;
  const words = left <= 0 ? t('Piano', 'inviaora') : t('Piano', 'conto', hms(left));
  count.textContent = speeds ? t('Piano', 'allavelocita', ahead.speed, words) : words;
  count.dataset.at = ahead.iso;
  $('planAgain').hidden = true;
  late.textContent = '';
}

// The planner of the answer shown again, leaving now, as the player would
// choose it and search.
function runAgainFromNow() {
  const fs = sendsKind === 'fs';
  $(fs ? 'fsNow' : 'calcNow').click();
  $(fs ? 'fsRun' : 'calcRun').click();
}
