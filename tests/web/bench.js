// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's benchmark, on the loopback address with a server that
// compresses: the bytes a first visit downloads, the time from asking for the
// page to its first complete picture beside a bare Qt window built the same
// way, and the program's memory. The times are taken in Chromium as it ships,
// in Chromium compiling the WebAssembly code before it runs rather than each
// function at its first call (which an empty window makes far fewer of), and
// in Firefox, which compiles it all as it downloads.
//   node tests/web/bench.js SITE_DIR BARE_DIR [RUNS]
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {serve} = require('./server');
const browsers = require('./browsers');
const {keepMemories} = require('./program');

// Checked after each animation frame's callback, from before the page's
// scripts run: the time the first complete picture is drawn into the window's
// canvas, in the frame the browser then shows. (A check of its own, called
// before Qt's drawing in each frame, would see the picture a frame late, and
// later still where the program's next task is long.)
function watchFirstPicture(kind) {
  const complete = () => {
    const host = document.querySelector('#qt-shadow-container');
    if (!host)
      return false;
    const windows = [...host.shadowRoot.querySelectorAll('.qt-window')].filter(w => w.style.display !== 'none');
    const canvas = windows.length && windows[0].querySelector('canvas.qt-window-content');
    if (!canvas || !canvas.width)
      return false;
    const context = canvas.getContext('2d', {willReadFrequently: true});
    const at = (x, y) => Array.from(context.getImageData(x, y, 1, 1).data);
    if (kind === 'bare')
      return at(385, 287)[3] === 255;
    // The program: the middle shape of the domino five and the last digit.
    const near = (x, y, [r, g, b], radius = 10) => {
      const data = context.getImageData(x - radius, y - radius, 2 * radius + 1, 2 * radius + 1).data;
      for (let i = 0; i < data.length; i += 4)
        if (Math.abs(data[i] - r) < 24 && Math.abs(data[i + 1] - g) < 24 && Math.abs(data[i + 2] - b) < 24)
          return true;
      return false;
    };
    return near(362, 286, [0x80, 0, 0]) && near(706, 547, [0xff, 0, 0]);
  };
  const check = () => {
    if (window.firstPicture === undefined && complete())
      window.firstPicture = performance.now();
  };
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = callback => request(time => {
    try {
      return callback(time);
    } finally {
      check();
    }
  });
}

function compressedBytes(folder) {
  return fs.readdirSync(folder).filter(f => fs.statSync(path.join(folder, f)).isFile())
    .reduce((sum, f) => sum + zlib.gzipSync(fs.readFileSync(path.join(folder, f)), {level: 9}).length, 0);
}

const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function firstPictures(browser, chromium, url, kind, runs) {
  const times = [];
  let memory = 0, wasm = 0;
  // One load first, not counted, that has the server compress its files.
  for (let i = -1; i < runs; ++i) {
    const context = await browser.createBrowserContext();   // a cold cache each time
    const page = await context.newPage();
    await page.setViewport({width: 1024, height: 768});
    await page.evaluateOnNewDocument(watchFirstPicture, kind);
    await page.evaluateOnNewDocument(keepMemories);
    await page.goto(url);
    await page.waitForFunction(() => window.firstPicture !== undefined, {timeout: 20000, polling: 50});
    if (i >= 0)
      times.push(await page.evaluate(() => window.firstPicture));
    if (chromium) {   // the heap's figures come through Chromium's own protocol
      const client = await page.createCDPSession();
      await client.send('Performance.enable');
      const {metrics} = await client.send('Performance.getMetrics');
      memory = Math.max(memory, (metrics.find(m => m.name === 'JSHeapTotalSize') || {}).value || 0);
    }
    wasm = Math.max(wasm, await page.evaluate(() =>
      window.tamburekMemories.reduce((sum, m) => sum + m.buffer.byteLength, 0)));
    await context.close();
  }
  return {times, memory, wasm};
}

const setups = [
  {name: 'Chromium', kind: 'chromium', args: []},
  {name: 'Chromium compiling ahead', kind: 'chromium', args: ['--js-flags=--no-wasm-lazy-compilation']},
  {name: 'Firefox', kind: 'firefox', args: []},
];

async function main(site, bare, runs) {
  const program = await serve(site, {gzip: true});
  const plain = await serve(bare, {gzip: true});
  try {
    console.log(`${runs} cold loads each, gzip over 127.0.0.1`);
    console.log(`page bytes compressed: program ${compressedBytes(site)}, bare window ${compressedBytes(bare)}`);
    for (const setup of setups) {
      const browser = await browsers.start(setup.kind, setup.args);
      try {
        const chromium = setup.kind === 'chromium';
        const ours = await firstPictures(browser.browser, chromium, program.url, 'program', runs);
        const theirs = await firstPictures(browser.browser, chromium, plain.url + 'bare.html', 'bare', runs);
        const [a, b] = [median(ours.times), median(theirs.times)];
        console.log(`${setup.name} (${browser.version}):`);
        console.log(`  first complete picture, median ms: program ${a.toFixed(0)} (${ours.times.map(t => t.toFixed(0)).join(' ')}),` +
                    ` bare window ${b.toFixed(0)} (${theirs.times.map(t => t.toFixed(0)).join(' ')}), ratio ${(a / b).toFixed(2)}`);
        if (chromium)
          console.log(`  JavaScript heap, largest: program ${(ours.memory / 1e6).toFixed(1)} MB, bare ${(theirs.memory / 1e6).toFixed(1)} MB`);
        console.log(`  WebAssembly memory at the first picture, largest: program ${(ours.wasm / 1048576).toFixed(1)} MiB,` +
                    ` bare ${(theirs.wasm / 1048576).toFixed(1)} MiB, ratio ${(ours.wasm / theirs.wasm).toFixed(2)}`);
      } finally {
        await browser.close();
      }
    }
  } finally {
    await program.close();
    await plain.close();
  }
}

if (require.main === module) {
  const [site, bare, runs = '7'] = process.argv.slice(2);
  main(path.resolve(site), path.resolve(bare), Number(runs)).catch(error => {
    console.error(error);
    process.exit(1);
  });
}
