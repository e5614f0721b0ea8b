// The page side of the web platform: canvas, keys, the persistent folder and the files panel.
// Prepended to the compiled program, so FS, IDBFS and the run dependencies are in scope.
Module.qvPage = (function () {
  const root = '/quenvard';
  const filesFolder = root + '/files';
  const width = 640, height = 480;

  // Extended keys: scan code, and the Ctrl form's where it has one.
  const extended = {
    F1: [59], F2: [60], F3: [61], F4: [62], F5: [63], F6: [64], F7: [65], F8: [66], F9: [67],
    F10: [68], F11: [133], F12: [134], Home: [71, 119], End: [79, 117], PageUp: [73, 132],
    PageDown: [81, 118], ArrowLeft: [75, 115], ArrowRight: [77, 116], ArrowUp: [72],
    ArrowDown: [80], Insert: [82], Delete: [83],
  };
  const control = { Enter: 13, Escape: 27, Backspace: 8, Tab: 9 };
  const shiftTab = 15, ctrlPageUp = 132, ctrlPageDown = 118;
  // Ctrl+PgUp and Ctrl+PgDn switch tabs in a browser and never reach the page; these do.
  const filmKeys = { PageUp: ctrlPageUp, PageDown: ctrlPageDown };

  // Undo and redo chords, as the PC gives them: Ctrl+Z 26; Ctrl+Y and Ctrl+Shift+Z 25.
  const ctrlZ = 26, ctrlY = 25;

  const controlEvent = 0, extendedEvent = 1 << 24, textEvent = 2 << 24;
  const events = [];
  // Mouse events as the program takes them: kind, button, x, y (screen pixels), notches.
  const press = 0, release = 1, move = 2, wheel = 3, leftButton = 0, rightButton = 1;
  const mouseEvents = [];
  // Pixels of wheel movement that make a notch, by the event's delta mode (pixel, line, page).
  const pixelsPerNotch = [100, 3, 1];
  let wheelTravel = 0;
  let wake = null;
  let canvas = null, context = null, image = null, imageBuffer = null, imagePointer = 0;
  // Figures for the browser test; `idle` is true while the editor waits with no key queued.
  const stats = {
    folderStartMs: -1, folderReadyMs: -1, firstFrameMs: -1, presents: 0, keyToFrameMs: [],
    ended: false, idle: false,
  };
  let keyAt = -1;

  function push(event) {
    events.push(event);
    stats.idle = false;
    if (keyAt < 0) keyAt = performance.now();
    wakeProgram();
  }

  function onKeyDown(e) {
    if (e.isComposing || e.metaKey) return;
    const ctrl = e.ctrlKey && !e.altKey;
    if (e.altKey && !e.ctrlKey && filmKeys[e.key]) {
      push(extendedEvent | filmKeys[e.key]);
    } else if (e.key === 'Tab' && e.shiftKey) {
      push(extendedEvent | shiftTab);
    } else if (control[e.key] !== undefined) {
      push(controlEvent | control[e.key]);
    } else if (ctrl && (e.key === 'z' || e.key === 'Z')) {
      push(controlEvent | (e.shiftKey ? ctrlY : ctrlZ));
    } else if (ctrl && (e.key === 'y' || e.key === 'Y')) {
      push(controlEvent | ctrlY);
    } else if (extended[e.key]) {
      const codes = extended[e.key];
      push(extendedEvent | (ctrl && codes.length > 1 ? codes[1] : codes[0]));
    } else if ([...e.key].length === 1 && !ctrl) {
      push(textEvent | e.key.codePointAt(0));
    } else {
      return;  // the browser's own shortcuts (Ctrl+C, Ctrl+W, ...) stay the browser's
    }
    e.preventDefault();
  }

  function wakeProgram() {
    if (wake) {
      const w = wake;
      wake = null;
      w();
    }
  }

  // Screen pixels, rounding toward minus infinity: outside the canvas is outside the screen.
  function screenPoint(e) {
    const box = canvas.getBoundingClientRect();
    const scale = box.width / width;
    return [Math.floor((e.clientX - box.left) / scale), Math.floor((e.clientY - box.top) / scale)];
  }

  function pushMouse(kind, button, e, notches) {
    const point = screenPoint(e);
    mouseEvents.push([kind, button, point[0], point[1], notches]);
    stats.idle = false;
    wakeProgram();
  }

  const buttonOf = { 0: leftButton, 2: rightButton };
  const heldButtons = 1 | 2;  // left, right

  function onPointerDown(e) {
    if (e.pointerType === 'touch') {
      onFingerDown(e);
      return;
    }
    if (buttonOf[e.button] === undefined) return;
    canvas.focus();
    canvas.setPointerCapture(e.pointerId);  // moves and the release arrive from outside too
    pushMouse(press, buttonOf[e.button], e, 0);
    e.preventDefault();
  }

  function onPointerUp(e) {
    if (e.pointerType === 'touch') {
      onFingerUp(e, false);
      return;
    }
    if (buttonOf[e.button] === undefined) return;
    pushMouse(release, buttonOf[e.button], e, 0);
    e.preventDefault();
  }

  // Moves matter only while a button is held.
  function onPointerMove(e) {
    if (e.pointerType === 'touch') {
      onFingerMove(e);
      return;
    }
    if ((e.buttons & heldButtons) === 0) return;
    pushMouse(move, (e.buttons & 1) ? leftButton : rightButton, e, 0);
  }

  // A finger, one at a time: a tap is a click, a stroke a drag along every point the browser
  // reports, a press held still a right click. The press waits until the finger either moves
  // or lifts, so that a long press paints nothing.
  const longPressMs = 500, stillPx = 8;
  let finger = null;

  function point(e) {
    return { clientX: e.clientX, clientY: e.clientY };
  }

  function onFingerDown(e) {
    e.preventDefault();
    if (finger) return;
    canvas.setPointerCapture(e.pointerId);
    const held = { id: e.pointerId, start: point(e), last: point(e), pressed: false, done: false };
    held.timer = setTimeout(() => {
      if (held.pressed || held.done) return;
      held.done = true;
      pushMouse(press, rightButton, held.start, 0);
      pushMouse(release, rightButton, held.start, 0);
    }, longPressMs);
    finger = held;
  }

  function onFingerMove(e) {
    if (!finger || e.pointerId !== finger.id || finger.done) return;
    e.preventDefault();
    if (!finger.pressed) {
      const dx = e.clientX - finger.start.clientX, dy = e.clientY - finger.start.clientY;
      if (dx * dx + dy * dy < stillPx * stillPx) return;
      clearTimeout(finger.timer);
      finger.pressed = true;
      pushMouse(press, leftButton, finger.start, 0);
    }
    const moves = e.getCoalescedEvents ? e.getCoalescedEvents() : [];
    for (const m of moves.length ? moves : [e]) pushMouse(move, leftButton, m, 0);
    finger.last = point(e);
  }

  // A cancelled touch (the system took the finger) ends a stroke where it was; a cancelled
  // tap does nothing.
  function onFingerUp(e, cancelled) {
    if (!finger || e.pointerId !== finger.id) return;
    e.preventDefault();
    clearTimeout(finger.timer);
    if (!finger.done) {
      if (finger.pressed) {
        pushMouse(release, leftButton, cancelled ? finger.last : e, 0);
      } else if (!cancelled) {
        pushMouse(press, leftButton, finger.start, 0);
        pushMouse(release, leftButton, finger.start, 0);
      }
    }
    finger = null;
  }

  function onWheel(e) {
    e.preventDefault();
    wheelTravel -= e.deltaY / (pixelsPerNotch[e.deltaMode] || 1);
    const notches = Math.trunc(wheelTravel);
    if (notches === 0) return;
    wheelTravel -= notches;
    pushMouse(wheel, leftButton, e, notches);
  }

  // The font sets, packed by make_font_archive.py into one gzip file beside the page (which
  // fetches and unpacks it as the page arrives), into the folder beside the program's name
  // once the program has its memory.
  const fontFolder = '/opt/quenvard/char';
  function unpackFonts() {
    addRunDependency('quenvard-fonts');
    const done = () => removeRunDependency('quenvard-fonts');
    qvFontArchive.then((buffer) => {
      const data = new Uint8Array(buffer);
      const names = new TextDecoder();
      FS.mkdirTree(fontFolder);
      for (let i = 0; i < data.length;) {
        const end = data.indexOf(0, i);
        const name = names.decode(data.subarray(i, end));
        const size = new DataView(buffer, end + 1, 4).getUint32(0, true);
        i = end + 5;
        FS.writeFile(fontFolder + '/' + name, data.subarray(i, i + size));
        i += size;
      }
      done();
    }, (error) => {
      // The editor starts without fonts, as it does without a char folder, and says so.
      console.error('quenvard: the font sets could not be loaded', error);
      done();
    });
  }

  // The program starts at once and draws its start-up screen; it waits for this promise
  // before it uses its files (awaitPageFolder), as the page's own file work does.
  let folderFilled = null;
  let folderLoaded = false;
  const folderReady = new Promise((resolve) => {
    folderFilled = resolve;
  });

  function mountFolder() {
    stats.folderStartMs = performance.now();
    Promise.all([Module.qvStorage.mount(), Module.qvTabs.known]).then(() => {
      stats.folderReadyMs = performance.now();
      folderLoaded = true;
      refreshFiles();
      folderFilled();
    });
  }

  // ---- the files panel
  function fileNames() {
    let names = [];
    try {
      names = FS.readdir(filesFolder).filter((name) => {
        if (name.startsWith('.')) return false;
        return FS.isFile(FS.stat(filesFolder + '/' + name).mode);
      });
    } catch (e) {
      return [];
    }
    return names.sort((a, b) => {
      const x = a.toUpperCase(), y = b.toUpperCase();
      return x < y ? -1 : x > y ? 1 : a < b ? -1 : a > b ? 1 : 0;
    });
  }

  function button(text, action) {
    const b = document.createElement('button');
    b.textContent = text;
    b.addEventListener('mousedown', (e) => e.preventDefault());  // the editor keeps the focus
    b.addEventListener('click', action);
    return b;
  }

  function download(name) {
    Module.qvNotices.saveDownload(name, FS.readFile(filesFolder + '/' + name));
  }

  function remove(name) {
    if (!confirm(qvText('%s löschen?', Module.qvNames.shown(name)))) return;
    try {
      FS.unlink(filesFolder + '/' + name);
    } catch (e) {
      console.error('quenvard: cannot delete ' + name, e);
    }
    refreshFiles();
  }

  // A file's row stays while the file does, so that a button being pressed is never swapped
  // for a new one when the browser's storage reports back.
  function refreshFiles() {
    // Before its folder is there, the panel would list nothing, at a thrown error's cost.
    const list = document.getElementById('files');
    if (!list || !folderLoaded) return;
    const kept = new Map();
    for (const row of list.children) kept.set(row.dataset.name, row);
    const rows = fileNames().map((name) => {
      const text = qvText('%s (%s Bytes)', Module.qvNames.shown(name), FS.stat(filesFolder + '/' + name).size);
      let row = kept.get(name);
      if (!row) {
        row = document.createElement('li');
        row.append(document.createElement('span'), button(qvText('Herunterladen'), () => download(name)),
                   button(qvText('Löschen'), () => remove(name)));
        row.dataset.name = name;
      }
      if (row.firstChild.textContent !== text) row.firstChild.textContent = text;
      return row;
    });
    const same = rows.length === list.children.length && rows.every((row, i) => list.children[i] === row);
    if (!same) list.replaceChildren(...rows);
  }

  // ---- the page
  // The largest whole number of device pixels a screen pixel that fits, so that every pixel
  // is the same square even at a browser zoom or a fractional display scale. Only a window
  // narrower than 640 device pixels gets the screen shrunk to its width.
  const keybarBesideMin = 220;
  function fitScale() {
    const room = document.getElementById('screen-room');
    const work = document.getElementById('work');
    const ratio = window.devicePixelRatio || 1;
    let w = document.documentElement.clientWidth || innerWidth;
    if (work && getComputedStyle(work).flexDirection === 'row') w -= keybarBesideMin;
    const top = room ? room.getBoundingClientRect().top + scrollY : 0;
    const h = Math.max(innerHeight - top - 8, height / ratio);
    const whole = Math.floor(Math.min(w * ratio / width, h * ratio / height));
    const scale = whole >= 1 ? whole : Math.min(1, w * ratio / width);
    canvas.style.width = width * scale / ratio + 'px';
    canvas.style.height = height * scale / ratio + 'px';
  }

  function setUpPage() {
    canvas = document.getElementById('screen');
    // Low-latency canvas: each blink then costs the renderer a third of a normal canvas update.
    context = canvas.getContext('2d', { alpha: false, desynchronized: true });
    canvas.addEventListener('keydown', onKeyDown);
    canvas.addEventListener('pointerdown', onPointerDown);
    canvas.addEventListener('pointerup', onPointerUp);
    canvas.addEventListener('pointermove', onPointerMove);
    canvas.addEventListener('pointercancel', (e) => {
      if (e.pointerType === 'touch') onFingerUp(e, true);
      else pushMouse(release, buttonOf[e.button] === undefined ? leftButton : buttonOf[e.button], e, 0);
    });
    canvas.addEventListener('wheel', onWheel, { passive: false });
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    addEventListener('resize', fitScale);
    // At the first frame's own layout, not one forced while the program is still to start.
    requestAnimationFrame(fitScale);
    // (No destructuring here: the build's JavaScript minifier predates it.)
    const filmButtons = { 'film-forward': ctrlPageUp, 'film-backward': ctrlPageDown };
    Object.keys(filmButtons).forEach((id) => {
      const element = document.getElementById(id);
      if (!element) return;
      element.addEventListener('mousedown', (e) => e.preventDefault());
      element.addEventListener('click', () => push(extendedEvent | filmButtons[id]));
    });
    refreshFiles();
    canvas.focus();
  }

  // The program compiled while this script loaded (index.html started it).
  Module.instantiateWasm = (imports, received) => {
    qvProgram.then((module) => WebAssembly.instantiate(module, imports))
      .then((instance) => received(instance), (error) => abort('quenvard.wasm: ' + error));
    return {};
  };

  // The runtime calls the preRun list last to first: the embedded files are written (queued
  // before this) first, then the folder is mounted and the fonts unpacked.
  Module.preRun = [unpackFonts, mountFolder].concat(Module.preRun || []);
  Module.onAbort = (what) => {
    const note = document.getElementById('ended');
    if (note) {
      note.hidden = false;
      note.querySelector('.status').textContent = qvText('abgebrochen: %s', what);
    }
    Module.qvStorage.flush();
  };
  // The browser's database opens while the program compiles.
  Module.qvStorage.openEarly();
  Module.qvStorage.on('changed', () => refreshFiles());
  Module.print = Module.print || ((text) => {
    const out = document.getElementById('output');
    if (out) out.textContent += text + '\n';
  });
  // The page's script comes after the screen: the program may start before the rest is read.
  if (document.getElementById('screen'))
    setUpPage();
  else
    document.addEventListener('DOMContentLoaded', setUpPage);

  return {
    stats: stats,
    synced: () => Module.qvStorage.idle(),
    refreshFiles: refreshFiles,
    // For the key bar: a control key (Enter 13, ...), an extended key by its scan code, or
    // a typed character.
    controlKey: (code) => push(controlEvent | code),
    extendedKey: (scan) => push(extendedEvent | scan),
    character: (c) => push(textEvent | c.codePointAt(0)),
    textWanted(wanted) {
      if (Module.qvKeybar) Module.qvKeybar.textWanted(wanted);
    },
    wake: wakeProgram,
    folderReady: folderReady,
    open() {
      canvas.classList.add('open');
    },
    close() {
      canvas.classList.remove('open');
    },
    put(pointer, x, y, w, h) {
      // The program's RGBA screen, shared without copying; new when the memory grew.
      if (imageBuffer !== HEAPU8.buffer || imagePointer !== pointer) {
        imageBuffer = HEAPU8.buffer;
        imagePointer = pointer;
        image = new ImageData(new Uint8ClampedArray(imageBuffer, pointer, width * height * 4),
                              width, height);
      }
      context.putImageData(image, 0, 0, x, y, w, h);
    },
    presented() {
      const now = performance.now();
      if (stats.firstFrameMs < 0) stats.firstFrameMs = now;
      if (keyAt >= 0) {
        stats.keyToFrameMs.push(now - keyAt);
        keyAt = -1;
      }
      stats.presents++;
    },
    nextEvent() {
      return events.length ? events.shift() : -1;
    },
    nextMouse(fields) {
      if (!mouseEvents.length) return 0;
      HEAP32.set(mouseEvents.shift(), fields >> 2);
      return 1;
    },
    timeOfDayMs() {
      const d = new Date();
      return ((d.getHours() * 60 + d.getMinutes()) * 60 + d.getSeconds()) * 1000 +
             d.getMilliseconds();
    },
    waitForKey(ms) {
      if (events.length || mouseEvents.length) return Promise.resolve();
      stats.idle = true;
      return new Promise((resolve) => {
        let timer = 0;
        wake = () => {
          clearTimeout(timer);
          resolve();
        };
        if (ms >= 0) timer = setTimeout(() => {
          wake = null;
          resolve();
        }, ms);
      });
    },
    sleep(ms) {
      return new Promise((resolve) => setTimeout(resolve, ms));
    },
    ended(status) {
      stats.ended = true;
      const note = document.getElementById('ended');
      if (note) {
        note.hidden = false;
        note.querySelector('.status').textContent = String(status);
      }
      // The exit text, below the screen, into view.
      const out = document.getElementById('output');
      (out && out.textContent ? out : note || document.body).scrollIntoView({ block: 'center' });
      Module.qvStorage.flush();
    },
  };
})();
