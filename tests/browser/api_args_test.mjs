// window.quenvard's arguments: each bad call rejects with a line as quenvard-tool prints it (the
// tool's own where it can be given the same), before the batch module or the folder sees the
// bytes; good calls still work; and a name of 10,000 characters in a message leaves the page as
// wide as a phone's screen.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

import { browserPids, encodePng, resetPeaks, statusKb } from './batch_test.mjs';
import { openEditor } from './storage_test.mjs';

const longName = 'L'.repeat(10000) + '.LGO';
const shownLong = 'L'.repeat(40) + '…';
const notBytes = 'is not bytes (a Uint8Array, an ArrayBuffer or a typed array)';
const storeSize = 'bytes: a logo or film file has 8192 bytes';
const largestFile = 64 << 20;

// Each bad call and the line it rejects with ('resolved' for the one that must not); `tool` is
// the tool's command line that prints the same line.
const badCalls = {
  'a 1-byte store': { message: `--store: 1 ${storeSize}` },
  'a 100,000-byte store': { message: `--store: 100000 ${storeSize}` },
  'a text as the store': { message: `--store: abc ${notBytes}` },
  'a number as the store': { message: `--store: 100000 ${notBytes}` },
  'an array as the film\'s store': { message: `--store: an array ${notBytes}` },
  'NUL in a name': { message: 'A\\x00B.LGO: not a file name of the page: the name holds control character 0, which the editor cannot show' },
  'TAB in a name': { message: 'A\\x09B.LGO: not a file name of the page: the name holds control character 9, which the editor cannot show' },
  'U+202E in a name': { message: 'A\\u202eB.LGO: not a file name of the page: the name holds the character "\\u202e", which the editor cannot show' },
  'a 10,004-character name': { message: `${shownLong}: not a file name of the page: the name is longer than 255 characters` },
  'a path as the name': { message: 'a/B.LGO: not a file name of the page: the name holds a path (/ or \\)' },
  'a text as the bytes': { message: `writeFile: abc ${notBytes}` },
  'no name': { message: 'writeFile: no file name' },
  'a file over 64 MiB': { message: `BIG.BIN: ${largestFile + 1} bytes: too large` },
  'fit: constructor': { message: '--fit: constructor not in {aspect,stretch}', tool: ['import', 'P.PNG', '-o', 'x.LGO', '--fit=constructor'] },
  'dither: __proto__': { message: '--dither: __proto__ not in {none,floyd-steinberg,ordered}', tool: ['import', 'P.PNG', '-o', 'x.LGO', '--dither', '__proto__'] },
  'logo: null': { message: '--logo: Value null not in range 0 to 3', tool: ['import', 'P.PNG', '-o', 'x.LGO', '--logo', 'null'] },
  'logo: 4': { message: '--logo: Value 4 not in range 0 to 3', tool: ['export', 'A.LGO', '-o', 'x.png', '--logo', '4'] },
  'logo: "2"': { message: '--logo: Value "2" not in range 0 to 3' },
  'frame: true': { message: '--frame: Value true not in range 0 to 15', tool: ['export', 'A.LGO', '-o', 'x.png', '--frame', 'true'] },
  'colors: constructor': { message: '--colors: constructor not in {grey,editor}', tool: ['film', 'A.LGO', '-o', 'x.gif', '--colors', 'constructor'] },
  'scale: 2.5': { message: '--scale: Value 2.5 not in range 1 to 32', tool: ['film', 'A.LGO', '-o', 'x.gif', '--scale', '2.5'] },
  'invert: "yes"': { message: '--invert: yes is not true or false' },
  'an unknown option': { message: 'The following argument was not expected: --bogus', tool: ['export', 'A.LGO', '-o', 'x.png', '--bogus'] },
  'files: "X"': { message: '--files: X is not a list of file names' },
  'format: toString': { message: '--format: toString not in {bin,ihex,srec}', tool: ['eprom', '--type', '27C128', '--format', 'toString', '-o', 'x.bin', 'A.LGO', 'A.LGO'] },
  'an inherited option': { message: 'resolved' },
};

// Runs every bad call in the page; what each ended with ('resolved' or its message), and the
// names the folder holds after them.
function runBadCalls(page, png) {
  return page.evaluate(async (pngBytes, long) => {
    const q = window.quenvard, picture = new Uint8Array(pngBytes), store = new Uint8Array(8192);
    const calls = {
      'a 1-byte store': () => q.exportPng({ store: new Uint8Array(1) }),
      'a 100,000-byte store': () => q.exportPng({ store: new Uint8Array(100000) }),
      'a text as the store': () => q.exportPng({ store: 'abc' }),
      'a number as the store': () => q.exportPng({ store: 100000 }),
      'an array as the film\'s store': () => q.exportGif({ store: [] }),
      'NUL in a name': () => q.writeFile('A\0B.LGO', store),
      'TAB in a name': () => q.writeFile('A\tB.LGO', store),
      'U+202E in a name': () => q.writeFile('A\u202eB.LGO', store),
      'a 10,004-character name': () => q.writeFile(long, store),
      'a path as the name': () => q.writeFile('a/B.LGO', store),
      'a text as the bytes': () => q.writeFile('TEXT.LGO', 'abc'),
      'no name': () => q.writeFile(undefined, store),
      'a file over 64 MiB': () => q.writeFile('BIG.BIN', new Uint8Array((64 << 20) + 1)),
      'fit: constructor': () => q.importPicture(picture, { fit: 'constructor', take: false }),
      'dither: __proto__': () => q.importPicture(picture, { dither: '__proto__', take: false }),
      'logo: null': () => q.importPicture(picture, { logo: null, take: false }),
      'logo: 4': () => q.exportPng({ store, logo: 4 }),
      'logo: "2"': () => q.exportPng({ store, logo: '2' }),
      'frame: true': () => q.exportPng({ store, frame: true }),
      'colors: constructor': () => q.exportGif({ store, colors: 'constructor' }),
      'scale: 2.5': () => q.exportGif({ store, scale: 2.5 }),
      'invert: "yes"': () => q.importPicture(picture, { invert: 'yes', take: false }),
      'an unknown option': () => q.exportPng({ store, bogus: 1 }),
      'files: "X"': () => q.eprom({ type: '27C128', files: 'X' }),
      'format: toString': () => q.eprom({ type: '27C128', files: ['A.LGO', 'A.LGO'], format: 'toString' }),
      // Only the object's own values are read: an inherited one is not seen.
      'an inherited option': () => q.importPicture(picture, Object.assign(Object.create({ fit: 'constructor' }),
                                                                          { take: false })),
    };
    const ended = {};
    for (const [name, run] of Object.entries(calls)) {
      try {
        await run();
        ended[name] = 'resolved';
      } catch (e) {
        ended[name] = e instanceof Error ? e.message : `a non-Error: ${e}`;
      }
    }
    return { ended, files: await q.files() };
  }, Array.from(png), longName);
}

export async function checkApiArgs(browser, t) {
  const folder = path.join(t.temp, 'apiargs');
  fs.mkdirSync(folder, { recursive: true });
  const png = encodePng(64, 8, new Uint8Array(64 * 8 * 4).fill(255));
  fs.writeFileSync(path.join(folder, 'P.PNG'), png);
  fs.writeFileSync(path.join(folder, 'A.LGO'), Buffer.alloc(8192));
  const tool = path.join(path.dirname(t.headless), 'quenvard-tool');
  const context = await browser.createBrowserContext();
  try {
    const page = await openEditor(context, t);
    await page.evaluate(() => window.quenvard.writeFile('A.LGO', new Uint8Array(8192)));

    // ---- importPicture of 1 GB: refused before anything is copied
    const pids = browserPids(browser);
    const before = pids.map((pid) => statusKb(pid, 'VmRSS:'));
    const peaks = resetPeaks(pids);
    const huge = await page.evaluate(async () => {
      try {
        await window.quenvard.importPicture(new Uint8Array(1e9), { take: false });
        return 'resolved';
      } catch (e) {
        return e.message;
      }
    });
    let grown = 0;
    pids.forEach((pid, i) => { grown += Math.max(0, statusKb(pid, 'VmHWM:') - before[i]); });
    t.check(huge === 'quenvard-tool: picture: 1000000000 bytes: too large',
            `importPicture of 1e9 bytes rejects with the tool's "too large" (${huge})`);
    if (peaks) {
      t.check(grown < 200 * 1024, `... and the browser's memory grows by ${(grown / 1024).toFixed(0)} MB, not a GB`);
      t.report.push(`importPicture of 1e9 bytes refused: the browser's peak memory ${(grown / 1024).toFixed(0)} MB above where it was`);
    }

    // ---- the bad calls
    const { ended, files } = await runBadCalls(page, png);
    for (const [what, want] of Object.entries(badCalls)) {
      const got = ended[what];
      const line = want.message === 'resolved' ? want.message : `quenvard-tool: ${want.message}`;
      t.check(got === line, `${what}: ${line} (${got.slice(0, 200)})`);
      if (!want.tool) continue;
      const native = spawnSync(tool, want.tool, { cwd: folder, encoding: 'utf8' });
      const said = native.stderr.split('\n')[0];
      t.check(said === line, `${what}: the tool says the same (${said})`);
    }
    const kept = files.filter((name) => name !== 'A.LGO');
    t.check(kept.length === 0, `no bad call leaves a file in the folder (${kept.map((n) => n.slice(0, 20))})`);

    // ---- good calls: bytes as Uint8Array, ArrayBuffer or a view; options of their types
    const good = await page.evaluate(async (pngBytes) => {
      const q = window.quenvard, picture = new Uint8Array(pngBytes);
      const buffer = new ArrayBuffer(8192);
      new Uint8Array(buffer).fill(0x55);
      const wide = new Uint8Array(8194).fill(0xAA);
      wide[0] = wide[8193] = 1;
      await q.writeFile('BUF.LGO', buffer);
      await q.writeFile('VIEW.LGO', new DataView(wide.buffer, 1, 8192));
      await q.writeFile('Ärger_ß.LGO', new Uint8Array(8192));
      const read = Array.from(await q.readFile('VIEW.LGO'));
      const pngOut = await q.exportPng({ store: buffer, logo: 2, scale: 2, colors: 'editor' });
      const gif = await q.exportGif({ store: new Uint8Array(8192), output: 'FILM.GIF' });
      const imported = await q.importPicture(picture.buffer, { fit: 'aspect', dither: 'ordered', logo: 1,
                                                               invert: false, take: false, name: 'P.PNG' });
      const fitted = await q.importPicture(picture, { fit: true, film: true, take: false, name: 'A\u202eB.PNG' });
      const eprom = await q.eprom({ type: '27C128', files: ['BUF.LGO', 'VIEW.LGO'], noFill: true });
      return {
        view: read.length === 8192 && read.every((b) => b === 0xAA),
        png: String.fromCharCode(...pngOut.subarray(1, 4)), gif: String.fromCharCode(...gif.subarray(0, 3)),
        report: imported.report.join(' '), film: fitted.store.length, eprom: eprom.map.length > 0,
        reordering: fitted.report[0],
        files: await q.files(),
      };
    }, Array.from(png));
    t.check(good.view, 'writeFile takes a DataView\'s bytes, exactly those');
    t.check(good.png === 'PNG' && good.gif === 'GIF', `exportPng and exportGif take an 8192-byte store (${good.png}, ${good.gif})`);
    t.check(good.report.startsWith('P.PNG: 64 x 8 pixels') && good.film === 8192,
            `importPicture takes an ArrayBuffer and typed options (${good.report})`);
    t.check(good.reordering.startsWith('A\\u202eB.PNG: 64 x 8 pixels'),
            `a picture's name that would reorder the report is written out (${good.reordering})`);
    t.check(good.eprom && ['BUF.LGO', 'VIEW.LGO', 'FILM.GIF', 'Ärger_ß.LGO'].every((n) => good.files.includes(n)),
            `good names are kept, eprom builds from them (${good.files})`);

    // ---- a file kept from before the name rules: listed escaped and short, left out of the
    // tool's folder
    const legacy = await page.evaluate(async (long) => {
      FS.writeFile('/quenvard/files/OLD\u202eX\tY' + long, new Uint8Array(8192));
      Module.qvPage.refreshFiles();
      const row = [...document.querySelectorAll('#files li span')].find((s) => s.textContent.startsWith('OLD'));
      const built = await window.quenvard.eprom({ type: '27C128', files: ['A.LGO', 'A.LGO'] });
      return { row: row ? row.textContent : null, map: built.map.length };
    }, longName);
    t.check(legacy.row === `OLD\\u202eX\\x09Y${'L'.repeat(25)}… (8192 Bytes)` && legacy.map > 0,
            `a name kept from before is listed escaped and short (${legacy.row})`);

    // ---- uploads: a 10,000-character name, a reordering one and a file over 64 MiB, at 360 px
    await page.setViewport({ width: 360, height: 740 });
    const upload = await page.evaluate(async (long) => {
      const message = document.getElementById('upload-message');
      message.textContent = '';
      const transfer = new DataTransfer();
      transfer.items.add(new File(['x'], long));
      transfer.items.add(new File(['x'], 'EVIL\u202eGPJ.LGO'));
      transfer.items.add(new File([new Uint8Array((64 << 20) + 1)], 'BIG.BIN'));
      document.getElementById('screen').dispatchEvent(
        new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
      for (let i = 0; i < 200 && !message.textContent; ++i) await new Promise((r) => setTimeout(r, 25));
      await new Promise((r) => requestAnimationFrame(r));
      return { text: message.textContent, width: document.documentElement.scrollWidth, viewport: innerWidth };
    }, longName);
    t.check(upload.text.startsWith(`„${shownLong}“ nicht übernommen: der Name ist länger als 255 Zeichen.`) &&
            upload.text.length < 400 && !upload.text.includes('\u202e') && upload.text.includes('EVIL\\u202eGPJ.LGO') &&
            upload.text.includes('„BIG.BIN“ nicht übernommen: die Datei ist größer als 64 MiB.'),
            `a refused upload's message names the file short and escaped (${upload.text.length} characters: ${upload.text})`);
    t.check(upload.width <= upload.viewport, `at ${upload.viewport} px the page stays ${upload.width} px wide`);
    // A picture's long name is shortened in the tool's message, and the batch panel's result
    // wraps a line without spaces rather than widen the page.
    const wrapped = await page.evaluate(async () => {
      const error = await window.quenvard.importPicture(new Uint8Array(10),
                                                        { name: 'W'.repeat(300), take: false }).catch((e) => e.message);
      const frame = () => new Promise((r) => requestAnimationFrame(r));
      document.querySelector('#batch-tools').open = true;
      await frame();
      const before = document.documentElement.scrollWidth;
      document.querySelector('#import-panel .result').textContent = 'Z'.repeat(2000);
      await frame();
      return { error, before, width: document.documentElement.scrollWidth };
    });
    t.check(wrapped.error.startsWith(`quenvard-tool: ${'W'.repeat(40)}…: `),
            `a picture's long name is shortened in the tool's message (${wrapped.error})`);
    t.check(wrapped.width <= wrapped.before,
            `a 2000-character line in the batch panel leaves the page ${wrapped.width} px wide (${wrapped.before} without)`);
  } finally {
    await context.close();
  }
}
