// ESLint for the page's script, its workers and their tests (scripts/test runs it from the
// repository's top: tools/web/node_modules/.bin/eslint --config tools/web/eslint.config.mjs .).
import js from '@eslint/js';
import globals from 'globals';

// What the page's functions that the browser test runs in the page reach: the program's runtime
// and window.quenvard.
const runtime = {
  Module: 'readonly', FS: 'readonly', PATH: 'readonly', IDBFS: 'readonly', HEAPU8: 'readonly',
  HEAP32: 'readonly', abort: 'readonly', addRunDependency: 'readonly',
  removeRunDependency: 'readonly', _malloc: 'readonly', _free: 'readonly',
  _qv_page_editor_store: 'readonly', _qv_page_editor_take: 'readonly', quenvard: 'readonly',
};

export default [
  // A template: the build writes its list of files in.
  { ignores: ['src/platform/web/quenvard_sw.js', '**/node_modules/**', 'build*/**'] },
  js.configs.recommended,
  {
    rules: {
      'no-unused-vars': ['error', { caughtErrors: 'none' }],
      'no-empty': ['error', { allowEmptyCatch: true }],
    },
  },
  {
    files: ['src/platform/web/page/**/*.js', 'src/batch/web/*.js', 'src/app/web/*.js'],
    // Each names the runtime's objects it uses (/* global */).
    languageOptions: { sourceType: 'module', globals: globals.browser },
  },
  {
    files: ['src/platform/web/page_start.js'],
    languageOptions: { sourceType: 'script', globals: globals.browser },
    // Its globals are what it leaves for the page's script.
    rules: { 'no-unused-vars': ['error', { vars: 'local' }] },
  },
  {
    files: ['src/batch/web/quenvard_import.js'],
    languageOptions: { sourceType: 'module', globals: { ...globals.worker, QuenvardBatch: 'readonly' } },
  },
  {
    // Node, and the functions it sends into the page.
    files: ['tests/browser/**/*.mjs', 'tests/web/**/*.mjs', 'tools/web/*.mjs'],
    languageOptions: { sourceType: 'module', globals: { ...globals.node, ...globals.browser, ...runtime } },
  },
];
