// The names and sizes the page's folder keeps, one rule for uploads and window.quenvard alike,
// and names as the page's messages show them.
import { qvText } from './language.js';

const longestName = 255;
// As quenvard-tool reads its inputs: a larger file is a mistake, not a picture.
export const largestFile = 64 << 20;
// Besides printable ASCII, the letters the editor's font and keys know.
const germanLetters = 'äöüÄÖÜß';
// A name in a message: enough to tell it, never enough to fill the page.
const shownLength = 40;
// Characters that show nothing or reorder the text around them.
const unseen = /[\p{Cc}\p{Cf}\p{Cs}\p{Zl}\p{Zp}]/u;

// What keeps the folder from holding the name: [kind, detail], or null.
function fault(name) {
  if (typeof name !== 'string' || !name) return ['none'];
  if (/[/\\]/.test(name)) return ['path'];
  if (name.startsWith('.')) return ['hidden'];
  if (name.length > longestName) return ['long'];
  for (const c of name) {
    const code = c.codePointAt(0);
    if ((code < 32 || code > 126) && germanLetters.indexOf(c) < 0) return ['character', c];
  }
  return null;
}

// The reason in the page's language, '' for a name the folder keeps.
export function refusal(name) {
  const [kind, c] = fault(name) || [''];
  if (kind === 'none') return qvText('kein Name');
  if (kind === 'path') return qvText('der Name enthält einen Pfad (/ oder \\)');
  if (kind === 'hidden') return qvText('der Name beginnt mit einem Punkt (versteckte Datei)');
  if (kind === 'long') return qvText('der Name ist länger als %s Zeichen', longestName);
  if (kind === 'character') {
    const code = c.codePointAt(0);
    return qvText('der Name enthält das Zeichen „%s“, das der Editor nicht zeigen kann',
                  code < 32 ? qvText('Steuerzeichen %s', code) : shown(c));
  }
  return '';
}

// The same in quenvard-tool's words (its messages are English).
export function toolRefusal(name) {
  const [kind, c] = fault(name) || [''];
  if (kind === 'none') return 'no name';
  if (kind === 'path') return 'the name holds a path (/ or \\)';
  if (kind === 'hidden') return 'the name begins with a dot (a hidden file)';
  if (kind === 'long') return `the name is longer than ${longestName} characters`;
  if (kind === 'character') {
    const code = c.codePointAt(0);
    return `the name holds ${code < 32 ? 'control character ' + code : `the character "${shown(c)}"`}, ` +
           'which the editor cannot show';
  }
  return '';
}

// The size in the page's language, '' for a file the folder keeps.
export function sizeRefusal(bytes) {
  return bytes > largestFile ? qvText('die Datei ist größer als %s MiB', largestFile >> 20) : '';
}

function escaped(c) {
  const code = c.codePointAt(0);
  return code < 0x100 ? '\\x' + code.toString(16).padStart(2, '0')
                      : '\\u' + code.toString(16).padStart(4, '0');
}

// The text with what shows nothing or reorders it written out (\x09, \u202e); a line break
// stays where `lines` is set.
export function visible(text, lines) {
  let out = '';
  for (const c of String(text)) out += unseen.test(c) && !(lines && c === '\n') ? escaped(c) : c;
  return out;
}

// A name for a message: visible, its first 40 characters and an ellipsis when longer.
export function shown(name) {
  let out = '';
  for (const c of String(name)) {
    if (out.length >= shownLength) return out + '…';
    out += unseen.test(c) ? escaped(c) : c;
  }
  return out;
}

// The same length of a name, its characters as they are (for a text escaped later).
export function clipped(name) {
  const characters = Array.from(String(name));
  return characters.length > shownLength ? characters.slice(0, shownLength).join('') + '…' : name;
}


// NAME_2.EXT, NAME_3.EXT, ...: the first name `taken` says no to.
export function freeName(name, taken) {
  const dot = name.lastIndexOf('.');
  const stem = dot > 0 ? name.slice(0, dot) : name, extension = dot > 0 ? name.slice(dot) : '';
  for (let n = 2; ; ++n) {
    const candidate = stem + '_' + n + extension;
    if (!taken(candidate)) return candidate;
  }
}
