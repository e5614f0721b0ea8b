// The page's layout on phones, tablets and desktops: the screen at a whole number of device
// pixels a screen pixel, its cells and text at a size the device can use, no sideways
// scrolling, the layout still from navigation to the first key (CLS), and on a phone upright
// the label and the message line shown under the edit window as the screen has them.
const editCell = 14, textHeight = 8;
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// minCell/minText: CSS pixels; whole: the scale (device pixels a screen pixel) must be that of
// the bare window, so that header and help cost no step of it.
const viewports = [
  { what: 'phone upright', view: phone, minCell: 16, minText: 8, status: true },
  { what: 'phone on its side', view: { ...phone, width: 844, height: 390 }, minCell: 12, minText: 8 },
  { what: 'tablet 768 x 1024', view: { width: 768, height: 1024, deviceScaleFactor: 2, isMobile: true, hasTouch: true }, whole: true },
  { what: 'laptop 1366 x 768', view: { width: 1366, height: 768 }, whole: true },
  { what: 'laptop 1366 x 768 at 125 %', view: { width: 1093, height: 614, deviceScaleFactor: 1.25 }, whole: true },
  { what: 'desktop 1920 x 1080', view: { width: 1920, height: 1080 }, whole: true },
  { what: 'desktop 1920 x 1080 at 150 %', view: { width: 1280, height: 720, deviceScaleFactor: 1.5 }, whole: true },
];
export const maxShift = 0.02;

async function opened(browser, t, view, languages) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument((wanted) => {
    if (wanted) Object.defineProperty(navigator, 'languages', { get: () => wanted });
    // Every shift from navigation on; none has a recent input before the first key.
    window.qvShift = 0;
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) window.qvShift += entry.value;
    }).observe({ type: 'layout-shift', buffered: true });
  }, languages);
  page.on('pageerror', (error) => t.check(false, `no page error (${error.message})`));
  await page.setViewport(view);
  await page.goto(t.url);
  await page.waitForFunction(() => Module.qvPage.stats.firstFrameMs >= 0, { timeout: 30000 });
  await t.settle(page);
  return page;
}

async function measure(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    // Layout works in 1/64 CSS pixel: 640 / 3 CSS pixels is 213.328.
    const perPixel = canvas.getBoundingClientRect().width / canvas.width;
    const exact = perPixel * devicePixelRatio;
    const whole = Math.floor(Math.min(innerWidth * devicePixelRatio / 640, innerHeight * devicePixelRatio / 480));
    return { perPixel, scale: Math.abs(exact - Math.round(exact)) < 0.002 ? Math.round(exact) : exact, whole,
             scrollWidth: document.documentElement.scrollWidth, width: innerWidth,
             statusShown: document.getElementById('screen-status').offsetParent !== null };
  });
}

// The label and message line's canvas against the same pixels of the screen.
async function statusMatches(page) {
  return page.evaluate(() => {
    const screen = document.getElementById('screen').getContext('2d').getImageData(312, 142, 280, 54).data;
    const status = document.getElementById('screen-status').getContext('2d').getImageData(0, 0, 280, 54).data;
    return screen.every((v, i) => v === status[i]);
  });
}

export async function checkLayout(browser, t) {
  for (const { what, view, minCell, minText, whole, status } of viewports) {
    const page = await opened(browser, t, view);
    const m = await measure(page);
    t.check(Number.isInteger(m.scale) && m.scale >= 1, `${what}: crisp, ${m.scale} device pixels a screen pixel`);
    t.check(m.scrollWidth <= m.width, `${what}: no sideways scrolling (${m.scrollWidth} within ${m.width})`);
    const cell = m.perPixel * editCell, text = m.perPixel * textHeight;
    if (minCell) t.check(cell >= minCell && text >= minText, `${what}: an edit cell ${cell.toFixed(1)} CSS px (at least ${minCell}), text ${text.toFixed(1)} (at least ${minText})`);
    if (whole) t.check(m.scale === m.whole, `${what}: the largest whole scale the window allows (${m.scale}, the window ${m.whole})`);
    if (status) {
      t.check(m.statusShown, `${what}: the label and message line under the edit window`);
      await page.focus('#screen');
      await t.type(page, 'd');
      await t.settle(page);
      t.check(await statusMatches(page), `${what}: the message line under the edit window as the screen shows it`);
      await t.type(page, '<Esc>');
      // The rest of the screen a tap away, and back.
      await page.tap('#whole-screen');
      const all = await measure(page);
      t.check(!all.statusShown && all.scrollWidth <= all.width && Number.isInteger(all.scale),
              `${what}: "whole screen" shows all of it, crisp, no sideways scrolling`);
      await page.tap('#whole-screen');
    }
    await page.close();
  }
  // The import panel on the narrowest common phone: no wider than the page, every field a
  // finger's height (a check box with its words).
  const narrow = await opened(browser, t, { ...phone, width: 360, height: 740, deviceScaleFactor: 2 });
  await narrow.click('#batch-tools summary');
  const fits = await narrow.evaluate(() => {
    const small = [];
    for (const e of document.querySelectorAll('#batch-tools button, #batch-tools select, #batch-tools input, #batch-tools label')) {
      const r = (e.type === 'checkbox' ? e.closest('label') : e).getBoundingClientRect();
      if (r.width > 0 && r.height < 44) small.push(`${e.name || e.textContent.trim()} ${r.height.toFixed(0)}`);
    }
    return { width: document.documentElement.scrollWidth, small };
  });
  t.check(fits.width <= 360, `360 px wide: the import panel fits (${fits.width})`);
  t.check(fits.small.length === 0, `360 px wide: the import panel's controls at least 44 CSS px high (${fits.small.join(', ')})`);
  await narrow.close();
  // A phone's page, in German and in English, does not move from navigation to the first key.
  for (const languages of [null, ['en-GB']]) {
    const page = await opened(browser, t, phone, languages);
    await new Promise((resolve) => setTimeout(resolve, 500));
    const shift = await page.evaluate(() => window.qvShift);
    t.check(shift <= maxShift, `phone (${languages ? 'English' : 'German'}): layout shift ${shift.toFixed(4)} up to the first key (at most ${maxShift})`);
    await page.close();
  }
}
