// window.quenvard: quenvard-tool's batch work in the page, on the page's files and on the
// running editor's store. The work itself is the batch library, a program of its own
// (quenvard_batch.js) loaded when first needed; this side decodes pictures with the browser's
// own decoders and hands their RGBA pixels over. Each call returns a Promise; a failure
// rejects with the line quenvard-tool prints. Prepended to the editor's program, so FS,
// HEAPU8 and its functions are in scope.
Module.qvBatch = (function () {
  const filesFolder = '/quenvard/files', workFolder = '/files';
  const storeBytes = 8192;
  const prefix = 'quenvard-tool: ';
  const frameCount = 16, maxScale = 32, logoCount = 4;
  const fits = { clip: 0, aspect: 1, stretch: 2 };
  const dithers = { none: 0, 'floyd-steinberg': 1, ordered: 2 };
  const colourSchemes = { grey: 0, editor: 1 };
  const selections = { whole: 0, logo: 1, frame: 2 };
  const mimeTypes = {
    PNG: 'image/png', JPEG: 'image/jpeg', GIF: 'image/gif', WebP: 'image/webp', BMP: 'image/bmp',
    SVG: 'image/svg+xml', AVIF: 'image/avif', TIFF: 'image/tiff',
  };
  // Their frames are counted by the worker's decoder.
  const animated = ['GIF', 'WebP'];
  // Imports waiting for the editor to take their store, oldest first.
  const waiting = [];

  function failure(text) {
    return new Error(prefix + text);
  }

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

  // Arguments: strings, byte arrays, arrays of whole numbers, numbers, null (a null pointer).
  function pointersFor(m, args, pointers) {
    return args.map((arg) => {
      if (typeof arg === 'number') return arg;
      if (arg === null || arg === undefined) return 0;
      let bytes = arg;
      if (typeof arg === 'string') bytes = new TextEncoder().encode(arg + '\0');
      else if (Array.isArray(arg)) bytes = new Uint8Array(Int32Array.from(arg).buffer);
      const pointer = m._malloc(Math.max(1, bytes.length));
      m.HEAPU8.set(bytes, pointer);
      pointers.push(pointer);
      return pointer;
    });
  }

  function resultOf(m, status) {
    const text = m.UTF8ToString(m._qvb_text());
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

  // The page's files in the batch module's folder, for the calls that read files by name.
  function copyFiles() {
    const fs = batch.FS;
    for (const name of fs.readdir(workFolder))
      if (name !== '.' && name !== '..') fs.unlink(workFolder + '/' + name);
    for (const name of fileNames()) fs.writeFile(workFolder + '/' + name, readFile(name));
  }

  // ---- the editor's store
  function editorStore() {
    const pointer = _qv_page_editor_store();
    if (!pointer) throw failure('the editor is not running');
    return HEAPU8.slice(pointer, pointer + storeBytes);
  }

  // ---- options, checked as the tool's command line checks them
  function range(option, value, count) {
    const n = Number(value);
    if (!Number.isInteger(n) || n < 0 || n >= count)
      throw failure(`--${option}: Value ${value} not in range 0 to ${count - 1}`);
    return n;
  }

  function member(option, value, table) {
    if (!(value in table))
      throw failure(`--${option}: ${value} not in {${Object.keys(table).join(',')}}`);
    return table[value];
  }

  function scaleOf(options) {
    const scale = options.scale === undefined ? 1 : Number(options.scale);
    if (!Number.isInteger(scale) || scale < 1 || scale > maxScale)
      throw failure(`--scale: Value ${options.scale} not in range 1 to ${maxScale}`);
    return scale;
  }

  function colourOf(options) {
    return member('colors', options.colors || 'grey', colourSchemes);
  }

  // In the order the program reads them: logo, film, row0, fit, dither, invert, opaque,
  // stretch.
  function importFields(options) {
    if (options.film && options.logo !== undefined) throw failure('--logo excludes --film');
    const fit = !options.fit ? 'clip' : options.fit === true ? 'aspect' : String(options.fit);
    if (!(fit in fits)) throw failure(`--fit: ${options.fit} not in {aspect,stretch}`);
    return [options.logo === undefined ? 0 : range('logo', options.logo, logoCount),
            options.film ? 1 : 0, options.row0 ? 1 : 0, fits[fit],
            member('dither', options.dither || 'none', dithers), options.invert ? 1 : 0,
            options.opaque ? 1 : 0, options.stretch ? 1 : 0];
  }

  // ---- the page's files
  function safeName(name) {
    const base = String(name).split(/[\\/]/).pop();
    if (!base || base.startsWith('.') || base === '-') throw failure(`${name}: not a file name of the page`);
    return base;
  }

  function fileNames() {
    let names = [];
    try {
      names = FS.readdir(filesFolder).filter((name) => !name.startsWith('.') &&
                                             FS.isFile(FS.stat(filesFolder + '/' + name).mode));
    } catch (e) {
      return [];
    }
    return names.sort((a, b) => {
      const x = a.toUpperCase(), y = b.toUpperCase();
      return x < y ? -1 : x > y ? 1 : a < b ? -1 : a > b ? 1 : 0;
    });
  }

  function readFile(name) {
    try {
      return FS.readFile(filesFolder + '/' + safeName(name));
    } catch (e) {
      if (e instanceof Error && e.message.startsWith(prefix)) throw e;
      throw failure(`${name}: no such file`);
    }
  }

  // Written as an upload is; the page's storage keeps it.
  function writeFile(name, bytes) {
    FS.writeFile(filesFolder + '/' + safeName(name), bytes);
    Module.qvPage.refreshFiles();
  }

  // The store a call works on: given (8192 bytes), a file of the page's, or the editor's.
  function storeOf(options) {
    if (options.store !== undefined) return new Uint8Array(options.store);
    if (options.file === undefined) return editorStore();
    const bytes = readFile(options.file);
    return call('store_bytes', [safeName(options.file), bytes, bytes.length]).bytes;
  }

  function written(options, bytes) {
    if (options.output !== undefined) writeFile(options.output, bytes);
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
  // left it broken; it takes one import at a time.
  let worker = null;
  function inWorker(job) {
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

  // The store after the import (from `base`, or an empty one), and the tool's report.
  async function importStore(bytes, options, base) {
    const name = options.name || 'picture';
    const fields = importFields(options);
    const start = call('import_start', [name, bytes, bytes.length, fields, base]);
    if (start.numbers[0]) return { store: start.bytes, report: start.text, pixels: null };
    const format = start.text;
    if (format === 'SVG') return importSvg(name, bytes, fields, base);
    let width = start.numbers[1], height = start.numbers[2];
    if (!animated.includes(format)) {
      const { image, close } = await imageOf(name, bytes, format);
      width = image.naturalWidth, height = image.naturalHeight;
      close();
    }
    return inWorker({ name: name, bytes: bytes, format: format, width: width, height: height,
                      fields: fields, base: base });
  }

  // The editor takes the store between two keys, as one undo step.
  function take(store, film, logo) {
    return new Promise((resolve, reject) => {
      if (Module.qvPage.stats.ended) {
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
      Module.qvPage.wake();
    });
  }

  function lines(text) {
    return text.split('\n').filter((line) => line.length > 0);
  }

  const api = {
    files: async () => fileNames(),
    readFile: async (name) => readFile(name),
    writeFile: async (name, bytes) => writeFile(name, new Uint8Array(bytes)),

    // Options as quenvard-tool import's: logo, film, row0, fit (true, "aspect", "stretch"),
    // dither, invert, opaque, stretch, into (a file of the page's), output (a file to write instead of
    // the editor taking the store); name (the picture's, for the messages); take: false only
    // computes. Resolves to { report, store }.
    async importPicture(bytes, options) {
      await loadBatch();
      options = options || {};
      bytes = new Uint8Array(bytes);
      let base = null;
      if (options.into !== undefined) base = storeOf({ file: options.into });
      else if (options.output === undefined) base = storeOf({});
      const result = await importStore(bytes, options, base);
      if (options.output !== undefined) written(options, result.store);
      else if (options.take !== false)
        await take(result.store, !!options.film, options.logo === undefined ? 0 : Number(options.logo));
      return { report: lines(result.report), store: result.store, pixels: result.pixels };
    },

    // Options as quenvard-tool export's: logo or frame, scale, colors; file (a logo or film file
    // of the page's) or store (its bytes), without either the editor's store; output (a file
    // to write too).
    async exportPng(options) {
      await loadBatch();
      options = options || {};
      if (options.logo !== undefined && options.frame !== undefined) throw failure('--logo excludes --frame');
      let kind = selections.whole, number = 0;
      if (options.logo !== undefined) kind = selections.logo, number = range('logo', options.logo, logoCount);
      if (options.frame !== undefined) kind = selections.frame, number = range('frame', options.frame, frameCount);
      const scale = scaleOf(options), colours = colourOf(options);
      return written(options, call('export_png', [storeOf(options), kind, number, scale, colours]).bytes);
    },

    // Options as quenvard-tool film's: scale, colors; file, store, output as for exportPng.
    async exportGif(options) {
      await loadBatch();
      options = options || {};
      const scale = scaleOf(options), colours = colourOf(options);
      return written(options, call('export_gif', [storeOf(options), scale, colours]).bytes);
    },

    // Options as quenvard-tool eprom's: type, files (LOGO FILM ..., names of the page's files)
    // or manifest, format (bin, ihex, srec), noFill ("no-fill"), output. Resolves to
    // { bytes, map }.
    async eprom(options) {
      await loadBatch();
      options = options || {};
      const format = options.format || 'bin';
      if (!['bin', 'ihex', 'srec'].includes(format))
        throw failure(`--format: ${format} not in {bin,ihex,srec}`);
      const files = (options.files || []).map(safeName);
      const output = options.output === undefined ? '' : safeName(options.output);
      const manifest = options.manifest === undefined ? '' : safeName(options.manifest);
      const noFill = options.noFill || options['no-fill'] ? 1 : 0;
      copyFiles();
      const result = call('eprom', [String(options.type || ''), files.join('\n'), manifest,
                                    noFill, format, output]);
      if (output) writeFile(output, result.bytes);
      return { bytes: result.bytes, map: result.text };
    },

    // An EPROM image (bin, Intel HEX or S-records) read back as quenvard-tool unpack reads it:
    // kept among the page's files as `name` (default EPROM.BIN), then each section's logo and
    // film file and the manifest written beside it. Options: name, type, force. Resolves to
    // { report, files } (the names written).
    async unpack(bytes, options) {
      await loadBatch();
      options = options || {};
      const name = safeName(options.name || 'EPROM.BIN');
      writeFile(name, new Uint8Array(bytes));
      copyFiles();
      const result = call('unpack', [name, String(options.type || ''), options.force ? 1 : 0]);
      const names = lines(result.names);
      let at = 0;
      names.forEach((file, i) => {
        writeFile(file, result.bytes.subarray(at, at + result.numbers[i]));
        at += result.numbers[i];
      });
      return { report: lines(result.text), files: names };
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
    api[name] = (...args) => Module.qvPage.folderReady.then(() => work.apply(api, args));
  });
  window.quenvard = api;

  return {
    api: api,
    importStore: importStore,
    take: take,
    editorStore: editorStore,
    // The editor has taken a store; `changed` is 0 when it equalled the one before.
    taken(changed) {
      const resolve = waiting.shift();
      if (resolve) resolve(changed === 1);
    },
  };
})();
