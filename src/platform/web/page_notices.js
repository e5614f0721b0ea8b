// What the page says about its storage: a line telling whether the last save reached the
// browser's storage, and a banner when the browser refused to keep a file, with the file's
// bytes to download. saveDownload serves the files panel too.
Module.qvNotices = (function () {
  function reason(error) {
    const name = error && error.name;
    if (name === 'QuotaExceededError') return 'der Speicher des Browsers ist voll';
    if (name === 'SecurityError' || name === 'UnknownError' || name === 'InvalidStateError')
      return 'der Browser verweigert den Speicher (' + name + ')';
    return 'der Speicher des Browsers antwortet nicht' + (error && error.message ? ' (' + error.message + ')' : '');
  }

  function clock(ms) {
    return new Date(ms).toLocaleTimeString('de-DE');
  }

  function saveDownload(name, data) {
    const url = URL.createObjectURL(new Blob([data], { type: 'application/octet-stream' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
  }

  function show(state) {
    const line = document.getElementById('storage-state');
    if (line) {
      let text = state.blocked ? 'Kein Speicher im Browser: Dateien bleiben nur in diesem Tab.'
               : state.lastSave === true ? 'Letzte Speicherung im Browser gesichert (' + clock(state.lastSaveAt) + ').'
               : state.lastSave === false ? 'Letzte Speicherung NICHT im Browser gesichert (' + clock(state.lastSaveAt) + ').'
               : 'Noch nichts gespeichert.';
      if (state.persisted === true) text += ' Der Speicher ist dauerhaft.';
      else if (state.persisted === false) text += ' Der Browser darf den Speicher bei Platzmangel räumen.';
      line.textContent = text;
      line.dataset.saved = String(state.lastSave);
    }
    const banner = document.getElementById('storage-banner');
    if (!banner || !state.failure) return;
    const upload = Module.qvUploads && Module.qvUploads.wasUploaded(state.failedName);
    const what = upload ? 'Die hochgeladene Datei ' + state.failedName + ' wurde nicht im Browser gespeichert: ' +
                              reason(state.failure) + '.'
               : !state.failedName && !state.blocked
                   ? 'Die Sitzungsgeschichte wurde nicht im Browser gespeichert: ' + reason(state.failure) +
                         '. Das Bild ist noch im Editor; speichern Sie es oder laden Sie Dateien herunter.'
               : state.blocked && !state.failedName
                     ? 'Dateien können nicht im Browser gespeichert werden: ' + reason(state.failure) +
                           '. Der Editor läuft weiter; laden Sie Gespeichertes herunter.'
                     : (state.failedName || 'Eine Datei') + ' wurde nicht im Browser gespeichert: ' +
                           reason(state.failure) + '. Das Bild ist noch im Editor.';
    banner.querySelector('.text').textContent = what;
    const button = banner.querySelector('.download');
    button.hidden = !state.failedData || upload;
    button.textContent = state.failedName ? state.failedName + ' herunterladen' : '';
    banner.hidden = false;
  }

  function setUp() {
    const banner = document.getElementById('storage-banner');
    if (banner) {
      // The editor keeps the keyboard.
      banner.querySelectorAll('button').forEach((b) => {
        b.addEventListener('mousedown', (e) => e.preventDefault());
        b.addEventListener('click', () => document.getElementById('screen').focus());
      });
      banner.querySelector('.download').addEventListener('click', () => {
        const state = Module.qvStorage.state;
        if (state.failedData) saveDownload(state.failedName, state.failedData);
      });
      banner.querySelector('.dismiss').addEventListener('click', () => {
        banner.hidden = true;
      });
    }
    show(Module.qvStorage.state);
  }

  Module.qvStorage.on('state', show);
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', setUp);
  else setUp();
  return { show: show, saveDownload: saveDownload };
})();
