// The program's screen: a canvas drawn from the program's memory, at the size the style sheet
// gives it (whole device pixels a screen pixel), and on a phone upright the label and the
// message line in a canvas of their own.
/* global HEAPU8 */
import { screenWidth as width, screenHeight as height } from './constants.js';
import { frameShown } from './input.js';
import { attachPointer } from './pointer.js';
import { onPaste } from './clipboard.js';
import { onKeyDown } from './keys.js';
import { markShade } from './palette.js';
import { messageLineDrawn } from './speech.js';
import { stats } from './stats.js';

let canvas = null, context = null, image = null, imageBuffer = null, imagePointer = 0;
let status = null, statusContext = null;
// The label and the message line, which a phone upright shows under the edit window.
const statusX = 312, statusY = 142, statusW = 280, statusH = 54;

// The screen's size is the style sheet's; it needs the device's pixel ratio exactly, which
// changes with the browser's zoom.
function followPixelRatio() {
  document.documentElement.style.setProperty('--dpr', String(window.devicePixelRatio || 1));
}

// A button that says whether it is on.
function toggleButton(id, action) {
  const b = document.getElementById(id);
  if (!b) return;
  b.addEventListener('mousedown', (e) => e.preventDefault());
  b.addEventListener('click', () => b.setAttribute('aria-pressed', String(action())));
  return b;
}

export function setUpScreen() {
  canvas = document.getElementById('screen');
  // Low-latency canvas: each blink then costs the renderer a third of a normal canvas update.
  context = canvas.getContext('2d', { alpha: false, desynchronized: true });
  status = document.getElementById('screen-status');
  if (status) statusContext = status.getContext('2d', { alpha: false });
  canvas.addEventListener('keydown', onKeyDown);
  canvas.addEventListener('paste', onPaste);
  attachPointer(canvas);
  followPixelRatio();
  addEventListener('resize', () => {
    followPixelRatio();
    showStatus();
  });
  const work = document.getElementById('work');
  toggleButton('whole-screen', () => {
    work.classList.toggle('whole');
    showStatus();
    return work.classList.contains('whole');
  });
  const full = toggleButton('fullscreen', () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(() => {});
    return !document.fullscreenElement;
  });
  if (full && !document.fullscreenEnabled) full.hidden = true;
  document.addEventListener('fullscreenchange', () => full && full.setAttribute('aria-pressed', String(!!document.fullscreenElement)));
}

function showStatus() {
  if (!statusContext || status.offsetParent === null) return;
  statusContext.drawImage(canvas, statusX, statusY, statusW, statusH, 0, 0, statusW, statusH);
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
  if (x < statusX + statusW && x + w > statusX && y < statusY + statusH && y + h > statusY) showStatus();
  // The message line, (314,170)-(591,189): the live region reads it out.
  if (x <= 591 && x + w > 314 && y <= 189 && y + h > 170) messageLineDrawn();
}

export function presented() {
  const now = performance.now();
  if (stats.firstFrameMs < 0) stats.firstFrameMs = now;
  frameShown(now);
  markShade();
  stats.presents++;
}
