// The browser's keys as the PC gives them (platform/keyboard.h, whose codes the build writes
// into pc_keys.js).
import { keys, scan } from 'quenvard-generated/pc_keys.js';
import { pasteKey } from './clipboard.js';
import { controlKey, extendedKey, character } from './input.js';

// Extended keys: scan code, and the Ctrl form's where it has one.
const extended = {
  F1: [scan.f1], F2: [scan.f2], F3: [scan.f3], F4: [scan.f4], F5: [scan.f5], F6: [scan.f6],
  F7: [scan.f7], F8: [scan.f8], F9: [scan.f9], F10: [scan.f10], F11: [scan.f11], F12: [scan.f12],
  Home: [scan.home, scan.ctrlHome], End: [scan.end, scan.ctrlEnd],
  PageUp: [scan.pageUp, scan.ctrlPageUp], PageDown: [scan.pageDown, scan.ctrlPageDown],
  ArrowLeft: [scan.left, scan.ctrlLeft], ArrowRight: [scan.right, scan.ctrlRight],
  ArrowUp: [scan.up], ArrowDown: [scan.down], Insert: [scan.insert], Delete: [scan.del],
};
const control = { Enter: keys.enter, Escape: keys.esc, Backspace: keys.backspace, Tab: keys.tab };
const clipboardChords = { c: keys.ctrlC, x: keys.ctrlX, v: keys.ctrlV };
// Ctrl+PgUp and Ctrl+PgDn switch tabs in a browser and never reach the page; these do.
const filmKeys = { PageUp: scan.ctrlPageUp, PageDown: scan.ctrlPageDown };

// The key that leaves the editor's screen for the page's next control (the editor has no F6).
export const leaveKey = 'F6';

function focusNextControl(from) {
  const controls = [...document.querySelectorAll('button, input, select, summary, a[href], [tabindex="0"]')]
    .filter((c) => c === from || (c.offsetParent !== null && !c.disabled && !c.closest('[hidden], [inert]')));
  const next = controls[controls.indexOf(from) + 1];
  if (next) next.focus();
}

export function onKeyDown(e) {
  if (e.isComposing || e.metaKey) return;
  if (e.key === leaveKey && !e.ctrlKey && !e.altKey && !e.shiftKey) {
    e.preventDefault();
    focusNextControl(e.currentTarget);
    return;
  }
  const ctrl = e.ctrlKey && !e.altKey;
  if (e.altKey && !e.ctrlKey && filmKeys[e.key]) {
    extendedKey(filmKeys[e.key]);
  } else if (e.key === 'Tab' && e.shiftKey) {
    extendedKey(scan.shiftTab);
  } else if (control[e.key] !== undefined) {
    controlKey(control[e.key]);
  } else if (ctrl && (e.key === 'z' || e.key === 'Z')) {
    // Undo and redo chords, as the PC gives them: Ctrl+Z; Ctrl+Y and Ctrl+Shift+Z.
    controlKey(e.shiftKey ? keys.ctrlY : keys.ctrlZ);
  } else if (ctrl && (e.key === 'y' || e.key === 'Y')) {
    controlKey(keys.ctrlY);
  } else if (ctrl && !e.shiftKey && e.key.toLowerCase() === 'v') {
    // Paste: the browser's paste event, which may bring a picture, comes first.
    pasteKey();
    return;
  } else if (ctrl && !e.shiftKey && Object.hasOwn(clipboardChords, e.key.toLowerCase())) {
    // Copy and cut of the editor's selection, not the browser's.
    controlKey(clipboardChords[e.key.toLowerCase()]);
  } else if (extended[e.key]) {
    const codes = extended[e.key];
    extendedKey(ctrl && codes.length > 1 ? codes[1] : codes[0]);
  } else if ([...e.key].length === 1 && !ctrl) {
    character(e.key);
  } else {
    return;  // the browser's own shortcuts (Ctrl+W, Ctrl+T, ...) stay the browser's
  }
  e.preventDefault();
}

// The page's buttons for film playback, as Ctrl+PgUp and Ctrl+PgDn.
export function setUpFilmButtons() {
  const filmButtons = { 'film-forward': scan.ctrlPageUp, 'film-backward': scan.ctrlPageDown };
  for (const id of Object.keys(filmButtons)) {
    const element = document.getElementById(id);
    if (!element) continue;
    element.addEventListener('mousedown', (e) => e.preventDefault());
    element.addEventListener('click', () => extendedKey(filmButtons[id]));
  }
}
