// The page's texts in the browser's language, applied before the page is first shown (this
// script blocks the first paint and runs as soon as the page is read); the catalogues stay for
// the page's script and the editor (qvCatalogues).
import catalogues from 'quenvard-generated/catalogues.js';
import { browserLanguages, chooseLanguage, translatePage } from '../../platform/web/page/language.js';

self.qvCatalogues = catalogues;
chooseLanguage(catalogues, browserLanguages());
translatePage();
