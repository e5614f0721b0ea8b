// What the page says about its storage: a line telling whether the last save reached the
// browser's storage, and a banner when the browser refused to keep a file, with the file's
// bytes to download, or when it cleared its copy and the page wrote the folder back. Every reason
// is in the page's language: the browser's own messages are not.
import { saveDownload } from './download.js';
import { storage } from './folder.js';
import { language, qvText } from './language.js';
import { shown } from './names.js';
import { wasUploaded } from './uploads.js';

function reason(error) {
  const name = error && error.name;
  if (name === 'QuotaExceededError') return qvText('der Speicher des Browsers ist voll');
  if (!name || name === 'TimeoutError') return qvText('der Speicher des Browsers antwortet nicht');
  return qvText('der Browser verweigert den Speicher (%s)', name);
}

function clock(ms) {
  return new Date(ms).toLocaleTimeString(language() === 'de' ? 'de-DE' : language());
}

let restoreShown = 0;
export function show(state) {
  const line = document.getElementById('storage-state');
  if (line) {
    let text = state.blocked ? qvText('Kein Speicher im Browser: Dateien bleiben nur in diesem Tab.')
             : state.lastSave === true ? qvText('Letzte Speicherung im Browser gesichert (%s).', clock(state.lastSaveAt))
             : state.lastSave === false ? qvText('Letzte Speicherung NICHT im Browser gesichert (%s).', clock(state.lastSaveAt))
             : qvText('Noch nichts gespeichert.');
    if (state.persisted === true) text += ' ' + qvText('Der Speicher ist dauerhaft.');
    else if (state.persisted === false) text += ' ' + qvText('Der Browser darf den Speicher bei Platzmangel räumen.');
    line.textContent = text;
    line.dataset.saved = String(state.lastSave);
  }
  const banner = document.getElementById('storage-banner');
  // Said once for each time the folder was written back.
  if (banner && !state.failure && state.restoredAt && state.restoredAt !== restoreShown) {
    restoreShown = state.restoredAt;
    banner.querySelector('.text').textContent = qvText(
        'Der Browser hat seine Kopie der Dateien gelöscht. Der Editor hatte sie noch und hat sie ' +
        'wieder im Browser gespeichert (%s).', clock(state.restoredAt));
    banner.querySelector('.download').hidden = true;
    banner.hidden = false;
  }
  if (!banner || !state.failure) return;
  const upload = wasUploaded(state.failedName);
  const why = reason(state.failure), name = state.failedName && shown(state.failedName);
  const what = upload ? qvText('Die hochgeladene Datei %s wurde nicht im Browser gespeichert: %s.', name, why)
             : !state.failedName && !state.blocked
                 ? qvText('Die Sitzungsgeschichte wurde nicht im Browser gespeichert: %s. Das Bild ist noch im ' +
                          'Editor; speichern Sie es oder laden Sie Dateien herunter.', why)
             : state.blocked && !state.failedName
                   ? qvText('Dateien können nicht im Browser gespeichert werden: %s. Der Editor läuft weiter; ' +
                            'laden Sie Gespeichertes herunter.', why)
                   : qvText('%s wurde nicht im Browser gespeichert: %s. Das Bild ist noch im Editor.',
                            name || qvText('Eine Datei'), why);
  banner.querySelector('.text').textContent = what;
  const button = banner.querySelector('.download');
  button.hidden = !state.failedData || upload;
  button.textContent = name ? qvText('%s herunterladen', name) : '';
  banner.hidden = false;
}

export function setUpNotices() {
  const banner = document.getElementById('storage-banner');
  if (banner) {
    // The editor keeps the keyboard.
    banner.querySelectorAll('button').forEach((b) => {
      b.addEventListener('mousedown', (e) => e.preventDefault());
      b.addEventListener('click', () => document.getElementById('screen').focus());
    });
    banner.querySelector('.download').addEventListener('click', () => {
      const state = storage.state;
      if (state.failedData) saveDownload(state.failedName, state.failedData);
    });
    banner.querySelector('.dismiss').addEventListener('click', () => {
      banner.hidden = true;
    });
  }
  show(storage.state);
}
