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
  const animated = ['GIF', 'WebP'];
  const rgbaBytes = 4;
  const bitmapOptions = { premultiplyAlpha: 'none', colorSpaceConversion: 'none' };
  // A JPEG has no alpha: left as decoded, it is not copied to be unpremultiplied.
  const opaqueOptions = { colorSpaceConversion: 'none' };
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
      script.onload = () => QuenvardBatch({ rows: rows }).then((m) => {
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

  // A call that may wait for the page (rows decoded on demand).
  async function callWaiting(name, args) {
    const m = batch, pointers = [];
    let status;
    try {
      const values = pointersFor(m, args, pointers);
      status = await m.ccall('qvb_' + name, 'number', values.map(() => 'number'), values,
                             { async: true });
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

  // ---- pictures, decoded by the browser
  function cannotDecode(name) {
    return failure(`${name}: cannot be decoded`);
  }

  // The picture's size and frames, without decoding more than the browser must.
  async function openPicture(name, bytes, format) {
    const type = mimeTypes[format];
    const blob = new Blob([bytes], { type: type });
    if (animated.includes(format) && self.ImageDecoder) {
      let decoder;
      try {
        decoder = new ImageDecoder({ data: bytes, type: type });
        await decoder.tracks.ready;
        await decoder.completed;
        const first = (await decoder.decode({ frameIndex: 0 })).image;
        const picture = {
          width: first.displayWidth, height: first.displayHeight,
          pages: decoder.tracks.selectedTrack.frameCount, blob: blob,
          frame: async (n) => (await decoder.decode({ frameIndex: n })).image,
          close: () => decoder.close(),
        };
        first.close();
        return picture;
      } catch (e) {
        if (decoder) decoder.close();
        throw cannotDecode(name);
      }
    }
    const url = URL.createObjectURL(blob);
    const image = new Image();
    try {
      await new Promise((resolve, reject) => {
        image.onload = resolve;
        image.onerror = reject;
        image.src = url;
      });
    } catch (e) {
      URL.revokeObjectURL(url);
      throw cannotDecode(name);
    }
    return {
      width: image.naturalWidth, height: image.naturalHeight, pages: 1, blob: blob,
      opaque: format === 'JPEG',
      image: image, close: () => URL.revokeObjectURL(url),
    };
  }

  // Whole frames for the program to read a strip of rows at a time. Animation frames are held
  // decoded; a still picture is decoded a band of rows at a time (the browser gives the same
  // pixels for a part as for the whole), so that a large photo is never held whole.
  const bandBytes = 48 << 20;
  let streamed = null;
  async function streamFrames(name, picture, needed) {
    const frames = [];
    try {
      if (picture.frame)
        for (let page = 0; page < needed.pages; ++page) frames.push(await picture.frame(page));
    } catch (e) {
      frames.forEach((frame) => frame.close());
      throw cannotDecode(name);
    }
    const rowBytes = picture.width * rgbaBytes;
    const bands = Math.ceil(rowBytes * picture.height / bandBytes);
    const canvas = new OffscreenCanvas(picture.width, 16);
    streamed = { name: name, picture: picture, frames: frames, width: picture.width,
                 bandRows: Math.ceil(picture.height / bands), band: null,
                 context: canvas.getContext('2d', { willReadFrequently: true }), failed: false };
    if (!picture.frame) await bandFor(0, 1);
  }

  // The band of a still picture that holds rows y .. y + count - 1.
  async function bandFor(y, count) {
    const s = streamed, p = s.picture;
    if (s.band && y >= s.band.top && y + count <= s.band.top + s.band.bitmap.height)
      return s.band;
    closeBand(s.band);
    s.band = null;
    const top = y, height = Math.min(Math.max(s.bandRows, count), p.height - top);
    try {
      const bitmap = await createImageBitmap(p.blob, 0, top, p.width, height,
                                             p.opaque ? opaqueOptions : bitmapOptions);
      // An opaque band's rows are copied straight into the program's memory: the same pixels
      // as a canvas gives, without its two copies. (With alpha the canvas's pixels stay:
      // they pass through its premultiplied form.)
      const frame = p.opaque && typeof VideoFrame === 'function'
                        ? new VideoFrame(bitmap, { timestamp: 0 }) : null;
      s.band = { top: top, bitmap: bitmap, frame: frame };
    } catch (e) {
      throw cannotDecode(s.name);
    }
    return s.band;
  }

  async function rows(page, y, count, into) {
    const s = streamed, c = s.context;
    let source = s.frames[page], top = 0;
    if (!s.picture.frame) {
      // A failure cannot cross the program; the import is refused after it.
      const band = await bandFor(y, count).catch(() => null);
      if (band && band.frame && (await copyRows(band, y, count, into))) return;
      if (!band || band.frame) {
        s.failed = true;
        batch.HEAPU8.fill(0, into, into + s.width * count * rgbaBytes);
        return;
      }
      source = band.bitmap, top = band.top;
    }
    if (c.canvas.height < count) c.canvas.height = count;
    c.clearRect(0, 0, s.width, count);
    c.drawImage(source, 0, y - top, s.width, count, 0, 0, s.width, count);
    batch.HEAPU8.set(c.getImageData(0, 0, s.width, count).data, into);
  }

  function copyRows(band, y, count, into) {
    const rect = { x: 0, y: y - band.top, width: streamed.width, height: count };
    const to = batch.HEAPU8.subarray(into, into + rect.width * count * rgbaBytes);
    return band.frame.copyTo(to, { rect: rect, format: 'RGBA' }).then(() => true, () => false);
  }

  function closeBand(band) {
    if (!band) return;
    if (band.frame) band.frame.close();
    band.bitmap.close();
  }

  function endStream() {
    if (streamed) {
      streamed.frames.forEach((frame) => frame.close());
      closeBand(streamed.band);
    }
    streamed = null;
  }

  // The pixels the import reads, `needed.pages` images of needed.width x needed.height: the
  // top-left part of each frame, or an SVG drawn at that size.
  async function pixelsOf(name, picture, format, needed) {
    const width = needed.width, height = needed.height;
    const canvas = new OffscreenCanvas(width, height);
    const context = canvas.getContext('2d', { willReadFrequently: true });
    context.imageSmoothingQuality = 'high';
    const pageBytes = width * height * rgbaBytes;
    const out = new Uint8Array(pageBytes * needed.pages);
    for (let page = 0; page < needed.pages; ++page) {
      context.clearRect(0, 0, width, height);
      try {
        if (picture.frame) {
          const frame = await picture.frame(page);
          context.drawImage(frame, 0, 0);
          frame.close();
        } else if (format === 'SVG') {
          if (needed.whole) context.drawImage(picture.image, 0, 0, width, height);
          else context.drawImage(picture.image, 0, 0);
        } else {
          const bitmap = await createImageBitmap(picture.blob, 0, 0, width, height, bitmapOptions);
          context.drawImage(bitmap, 0, 0);
          bitmap.close();
        }
      } catch (e) {
        throw cannotDecode(name);
      }
      out.set(context.getImageData(0, 0, width, height).data, page * pageBytes);
    }
    return out;
  }

  // The store after the import (from `base`, or an empty one), and the tool's report.
  async function importStore(bytes, options, base) {
    const name = options.name || 'picture';
    const fields = importFields(options);
    const start = call('import_start', [name, bytes, bytes.length, fields, base]);
    if (start.numbers[0]) return { store: start.bytes, report: start.text, pixels: null };
    const format = start.text;
    const picture = await openPicture(name, bytes, format);
    try {
      const need = call('import_needs', [format, picture.width, picture.height, picture.pages,
                                         fields]).numbers;
      const needed = { whole: need[0] === 1, width: need[1], height: need[2], pages: need[3] };
      let pixels = null, width = picture.width, height = picture.height;
      if (needed.whole && format !== 'SVG') {
        await streamFrames(name, picture, needed);
      } else {
        pixels = await pixelsOf(name, picture, format, needed);
        // An SVG drawn to be fitted is a picture of the size drawn.
        if (needed.whole) width = needed.width, height = needed.height;
      }
      const done = await callWaiting('import_pixels', [name, format, width, height, picture.pages,
                                                       fields, pixels, needed.width, needed.height,
                                                       needed.pages, base]);
      if (streamed && streamed.failed) throw cannotDecode(name);
      return { store: done.bytes, report: done.text,
               pixels: pixels && Object.assign({ rgba: pixels }, needed) };
    } finally {
      endStream();
      picture.close();
    }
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
