// The page's controls for quenvard-tool's work: a picture imported (with a preview first, taken
// as one undo step), PNG and GIF exports, EPROM images built from the page's files and read
// back. They work through window.quenvard, as a script would.
import { saveDownload } from '../../platform/web/page/download.js';
import { qvText, translate } from '../../platform/web/page/language.js';
import { take } from './api.js';

const q = () => window.quenvard;
let picture = null, preview = null;

function element(html) {
  const box = document.createElement('div');
  box.innerHTML = html;
  return box.firstElementChild;
}

function value(panel, name) {
  const field = panel.querySelector(`[name="${name}"]`);
  return field.type === 'checkbox' ? field.checked : field.value;
}

function show(panel, text) {
  panel.querySelector('.result').textContent = text;
}

const save = (name, bytes, type) => saveDownload(name, bytes, type);

function importOptions(panel) {
  const target = value(panel, 'target');
  const options = { name: picture.name, dither: value(panel, 'dither'),
                    invert: value(panel, 'invert'), row0: value(panel, 'row0'),
                    opaque: value(panel, 'opaque'), stretch: value(panel, 'stretch') };
  if (target === 'film') options.film = true;
  else options.logo = Number(target);
  if (value(panel, 'fit') !== 'clip') options.fit = value(panel, 'fit');
  return options;
}

// The import's result before it is taken: the logo or the film's sheet, as exported. Asked
// for again while one is made, only the last one asked for is made and shown: the preview is
// always that of the options shown, and "Übernehmen" takes nothing else.
let asked = 0, previews = Promise.resolve();
function showPreview(panel) {
  const ticket = ++asked;
  panel.querySelector('[name="take"]').disabled = true;
  preview = null;
  const made = previews.then(() => ticket === asked && makePreview(panel, ticket));
  previews = made.catch(() => {});
  // A failure is shown only while its options are the ones shown.
  return made.catch((error) => {
    if (ticket === asked) throw error;
  });
}

async function makePreview(panel, ticket) {
  const options = importOptions(panel);
  const done = await q().importPicture(picture.bytes, Object.assign({ take: false }, options));
  const sheet = await q().exportPng(Object.assign(
    { scale: 2, colors: 'editor' }, options.film ? {} : { logo: options.logo },
    { store: done.store }));
  if (ticket !== asked) return;
  const image = panel.querySelector('img');
  if (image.src) URL.revokeObjectURL(image.src);
  image.src = URL.createObjectURL(new Blob([sheet], { type: 'image/png' }));
  image.hidden = false;
  preview = { store: done.store, options: options };
  panel.querySelector('[name="take"]').disabled = false;
  show(panel, done.report.join('\n'));
}

function run(panel, work) {
  return work().catch((error) => show(panel, error.message));
}

function importPanel() {
  const panel = element(`<fieldset id="import-panel"><legend data-tr>Bild importieren</legend>
    <label><span data-tr>Bilddatei</span> <input type="file" name="picture" accept="image/*,.bmp,.svg"></label>
    <label><span data-tr>Ziel</span> <select name="target"><option value="0">Logo 1</option>
      <option value="1">Logo 2</option><option value="2">Logo 3</option>
      <option value="3">Logo 4</option><option value="film" data-tr>Film (16 Bilder)</option></select></label>
    <label><span data-tr>Größe</span> <select name="fit"><option value="clip" data-tr>beschneiden</option>
      <option value="aspect" data-tr>einpassen</option><option value="stretch" data-tr>strecken</option></select></label>
    <label><span data-tr>Raster</span> <select name="dither"><option value="none" data-tr>keins</option>
      <option value="floyd-steinberg">Floyd-Steinberg</option><option value="ordered" data-tr>geordnet</option></select></label>
    <label><input type="checkbox" name="invert"> <span data-tr>invertieren</span></label>
    <label><input type="checkbox" name="row0"> <span data-tr>ab Zeile 0</span></label>
    <label title="--opaque"><input type="checkbox" name="opaque"> <span data-tr>deckend</span></label>
    <label title="--stretch"><input type="checkbox" name="stretch"> <span data-tr>Grautöne strecken</span></label>
    <button name="preview" disabled data-tr>Vorschau</button>
    <button name="take" disabled title="Strg+Z nimmt es zurück" data-tr-title data-tr>Übernehmen</button>
    <img alt="Vorschau" hidden><pre class="result"></pre></fieldset>`);
  const input = panel.querySelector('[name="picture"]');
  const choose = async (file) => {
    picture = { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) };
    panel.querySelector('[name="preview"]').disabled = false;
    return showPreview(panel);
  };
  input.addEventListener('change', () => input.files[0] && run(panel, () => choose(input.files[0])));
  panel.addEventListener('dragover', (e) => e.preventDefault());
  panel.addEventListener('drop', (e) => {
    e.preventDefault();
    if (e.dataTransfer.files[0]) run(panel, () => choose(e.dataTransfer.files[0]));
  });
  panel.querySelectorAll('select, input[type="checkbox"]').forEach((field) =>
    field.addEventListener('change', () => picture && run(panel, () => showPreview(panel))));
  panel.querySelector('[name="preview"]').addEventListener('click', () => run(panel, () => showPreview(panel)));
  panel.querySelector('[name="take"]').addEventListener('click', () => run(panel, async () => {
    const o = preview.options;
    await take(preview.store, !!o.film, o.film ? 0 : o.logo);
    panel.querySelector('[name="take"]').disabled = true;
    show(panel, panel.querySelector('.result').textContent + qvText('übernommen (Strg+Z nimmt es zurück)') + '\n');
    document.getElementById('screen').focus();
  }));
  return panel;
}

function exportPanel() {
  const panel = element(`<fieldset id="export-panel"><legend data-tr>Exportieren</legend>
    <label><span data-tr>Was</span> <select name="what"><option value="all" data-tr>alle Logos / Filmbogen (PNG)</option>
      <option value="logo0">Logo 1</option><option value="logo1">Logo 2</option>
      <option value="logo2">Logo 3</option><option value="logo3">Logo 4</option>
      <option value="frame" data-tr>Filmbild</option><option value="gif" data-tr>Film als GIF</option></select></label>
    <label><span data-tr>Bild</span> <input name="frame" type="number" min="0" max="15" value="0"></label>
    <label><span data-tr>Maßstab</span> <input name="scale" type="number" min="1" max="32" value="1"></label>
    <label><span data-tr>Farben</span> <select name="colors"><option value="grey" data-tr>grau</option>
      <option value="editor" data-tr>wie der Editor</option></select></label>
    <button name="export" data-tr>Herunterladen</button><pre class="result"></pre></fieldset>`);
  panel.querySelector('[name="export"]').addEventListener('click', () => run(panel, async () => {
    const what = value(panel, 'what');
    const options = { scale: Number(value(panel, 'scale')), colors: value(panel, 'colors') };
    if (what === 'gif') {
      save('QUENVARD.GIF', await q().exportGif(options), 'image/gif');
      return show(panel, '');
    }
    if (what === 'frame') options.frame = Number(value(panel, 'frame'));
    else if (what !== 'all') options.logo = Number(what.slice(4));
    save('QUENVARD.PNG', await q().exportPng(options), 'image/png');
    show(panel, '');
  }));
  return panel;
}

function epromPanel() {
  const types = ['27C128', '27C256', '27C512', '27C010', '27C020', '27C040'];
  const panel = element(`<fieldset id="eprom-panel"><legend data-tr>EPROM-Bild</legend>
    <label><span data-tr>Typ</span> <select name="type">${types.map((t) => `<option>${t}</option>`).join('')}</select></label>
    <label><span data-tr>Dateien</span> <input name="files" size="40" placeholder="LOGO.LGO FILM.FLM ..."></label>
    <label>Format <select name="format"><option value="bin">bin</option>
      <option value="ihex">Intel HEX</option><option value="srec">S-Records</option></select></label>
    <label><input type="checkbox" name="noFill"> <span data-tr>ohne Auffüllen</span></label>
    <label>Name <input name="output" value="EPROM.BIN" size="14"></label>
    <button name="build" data-tr>Bauen</button>
    <label><span data-tr>Zurücklesen:</span> <input type="file" name="image"></label>
    <pre class="result"></pre></fieldset>`);
  panel.querySelector('[name="build"]').addEventListener('click', () => run(panel, async () => {
    const done = await q().eprom({
      type: value(panel, 'type'), files: value(panel, 'files').split(/\s+/).filter(Boolean),
      format: value(panel, 'format'), noFill: value(panel, 'noFill'), output: value(panel, 'output'),
    });
    show(panel, done.map);
  }));
  const image = panel.querySelector('[name="image"]');
  image.addEventListener('change', () => image.files[0] && run(panel, async () => {
    const file = image.files[0];
    image.value = '';
    try {
      const done = await q().unpack(new Uint8Array(await file.arrayBuffer()), { name: file.name });
      show(panel, done.report.join('\n'));
    } catch (error) {
      if (!error.kept) throw error;
      show(panel, qvText('%s: abgebrochen, die Datei im Browser bleibt.', error.kept));
    }
  }));
  return panel;
}

export function setUpBatchPanel() {
  const room = document.getElementById('batch');
  if (!room) return;
  // Folded until wanted: the page stays as short as the editor alone needs it.
  const fold = element(
    '<details id="batch-tools"><summary data-tr>Bilder importieren, exportieren, EPROM-Bilder</summary></details>');
  fold.append(importPanel(), exportPanel(), epromPanel());
  translate(fold);
  room.append(fold);
}
