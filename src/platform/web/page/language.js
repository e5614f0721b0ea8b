// The page's texts in the browser's language, as the editor inside it chooses: the first of
// navigator.languages that is German (the page's own language) or has a catalogue. Elements
// marked data-tr have their text, data-tr-title their title, data-tr-aria their aria-label,
// data-tr-content their content (the page's description),
// data-tr-html their content (a paragraph with markup) looked up with the German as the key;
// qvText() does the same for texts the scripts make, each %s in turn taking one of the further
// arguments. German until chooseLanguage() is called.
let chosen = '';
let table = {};

export function chooseLanguage(catalogues, wanted) {
  chosen = '';
  for (const tag of wanted) {
    const primary = tag.split('-')[0].toLowerCase();
    if (primary === 'de') break;
    if (catalogues[primary]) {
      chosen = primary;
      break;
    }
  }
  table = chosen ? catalogues[chosen] : {};
}

// The browser's languages, most wanted first.
export function browserLanguages() {
  return navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''];
}

export function qvText(german, ...args) {
  let at = 0;
  return (table[german] || german).replace(/%s/g, () => String(args[at++]));
}

export function language() {
  return chosen || 'de';
}

// For the editor: the translation, or null where the German stands.
export function translation(german) {
  return table[german] || null;
}

const oneLine = (html) => html.trim().split(/\s+/).join(' ');

export function translate(root) {
  if (!chosen) return;
  for (const element of root.querySelectorAll('[data-tr]'))
    element.textContent = qvText(oneLine(element.textContent));
  for (const element of root.querySelectorAll('[data-tr-title]'))
    element.title = qvText(element.title);
  for (const element of root.querySelectorAll('[data-tr-content]'))
    element.content = qvText(element.content);
  for (const element of root.querySelectorAll('[data-tr-aria]'))
    element.setAttribute('aria-label', qvText(element.getAttribute('aria-label')));
  // Our own catalogue's markup, as the page's own HTML.
  for (const element of root.querySelectorAll('[data-tr-html]')) {
    const german = oneLine(element.innerHTML);
    if (table[german]) element.innerHTML = table[german];
  }
}

export function translatePage() {
  if (!chosen) return;
  document.documentElement.lang = chosen;
  translate(document);
}
