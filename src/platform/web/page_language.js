// The page's texts in the browser's language, as the editor inside it chooses: the first of
// navigator.languages that is German (the page's own language) or has a catalogue. Elements
// marked data-tr have their text, data-tr-title their title, data-tr-aria their aria-label,
// data-tr-html their content (a paragraph with markup) looked up with the German as the key;
// qvText() does the same for texts the scripts make, each %s in turn taking one of the further
// arguments.
Module.qvLanguage = (function () {
  const catalogues = Module.qvCatalogues || {};
  const wanted = navigator.languages && navigator.languages.length ? navigator.languages
                                                                   : [navigator.language || ''];
  let chosen = '';
  for (const tag of wanted) {
    const primary = tag.split('-')[0].toLowerCase();
    if (primary === 'de') break;
    if (catalogues[primary]) {
      chosen = primary;
      break;
    }
  }
  const table = chosen ? catalogues[chosen] : {};
  const text = (german, ...args) => {
    let at = 0;
    return (table[german] || german).replace(/%s/g, () => String(args[at++]));
  };
  // For the editor: the translation, or null where the German stands.
  const translation = (german) => table[german] || null;
  const oneLine = (html) => html.trim().split(/\s+/).join(' ');
  function translate(root) {
    if (!chosen) return;
    for (const element of root.querySelectorAll('[data-tr]'))
      element.textContent = text(oneLine(element.textContent));
    for (const element of root.querySelectorAll('[data-tr-title]'))
      element.title = text(element.title);
    for (const element of root.querySelectorAll('[data-tr-aria]'))
      element.setAttribute('aria-label', text(element.getAttribute('aria-label')));
    // Our own catalogue's markup, as the page's own HTML.
    for (const element of root.querySelectorAll('[data-tr-html]')) {
      const german = oneLine(element.innerHTML);
      if (table[german]) element.innerHTML = table[german];
    }
  }
  function translatePage() {
    if (!chosen) return;
    document.documentElement.lang = chosen;
    translate(document);
  }
  if (document.readyState === 'loading')
    document.addEventListener('DOMContentLoaded', translatePage);
  else
    translatePage();
  return { language: chosen || 'de', text, translation, translate };
})();
const qvText = Module.qvLanguage.text;
