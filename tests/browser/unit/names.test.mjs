// The folder's rules for names and sizes, one for uploads and window.quenvard alike: each name
// with the reason the page gives (German) and the one in quenvard-tool's words.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { clipped, freeName, largestFile, refusal, shown, sizeRefusal, toolRefusal, visible }
  from '../../../src/platform/web/page/names.js';

const names = [
  { name: 'LOGO.LGO', page: '', tool: '' },
  { name: 'Größe äöü.LGO', page: '', tool: '' },
  { name: '', page: 'kein Name', tool: 'no name' },
  { name: 'a/B.LGO', page: 'der Name enthält einen Pfad (/ oder \\)', tool: 'the name holds a path (/ or \\)' },
  { name: 'a\\B.LGO', page: 'der Name enthält einen Pfad (/ oder \\)', tool: 'the name holds a path (/ or \\)' },
  { name: '.hidden', page: 'der Name beginnt mit einem Punkt (versteckte Datei)',
    tool: 'the name begins with a dot (a hidden file)' },
  { name: 'L'.repeat(256), page: 'der Name ist länger als 255 Zeichen',
    tool: 'the name is longer than 255 characters' },
  { name: 'A\tB.LGO', page: 'der Name enthält das Zeichen „Steuerzeichen 9“, das der Editor nicht zeigen kann',
    tool: 'the name holds control character 9, which the editor cannot show' },
  { name: 'A\u202eB.LGO', page: 'der Name enthält das Zeichen „\\u202e“, das der Editor nicht zeigen kann',
    tool: 'the name holds the character "\\u202e", which the editor cannot show' },
  { name: 'Ā.LGO', page: 'der Name enthält das Zeichen „Ā“, das der Editor nicht zeigen kann',
    tool: 'the name holds the character "Ā", which the editor cannot show' },
];

test('each name is kept or refused with its reason', () => {
  assert.equal(refusal('L'.repeat(255)), '');
  for (const { name, page, tool } of names) {
    assert.equal(refusal(name), page, JSON.stringify(name));
    assert.equal(toolRefusal(name), tool, JSON.stringify(name));
  }
  assert.equal(refusal(undefined), 'kein Name');
});

test('a file up to 64 MiB is kept, a larger one refused', () => {
  assert.equal(sizeRefusal(largestFile), '');
  assert.equal(sizeRefusal(largestFile + 1), 'die Datei ist größer als 64 MiB');
});

test('a name taken gets the first free _N before its extension', () => {
  const taken = new Set(['A.LGO', 'A_2.LGO', 'NOEXT', '.x']);
  assert.equal(freeName('A.LGO', (n) => taken.has(n)), 'A_3.LGO');
  assert.equal(freeName('NOEXT', (n) => taken.has(n)), 'NOEXT_2');
  assert.equal(freeName('B.X.LGO', (n) => taken.has(n)), 'B.X_2.LGO');
});

test('names in messages show what would hide or reorder the text, and are cut at 40', () => {
  assert.equal(shown('A\u202eB\x00'), 'A\\u202eB\\x00');
  assert.equal(shown('L'.repeat(41)), 'L'.repeat(40) + '…');
  assert.equal(clipped('Ä'.repeat(41)), 'Ä'.repeat(40) + '…');
  assert.equal(clipped('A\tB'), 'A\tB');
  assert.equal(visible('a\tb\nc\u2028', true), 'a\\x09b\nc\\u2028');
  assert.equal(visible('a\nb'), 'a\\x0ab');
});
