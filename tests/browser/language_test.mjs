// The page's languages: a browser that asks for French, then English, gets the page, the
// editor and the texts the page's scripts make in English; German stays byte for byte.
import fs from 'node:fs';
import path from 'node:path';

import { canvasRgb, check, differencesIn, messageLine, nativeShots, settle, temp, type } from './harness.mjs';

// A browser that asks for French, then English, gets the page and the editor in English: the
// labels, the hint that "?" shows the keys, and the message line as the native driver shows it
// in English. (The browser runs with --accept-lang=de-DE,de, so that every other check is German.)
export async function checkLanguage(browser, url) {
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

export async function checkScriptTexts(browser, url) {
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
