// The page's script: the page's modules (platform/web/page) and its batch part (batch/web),
// set up in the order the page needs them, and what the program (its EM_JS functions) and the
// browser test reach through Module. The build bundles it into one script that runs before the
// program, in the program's scope (web.cmake).
/* global Module, qvProgram, qvCatalogues, abort */
import { api, editorStore, exportForEditor, importForEditor, take, taken } from '../../batch/web/api.js';
import { setUpBatchPanel } from '../../batch/web/batch_panel.js';
import { offerClip, takePasted } from '../../platform/web/page/clipboard.js';
import { refreshFiles, typeOpen } from '../../platform/web/page/files_panel.js';
import { folderReady, mountFolder, storage } from '../../platform/web/page/folder.js';
import { unpackFonts } from '../../platform/web/page/fonts.js';
import { nextEvent, nextMouse, waitForKey } from '../../platform/web/page/input.js';
import { setUpKeybar, textWanted } from '../../platform/web/page/keybar.js';
import { setUpFilmButtons } from '../../platform/web/page/keys.js';
import { browserLanguages, chooseLanguage, qvText, translation } from '../../platform/web/page/language.js';
import { setUpNotices, show as showStorage } from '../../platform/web/page/notices.js';
import { setUpPalette } from '../../platform/web/page/palette.js';
import { setUpSpeech } from '../../platform/web/page/speech.js';
import { startOffline } from '../../platform/web/page/offline.js';
import { whenReady } from '../../platform/web/page/ready.js';
import * as screen from '../../platform/web/page/screen.js';
import { stats } from '../../platform/web/page/stats.js';
import { tabs } from '../../platform/web/page/tabs.js';
import { setUpUploads } from '../../platform/web/page/uploads.js';

// The page is in its language already (quenvard-texts.js, before the first paint).
chooseLanguage(qvCatalogues, browserLanguages());
storage.on('state', showStorage);
whenReady(setUpNotices);

// The program's calls.
Module.qvLanguage = { translation: translation };
Module.qvTabs = tabs;
Module.qvStorage = storage;
Module.qvBatch = {
  editorStore: editorStore, take: take, taken: taken, importForEditor: importForEditor,
  exportForEditor: exportForEditor,
};
Module.qvPage = {
  stats: stats,
  offerClip: offerClip,
  takePasted: takePasted,
  synced: () => storage.idle(),
  refreshFiles: refreshFiles,
  typeOpen: typeOpen,
  textWanted: textWanted,
  folderReady: folderReady,
  open: screen.open,
  close: screen.close,
  put: screen.put,
  presented: screen.presented,
  nextEvent: nextEvent,
  nextMouse: nextMouse,
  waitForKey: waitForKey,
  timeOfDayMs() {
    const d = new Date();
    return ((d.getHours() * 60 + d.getMinutes()) * 60 + d.getSeconds()) * 1000 + d.getMilliseconds();
  },
  sleep(ms) {
    return new Promise((resolve) => setTimeout(resolve, ms));
  },
  ended(status) {
    stats.ended = true;
    const note = document.getElementById('ended');
    if (note) {
      note.hidden = false;
      note.querySelector('.status').textContent = String(status);
    }
    // The exit text, below the screen, into view.
    const out = document.getElementById('output');
    (out && out.textContent ? out : note || document.body).scrollIntoView({ block: 'center' });
    storage.flush();
  },
};

// The program compiled while this script loaded (index.html started it).
Module.instantiateWasm = (imports, received) => {
  qvProgram.then((module) => WebAssembly.instantiate(module, imports))
    .then((instance) => received(instance), (error) => abort('quenvard.wasm: ' + error));
  return {};
};

// The runtime calls the preRun list last to first: the embedded files are written (queued
// before this) first, then the folder is mounted and the fonts unpacked.
Module.preRun = [unpackFonts, () => mountFolder(refreshFiles)].concat(Module.preRun || []);
Module.onAbort = (what) => {
  const note = document.getElementById('ended');
  if (note) {
    note.hidden = false;
    note.querySelector('.status').textContent = qvText('abgebrochen: %s', what);
  }
  storage.flush();
};
// The browser's database opens while the program compiles.
storage.openEarly();
storage.on('changed', () => refreshFiles());
Module.print = Module.print || ((text) => {
  const out = document.getElementById('output');
  if (out) out.textContent += text + '\n';
});

function setUpPage() {
  screen.setUpScreen();
  setUpFilmButtons();
  setUpPalette();
  setUpSpeech();
  refreshFiles();
  screen.focusScreen();
}
// The page's script comes after the screen: the program may start before the rest is read.
if (document.getElementById('screen')) setUpPage();
else document.addEventListener('DOMContentLoaded', setUpPage);

whenReady(setUpUploads);
setUpKeybar();
startOffline();
window.quenvard = api;
whenReady(setUpBatchPanel);
