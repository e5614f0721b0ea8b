// The files panel opens a logo in the editor as "l" and its name do, asking first only while
// the picture in memory has unsaved changes; a save's name field shows the endings it needs.
import fs from 'node:fs';
import path from 'node:path';

import { canvasRgb, nativeShots, runNative, sameScreen, temp } from './harness.mjs';

const editorStore = (page) => page.evaluate(() => Array.from(HEAPU8.subarray(_qv_page_editor_store(), _qv_page_editor_store() + 8192)).join(','));

export async function checkOpen(browser, t) {
  const made = runNative('4<Right>4<Down>3sOPEN.LGO<Enter>', path.join(temp, 'native-open-made'));
  const bytes = fs.readFileSync(path.join(made, 'OPEN.LGO'));
  const opened = nativeShots('lOPEN.LGO<Enter>', path.join(temp, 'native-open'), { 'OPEN.LGO': bytes });
  const reopened = nativeShots('lOPEN.LGO<Enter>2lOPEN.LGO<Enter>', path.join(temp, 'native-reopen'), { 'OPEN.LGO': bytes });
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    page.on('pageerror', (error) => t.check(false, `no page error (${error.message})`));
    const asked = [];
    let answer = false;
    page.on('dialog', (dialog) => {
      asked.push(dialog.message());
      return answer ? dialog.accept() : dialog.dismiss();
    });
    await page.setViewport({ width: 1366, height: 768 });
    await page.goto(t.url);
    await page.waitForFunction(() => Module.qvPage.stats.firstFrameMs >= 0, { timeout: 30000 });
    const upload = path.join(temp, 'open-upload', 'OPEN.LGO');
    fs.mkdirSync(path.dirname(upload), { recursive: true });
    fs.writeFileSync(upload, bytes);
    await (await page.$('#upload')).uploadFile(upload);
    await page.waitForSelector('#files li[data-name="OPEN.LGO"] button.open', { timeout: 10000 });
    await t.settle(page);
    const open = () => page.click('#files li[data-name="OPEN.LGO"] button.open');
    await open();
    await t.settle(page);
    const wrong = sameScreen(await canvasRgb(page), opened, 'open');
    t.check(wrong === 0 && asked.length === 0, `"Öffnen" loads OPEN.LGO as "l" does, asking nothing of an unchanged picture (${wrong} pixels differ, ${asked.length} questions)`);

    await page.focus('#screen');
    await t.type(page, '2');
    await t.settle(page);
    const before = await editorStore(page);
    await open();
    await t.settle(page);
    const kept = await editorStore(page) === before;
    t.check(asked.length === 1 && /ungespeicherte/.test(asked[0]) && kept,
            `with a change unsaved it asks first ("${asked[0]}"), and "no" keeps the picture`);
    answer = true;
    await open();
    await t.settle(page);
    const wrongAgain = sameScreen(await canvasRgb(page), reopened, 'reopen');
    t.check(asked.length === 2 && wrongAgain === 0, `"yes" loads it over the change (${wrongAgain} pixels differ)`);

    await page.focus('#screen');
    await t.type(page, 's');
    await t.settle(page);
    const hint = await page.$eval('#keybar-text', (f) => f.placeholder);
    t.check(/\.LGO/.test(hint) && /\.FLM/.test(hint), `the save's name field shows the endings ("${hint}")`);
    await t.type(page, '<Esc>');
  } finally {
    await context.close();
  }
}
