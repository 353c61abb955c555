// The page's colours (the system's, light or dark, kept for the next visit)
// and the install button the browser offers where it can install the page.

import { $ } from './dom.js';

const THEME_KEY = 'kestrovia.theme';

function applyTheme(theme) {
  if (theme === 'light' || theme === 'dark') document.documentElement.dataset.theme = theme;
  else delete document.documentElement.dataset.theme;
}

export function bindTheme() {
  const select = $('theme');
  let kept = 'auto';
  try { kept = localStorage.getItem(THEME_KEY) || 'auto'; } catch { /* storage off */ }
  select.value = ['light', 'dark'].includes(kept) ? kept : 'auto';
  applyTheme(select.value);
  select.addEventListener('change', () => {
    applyTheme(select.value);
    try { localStorage.setItem(THEME_KEY, select.value); } catch { /* storage off */ }
  });
}

let offer = null; // the browser's install prompt, kept until the button is used

export function bindInstall() {
  const button = $('install');
  window.addEventListener('beforeinstallprompt', (e) => {
    e.preventDefault();
    offer = e;
    button.hidden = false;
  });
  window.addEventListener('appinstalled', () => { offer = null; button.hidden = true; });
  button.addEventListener('click', async () => {
    if (!offer) return;
    const prompt = offer;
    offer = null;
    button.hidden = true;
    await prompt.prompt();
  });
}
