// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The soak on the page: the built page served on the loopback address and
// played in Chromium for a chosen time with random real input, as a child at
// a tablet or a school computer gives it: taps and clicks anywhere in the
// windows, on the digits, the answers, the menu items and the dialogs'
// controls, the about dialog's logo, the keys a child presses, and now and
// then the page loaded anew (another start). After every action it checks
// that the page still answers within five seconds (a hang otherwise), that
// the program's main window is still there (a WebAssembly abort otherwise) and
// that nothing was written to the page's errors; a program ended as a user
// ends it (the page then says so) is started again. Each minute it takes the
// page's memory: the program's WebAssembly memory and the JavaScript heap; a
// load of the page whose WebAssembly memory grows by more than 20 MiB from its
// second minute to its end is a problem. Run by scripts/soak --desktop web.
//   node tests/web/soak.js SITE_DIR MINUTES REPORT_DIR [SEED]
'use strict';
const fs = require('fs');
const path = require('path');
const {serve} = require('./server');
const browsers = require('./browsers');
const {aboutTitle, digitPlace, keepMemories, mainTitle, ProgramPage, settingsTitle, sleep} = require('./program');

const keys = ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Home', 'End', 'PageUp', 'PageDown', 'Tab',
              'Shift+Tab', 'Space', 'Enter', 'Escape', 'Alt'];
const growthLimit = 20 * 1024 * 1024;

// A small generator of its own, so that a seed gives the same run again.
function generator(seed) {
  let state = seed >>> 0 || 1;
  return range => {
    state ^= state << 13; state >>>= 0;
    state ^= state >>> 17;
    state ^= state << 5; state >>>= 0;
    return state % range;
  };
}

// The program's WebAssembly memory and the JavaScript heap, in bytes.
async function memory(page) {
  const wasm = await page.evaluate(() => window.tamburekMemories.reduce((sum, m) => sum + m.buffer.byteLength, 0));
  const session = await page.createCDPSession();
  try {
    await session.send('Performance.enable');
    const {metrics} = await session.send('Performance.getMetrics');
    const heap = (metrics.find(m => m.name === 'JSHeapUsedSize') || {}).value || 0;
    return {wasm, heap};
  } finally {
    await session.detach().catch(() => {});
  }
}

async function withTimeout(promise, ms, what) {
  let timer;
  const timeout = new Promise((_, reject) => { timer = setTimeout(() => reject(new Error(`${what}: no answer in ${ms} ms`)), ms); });
  try {
    return await Promise.race([promise, timeout]);
  } finally {
    clearTimeout(timer);
  }
}

class Soak {
  constructor(browser, url, random) {
    this.browser = browser;
    this.url = url;
    this.random = random;
    this.problems = [];
    this.actions = 0;
    this.starts = 0;
    this.tabs = 0;
    this.ends = 0;
    this.loads = [];
    this.recent = [];
    this.began = Date.now();
  }

  problem(what) {
    const line = `${((Date.now() - this.began) / 1000).toFixed(0)} s: ${what}`;
    this.problems.push(line);
    console.log(`PROBLEM: ${line}`);
  }

  async start() {
    if (this.load)
      this.finishLoad();
    if (this.program)
      await this.program.page.close().catch(() => {});
    this.program = await ProgramPage.open(this.browser, this.url, {touch: true, before: keepMemories});
    await this.program.passStartScreen();
    this.starts += 1;
    this.seenErrors = 0;
    this.load = {start: this.starts, began: Date.now(), memory: []};
    this.loads.push(this.load);
    await this.sample();
  }

  async sample() {
    const taken = await memory(this.program.page);
    this.load.memory.push(taken);
  }

  note(what) {
    this.recent.push(what);
    if (this.recent.length > 8)
      this.recent.shift();
  }

  pick(list) {
    return list[this.random(list.length)];
  }

  // One action a child could take, chosen at random.
  async act() {
    const program = this.program;
    const windows = await program.windows();
    const front = windows.find(w => !w.blocked) || windows[0];
    const choice = this.random(1000);
    if (choice < 300 && front) {
      // Anywhere in the window in front, by finger or mouse.
      const x = this.random(front.width), y = this.random(front.height);
      const finger = this.random(2);
      this.note(`${finger ? 'tap' : 'click'} "${front.title}" (${x}, ${y})`);
      if (finger)
        await program.tap(front.title, x, y);
      else
        await program.click(front.title, x, y);
    } else if (choice < 450 && front && front.title === mainTitle) {
      const digit = this.random(7);
      this.note(`digit ${digit}`);
      await program.click(mainTitle, ...digitPlace(digit));
    } else if (choice < 700) {
      const key = this.pick(keys);
      const [modifier, name] = key.includes('+') ? key.split('+') : [null, key];
      this.note(`key ${key}`);
      if (modifier)
        await program.page.keyboard.down(modifier);
      await program.page.keyboard.press(name === 'Space' ? ' ' : name);
      if (modifier)
        await program.page.keyboard.up(modifier);
    } else if (choice < 950) {
      // A control of a window not blocked: a menu item, an answer, a choice in the settings, OK, the logo.
      const elements = (await program.accessibleElements())
        .filter(e => !e.hidden && e.name && windows.some(w => w.title === e.window && !w.blocked));
      if (elements.length) {
        const element = this.pick(elements);
        this.note(`"${element.name}" (${element.role || element.type || element.tag}) in "${element.window}"`);
        await program.page.mouse.click(element.x, element.y);
      }
    } else if (choice < 998) {
      // The about dialog's logo (its text beside it opens the same page).
      const about = windows.find(w => w.title === aboutTitle && !w.blocked);
      this.note(about ? 'the logo' : 'key Escape');
      if (about)
        await program.click(aboutTitle, 40, 40);
      else
        await program.press('Escape');
    } else {
      await this.start();
      return;
    }
    this.actions += 1;
  }

  async check() {
    const program = this.program;
    // The new tabs the link opened: closed, as a child's teacher would, and
    // the program's tab in front again (a tab behind others draws no frames).
    for (const page of await this.browser.pages())
      if (page !== program.page) {
        this.tabs += 1;
        await page.close().catch(() => {});
      }
    await program.page.bringToFront();
    try {
      await withTimeout(program.frame.evaluate(() => new Promise(done => requestAnimationFrame(() => done(true)))),
                        5000, 'the page');
    } catch (error) {
      this.problem(`a hang: ${error.message}`);
      await this.start();
      return;
    }
    if (program.errors.length > this.seenErrors) {
      for (const error of program.errors.slice(this.seenErrors))
        this.problem(`a page error: ${error}`);
      this.seenErrors = program.errors.length;
    }
    if (!(await program.window(mainTitle))) {
      // Closed as a child closes it (its window's close button): the page says
      // so, and it is started again as a user would.
      const ended = await program.frame.evaluate(() => {
        const line = document.getElementById('status');
        return !line.hidden && line.textContent.startsWith('Program zakończył pracę.');
      });
      if (ended) {
        this.ends += 1;
        await this.start();
        return;
      }
      const status = await program.frame.evaluate(() => {
        const line = document.getElementById('status');
        const host = document.querySelector('#qt-shadow-container');
        const windows = host ? [...host.shadowRoot.querySelectorAll('.qt-window')].map(w =>
          `${(w.querySelector('.window-name') || {}).textContent}:${w.style.display}:${w.className}`) : [];
        return `${line && !line.hidden ? line.textContent : ''}; windows ${windows.join(', ')}`;
      });
      this.problem(`the main window is gone (the page says "${status}"; the last actions: ` +
                   `${this.recent.join('; ')}; the console's last lines: ${program.console.slice(-3).join(' | ')})`);
      await this.start();
      return;
    }
    const settings = await program.window(settingsTitle);
    if (settings && this.random(8) === 0)
      await program.press('Enter');
  }

  finishLoad() {
    const taken = this.load.memory.map(m => m.wasm);
    if (taken.length >= 3 && taken[taken.length - 1] - taken[1] > growthLimit)
      this.problem(`start ${this.load.start}: the WebAssembly memory grew from ${taken[1]} to ${taken[taken.length - 1]} bytes`);
  }
}

async function main(site, minutes, reportDir, seed) {
  const server = await serve(site, {gzip: true});
  const chromium = await browsers.start('chromium');
  const random = generator(seed);
  const soak = new Soak(chromium.browser, server.url, random);
  console.log(`== the page soak: ${minutes} min, seed ${seed}, ${chromium.version}`);
  try {
    await soak.start();
    const end = Date.now() + minutes * 60000;
    let nextSample = Date.now() + 60000;
    while (Date.now() < end) {
      try {
        await withTimeout(soak.act(), 15000, 'an action');
      } catch (error) {
        soak.problem(`an action failed: ${error.message.split('\n')[0]}`);
        await soak.start();
        continue;
      }
      await sleep(50 + random(300));
      await soak.check();
      if (Date.now() >= nextSample) {
        await soak.sample();
        nextSample += 60000;
      }
    }
    soak.finishLoad();
  } finally {
    await chromium.close();
    await server.close();
  }
  const mib = bytes => (bytes / 1048576).toFixed(1);
  const lines = [
    `actions: ${soak.actions}, starts: ${soak.starts} (${soak.ends} after the program was ended by its window's ` +
    `close button or "Zakończ program"), new tabs closed: ${soak.tabs}`,
    ...soak.loads.map(load => `memory of start ${load.start} each minute (MiB, WebAssembly / JavaScript heap): ` +
                              load.memory.map(m => `${mib(m.wasm)}/${mib(m.heap)}`).join(' ')),
    `problems: ${soak.problems.length}`,
    ...soak.problems,
  ];
  fs.writeFileSync(path.join(reportDir, 'report.txt'), lines.join('\n') + '\n');
  console.log(lines.join('\n'));
  return soak.problems.length === 0;
}

if (require.main === module) {
  const [site, minutes, reportDir, seed = String(Date.now() % 100000000)] = process.argv.slice(2);
  if (!site || !minutes || !reportDir) {
    console.error('usage: node tests/web/soak.js SITE_DIR MINUTES REPORT_DIR [SEED]');
    process.exit(2);
  }
  main(path.resolve(site), Number(minutes), reportDir, Number(seed)).then(ok => process.exit(ok ? 0 : 1), error => {
    console.error(error);
    process.exit(1);
  });
}
