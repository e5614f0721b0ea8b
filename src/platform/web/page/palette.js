// The palette of the four shades: a tap makes the shade the paint shade, painting nothing (the
// editor takes it between keys); the paint shade, however it was chosen, is the one marked.
/* global _qv_page_choose_shade, _qv_page_paint_shade */
import { wakeProgram } from './input.js';

let buttons = [];
let marked = -2;

export function setUpPalette() {
  buttons = [...document.querySelectorAll('#keybar [data-shade]')];
  for (const b of buttons) {
    b.addEventListener('click', () => {
      _qv_page_choose_shade(Number(b.dataset.shade));
      wakeProgram();
    });
  }
}

// After each frame: the editor's paint shade, marked where it changed.
export function markShade() {
  const shade = typeof _qv_page_paint_shade === 'function' ? _qv_page_paint_shade() : -1;
  if (shade === marked) return;
  marked = shade;
  for (const b of buttons) b.setAttribute('aria-pressed', String(Number(b.dataset.shade) === shade));
}
