// What every part of the browser test shares: the build and the native driver named on the
// command line, the checks and the report, the native driver's runs, the server of the page
// (under its Content-Security-Policy), the browser, keys typed into the page and its screen
// compared with the native one.
import { spawnSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

import { pagePolicy } from './page_trust_test.mjs';
import { readIndexedPng } from './png.mjs';

export const seed = 7;
export const width = 640, height = 480;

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

export const webDir = option('--web');
export const headless = option('--headless');
export const temp = fs.mkdtempSync(path.join(os.tmpdir(), 'quenvard-browser-'));
export const failures = [];
export const report = [];

export function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

// ---- the native side
let nativeRuns = 0;
export function runNative(script, folder, extraFiles = {}, args = [], env = {}) {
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
export function nativeShots(script, folder, extraFiles = {}, args = [], env = {}) {
  // A shot after each of three tenths of a second: the blink colours alternate by tenths.
  const shots = [0, 1, 2].map((i) => path.join(temp, `shot-${nativeRuns}-${i}.png`));
  runNative(script + shots.map((shot) => `<wait 100><shot ${shot}>`).join(''), folder, extraFiles,
            args, env);
  return shots.map((shot) => readIndexedPng(fs.readFileSync(shot)).rgb);
}

// ---- the page's side
export const mimeTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.gz': 'application/octet-stream',
  '.css': 'text/css',
};
export const served = ['index.html', 'quenvard.css', 'page_start.js', 'quenvard-texts.js', 'quenvard.js', 'quenvard.wasm', 'quenvard-sw.js', 'quenvard.webmanifest',
                'quenvard-192.png', 'quenvard-512.png', 'quenvard-maskable-512.png', 'quenvard-narrow.png',
                'quenvard-wide.png', 'quenvard-fonts.gz', 'quenvard_batch.js',
                'quenvard_batch.wasm', 'quenvard_import.js'];
// Loaded when the page first needs it.
export const batchFiles = ['quenvard_batch.js', 'quenvard_batch.wasm'];
// The page's code, sent pre-compressed.
export const packedFiles = ['index.html', 'quenvard.css', 'page_start.js', 'quenvard-texts.js', 'quenvard.js', 'quenvard.wasm', 'quenvard-sw.js', 'quenvard.webmanifest'];
// What the server sends: `build` set to another name serves a new build, as a new release
// would be: its page and service worker carry the name, `files` (name to bytes) replaces files,
// and its worker lists each file's hash as served, but for the files named in `unlisted` (a
// release whose upload broke off).
export const serving = { build: '', offline: false, files: {}, unlisted: [] };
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
export function serve() {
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
  pgdn: 'PageDown', ins: 'Insert', del: 'Delete', f1: 'F1', f2: 'F2', f3: 'F3', f4: 'F4',
};

export async function type(page, script) {
  for (const [, token, character] of script.matchAll(/<([^>]+)>|(.)/gs)) {
    if (character !== undefined) await page.keyboard.type(character);
    else if (token.startsWith('wait ')) await settle(page);
    else if (puppeteerKeys[token.toLowerCase()]) await page.keyboard.press(puppeteerKeys[token.toLowerCase()]);
    else throw new Error(`no key for <${token}>`);
  }
}

// Waits until the editor has taken every key and blinked at least once since (the native
// shots, too, are taken a tenth of a second or more after the last key).
export async function settle(page) {
  const idle = () => page.waitForFunction(
    () => Module.qvPage.stats.idle || Module.qvPage.stats.ended, { polling: 20, timeout: 30000 });
  await idle();
  await new Promise((resolve) => setTimeout(resolve, 150));
  await idle();
  await page.evaluate(() => Module.qvPage.synced());
}

export async function canvasRgb(page) {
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
export function sameScreen(canvas, shots, where) {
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
export function differencesIn(canvas, shots, box) {
  let wrong = 0;
  for (let y = box[1]; y < box[3]; ++y)
    for (let x = box[0]; x < box[2]; ++x) {
      const i = (y * width + x) * 3;
      if (!shots.some((s) => s[i] === canvas[i] && s[i + 1] === canvas[i + 1] && s[i + 2] === canvas[i + 2])) ++wrong;
    }
  return wrong;
}
export const messageLine = [314, 170, 592, 190];

export async function pageFile(page, name) {
  const base64 = await page.evaluate((n) => {
    const data = FS.readFile('/quenvard/files/' + n);
    let text = '';
    for (const byte of data) text += String.fromCharCode(byte);
    return btoa(text);
  }, name);
  return Buffer.from(base64, 'base64');
}

export async function listedFiles(page) {
  return page.$$eval('#files li', (rows) => rows.map((row) => row.dataset.name));
}

export async function downloadFile(page, name, folder) {
  // The files panel is drawn anew whenever the browser's storage reports back, which may fall
  // between finding the button and clicking it: then the new button is clicked.
  const button = `#files li[data-name="${name}"] button.download`;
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
export function cpuTicks(match) {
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

// A browser of its own profile folder, German first, every report against the page's policy
// failing a check.
export function launch(profileFolder) {
  // Chromium keeps its own files in HOME too (certificate store, caches): a folder of ours.
  const home = path.join(temp, 'chromium-home');
  fs.mkdirSync(home, { recursive: true });
  const env = { ...process.env, HOME: home, XDG_CONFIG_HOME: path.join(home, 'config'),
                XDG_CACHE_HOME: path.join(home, 'cache') };
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                `--user-data-dir=${profileFolder}`, '--accept-lang=de-DE,de'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: findChromium(), args, env, pipe: true }).then(watchPolicy);
}
