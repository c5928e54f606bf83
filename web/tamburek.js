// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the program: its start, the bell it rings, the start
// screen that lets the page sound, and the offline copy.
'use strict';

// The desktop's bell, played through Web Audio. A browser lets a page sound
// only after the first touch, click or key: a bell asked for before then
// (the one at the start) is held and rings then. Bells that come while one is
// held are one bell, as on the desktop.
const tamburekBell = {
  context: null,
  buffer: null,
  held: false,

  load() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context)
      return;
    this.context = new Context();
    fetch('bell.oga')
      .then(response => response.arrayBuffer())
      .then(data => new Promise((resolve, reject) => this.context.decodeAudioData(data, resolve, reject)))
      .then(buffer => { this.buffer = buffer; this.ringHeld(); })
      .catch(error => console.warn('TamburekPlus: the bell cannot be played:', error));
    this.context.onstatechange = () => this.ringHeld();
  },

  mayPlay() {
    return this.context && this.buffer && this.context.state === 'running';
  },

  ring() {
    if (!this.context)
      return;
    if (!this.mayPlay()) {
      this.held = true;
      return;
    }
    const source = this.context.createBufferSource();
    source.buffer = this.buffer;
    source.connect(this.context.destination);
    source.start();
  },

  ringHeld() {
    if (this.held && this.mayPlay()) {
      this.held = false;
      this.ring();
    }
  },

  // Called from the first touch, click or key, which lets the page sound.
  allow() {
    if (this.context && this.context.state === 'suspended')
      this.context.resume().then(() => this.ringHeld(), () => {});
  },
};
globalThis.tamburekBell = tamburekBell;

// The focused element, also within the program's shadow tree.
function deepFocus() {
  let element = document.activeElement;
  while (element && element.shadowRoot && element.shadowRoot.activeElement)
    element = element.shadowRoot.activeElement;
  return element;
}

// The canvas of the program's window that takes the keys: the topmost shown
// window that no dialog blocks.
function activeCanvas(screen) {
  const host = screen.querySelector('#qt-shadow-container');
  if (!host || !host.shadowRoot)
    return null;
  const windows = [...host.shadowRoot.querySelectorAll('.qt-window')]
    .filter(window => window.style.display !== 'none' && !window.classList.contains('blocked'))
    .sort((a, b) => (Number(b.style.zIndex) || 0) - (Number(a.style.zIndex) || 0));
  return windows.length ? windows[0].querySelector('canvas.qt-window-content') : null;
}

function tamburekStart() {
  const screen = document.getElementById('screen');
  const status = document.getElementById('status');
  const start = document.getElementById('start');
  tamburekBell.load();
  const allow = () => tamburekBell.allow();
  for (const type of ['pointerdown', 'touchstart', 'keydown'])
    window.addEventListener(type, allow, {capture: true, passive: true});

  // Alt alone gives the program's menu bar the keys, as on the desktop; the
  // browser's own menu (a menu bar shown by Alt, a menu button that takes the
  // focus) would take them from the program first. Qt still gets the key.
  for (const type of ['keydown', 'keyup'])
    window.addEventListener(type, event => {
      if (event.key === 'Alt' && !event.ctrlKey && !event.shiftKey && !event.metaKey)
        event.preventDefault();
    }, {capture: true});

  // Qt takes the keys through the focused window's canvas, and focuses it only
  // when a window is activated: a click on a window that is active already
  // (after the focus went elsewhere on the page) gives the keys back to it.
  screen.addEventListener('pointerdown', event => {
    const window = event.composedPath().find(element => element.classList &&
                                             element.classList.contains('qt-window'));
    if (!window)
      return;
    // A window that a dialog blocks gives the keys to the dialog, as Qt does.
    const canvas = window.classList.contains('blocked') ? activeCanvas(screen)
                                                        : window.querySelector('canvas.qt-window-content');
    // After the press's own default, which moves the focus to the page where
    // the press is on nothing focusable.
    setTimeout(() => {
      const focused = deepFocus();
      if (canvas && focused !== canvas && !(focused && focused.tagName === 'INPUT'))
        canvas.focus({preventScroll: true});
    }, 0);
  }, {capture: true});

  // Where the browser does not let the page sound yet, one tap on the start
  // screen does; the program runs behind it meanwhile, and has the keys once
  // the start screen is gone.
  const offerStart = () => {
    if (!tamburekBell.context || tamburekBell.context.state !== 'suspended')
      return;
    start.hidden = false;
    const begin = event => {
      event.preventDefault();
      event.stopPropagation();
      tamburekBell.allow();
      start.hidden = true;
      const canvas = activeCanvas(screen);
      if (canvas)
        canvas.focus({preventScroll: true});
    };
    start.addEventListener('click', begin, {once: true});
    start.addEventListener('keydown', begin, {once: true});
    start.querySelector('button').focus();
  };

  qtLoad({
    qt: {
      entryFunction: window.tamburekplus_entry,
      containerElements: [screen],
      onLoaded: () => {
        status.hidden = true;
        offerStart();
        if ('serviceWorker' in navigator)
          navigator.serviceWorker.register('sw.js').catch(error =>
            console.warn('TamburekPlus: no offline copy:', error));
      },
      // The program ended (its main window closed, "Zakończ program"): the
      // page says so and offers it again, rather than standing empty.
      onExit: exit => {
        status.textContent = exit.crashed ? 'Program przerwał pracę z powodu błędu.' : 'Program zakończył pracę.';
        const again = document.createElement('button');
        again.type = 'button';
        again.id = 'again';
        again.textContent = 'Uruchom ponownie';
        again.addEventListener('click', () => location.reload());
        status.append(again);
        status.hidden = false;
        start.hidden = true;
        again.focus();
        console.log('TamburekPlus: exit', exit.crashed ? exit.text : exit.code);
      },
    },
  }).catch(error => {
    status.textContent = 'Nie udało się uruchomić programu w tej przeglądarce.';
    console.error(error);
  });
}
