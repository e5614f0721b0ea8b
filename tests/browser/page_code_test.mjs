// The page's code as served: every file pre-compressed beside itself, within its budget.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { batchFiles, check, packedFiles, report, webDir } from './harness.mjs';

// The page's code with the batch library's work: import, export, EPROM images.
const maxRawBytes = 672 * 1024;
const maxPackedBytes = 215 * 1024;

export function checkPageCode() {
  let raw = 0, packed = 0;
  for (const name of packedFiles) {
    const bytes = fs.readFileSync(path.join(webDir, name));
    const gz = fs.readFileSync(path.join(webDir, `${name}.gz`));
    check(zlib.gunzipSync(gz).equals(bytes), `${name}.gz holds ${name}`);
    raw += bytes.length;
    packed += gz.length;
  }
  const fonts = fs.statSync(path.join(webDir, 'quenvard-fonts.gz')).size;
  const batchPart = batchFiles.reduce((sum, name) => {
    const bytes = fs.readFileSync(path.join(webDir, name));
    return [sum[0] + bytes.length, sum[1] + zlib.gzipSync(bytes, { level: 9 }).length];
  }, [0, 0]);
  report.push(`page code: ${(raw / 1024).toFixed(1)} KB, served ${(packed / 1024).toFixed(1)} KB gzip; ` +
              `font sets ${(fonts / 1024).toFixed(1)} KB gzip; the batch part, loaded when first ` +
              `used: ${(batchPart[0] / 1024).toFixed(1)} KB, ${(batchPart[1] / 1024).toFixed(1)} KB gzip`);
  check(raw <= maxRawBytes, `page code ${raw} bytes within ${maxRawBytes}`);
  check(packed <= maxPackedBytes, `page code ${packed} bytes gzip within ${maxPackedBytes}`);
}
