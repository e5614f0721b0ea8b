// The keys and mouse events the program reads, queued as the page hears them: a key as a
// control code, an extended key's scan code or a typed character; a mouse event as kind,
// button, x, y (screen pixels) and wheel notches. The program waits for them in waitForKey.
/* global HEAP32 */
import { stats } from './stats.js';

const controlEvent = 0, extendedEvent = 1 << 24, textEvent = 2 << 24;
export const press = 0, release = 1, move = 2, wheel = 3, leftButton = 0, rightButton = 1;
const events = [];
const mouseEvents = [];
let wake = null;
let keyAt = -1;

function push(event) {
  events.push(event);
  stats.idle = false;
  if (keyAt < 0) keyAt = performance.now();
  wakeProgram();
}

export const controlKey = (code) => push(controlEvent | code);
export const extendedKey = (scan) => push(extendedEvent | scan);
export const character = (c) => push(textEvent | c.codePointAt(0));

export function pushMouse(kind, button, x, y, notches) {
  mouseEvents.push([kind, button, x, y, notches]);
  stats.idle = false;
  wakeProgram();
}

export function wakeProgram() {
  if (wake) {
    const w = wake;
    wake = null;
    w();
  }
}

// A frame is shown: the time since the first key it answers.
export function frameShown(now) {
  if (keyAt >= 0) {
    stats.keyToFrameMs.push(now - keyAt);
    keyAt = -1;
  }
}

export function nextEvent() {
  return events.length ? events.shift() : -1;
}

export function nextMouse(fields) {
  if (!mouseEvents.length) return 0;
  HEAP32.set(mouseEvents.shift(), fields >> 2);
  return 1;
}

export function waitForKey(ms) {
  if (events.length || mouseEvents.length) return Promise.resolve();
  stats.idle = true;
  return new Promise((resolve) => {
    let timer = 0;
    wake = () => {
      clearTimeout(timer);
      resolve();
    };
    if (ms >= 0) timer = setTimeout(() => {
      wake = null;
      resolve();
    }, ms);
  });
}
