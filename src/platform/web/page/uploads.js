// Files brought into the page's folder, through the upload button or dropped onto the page.
// A name that is there already asks first (replace, keep both, cancel); a name the folder
// cannot keep as it is (a path, a hidden name, characters the editor cannot show or type) is
// refused with the reason, never rewritten (the rules: names.js); so is a file larger than
// the folder takes.
import { refreshFiles } from './files_panel.js';
import { fileExists, filePath, folderReady, storage } from './folder.js';
import { qvText } from './language.js';
import * as names from './names.js';
import { runtime } from './runtime.js';

function refusal(file) {
  return names.refusal(file.name) || names.sizeRefusal(file.size);
}

// NAME_2.EXT, NAME_3.EXT, ...: the first name not taken.
export function freeName(name) {
  return names.freeName(name, fileExists);
}

function say(text) {
  const line = document.getElementById('upload-message');
  if (line) line.textContent = text;
}

// Resolves with 'replace', 'both' or 'cancel'.
export function ask(name, other) {
  const dialog = document.getElementById('upload-question');
  if (!dialog || !dialog.showModal)
    return Promise.resolve(confirm(qvText('%s ersetzen?', names.shown(name))) ? 'replace' : 'cancel');
  dialog.querySelector('.name').textContent = names.shown(name);
  dialog.querySelector('.other').textContent = names.shown(other);
  return new Promise((resolve) => {
    dialog.onclose = () => resolve(dialog.returnValue || 'cancel');
    dialog.returnValue = '';
    dialog.showModal();
  });
}

// Names written by uploads, for the storage banner's wording.
const uploaded = new Set();
export const wasUploaded = (name) => uploaded.has(name);

export async function upload(files) {
  const notes = [], written = [];
  // A name is asked about only once the folder holds what the browser kept.
  await folderReady;
  for (const file of Array.from(files)) {
    const reason = refusal(file);
    if (reason) {
      notes.push(qvText('„%s“ nicht übernommen: %s.', names.shown(file.name), reason));
      continue;
    }
    let name = file.name;
    if (fileExists(name)) {
      const other = freeName(name);
      const answer = await ask(name, other);
      if (answer === 'cancel') {
        notes.push(qvText('%s: abgebrochen, die Datei im Browser bleibt.', names.shown(name)));
        continue;
      }
      if (answer === 'both') name = other;
    }
    const data = new Uint8Array(await file.arrayBuffer());
    uploaded.add(name);
    runtime.FS.writeFile(filePath(name), data);
    written.push([file.name, name]);
  }
  refreshFiles();
  await storage.flush();
  // What the browser's storage refused is gone again (the banner says why).
  for (const pair of written) {
    const was = pair[0], name = pair[1];
    if (!fileExists(name)) notes.push(qvText('%s: nicht gespeichert.', names.shown(was)));
    else notes.push(name === was ? qvText('%s übernommen.', names.shown(name))
                                 : qvText('%s als %s übernommen.', names.shown(was), names.shown(name)));
  }
  say(notes.join(' '));
}

export function setUpUploads() {
  const input = document.getElementById('upload');
  if (input)
    input.addEventListener('change', () => {
      upload(input.files).then(() => {
        input.value = '';
        document.getElementById('screen').focus();
      });
    });
  // Files dropped anywhere on the page; the browser would otherwise open them instead.
  addEventListener('dragover', (e) => {
    if (!e.dataTransfer || Array.from(e.dataTransfer.types).indexOf('Files') < 0) return;
    e.preventDefault();
    e.dataTransfer.dropEffect = 'copy';
    document.body.classList.add('dropping');
  });
  addEventListener('dragleave', () => document.body.classList.remove('dropping'));
  addEventListener('drop', (e) => {
    document.body.classList.remove('dropping');
    if (!e.dataTransfer || !e.dataTransfer.files.length) return;
    e.preventDefault();
    upload(e.dataTransfer.files);
  });
}
