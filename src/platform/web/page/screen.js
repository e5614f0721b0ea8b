// The program's screen: a canvas scaled by whole device pixels, drawn from the program's
// memory.
/* global HEAPU8 */
import { screenWidth as width, screenHeight as height } from './constants.js';
import { frameShown } from './input.js';
import { attachPointer } from './pointer.js';
import { onKeyDown } from './keys.js';
import { stats } from './stats.js';

let canvas = null, context = null, image = null, imageBuffer = null, imagePointer = 0;

// The largest whole number of device pixels a screen pixel that fits, so that every pixel
// is the same square even at a browser zoom or a fractional display scale. Only a window
// narrower than 640 device pixels gets the screen shrunk to its width.
const keybarBesideMin = 220;
function fitScale() {
  const room = document.getElementById('screen-room');
  const work = document.getElementById('work');
  const ratio = window.devicePixelRatio || 1;
  let w = document.documentElement.clientWidth || innerWidth;
  if (work && getComputedStyle(work).flexDirection === 'row') w -= keybarBesideMin;
  const top = room ? room.getBoundingClientRect().top + scrollY : 0;
  const h = Math.max(innerHeight - top - 8, height / ratio);
  const whole = Math.floor(Math.min(w * ratio / width, h * ratio / height));
  const scale = whole >= 1 ? whole : Math.min(1, w * ratio / width);
  canvas.style.width = width * scale / ratio + 'px';
  canvas.style.height = height * scale / ratio + 'px';
}

export function setUpScreen() {
  canvas = document.getElementById('screen');
  // Low-latency canvas: each blink then costs the renderer a third of a normal canvas update.
  context = canvas.getContext('2d', { alpha: false, desynchronized: true });
  canvas.addEventListener('keydown', onKeyDown);
  attachPointer(canvas);
  addEventListener('resize', fitScale);
  // At the first frame's own layout, not one forced while the program is still to start.
  requestAnimationFrame(fitScale);
}

export function focusScreen() {
  canvas.focus();
}

export function open() {
  canvas.classList.add('open');
}

export function close() {
  canvas.classList.remove('open');
}

export function put(pointer, x, y, w, h) {
  // The program's RGBA screen, shared without copying; new when the memory grew.
  if (imageBuffer !== HEAPU8.buffer || imagePointer !== pointer) {
    imageBuffer = HEAPU8.buffer;
    imagePointer = pointer;
    image = new ImageData(new Uint8ClampedArray(imageBuffer, pointer, width * height * 4),
                          width, height);
  }
  context.putImageData(image, 0, 0, x, y, w, h);
}

export function presented() {
  const now = performance.now();
  if (stats.firstFrameMs < 0) stats.firstFrameMs = now;
  frameShown(now);
  stats.presents++;
}
