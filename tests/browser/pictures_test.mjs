// "L" and "S" on pictures in the page: the key script the headless driver runs gives the same
// stores and files (a PNG imported fitted and dithered, into another logo, into the film; the
// store's PNG, the film's GIF), and a picture that cannot be read changes nothing. Runs in a
// fresh browser context of its own.
import fs from 'node:fs';
import path from 'node:path';

import { encodePng } from './batch_test.mjs';
import { runNative } from './harness.mjs';
import { openEditor } from './storage_test.mjs';

// Opaque bands of colour and grey with a dark diagonal, 150 x 40.
function scene(width, height) {
  const rgba = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) {
      const dark = Math.abs(x - 3 * y) < 3;
      rgba.set(dark ? [10, 10, 10, 255] : [(x * 255 / width) | 0, (y * 6) & 255, ((x + y) * 5) & 255, 255],
               (y * width + x) * 4);
    }
  return rgba;
}

const script = 'LPIC.PNG<Enter>AF<Enter>sOUT1.LGO<Enter>' +
  '<F3>LPIC.PNG<Enter><Enter>LBAD.PNG<Enter><Enter>sOUT2.LGO<Enter>SOUT.PNG<Enter>' +
  '<Tab>LPIC.PNG<Enter>SO<Enter>sOUT3.FLM<Enter>SOUT.GIF<Enter>';
const written = ['OUT1.LGO', 'OUT2.LGO', 'OUT.PNG', 'OUT3.FLM', 'OUT.GIF'];

export async function checkPictures(browser, t) {
  const picture = encodePng(150, 40, scene(150, 40), false);
  const bad = Buffer.from('no picture at all');
  const folder = runNative(script, path.join(t.temp, 'native-pictures'),
                           { 'PIC.PNG': picture, 'BAD.PNG': bad });
  const context = await browser.createBrowserContext();
  const page = await openEditor(context, t);
  try {
    await page.waitForFunction(() => window.quenvard && Module.calledRun, { timeout: 30000 });
    await page.evaluate(async (png, other) => {
      await window.quenvard.writeFile('PIC.PNG', new Uint8Array(png));
      await window.quenvard.writeFile('BAD.PNG', new Uint8Array(other));
    }, Array.from(picture), Array.from(bad));
    await page.focus('#screen');
    await t.type(page, script);
    await t.settle(page);
    for (const name of written) {
      const native = fs.readFileSync(path.join(folder, name));
      let mine = null;
      try {
        mine = await t.pageFile(page, name);
      } catch (e) {
        mine = null;
      }
      t.check(mine !== null && mine.equals(native), `"L" and "S" in the page: ${name} as the headless driver's`);
    }
    const first = fs.readFileSync(path.join(folder, 'OUT1.LGO'));
    t.check(!first.equals(Buffer.alloc(first.length)), 'the picture was imported');
  } finally {
    await context.close();
  }
}
