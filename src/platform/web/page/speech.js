// The page's live region (role=status): what the editor's message line shows, read out once it
// has settled, and on request where the editor stands: the mode, the logo or frame, the
// cursor's column and row and the paint shade. The program's texts come from app/web/page_status.cpp.
/* global HEAPU8, HEAP32, _qv_page_message_line, _qv_page_where, _qv_page_key_help */
import { qvText } from './language.js';

const settleMs = 300;
const shadeNames = () => [qvText('leer'), qvText('grau'), qvText('hellgrau'), qvText('schwarz')];
let region = null, timer = 0, said = '';

const ready = () => typeof _qv_page_message_line === 'function' && typeof HEAPU8 !== 'undefined';

function cString(pointer) {
  let end = pointer;
  while (HEAPU8[end]) ++end;
  return new TextDecoder().decode(HEAPU8.subarray(pointer, end));
}

// The message line as it shows now.
export function messageLine() {
  return ready() ? cString(_qv_page_message_line()) : '';
}

function say(text) {
  if (region) region.textContent = text;
}

function readLine() {
  if (!ready()) return;
  const text = cString(_qv_page_message_line());
  if (text && text !== said) say(text);
  said = text;
}

// The screen changed where the message line is: read it once it has settled.
export function messageLineDrawn() {
  clearTimeout(timer);
  timer = setTimeout(readLine, settleMs);
}

export function whereText() {
  if (!ready()) return '';
  const w = HEAP32.subarray(_qv_page_where() >> 2);
  // Film mode, the logo or frame, column, row, paint shade, draw mode.
  return qvText('%s %s, Spalte %s, Zeile %s, Farbton %s (%s)%s', w[0] ? qvText('Film, Bild') : 'Logo', w[1],
                w[2], w[3], w[4], shadeNames()[w[4]], w[5] ? qvText(', Malmodus') : '');
}

// What a key of the key bar does, in the page's language ("" where no command takes it).
export function keyHelp(name) {
  if (!ready()) return '';
  const extended = /^x\d+$/.test(name), control = /^c\d+$/.test(name);
  const code = extended || control ? Number(name.slice(1)) : name.codePointAt(0);
  return cString(_qv_page_key_help(extended ? 1 : 0, code));
}

export function setUpSpeech() {
  region = document.getElementById('speech');
  const button = document.getElementById('say-where');
  if (button) button.addEventListener('click', () => say(whereText()));
}
