// Shapes and selections in the page, as natively: the keys of each shape, a shape by a drag,
// a selection copied into another logo with Ctrl+C and Ctrl+V and mirrored there, another
// cut with Ctrl+X; the page keeps these chords from the browser.
import fs from 'node:fs';
import path from 'node:path';

import { canvasRgb, nativeShots, sameScreen } from './harness.mjs';
import { openEditor } from './storage_test.mjs';

const settled = '<wait 300>';
const repeat = (key, times) => key.repeat(times);
// Esc and "n" first, so that whatever the start said, the message line is clear.
const keySteps = [
  '<Esc>n',
  `4k${repeat('<Right>', 6)}${repeat('<Down>', 4)}<Enter>`,
  `3X${repeat('<Right>', 5)}${repeat('<Down>', 3)}<Enter>`,
  `<Home>2x${repeat('<Right>', 20)}<Down><Down><Enter>`,
  `m${repeat('<Left>', 6)}${repeat('<Up>', 2)}<Enter>`,
  '<code 3>', '<F2>', '<code 22>', `${repeat('<Down>', 5)}<Enter>`, 'H',
  `<F1><Home>m${repeat('<Right>', 3)}<Down><Down><Enter>`, '<code 24>',
];
// Then with the mouse: "g" and a drag from corner to corner; then the store saved.
const lineDrag = [60, 200, 250, 120];
const save = 'sSHAPES.LGO<Enter>';
const keyScript = keySteps.map((step) => step + settled).join('');
const nativeScript = `${keyScript}g<drag ${lineDrag.join(' ')}>${settled}${save}${settled}`;

async function pressChord(page, key) {
  await page.keyboard.down('Control');
  await page.keyboard.press(key);
  await page.keyboard.up('Control');
}

const chords = { '<code 3>': 'KeyC', '<code 22>': 'KeyV', '<code 24>': 'KeyX' };

export async function checkShapes(browser, t) {
  const folder = path.join(t.temp, 'native-shapes');
  const shots = nativeShots(nativeScript, folder);
  const context = await browser.createBrowserContext();
  const page = await openEditor(context, t);
  try {
    for (const step of keySteps) {
      if (chords[step]) await pressChord(page, chords[step]);
      else await t.type(page, step);
      await t.settle(page);
    }
    const box = await page.$eval('#screen', (c) => {
      const r = c.getBoundingClientRect();
      return { left: r.left, top: r.top, scale: r.width / c.width };
    });
    const at = (x, y) => [box.left + (x + 0.5) * box.scale, box.top + (y + 0.5) * box.scale];
    await t.type(page, 'g');
    await page.mouse.move(...at(lineDrag[0], lineDrag[1]));
    await page.mouse.down();
    await page.mouse.move(...at(lineDrag[2], lineDrag[3]), { steps: 15 });
    await page.mouse.up();
    await t.settle(page);
    await t.type(page, save);
    await t.settle(page);
    const saved = await t.pageFile(page, 'SHAPES.LGO');
    t.check(saved.equals(fs.readFileSync(path.join(folder, 'SHAPES.LGO'))),
            'the store after shapes, copy, paste, mirror and cut is the native one');
    const wrong = sameScreen(await canvasRgb(page), shots, 'shapes');
    t.check(wrong === 0, `shapes, a selection and Ctrl+C, Ctrl+V, Ctrl+X act as natively (${wrong} pixels differ)`);
  } finally {
    await context.close();
  }
}
