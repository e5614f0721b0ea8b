// Mouse, finger and wheel on the screen's canvas, as the program's mouse events.
import { screenWidth } from './constants.js';
import { press, release, move, wheel, leftButton, rightButton, pushMouse } from './input.js';

// Pixels of wheel movement that make a notch, by the event's delta mode (pixel, line, page).
const pixelsPerNotch = [100, 3, 1];
const buttonOf = { 0: leftButton, 2: rightButton };
const heldButtons = 1 | 2;  // left, right
let canvas = null;
let wheelTravel = 0;

// Screen pixels, rounding toward minus infinity: outside the canvas is outside the screen.
function send(kind, button, e, notches) {
  const box = canvas.getBoundingClientRect();
  const scale = box.width / screenWidth;
  pushMouse(kind, button, Math.floor((e.clientX - box.left) / scale),
            Math.floor((e.clientY - box.top) / scale), notches);
}

function onPointerDown(e) {
  if (e.pointerType === 'touch') {
    onFingerDown(e);
    return;
  }
  if (buttonOf[e.button] === undefined) return;
  canvas.focus();
  canvas.setPointerCapture(e.pointerId);  // moves and the release arrive from outside too
  send(press, buttonOf[e.button], e, 0);
  e.preventDefault();
}

function onPointerUp(e) {
  if (e.pointerType === 'touch') {
    onFingerUp(e, false);
    return;
  }
  if (buttonOf[e.button] === undefined) return;
  send(release, buttonOf[e.button], e, 0);
  e.preventDefault();
}

// Moves matter only while a button is held.
function onPointerMove(e) {
  if (e.pointerType === 'touch') {
    onFingerMove(e);
    return;
  }
  if ((e.buttons & heldButtons) === 0) return;
  send(move, (e.buttons & 1) ? leftButton : rightButton, e, 0);
}

// A finger, one at a time: a tap is a click, a stroke a drag along every point the browser
// reports, a press held still a right click. The press waits until the finger either moves
// or lifts, so that a long press paints nothing.
const longPressMs = 500, stillPx = 8;
let finger = null;

function point(e) {
  return { clientX: e.clientX, clientY: e.clientY };
}

function onFingerDown(e) {
  e.preventDefault();
  if (finger) return;
  canvas.setPointerCapture(e.pointerId);
  const held = { id: e.pointerId, start: point(e), last: point(e), pressed: false, done: false };
  held.timer = setTimeout(() => {
    if (held.pressed || held.done) return;
    held.done = true;
    send(press, rightButton, held.start, 0);
    send(release, rightButton, held.start, 0);
  }, longPressMs);
  finger = held;
}

function onFingerMove(e) {
  if (!finger || e.pointerId !== finger.id || finger.done) return;
  e.preventDefault();
  if (!finger.pressed) {
    const dx = e.clientX - finger.start.clientX, dy = e.clientY - finger.start.clientY;
    if (dx * dx + dy * dy < stillPx * stillPx) return;
    clearTimeout(finger.timer);
    finger.pressed = true;
    send(press, leftButton, finger.start, 0);
  }
  const moves = e.getCoalescedEvents ? e.getCoalescedEvents() : [];
  for (const m of moves.length ? moves : [e]) send(move, leftButton, m, 0);
  finger.last = point(e);
}

// A cancelled touch (the system took the finger) ends a stroke where it was; a cancelled
// tap does nothing.
function onFingerUp(e, cancelled) {
  if (!finger || e.pointerId !== finger.id) return;
  e.preventDefault();
  clearTimeout(finger.timer);
  if (!finger.done) {
    if (finger.pressed) {
      send(release, leftButton, cancelled ? finger.last : e, 0);
    } else if (!cancelled) {
      send(press, leftButton, finger.start, 0);
      send(release, leftButton, finger.start, 0);
    }
  }
  finger = null;
}

function onWheel(e) {
  e.preventDefault();
  wheelTravel -= e.deltaY / (pixelsPerNotch[e.deltaMode] || 1);
  const notches = Math.trunc(wheelTravel);
  if (notches === 0) return;
  wheelTravel -= notches;
  send(wheel, leftButton, e, notches);
}

export function attachPointer(screen) {
  canvas = screen;
  canvas.addEventListener('pointerdown', onPointerDown);
  canvas.addEventListener('pointerup', onPointerUp);
  canvas.addEventListener('pointermove', onPointerMove);
  canvas.addEventListener('pointercancel', (e) => {
    if (e.pointerType === 'touch') onFingerUp(e, true);
    else send(release, buttonOf[e.button] === undefined ? leftButton : buttonOf[e.button], e, 0);
  });
  canvas.addEventListener('wheel', onWheel, { passive: false });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
}
