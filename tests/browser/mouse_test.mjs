// The mouse in the page, after the film's keys, as natively: clicks, the wheel, a drag, a right
// click, then Ctrl+Z; and the delay from a key to its frame.
import path from 'node:path';

import { canvasRgb, check, nativeShots, report, sameScreen, settle, temp, type } from './harness.mjs';
import { filmBack, filmForward, settled } from './film_test.mjs';

// The mouse, back in logo mode with paint shade 3: a click in the strip, the wheel, a click in
// the edit window, a drag that paints, a right click that picks a shade. The page's drag moves
// in steps; the editor paints every cell on the line between two positions, so a straight drag
// paints the same cells as the driver's pixel by pixel.
const mouseSteps = [
  ['key', '<Tab>3'], ['click', 300, 360], ['wheel', -2], ['click', 100, 100],
  ['drag', 40, 200, 200, 200], ['rclick', 120, 100],
];
const mouseScript = mouseSteps.map((step) => {
  const [kind, ...values] = step;
  return (kind === 'key' ? values[0] : `<${kind} ${values.join(' ')}>`) + settled;
}).join('');

export function nativeMouse() {
  const mouseShots = nativeShots(filmForward + filmBack + mouseScript, path.join(temp, 'native-mouse'));
  // Ctrl+Z undoes the drag's painting.
  const undoShots = nativeShots(filmForward + filmBack + mouseScript + `<code 26>${settled}`,
                                path.join(temp, 'native-undo'));
  return { mouseShots, undoShots };
}

export async function checkMouse(page, native) {
  const box = await page.$eval('#screen', (c) => {
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, scale: r.width / c.width };
  });
  const at = (x, y) => [box.left + (x + 0.5) * box.scale, box.top + (y + 0.5) * box.scale];
  for (const [kind, ...values] of mouseSteps) {
    if (kind === 'key') {
      await type(page, values[0]);
    } else if (kind === 'click' || kind === 'rclick') {
      await page.mouse.click(...at(values[0], values[1]), { button: kind === 'click' ? 'left' : 'right' });
    } else if (kind === 'drag') {
      await page.mouse.move(...at(values[0], values[1]));
      await page.mouse.down();
      await page.mouse.move(...at(values[2], values[3]), { steps: 20 });
      await page.mouse.up();
    } else if (kind === 'wheel') {
      await page.mouse.move(...at(320, 240));
      await page.mouse.wheel({ deltaY: -100 * values[0] });
    }
    await settle(page);
  }
  const wrongMouse = sameScreen(await canvasRgb(page), native.mouseShots, 'mouse');
  check(wrongMouse === 0, `clicks, a drag, a right click and the wheel act as natively (${wrongMouse} pixels differ)`);
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyZ');
  await page.keyboard.up('Control');
  await settle(page);
  const undoShows = sameScreen(native.undoShots[0], native.mouseShots, null) > 0;
  check(undoShows, 'the undone drag shows on the screen');
  const wrongUndo = sameScreen(await canvasRgb(page), native.undoShots, 'undo');
  check(wrongUndo === 0, `Ctrl+Z undoes as natively (${wrongUndo} pixels differ)`);
}

// Key to frame: cursor moves, each redrawing the edit window.
export async function measureKeyToFrame(page) {
  await page.focus('#screen');
  await settle(page);
  await page.evaluate(() => { Module.qvPage.stats.keyToFrameMs.length = 0; });
  for (let i = 0; i < 20; ++i) {
    await page.keyboard.press(i % 2 ? 'ArrowLeft' : 'ArrowRight');
    await new Promise((r) => setTimeout(r, 30));
  }
  await settle(page);
  const delays = (await page.evaluate(() => Module.qvPage.stats.keyToFrameMs)).sort((a, b) => a - b);
  if (delays.length)
    report.push(`key to frame: median ${delays[delays.length >> 1].toFixed(2)} ms, ` +
                `max ${delays[delays.length - 1].toFixed(2)} ms over ${delays.length} keys`);
}
