// The edit window's zoom levels in the page, as natively: "+" through the three levels, with a
// click and a drag at each and the onion skin at the whole frame.
import path from 'node:path';

import { canvasRgb, nativeShots, sameScreen, temp } from './harness.mjs';

const settled = '<wait 300>';
// Window cell (c, r) at 32 x 32 is the 6-pixel square at (28 + 8c, 68 + 8r); at the whole
// frame the 3-pixel one at (28 + 4c, 132 + 4r).
const zoomSteps = [
  ['key', '4<Right>3<Right>2<Down><Down>+'], ['click', 29 + 8 * 20, 69 + 8 * 25],
  ['drag', 29 + 8 * 2, 69 + 8 * 10, 29 + 8 * 30, 69 + 8 * 10], ['key', '+<Tab><PgUp>o'],
  ['drag', 29 + 4 * 10, 133 + 4 * 20, 29 + 4 * 60, 133 + 4 * 20], ['key', '<PgUp>'],
];
const zoomScript = zoomSteps.map(([kind, ...values]) =>
  (kind === 'key' ? values[0] : `<${kind} ${values.join(' ')}>`) + settled).join('');

export async function checkZoom(browser, t) {
  const shots = nativeShots(zoomScript, path.join(temp, 'native-zoom'));
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({ width: 1400, height: 1100 });
    page.on('pageerror', (error) => t.check(false, `no page error (${error.message})`));
    await page.goto(t.url);
    await page.waitForFunction(() => Module.qvPage.stats.firstFrameMs >= 0, { timeout: 30000 });
    await t.settle(page);
    const box = await page.$eval('#screen', (c) => {
      const r = c.getBoundingClientRect();
      return { left: r.left, top: r.top, scale: r.width / c.width };
    });
    const at = (x, y) => [box.left + (x + 0.5) * box.scale, box.top + (y + 0.5) * box.scale];
    for (const [kind, ...values] of zoomSteps) {
      if (kind === 'key') {
        await t.type(page, values[0]);
      } else if (kind === 'click') {
        await page.mouse.click(...at(values[0], values[1]));
      } else {
        await page.mouse.move(...at(values[0], values[1]));
        await page.mouse.down();
        await page.mouse.move(...at(values[2], values[3]), { steps: 20 });
        await page.mouse.up();
      }
      await t.settle(page);
    }
    const wrong = sameScreen(await canvasRgb(page), shots, 'zoom');
    t.check(wrong === 0, `"+", clicks and drags at each zoom level act as natively (${wrong} pixels differ)`);
  } finally {
    await context.close();
  }
}
