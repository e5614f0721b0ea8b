// The files panel: each file of the page's folder with its size, to open in the editor (logos
// and films), download or delete.
/* global _qv_page_unsaved, _qv_page_request_open */
import { keys } from 'quenvard-generated/pc_keys.js';
import { fileNames, filePath, isFolderLoaded } from './folder.js';
import { qvText } from './language.js';
import { shown } from './names.js';
import { saveDownload } from './download.js';
import { runtime } from './runtime.js';
import { character, controlKey, wakeProgram } from './input.js';

function button(kind, text, label, action) {
  const b = document.createElement('button');
  b.type = 'button';
  b.className = kind;
  b.textContent = text;
  b.setAttribute('aria-label', label);
  b.addEventListener('mousedown', (e) => e.preventDefault());  // the editor keeps the focus
  b.addEventListener('click', action);
  return b;
}

// A logo or film file into the editor, as "l" and its name would load it, once the editor
// waits in its main loop; asked first while the picture there has unsaved changes.
let opening = '';
function open(name) {
  if (_qv_page_unsaved() && !confirm(qvText('Das Bild im Editor hat ungespeicherte Änderungen. Trotzdem %s laden?', shown(name)))) return;
  opening = name;
  _qv_page_request_open();
  wakeProgram();
}

// The editor waits in its main loop: the keys of the open.
export function typeOpen() {
  if (!opening) return;
  character('l');
  for (const c of opening) character(c);
  controlKey(keys.enter);
  opening = '';
  document.getElementById('screen').focus();
}

function download(name) {
  saveDownload(name, runtime.FS.readFile(filePath(name)));
}

function remove(name) {
  if (!confirm(qvText('%s löschen?', shown(name)))) return;
  try {
    runtime.FS.unlink(filePath(name));
  } catch (e) {
    console.error('quenvard: cannot delete ' + name, e);
  }
  refreshFiles();
}

// A file's row stays while the file does, so that a button being pressed is never swapped
// for a new one when the browser's storage reports back.
export function refreshFiles() {
  // Before its folder is there, the panel would list nothing, at a thrown error's cost.
  const list = document.getElementById('files');
  if (!list || !isFolderLoaded()) return;
  const kept = new Map();
  for (const row of list.children) kept.set(row.dataset.name, row);
  const rows = fileNames().map((name) => {
    const text = qvText('%s (%s Bytes)', shown(name), runtime.FS.stat(filePath(name)).size);
    let row = kept.get(name);
    if (!row) {
      row = document.createElement('li');
      // Each button named with its file, for a screen reader that lists them.
      row.append(document.createElement('span'));
      if (/\.(lgo|flm)$/i.test(name))
        row.append(button('open', qvText('Öffnen'), qvText('%s im Editor öffnen', shown(name)), () => open(name)));
      row.append(button('download', qvText('Herunterladen'), qvText('%s herunterladen', shown(name)), () => download(name)),
                 button('delete', qvText('Löschen'), qvText('%s löschen', shown(name)), () => remove(name)));
      row.dataset.name = name;
    }
    if (row.firstChild.textContent !== text) row.firstChild.textContent = text;
    return row;
  });
  const same = rows.length === list.children.length && rows.every((row, i) => list.children[i] === row);
  if (!same) list.replaceChildren(...rows);
}
