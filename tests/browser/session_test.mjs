// The editor's session in the page against the native driver's: keys that draw, letter, save
// and build an EPROM image give the same screen and the same files; an uploaded file loads as
// natively; the backup written on quitting, the files after a reload, a file deleted from the
// files panel.
import fs from 'node:fs';
import path from 'node:path';

import { canvasRgb, check, downloadFile, listedFiles, nativeShots, pageFile, report, runNative,
         sameScreen, settle, temp, type } from './harness.mjs';

// Draw, choose a font, letter a call sign, drag, save logo and film, export a BMP, build an
// EPROM image.
export const session =
  '<Space><Right><Right><Right><Down><Down><Left><Space>3<Right>4<Down><Down>' +
  'q<Right><Enter>aDL1QV<Enter>z3<Right>sSESSION.LGO<Enter>SSESSION.BMP<Enter>' +
  '<Tab>2<Right>1sSESSION.FLM<Enter><Tab>' +
  'e27c128<Enter><Enter><Enter>SESSION.BIN<Enter>';
const sessionFiles = ['SESSION.BIN', 'SESSION.BMP', 'SESSION.FLM', 'SESSION.LGO'];
// The file uploaded into the page, made by the native program from other keys.
const uploadMaker = '<End>4<Up>4<Up>4<Home>2sUPLOAD.LGO<Enter>';
const load = 'lUPLOAD.LGO<Enter>';
export const quit = '<Esc>j';

// The native driver's screens and files for the session.
export function nativeSession() {
  const sessionShots = nativeShots(session, path.join(temp, 'native-session'));
  const uploadFile = path.join(runNative(uploadMaker, path.join(temp, 'native-upload')), 'UPLOAD.LGO');
  const uploadBytes = fs.readFileSync(uploadFile);
  const loadShots = nativeShots(session + load, path.join(temp, 'native-load'), { 'UPLOAD.LGO': uploadBytes });
  return { sessionShots, uploadFile, uploadBytes, loadShots };
}

// After the other native runs, as before: quitting after the session and the load.
export function nativeQuit(native) {
  native.quitFolder = runNative(session + load + quit, path.join(temp, 'native-quit'),
                                { 'UPLOAD.LGO': native.uploadBytes });
}

export async function checkSession(page, native, downloads) {
  await page.focus('#screen');
  await type(page, session);
  await settle(page);
  const wrongSession = sameScreen(await canvasRgb(page), native.sessionShots, 'session');
  check(wrongSession === 0, `canvas after the session equals the native screen (${wrongSession} pixels differ)`);

  for (const name of sessionFiles) {
    const nativeFile = fs.readFileSync(path.join(temp, 'native-session', name));
    const downloaded = await downloadFile(page, name, downloads);
    check(downloaded !== null && nativeFile.equals(downloaded), `downloaded ${name} equals the native file`);
  }

  const input = await page.$('#upload');
  await input.uploadFile(native.uploadFile);
  await page.waitForSelector('#files li[data-name="UPLOAD.LGO"]', { timeout: 10000 });
  await page.focus('#screen');
  await type(page, load);
  await settle(page);
  const wrongLoad = sameScreen(await canvasRgb(page), native.loadShots, 'load');
  check(wrongLoad === 0, `uploaded UPLOAD.LGO loads as natively (${wrongLoad} pixels differ)`);

  await type(page, quit);
  await page.waitForFunction(() => Module.qvPage.stats.ended, { timeout: 30000 });
  await page.evaluate(() => Module.qvPage.synced());
  const backup = await pageFile(page, 'BACKUP.LGO');
  check(backup.equals(fs.readFileSync(path.join(native.quitFolder, 'BACKUP.LGO'))),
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

  await page.click('#files li[data-name="UPLOAD.LGO"] button.delete');
  await page.evaluate(() => Module.qvPage.synced());
  check(!(await listedFiles(page)).includes('UPLOAD.LGO'), 'the files panel deletes UPLOAD.LGO');
}
