// The page shares the browser's clipboard: Ctrl+C puts the selection there as a PNG of the
// export greys, and Ctrl+V with a picture on it pastes the picture, through the picture import,
// as the cells that float at the cursor; placed, they are what "L" makes of that picture.
import fs from 'node:fs';
import path from 'node:path';

import { encodePng } from './batch_test.mjs';
import { runNative } from './harness.mjs';
import { openEditor } from './storage_test.mjs';

async function pressChord(page, key, commands = []) {
  await page.keyboard.down('Control');
  await page.keyboard.down(key, { commands });
  await page.keyboard.up(key);
  await page.keyboard.up('Control');
}

// The PNG on the clipboard as its pixels' grey values, row by row.
async function clipboardGreys(page) {
  return page.evaluate(async () => {
    const items = await navigator.clipboard.read();
    const item = items.find((i) => i.types.includes('image/png'));
    if (!item) return null;
    const bitmap = await createImageBitmap(await item.getType('image/png'));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const rgba = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    return { width: bitmap.width, height: bitmap.height, greys: [...rgba].filter((_, i) => i % 4 === 0) };
  });
}

// Greys in 7 x 3 pixels, a stroke of black through them.
function picture() {
  const width = 7, height = 3, rgba = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) {
      const grey = x === y * 2 ? 0 : [255, 170, 85][(x + y) % 3];
      rgba.set([grey, grey, grey, 255], (y * width + x) * 4);
    }
  return encodePng(width, height, rgba);
}

export async function checkClipboard(browser, t) {
  const origin = new URL(t.url).origin;
  const permissions = ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write'];

  // Shades 3, 2, 1 in the first three cells, selected and copied.
  let context = await browser.createBrowserContext();
  await context.overridePermissions(origin, permissions);
  let page = await openEditor(context, t);
  try {
    await t.type(page, '4<Right>3<Right>2<Left><Left>m<Right><Right><Enter>');
    await t.settle(page);
    await pressChord(page, 'KeyC');
    await t.settle(page);
    const copied = await clipboardGreys(page);
    t.check(copied !== null && copied.width === 3 && copied.height === 1 &&
            copied.greys.join(' ') === '0 85 170',
            `Ctrl+C puts the selection on the clipboard as a PNG of the export greys (${JSON.stringify(copied)})`);
  } finally {
    await context.close();
  }

  // A picture on the clipboard, pasted at the start's cursor and placed.
  const png = picture();
  const folder = runNative('LPIC.PNG<Enter><Enter>sPASTE.LGO<Enter>', path.join(t.temp, 'native-paste'),
                           { 'PIC.PNG': png });
  context = await browser.createBrowserContext();
  await context.overridePermissions(origin, permissions);
  page = await openEditor(context, t);
  try {
    await page.evaluate(async (bytes) => {
      const blob = new Blob([new Uint8Array(bytes)], { type: 'image/png' });
      await navigator.clipboard.write([new ClipboardItem({ 'image/png': blob })]);
    }, Array.from(png));
    await page.focus('#screen');
    await pressChord(page, 'KeyV', ['paste']);
    await t.settle(page);
    await t.type(page, '<Enter>');
    await t.settle(page);
    await t.type(page, 'sPASTE.LGO<Enter>');
    await t.settle(page);
    let saved = null;
    try {
      saved = await t.pageFile(page, 'PASTE.LGO');
    } catch (e) {
      saved = null;
    }
    t.check(saved !== null && saved.equals(fs.readFileSync(path.join(folder, 'PASTE.LGO'))),
            'Ctrl+V of a picture on the clipboard places what "L" makes of it');
  } finally {
    await context.close();
  }
}
