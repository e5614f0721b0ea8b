// The tools on a phone: a tool's tap does what its key does, and the palette sets the paint
// shade without painting, the shade marked; against the native driver's screens.
import path from 'node:path';

import { canvasRgb, nativeShots, sameScreen, temp } from './harness.mjs';
import { keyButton } from './touch_test.mjs';

const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

const editorStore = (page) => page.evaluate(() => Array.from(HEAPU8.subarray(_qv_page_editor_store(), _qv_page_editor_store() + 8192)).join(','));
const pressed = (page) => page.$$eval('#keybar [data-shade]', (bs) => bs.filter((b) => b.getAttribute('aria-pressed') === 'true').map((b) => b.dataset.shade));

export async function checkTools(browser, t) {
  // Invert, mirror, undo by their tools; the palette's shade 3; draw mode on and a step
  // right, which paints the cell left in the paint shade (native: "4" paints that cell too).
  const toolShots = nativeShots('rh<code 26>', path.join(temp, 'native-tools'));
  const paintedShots = nativeShots('rh<code 26>4<Space><Right>', path.join(temp, 'native-palette'));
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    page.on('pageerror', (error) => t.check(false, `no page error (${error.message})`));
    await page.setViewport(phone);
    await page.goto(t.url);
    await page.waitForFunction(() => Module.qvPage.stats.firstFrameMs >= 0, { timeout: 30000 });
    await t.settle(page);
    for (const key of ['r', 'h', 'c26']) {
      await (await keyButton(page, key)).tap();
      await t.settle(page);
    }
    const wrongTools = sameScreen(await canvasRgb(page), toolShots, 'tools');
    t.check(wrongTools === 0, `the tools invert, mirror and undo as the keys r, h and Ctrl+Z do (${wrongTools} pixels differ)`);

    const before = await editorStore(page);
    await page.tap('#keybar [data-shade="3"]');
    await t.settle(page);
    t.check(await editorStore(page) === before, 'the palette paints nothing');
    t.check((await pressed(page)).join() === '3', `the palette marks the paint shade (${await pressed(page)})`);
    await (await keyButton(page, ' ')).tap();
    await t.settle(page);
    await (await keyButton(page, 'x77')).tap();
    await t.settle(page);
    const wrongPaint = sameScreen(await canvasRgb(page), paintedShots, 'palette');
    t.check(wrongPaint === 0, `after the palette's shade 3 draw mode paints in it, as after "4" (${wrongPaint} pixels differ)`);
    // A shade chosen by its key is marked too.
    await (await keyButton(page, '2')).tap();
    await t.settle(page);
    t.check((await pressed(page)).join() === '1', `the key "2" moves the mark to shade 1 (${await pressed(page)})`);
    const small = await page.$$eval('#keybar button', (bs) => bs.filter((b) => b.offsetParent !== null)
      .map((b) => b.getBoundingClientRect()).filter((r) => r.width < 44 || r.height < 44).length);
    t.check(small === 0, `every tool and key at least 44 CSS px (${small} smaller)`);
  } finally {
    await context.close();
  }
}
