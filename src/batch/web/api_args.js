// The arguments of window.quenvard's calls, checked as quenvard-tool checks its command line:
// options are an object's own values, each of the type its option takes, and no others; names
// follow the folder's rules (the page's names.js); bytes are bytes (a Uint8Array, an ArrayBuffer or
// a typed array's view), within the tool's input limit, a store exactly its 8192. A fault is an
// Error with the line quenvard-tool prints.
import * as names from '../../platform/web/page/names.js';

const prefix = 'quenvard-tool: ';
export const storeBytes = 8192;

export function failure(text) {
  return new Error(prefix + text);
}

// A value as a message names it.
function shownValue(value) {
  if (typeof value === 'string') return names.shown(value);
  if (typeof value === 'bigint') return value + 'n';
  if (typeof value === 'function') return 'a function';
  if (Array.isArray(value)) return 'an array';
  if (value !== null && typeof value === 'object') return 'an object';
  return String(value);
}

// The options given, as a table without a prototype: a name not in `known` is refused, as the
// tool refuses an option it does not know; one inherited from elsewhere is not read.
export function options(given, known) {
  const own = Object.create(null);
  if (given === undefined || given === null) return own;
  if (typeof given !== 'object' || Array.isArray(given))
    throw failure(`options: ${shownValue(given)}: not an object of options`);
  for (const key of Object.keys(given)) {
    if (!known.includes(key)) throw failure(`The following argument was not expected: --${names.shown(key)}`);
    if (given[key] !== undefined) own[key] = given[key];
  }
  return own;
}

// A number, not its digits as a text (shown quoted).
export function integer(option, value, low, high) {
  const shown = typeof value === 'string' ? `"${shownValue(value)}"` : shownValue(value);
  if (!Number.isInteger(value) || value < low || value > high)
    throw failure(`--${option}: Value ${shown} not in range ${low} to ${high}`);
  return value;
}

// One of the table's own names.
export function member(option, value, table, listed = Object.keys(table)) {
  if (typeof value !== 'string' || !Object.prototype.hasOwnProperty.call(table, value))
    throw failure(`--${option}: ${shownValue(value)} not in {${listed.join(',')}}`);
  return table[value];
}

export function flag(option, value) {
  if (value === undefined) return false;
  if (typeof value !== 'boolean') throw failure(`--${option}: ${shownValue(value)} is not true or false`);
  return value;
}

export function text(option, value) {
  if (value !== undefined && typeof value !== 'string')
    throw failure(`--${option}: ${shownValue(value)} is not a text`);
  return value;
}

// A name the page's folder keeps (or holds); `what` names the argument where there is none.
export function fileName(what, name) {
  if (name === undefined || name === null || name === '') throw failure(`${what}: no file name`);
  if (typeof name !== 'string') throw failure(`${what}: ${shownValue(name)} is not a file name`);
  const reason = name === '-' ? 'it stands for standard input or output' : names.toolRefusal(name);
  if (reason) throw failure(`${names.shown(name)}: not a file name of the page: ${reason}`);
  return name;
}

export function bytes(what, value) {
  let view = null;
  if (value instanceof Uint8Array) view = value;
  else if (value instanceof ArrayBuffer) view = new Uint8Array(value);
  else if (ArrayBuffer.isView(value)) view = new Uint8Array(value.buffer, value.byteOffset, value.byteLength);
  if (!view)
    throw failure(`${what}: ${shownValue(value)} is not bytes (a Uint8Array, an ArrayBuffer or a typed array)`);
  return view;
}

// A file's bytes, as the tool reads an input: at most 64 MiB.
export function fileBytes(what, name, value) {
  const view = bytes(what, value);
  if (view.length > names.largestFile) throw failure(`${names.shown(name)}: ${view.length} bytes: too large`);
  return view;
}

export function store(value) {
  const view = bytes('--store', value);
  if (view.length !== storeBytes)
    throw failure(`--store: ${view.length} bytes: a logo or film file has ${storeBytes} bytes`);
  return view;
}

// A list of names of the page's files.
export function fileNames(option, value) {
  if (!Array.isArray(value)) throw failure(`--${option}: ${shownValue(value)} is not a list of file names`);
  return value.map((name) => fileName(`--${option}`, name));
}
