// The page's storage when the browser lets it down, and reading an EPROM image back over a file:
// the browser clears the site's data while the page is open; a storage that never answers; an
// image read back under the name of a file the folder holds. Each part runs in a fresh browser
// context (storage of its own).
import fs from 'node:fs';
import path from 'node:path';

import { openEditor } from './storage_test.mjs';

// The page waits this long for an answer of its storage (page/storage.js).
const answerTimeoutMs = 5000;

function bannerText(page) {
  return page.$eval('#storage-banner', (b) => (b.hidden ? '' : b.querySelector('.text').textContent));
}

// A stored record's bytes, as the page's database holds them (null when there is none).
function storedBytes(page, name) {
  return page.evaluate((path) => new Promise((resolve, reject) => {
    const opening = indexedDB.open('/quenvard');
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      // A database made by this open (after a clearing) has no records yet.
      if (!opening.result.objectStoreNames.contains('FILE_DATA')) {
        opening.result.close();
        resolve(null);
        return;
      }
      const got = opening.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').get(path);
      got.onsuccess = () => {
        opening.result.close();
        resolve(got.result && got.result.contents ? Array.from(got.result.contents) : null);
      };
    };
  }), '/quenvard/files/' + name).then((bytes) => bytes && Buffer.from(bytes));
}

async function reopened(page) {
  await page.reload();
  await page.waitForFunction(() => Module.qvPage.stats.firstFrameMs >= 0, { timeout: 30000 });
  await page.focus('#screen');
}

// The browser clears the site's storage while the page is open: the folder is written back,
// the banner says so, and saves go on.
async function cleared(browser, t) {
  const context = await browser.createBrowserContext();
  try {
    const page = await openEditor(context, t);
    await t.type(page, '2sKEPT.LGO<Enter>');
    await t.settle(page);
    await t.type(page, '3sOTHER.LGO<Enter>');
    await t.settle(page);
    const client = await page.createCDPSession();
    await client.send('Storage.clearDataForOrigin', { origin: new URL(t.url).origin, storageTypes: 'indexeddb' });
    // The browser closes the page's connection as it clears the database.
    const heard = await page.waitForFunction(() => Module.qvStorage.state.cleared, { timeout: 10000 })
      .then(() => true, () => false);
    t.check(heard, 'the page hears that the browser cleared its copy');
    // The same name again, and one new.
    await t.type(page, '4sKEPT.LGO<Enter>j');
    await t.settle(page);
    await t.type(page, '1sNEW.LGO<Enter>');
    await t.settle(page);
    const kept = await t.pageFile(page, 'KEPT.LGO');
    const listed = await t.listedFiles(page);
    t.check(['KEPT.LGO', 'OTHER.LGO', 'NEW.LGO'].every((n) => listed.includes(n)),
            `after the clearing the folder keeps KEPT.LGO, OTHER.LGO and NEW.LGO (${listed.join(' ')})`);
    const saved = await page.evaluate(() => ({ line: document.getElementById('storage-state').dataset.saved,
                                               failure: String(Module.qvStorage.state.failure) }));
    t.check(saved.line === 'true', `the saves after the clearing reach the storage (${saved.failure})`);
    const banner = await bannerText(page);
    t.check(/Kopie der Dateien gelöscht/.test(banner) && /wieder im Browser gespeichert/.test(banner),
            `the banner says the browser's copy was cleared and written again (${banner})`);
    const stored = await storedBytes(page, 'KEPT.LGO');
    t.check(stored !== null && stored.equals(kept), 'the database holds KEPT.LGO as saved after the clearing');
    await reopened(page);
    const again = await t.listedFiles(page);
    t.check(['KEPT.LGO', 'OTHER.LGO', 'NEW.LGO'].every((n) => again.includes(n)) &&
            (await t.pageFile(page, 'KEPT.LGO')).equals(kept),
            `after a reload the folder holds all three, KEPT.LGO as last saved (${again.join(' ')})`);
  } finally {
    await context.close();
  }
}

// Reading an image back under the name of a file the folder holds. `answer` is the question's
// answer the case expects (none: no question).
const readBackCases = [
  { what: 'a 3-byte image', image: 'short', answer: null, keeps: true, rejects: /KEEP\.LGO/ },
  { what: 'a good image, answered "cancel"', image: 'good', answer: 'cancel', keeps: true,
    rejects: /KEEP\.LGO: exists and is kept/ },
  { what: 'a good image, answered "replace"', image: 'good', answer: 'replace', keeps: false, rejects: null },
];

async function readBack(browser, t) {
  const context = await browser.createBrowserContext();
  try {
    const page = await openEditor(context, t);
    const original = Buffer.alloc(8192, 0x5A);
    // One section: a logo store and a film of bytes other than the erased 0xFF.
    const good = Buffer.concat([Buffer.alloc(8192, 0x11), Buffer.alloc(8192, 0x22)]);
    const images = { short: Buffer.from([1, 2, 3]), good };
    // KEEP.LGO as it was, without the files an earlier case read back.
    const fresh = async () => {
      await page.evaluate((bytes) => quenvard.writeFile('KEEP.LGO', new Uint8Array(bytes)), [...original]);
      await page.evaluate(() => {
        for (const name of ['SECTION01.LGO', 'SECTION01.FLM', 'MANIFEST.TXT'])
          if (FS.analyzePath('/quenvard/files/' + name).exists) FS.unlink('/quenvard/files/' + name);
        return Module.qvStorage.flush();
      });
    };
    for (const c of readBackCases) {
      await fresh();
      const running = page.evaluate((bytes) => quenvard.unpack(new Uint8Array(bytes), { name: 'KEEP.LGO' })
        .then((done) => ({ files: done.files }), (error) => ({ error: error.message })), [...images[c.image]]);
      const asked = await Promise.race([
        page.waitForSelector('#upload-question[open]', { timeout: 10000 }).then(() => true, () => false),
        running.then(() => false),
      ]);
      t.check(asked === (c.answer !== null), `${c.what} over KEEP.LGO: ${asked ? 'asks' : 'asks nothing'}`);
      if (asked) await page.click(`#upload-question button[value="${c.answer || 'cancel'}"]`);
      const done = await running;
      await page.evaluate(() => Module.qvStorage.flush());
      const inFolder = await t.pageFile(page, 'KEEP.LGO');
      const stored = await storedBytes(page, 'KEEP.LGO');
      if (c.keeps) {
        t.check(inFolder.equals(original) && stored && stored.equals(original),
                `${c.what}: KEEP.LGO stays as it was, in the folder and in the database (${inFolder.length} bytes)`);
      } else {
        t.check(inFolder.equals(good) && stored && stored.equals(good) &&
                (done.files || []).includes('SECTION01.LGO'),
                `${c.what}: KEEP.LGO is the image and its sections are read back (${done.files || done.error})`);
      }
      t.check(c.rejects ? c.rejects.test(done.error || '') : !done.error,
              `${c.what}: ${c.rejects ? 'rejects' : 'resolves'} (${done.error || 'resolved'})`);
    }

    // The panel's read-back asks the same and says so when cancelled.
    await fresh();
    await page.evaluate(() => { document.getElementById('batch-tools').open = true; });
    const input = await page.$('#eprom-panel [name="image"]');
    const file = path.join(t.temp, 'KEEP.LGO');
    fs.writeFileSync(file, good);
    await input.uploadFile(file);
    await page.waitForSelector('#upload-question[open]', { timeout: 10000 });
    await page.click('#upload-question button[value="cancel"]');
    await page.waitForFunction(() => document.querySelector('#eprom-panel .result').textContent !== '',
                               { timeout: 10000 });
    const said = await page.$eval('#eprom-panel .result', (r) => r.textContent);
    t.check((await t.pageFile(page, 'KEEP.LGO')).equals(original) && said.includes('KEEP.LGO: abgebrochen'),
            `the panel's read-back over KEEP.LGO, cancelled, keeps it and says so (${said})`);
  } finally {
    await context.close();
  }
}

// A storage that never answers, on an English page: the start waits for it once; every save
// after that fails at once, with the banner, in English.
async function neverAnswering(browser, t) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({ width: 1400, height: 1100 });
    page.on('pageerror', (error) => t.check(false, `no page error (${error.message})`));
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(navigator, 'languages', { get: () => ['en-GB'] });
      window.openRequests = 0;
      indexedDB.open = function () {
        ++window.openRequests;
        return {};
      };
    });
    await page.goto(t.url);
    await page.waitForFunction(() => Module.qvPage.stats.folderReadyMs >= 0, { timeout: 30000 });
    await page.waitForFunction(() => Module.qvPage.stats.firstFrameMs >= 0, { timeout: 30000 });
    const start = await page.evaluate(() => Module.qvPage.stats.folderReadyMs - Module.qvPage.stats.folderStartMs);
    t.report.push(`a storage that never answers: the start waits ${start.toFixed(0)} ms for it, once`);
    await page.focus('#screen');
    await t.type(page, '2');
    await t.settle(page);
    for (const name of ['FIRST.LGO', 'SECOND.LGO']) {
      await t.type(page, `s${name}`);
      const began = Date.now();
      await t.type(page, '<Enter>');
      await page.waitForFunction((n) => Module.qvStorage.state.failedName === n, { timeout: 15000 }, name)
        .catch(() => {});
      const took = Date.now() - began;
      const banner = await bannerText(page);
      t.check(banner === `${name} was not saved in the browser: the browser's storage does not answer. ` +
                        'The picture is still in the editor.',
              `never answering: the save of ${name} fails with the banner in English (${banner})`);
      t.check(took < answerTimeoutMs, `never answering: the save of ${name} fails without waiting for ` +
                                      `the storage again (${took} ms)`);
      await t.settle(page);
    }
    const requests = await page.evaluate(() => window.openRequests);
    t.check(requests === 1, `never answering: the database is asked once (${requests} requests)`);
  } finally {
    await context.close();
  }
}

export async function checkStorageTrust(browser, t) {
  await cleared(browser, t);
  await readBack(browser, t);
  await neverAnswering(browser, t);
}
