// The on-screen key bar, for devices without keys: every key the editor's commands use, and a
// text field that brings up the device's own keyboard wherever the editor reads typed text
// (a file name, a call sign, an EPROM answer). Shown on touch screens, and by its button.
Module.qvKeybar = (function () {
  // [label, what it sends, title]: a character, {c: control code} or {x: scan code}. The
  // labels and titles in the page's language.
  const groups = [
    ['Cursor', [['←', { x: 75 }], ['→', { x: 77 }], ['↑', { x: 72 }], ['↓', { x: 80 }],
                [qvText('Pos1'), { x: 71 }], [qvText('Ende'), { x: 79 }], [qvText('Bild↑'), { x: 73 }], [qvText('Bild↓'), { x: 81 }]]],
    [qvText('Strg'), [[qvText('Strg+←'), { x: 115 }], [qvText('Strg+→'), { x: 116 }], [qvText('Strg+Pos1'), { x: 119 }],
              [qvText('Strg+Ende'), { x: 117 }], ['Film ►', { x: 132 }, qvText('Strg+Bild↑')],
              ['Film ◄', { x: 118 }, qvText('Strg+Bild↓')], [qvText('Strg+Z'), { c: 26 }, qvText('Rückgängig')],
              [qvText('Strg+Y'), { c: 25 }, qvText('Wiederholen')]]],
    [qvText('Tasten'), [['Esc', { c: 27 }], ['Enter', { c: 13 }], ['Tab', { c: 9 }], ['⇧Tab', { x: 15 }],
                [qvText('Leer'), ' ', qvText('Leertaste: Zeichenmodus')], ['⌫', { c: 8 }, qvText('Rücktaste')],
                [qvText('Einfg'), { x: 82 }], [qvText('Entf'), { x: 83 }], ['F1', { x: 59 }], ['F2', { x: 60 }],
                ['F3', { x: 61 }], ['F4', { x: 62 }]]],
    [qvText('Ziffern'), '1234567890'.split('').map((c) => [c, c])],
    [qvText('Befehle'), 'hHvVrRwWzZcCpPdDnNfFslSLeqQaujU?'.split('').map((c) => [c, c])],
    ['Film', [['o', 'o', qvText('Zwiebelhaut')], ['i', 'i', qvText('Leeres Bild davor')], ['t', 't', qvText('Bild tilgen')],
              ['b', 'b', qvText('Bild ins nächste')], ['<', '<', qvText('Bild nach vorn')],
              ['>', '>', qvText('Bild nach hinten')]]],
  ];

  let bar = null, field = null, wanted = false;
  const sentinel = ' ';  // an empty field sends no Backspace on some keyboards: keep one

  function send(what) {
    const page = Module.qvPage;
    if (typeof what === 'string') page.character(what);
    else if (what.c !== undefined) page.controlKey(what.c);
    else page.extendedKey(what.x);
  }

  function build() {
    bar = document.getElementById('keybar');
    if (!bar) return;
    for (const group of groups) {
      const row = document.createElement('div');
      row.className = 'keys';
      row.setAttribute('role', 'group');
      row.setAttribute('aria-label', group[0]);
      for (const key of group[1]) {
        const b = document.createElement('button');
        b.type = 'button';
        b.tabIndex = -1;
        b.textContent = key[0];
        b.dataset.key = typeof key[1] === 'string' ? key[1] : key[1].c !== undefined ? 'c' + key[1].c : 'x' + key[1].x;
        if (key[2]) b.title = key[2];
        // The focus stays where it is (the device keyboard stays up while a name is typed).
        b.addEventListener('pointerdown', (e) => e.preventDefault());
        b.addEventListener('mousedown', (e) => e.preventDefault());
        b.addEventListener('click', () => send(key[1]));
        row.appendChild(b);
      }
      bar.appendChild(row);
    }
    field = document.getElementById('keybar-text');
    if (field) {
      field.value = sentinel;
      field.addEventListener('input', onInput);
      field.addEventListener('keydown', onFieldKey);
    }
    const toggle = document.getElementById('keybar-toggle');
    if (toggle) {
      toggle.addEventListener('mousedown', (e) => e.preventDefault());
      toggle.addEventListener('click', () => show(bar.hidden));
    }
    // Touch screens without a mouse get it at once.
    if (matchMedia('(pointer: coarse)').matches && !matchMedia('(pointer: fine)').matches) show(true);
  }

  function show(on) {
    bar.hidden = !on;
    document.body.classList.toggle('keybar-shown', on);
    dispatchEvent(new Event('resize'));  // the screen's scale follows the room left
  }

  // What the device keyboard typed: every character a key, a removed sentinel a Backspace.
  function onInput() {
    const text = field.value;
    if (text.length === 0) send({ c: 8 });
    else for (const c of text.startsWith(sentinel) ? text.slice(sentinel.length) : text) send(c === '\n' ? { c: 13 } : c);
    field.value = sentinel;
  }

  function onFieldKey(e) {
    if (e.isComposing) return;
    const keys = { Enter: 13, Escape: 27, Tab: 9 };
    if (keys[e.key] !== undefined) {
      e.preventDefault();
      send({ c: keys[e.key] });
      // The name is done: back to the screen, which takes the physical keys again.
      if (e.key !== 'Tab' && !wanted) document.getElementById('screen').focus();
    }
  }

  return {
    textWanted(on) {
      wanted = on;
      if (!bar || bar.hidden || !field) return;
      if (on) field.focus();
      else if (document.activeElement === field) setTimeout(() => {
        if (!wanted) document.getElementById('screen').focus();
      }, 0);
    },
    setUp() {
      if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', build);
      else build();
    },
  };
})();
Module.qvKeybar.setUp();
