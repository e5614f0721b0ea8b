// Installable and offline: the manifest and its icons, a reload with the network switched off
// after the first visit, and a new build served while a session runs.
import { openEditor } from './storage_test.mjs';

const ready = (page) => page.waitForFunction(() => Module.qvPage.stats.firstFrameMs >= 0, { timeout: 30000 });

export async function checkOffline(browser, t) {
  const context = await browser.createBrowserContext();
  try {
    const page = await openEditor(context, t);
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      const m = await (await fetch(link.href)).json();
      const icons = [];
      for (const icon of m.icons) {
        const image = new Image();
        image.src = new URL(icon.src, link.href).href;
        await image.decode();
        icons.push(`${icon.sizes}=${image.naturalWidth}x${image.naturalHeight}`);
      }
      // The maskable icon's emblem within the circle a launcher keeps (radius 40 %).
      const mask = new Image();
      mask.src = new URL(m.icons.find((i) => i.purpose === 'maskable').src, link.href).href;
      await mask.decode();
      const canvas = new OffscreenCanvas(mask.naturalWidth, mask.naturalHeight);
      const draw = canvas.getContext('2d');
      draw.drawImage(mask, 0, 0);
      const px = draw.getImageData(0, 0, canvas.width, canvas.height).data;
      let outside = 0;
      const r = canvas.width / 2;
      for (let y = 0; y < canvas.height; ++y)
        for (let x = 0; x < canvas.width; ++x) {
          const i = (y * canvas.width + x) * 4;
          const differs = px[i] !== px[0] || px[i + 1] !== px[1] || px[i + 2] !== px[2];
          if (differs && Math.hypot(x + 0.5 - r, y + 0.5 - r) > 0.4 * canvas.width) ++outside;
        }
      const shots = [];
      for (const shot of m.screenshots || []) {
        const image = new Image();
        image.src = new URL(shot.src, link.href).href;
        await image.decode();
        shots.push(`${shot.form_factor} ${shot.sizes}=${image.naturalWidth}x${image.naturalHeight}`);
      }
      return { id: m.id, name: m.name, display: m.display, start: m.start_url, icons, outside, shots,
               en: m.description_localized && m.description_localized.en, de: m.description };
    });
    t.check(manifest.name === 'Quenvard' && manifest.display === 'standalone' && manifest.id &&
            manifest.icons.includes('192x192=192x192') && manifest.icons.includes('512x512=512x512'),
            `the manifest names the app, its id and its icons (${manifest.icons.join(' ')})`);
    t.check(manifest.outside === 0, `the maskable icon's emblem is inside the safe zone (${manifest.outside} pixels outside)`);
    t.check(manifest.shots.includes('narrow 390x844=390x844') && manifest.shots.includes('wide 1280x720=1280x720'),
            `the manifest's screenshots, narrow and wide (${manifest.shots.join(', ')})`);
    t.check(/^Paint logos/.test(manifest.en) && /^Logos und Filme/.test(manifest.de),
            `the manifest describes the app in English and German (${manifest.en} / ${manifest.de})`);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
    await t.type(page, '2sOFF.LGO<Enter>');
    await t.settle(page);

    // The network gone, and the server too: the page starts from the worker's cache.
    t.serving.offline = true;
    await page.setOfflineMode(true);
    await page.reload();
    await ready(page);
    await page.focus('#screen');
    t.check((await t.listedFiles(page)).includes('OFF.LGO'), 'offline, the page starts again and lists OFF.LGO');
    // Esc and "n": "n" answers the start's question about the session the reload broke off;
    // without one they ask to quit and decline.
    await t.type(page, '<Esc>n<Right>3');
    await t.settle(page);
    await page.setOfflineMode(false);
    t.serving.offline = false;

    // A new build is served while this session runs: the worker takes it, the session goes on.
    const before = await page.evaluate(() => Module.qvPage.stats.presents);
    t.serving.build = 'build 2';
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await page.waitForFunction(() => !document.getElementById('update-note').hidden, { timeout: 30000 })
      .catch(() => {});
    const noted = await page.$eval('#update-note', (n) => (n.hidden ? '' : n.textContent));
    t.check(noted.length > 0, `a new build is taken while the session runs, and the page says so (${noted})`);
    await t.type(page, '<Right>');
    await t.settle(page);
    const running = await page.evaluate((b) => !Module.qvPage.stats.ended && Module.qvPage.stats.presents > b, before);
    t.check(running, 'the session runs on through the update');
    await page.reload();
    await ready(page);
    const html = await page.content();
    t.check(html.includes('build 2'), 'the next start is the new build');
  } finally {
    t.serving.build = '';
    t.serving.offline = false;
    await context.close();
  }
}
