// The font sets, packed by make_font_archive.py into one gzip file beside the page (which
// page_start.js fetches and unpacks as the page arrives), into the folder beside the program's
// name once the program has its memory.
/* global qvFontArchive, addRunDependency, removeRunDependency */
import { runtime } from './runtime.js';

const fontFolder = '/opt/quenvard/char';

export function unpackFonts() {
  addRunDependency('quenvard-fonts');
  const done = () => removeRunDependency('quenvard-fonts');
  qvFontArchive.then((buffer) => {
    const data = new Uint8Array(buffer);
    const names = new TextDecoder();
    runtime.FS.mkdirTree(fontFolder);
    for (let i = 0; i < data.length;) {
      const end = data.indexOf(0, i);
      const name = names.decode(data.subarray(i, end));
      const size = new DataView(buffer, end + 1, 4).getUint32(0, true);
      i = end + 5;
      runtime.FS.writeFile(fontFolder + '/' + name, data.subarray(i, i + size));
      i += size;
    }
    done();
  }, (error) => {
    // The editor starts without fonts, as it does without a char folder, and says so.
    console.error('quenvard: the font sets could not be loaded', error);
    done();
  });
}
