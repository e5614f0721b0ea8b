// The page against what can go wrong around it: a new build served broken, a session that runs
// on while a new build takes over, a swipe from a phone's left edge, and the page's
// Content-Security-Policy (under which the whole browser test runs).
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { openEditor } from './storage_test.mjs';

// The page's Content-Security-Policy, as scripts/web's server sends it and README names it.
export const pagePolicy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; " +
  "img-src 'self' blob: data:; worker-src 'self'";
const webDir = path.resolve(process.argv[process.argv.indexOf('--web') + 1]);
const pageServer = fileURLToPath(new URL('../../src/platform/web/serve_page.py', import.meta.url));
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const waitMs = 30000;

const ready = (page) => page.waitForFunction(() => Module.qvPage.stats.firstFrameMs >= 0, { timeout: waitMs })
  .then(() => true, () => false);
const controlled = (page) => page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: waitMs });

function get(url) {
  return new Promise((resolve, reject) => {
    http.get(url, (response) => {
      response.resume();
      response.on('end', () => resolve(response));
    }).on('error', reject);
  });
}

// The page has no inline script, style or handler for its policy to refuse; scripts/web's
// server sends the policy with every file.
async function checkPolicy(browser, t) {
  const html = fs.readFileSync(path.join(webDir, 'index.html'), 'utf8');
  const inline = [/<script(?![^>]*\bsrc=)[^>]*>/i, /<style/i, /\sstyle=/i, /\son[a-z]+=/i]
    .map((pattern) => pattern.exec(html)).filter(Boolean).map((found) => found[0]);
  t.check(inline.length === 0, `no inline script, style or handler in the page (${inline.join(' ')})`);

  const port = await new Promise((resolve) => {
    const probe = net.createServer().listen(0, '127.0.0.1', () => {
      const { port: free } = probe.address();
      probe.close(() => resolve(free));
    });
  });
  const server = spawn('python3', [pageServer, webDir, String(port)], { stdio: 'ignore' });
  try {
    let sent = [];
    for (let attempt = 0; attempt < 100 && !sent.length; ++attempt) {
      try {
        sent = await Promise.all(['', 'page_start.js', 'quenvard.wasm'].map((name) =>
          get(`http://127.0.0.1:${port}/${name}`).then((r) => `${name || '/'} ${r.statusCode} ${r.headers['content-security-policy']}`)));
      } catch (error) {
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
    }
    const wrong = sent.filter((line) => !line.endsWith(` 200 ${pagePolicy}`));
    t.check(sent.length > 0 && wrong.length === 0, `serve_page.py sends the policy with every file (${wrong.join('; ') || 'all'})`);
  } finally {
    server.kill();
  }

  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    const response = await page.goto(t.url);
    t.check(response.headers()['content-security-policy'] === pagePolicy && await ready(page),
            'the page starts under its policy, sent as a header');
  } finally {
    await context.close();
  }
}

// A swipe from the left edge on a phone, over the header and over the key bar, leaves the tab
// where it is (the browser would go back to the page before).
async function checkEdgeSwipe(browser, t) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport(phone);
    page.on('pageerror', (error) => t.check(false, `no page error (${error.message})`));
    await page.goto(t.url);
    await ready(page);
    const client = await page.createCDPSession();
    const address = page.url();
    await page.evaluate(() => { window.qvSwipeMark = true; });
    for (const selector of ['header', '#keybar']) {
      const y = await page.$eval(selector, (e) => {
        const r = e.getBoundingClientRect();
        return r.top + Math.min(r.height, 60) / 2;
      });
      const back = await page.evaluate(() => history.length);
      const navigated = page.waitForNavigation({ timeout: 2000 }).then(() => true, () => false);
      const touch = (type, x) => client.send('Input.dispatchTouchEvent', { type, touchPoints: x === undefined ? [] : [{ x, y }] });
      await touch('touchStart', 1);
      for (let x = 16; x <= 300; x += 15) await touch('touchMove', x);
      await touch('touchEnd');
      const left = await navigated;
      const stays = !left && page.url() === address && await page.evaluate(
        () => window.qvSwipeMark === true && !Module.qvPage.stats.ended);
      t.check(back >= 2 && stays, `a swipe from the left edge over ${selector} leaves the editor where it is`);
      if (!stays) break;
    }
  } finally {
    await context.close();
  }
}

// Asks the worker to look for a new build; resolves to what became of it.
function newBuild(page) {
  return page.evaluate(async (timeout) => {
    const registration = await navigator.serviceWorker.getRegistration();
    const found = new Promise((resolve) => registration.addEventListener('updatefound', () => resolve(registration.installing), { once: true }));
    await registration.update().catch(() => {});
    const worker = await Promise.race([found, new Promise((resolve) => setTimeout(resolve, timeout, null))]);
    if (!worker) return 'no new build seen';
    while (worker.state !== 'activated' && worker.state !== 'redundant')
      await new Promise((resolve) => worker.addEventListener('statechange', resolve, { once: true }));
    return worker.state;
  }, waitMs);
}

// A new build whose quenvard.wasm was cut short: by the hash the worker lists, and with a
// worker that lists the cut file's hash (so that only its compiling tells). Either is refused,
// and the page starts offline on the build it had.
const brokenBuilds = [
  { what: 'a cut quenvard.wasm', unlisted: ['quenvard.wasm'] },
  { what: 'a cut quenvard.wasm under its own hash', unlisted: [] },
];

async function checkBrokenBuilds(browser, t) {
  const program = fs.readFileSync(path.join(webDir, 'quenvard.wasm'));
  for (const [i, broken] of brokenBuilds.entries()) {
    const context = await browser.createBrowserContext();
    const build = `broken build ${i + 1}`;
    try {
      const page = await openEditor(context, t);
      await controlled(page);
      Object.assign(t.serving, { build, files: { 'quenvard.wasm': program.subarray(0, program.length >> 1) },
                                 unlisted: broken.unlisted });
      const outcome = await newBuild(page);
      t.serving.offline = true;
      await page.setOfflineMode(true);
      await page.reload();
      const started = await ready(page);
      const old = !(await page.content()).includes(build);
      t.check(outcome === 'redundant' && started && old,
              `${broken.what} is not taken (${outcome}): the page starts offline on the build it had`);
    } finally {
      Object.assign(t.serving, { build: '', offline: false, files: {}, unlisted: [] });
      await context.close();
    }
  }
}

// The batch part a page runs on, in the page (an export) and in its import's worker.
async function batchOf(page) {
  const own = await page.evaluate(async () => {
    await quenvard.exportPng({});
    const canvas = new OffscreenCanvas(4, 4);
    canvas.getContext('2d').fillRect(0, 0, 2, 2);
    const picture = new Uint8Array(await (await canvas.convertToBlob()).arrayBuffer());
    await quenvard.importPicture(picture, { name: 'TRUST.PNG', take: false });
    return self.qvBatchBuild || 'its own';
  });
  const worker = page.workers().find((w) => w.url().endsWith('/quenvard_import.js'));
  return `${own} / ${worker ? await worker.evaluate(() => self.qvBatchBuild || 'its own') : 'no worker'}`;
}

// Pages open while a new build takes over load their own build's batch part on their first
// batch call, in the page and in its import's worker: one that started before the service
// worker, and one the service worker started. A page started afterwards loads the new one.
async function checkSessionBuild(browser, t) {
  const context = await browser.createBrowserContext();
  const build = 'batch build';
  try {
    const first = await openEditor(context, t);
    await controlled(first);
    const second = await openEditor(context, t);
    const batch = fs.readFileSync(path.join(webDir, 'quenvard_batch.js'));
    Object.assign(t.serving, { build, files: { 'quenvard_batch.js': Buffer.concat([batch, Buffer.from(`\nself.qvBatchBuild = '${build}';\n`)]) } });
    const outcome = await newBuild(first);
    t.check(outcome === 'activated', `a new build with another batch part takes over (${outcome})`);
    const loaded = [await batchOf(first), await batchOf(second)];
    t.check(loaded.every((b) => b === 'its own / its own'), `pages open during the update load their own batch part (${loaded.join(', ')})`);
    const third = await openEditor(context, t);
    const fresh = await batchOf(third);
    t.check(fresh === `${build} / ${build}`, `a page started afterwards loads the new build's (${fresh})`);
  } finally {
    Object.assign(t.serving, { build: '', offline: false, files: {}, unlisted: [] });
    await context.close();
  }
}

export async function checkTrustPage(browser, t) {
  await checkPolicy(browser, t);
  await checkEdgeSwipe(browser, t);
  await checkBrokenBuilds(browser, t);
  await checkSessionBuild(browser, t);
}
