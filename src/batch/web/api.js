// window.quenvard: quenvard-tool's batch work in the page, on the page's files and on the
// running editor's store. The work itself is the batch library, a program of its own
// (quenvard_batch.js) loaded when first needed; this side decodes pictures with the browser's
// own decoders and hands their RGBA pixels over. Each call returns a Promise; a failure
// rejects with the line quenvard-tool prints. It runs in the editor's
// program's scope: HEAPU8 and its functions are in scope.
/* global HEAPU8, _malloc, _free, _qv_page_editor_store, _qv_page_editor_take, QuenvardBatch */
import { refreshFiles } from '../../platform/web/page/files_panel.js';
import { fileNames, filePath, folderReady } from '../../platform/web/page/folder.js';
import { wakeProgram } from '../../platform/web/page/input.js';
import * as names from '../../platform/web/page/names.js';
import { runtime } from '../../platform/web/page/runtime.js';
import { stats } from '../../platform/web/page/stats.js';
import { ask, freeName } from '../../platform/web/page/uploads.js';
import * as check from './api_args.js';
import { failure, storeBytes } from './api_args.js';
import { mimeTypes, pointersFor } from './batch_calls.js';

const workFolder = '/files';
const frameCount = 16, maxScale = 32, logoCount = 4;
const fits = { clip: 0, aspect: 1, stretch: 2 };
const dithers = { none: 0, 'floyd-steinberg': 1, ordered: 2 };
const colourSchemes = { grey: 0, editor: 1 };
const selections = { whole: 0, logo: 1, frame: 2 };
const formats = { bin: 0, ihex: 1, srec: 2 };
// Their frames are counted by the worker's decoder.
const animated = ['GIF', 'WebP'];
// Imports waiting for the editor to take their store, oldest first.
const waiting = [];

// ---- the batch module, loaded when first needed
let batch = null, loading = null;
function loadBatch() {
  if (!loading) loading = new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = 'quenvard_batch.js';
    script.onload = () => QuenvardBatch().then((m) => {
      m.FS.mkdir(workFolder);
      m.FS.chdir(workFolder);
      batch = m;
      resolve(m);
    }, reject);
    script.onerror = () => {
      loading = null;
      reject(failure('quenvard_batch.js cannot be loaded'));
    };
    document.head.appendChild(script);
  });
  return loading;
}

function resultOf(m, status) {
  // The tool's messages and reports, with nothing in them that reorders the page's text.
  const text = names.visible(m.UTF8ToString(m._qvb_text()), true);
  if (status !== 0) throw new Error(text);
  const pointer = m._qvb_bytes(), numbers = [];
  for (let i = 0; i < m._qvb_count(); ++i) numbers.push(m._qvb_number(i));
  return {
    bytes: m.HEAPU8.slice(pointer, pointer + m._qvb_size()),
    text: text, names: m.UTF8ToString(m._qvb_names()), numbers: numbers,
  };
}

function call(name, args) {
  const m = batch, pointers = [];
  let status;
  try {
    status = m['_qvb_' + name].apply(null, pointersFor(m, args, pointers));
  } finally {
    pointers.forEach((pointer) => m._free(pointer));
  }
  return resultOf(m, status);
}

// The page's files in the batch module's folder, for the calls that read files by name: those
// the folder's rules let in (one kept from before them is left out).
function copyFiles() {
  const fs = batch.FS;
  for (const name of fs.readdir(workFolder))
    if (name !== '.' && name !== '..') fs.unlink(workFolder + '/' + name);
  for (const name of fileNames()) {
    const path = filePath(name);
    if (!names.toolRefusal(name) && runtime.FS.stat(path).size <= names.largestFile)
      fs.writeFile(workFolder + '/' + name, runtime.FS.readFile(path));
  }
}

// ---- the editor's store
export function editorStore() {
  const pointer = _qv_page_editor_store();
  if (!pointer) throw failure('the editor is not running');
  return HEAPU8.slice(pointer, pointer + storeBytes);
}

// ---- options, checked as the tool's command line checks them (api_args.js)
function scaleOf(o) {
  return o.scale === undefined ? 1 : check.integer('scale', o.scale, 1, maxScale);
}

function colourOf(o) {
  return o.colors === undefined ? 0 : check.member('colors', o.colors, colourSchemes);
}

// In the order the program reads them: logo, film, row0, fit, dither, invert, opaque,
// stretch.
function importFields(o) {
  if (check.flag('film', o.film) && o.logo !== undefined) throw failure('--logo excludes --film');
  // true is --fit, the tool's --fit=aspect.
  const fit = o.fit === undefined || o.fit === false ? fits.clip : o.fit === true ? fits.aspect
              : check.member('fit', o.fit, fits, ['aspect', 'stretch']);
  return [o.logo === undefined ? 0 : check.integer('logo', o.logo, 0, logoCount - 1),
          o.film ? 1 : 0, check.flag('row0', o.row0) ? 1 : 0, fit,
          o.dither === undefined ? 0 : check.member('dither', o.dither, dithers),
          check.flag('invert', o.invert) ? 1 : 0, check.flag('opaque', o.opaque) ? 1 : 0,
          check.flag('stretch', o.stretch) ? 1 : 0];
}

// ---- the page's files
function safeName(name, what = 'name') {
  return check.fileName(what, name);
}

function readFile(name, what = 'readFile') {
  const path = filePath(safeName(name, what));
  try {
    return runtime.FS.readFile(path);
  } catch (e) {
    throw failure(`${names.shown(name)}: no such file`);
  }
}

// Written as an upload is, by its rules; the page's storage keeps it.
function writeFile(name, bytes, what = 'writeFile') {
  runtime.FS.writeFile(filePath(safeName(name, what)), check.fileBytes(what, name, bytes));
  refreshFiles();
}

// The store a call works on: given (8192 bytes), a file of the page's, or the editor's.
function storeOf(options) {
  if (options.store !== undefined && options.file !== undefined) throw failure('--store excludes --file');
  if (options.store !== undefined) return check.store(options.store);
  if (options.file === undefined) return editorStore();
  const bytes = readFile(options.file, '--file');
  return call('store_bytes', [options.file, bytes, bytes.length]).bytes;
}

function written(options, bytes) {
  if (options.output !== undefined) writeFile(options.output, bytes, '--output');
  return bytes;
}

// ---- pictures: their headers checked here, decoded by the browser in the import's worker
// (quenvard_import.js), an SVG here, where the browser draws it
function cannotDecode(name) {
  return failure(`${name}: cannot be decoded`);
}

// An image element: a still picture's size as it is shown (its EXIF orientation applied),
// known without decoding its pixels; an SVG drawn.
async function imageOf(name, bytes, format) {
  const url = URL.createObjectURL(new Blob([bytes], { type: mimeTypes[format] }));
  const image = new Image();
  try {
    await new Promise((resolve, reject) => {
      image.onload = resolve;
      image.onerror = reject;
      image.src = url;
    });
    return { image: image, close: () => URL.revokeObjectURL(url) };
  } catch (e) {
    URL.revokeObjectURL(url);
    throw cannotDecode(name);
  }
}

// An SVG drawn at the size the import reads (needed.width x needed.height, a small multiple
// of the store's size), or its top-left part at its own size.
function svgPixels(name, image, needed) {
  const canvas = new OffscreenCanvas(needed.width, needed.height);
  const context = canvas.getContext('2d', { willReadFrequently: true });
  context.imageSmoothingQuality = 'high';
  try {
    if (needed.whole) context.drawImage(image, 0, 0, needed.width, needed.height);
    else context.drawImage(image, 0, 0);
    return new Uint8Array(context.getImageData(0, 0, needed.width, needed.height).data.buffer);
  } catch (e) {
    throw cannotDecode(name);
  }
}

async function importSvg(name, bytes, fields, base) {
  const { image, close } = await imageOf(name, bytes, 'SVG');
  try {
    const need = call('import_needs', ['SVG', image.naturalWidth, image.naturalHeight, 1,
                                       fields]).numbers;
    const needed = { whole: need[0] === 1, width: need[1], height: need[2], pages: 1 };
    const pixels = svgPixels(name, image, needed);
    // An SVG drawn to be fitted is a picture of the size drawn.
    const width = needed.whole ? needed.width : image.naturalWidth;
    const height = needed.whole ? needed.height : image.naturalHeight;
    const done = call('import_pixels', [name, 'SVG', width, height, 1, fields, pixels,
                                        needed.width, needed.height, 1, base]);
    return { store: done.bytes, report: done.text,
             pixels: Object.assign({ rgba: pixels }, needed) };
  } finally {
    close();
  }
}

// The import's worker, started when first needed and again after a failure that may have
// left it broken; it takes one import at a time (the page's and the editor's "L" take turns).
let worker = null, workerTurn = Promise.resolve();
function inWorker(job) {
  const run = workerTurn.then(() => inWorkerNow(job));
  workerTurn = run.catch(() => {});
  return run;
}

function inWorkerNow(job) {
  if (!worker) worker = new Worker('quenvard_import.js');
  const w = worker;
  return new Promise((resolve, reject) => {
    const end = () => {
      w.terminate();
      if (worker === w) worker = null;
    };
    w.onmessage = (event) => {
      if (event.data.broken) end();
      if (event.data.error) reject(new Error(event.data.error));
      else resolve(event.data);
    };
    w.onerror = (event) => {
      event.preventDefault();
      end();
      reject(failure(`${job.name}: cannot be decoded (${event.message || 'quenvard_import.js'})`));
    };
    w.postMessage(job);
  });
}

// The store after the import (from `base`, or an empty one), and the tool's report; `fields`
// the options as importFields gives them.
async function importStore(bytes, name, fields, base) {
  const start = call('import_start', [name, bytes, bytes.length, fields, base]);
  if (start.numbers[0]) return { store: start.bytes, report: start.text, pixels: null };
  const format = start.text;
  if (format === 'SVG') return importSvg(name, bytes, fields, base);
  let width = start.numbers[1], height = start.numbers[2];
  // The browser reads every frame's header first: it is given only the frames the tool reads.
  const end = start.numbers[4];
  if (end) {
    const cut = new Uint8Array(end + 1);
    cut.set(bytes.subarray(0, end));
    cut[end] = 0x3b;  // the trailer
    bytes = cut;
  }
  if (!animated.includes(format)) {
    const { image, close } = await imageOf(name, bytes, format);
    width = image.naturalWidth, height = image.naturalHeight;
    close();
  }
  return inWorker({ name: name, bytes: bytes, format: format, width: width, height: height,
                    fields: fields, base: base });
}

// The editor takes the store between two keys, as one undo step.
export function take(store, film, logo) {
  return new Promise((resolve, reject) => {
    if (stats.ended) {
      reject(failure('the editor has ended'));
      return;
    }
    const pointer = _malloc(storeBytes);
    HEAPU8.set(store, pointer);
    const taken = _qv_page_editor_take(pointer, film ? 1 : 0, logo);
    _free(pointer);
    if (!taken) {
      reject(failure('the editor is not running'));
      return;
    }
    waiting.push(resolve);
    wakeProgram();
  });
}

// The editor's "L" on a picture of its folder: the store after importing it into `base` (the
// editor's store), `fields` as importFields gives them; null when it cannot be read.
export async function importForEditor(name, bytes, fields, base) {
  try {
    await loadBatch();
    return (await importStore(bytes, names.clipped(name), fields, base)).store;
  } catch (e) {
    return null;
  }
}

// The editor's "S" to a PNG (or the film's GIF): the bytes quenvard-tool export (film) writes
// of `store`; null when the batch module cannot be had.
export async function exportForEditor(store, gif) {
  try {
    await loadBatch();
    return gif ? call('export_gif', [store, 1, colourSchemes.grey]).bytes
               : call('export_png', [store, selections.whole, 0, 1, colourSchemes.grey]).bytes;
  } catch (e) {
    return null;
  }
}

// Whether writing `bytes` as `name` would replace a file of the page's that holds others.
function replacing(name, bytes) {
  let had;
  try {
    had = runtime.FS.readFile(filePath(name));
  } catch (e) {
    return false;
  }
  return had.length !== bytes.length || had.some((b, i) => b !== bytes[i]);
}

// A read-back the user cancelled rather than replace the file of its name.
function kept(name) {
  const error = failure(`${name}: exists and is kept; nothing read back`);
  error.kept = name;
  return error;
}

function lines(text) {
  return text.split('\n').filter((line) => line.length > 0);
}

export const api = {
  files: async () => fileNames(),
  readFile: async (name) => readFile(name),
  writeFile: async (name, bytes) => writeFile(name, bytes),

  // Options as quenvard-tool import's: logo, film, row0, fit (true, "aspect", "stretch"),
  // dither, invert, opaque, stretch, into (a file of the page's), output (a file to write instead of
  // the editor taking the store); name (the picture's, for the messages); take: false only
  // computes. Resolves to { report, store }.
  async importPicture(bytes, options) {
    options = check.options(options, ['logo', 'film', 'row0', 'fit', 'dither', 'invert', 'opaque',
                                     'stretch', 'into', 'output', 'name', 'take']);
    // The picture's name stands in the report and the messages: its start is enough.
    options.name = names.clipped(check.text('name', options.name) || 'picture');
    bytes = check.fileBytes('importPicture', options.name, bytes);
    // A part of a larger buffer goes to the worker alone.
    if (bytes.byteOffset || bytes.length !== bytes.buffer.byteLength) bytes = bytes.slice();
    importFields(options);
    const taking = options.take === undefined || check.flag('take', options.take);
    if (options.output !== undefined) safeName(options.output, '--output');
    await loadBatch();
    let base = null;
    if (options.into !== undefined) base = storeOf({ file: safeName(options.into, '--into') });
    else if (options.output === undefined) base = storeOf({});
    // The worker's messages and report too, with nothing in them that reorders the page's text.
    const result = await importStore(bytes, options.name, importFields(options), base).catch((e) => {
      throw e instanceof Error ? new Error(names.visible(e.message)) : e;
    });
    if (options.output !== undefined) written(options, result.store);
    else if (taking) await take(result.store, !!options.film, options.logo === undefined ? 0 : options.logo);
    return { report: lines(names.visible(result.report, true)), store: result.store,
             pixels: result.pixels };
  },

  // Options as quenvard-tool export's: logo or frame, scale, colors; file (a logo or film file
  // of the page's) or store (its bytes), without either the editor's store; output (a file
  // to write too).
  async exportPng(options) {
    options = check.options(options, ['logo', 'frame', 'scale', 'colors', 'file', 'store', 'output']);
    if (options.logo !== undefined && options.frame !== undefined) throw failure('--logo excludes --frame');
    let kind = selections.whole, number = 0;
    if (options.logo !== undefined) kind = selections.logo, number = check.integer('logo', options.logo, 0, logoCount - 1);
    if (options.frame !== undefined) kind = selections.frame, number = check.integer('frame', options.frame, 0, frameCount - 1);
    const scale = scaleOf(options), colours = colourOf(options);
    if (options.output !== undefined) safeName(options.output, '--output');
    if (options.store !== undefined) check.store(options.store);
    await loadBatch();
    return written(options, call('export_png', [storeOf(options), kind, number, scale, colours]).bytes);
  },

  // Options as quenvard-tool film's: scale, colors; file, store, output as for exportPng.
  async exportGif(options) {
    options = check.options(options, ['scale', 'colors', 'file', 'store', 'output']);
    const scale = scaleOf(options), colours = colourOf(options);
    if (options.output !== undefined) safeName(options.output, '--output');
    if (options.store !== undefined) check.store(options.store);
    await loadBatch();
    return written(options, call('export_gif', [storeOf(options), scale, colours]).bytes);
  },

  // Options as quenvard-tool eprom's: type, files (LOGO FILM ..., names of the page's files)
  // or manifest, format (bin, ihex, srec), noFill ("no-fill"), output. Resolves to
  // { bytes, map }.
  async eprom(options) {
    options = check.options(options, ['type', 'files', 'manifest', 'format', 'noFill', 'no-fill', 'output']);
    const format = options.format === undefined ? 'bin' : options.format;
    check.member('format', format, formats);
    const files = options.files === undefined ? [] : check.fileNames('files', options.files);
    const output = options.output === undefined ? '' : safeName(options.output, '--output');
    const manifest = options.manifest === undefined ? '' : safeName(options.manifest, '--manifest');
    const noFill = check.flag('noFill', options.noFill) || check.flag('no-fill', options['no-fill']) ? 1 : 0;
    const type = check.text('type', options.type) || '';
    await loadBatch();
    copyFiles();
    const result = call('eprom', [type, files.join('\n'), manifest, noFill, format, output]);
    if (output) writeFile(output, result.bytes, '--output');
    return { bytes: result.bytes, map: result.text };
  },

  // An EPROM image (bin, Intel HEX or S-records) read back as quenvard-tool unpack reads it:
  // kept among the page's files as `name` (default EPROM.BIN), then each section's logo and
  // film file and the manifest written beside it. Options: name, type, force. Resolves to
  // { report, files } (the names written). The image is read in the batch module's folder
  // first: a refused one writes nothing. A file of its name with other bytes is replaced only
  // when the question an upload asks is answered so (or with force).
  async unpack(bytes, options) {
    options = check.options(options, ['name', 'type', 'force']);
    let name = safeName(options.name === undefined ? 'EPROM.BIN' : options.name, '--name');
    const type = check.text('type', options.type) || '', force = check.flag('force', options.force);
    const image = check.fileBytes('unpack', name, bytes);
    await loadBatch();
    const readBack = () => {
      copyFiles();
      batch.FS.writeFile(workFolder + '/' + name, image);
      return call('unpack', [name, type, force ? 1 : 0]);
    };
    let result = readBack();
    if (!force && replacing(name, image)) {
      const other = freeName(name);
      const answer = await ask(name, other);
      if (answer === 'cancel') throw kept(name);
      if (answer === 'both') name = other;
      // Checked again on the folder as it is after the question.
      result = readBack();
    }
    writeFile(name, image, 'unpack');
    const unpacked = lines(result.names);
    let at = 0;
    unpacked.forEach((file, i) => {
      writeFile(file, result.bytes.subarray(at, at + result.numbers[i]));
      at += result.numbers[i];
    });
    return { report: lines(result.text), files: unpacked };
  },
};

// Imports run one after another, each through to the editor's taking its store: every one
// reads the store the one before left, and every one's Promise settles.
let importing = Promise.resolve();
const importNow = api.importPicture;
api.importPicture = (...args) => {
  const run = importing.then(() => importNow.apply(api, args));
  importing = run.catch(() => {});
  return run;
};

// Each call waits for the folder the browser keeps (it fills while the editor starts).
Object.keys(api).forEach((name) => {
  const work = api[name];
  api[name] = (...args) => folderReady.then(() => work.apply(api, args));
});

// The editor has taken a store; `changed` is 0 when it equalled the one before.
export function taken(changed) {
  const resolve = waiting.shift();
  if (resolve) resolve(changed === 1);
}
