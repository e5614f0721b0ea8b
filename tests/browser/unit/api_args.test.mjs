// window.quenvard's argument checks: each bad argument refused with the line quenvard-tool
// prints, each good one given back as the call reads it.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import * as check from '../../../src/batch/web/api_args.js';

const notBytes = 'is not bytes (a Uint8Array, an ArrayBuffer or a typed array)';
const fits = { clip: 0, aspect: 1, stretch: 2 };

// Each call and the line it fails with, after "quenvard-tool: ".
const refused = [
  { call: () => check.options([], ['logo']), line: 'options: an array: not an object of options' },
  { call: () => check.options('x', ['logo']), line: 'options: x: not an object of options' },
  { call: () => check.options({ bogus: 1 }, ['logo']), line: 'The following argument was not expected: --bogus' },
  { call: () => check.integer('logo', null, 0, 3), line: '--logo: Value null not in range 0 to 3' },
  { call: () => check.integer('logo', '2', 0, 3), line: '--logo: Value "2" not in range 0 to 3' },
  { call: () => check.integer('logo', 4, 0, 3), line: '--logo: Value 4 not in range 0 to 3' },
  { call: () => check.integer('scale', 2.5, 1, 32), line: '--scale: Value 2.5 not in range 1 to 32' },
  { call: () => check.integer('frame', 10n, 0, 15), line: '--frame: Value 10n not in range 0 to 15' },
  { call: () => check.member('fit', 'constructor', fits, ['aspect', 'stretch']),
    line: '--fit: constructor not in {aspect,stretch}' },
  { call: () => check.member('fit', '__proto__', fits), line: '--fit: __proto__ not in {clip,aspect,stretch}' },
  { call: () => check.member('fit', () => 1, fits), line: '--fit: a function not in {clip,aspect,stretch}' },
  { call: () => check.flag('invert', 'yes'), line: '--invert: yes is not true or false' },
  { call: () => check.text('type', 27), line: '--type: 27 is not a text' },
  { call: () => check.fileName('writeFile', undefined), line: 'writeFile: no file name' },
  { call: () => check.fileName('writeFile', 7), line: 'writeFile: 7 is not a file name' },
  { call: () => check.fileName('--output', '-'),
    line: '-: not a file name of the page: it stands for standard input or output' },
  { call: () => check.fileName('writeFile', 'A\0B.LGO'),
    line: 'A\\x00B.LGO: not a file name of the page: the name holds control character 0, which the editor cannot show' },
  { call: () => check.bytes('writeFile', 'abc'), line: `writeFile: abc ${notBytes}` },
  { call: () => check.bytes('--store', [1]), line: `--store: an array ${notBytes}` },
  { call: () => check.fileBytes('writeFile', 'BIG.BIN', new Uint8Array((64 << 20) + 1)),
    line: `BIG.BIN: ${(64 << 20) + 1} bytes: too large` },
  { call: () => check.store(new Uint8Array(1)), line: '--store: 1 bytes: a logo or film file has 8192 bytes' },
  { call: () => check.fileNames('files', 'X'), line: '--files: X is not a list of file names' },
  { call: () => check.fileNames('files', ['A.LGO', 'a/B']),
    line: 'a/B: not a file name of the page: the name holds a path (/ or \\)' },
];

test('each bad argument is refused with the tool\'s line', () => {
  for (const { call, line } of refused)
    assert.throws(call, (error) => error.message === `quenvard-tool: ${line}`, line);
});

test('good arguments come back as the call reads them', () => {
  const inherited = Object.create({ logo: 1 });
  assert.deepEqual(Object.keys(check.options(inherited, ['logo'])), []);
  assert.deepEqual({ ...check.options({ logo: 2, film: undefined }, ['logo', 'film']) }, { logo: 2 });
  assert.equal(check.integer('logo', 3, 0, 3), 3);
  assert.equal(check.member('fit', 'stretch', fits), 2);
  assert.equal(check.flag('invert', undefined), false);
  assert.equal(check.fileName('name', 'LOGO.LGO'), 'LOGO.LGO');
  const buffer = new ArrayBuffer(16);
  assert.equal(check.bytes('b', buffer).length, 16);
  const view = check.bytes('b', new Uint16Array(buffer, 4, 2));
  assert.deepEqual([view.byteOffset, view.length], [4, 4]);
  assert.equal(check.store(new Uint8Array(8192)).length, 8192);
  assert.deepEqual(check.fileNames('files', ['A.LGO', 'B.FLM']), ['A.LGO', 'B.FLM']);
});
