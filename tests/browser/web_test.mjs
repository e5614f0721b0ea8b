// Drives the web build in Debian's headless Chromium and holds it against the native headless
// driver: the same key session must give the same screen and the same files.
// Usage: node --no-experimental-fetch web_test.mjs --web BUILD-WEB --headless QUENVARD-HEADLESS
// Chromium is found on PATH (chromium, chromium-browser) or named by QUENVARD_CHROMIUM.
// QUENVARD_BROWSER_DUMP=FOLDER writes the page and native screens (raw RGB) of a mismatch there.
import { spawnSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

import { readIndexedPng } from './png.mjs';
import { checkApiArgs } from './api_args_test.mjs';
import { checkBatch } from './batch_test.mjs';
import { checkDecoders } from './decoder_test.mjs';
import { checkStorage } from './storage_test.mjs';
import { checkUploads } from './upload_test.mjs';
import { checkPhone, keybarExtra, touchScript } from './touch_test.mjs';
import { checkOffline } from './offline_test.mjs';
import { measureStartUp } from './speed_test.mjs';
import { checkStorageTrust } from './storage_trust_test.mjs';
import { checkTrustPage, pagePolicy } from './page_trust_test.mjs';

const seed = 7;
// Groups of checks that need only a browser and the page: QUENVARD_BROWSER_ONLY=a,b runs just
// those (and skips the session, which the native shots are made for).
const groups = {};
groups.decoders = checkDecoders;
groups.apiargs = checkApiArgs;
groups.storagetrust = checkStorageTrust;
groups.trustpage = checkTrustPage;
const onlyGroups = (process.env.QUENVARD_BROWSER_ONLY || '').split(',').filter(Boolean);
// The page's code with the batch library's work: import, export, EPROM images.
const maxRawBytes = 550 * 1024;
const maxPackedBytes = 190 * 1024;
const idleMeasureMs = 5000;
// The page's own work after its start (it registers its service worker a second after the
// load) is over by then: idle is the blink alone.
const startTailMs = 2000;
const width = 640, height = 480;

// Draw, choose a font, letter a call sign, drag, save logo and film, export a BMP, build an
// EPROM image.
const session =
  '<Space><Right><Right><Right><Down><Down><Left><Space>3<Right>4<Down><Down>' +
  'q<Right><Enter>aDL1QV<Enter>z3<Right>sSESSION.LGO<Enter>SSESSION.BMP<Enter>' +
  '<Tab>2<Right>1sSESSION.FLM<Enter><Tab>' +
  'e27c128<Enter><Enter><Enter>SESSION.BIN<Enter>';
const sessionFiles = ['SESSION.BIN', 'SESSION.BMP', 'SESSION.FLM', 'SESSION.LGO'];
// The file uploaded into the page, made by the native program from other keys.
const uploadMaker = '<End>4<Up>4<Up>4<Home>2sUPLOAD.LGO<Enter>';
const load = 'lUPLOAD.LGO<Enter>';
const quit = '<Esc>j';
// The session history: a run that ends without saving, then a start with --recover.
const historyKeys = '<Down>3<Right>3<Right>3<Tab>';
const historyIdleMs = 2500;
// Film playback in a tab: Alt+PgUp / Alt+PgDn and the page's buttons stand for Ctrl+PgUp /
// Ctrl+PgDn; the key typed at once after each stops it after its first step. Some redraws
// depend on whether a key is already waiting, so the native run pauses where the page settles.
const settled = '<wait 300>';
const filmForward = `<Tab>${settled}<C-PgUp>x${settled}<C-PgUp>x${settled}`;
const filmBack = `<C-PgDn>x${settled}<C-PgDn>x${settled}`;
// The mouse, back in logo mode with paint shade 3: a click in the strip, the wheel, a click in
// the edit window, a drag that paints, a right click that picks a shade. The page's drag moves
// in steps; the editor paints every cell on the line between two positions, so a straight drag
// paints the same cells as the driver's pixel by pixel.
const mouseSteps = [
  ['key', '<Tab>3'], ['click', 300, 360], ['wheel', -2], ['click', 100, 100],
  ['drag', 40, 200, 200, 200], ['rclick', 120, 100],
];
const mouseScript = mouseSteps.map((step) => {
  const [kind, ...values] = step;
  return (kind === 'key' ? values[0] : `<${kind} ${values.join(' ')}>`) + settled;
}).join('');

function option(name) {
  const i = process.argv.indexOf(name);
  if (i < 0 || i + 1 >= process.argv.length) throw new Error(`missing ${name}`);
  return path.resolve(process.argv[i + 1]);
}

function findChromium() {
  if (process.env.QUENVARD_CHROMIUM) return process.env.QUENVARD_CHROMIUM;
  for (const folder of (process.env.PATH || '').split(':'))
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(folder, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  throw new Error('no chromium on PATH; set QUENVARD_CHROMIUM');
}

const webDir = option('--web');
const headless = option('--headless');
const temp = fs.mkdtempSync(path.join(os.tmpdir(), 'quenvard-browser-'));
const failures = [];
const report = [];

function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

// ---- the native side
let nativeRuns = 0;
function runNative(script, folder, extraFiles = {}, args = [], env = {}) {
  fs.mkdirSync(folder, { recursive: true });
  for (const [name, bytes] of Object.entries(extraFiles)) fs.writeFileSync(path.join(folder, name), bytes);
  const keys = path.join(temp, `keys-${++nativeRuns}.txt`);
  fs.writeFileSync(keys, script);
  const home = path.join(temp, 'home');
  fs.mkdirSync(home, { recursive: true });
  const run = spawnSync(headless, ['--seed', String(seed), '--keys', keys, '--', ...args], {
    cwd: folder,
    env: { ...process.env, HOME: home, XDG_STATE_HOME: path.join(home, 'state'), ...env },
    encoding: 'utf8',
  });
  if (run.status !== 0) throw new Error(`quenvard-headless ended with ${run.status}: ${run.stdout}`);
  return folder;
}

// The screen after the script, once in each blink phase.
function nativeShots(script, folder, extraFiles = {}, args = [], env = {}) {
  // A shot after each of three tenths of a second: the blink colours alternate by tenths.
  const shots = [0, 1, 2].map((i) => path.join(temp, `shot-${nativeRuns}-${i}.png`));
  runNative(script + shots.map((shot) => `<wait 100><shot ${shot}>`).join(''), folder, extraFiles,
            args, env);
  return shots.map((shot) => readIndexedPng(fs.readFileSync(shot)).rgb);
}

// ---- the page's side
const mimeTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.gz': 'application/octet-stream',
  '.css': 'text/css',
};
const served = ['index.html', 'quenvard.css', 'page_start.js', 'quenvard.js', 'quenvard.wasm', 'quenvard-sw.js', 'quenvard.webmanifest',
                'quenvard-192.png', 'quenvard-512.png', 'quenvard-fonts.gz', 'quenvard_batch.js',
                'quenvard_batch.wasm', 'quenvard_import.js'];
// Loaded when the page first needs it.
const batchFiles = ['quenvard_batch.js', 'quenvard_batch.wasm'];
// The page's code, sent pre-compressed.
const packedFiles = ['index.html', 'quenvard.css', 'page_start.js', 'quenvard.js', 'quenvard.wasm', 'quenvard-sw.js', 'quenvard.webmanifest'];
// What the server sends: `build` set to another name serves a new build, as a new release
// would be: its page and service worker carry the name, `files` (name to bytes) replaces files,
// and its worker lists each file's hash as served, but for the files named in `unlisted` (a
// release whose upload broke off).
const serving = { build: '', offline: false, files: {}, unlisted: [] };
const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');

function servedBytes(name) {
  const built = fs.readFileSync(path.join(webDir, name));
  if (!serving.build) return built;
  if (serving.files[name]) return serving.files[name];
  if (name === 'index.html') return Buffer.concat([built, Buffer.from(`\n<!-- ${serving.build} -->\n`)]);
  if (name !== 'quenvard-sw.js') return built;
  let text = built.toString();
  for (const file of served.filter((f) => f !== name && !serving.unlisted.includes(f)))
    text = text.replace(sha256(fs.readFileSync(path.join(webDir, file))), sha256(servedBytes(file)));
  const version = /const version = '(\w+)'/.exec(text)[1];
  return Buffer.from(`${text.replace(version, sha256(serving.build).slice(0, version.length))}\n// ${serving.build}\n`);
}

// Every file goes with the page's Content-Security-Policy: the whole run is under it.
function serve() {
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://localhost').pathname.slice(1) || 'index.html';
    if (!served.includes(name) || serving.offline) {
      response.writeHead(404, { 'Content-Security-Policy': pagePolicy }).end();
      return;
    }
    const file = path.join(webDir, name);
    const gzip = /\bgzip\b/.test(request.headers['accept-encoding'] || '') && fs.existsSync(`${file}.gz`) && !serving.build;
    const body = gzip ? fs.readFileSync(`${file}.gz`) : servedBytes(name);
    const headers = { 'Content-Type': mimeTypes[path.extname(name)], 'Cache-Control': 'no-cache',
                      'Content-Security-Policy': pagePolicy };
    if (gzip) headers['Content-Encoding'] = 'gzip';
    response.writeHead(200, headers);
    response.end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Whatever the browser reports against the page's Content-Security-Policy, in a page or a worker
// (their log, with what was logged before the test came in), fails a check.
function watchPolicy(browser) {
  const violation = (where, text) => {
    if (/Content.Security.Policy/i.test(text)) check(false, `no Content-Security-Policy violation (${where}: ${text})`);
  };
  const watchLog = (session, where) => {
    session.on('Log.entryAdded', (event) => violation(where, event.entry.text));
    return session.send('Log.enable').catch(() => {});
  };
  browser.on('targetcreated', async (target) => {
    try {
      if (target.type() === 'page') {
        const page = await target.page();
        page.on('console', (message) => violation(target.url(), message.text()));
        // A page's own workers are seen only through the page.
        page.on('workercreated', (worker) => watchLog(worker.client, worker.url()));
      } else if (target.type() === 'service_worker') {
        await watchLog(await target.createCDPSession(), target.url());
      }
    } catch (error) {
      // gone meanwhile
    }
  });
  return browser;
}

const puppeteerKeys = {
  enter: 'Enter', esc: 'Escape', tab: 'Tab', bs: 'Backspace', space: 'Space', right: 'ArrowRight',
  left: 'ArrowLeft', up: 'ArrowUp', down: 'ArrowDown', home: 'Home', end: 'End', pgup: 'PageUp',
  pgdn: 'PageDown', ins: 'Insert', del: 'Delete',
};

async function type(page, script) {
  for (const [, token, character] of script.matchAll(/<([^>]+)>|(.)/gs)) {
    if (character !== undefined) await page.keyboard.type(character);
    else if (token.startsWith('wait ')) await settle(page);
    else if (puppeteerKeys[token.toLowerCase()]) await page.keyboard.press(puppeteerKeys[token.toLowerCase()]);
    else throw new Error(`no key for <${token}>`);
  }
}

// Waits until the editor has taken every key and blinked at least once since (the native
// shots, too, are taken a tenth of a second or more after the last key).
async function settle(page) {
  const idle = () => page.waitForFunction(
    () => Module.qvPage.stats.idle || Module.qvPage.stats.ended, { polling: 20, timeout: 30000 });
  await idle();
  await new Promise((resolve) => setTimeout(resolve, 150));
  await idle();
  await page.evaluate(() => Module.qvPage.synced());
}

async function canvasRgb(page) {
  const rgba = Buffer.from(await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000)
      text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return btoa(text);
  }), 'base64');
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0; i < width * height; ++i) rgba.copy(rgb, i * 3, i * 4, i * 4 + 3);
  return rgb;
}

// Every pixel equals one of the native shots' (they differ only where the cursor blinks).
function sameScreen(canvas, shots, where) {
  let wrong = 0;
  const box = [width, height, -1, -1];
  for (let i = 0; i < width * height; ++i) {
    const fits = shots.some((shot) => shot[i * 3] === canvas[i * 3] &&
                                      shot[i * 3 + 1] === canvas[i * 3 + 1] &&
                                      shot[i * 3 + 2] === canvas[i * 3 + 2]);
    if (fits) continue;
    ++wrong;
    const x = i % width, y = Math.floor(i / width);
    box[0] = Math.min(box[0], x), box[1] = Math.min(box[1], y);
    box[2] = Math.max(box[2], x), box[3] = Math.max(box[3], y);
  }
  if (wrong && where) {
    const at = (image, i) => Array.from(image.subarray(i * 3, i * 3 + 3)).join(',');
    const first = box[1] * width + box[0];
    if (process.env.QUENVARD_BROWSER_DUMP) {
      fs.writeFileSync(`${process.env.QUENVARD_BROWSER_DUMP}/${where}-page.rgb`, canvas);
      shots.forEach((shot, i) => fs.writeFileSync(`${process.env.QUENVARD_BROWSER_DUMP}/${where}-native-${i}.rgb`, shot));
    }
    console.log(`  ${where}: differences within x ${box[0]}..${box[2]}, y ${box[1]}..${box[3]}; ` +
                `first: page ${at(canvas, first)}, native ${shots.map((s) => at(s, first)).join(' / ')}`);
  }
  return wrong;
}

// Pixels inside the box [x0, y0, x1, y1) that match none of the shots.
function differencesIn(canvas, shots, box) {
  let wrong = 0;
  for (let y = box[1]; y < box[3]; ++y)
    for (let x = box[0]; x < box[2]; ++x) {
      const i = (y * width + x) * 3;
      if (!shots.some((s) => s[i] === canvas[i] && s[i + 1] === canvas[i + 1] && s[i + 2] === canvas[i + 2])) ++wrong;
    }
  return wrong;
}
const messageLine = [314, 170, 592, 190];

// A browser that asks for French, then English, gets the page and the editor in English: the
// labels, the hint that "?" shows the keys, and the message line as the native driver shows it
// in English. (The browser runs with --accept-lang=de-DE,de, so that every other check is German.)
async function checkLanguage(browser, url) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(navigator, 'languages', { get: () => ['fr-FR', 'en-GB'] });
  });
  await page.goto(url);
  await page.waitForFunction(() => Module.qvPage.stats.firstFrameMs >= 0, { timeout: 30000 });
  const texts = await page.evaluate(() => ({
    lang: document.documentElement.lang,
    hint: document.getElementById('hint').textContent,
    recover: document.getElementById('recover').textContent,
  }));
  check(texts.lang === 'en', `the page in English for fr-FR, en-GB (${texts.lang})`);
  check(texts.hint === '? shows the keys', `the page names "?" in English (${texts.hint})`);
  check(texts.recover === 'Recover the last session', `labels in English (${texts.recover})`);
  await page.focus('#screen');
  await type(page, 'd');
  await settle(page);
  const shots = nativeShots('d', path.join(temp, 'english'), {}, [],
                            { LC_ALL: 'C.UTF-8', LANGUAGE: 'en' });
  const wrong = differencesIn(await canvasRgb(page), shots, messageLine);
  check(wrong === 0, `"Clear ? (y/n)" on the message line as natively in English (${wrong} pixels)`);
  await page.close();
}

// The texts the page's scripts make follow the same choice, German staying byte for byte:
// the question when an upload's name is taken, the note when it is cancelled, the banner and
// storage line of a browser that refuses its storage; and the paragraphs and tools the page
// shows with markup or builds itself, and a key of the key bar.
const scriptTexts = [
  { languages: ['fr-FR', 'en-GB'], question: 'UP.LGO is in the browser already.',
    both: 'Keep both (the new one as UP_2.LGO)', cancelled: 'UP.LGO: cancelled, the file in the browser stays.',
    blocked: 'No storage in the browser: files stay in this tab only.',
    begin: 'To begin, click (or tap) the picture and press a key; ? shows the help with all keys.',
    batch: 'Import and export pictures, EPROM images', key: 'PgUp', screen: "The editor's screen",
    banner: 'Files cannot be saved in the browser: the browser refuses the storage (UnknownError). ' +
            'The editor runs on; download what you saved.' },
  { languages: ['de-DE', 'en-GB'], question: 'UP.LGO gibt es im Browser schon.',
    both: 'Beide behalten (die neue als UP_2.LGO)', cancelled: 'UP.LGO: abgebrochen, die Datei im Browser bleibt.',
    blocked: 'Kein Speicher im Browser: Dateien bleiben nur in diesem Tab.',
    begin: 'Zum Beginnen auf das Bild klicken (oder tippen) und eine Taste drücken; ? zeigt die Hilfe mit allen Tasten.',
    batch: 'Bilder importieren, exportieren, EPROM-Bilder', key: 'Bild↑', screen: 'Bildschirm des Editors',
    banner: 'Dateien können nicht im Browser gespeichert werden: der Browser verweigert den Speicher ' +
            '(UnknownError). Der Editor läuft weiter; laden Sie Gespeichertes herunter.' },
];

async function checkScriptTexts(browser, url) {
  const upload = path.join(temp, 'language-upload', 'UP.LGO');
  fs.mkdirSync(path.dirname(upload), { recursive: true });
  fs.writeFileSync(upload, 'x');
  for (const want of scriptTexts) {
    const context = await browser.createBrowserContext();
    try {
      const open = async (blockStorage) => {
        const page = await context.newPage();
        await page.evaluateOnNewDocument((languages, block) => {
          Object.defineProperty(navigator, 'languages', { get: () => languages });
          if (!block) return;
          indexedDB.open = function () {
            const opening = { error: new DOMException('denied', 'UnknownError') };
            setTimeout(() => opening.onerror && opening.onerror({ target: opening, preventDefault() {} }), 0);
            return opening;
          };
        }, want.languages, blockStorage);
        await page.goto(url);
        await page.waitForFunction(() => Module.qvPage.stats.firstFrameMs >= 0, { timeout: 30000 });
        return page;
      };
      const page = await open(false);
      const input = await page.$('#upload');
      await input.uploadFile(upload);
      await page.waitForSelector('#files li[data-name="UP.LGO"]', { timeout: 10000 });
      await input.uploadFile(upload);
      await page.waitForSelector('#upload-question[open]', { timeout: 10000 });
      const asked = await page.$eval('#upload-question', (d) => ({
        question: d.querySelector('p').textContent, both: d.querySelector('button[value="both"]').textContent }));
      await page.evaluate(() => { document.getElementById('upload-message').textContent = ''; });
      await page.click('#upload-question button[value="cancel"]');
      await page.waitForFunction(() => document.getElementById('upload-message').textContent !== '', { timeout: 10000 });
      const cancelled = await page.$eval('#upload-message', (m) => m.textContent);
      const label = want.languages[0];
      const paragraphs = await page.evaluate(() => ({
        begin: document.getElementById('begin').textContent.split(/\s+/).join(' '),
        batch: document.querySelector('#batch-tools summary').textContent,
        key: document.querySelector('#keybar button[data-key="x73"]').textContent,
        screen: document.getElementById('screen').getAttribute('aria-label') }));
      check(paragraphs.begin.startsWith(want.begin), `${label}: the page's first paragraph "${paragraphs.begin}"`);
      check(paragraphs.batch === want.batch, `${label}: the batch tools are "${paragraphs.batch}"`);
      check(paragraphs.key === want.key, `${label}: the key bar's page-up key is "${paragraphs.key}"`);
      check(paragraphs.screen === want.screen, `${label}: the screen is labelled "${paragraphs.screen}"`);
      check(asked.question === want.question && asked.both === want.both,
            `${label}: the upload question "${asked.question}" / "${asked.both}"`);
      check(cancelled === want.cancelled, `${label}: the cancelled upload says "${cancelled}"`);
      await page.close();

      const refused = await open(true);
      await refused.waitForFunction(() => !document.getElementById('storage-banner').hidden, { timeout: 15000 })
        .catch(() => {});
      const shown = await refused.evaluate(() => ({
        banner: document.querySelector('#storage-banner .text').textContent,
        line: document.getElementById('storage-state').textContent }));
      check(shown.banner === want.banner, `${label}: the storage banner says "${shown.banner}"`);
      check(shown.line.startsWith(want.blocked), `${label}: the storage line says "${shown.line}"`);
      await refused.close();
    } finally {
      await context.close();
    }
  }
}

async function pageFile(page, name) {
  const base64 = await page.evaluate((n) => {
    const data = FS.readFile('/quenvard/files/' + n);
    let text = '';
    for (const byte of data) text += String.fromCharCode(byte);
    return btoa(text);
  }, name);
  return Buffer.from(base64, 'base64');
}

async function listedFiles(page) {
  return page.$$eval('#files li', (rows) => rows.map((row) => row.dataset.name));
}

async function downloadFile(page, name, folder) {
  // The files panel is drawn anew whenever the browser's storage reports back, which may fall
  // between finding the button and clicking it: then the new button is clicked.
  const button = `#files li[data-name="${name}"] button:first-of-type`;
  for (let attempt = 1; ; ++attempt) {
    try {
      await page.click(button);
      break;
    } catch (e) {
      if (attempt === 5 || !/detached/i.test(String(e))) throw e;
    }
  }
  const target = path.join(folder, name);
  for (let i = 0; i < 200 && !fs.existsSync(target); ++i) await new Promise((r) => setTimeout(r, 25));
  return fs.existsSync(target) ? fs.readFileSync(target) : null;
}

// CPU seconds of the processes whose command line matches, from /proc (ticks of 1/100 s).
function cpuTicks(match) {
  let ticks = 0;
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const command = fs.readFileSync(`/proc/${pid}/cmdline`, 'latin1');
      if (!match(command)) continue;
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'latin1');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      ticks += Number(fields[11]) + Number(fields[12]);
    } catch (e) {
      // a process that ended meanwhile
    }
  }
  return ticks;
}

const playbackMs = 3000;

// Whether the film's frame holds shade 3 at column 0, row 1. A logo file holds four planes of
// 2048 bytes, each in blocks of 32 columns, within them bands of 8 rows, within them bytes of
// four cells, the leftmost in the top bits.
function markedCell(store, frame) {
  const plane = frame >> 2, x = (frame & 3) * 64, y = 1;
  const b = 256 * (x >> 5) + 64 * (y >> 3) + 8 * ((x & 31) >> 2) + (y & 7);
  return ((store[plane * 2048 + b] >> (6 - 2 * (x & 3))) & 3) === 3;
}

async function main() {
  // The page's code as served: every file pre-compressed.
  let raw = 0, packed = 0;
  for (const name of packedFiles) {
    const bytes = fs.readFileSync(path.join(webDir, name));
    const gz = fs.readFileSync(path.join(webDir, `${name}.gz`));
    check(zlib.gunzipSync(gz).equals(bytes), `${name}.gz holds ${name}`);
    raw += bytes.length;
    packed += gz.length;
  }
  const fonts = fs.statSync(path.join(webDir, 'quenvard-fonts.gz')).size;
  const batchPart = batchFiles.reduce((sum, name) => {
    const bytes = fs.readFileSync(path.join(webDir, name));
    return [sum[0] + bytes.length, sum[1] + zlib.gzipSync(bytes, { level: 9 }).length];
  }, [0, 0]);
  report.push(`page code: ${(raw / 1024).toFixed(1)} KB, served ${(packed / 1024).toFixed(1)} KB gzip; ` +
              `font sets ${(fonts / 1024).toFixed(1)} KB gzip; the batch part, loaded when first ` +
              `used: ${(batchPart[0] / 1024).toFixed(1)} KB, ${(batchPart[1] / 1024).toFixed(1)} KB gzip`);
  check(raw <= maxRawBytes, `page code ${raw} bytes within ${maxRawBytes}`);
  check(packed <= maxPackedBytes, `page code ${packed} bytes gzip within ${maxPackedBytes}`);

  const sessionShots = nativeShots(session, path.join(temp, 'native-session'));
  const uploadFile = path.join(runNative(uploadMaker, path.join(temp, 'native-upload')), 'UPLOAD.LGO');
  const uploadBytes = fs.readFileSync(uploadFile);
  const loadShots = nativeShots(session + load, path.join(temp, 'native-load'), { 'UPLOAD.LGO': uploadBytes });
  const forwardShots = nativeShots(filmForward, path.join(temp, 'native-film-forward'));
  const backShots = nativeShots(filmForward + filmBack, path.join(temp, 'native-film-back'));
  const mouseShots = nativeShots(filmForward + filmBack + mouseScript, path.join(temp, 'native-mouse'));
  // Ctrl+Z undoes the drag's painting.
  const undoShots = nativeShots(filmForward + filmBack + mouseScript + `<code 26>${settled}`,
                                path.join(temp, 'native-undo'));
  const historyFolder = runNative(`${historyKeys}<wait ${historyIdleMs}>`, path.join(temp, 'native-history'));
  const recoverShots = nativeShots('', historyFolder, {}, ['--recover']);
  // Film frames and the onion skin: paint frame 0, copy it into frame 1 and paint there,
  // onion skin on both sides, move the frame earlier, insert an empty one, move it later.
  // The page types "<" as a character; the key script names it <lt>. Esc and "n" first, so
  // that whatever the start said about the session before, the message line is clear.
  const framesKeys = ['<Esc>n<Tab>4<Right>4b3<Right>3oo', '<', 'i>'];
  const framesShots = nativeShots(framesKeys.map((k) => (k === '<' ? '<lt>' : k)).join(''),
                                  path.join(temp, 'native-frames'));
  // A save that the browser's storage refuses: the bytes the native program saves, and the
  // screen before it with an empty message line.
  const fullSaveFolder = runNative('2sFULL.LGO<Enter>', path.join(temp, 'native-full'));
  const fullSave = {
    keys: '2sFULL.LGO<Enter>', name: 'FULL.LGO',
    bytes: fs.readFileSync(path.join(fullSaveFolder, 'FULL.LGO')),
    plainShots: nativeShots('2', path.join(temp, 'native-plain')),
  };
  const touchShots = nativeShots(touchScript(settled), path.join(temp, 'native-touch'));
  const keybarShots = nativeShots(session + keybarExtra, path.join(temp, 'native-keybar'));
  const quitFolder = runNative(session + load + quit, path.join(temp, 'native-quit'),
                               { 'UPLOAD.LGO': uploadBytes });

  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/?seed=${seed}`;
  // Chromium keeps its own files in HOME too (certificate store, caches): a folder of ours.
  const home = path.join(temp, 'chromium-home');
  fs.mkdirSync(home);
  const env = { ...process.env, HOME: home, XDG_CONFIG_HOME: path.join(home, 'config'),
                XDG_CACHE_HOME: path.join(home, 'cache') };
  const launch = (profileFolder) => {
    const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                  '--disable-background-networking', '--disable-component-update', '--disable-sync',
                  `--user-data-dir=${profileFolder}`, '--accept-lang=de-DE,de'];
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    return puppeteer.launch({ executablePath: findChromium(), args, env, pipe: true }).then(watchPolicy);
  };
  const profile = path.join(temp, 'profile');
  if (onlyGroups.length) {
    // A quick run of some groups alone, each in a fresh browser.
    try {
      for (const name of onlyGroups) {
        if (!groups[name]) throw new Error(`no browser test group "${name}"`);
        const browser = await launch(path.join(temp, `profile-${name}`));
        try {
          await groups[name](browser, { url, temp, check, type, settle, report, listedFiles, pageFile, serving, headless });
        } finally {
          await browser.close();
        }
      }
    } finally {
      server.close();
    }
    return;
  }
  report.push(...await measureStartUp(launch, url, temp));
  const browser = await launch(profile);
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1400, height: 1100 });
    page.on('pageerror', (error) => check(false, `no page error (${error.message})`));
    page.on('dialog', (dialog) => dialog.accept());
    const client = await page.createCDPSession();
    const downloads = path.join(temp, 'downloads');
    fs.mkdirSync(downloads);
    await client.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });

    await page.goto(url);
    await page.waitForFunction(() => Module.qvPage.stats.firstFrameMs >= 0, { timeout: 30000 });
    const firstFrame = await page.evaluate(() => Module.qvPage.stats.firstFrameMs);
    report.push(`first frame: ${firstFrame.toFixed(0)} ms after navigation`);
    const scale = await page.$eval('#screen', (c) => c.clientWidth * devicePixelRatio / c.width);
    check(Number.isInteger(scale) && scale >= 1, `whole-number scale (${scale})`);

    await page.focus('#screen');
    await type(page, session);
    await settle(page);
    const wrongSession = sameScreen(await canvasRgb(page), sessionShots, 'session');
    check(wrongSession === 0, `canvas after the session equals the native screen (${wrongSession} pixels differ)`);

    for (const name of sessionFiles) {
      const native = fs.readFileSync(path.join(temp, 'native-session', name));
      const downloaded = await downloadFile(page, name, downloads);
      check(downloaded !== null && native.equals(downloaded), `downloaded ${name} equals the native file`);
    }

    const input = await page.$('#upload');
    await input.uploadFile(uploadFile);
    await page.waitForSelector('#files li[data-name="UPLOAD.LGO"]', { timeout: 10000 });
    await page.focus('#screen');
    await type(page, load);
    await settle(page);
    const wrongLoad = sameScreen(await canvasRgb(page), loadShots, 'load');
    check(wrongLoad === 0, `uploaded UPLOAD.LGO loads as natively (${wrongLoad} pixels differ)`);

    await type(page, quit);
    await page.waitForFunction(() => Module.qvPage.stats.ended, { timeout: 30000 });
    await page.evaluate(() => Module.qvPage.synced());
    const backup = await pageFile(page, 'BACKUP.LGO');
    check(backup.equals(fs.readFileSync(path.join(quitFolder, 'BACKUP.LGO'))),
          'BACKUP.LGO written on quitting equals the native one');

    await page.reload();
    await page.waitForFunction(() => Module.qvPage.stats.firstFrameMs >= 0, { timeout: 30000 });
    const reloadFrame = await page.evaluate(() => Module.qvPage.stats.firstFrameMs);
    report.push(`first frame after a reload: ${reloadFrame.toFixed(0)} ms`);
    await page.waitForSelector('#files li[data-name="SESSION.LGO"]', { timeout: 10000 });
    const listed = await listedFiles(page);
    for (const name of [...sessionFiles, 'UPLOAD.LGO', 'BACKUP.LGO'])
      check(listed.includes(name), `${name} is there again after a reload`);
    for (const name of sessionFiles) {
      const kept = await pageFile(page, name);
      check(kept.equals(fs.readFileSync(path.join(temp, 'native-session', name))),
            `${name} kept its bytes across the reload`);
    }

    await page.click('#files li[data-name="UPLOAD.LGO"] button:last-of-type');
    await page.evaluate(() => Module.qvPage.synced());
    check(!(await listedFiles(page)).includes('UPLOAD.LGO'), 'the files panel deletes UPLOAD.LGO');

    await page.focus('#screen');
    await settle(page);
    const altKey = async (key) => {
      await page.keyboard.down('Alt');
      await page.keyboard.press(key);
      await page.keyboard.up('Alt');
    };
    await type(page, '<Tab>');
    await settle(page);
    await altKey('PageUp');
    await type(page, 'x');
    await settle(page);
    await page.click('#film-forward');
    await type(page, 'x');
    await settle(page);
    const wrongForward = sameScreen(await canvasRgb(page), forwardShots, 'film forward');
    check(wrongForward === 0, `Alt+PgUp and the forward button play the film (${wrongForward} pixels differ)`);
    await altKey('PageDown');
    await type(page, 'x');
    await settle(page);
    await page.click('#film-backward');
    await type(page, 'x');
    await settle(page);
    const wrongBack = sameScreen(await canvasRgb(page), backShots, 'film backward');
    check(wrongBack === 0, `Alt+PgDn and the backward button play it backwards (${wrongBack} pixels differ)`);

    const box = await page.$eval('#screen', (c) => {
      const r = c.getBoundingClientRect();
      return { left: r.left, top: r.top, scale: r.width / c.width };
    });
    const at = (x, y) => [box.left + (x + 0.5) * box.scale, box.top + (y + 0.5) * box.scale];
    for (const [kind, ...values] of mouseSteps) {
      if (kind === 'key') {
        await type(page, values[0]);
      } else if (kind === 'click' || kind === 'rclick') {
        await page.mouse.click(...at(values[0], values[1]), { button: kind === 'click' ? 'left' : 'right' });
      } else if (kind === 'drag') {
        await page.mouse.move(...at(values[0], values[1]));
        await page.mouse.down();
        await page.mouse.move(...at(values[2], values[3]), { steps: 20 });
        await page.mouse.up();
      } else if (kind === 'wheel') {
        await page.mouse.move(...at(320, 240));
        await page.mouse.wheel({ deltaY: -100 * values[0] });
      }
      await settle(page);
    }
    const wrongMouse = sameScreen(await canvasRgb(page), mouseShots, 'mouse');
    check(wrongMouse === 0, `clicks, a drag, a right click and the wheel act as natively (${wrongMouse} pixels differ)`);
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyZ');
    await page.keyboard.up('Control');
    await settle(page);
    const undoShows = sameScreen(undoShots[0], mouseShots, null) > 0;
    check(undoShows, 'the undone drag shows on the screen');
    const wrongUndo = sameScreen(await canvasRgb(page), undoShots, 'undo');
    check(wrongUndo === 0, `Ctrl+Z undoes as natively (${wrongUndo} pixels differ)`);

    // Key to frame: cursor moves, each redrawing the edit window.
    await page.focus('#screen');
    await settle(page);
    await page.evaluate(() => { Module.qvPage.stats.keyToFrameMs.length = 0; });
    for (let i = 0; i < 20; ++i) {
      await page.keyboard.press(i % 2 ? 'ArrowLeft' : 'ArrowRight');
      await new Promise((r) => setTimeout(r, 30));
    }
    await settle(page);
    const delays = (await page.evaluate(() => Module.qvPage.stats.keyToFrameMs)).sort((a, b) => a - b);
    if (delays.length)
      report.push(`key to frame: median ${delays[delays.length >> 1].toFixed(2)} ms, ` +
                  `max ${delays[delays.length - 1].toFixed(2)} ms over ${delays.length} keys`);

    // The session history keeps what was typed before the tab went away; the page's button
    // starts again with --recover, as the driver's run with --recover does.
    await page.reload();
    await page.waitForFunction(() => Module.qvPage.stats.firstFrameMs >= 0, { timeout: 30000 });
    await page.focus('#screen');
    await type(page, historyKeys);
    await settle(page);
    await new Promise((resolve) => setTimeout(resolve, historyIdleMs));
    await page.evaluate(() => Module.qvPage.synced());
    const historyFiles = await page.evaluate(() => {
      try { return FS.readdir('/quenvard/state/quenvard').filter((n) => !n.startsWith('.')).length; }
      catch (e) { return 0; }
    });
    check(historyFiles > 0, `the session history is kept in the browser (${historyFiles} entries)`);
    await page.reload();
    await page.waitForFunction(() => Module.qvPage.stats.firstFrameMs >= 0, { timeout: 30000 });
    await Promise.all([page.waitForNavigation(), page.click('#recover')]);
    await page.waitForFunction(() => Module.qvPage.stats.firstFrameMs >= 0, { timeout: 30000 });
    await settle(page);
    const wrongRecover = sameScreen(await canvasRgb(page), recoverShots, 'recover');
    check(wrongRecover === 0, `the recover button brings the session back as --recover does (${wrongRecover} pixels differ)`);

    // Idle: the blink alone, ten changes a second.
    const renderer = (command) => command.includes(profile) && command.includes('--type=renderer');
    const everything = (command) => command.includes(profile);
    const ticksPerSecond = 100;
    await new Promise((r) => setTimeout(r, startTailMs));
    const start = [cpuTicks(renderer), cpuTicks(everything), Date.now()];
    await new Promise((r) => setTimeout(r, idleMeasureMs));
    const seconds = (Date.now() - start[2]) / 1000;
    const share = (ticks) => (100 * ticks / ticksPerSecond / seconds).toFixed(1);
    report.push(`idle CPU: renderer ${share(cpuTicks(renderer) - start[0])} % of a core, ` +
                `all Chromium processes ${share(cpuTicks(everything) - start[1])} %`);

    // The frame commands and the onion skin, in a fresh page, as natively.
    await page.reload();
    await page.waitForFunction(() => Module.qvPage.stats.firstFrameMs >= 0, { timeout: 30000 });
    await page.focus('#screen');
    for (const keys of framesKeys) {
      if (keys === '<') await page.keyboard.type('<');
      else await type(page, keys);
    }
    await settle(page);
    const wrongFrames = sameScreen(await canvasRgb(page), framesShots, 'frames');
    check(wrongFrames === 0, `o, b, <, i and > act in the page as natively (${wrongFrames} pixels differ)`);

    // Playback at its rate: 3 s of Alt+PgUp from frame 0 of a fresh page are 15 frames (one
    // either way). The key that stops it, then "4" marks the frame reached; the backup
    // written on quitting tells which.
    await page.reload();
    await page.waitForFunction(() => Module.qvPage.stats.firstFrameMs >= 0, { timeout: 30000 });
    await page.focus('#screen');
    await type(page, '<Tab>');
    await settle(page);
    await altKey('PageUp');
    await new Promise((r) => setTimeout(r, playbackMs));
    await type(page, 'x4');
    await type(page, quit);
    await page.waitForFunction(() => Module.qvPage.stats.ended, { timeout: 30000 });
    await page.evaluate(() => Module.qvPage.synced());
    const played = await pageFile(page, 'BACKUP.LGO');
    const marked = [];
    for (let frame = 0; frame < 16; ++frame)
      if (markedCell(played, frame)) marked.push(frame);
    const steps = marked.length === 1 ? (marked[0] || 16) : -1;
    check(Math.abs(steps - playbackMs / 200) <= 1,
          `3 s of playback in the page are 15 frames (${steps} steps)`);

    await checkStorage(browser, {
      url, temp, check, type, settle, canvasRgb, sameScreen, differencesIn, messageLine,
      listedFiles, pageFile, historyIdleMs, fullSave,
    });
    await checkUploads(browser, { url, temp, check, listedFiles, pageFile });
    await checkPhone(browser, {
      url, check, settle, canvasRgb, sameScreen, session, sessionShots, touchShots, keybarShots,
    });
    await checkOffline(browser, { url, check, type, settle, listedFiles, serving });
    await checkLanguage(browser, url);
    await checkScriptTexts(browser, url);
    // quenvard-tool beside the headless driver, as the build puts them.
    await checkBatch(browser, {
      url, temp, check, report, settle, tool: path.join(path.dirname(headless), 'quenvard-tool'),
    });
    for (const run of Object.values(groups))
      await run(browser, { url, temp, check, type, settle, report, listedFiles, pageFile, serving, headless });
  } finally {
    await browser.close();
    server.close();
  }
}

try {
  await main();
} catch (error) {
  check(false, `the run completes (${error.stack || error})`);
}
fs.rmSync(temp, { recursive: true, force: true });
console.log('\nReport');
for (const line of report) console.log(`  ${line}`);
if (failures.length) {
  console.log(`\n${failures.length} check(s) failed`);
  process.exit(1);
}
