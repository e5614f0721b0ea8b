// The page's texts in the browser's language, as the editor inside it chooses: the first of
// navigator.languages that is German (the page's own language) or has a catalogue. Elements
// marked data-tr have their text, data-tr-title their title, looked up with the German as
// the key; Module.qvLanguage.text() does the same for texts the scripts make.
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
  const text = (german) => table[german] || german;
  // For the editor: the translation, or null where the German stands.
  const translation = (german) => table[german] || null;
  function translatePage() {
    if (!chosen) return;
    document.documentElement.lang = chosen;
    for (const element of document.querySelectorAll('[data-tr]'))
      element.textContent = text(element.textContent.trim());
    for (const element of document.querySelectorAll('[data-tr-title]'))
      element.title = text(element.title);
  }
  if (document.readyState === 'loading')
    document.addEventListener('DOMContentLoaded', translatePage);
  else
    translatePage();
  return { language: chosen || 'de', text, translation };
})();
