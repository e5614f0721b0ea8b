// The on-screen key bar, for devices without keys: every key the editor's commands use, and a
// text field that brings up the device's own keyboard wherever the editor reads typed text
// (a file name, a call sign, an EPROM answer). Shown on touch screens, and by its button.
import { keys, scan } from 'quenvard-generated/pc_keys.js';
import { character, controlKey, extendedKey } from './input.js';
import { qvText } from './language.js';
import { whenReady } from './ready.js';

// [label, what it sends, title]: a character, {c: control code} or {x: scan code}. The
// labels and titles in the page's language, as chosen by the time the bar is built.
const groups = () => [
  ['Cursor', [['←', { x: scan.left }], ['→', { x: scan.right }], ['↑', { x: scan.up }], ['↓', { x: scan.down }],
              [qvText('Pos1'), { x: scan.home }], [qvText('Ende'), { x: scan.end }], [qvText('Bild↑'), { x: scan.pageUp }], [qvText('Bild↓'), { x: scan.pageDown }]]],
  [qvText('Strg'), [[qvText('Strg+←'), { x: scan.ctrlLeft }], [qvText('Strg+→'), { x: scan.ctrlRight }], [qvText('Strg+Pos1'), { x: scan.ctrlHome }],
            [qvText('Strg+Ende'), { x: scan.ctrlEnd }], ['Film ►', { x: scan.ctrlPageUp }, qvText('Strg+Bild↑')],
            ['Film ◄', { x: scan.ctrlPageDown }, qvText('Strg+Bild↓')], [qvText('Strg+Z'), { c: keys.ctrlZ }, qvText('Rückgängig')],
            [qvText('Strg+Y'), { c: keys.ctrlY }, qvText('Wiederholen')]]],
  [qvText('Tasten'), [['Esc', { c: keys.esc }], ['Enter', { c: keys.enter }], ['Tab', { c: keys.tab }], ['⇧Tab', { x: scan.shiftTab }],
              [qvText('Leer'), ' ', qvText('Leertaste: Zeichenmodus')], ['⌫', { c: keys.backspace }, qvText('Rücktaste')],
              [qvText('Einfg'), { x: scan.insert }], [qvText('Entf'), { x: scan.del }], ['F1', { x: scan.f1 }], ['F2', { x: scan.f2 }],
              ['F3', { x: scan.f3 }], ['F4', { x: scan.f4 }]]],
  [qvText('Ziffern'), '1234567890'.split('').map((c) => [c, c])],
  [qvText('Befehle'), 'hHvVrRwWzZcCpPdDnNfFslSLeqQaujU?'.split('').map((c) => [c, c])],
  ['Film', [['o', 'o', qvText('Zwiebelhaut')], ['i', 'i', qvText('Leeres Bild davor')], ['t', 't', qvText('Bild tilgen')],
            ['b', 'b', qvText('Bild ins nächste')], ['<', '<', qvText('Bild nach vorn')],
            ['>', '>', qvText('Bild nach hinten')]]],
];

let bar = null, field = null, wanted = false;
const sentinel = ' ';  // an empty field sends no Backspace on some keyboards: keep one

function send(what) {
  if (typeof what === 'string') character(what);
  else if (what.c !== undefined) controlKey(what.c);
  else extendedKey(what.x);
}

function build() {
  bar = document.getElementById('keybar');
  if (!bar) return;
  for (const group of groups()) {
    const row = document.createElement('div');
    row.className = 'keys';
    row.setAttribute('role', 'group');
    row.setAttribute('aria-label', group[0]);
    for (const key of group[1]) {
      const b = document.createElement('button');
      b.type = 'button';
      b.tabIndex = -1;
      b.textContent = key[0];
      b.dataset.key = typeof key[1] === 'string' ? key[1] : key[1].c !== undefined ? 'c' + key[1].c : 'x' + key[1].x;
      if (key[2]) b.title = key[2];
      // The focus stays where it is (the device keyboard stays up while a name is typed).
      b.addEventListener('pointerdown', (e) => e.preventDefault());
      b.addEventListener('mousedown', (e) => e.preventDefault());
      b.addEventListener('click', () => send(key[1]));
      row.appendChild(b);
    }
    bar.appendChild(row);
  }
  field = document.getElementById('keybar-text');
  if (field) {
    field.value = sentinel;
    field.addEventListener('input', onInput);
    field.addEventListener('keydown', onFieldKey);
  }
  const toggle = document.getElementById('keybar-toggle');
  if (toggle) {
    toggle.addEventListener('mousedown', (e) => e.preventDefault());
    toggle.addEventListener('click', () => show(bar.hidden));
  }
  // Touch screens without a mouse get it at once.
  if (matchMedia('(pointer: coarse)').matches && !matchMedia('(pointer: fine)').matches) show(true);
}

function show(on) {
  bar.hidden = !on;
  document.body.classList.toggle('keybar-shown', on);
  dispatchEvent(new Event('resize'));  // the screen's scale follows the room left
}

// What the device keyboard typed: every character a key, a removed sentinel a Backspace.
function onInput() {
  const text = field.value;
  if (text.length === 0) send({ c: keys.backspace });
  else for (const c of text.startsWith(sentinel) ? text.slice(sentinel.length) : text) send(c === '\n' ? { c: keys.enter } : c);
  field.value = sentinel;
}

function onFieldKey(e) {
  if (e.isComposing) return;
  const codes = { Enter: keys.enter, Escape: keys.esc, Tab: keys.tab };
  if (codes[e.key] !== undefined) {
    e.preventDefault();
    send({ c: codes[e.key] });
    // The name is done: back to the screen, which takes the physical keys again.
    if (e.key !== 'Tab' && !wanted) document.getElementById('screen').focus();
  }
}

// The editor reads typed text (or no longer does): the bar's field takes the device keyboard.
export function textWanted(on) {
  wanted = on;
  if (!bar || bar.hidden || !field) return;
  if (on) field.focus();
  else if (document.activeElement === field) setTimeout(() => {
    if (!wanted) document.getElementById('screen').focus();
  }, 0);
}

export function setUpKeybar() {
  whenReady(build);
}
