// The on-screen tools, for devices without keys: labelled tools for the commands used most,
// every key the editor's commands use behind the "keys" tool, and a text field that brings up
// the device's own keyboard wherever the editor reads typed text (a file name, a call sign, an
// EPROM answer). Shown on touch screens, and by its button.
import { keys, scan } from 'quenvard-generated/pc_keys.js';
import { character, controlKey, extendedKey } from './input.js';
import { qvText } from './language.js';
import { keyHelp, messageLine } from './speech.js';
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

// A key as the buttons name it (data-key): a character, "c" and a control code, "x" and a
// scan code.
const keyName = (what) => typeof what === 'string' ? what : what.c !== undefined ? 'c' + what.c : 'x' + what.x;
function sendNamed(name) {
  if (name.length > 1 && /^[cx]\d+$/.test(name)) send(name[0] === 'c' ? { c: Number(name.slice(1)) } : { x: Number(name.slice(1)) });
  else send(name);
}

function send(what) {
  if (typeof what === 'string') character(what);
  else if (what.c !== undefined) controlKey(what.c);
  else extendedKey(what.x);
}

// Every key the commands use, behind the "keys" tool.
function buildKeys(keysBox) {
  for (const group of groups()) {
    const row = document.createElement('div');
    row.className = 'keys';
    row.setAttribute('role', 'group');
    row.setAttribute('aria-label', group[0]);
    for (const key of group[1]) {
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = key[0];
      b.dataset.key = keyName(key[1]);
      if (key[2]) b.title = key[2];
      row.appendChild(b);
    }
    keysBox.appendChild(row);
  }
}

// The tools and keys send their key; the focus stays where it is (the device keyboard stays up
// while a name is typed).
function build() {
  bar = document.getElementById('keybar');
  if (!bar) return;
  const keysBox = document.getElementById('keys');
  if (keysBox) buildKeys(keysBox);
  bar.addEventListener('pointerdown', (e) => {
    if (e.target.closest('button')) e.preventDefault();
  });
  bar.addEventListener('mousedown', (e) => {
    if (e.target.closest('button')) e.preventDefault();
  });
  bar.addEventListener('click', (e) => {
    const b = e.target.closest('button[data-key]');
    if (b) sendNamed(b.dataset.key);
  });
  field = document.getElementById('keybar-text');
  if (field) {
    field.value = sentinel;
    field.addEventListener('input', onInput);
    field.addEventListener('keydown', onFieldKey);
  }
  expander('keys-toggle', keysBox, (on) => {
    keysBox.hidden = !on;
    if (on) nameKeys(keysBox);
  });
  // The style sheet shows the tools on a touch screen; the button shows or hides them anywhere.
  expander('keybar-toggle', bar, (on) => {
    document.body.classList.toggle('bar-on', on);
    document.body.classList.toggle('bar-off', !on);
  });
}

// Each key named for what it does, as the help screen says it (the program knows by now).
function nameKeys(keysBox) {
  for (const b of keysBox.querySelectorAll('button[data-key]:not([aria-label])')) {
    const help = keyHelp(b.dataset.key);
    if (help) b.setAttribute('aria-label', `${b.textContent}: ${help}`);
  }
}

function shown(element) {
  return element.offsetParent !== null || getComputedStyle(element).display !== 'none';
}

// A toggle that says whether what it controls is open.
function expander(id, target, set) {
  const toggle = document.getElementById(id);
  if (!toggle || !target) return;
  toggle.setAttribute('aria-expanded', String(shown(target)));
  toggle.addEventListener('mousedown', (e) => e.preventDefault());  // the screen keeps the focus
  toggle.addEventListener('click', () => {
    const on = !shown(target);
    set(on);
    toggle.setAttribute('aria-expanded', String(on));
  });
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
  // A save's name: the editor's load list shows only names with the logo's or film's ending.
  if (field) field.placeholder = on && messageLine().startsWith(qvText('Speichern :')) ? qvText('NAME.LGO (Logo) oder NAME.FLM (Film)') : '';
  if (!bar || !shown(bar) || !field) return;
  if (on) field.focus();
  else if (document.activeElement === field) setTimeout(() => {
    if (!wanted) document.getElementById('screen').focus();
  }, 0);
}

export function setUpKeybar() {
  whenReady(build);
}
