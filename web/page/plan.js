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
  box.innerHTML = '<p id="planRule"></p><p id="planText"></p><div class="buttons">' +
    '<button type="button" id="planCopy"></button> <button type="button" id="planIcs"></button> ' +
    '<span class="check"><input type="checkbox" id="planRecalls"><label for="planRecalls" id="planRecallsText"></label></span> ' +
    '<span id="planStatus" role="status" aria-live="polite"></span></div>';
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
  $('planText').textContent = plan ? plan.text : t('Piano', 'nessuno');
  labelPlan();
  $('planCopy').disabled = !plan;
  $('planIcs').disabled = !plan || !current.ics;
  $('planStatus').textContent = '';
}

// The strip's own words in the page's language.
function labelPlan() {
  $('planRule').textContent = t('Piano', 'regola');
  $('planCopy').textContent = t('Piano', 'copia');
  $('planIcs').textContent = t('Piano', 'calendario');
  $('planRecallsText').textContent = t('Piano', 'opzionerichiamo');
}

// After a change of language: the plan shown worded anew by the core from
// the run it keeps (`planWords`, the run's own inputs), without a search.
// The calendar file keeps the words of its run.
export function relabelPlan(words) {
  const box = $('plan');
  if (!box || box.hidden) return;
  labelPlan();
  if (!current) { $('planText').textContent = t('Piano', 'nessuno'); return; }
  if (words && words.ok && words.text) {
    current.text = words.text;
    $('planText').textContent = words.text;
  }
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
