// The batch work in the page (window.quenvard and the page's controls) held against the native
// quenvard-tool: the same pixels must give the same store, the same store the same PNG and GIF
// bytes, the same files the same EPROM image, an image the same files read back, a bad input
// the same message. Runs in a fresh browser context of its own.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { openEditor } from './storage_test.mjs';

const storeBytes = 8192;
// The large photo of the figures: decoding it is most of the import's time.
const photoWidth = 6000, photoHeight = 4000;

// ---- pictures made here
const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xFFFFFFFF;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xFF] ^ (c >>> 8);
  return (c ^ 0xFFFFFFFF) >>> 0;
}
function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}
// An 8-bit RGBA (or RGB) PNG of the pixels.
export function encodePng(width, height, rgba, alpha = true) {
  const bands = alpha ? 4 : 3;
  const rows = Buffer.alloc((width * bands + 1) * height);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x)
      for (let b = 0; b < bands; ++b)
        rows[y * (width * bands + 1) + 1 + x * bands + b] = rgba[(y * width + x) * 4 + b];
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;
  header[9] = alpha ? 6 : 2;
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4E, 0x47, 13, 10, 26, 10]), chunk('IHDR', header),
                        chunk('IDAT', zlib.deflateSync(rows)), chunk('IEND', Buffer.alloc(0))]);
}

function picture(width, height, pixel) {
  const rgba = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) rgba.set(pixel(x, y), (y * width + x) * 4);
  return rgba;
}

// Opaque: bands of grey and colour, a disc, a diagonal.
const scene = picture(300, 40, (x, y) => {
  const inDisc = (x - 220) ** 2 + (y - 20) ** 2 < 15 ** 2;
  if (inDisc) return [250, 240, 30, 255];
  if (Math.abs(x - 3 * y) < 2) return [0, 0, 0, 255];
  return [(x * 255 / 300) | 0, (y * 6) & 255, ((x + y) * 3) & 255, 255];
});
// A white mark on transparent: a ring with soft edges.
const mark = picture(120, 60, (x, y) => {
  const r = Math.hypot(x - 60, y - 30);
  const a = Math.max(0, Math.min(255, Math.round((12 - Math.abs(r - 20)) * 64)));
  return [255, 255, 255, a];
});
const svg = '<svg xmlns="http://www.w3.org/2000/svg" width="200" height="50" viewBox="0 0 200 50">' +
  '<rect x="5" y="5" width="190" height="40" fill="none" stroke="#000" stroke-width="4"/>' +
  '<circle cx="40" cy="25" r="14" fill="#888"/>' +
  '<text x="70" y="36" font-size="28" font-family="sans-serif">DL1QV</text></svg>';

// ---- memory: the peak resident size of the browser's processes, from /proc
export function browserPids(browser) {
  const dataDir = browser.process().spawnargs.find((a) => a.startsWith('--user-data-dir='));
  return fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p)).filter((pid) => {
    try {
      return fs.readFileSync(`/proc/${pid}/cmdline`, 'latin1').includes(dataDir);
    } catch (e) {
      return false;
    }
  });
}
export function statusKb(pid, field) {
  const line = fs.readFileSync(`/proc/${pid}/status`, 'latin1').split('\n').find((l) => l.startsWith(field));
  return line ? Number(line.split(/\s+/)[1]) : 0;
}
// Resets each process's peak (VmHWM) to its present size; false where that is not allowed.
export function resetPeaks(pids) {
  try {
    for (const pid of pids) fs.writeFileSync(`/proc/${pid}/clear_refs`, '5');
    return true;
  } catch (e) {
    return false;
  }
}

// ---- the native tool
// The page's batch work speaks English; so does the tool it is held against, whatever the
// developer's locale.
function tool(t, folder, args) {
  const run = spawnSync(t.tool, args, { cwd: folder, encoding: 'latin1', env: { ...process.env, LC_ALL: 'C' } });
  return { status: run.status, stdout: run.stdout, stderr: run.stderr };
}

function same(a, b) {
  return a !== null && b !== null && Buffer.from(a).equals(Buffer.from(b));
}

// The page's call, its result as plain values; a rejection as { error }.
async function call(page, method, ...args) {
  return page.evaluate(async (m, list) => {
    const unwrap = (v) => (v instanceof Uint8Array ? { bytes: Array.from(v) } : v);
    try {
      const args = list.map((a) => (a && a.bytes ? new Uint8Array(a.bytes) : a));
      const result = await window.quenvard[m](...args);
      if (result instanceof Uint8Array) return unwrap(result);
      if (Array.isArray(result)) return result;
      if (result && typeof result === 'object') {
        const out = {};
        for (const [k, v] of Object.entries(result)) out[k] = unwrap(v);
        if (result.pixels) out.pixels = Object.assign({}, result.pixels, { rgba: Array.from(result.pixels.rgba) });
        return out;
      }
      return result;
    } catch (e) {
      return { error: e.message };
    }
  }, method, args.map((a) => (a instanceof Uint8Array || Buffer.isBuffer(a) ? { bytes: Array.from(a) } : a)));
}

const bytesOf = (r) => (r && r.bytes ? Buffer.from(r.bytes) : null);

async function editorStore(page) {
  return Buffer.from(await page.evaluate(() => Array.from(Module.qvBatch.editorStore())));
}

// Tool options for the page's import options.
function toolArgs(options) {
  const args = [];
  if (options.logo !== undefined) args.push('--logo', String(options.logo));
  if (options.film) args.push('--film');
  if (options.row0) args.push('--row0');
  if (options.fit) args.push(options.fit === true ? '--fit' : `--fit=${options.fit}`);
  if (options.dither) args.push('--dither', options.dither);
  if (options.invert) args.push('--invert');
  if (options.opaque) args.push('--opaque');
  if (options.stretch) args.push('--stretch');
  return args;
}

// The page imports; the tool imports the pixels the page decoded (or the file itself).
async function importCase(page, t, folder, what, bytes, options, sameFile) {
  const done = await call(page, 'importPicture', bytes, Object.assign({ take: false }, options));
  if (done.error) return t.check(false, `${what}: the page imports it (${done.error})`);
  let input = path.join(folder, `${what}.png`);
  if (sameFile) {
    fs.writeFileSync(input, bytes);
  } else {
    // The pixels the page decoded, as the library read them.
    const p = done.pixels || await page.evaluate(async (b) => {
      const bitmap = await createImageBitmap(new Blob([new Uint8Array(b)]),
                                             { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
      const c = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
      c.drawImage(bitmap, 0, 0);
      const data = c.getImageData(0, 0, bitmap.width, bitmap.height).data;
      return { width: bitmap.width, height: bitmap.height, rgba: Array.from(data) };
    }, Array.from(bytes));
    fs.writeFileSync(input, encodePng(p.width, p.height, p.rgba));
  }
  const native = tool(t, folder, ['import', input, ...toolArgs(options), '-o', `${what}.LGO`]);
  const nativeStore = native.status === 0 ? fs.readFileSync(path.join(folder, `${what}.LGO`)) : null;
  t.check(same(bytesOf({ bytes: done.store.bytes }), nativeStore),
          `${what}: the page's store equals quenvard-tool import of the same pixels ${JSON.stringify(options)}`);
  return bytesOf({ bytes: done.store.bytes });
}

export async function checkBatch(browser, t) {
  const folder = path.join(t.temp, 'batch');
  fs.mkdirSync(folder, { recursive: true });
  const context = await browser.createBrowserContext();
  const page = await openEditor(context, t);
  try {
    await page.waitForFunction(() => window.quenvard && Module.calledRun, { timeout: 30000 });
    t.check(!(await page.evaluate(() => 'QuenvardBatch' in window)), 'the batch part waits until it is needed');

    // ---- import through the API: PNG (the same file), a photo JPEG, a mark on transparent, SVG
    const scenePng = encodePng(300, 40, scene, false);
    for (const options of [{}, { logo: 2, fit: true, dither: 'floyd-steinberg' },
                           { fit: 'stretch', dither: 'ordered', invert: true, row0: true },
                           { film: true }])
      await importCase(page, t, folder, 'scene', scenePng, options, true);
    const jpeg = Buffer.from(await page.evaluate(async () => {
      const canvas = new OffscreenCanvas(400, 120);
      const c = canvas.getContext('2d');
      const g = c.createLinearGradient(0, 0, 400, 120);
      g.addColorStop(0, '#123'), g.addColorStop(0.5, '#c84'), g.addColorStop(1, '#eef');
      c.fillStyle = g;
      c.fillRect(0, 0, 400, 120);
      c.fillStyle = '#fff';
      c.beginPath(), c.arc(300, 60, 40, 0, 7), c.fill();
      const blob = await canvas.convertToBlob({ type: 'image/jpeg', quality: 0.9 });
      return Array.from(new Uint8Array(await blob.arrayBuffer()));
    }));
    const photoStore = await importCase(page, t, folder, 'photo', jpeg, { fit: true, dither: 'floyd-steinberg' });
    await importCase(page, t, folder, 'photo', jpeg, { logo: 1 });
    const markPng = encodePng(120, 60, mark);
    await importCase(page, t, folder, 'mark', markPng, {});
    await importCase(page, t, folder, 'mark', markPng, { fit: true, logo: 3 });
    await importCase(page, t, folder, 'mark', markPng, { opaque: true, stretch: true });
    await importCase(page, t, folder, 'svg', Buffer.from(svg), { fit: true, dither: 'ordered' });
    await importCase(page, t, folder, 'svg', Buffer.from(svg), {});

    // ---- import through the controls, taken by the editor as one undo step
    const controls = { logo: 1, fit: true, dither: 'floyd-steinberg' };
    fs.writeFileSync(path.join(folder, 'SCENE.PNG'), scenePng);
    tool(t, folder, ['import', 'SCENE.PNG', ...toolArgs(controls), '-o', 'CONTROLS.LGO']);
    const before = await editorStore(page);
    await page.click('#batch-tools summary');
    await (await page.$('#import-panel [name="picture"]')).uploadFile(path.join(folder, 'SCENE.PNG'));
    await page.select('#import-panel [name="target"]', '1');
    await page.select('#import-panel [name="fit"]', 'aspect');
    await page.select('#import-panel [name="dither"]', 'floyd-steinberg');
    await page.waitForFunction(() => !document.querySelector('#import-panel img').hidden &&
                               document.querySelector('#import-panel .result').textContent.includes('scaled'),
                               { timeout: 10000 });
    await page.waitForFunction(() => !document.querySelector('#import-panel [name="take"]').disabled);
    await page.click('#import-panel [name="take"]');
    await page.waitForFunction(() => document.querySelector('#import-panel .result').textContent.includes('übernommen'),
                               { timeout: 10000 });
    const taken = await editorStore(page);
    t.check(same(taken, fs.readFileSync(path.join(folder, 'CONTROLS.LGO'))),
            'the controls\' import is quenvard-tool import\'s store, taken by the editor');
    await page.focus('#screen');
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyZ');
    await page.keyboard.up('Control');
    await t.settle(page);
    t.check(same(await editorStore(page), before), 'Ctrl+Z takes the import back in one step');

    // ---- export: PNG and GIF bytes as the tool writes them
    const film = Buffer.alloc(storeBytes);
    for (let i = 0; i < storeBytes; ++i) film[i] = (i * 131 + (i >> 5) * 7) & 255;
    fs.writeFileSync(path.join(folder, 'R.FLM'), film);
    t.check((await call(page, 'writeFile', 'R.FLM', film)) === undefined, 'writeFile keeps a file');
    t.check((await call(page, 'files')).includes('R.FLM'), 'files() lists it');
    t.check(same(bytesOf(await call(page, 'readFile', 'R.FLM')), film), 'readFile gives its bytes back');
    for (const [options, args] of [[{}, []], [{ logo: 2, scale: 3, colors: 'editor' }, ['--logo', '2', '--scale', '3', '--colors', 'editor']],
                                   [{ frame: 13, scale: 5 }, ['--frame', '13', '--scale', '5']]]) {
      const mine = bytesOf(await call(page, 'exportPng', Object.assign({ file: 'R.FLM' }, options)));
      tool(t, folder, ['export', 'R.FLM', ...args, '-o', 'out.png']);
      t.check(same(mine, fs.readFileSync(path.join(folder, 'out.png'))),
              `exportPng ${JSON.stringify(options)} is quenvard-tool export's bytes`);
    }
    // A photo's dithered logo at scale 16: long runs and repeated rows, in blocks of dynamic codes.
    fs.writeFileSync(path.join(folder, 'PHOTO.LGO'), photoStore);
    await call(page, 'writeFile', 'PHOTO.LGO', photoStore);
    for (const [options, args] of [[{ scale: 16 }, ['--scale', '16']], [{ logo: 0, scale: 16 }, ['--logo', '0', '--scale', '16']]]) {
      const mine = bytesOf(await call(page, 'exportPng', Object.assign({ file: 'PHOTO.LGO' }, options)));
      tool(t, folder, ['export', 'PHOTO.LGO', ...args, '-o', 'photo.png']);
      t.check(same(mine, fs.readFileSync(path.join(folder, 'photo.png'))),
              `exportPng of a photo's logo ${JSON.stringify(options)} is quenvard-tool export's bytes`);
    }
    const gif = bytesOf(await call(page, 'exportGif', { file: 'R.FLM', scale: 2 }));
    tool(t, folder, ['film', 'R.FLM', '--scale', '2', '-o', 'out.gif']);
    t.check(same(gif, fs.readFileSync(path.join(folder, 'out.gif'))), 'exportGif is quenvard-tool film\'s bytes');
    const editorPng = bytesOf(await call(page, 'exportPng', {}));
    fs.writeFileSync(path.join(folder, 'EDITOR.LGO'), await editorStore(page));
    tool(t, folder, ['export', 'EDITOR.LGO', '-o', 'editor.png']);
    t.check(same(editorPng, fs.readFileSync(path.join(folder, 'editor.png'))),
            'exportPng of the editor\'s store is the tool\'s export of that store');

    // ---- EPROM images, through the API and the form, and read back
    const logos = fs.readFileSync(path.join(folder, 'scene.LGO'));
    fs.writeFileSync(path.join(folder, 'A.LGO'), logos);
    await call(page, 'writeFile', 'A.LGO', logos);
    for (const format of ['bin', 'ihex', 'srec']) {
      const mine = await call(page, 'eprom', { type: '27C256', files: ['A.LGO', 'R.FLM'], format });
      const native = tool(t, folder, ['eprom', '--type', '27C256', 'A.LGO', 'R.FLM', '--format', format, '-o', `E.${format}`]);
      t.check(same(bytesOf({ bytes: mine.bytes && mine.bytes.bytes }), fs.readFileSync(path.join(folder, `E.${format}`))) &&
              mine.map === native.stdout, `eprom ${format}: the tool's bytes and layout map`);
    }
    await page.select('#eprom-panel [name="type"]', '27C512');
    await page.$eval('#eprom-panel [name="files"]', (f) => { f.value = 'A.LGO R.FLM R.FLM A.LGO'; });
    await page.$eval('#eprom-panel [name="output"]', (f) => { f.value = 'FORM.BIN'; });
    await page.click('#eprom-panel [name="build"]');
    await page.waitForFunction(() => document.querySelector('#eprom-panel .result').textContent.includes('crc32'));
    const shownMap = await page.$eval('#eprom-panel .result', (r) => r.textContent);
    const formNative = tool(t, folder, ['eprom', '--type', '27C512', 'A.LGO', 'R.FLM', 'R.FLM', 'A.LGO', '-o', 'FORM.BIN']);
    t.check(same(bytesOf(await call(page, 'readFile', 'FORM.BIN')), fs.readFileSync(path.join(folder, 'FORM.BIN'))) &&
            shownMap === formNative.stdout, 'the EPROM form writes the tool\'s image and shows its map');

    const unpackFolder = path.join(folder, 'unpack');
    fs.mkdirSync(unpackFolder);
    fs.copyFileSync(path.join(folder, 'FORM.BIN'), path.join(unpackFolder, 'BACK.BIN'));
    const nativeUnpack = tool(t, unpackFolder, ['unpack', 'BACK.BIN']);
    const unpacked = await call(page, 'unpack', fs.readFileSync(path.join(folder, 'FORM.BIN')), { name: 'BACK.BIN' });
    const nativeFiles = fs.readdirSync(unpackFolder).filter((n) => n !== 'BACK.BIN').sort();
    t.check(!unpacked.error && nativeFiles.length > 0 &&
            JSON.stringify([...unpacked.files].sort()) === JSON.stringify(nativeFiles),
            `unpack writes the files the tool writes (${unpacked.error || unpacked.files})`);
    let equal = nativeFiles.length > 0;
    for (const name of nativeFiles)
      equal = equal && same(bytesOf(await call(page, 'readFile', name)), fs.readFileSync(path.join(unpackFolder, name)));
    t.check(equal && unpacked.report.join('\n') + '\n' === nativeUnpack.stdout,
            'the read-back files and report are the tool\'s');

    // ---- faults: the tool's messages
    const bad = Buffer.from('no picture at all, just words\n');
    fs.writeFileSync(path.join(folder, 'bad.png'), bad);
    const badPicture = await call(page, 'importPicture', bad, { name: 'bad.png' });
    const badNative = tool(t, folder, ['import', 'bad.png', '-o', 'x.LGO']);
    t.check(badPicture.error === badNative.stderr.split('\n')[0],
            `a bad picture is refused with the tool's message (${badPicture.error})`);
    const badImage = Buffer.alloc(5000, 0x41);
    fs.writeFileSync(path.join(folder, 'BAD.BIN'), badImage);
    const badUnpack = await call(page, 'unpack', badImage, { name: 'BAD.BIN' });
    const badUnpackNative = tool(t, folder, ['unpack', 'BAD.BIN', '-o', 'badout']);
    t.check(badUnpack.error && badUnpack.error === badUnpackNative.stderr.split('\n')[0],
            `a bad EPROM image is refused with the tool's message (${badUnpack.error})`);
    const badEprom = await call(page, 'eprom', { type: '27C999', files: ['A.LGO', 'R.FLM'] });
    const badEpromNative = tool(t, folder, ['eprom', '--type', '27C999', 'A.LGO', 'R.FLM', '-o', 'x.bin']);
    t.check(badEprom.error === badEpromNative.stderr.split('\n')[0], `an unknown EPROM type: the tool's message (${badEprom.error})`);

    // ---- the large photo: time and memory of one import, fitted and dithered
    const pids = browserPids(browser);
    const photo = await page.evaluate(async (w, h) => {
      const canvas = new OffscreenCanvas(w, h);
      const c = canvas.getContext('2d');
      const g = c.createRadialGradient(w / 2, h / 2, 10, w / 2, h / 2, w / 2);
      g.addColorStop(0, '#fe9'), g.addColorStop(1, '#214');
      c.fillStyle = g;
      c.fillRect(0, 0, w, h);
      for (let i = 0; i < 400; ++i) {
        c.fillStyle = `hsl(${i * 37 % 360},60%,${30 + i % 50}%)`;
        c.fillRect((i * 7919) % w, (i * 104729) % h, 200, 120);
      }
      window.qvPhoto = new Uint8Array(await (await canvas.convertToBlob({ type: 'image/jpeg', quality: 0.92 })).arrayBuffer());
      return window.qvPhoto.length;
    }, photoWidth, photoHeight);
    await new Promise((r) => setTimeout(r, 1000));
    const resident = pids.map((pid) => statusKb(pid, 'VmRSS:'));
    const peaks = resetPeaks(pids);
    const ms = await page.evaluate(async () => {
      const start = performance.now();
      await window.quenvard.importPicture(window.qvPhoto, { fit: true, dither: 'floyd-steinberg', take: false });
      return performance.now() - start;
    });
    let grown = 0;
    pids.forEach((pid, i) => { grown += Math.max(0, statusKb(pid, 'VmHWM:') - resident[i]); });
    t.report.push(`import of a ${photoWidth} x ${photoHeight} JPEG (${(photo / 1e6).toFixed(1)} MB), fit and ` +
                  `Floyd-Steinberg: ${ms.toFixed(0)} ms` +
                  (peaks ? `, the browser's memory at most ${(grown / 1024).toFixed(0)} MB above where it was` : ''));
  } finally {
    await context.close();
  }
}
