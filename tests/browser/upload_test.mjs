// Uploads: a name that is there already asks (keep both, replace, cancel); names the folder
// cannot keep are refused with a reason; files dropped onto the page arrive as uploads do.
import fs from 'node:fs';
import path from 'node:path';

import { openEditor } from './storage_test.mjs';

async function uploadAnswering(page, file, answer) {
  const input = await page.$('#upload');
  await input.uploadFile(file);
  await page.waitForSelector('#upload-question[open]', { timeout: 10000 });
  await page.click(`#upload-question button[value="${answer}"]`);
  await page.waitForFunction(() => !document.getElementById('upload-question').open);
  await page.waitForFunction(() => document.getElementById('upload-message').textContent !== '', { timeout: 10000 });
}

// Drops files made in the page (a browser's own file never carries a path in its name).
function drop(page, files) {
  return page.evaluate((list) => {
    const transfer = new DataTransfer();
    for (const [name, text] of list) transfer.items.add(new File([text], name));
    document.getElementById('upload-message').textContent = '';
    document.getElementById('screen').dispatchEvent(
      new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, files);
}

export async function checkUploads(browser, t) {
  const context = await browser.createBrowserContext();
  try {
    const page = await openEditor(context, t);
    const first = Buffer.from('first'), second = Buffer.from('second');
    const folders = ['a', 'b'].map((n) => path.join(t.temp, `upload-${n}`));
    folders.forEach((f, i) => {
      fs.mkdirSync(f, { recursive: true });
      fs.writeFileSync(path.join(f, 'UP.LGO'), [first, second][i]);
    });
    const [firstFile, secondFile] = folders.map((f) => path.join(f, 'UP.LGO'));
    await (await page.$('#upload')).uploadFile(firstFile);
    await page.waitForSelector('#files li[data-name="UP.LGO"]', { timeout: 10000 });
    const asked = await page.$('#upload-question[open]');
    t.check(asked === null, 'an upload under a new name asks nothing');

    await page.evaluate(() => { document.getElementById('upload-message').textContent = ''; });
    await uploadAnswering(page, secondFile, 'both');
    t.check((await t.pageFile(page, 'UP.LGO')).equals(first) && (await t.pageFile(page, 'UP_2.LGO')).equals(second),
            'an upload over UP.LGO, "keep both": UP.LGO stays, the new one is UP_2.LGO');
    await page.evaluate(() => { document.getElementById('upload-message').textContent = ''; });
    await uploadAnswering(page, secondFile, 'cancel');
    t.check((await t.pageFile(page, 'UP.LGO')).equals(first), 'an upload over UP.LGO, "cancel": UP.LGO stays');
    await page.evaluate(() => { document.getElementById('upload-message').textContent = ''; });
    await uploadAnswering(page, secondFile, 'replace');
    t.check((await t.pageFile(page, 'UP.LGO')).equals(second), 'an upload over UP.LGO, "replace": UP.LGO is the new one');

    await drop(page, [['../EVIL.LGO', 'x'], ['.HIDDEN.LGO', 'x'], ['DROP.LGO', 'dropped']]);
    await page.waitForSelector('#files li[data-name="DROP.LGO"]', { timeout: 10000 });
    const message = await page.$eval('#upload-message', (m) => m.textContent);
    const listed = await t.listedFiles(page);
    t.check(message.includes('../EVIL.LGO') && message.includes('.HIDDEN.LGO') &&
            !listed.some((n) => n.includes('EVIL') || n.includes('HIDDEN')),
            `names with a path or a leading dot are refused with a reason, not rewritten (${message})`);
    t.check((await t.pageFile(page, 'DROP.LGO')).equals(Buffer.from('dropped')), 'a file dropped onto the page is uploaded');
    // Kept across a reload.
    await page.reload();
    await page.waitForFunction(() => Module.qvPage.stats.firstFrameMs >= 0, { timeout: 30000 });
    const kept = await t.listedFiles(page);
    t.check(['UP.LGO', 'UP_2.LGO', 'DROP.LGO'].every((n) => kept.includes(n)), 'the uploads are there after a reload');
  } finally {
    await context.close();
  }
}
