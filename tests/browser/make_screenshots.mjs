// Writes the manifest's screenshots from the real page: a phone upright (narrow) and a laptop
// (wide), with a little drawn, as PNG files made small by zopflipng where it is installed.
// Usage: node make_screenshots.mjs --web BUILD-WEB --headless QUENVARD-HEADLESS --out FOLDER
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

import { launch, seed, serve, settle, temp, type } from './harness.mjs';

const out = path.resolve(process.argv[process.argv.indexOf('--out') + 1]);
const shots = [
  { name: 'quenvard-narrow.png', view: { width: 390, height: 844, isMobile: true, hasTouch: true } },
  { name: 'quenvard-wide.png', view: { width: 1280, height: 720 } },
];
const drawing = '4<Space><Right><Right><Right><Down><Down><Left><Left><Left><Up><Space>' +
                '<Right><Right><Down>3<Space><Right><Right><Right><Space>';

const server = await serve();
const browser = await launch(path.join(temp, 'profile-shots'));
try {
  for (const { name, view } of shots) {
    // A profile of its own each: no session of the other to recover.
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(view);
    await page.goto(`http://127.0.0.1:${server.address().port}/?seed=${seed}`);
    await page.waitForFunction(() => Module.qvPage.stats.firstFrameMs >= 0, { timeout: 30000 });
    await page.focus('#screen');
    await type(page, drawing);
    await settle(page);
    await page.evaluate(() => document.activeElement.blur());
    const file = path.join(out, name);
    await page.screenshot({ path: file });
    spawnSync('zopflipng', ['-y', '--lossy_transparent', file, file]);
    console.log(`${file}: ${fs.statSync(file).size} bytes`);
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
  fs.rmSync(temp, { recursive: true, force: true });
}
