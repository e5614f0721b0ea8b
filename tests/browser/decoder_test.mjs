// Pictures that ask the browser's decoders for far more than their size, imported in the page:
// each is refused or imported within a bound on the browser's memory while the editor keeps
// taking keys; imports asked for at once all settle, each with its own result; the panel's
// preview is that of the options it shows. Runs in a fresh browser context of its own.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { browserPids, encodePng, resetPeaks, statusKb } from './batch_test.mjs';
import { openEditor } from './storage_test.mjs';

// What an import may add to the browser's processes: the largest picture the page decodes
// (2^25 pixels, 128 MiB) with the copies around it.
const maxGrowthMb = 300;

// ---- the pictures, made here
function pngChunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(zlib.crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

// A 1-bit grey PNG of all black: tiny packed, 4 bytes a pixel decoded.
function blackPng(width, height) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 1;
  const rows = Buffer.alloc((Math.ceil(width / 8) + 1) * height);
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4E, 0x47, 13, 10, 26, 10]), pngChunk('IHDR', header),
                        pngChunk('IDAT', zlib.deflateSync(rows, { level: 9 })), pngChunk('IEND', Buffer.alloc(0))]);
}

// A GIF of `frames` frames of 1 x 1 pixel on a screen of width x height.
function manyFrameGif(width, height, frames) {
  const screen = Buffer.alloc(13 + 6);
  screen.write('GIF89a', 0, 'latin1');
  screen.writeUInt16LE(width, 6);
  screen.writeUInt16LE(height, 8);
  screen[10] = 0x80;  // a table of two colours: black, white
  screen.fill(0xff, 16, 19);
  const frame = Buffer.from([0x21, 0xf9, 4, 0, 1, 0, 0, 0, 0x2c, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0]);
  return Buffer.concat([screen, ...Array(frames).fill(frame), Buffer.from([0x3b])]);
}

// A GIF of `frames` frames of width x height in four greys, each its own pattern. Its LZW codes
// are 3 bits wide: a clear code before every two pixels keeps the table from growing.
function patternGif(width, height, frames) {
  const screen = Buffer.alloc(13 + 12);
  screen.write('GIF89a', 0, 'latin1');
  screen.writeUInt16LE(width, 6);
  screen.writeUInt16LE(height, 8);
  screen[10] = 0x81;  // a table of four colours
  [0, 85, 170, 255].forEach((grey, i) => screen.fill(grey, 13 + 3 * i, 16 + 3 * i));
  const parts = [screen];
  for (let f = 0; f < frames; ++f) {
    const codes = [];
    for (let i = 0; i < width * height; ++i) {
      if (i % 2 === 0) codes.push(4);
      const x = i % width, y = Math.floor(i / width);
      codes.push(((x >> (f + 2)) + (y >> 2) + f) & 3);
    }
    codes.push(5);
    const packed = [];
    let bits = 0, held = 0;
    for (const code of codes) {
      bits |= code << held, held += 3;
      while (held >= 8) packed.push(bits & 255), bits >>= 8, held -= 8;
    }
    if (held) packed.push(bits);
    const blocks = [];
    for (let at = 0; at < packed.length; at += 255)
      blocks.push(Buffer.from([Math.min(255, packed.length - at), ...packed.slice(at, at + 255)]));
    const descriptor = Buffer.alloc(10);
    descriptor[0] = 0x2c;
    descriptor.writeUInt16LE(width, 5);
    descriptor.writeUInt16LE(height, 7);
    parts.push(Buffer.from([0x21, 0xf9, 4, 0, 10, 0, 0, 0]), descriptor, Buffer.from([2]), ...blocks,
               Buffer.from([0]));
  }
  return Buffer.concat([...parts, Buffer.from([0x3b])]);
}

// The headers of pictures that quenvard-tool's decoders hold whole, past its bound: an
// interlaced RGBA PNG, a progressive 4:2:0 JPEG, a lossy WebP (clipped, not fitted). The data
// after them is none.
function segment(marker, data) {
  const head = Buffer.from([0xff, marker, 0, 0]);
  head.writeUInt16BE(data.length + 2, 2);
  return Buffer.concat([head, data]);
}
const heldWhole = {
  'interlaced.png': () => {
    const header = Buffer.from([0, 0, 0, 0, 0, 0, 0, 0, 8, 6, 0, 0, 1]);
    header.writeUInt32BE(2600, 0), header.writeUInt32BE(2600, 4);
    return Buffer.concat([Buffer.from([0x89, 0x50, 0x4E, 0x47, 13, 10, 26, 10]), pngChunk('IHDR', header),
                          pngChunk('IDAT', zlib.deflateSync(Buffer.alloc(64))), pngChunk('IEND', Buffer.alloc(0))]);
  },
  'progressive.jpg': () => {
    const frame = Buffer.from([8, 0, 0, 0, 0, 3, 1, 0x22, 0, 2, 0x11, 0, 3, 0x11, 0]);
    frame.writeUInt16BE(3000, 1), frame.writeUInt16BE(3000, 3);
    return Buffer.concat([Buffer.from([0xff, 0xd8]), segment(0xdb, Buffer.alloc(65, 1).fill(0, 0, 1)),
                          segment(0xc2, frame), segment(0xc4, Buffer.from([0, 1, ...Array(15).fill(0), 0])),
                          segment(0xda, Buffer.from([1, 1, 0, 0, 0, 0])), Buffer.alloc(16), Buffer.from([0xff, 0xd9])]);
  },
  'lossy.webp': () => {
    const frame = Buffer.concat([Buffer.from([0x10, 2, 0, 0x9d, 1, 0x2a, 0xdc, 5, 0xdc, 5]), Buffer.alloc(32)]);
    const body = Buffer.concat([Buffer.from('WEBPVP8 '), Buffer.alloc(4), frame]);
    body.writeUInt32LE(frame.length, 8);
    const riff = Buffer.concat([Buffer.from('RIFF'), Buffer.alloc(4), body]);
    riff.writeUInt32LE(body.length, 4);
    return riff;
  },
};

// 19 levels of groups of 10 uses of the level below: 10^19 rectangles drawn.
function nestedUseSvg() {
  let text = '<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><defs>' +
             '<rect id="l0" width="1" height="1"/>';
  for (let level = 1; level <= 19; ++level)
    text += `<g id="l${level}">` + `<use href="#l${level - 1}"/>`.repeat(10) + '</g>';
  return Buffer.from(text + '</defs><use href="#l19"/></svg>');
}

// ---- in the page
function settled(page) {
  return page.waitForFunction(() => window.qvImports && window.qvImports.every((r) => r), { timeout: 120000 })
    .then(() => page.evaluate(() => window.qvImports));
}

// Starts imports at once in the page (without waiting for them): each settles into
// window.qvImports as { report, store } or { error }.
function startImports(page, jobs) {
  return page.evaluate((list) => {
    window.qvImports = list.map(() => null);
    list.forEach((job, i) => {
      window.quenvard.importPicture(new Uint8Array(job.bytes), job.options).then(
        (done) => (window.qvImports[i] = { report: done.report, store: Array.from(done.store) }),
        (error) => (window.qvImports[i] = { error: error.message }));
    });
  }, jobs.map((j) => ({ bytes: Array.from(j.bytes), options: j.options })));
}

async function editorStore(page) {
  return Buffer.from(await page.evaluate(() => Array.from(Module.qvBatch.editorStore())));
}

// One import, measured: the key typed meanwhile must be taken (it moves the cursor), the
// browser's memory must stay within the bound.
async function bomb(browser, page, t, what, bytes, options, expected) {
  const pids = browserPids(browser);
  // The picture in the page first: the figures are the import's alone.
  await page.evaluate((list) => (window.qvPicture = new Uint8Array(list)), Array.from(bytes));
  await new Promise((r) => setTimeout(r, 300));
  const resident = pids.map((pid) => statusKb(pid, 'VmRSS:'));
  const peaks = resetPeaks(pids);
  const keys = await page.evaluate(() => {
    // The longest the page's thread goes without a frame meanwhile, for the report.
    const gaps = window.qvGaps = { longest: 0, last: performance.now(), on: true };
    const tick = (now) => {
      gaps.longest = Math.max(gaps.longest, now - gaps.last);
      gaps.last = now;
      if (gaps.on) requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
    return Module.qvPage.stats.keyToFrameMs.length;
  });
  const start = Date.now();
  await page.evaluate((o) => {
    window.qvImports = [null];
    window.quenvard.importPicture(window.qvPicture, o).then(
      (done) => (window.qvImports[0] = { report: done.report }),
      (error) => (window.qvImports[0] = { error: error.message }));
  }, Object.assign({ take: false, name: what }, options));
  await page.keyboard.press('ArrowRight');
  const answered = await page.waitForFunction((n) => Module.qvPage.stats.keyToFrameMs.length > n,
                                              { timeout: 30000 }, keys).then(() => true, () => false);
  const [result] = await settled(page);
  const ms = Date.now() - start;
  const gap = await page.evaluate(() => (window.qvGaps.on = false, window.qvGaps.longest));
  let grown = 0;
  pids.forEach((pid, i) => { grown += Math.max(0, statusKb(pid, 'VmHWM:') - resident[i]); });
  t.check(answered, `${what}: the editor takes a key while the picture is imported`);
  if (expected.error)
    t.check(result.error === `quenvard-tool: ${what}: ${expected.error}`, `${what}: refused (${result.error})`);
  else
    t.check(result.report && result.report[0].startsWith(`${what}: ${expected.report}`),
            `${what}: imported (${result.report || result.error})`);
  if (peaks)
    t.check(grown / 1024 < maxGrowthMb, `${what}: the browser's memory grows by ${(grown / 1024).toFixed(0)} MB, within ${maxGrowthMb} MB`);
  t.report.push(`${what} (${(bytes.length / 1024).toFixed(0)} KB): ${result.error ? 'refused' : 'imported'} in ${ms} ms, ` +
                `the page's thread at most ${gap.toFixed(0)} ms without a frame` +
                (peaks ? `, the browser's memory at most ${(grown / 1024).toFixed(0)} MB above where it was` : ''));
}

export async function checkDecoders(browser, t) {
  const context = await browser.createBrowserContext();
  const page = await openEditor(context, t);
  try {
    await page.waitForFunction(() => window.quenvard && Module.calledRun, { timeout: 30000 });
    // Pictures are decoded off the editor's thread: the page's own decoders are never called.
    await page.evaluate(() => {
      window.qvDecodes = 0;
      const decodeBitmap = window.createImageBitmap;
      window.createImageBitmap = (...args) => (++window.qvDecodes, decodeBitmap(...args));
      if (window.ImageDecoder)
        window.ImageDecoder = class extends window.ImageDecoder {
          constructor(...args) {
            super(...args);
            ++window.qvDecodes;
          }
        };
    });
    // ---- the bombs, and the largest picture the page decodes
    await bomb(browser, page, t, 'uses.svg', nestedUseSvg(), {},
               { error: 'exceeded more than 500000 referenced elements' });
    // Tags in a comment or CDATA are no elements; 25,000 real ones are too many.
    const rects = '<rect width="1" height="1"/>'.repeat(25000);
    const rectSvg = (inside) => Buffer.from('<svg xmlns="http://www.w3.org/2000/svg" width="90" height="20">' +
                                            inside + '<rect width="40" height="10"/></svg>');
    await bomb(browser, page, t, 'comment.svg', rectSvg(`<!-- ${rects} -->`), {}, { report: '90 x 20 pixels, SVG' });
    await bomb(browser, page, t, 'cdata.svg', rectSvg(`<style><![CDATA[${rects}]]></style>`), {},
               { report: '90 x 20 pixels, SVG' });
    await bomb(browser, page, t, 'rects.svg', rectSvg(rects), {},
               { error: 'too large for an SVG picture: more than 20000 elements' });
    await bomb(browser, page, t, 'frames.gif', manyFrameGif(10000, 10000, 10000), { film: true, fit: true },
               { error: '10000 x 10000 pixels: too large; a GIF picture is decoded whole, at most 5033164 pixels' });
    await bomb(browser, page, t, 'black.png', blackPng(16000, 16000), { fit: true },
               { error: '16000 x 16000 pixels: too large; in the browser a picture is decoded whole, at most 33554432 pixels' });
    await bomb(browser, page, t, 'edge.png', blackPng(5792, 5792), { fit: true, dither: 'ordered' },
               { report: '5792 x 5792 pixels, PNG, scaled to 31 x 31' });
    await bomb(browser, page, t, 'frames2.gif', manyFrameGif(2000, 2000, 300), { film: true, fit: true },
               { report: '2000 x 2000 pixels, GIF, 300 frames, scaled to 31 x 31' });
    // The browser is given the frames quenvard-tool reads, 4097.
    await bomb(browser, page, t, 'count.gif', manyFrameGif(100, 100, 100000), { film: true, fit: true },
               { report: '100 x 100 pixels, GIF, 4097 frames, scaled to 31 x 31' });

    t.check((await page.evaluate(() => window.qvDecodes)) === 0,
            "the pictures were decoded off the editor's thread");

    const folder = path.join(t.temp, 'decoders');
    fs.mkdirSync(folder, { recursive: true });
    const tool = (args) => spawnSync(path.join(path.dirname(t.headless), 'quenvard-tool'), args,
                                     { cwd: folder, encoding: 'latin1' });

    // ---- what the tool's decoders hold whole: refused by the page as by the tool
    for (const [name, make] of Object.entries(heldWhole)) {
      fs.writeFileSync(path.join(folder, name), make());
      const native = tool(['import', name, '-o', 'HELD.LGO']).stderr.split('\n')[0];
      await startImports(page, [{ bytes: make(), options: { take: false, name: name } }]);
      const [mine] = await settled(page);
      t.check(native.includes('is decoded whole') && mine.error === native,
              `${name} is refused as quenvard-tool refuses it (${mine.error})`);
    }

    // ---- an animation's frames, one at a time, give the store quenvard-tool import gives
    const film = patternGif(100, 40, 3);
    fs.writeFileSync(path.join(folder, 'film.gif'), film);
    for (const [options, args] of [[{ film: true }, ['--film']], [{ film: true, fit: true }, ['--film', '--fit']]]) {
      await startImports(page, [{ bytes: film, options: Object.assign({ take: false, name: 'film.gif' }, options) }]);
      const [mine] = await settled(page);
      const native = tool(['import', 'film.gif', ...args, '-o', 'FILM.FLM']);
      t.check(native.status === 0 && mine.store && Buffer.from(mine.store).equals(fs.readFileSync(path.join(folder, 'FILM.FLM'))),
              `an animation imported ${JSON.stringify(options)} is quenvard-tool import's store (${mine.error || mine.report[0]})`);
    }

    // ---- imports asked for at once: each settles, as it would alone, and each store is taken
    const wide = encodePng(300, 40, Buffer.alloc(300 * 40 * 4, 200), false);
    const mark = encodePng(60, 30, Buffer.from(Array.from({ length: 60 * 30 * 4 }, (_, i) => (i % 4 === 3 ? 255 : (i * 7) & 255))));
    const jobs = [{ bytes: wide, options: { logo: 1, name: 'wide.png' } },
                  { bytes: mark, options: { logo: 2, fit: true, dither: 'floyd-steinberg', name: 'mark.png' } }];
    const alone = [];
    for (const job of jobs) {
      await startImports(page, [{ bytes: job.bytes, options: Object.assign({ take: false }, job.options) }]);
      alone.push((await settled(page))[0]);
    }
    const base = await editorStore(page);
    await startImports(page, jobs);
    const together = await settled(page);
    t.check(together.every((r, i) => r.report && r.report.join('\n') === alone[i].report.join('\n')),
            `two imports at once both settle with their own reports (${together.map((r) => r.error || r.report[0]).join('; ')})`);
    // Each landed in its logo: the first import's logo survives the second.
    const taken = await editorStore(page);
    const logo = (store, n) => Buffer.from(store).subarray(n * 2048, (n + 1) * 2048);
    t.check([1, 2].every((n, i) => logo(taken, n).equals(logo(alone[i].store, n))) &&
            logo(taken, 0).equals(logo(base, 0)) && logo(taken, 3).equals(logo(base, 3)),
            'the editor took both stores, one after the other');

    // ---- the panel: options changed right after choosing the picture
    await page.click('#batch-tools summary');
    await page.evaluate((bytes) => {
      const file = new File([new Uint8Array(bytes)], 'mark.png', { type: 'image/png' });
      const transfer = new DataTransfer();
      transfer.items.add(file);
      const field = document.querySelector('#import-panel [name="picture"]');
      field.files = transfer.files;
      field.dispatchEvent(new Event('change'));
      setTimeout(() => {
        for (const [name, value] of [['fit', 'stretch'], ['dither', 'ordered'], ['target', '3']]) {
          const select = document.querySelector(`#import-panel [name="${name}"]`);
          select.value = value;
          select.dispatchEvent(new Event('change'));
        }
      }, 20);
    }, Array.from(mark));
    await page.waitForFunction(() => !document.querySelector('#import-panel [name="take"]').disabled, { timeout: 30000 });
    await new Promise((r) => setTimeout(r, 500));  // any stale preview would show by now
    // The preview's pixels against those of the export of an import with the options shown.
    const preview = await page.evaluate(async (bytes) => {
      const pixels = async (source) => {
        const bitmap = await createImageBitmap(source);
        const c = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
        c.drawImage(bitmap, 0, 0);
        return Array.from(c.getImageData(0, 0, bitmap.width, bitmap.height).data).join();
      };
      const image = document.querySelector('#import-panel img');
      await image.decode();
      const done = await window.quenvard.importPicture(new Uint8Array(bytes),
        { name: 'mark.png', logo: 3, fit: 'stretch', dither: 'ordered', take: false });
      const png = await window.quenvard.exportPng({ scale: 2, colors: 'editor', logo: 3, store: done.store });
      return { report: document.querySelector('#import-panel .result').textContent,
               wanted: done.report.join('\n'),
               same: (await pixels(image)) === (await pixels(new Blob([png], { type: 'image/png' }))) };
    }, Array.from(mark));
    t.check(preview.report === preview.wanted && preview.same,
            `the panel's preview is that of the options it shows (${preview.report.split('\n')[0]})`);
  } finally {
    await context.close();
  }
}
