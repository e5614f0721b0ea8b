// The browser's clipboard for the editor's Ctrl+C, Ctrl+X and Ctrl+V: the copied cells go out
// as a PNG of the export greys; a picture pasted from another program waits, as its file's
// bytes, for the editor's Ctrl+V, which takes it in through the picture import.
import { keys } from 'quenvard-generated/pc_keys.js';
import { controlKey } from './input.js';

// Shades 0..3 as quenvard-tool export draws them.
const exportGreys = [255, 170, 85, 0];

let pasteKeyDue = null;  // Ctrl+V's key, held until the browser's paste event has come
let pasted = null;

export function offerClip(shades, width, height) {
  if (!navigator.clipboard || !navigator.clipboard.write || typeof ClipboardItem === 'undefined') return;
  const canvas = new OffscreenCanvas(width, height);
  const context = canvas.getContext('2d');
  const pixels = context.createImageData(width, height);
  shades.forEach((shade, i) => {
    pixels.data.fill(exportGreys[shade], 4 * i, 4 * i + 3);
    pixels.data[4 * i + 3] = 255;
  });
  context.putImageData(pixels, 0, 0);
  canvas.convertToBlob({ type: 'image/png' })
    .then((png) => navigator.clipboard.write([new ClipboardItem({ 'image/png': png })]))
    .catch(() => {});  // a page without the clipboard's permission keeps the copy to itself
}

// Ctrl+V on the screen: the key goes to the editor once the paste event it brings has been
// seen, or at once where none comes.
export function pasteKey() {
  clearTimeout(pasteKeyDue);
  pasteKeyDue = setTimeout(() => {
    pasteKeyDue = null;
    controlKey(keys.ctrlV);
  }, 0);
}

// The paste event of Ctrl+V on the screen; a paste into a field of the page stays the field's.
export function onPaste(e) {
  if (pasteKeyDue === null) return;
  clearTimeout(pasteKeyDue);
  pasteKeyDue = null;
  e.preventDefault();
  const file = [...(e.clipboardData ? e.clipboardData.files : [])]
    .find((f) => f.type.startsWith('image/'));
  if (!file) {
    controlKey(keys.ctrlV);
    return;
  }
  Promise.all([file.arrayBuffer(), createImageBitmap(file).catch(() => null)])
    .then(([buffer, bitmap]) => {
      pasted = {
        name: file.name || 'clipboard.png', bytes: new Uint8Array(buffer),
        width: bitmap ? bitmap.width : 0, height: bitmap ? bitmap.height : 0,
      };
    })
    .finally(() => controlKey(keys.ctrlV));
}

export function takePasted() {
  const picture = pasted;
  pasted = null;
  return picture;
}
