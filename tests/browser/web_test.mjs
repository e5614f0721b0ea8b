// Drives the web build in Debian's headless Chromium and holds it against the native headless
// driver: the same key session must give the same screen and the same files.
// Usage: node --no-experimental-fetch web_test.mjs --web BUILD-WEB --headless QUENVARD-HEADLESS
// Chromium is found on PATH (chromium, chromium-browser) or named by QUENVARD_CHROMIUM.
// QUENVARD_BROWSER_DUMP=FOLDER writes the page and native screens (raw RGB) of a mismatch there.
// Each concern's checks are a file of their own; harness.mjs holds what they share.
import fs from 'node:fs';
import path from 'node:path';

import { checkAccess } from './access_test.mjs';
import { checkApiArgs } from './api_args_test.mjs';
import { checkBatch } from './batch_test.mjs';
import { checkClipboard } from './clipboard_test.mjs';
import { checkDecoders } from './decoder_test.mjs';
import { checkFilmKeys, checkFrames, checkPlayback, nativeFilm, nativeFrames, settled } from './film_test.mjs';
import { canvasRgb, check, differencesIn, failures, headless, launch, listedFiles, messageLine,
         nativeShots, pageFile, report, runNative, sameScreen, seed, serve, serving, settle, temp,
         type } from './harness.mjs';
import { checkRecover, historyIdleMs, nativeRecover } from './history_test.mjs';
import { checkLanguage, checkScriptTexts } from './language_test.mjs';
import { checkLayout } from './layout_test.mjs';
import { checkLighthouse } from './lighthouse_test.mjs';
import { checkMouse, measureKeyToFrame, nativeMouse } from './mouse_test.mjs';
import { checkOffline } from './offline_test.mjs';
import { checkOpen } from './open_test.mjs';
import { checkPageCode } from './page_code_test.mjs';
import { checkPictures } from './pictures_test.mjs';
import { checkTrustPage } from './page_trust_test.mjs';
import { checkSession, nativeQuit, nativeSession, session } from './session_test.mjs';
import { checkShapes } from './shapes_test.mjs';
import { measureIdle, measureStartUp } from './speed_test.mjs';
import { checkStorage } from './storage_test.mjs';
import { checkStorageTrust } from './storage_trust_test.mjs';
import { checkPhone, keybarExtra, touchScript } from './touch_test.mjs';
import { checkTools } from './tools_test.mjs';
import { checkUploads } from './upload_test.mjs';
import { checkZoom } from './zoom_test.mjs';

// Groups of checks that need only a browser, the page and quenvard-tool:
// QUENVARD_BROWSER_ONLY=a,b runs just those (and skips the session, which the native shots are
// made for).
const groups = {};
groups.decoders = checkDecoders;
groups.apiargs = checkApiArgs;
groups.storagetrust = checkStorageTrust;
groups.trustpage = checkTrustPage;
// quenvard-tool beside the headless driver, as the build puts them.
groups.batch = (browser, t) =>
  checkBatch(browser, { ...t, tool: path.join(path.dirname(t.headless), 'quenvard-tool') });
groups.zoom = checkZoom;
groups.pictures = checkPictures;
groups.shapes = checkShapes;
groups.clipboard = checkClipboard;
groups.layout = checkLayout;
groups.tools = checkTools;
groups.access = checkAccess;
groups.open = checkOpen;
groups.lighthouse = checkLighthouse;
const onlyGroups = (process.env.QUENVARD_BROWSER_ONLY || '').split(',').filter(Boolean);

async function main() {
  checkPageCode();

  const native = nativeSession();
  const film = nativeFilm();
  const mouse = nativeMouse();
  const recoverShots = nativeRecover();
  const framesShots = nativeFrames();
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
  nativeQuit(native);

  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/?seed=${seed}`;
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

    await checkSession(page, native, downloads);
    await checkFilmKeys(page, film);
    await checkMouse(page, mouse);
    await measureKeyToFrame(page);
    await checkRecover(page, recoverShots);
    report.push(await measureIdle(profile));
    await checkFrames(page, framesShots);
    await checkPlayback(page);

    await checkStorage(browser, {
      url, temp, check, type, settle, canvasRgb, sameScreen, differencesIn, messageLine,
      listedFiles, pageFile, historyIdleMs, fullSave,
    });
    await checkUploads(browser, { url, temp, check, listedFiles, pageFile });
    await checkPhone(browser, {
      url, check, settle, canvasRgb, sameScreen, session, sessionShots: native.sessionShots, touchShots,
      keybarShots,
    });
    await checkOffline(browser, { url, check, type, settle, listedFiles, serving });
    await checkLanguage(browser, url);
    await checkScriptTexts(browser, url);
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
