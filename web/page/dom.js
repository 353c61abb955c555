// The page's small DOM helpers: an element by its id, text made safe for
// HTML, a download of bytes or text the browser saves as a file, and a text
// copied to the clipboard.

export const $ = (id) => document.getElementById(id);

export function esc(s) {
  return String(s).replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' }[c]));
}

export function download(name, data, type) {
  const url = URL.createObjectURL(new Blob([data], { type }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

// The clipboard where the page may write it, else the old way through a
// selected text area (after which the focus goes back to `focusAfter`);
// whether the text was copied.
export async function copyText(text, focusAfter) {
  try {
    if (navigator.clipboard && window.isSecureContext) { await navigator.clipboard.writeText(text); return true; }
  } catch { /* try the old way */ }
  const area = document.createElement('textarea');
  area.value = text;
  area.setAttribute('readonly', '');
  area.className = 'offscreen';
  document.body.append(area);
  area.select();
  let done;
  try { done = document.execCommand('copy'); } catch { done = false; }
  area.remove();
  focusAfter.focus();
  return done;
}
