// The keyboard and screen readers: F6 leaves the editor's screen for the page's next control,
// with a focus ring of 3:1 or more; Esc's quit question stays the editor's; the live region
// speaks the message line and, on request, where the editor stands; axe-core finds no
// violation at start, with the help open, the tools shown, files listed and the import panel
// open, on a desktop and on a phone.
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

const axeSource = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const desktop = { width: 1366, height: 768 };

async function opened(context, t, view) {
  const page = await context.newPage();
  page.on('pageerror', (error) => t.check(false, `no page error (${error.message})`));
  page.on('dialog', (dialog) => dialog.accept());
  await page.setViewport(view);
  await page.goto(t.url);
  await page.waitForFunction(() => Module.qvPage.stats.firstFrameMs >= 0, { timeout: 30000 });
  await t.settle(page);
  return page;
}

// The live region's text once it says something that `wanted` matches.
async function spoken(page, wanted) {
  await page.waitForFunction((source) => new RegExp(source).test(document.getElementById('speech').textContent),
                             { timeout: 10000 }, wanted.source).catch(() => {});
  return page.$eval('#speech', (s) => s.textContent);
}

// The contrast of two sRGB colours, as WCAG reckons it.
function contrast(a, b) {
  const lum = (c) => {
    const [r, g, bl] = c.map((v) => (v / 255 <= 0.03928 ? v / 255 / 12.92 : ((v / 255 + 0.055) / 1.055) ** 2.4));
    return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  };
  const [hi, lo] = [lum(a), lum(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}
const rgb = (text) => (/rgba?\((\d+), (\d+), (\d+)/.exec(text) || [0, 0, 0, 0]).slice(1, 4).map(Number);

async function checkKeyboard(context, t) {
  const page = await opened(context, t, desktop);
  const shortcut = await page.$eval('#screen', (c) => c.getAttribute('aria-keyshortcuts'));
  const named = await page.evaluate(() => document.getElementById('keyboard-note').textContent.includes('F6') &&
                                          document.getElementById('help').textContent.includes('F6'));
  t.check(shortcut === 'F6' && named, `the screen names F6 as its way out (aria-keyshortcuts ${shortcut}), as do the page and its help`);
  await page.focus('#screen');
  const screenRing = await page.$eval('#screen-room', (r) => getComputedStyle(r));
  const ring = await page.$eval('#screen-room', (r) => {
    const s = getComputedStyle(r);
    return { width: parseFloat(s.outlineWidth), colour: s.outlineColor, style: s.outlineStyle };
  });
  t.check(screenRing && ring.style !== 'none' && ring.width >= 2 && contrast(rgb(ring.colour), [0, 0, 0]) >= 3,
          `the focused screen has a ring of ${ring.width} px, ${contrast(rgb(ring.colour), [0, 0, 0]).toFixed(1)}:1 against the page`);
  await page.keyboard.press('F6');
  const next = await page.evaluate(() => {
    const e = document.activeElement;
    const s = getComputedStyle(e);
    return { tag: e.tagName, id: e.id, text: e.textContent.trim(), width: parseFloat(s.outlineWidth), colour: s.outlineColor,
             style: s.outlineStyle, visible: e.offsetParent !== null };
  });
  t.check(next.tag === 'BUTTON' && next.visible, `F6 moves the focus from the screen to the next control (${next.tag} ${next.id || next.text})`);
  t.check(next.style !== 'none' && next.width >= 2 && contrast(rgb(next.colour), [0, 0, 0]) >= 3,
          `the control shows a focus ring of ${next.width} px, ${contrast(rgb(next.colour), [0, 0, 0]).toFixed(1)}:1`);

  // The message line, read out; a failed load; where the editor stands; Esc's question.
  await page.focus('#screen');
  await t.type(page, 's');
  t.check(await spoken(page, /^Speichern :$/) === 'Speichern :', `the live region says "Speichern :" after "s" (${await page.$eval('#speech', (s) => s.textContent)})`);
  await t.type(page, '<Esc>');
  await t.settle(page);
  await t.type(page, 'lNOPE.LGO<Enter>');
  const failed = await spoken(page, /NOPE\.LGO/);
  t.check(failed === 'Nicht gefunden: NOPE.LGO', `after a failed load the live region says "${failed}"`);
  await t.settle(page);
  await t.type(page, '<Right><Right><Down>3');
  await t.settle(page);
  await page.click('#say-where');
  const where = await page.$eval('#speech', (s) => s.textContent);
  t.check(where === 'Logo 1, Spalte 2, Zeile 2, Farbton 2 (hellgrau)', `"Stand ansagen" says "${where}"`);
  await page.focus('#screen');
  await t.type(page, '<Esc>');
  const asked = await spoken(page, /Beenden/);
  await t.type(page, 'n');
  await t.settle(page);
  const running = await page.evaluate(() => !Module.qvPage.stats.ended);
  t.check(/Beenden/.test(asked) && running, `Esc still asks "${asked}" and "n" keeps the editor running`);
  await page.close();
}

async function violations(page) {
  return page.evaluate(async (source) => {
    if (!window.axe) (0, eval)(source);
    const result = await window.axe.run(document, { resultTypes: ['violations'] });
    return result.violations.map((v) => `${v.id} (${v.nodes.map((n) => n.target.join(' ')).slice(0, 3).join(', ')})`);
  }, axeSource);
}

async function checkAxe(context, t, view, what) {
  const page = await opened(context, t, view);
  const found = {};
  found.start = await violations(page);
  await page.click('#help summary');
  found['the help open'] = await violations(page);
  if (!(await page.$eval('#keybar', (k) => k.offsetParent !== null))) await page.click('#keybar-toggle');
  await page.click('#keys-toggle');
  found['the tools and keys shown'] = await violations(page);
  const upload = path.join(t.temp, 'access', 'ACCESS.LGO');
  fs.mkdirSync(path.dirname(upload), { recursive: true });
  fs.writeFileSync(upload, Buffer.alloc(8192));
  await (await page.$('#upload')).uploadFile(upload);
  await page.waitForSelector('#files li[data-name="ACCESS.LGO"]', { timeout: 10000 });
  found['files listed'] = await violations(page);
  await page.click('#batch-tools summary');
  const panelShown = await page.$eval('#import-panel', (p) => p.offsetParent !== null && p.getBoundingClientRect().height > 0);
  t.check(panelShown, `${what}: the import panel is open for the check`);
  found['the import panel open'] = await violations(page);
  for (const [state, list] of Object.entries(found))
    t.check(list.length === 0, `axe-core, ${what}, ${state}: no violation (${list.join('; ')})`);
  await page.close();
}

export async function checkAccess(browser, t) {
  const context = await browser.createBrowserContext();
  try {
    await checkKeyboard(context, t);
    await checkAxe(context, t, desktop, 'desktop');
    await checkAxe(context, t, phone, 'phone');
  } finally {
    await context.close();
  }
}
