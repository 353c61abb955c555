// Reminders of the shown plan while the page is open: "Remind me N min
// before" in the plan strip, and a notification (through the service worker
// where it runs) N minutes before the send and the recall and when the fleet
// is home. The browser is asked for its permission only when the player
// turns the reminder on.

import { t } from './texts.js';

// A reminder before a moment still comes this late after it (a timer runs
// late in a background tab); later it would tell the player to do what is over.
const LATE_MS = 60e3;
// While a reminder waits, the clock is looked at this often, so that a
// computer woken from sleep or a clock put right is noticed at once.
const LONGEST_WAIT_MS = 1000;

let controls = null; // {on, minutes, text, unit, note}
let events = [];     // [{key, summary, at (ms), before}] of the plan
let planText = '';
let timer = 0;
const done = new Set(); // what was reminded of, or passed unreminded

function now() { return Date.now(); }

// A local moment as the core writes it (2027-01-02T13:00:00) in ms.
function momentMs(iso) {
  const m = /^(\d{4})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)$/.exec(String(iso || ''));
  return m ? new Date(+m[1], +m[2] - 1, +m[3], +m[4], +m[5], +m[6]).getTime() : null;
}

function note(words) { if (controls) controls.note.textContent = words; }

// The reminder's controls in the plan strip `box`, before its status.
export function addReminder(box) {
  const span = document.createElement('span');
  span.className = 'remind';
  span.innerHTML = '<label><input type="checkbox" id="planRemind"> <span id="planRemindText"></span></label> ' +
    '<label><input id="planRemindMinutes" type="number" min="0" max="1440" value="5" inputmode="numeric" ' +
    'style="width:4.5em" disabled> <span id="planRemindUnit"></span></label> ' +
    '<span id="planRemindNote" role="status" aria-live="polite"></span>';
  const status = box.querySelector('#planStatus');
  if (status) status.before(span, ' ');
  else box.append(span);
  const $ = (id) => span.querySelector('#' + id);
  controls = { on: $('planRemind'), minutes: $('planRemindMinutes'), text: $('planRemindText'), unit: $('planRemindUnit'), note: $('planRemindNote') };
  controls.on.addEventListener('change', toggled);
  controls.minutes.addEventListener('input', arm);
}

// The plan to remind of (the core's plan of a fleet-save answer), or none.
export function remindPlan(plan) {
  if (controls) {
    controls.text.textContent = t('Piano', 'promemoria');
    controls.unit.textContent = t('Piano', 'minutiprima');
  }
  events = [];
  planText = plan ? plan.text : '';
  if (plan) {
    const add = (summary, iso, before) => {
      const at = momentMs(iso);
      if (at !== null) events.push({ key: `${summary}@${at}`, summary, at, before });
    };
    add('eventoinvio', plan.depart, true);
    if (plan.recall) add('eventorichiamo', plan.recall, true);
    if (plan.return) add('eventorientro', plan.return, false);
  }
  arm();
}

function isOn() { return !!(controls && controls.on.checked); }

function minutes() {
  const n = Number(controls.minutes.value);
  return Number.isInteger(n) && n >= 0 && n <= 1440 ? n : 0;
}

async function toggled() {
  controls.minutes.disabled = !controls.on.checked;
  note('');
  if (controls.on.checked) {
    let permission = 'Notification' in window ? Notification.permission : 'unsupported';
    if (permission === 'default') {
      try { permission = await Notification.requestPermission(); } catch { permission = 'denied'; }
    }
    if (permission !== 'granted') {
      controls.on.checked = false;
      controls.minutes.disabled = true;
      note(t('Piano', permission === 'unsupported' ? 'nonotifiche' : 'notifbloccate'));
    }
  }
  arm();
}

// The plan, the switch or the minutes changed: moments already past are not
// reminded of; one whose reminder is due is reminded of at once.
function arm() {
  if (isOn()) for (const e of events) if (e.at <= now()) done.add(e.key);
  tick();
}

function tick() {
  clearTimeout(timer);
  timer = 0;
  if (!isOn()) return;
  const at = now();
  const lead = minutes() * 60e3;
  let next = Infinity;
  for (const e of events) {
    if (done.has(e.key)) continue;
    const due = e.before ? e.at - lead : e.at;
    if (at < due) { next = Math.min(next, due); continue; }
    done.add(e.key);
    if (e.before && at > e.at + LATE_MS) continue;
    show(e, at);
  }
  if (next !== Infinity) timer = setTimeout(tick, Math.max(0, Math.min(next - at, LONGEST_WAIT_MS)));
}

async function show(e, at) {
  let body = planText;
  if (e.before) {
    const left = Math.ceil((e.at - at) / 60e3);
    body = left > 0 ? t('Piano', 'promemoriatra', left, planText) : t('Piano', 'promemoriaora', planText);
  }
  const title = t('Piano', e.summary);
  const options = { body, tag: 'kestrovia-' + e.key, icon: 'icon-192.png', lang: document.documentElement.lang };
  try {
    const registration = 'serviceWorker' in navigator ? await navigator.serviceWorker.getRegistration() : undefined;
    if (registration && registration.active) await registration.showNotification(title, options);
    else new Notification(title, options);
  } catch {
    note(t('Piano', 'nonotifiche'));
  }
}
