// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The program in a browser's page, as the suite sees it: its windows (Qt's
// window elements, their canvases' pixels), the accessibility elements Qt
// keeps under them, the bells played at the page's Web Audio output, the
// console's lines.
'use strict';

const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// Counts the bells the page starts at its Web Audio output, from before the
// page's own scripts run.
// The windows' titles, and the digits' places in the main window's client
// area, as the windows are designed.
const mainTitle = 'TamburekPlus';
const settingsTitle = ' TamburekPlus  -  ustawienia programu';
const aboutTitle = '  O programie...';
const digitPlace = d => [[29, 547], [143, 547], [256, 547], [368, 547], [479, 547], [593, 547], [706, 547]][d];

function countBells() {
  window.tamburekBellsPlayed = 0;
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    if (this.buffer)
      window.tamburekBellsPlayed += 1;
    return start.apply(this, args);
  };
}

// Keeps the memories of the WebAssembly instances the page makes, from
// before the page's own scripts run.
function keepMemories() {
  window.tamburekMemories = [];
  const keep = result => {
    const instance = result.instance || result;
    for (const value of Object.values(instance.exports || {}))
      if (value instanceof WebAssembly.Memory)
        window.tamburekMemories.push(value);
    return result;
  };
  for (const name of ['instantiate', 'instantiateStreaming']) {
    const original = WebAssembly[name];
    WebAssembly[name] = (...args) => original.apply(WebAssembly, args).then(keep);
  }
}

class ProgramPage {
  constructor(page) {
    this.page = page;
    this.frame = page.mainFrame();
    this.console = [];
    this.errors = [];
    page.on('console', message => this.console.push(message.text()));
    page.on('pageerror', error => this.errors.push(String(error.message || error)));
  }

  // Opens the page; `framed` opens it in a frame at the top-left corner of a
  // page of its own (served by the suite's server).
  // `before` runs in the page before its own scripts, as the bells' count does.
  static async open(context, url, {width = 1024, height = 768, touch = false, framed = null, before = null} = {}) {
    const page = await context.newPage();
    await page.setViewport({width, height, hasTouch: touch});
    await page.evaluateOnNewDocument(countBells);
    if (before)
      await page.evaluateOnNewDocument(before);
    const program = new ProgramPage(page);
    await page.goto(framed ? new URL(framed, url).href : url);
    if (framed)
      program.frame = await program.waitFor(() => page.frames().find(frame => frame !== page.mainFrame() &&
                                                                     frame.url().startsWith(url)),
                                            10000, 'the page\'s frame');
    await program.waitForMainWindow();
    return program;
  }

  // Until the main window has drawn its first complete picture: the five
  // domino shapes and the last digit of the axis.
  async waitForMainWindow(timeout = 20000) {
    await this.waitFor(async () => {
      const window = await this.window(mainTitle);
      if (!window)
        return false;
      const [shape, digit] = await this.pixels(mainTitle, [[362, 286], [705, 546]], 12);
      return shape.some(p => isColour(p, [0x80, 0, 0])) && digit.some(p => isColour(p, [0xff, 0, 0]));
    }, timeout, 'the main window\'s first picture');
  }

  async waitFor(condition, timeout, what) {
    const end = Date.now() + timeout;
    for (;;) {
      const result = await condition();
      if (result)
        return result;
      if (Date.now() > end)
        throw new Error(`timed out waiting for ${what}`);
      await sleep(50);
    }
  }

  // Taps the start screen where the browser holds the page's sound back, and
  // waits for the start-up bell, held until then.
  async passStartScreen() {
    const shown = await this.frame.evaluate(() => !document.getElementById('start').hidden);
    if (shown)
      await this.frame.click('#start button');
    await this.waitFor(async () => (await this.bells()) >= 1, 5000, 'the start-up bell');
    return shown;
  }

  // The visible Qt windows: their titles and client areas in the page.
  async windows() {
    return this.frame.evaluate(() => {
      const container = document.querySelector('#qt-shadow-container');
      if (!container)
        return [];
      return [...container.shadowRoot.querySelectorAll('.qt-window')]
        .filter(element => element.style.display !== 'none')
        .map(element => {
          const canvas = element.querySelector('canvas.qt-window-content').getBoundingClientRect();
          const frame = element.getBoundingClientRect();
          return {
            title: (element.querySelector('.window-name') || {}).textContent || '',
            blocked: element.classList.contains('blocked'),
            x: Math.round(canvas.left), y: Math.round(canvas.top),
            width: Math.round(canvas.width), height: Math.round(canvas.height),
            frame: {x: Math.round(frame.left), y: Math.round(frame.top),
                    width: Math.round(frame.width), height: Math.round(frame.height)},
          };
        });
    });
  }

  async window(title) {
    return (await this.windows()).find(window => window.title === title);
  }

  // The pixels of the window's canvas within `radius` of each point (client
  // coordinates), as [r, g, b] lists.
  async pixels(title, points, radius = 0) {
    return this.frame.evaluate((title, points, radius) => {
      const root = document.querySelector('#qt-shadow-container').shadowRoot;
      const element = [...root.querySelectorAll('.qt-window')]
        .find(e => e.style.display !== 'none' && (e.querySelector('.window-name') || {}).textContent === title);
      if (!element)
        return points.map(() => []);
      const canvas = element.querySelector('canvas.qt-window-content');
      const context = canvas.getContext('2d');
      return points.map(([x, y]) => {
        const left = Math.max(0, x - radius), top = Math.max(0, y - radius);
        const size = 2 * radius + 1;
        const data = context.getImageData(left, top, size, size).data;
        const result = [];
        for (let i = 0; i < data.length; i += 4)
          result.push([data[i], data[i + 1], data[i + 2]]);
        return result;
      });
    }, title, points, radius);
  }

  // The accessibility elements Qt keeps for the visible windows, as a reader
  // finds them in the page: their window, tag, role, name, value and
  // description, and their middle in the page.
  async accessibleElements() {
    return this.frame.evaluate(() => {
      const container = document.querySelector('#qt-shadow-container');
      if (!container)
        return [];
      const windows = [...container.shadowRoot.querySelectorAll('.qt-window')]
        .filter(window => window.style.display !== 'none');
      return windows.flatMap(window => [...window.querySelectorAll('.qt-window-a11y-container > *')].map(element => {
        const box = element.getBoundingClientRect();
        return {
          window: (window.querySelector('.window-name') || {}).textContent || '',
          id: element.id,
          tag: element.tagName.toLowerCase(),
          type: element.getAttribute('type') || '',
          role: element.getAttribute('role') || '',
          name: element.getAttribute('aria-label') || '',
          value: element.value === undefined ? '' : String(element.value),
          min: element.getAttribute('min') || '',
          max: element.getAttribute('max') || '',
          checked: !!element.checked,
          hidden: element.getAttribute('aria-hidden') === 'true' || element.ariaHidden === 'true',
          description: element.getAttribute('aria-description') || '',
          x: box.left + box.width / 2, y: box.top + box.height / 2,
        };
      }));
    });
  }

  // The first shown element of that name (and role: its ARIA role, input type
  // or tag), in the window of that title where one is named.
  async accessible(name, role, window) {
    const elements = await this.accessibleElements();
    return elements.find(element => element.name === name && !element.hidden &&
                                    (!role || element.role === role || element.type === role || element.tag === role) &&
                                    (window === undefined || element.window === window));
  }

  // Keeps each new text of the page's live region for screen readers, where
  // the program's announcements go, from now on.
  async listenToAnnouncements() {
    await this.frame.evaluate(() => {
      const root = document.querySelector('#qt-shadow-container').shadowRoot;
      window.tamburekAnnouncements = [];
      let last = null;
      const note = () => {
        const region = root.querySelector('.qt-announcements');
        const text = region ? region.textContent.replace(/\u00a0/g, ' ').trim() : '';
        if (region && region.textContent !== last) {
          last = region.textContent;
          if (text)
            window.tamburekAnnouncements.push(text);
        }
      };
      new MutationObserver(note).observe(root, {subtree: true, childList: true, characterData: true});
    });
  }

  async announcements() {
    return this.frame.evaluate(() => window.tamburekAnnouncements || []);
  }

  // The live region as the page's accessibility tree has it.
  async liveRegion() {
    return this.frame.evaluate(() => {
      const region = document.querySelector('#qt-shadow-container').shadowRoot.querySelector('.qt-announcements');
      return region && {role: region.getAttribute('role'), live: region.getAttribute('aria-live'),
                        text: region.textContent.replace(/\u00a0/g, ' ').trim()};
    });
  }

  async sliderValue() {
    const slider = await this.accessible('Oś liczbowa', 'range');
    return slider ? Number(slider.value) : NaN;
  }

  async bells() {
    return this.frame.evaluate(() => window.tamburekBellsPlayed);
  }

  // A point of a window in the page, from its client coordinates.
  async at(title, x, y) {
    const window = await this.window(title);
    if (!window)
      throw new Error(`no window "${title}"`);
    return [window.x + x, window.y + y];
  }

  async click(title, x, y) {
    const [px, py] = await this.at(title, x, y);
    await this.page.mouse.click(px, py);
  }

  async tap(title, x, y) {
    const [px, py] = await this.at(title, x, y);
    await this.page.touchscreen.tap(px, py);
  }

  async press(key, times = 1) {
    for (let i = 0; i < times; ++i)
      await this.page.keyboard.press(key);
  }

  // Lets the program handle what it was sent: two animation frames.
  async settle() {
    await this.frame.evaluate(() => new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done))));
    await sleep(100);
  }
}

function isColour([r, g, b], [er, eg, eb], tolerance = 24) {
  return Math.abs(r - er) <= tolerance && Math.abs(g - eg) <= tolerance && Math.abs(b - eb) <= tolerance;
}

module.exports = {aboutTitle, digitPlace, keepMemories, mainTitle, ProgramPage, isColour, settingsTitle, sleep};
