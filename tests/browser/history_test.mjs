// The session history keeps what was typed before the tab went away; the next start asks to
// bring it back, and "j" does, as the page's button (which starts again with --recover) and
// the driver's run with --recover do.
import path from 'node:path';

import { canvasRgb, check, nativeShots, runNative, sameScreen, settle, temp, type } from './harness.mjs';

// The session history: a run that ends without saving, then a start with --recover.
const historyKeys = '<Down>3<Right>3<Right>3<Tab>';
export const historyIdleMs = 2500;

export function nativeRecover() {
  const historyFolder = runNative(`${historyKeys}<wait ${historyIdleMs}>`, path.join(temp, 'native-history'));
  return nativeShots('', historyFolder, {}, ['--recover']);
}

export async function checkRecover(page, recoverShots) {
  await page.reload();
  await page.waitForFunction(() => Module.qvPage.stats.firstFrameMs >= 0, { timeout: 30000 });
  await page.focus('#screen');
  // The session before this one went away too: "n" to the start's question starts empty.
  await type(page, `<Esc>n${historyKeys}`);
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
  await page.focus('#screen');
  await type(page, 'j');
  await settle(page);
  const wrongAnswer = sameScreen(await canvasRgb(page), recoverShots, 'recover question');
  check(wrongAnswer === 0, `"j" to the start's question brings the session back as --recover does (${wrongAnswer} pixels differ)`);
  await Promise.all([page.waitForNavigation(), page.click('#recover')]);
  await page.waitForFunction(() => Module.qvPage.stats.firstFrameMs >= 0, { timeout: 30000 });
  await settle(page);
  const wrongRecover = sameScreen(await canvasRgb(page), recoverShots, 'recover');
  check(wrongRecover === 0, `the recover button brings the session back as --recover does (${wrongRecover} pixels differ)`);
}
