// The film in the page: playback by Alt+PgUp / Alt+PgDn and the page's buttons, the frame
// commands and the onion skin as natively, and playback at its rate.
import path from 'node:path';

import { canvasRgb, check, nativeShots, pageFile, sameScreen, settle, temp, type } from './harness.mjs';
import { quit } from './session_test.mjs';

// Film playback in a tab: Alt+PgUp / Alt+PgDn and the page's buttons stand for Ctrl+PgUp /
// Ctrl+PgDn; the key typed at once after each stops it after its first step. Some redraws
// depend on whether a key is already waiting, so the native run pauses where the page settles.
export const settled = '<wait 300>';
export const filmForward = `<Tab>${settled}<C-PgUp>x${settled}<C-PgUp>x${settled}`;
export const filmBack = `<C-PgDn>x${settled}<C-PgDn>x${settled}`;
// Film frames and the onion skin: paint frame 0, copy it into frame 1 and paint there,
// onion skin on both sides, move the frame earlier, insert an empty one, move it later.
// The page types "<" as a character; the key script names it <lt>. Esc and "n" first: "n"
// answers the start's question about the session before, which the page asks after a reload
// and the driver never; without one they ask to quit and decline.
const framesKeys = ['<Esc>n<Tab>4<Right>4b3<Right>3oo', '<', 'i>'];
const playbackMs = 3000;

export function nativeFilm() {
  return {
    forwardShots: nativeShots(filmForward, path.join(temp, 'native-film-forward')),
    backShots: nativeShots(filmForward + filmBack, path.join(temp, 'native-film-back')),
  };
}

export function nativeFrames() {
  return nativeShots(framesKeys.map((k) => (k === '<' ? '<lt>' : k)).join(''), path.join(temp, 'native-frames'));
}

async function altKey(page, key) {
  await page.keyboard.down('Alt');
  await page.keyboard.press(key);
  await page.keyboard.up('Alt');
}

export async function checkFilmKeys(page, native) {
  await page.focus('#screen');
  await settle(page);
  await type(page, '<Tab>');
  await settle(page);
  await altKey(page, 'PageUp');
  await type(page, 'x');
  await settle(page);
  // The film's buttons are among the tools, which a desktop shows by their button.
  await page.click('#keybar-toggle');
  await page.click('#film-forward');
  await type(page, 'x');
  await settle(page);
  const wrongForward = sameScreen(await canvasRgb(page), native.forwardShots, 'film forward');
  check(wrongForward === 0, `Alt+PgUp and the forward button play the film (${wrongForward} pixels differ)`);
  await altKey(page, 'PageDown');
  await type(page, 'x');
  await settle(page);
  await page.click('#film-backward');
  await type(page, 'x');
  await settle(page);
  const wrongBack = sameScreen(await canvasRgb(page), native.backShots, 'film backward');
  check(wrongBack === 0, `Alt+PgDn and the backward button play it backwards (${wrongBack} pixels differ)`);
  await page.click('#keybar-toggle');
}

// The frame commands and the onion skin, in a fresh page, as natively.
export async function checkFrames(page, framesShots) {
  await page.reload();
  await page.waitForFunction(() => Module.qvPage.stats.firstFrameMs >= 0, { timeout: 30000 });
  await page.focus('#screen');
  for (const keys of framesKeys) {
    if (keys === '<') await page.keyboard.type('<');
    else await type(page, keys);
  }
  await settle(page);
  const wrongFrames = sameScreen(await canvasRgb(page), framesShots, 'frames');
  check(wrongFrames === 0, `o, b, <, i and > act in the page as natively (${wrongFrames} pixels differ)`);
}

// Whether the film's frame holds shade 3 at column 0, row 1. A logo file holds four planes of
// 2048 bytes, each in blocks of 32 columns, within them bands of 8 rows, within them bytes of
// four cells, the leftmost in the top bits.
function markedCell(store, frame) {
  const plane = frame >> 2, x = (frame & 3) * 64, y = 1;
  const b = 256 * (x >> 5) + 64 * (y >> 3) + 8 * ((x & 31) >> 2) + (y & 7);
  return ((store[plane * 2048 + b] >> (6 - 2 * (x & 3))) & 3) === 3;
}

// Playback at its rate: 3 s of Alt+PgUp from frame 0 of a fresh page are 15 frames (one
// either way). The key that stops it, then "4" marks the frame reached; the backup
// written on quitting tells which.
export async function checkPlayback(page) {
  await page.reload();
  await page.waitForFunction(() => Module.qvPage.stats.firstFrameMs >= 0, { timeout: 30000 });
  await page.focus('#screen');
  // As for the frames: "n" to the start's question about the session before.
  await type(page, '<Esc>n<Tab>');
  await settle(page);
  await altKey(page, 'PageUp');
  await new Promise((r) => setTimeout(r, playbackMs));
  await type(page, 'x4');
  await type(page, quit);
  await page.waitForFunction(() => Module.qvPage.stats.ended, { timeout: 30000 });
  await page.evaluate(() => Module.qvPage.synced());
  const played = await pageFile(page, 'BACKUP.LGO');
  const marked = [];
  for (let frame = 0; frame < 16; ++frame)
    if (markedCell(played, frame)) marked.push(frame);
  const steps = marked.length === 1 ? (marked[0] || 16) : -1;
  check(Math.abs(steps - playbackMs / 200) <= 1,
        `3 s of playback in the page are 15 frames (${steps} steps)`);
}
