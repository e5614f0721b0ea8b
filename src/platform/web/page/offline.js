// Installable and offline: the service worker keeps this build of the page. A new build
// served later is fetched in the background and taken at the next start; the open session
// runs on, and the page says so.
import { qvText } from './language.js';

const updateCheckMs = 60 * 60 * 1000;
// Registering waits until the editor runs: the first frame must not wait for it.
const registerDelayMs = 1000;

function note(text) {
  const line = document.getElementById('update-note');
  if (!line) return;
  line.textContent = text;
  line.hidden = false;
}

function register() {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  const hadController = !!navigator.serviceWorker.controller;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (hadController)
      note(qvText('Eine neue Version der Seite ist geladen; sie gilt ab dem nächsten Start. ' +
                  'Diese Sitzung läuft weiter.'));
  });
  navigator.serviceWorker.register('quenvard-sw.js', { updateViaCache: 'none' }).then((registration) => {
    setInterval(() => registration.update().catch(() => {}), updateCheckMs);
  }, (error) => console.warn('quenvard: no offline start', error));
}

// Registers the service worker a while after the page has loaded.
export function startOffline() {
  if (document.readyState === 'complete') setTimeout(register, registerDelayMs);
  else addEventListener('load', () => setTimeout(register, registerDelayMs));
}
