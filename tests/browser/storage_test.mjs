// The page's storage: two tabs sharing the folder, a full or refusing storage, a blocked
// IndexedDB. Each part runs in a fresh browser context (storage of its own).
import fs from 'node:fs';
import path from 'node:path';

const historyPrefix = '/quenvard/state/quenvard/';

// The records the browser's database holds, by path.
export function storedPaths(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const opening = indexedDB.open('/quenvard');
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const keys = opening.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').getAllKeys();
      keys.onsuccess = () => {
        opening.result.close();
        resolve(keys.result);
      };
    };
  }));
}

export async function openEditor(context, t, url = t.url) {
  const page = await context.newPage();
  await page.setViewport({ width: 1400, height: 1100 });
  page.on('pageerror', (error) => t.check(false, `no page error (${error.message})`));
  page.on('dialog', (dialog) => dialog.accept());
  await page.goto(url);
  await page.waitForFunction(() => Module.qvPage.stats.firstFrameMs >= 0, { timeout: 30000 });
  await page.focus('#screen');
  return page;
}

async function bannerText(page) {
  return page.$eval('#storage-banner', (b) => (b.hidden ? '' : b.querySelector('.text').textContent));
}

// The editor still answers: a key changes the screen, and "s" opens the save question.
async function answersKeys(page, t) {
  await t.settle(page);
  const before = await t.canvasRgb(page);
  await t.type(page, 's');
  await t.settle(page);
  const asking = await t.canvasRgb(page);
  await t.type(page, '<Esc>');
  await t.settle(page);
  return t.sameScreen(asking, [before], null) > 0;
}

async function twoTabs(browser, t) {
  const context = await browser.createBrowserContext();
  try {
    const a = await openEditor(context, t);
    const b = await openEditor(context, t);
    await t.type(a, '2sA.LGO<Enter>');
    await t.settle(a);
    await t.type(b, '3sB.LGO<Enter>');
    await t.settle(b);
    t.check((await t.listedFiles(b)).includes('A.LGO'), 'tab B lists the file that tab A saved, without a reload');
    // The same name from both tabs: the later save holds.
    await t.type(a, '<Right>4sSAME.LGO<Enter>');
    await t.settle(a);
    await t.type(b, '<Right>1sSAME.LGO<Enter>j');
    await t.settle(b);
    // Long enough for each tab's session history to be written.
    await new Promise((resolve) => setTimeout(resolve, t.historyIdleMs));
    await Promise.all([t.settle(a), t.settle(b)]);
    const ids = await Promise.all([a, b].map((p) => p.evaluate(() => Module.qvTabs.id)));
    t.check(ids[0] !== ids[1], 'two tabs are two sessions of their own');
    const fromB = await t.pageFile(b, 'SAME.LGO');
    for (const [tab, page] of [['A', a], ['B', b]]) {
      await page.reload();
      await page.waitForFunction(() => Module.qvPage.stats.firstFrameMs >= 0, { timeout: 30000 });
      const listed = await t.listedFiles(page);
      t.check(['A.LGO', 'B.LGO', 'SAME.LGO'].every((n) => listed.includes(n)),
              `tab ${tab} reloaded lists A.LGO, B.LGO and SAME.LGO (${listed.join(' ')})`);
      t.check((await t.pageFile(page, 'SAME.LGO')).equals(fromB), `tab ${tab} reloaded holds the later SAME.LGO`);
    }
    const stored = await storedPaths(a);
    for (const [i, id] of ids.entries())
      t.check(stored.some((p) => p.startsWith(historyPrefix) && p.endsWith(`-${id}.lgo`)),
              `tab ${'AB'[i]}'s session history is kept beside the other's`);
    t.check(!stored.some((p) => p.slice(p.lastIndexOf('/') + 1).startsWith('.')),
            'no temporary file reaches the browser\'s database');
  } finally {
    await context.close();
  }
}

// A storage that refuses: the save fails on the editor's message line, the banner says so and
// offers the file, the line under the files says it was not stored, the keys still work.
async function refusing(browser, t, what, prepare, act, expectDownload) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({ width: 1400, height: 1100 });
    page.on('pageerror', (error) => t.check(false, `no page error (${error.message})`));
    const client = await page.createCDPSession();
    await prepare(page, client);
    await page.goto(t.url);
    await page.waitForFunction(() => Module.qvPage.stats.firstFrameMs >= 0, { timeout: 30000 });
    await page.focus('#screen');
    const saved = await act(page);
    await page.waitForFunction(() => !document.getElementById('storage-banner').hidden, { timeout: 15000 })
      .catch(() => {});
    const banner = await bannerText(page);
    t.check(banner.length > 0, `${what}: the page shows a banner (${banner.trim()})`);
    if (saved) {
      t.check(saved.shown > 0, `${what}: the message line says ${saved.name} was not saved (${saved.shown} pixels)`);
      await t.settle(page);
      const line = await page.$eval('#storage-state', (l) => l.dataset.saved);
      t.check(line === 'false', `${what}: the page says the last save did not reach the storage`);
      const listed = await t.listedFiles(page);
      t.check(!listed.includes(saved.name), `${what}: the files panel does not list the unsaved ${saved.name}`);
      if (expectDownload) {
        const downloads = path.join(t.temp, `downloads-${what.replace(/\W+/g, '-')}`);
        fs.mkdirSync(downloads, { recursive: true });
        await client.send('Browser.setDownloadBehavior',
                          { behavior: 'allow', downloadPath: downloads, browserContextId: context.id });
        await page.click('#storage-banner .download');
        const target = path.join(downloads, saved.name);
        for (let i = 0; i < 200 && !fs.existsSync(target); ++i) await new Promise((r) => setTimeout(r, 25));
        t.check(fs.existsSync(target) && fs.readFileSync(target).equals(saved.bytes),
                `${what}: the banner's button downloads ${saved.name} as the native program saves it`);
      }
    }
    const answers = await answersKeys(page, t);
    const ended = await page.evaluate(() => Module.qvPage.stats.ended && document.getElementById('output').textContent);
    t.check(answers && !ended, `${what}: the editor still answers keys${ended ? ' (it ended: ' + ended + ')' : ''}`);
  } finally {
    await context.close();
  }
}

export async function checkStorage(browser, t) {
  await twoTabs(browser, t);

  const quota = (bytes) => async (page, client) => {
    await client.send('Storage.overrideQuotaForOrigin', { origin: new URL(t.url).origin, quotaSize: bytes });
  };
  // Saves under new names until the browser refuses one (its quota counts lazily, so the
  // first may still fit); the refused save's message must stand on the message line.
  const saveLogo = async (page) => {
    await t.type(page, '2');
    await t.settle(page);
    for (let i = 1; i <= 6; ++i) {
      const name = `FULL${i}.LGO`;
      await t.type(page, `s${name}<Enter>`);
      let shown = 0;
      for (let tries = 0; tries < 60 && shown === 0; ++tries) {
        await new Promise((resolve) => setTimeout(resolve, 25));
        const failed = await page.evaluate(() => Module.qvStorage.state.failedName);
        if (failed === name) shown = t.differencesIn(await t.canvasRgb(page), t.fullSave.plainShots, t.messageLine);
      }
      if (shown > 0 || (await page.evaluate(() => Module.qvStorage.state.failedName)) === name)
        return { name, bytes: t.fullSave.bytes, shown };
      await t.settle(page);
    }
    return { name: 'FULL6.LGO', bytes: t.fullSave.bytes, shown: 0 };
  };
  await refusing(browser, t, '12,000-byte quota', quota(12000), saveLogo, true);

  const big = path.join(t.temp, 'BIG.BMP');
  fs.writeFileSync(big, Buffer.alloc(50 * 1024 * 1024, 1));
  await refusing(browser, t, '20 MB quota and a 50 MB upload', quota(20 * 1024 * 1024), async (page) => {
    const input = await page.$('#upload');
    await input.uploadFile(big);
    await page.waitForFunction(() => !document.getElementById('storage-banner').hidden, { timeout: 30000 });
    t.check(!(await t.listedFiles(page)).includes('BIG.BMP'), '20 MB quota: the upload that did not fit is not listed');
    return null;
  }, false);
  fs.rmSync(big);

  // A browser that refuses IndexedDB altogether (blocked site data, some private windows).
  const blocked = async (page) => {
    await page.evaluateOnNewDocument(() => {
      indexedDB.open = function () {
        const opening = { error: new DOMException('The user denied permission to access the database.', 'UnknownError') };
        setTimeout(() => opening.onerror && opening.onerror({ target: opening, preventDefault() {} }), 0);
        return opening;
      };
    });
  };
  await refusing(browser, t, 'blocked IndexedDB', blocked, saveLogo, true);
}
