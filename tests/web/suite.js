// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's suite: the program played in headless Chromium and Firefox,
// each browser and the page's server started and ended here, on the
// loopback address only.
//   node tests/web/suite.js SITE_DIR [--browser=chromium|firefox] [CHECK...]
'use strict';
const assert = require('assert/strict');
const fs = require('fs');
const path = require('path');
const {serve} = require('./server');
const browsers = require('./browsers');
const {aboutTitle, digitPlace, mainTitle: main, ProgramPage, isColour, settingsTitle, sleep} = require('./program');

const homePage = 'https://www.tamburekplus.example/';
const maroon = [0x80, 0, 0];
const red = [0xff, 0, 0];
// Client coordinates of the designed main window: the menu bar, then the
// central widget's places from the window's design.
const menuHeight = 19;
const bigNumberBox = {x: 320, y: 60, width: 100, height: 100};
const shapesBox = {x: 0, y: 150, width: 770, height: 330};

// The shapes drawn in the main window: the maroon areas' centres.
async function shapes(program) {
  return program.frame.evaluate((title, box) => {
    const root = document.querySelector('#qt-shadow-container').shadowRoot;
    const element = [...root.querySelectorAll('.qt-window')]
      .find(e => e.style.display !== 'none' && e.querySelector('.window-name').textContent === title);
    const data = element.querySelector('canvas').getContext('2d')
      .getImageData(box.x, box.y, box.width, box.height).data;
    const seen = new Uint8Array(box.width * box.height);
    const maroon = i => Math.abs(data[4 * i] - 0x80) < 24 && data[4 * i + 1] < 24 && data[4 * i + 2] < 24;
    const found = [];
    for (let start = 0; start < seen.length; ++start) {
      if (seen[start] || !maroon(start))
        continue;
      let count = 0, sx = 0, sy = 0;
      const stack = [start];
      seen[start] = 1;
      while (stack.length) {
        const i = stack.pop();
        const x = i % box.width, y = (i - x) / box.width;
        ++count; sx += x; sy += y;
        for (const [nx, ny] of [[x + 1, y], [x - 1, y], [x, y + 1], [x, y - 1]]) {
          const n = ny * box.width + nx;
          if (nx >= 0 && ny >= 0 && nx < box.width && ny < box.height && !seen[n] && maroon(n)) {
            seen[n] = 1;
            stack.push(n);
          }
        }
      }
      if (count > 40)
        found.push({x: box.x + sx / count, y: box.y + sy / count, size: count});
    }
    return found;
  }, main, shapesBox);
}

async function blackInBigNumber(program) {
  const [pixels] = await program.pixels(main, [[bigNumberBox.x + 50, bigNumberBox.y + 50]], 45);
  return pixels.filter(p => isColour(p, [0, 0, 0], 40)).length;
}

async function clickAccessible(program, name, role, window) {
  const element = await program.waitFor(() => program.accessible(name, role, window), 5000,
                                        `"${name}" in the accessibility tree`);
  await program.page.mouse.click(element.x, element.y);
  await program.settle();
}

async function openFromMenu(program, item, title) {
  await clickAccessible(program, item);
  return program.waitFor(() => program.window(title), 5000, `the window "${title}"`);
}

const framedPage = '<!DOCTYPE html><html lang="pl"><title>Portal</title><body style="margin:0">' +
  '<iframe sandbox="allow-scripts allow-same-origin" src="index.html" ' +
  'style="border:0;position:fixed;left:0;top:0;width:100%;height:100%"></iframe></body></html>';

const spread = values => Math.max(...values) - Math.min(...values);

// Each check gets a fresh page of its own in a fresh browser context.
const checks = {
  async page({open, site}) {
    const program = await open();
    const page = await program.frame.evaluate(() => ({
      lang: document.documentElement.lang, title: document.title,
      icon: (document.querySelector('link[rel=icon]') || {}).href || '',
      manifest: (document.querySelector('link[rel=manifest]') || {}).href || '',
    }));
    assert.equal(page.lang, 'pl');
    assert.equal(page.title, 'TamburekPlus');
    assert.match(page.icon, /icon-32\.png$/);
    const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
    assert.equal(manifest.lang, 'pl');
    assert.ok(manifest.icons.some(icon => icon.sizes === '512x512'));
    assert.deepEqual(program.errors, []);
  },

  async picture({open}) {
    const program = await open();
    const window = await program.window(main);
    assert.equal(window.width, 770, 'the main window\'s designed width');
    assert.equal(window.height, 574, 'the main window\'s designed height');
    assert.deepEqual([window.frame.x, window.frame.y], [157, 101], 'the main window\'s frame at its designed place');
    const found = await shapes(program);
    assert.equal(found.length, 5, 'five shapes at the start');
    // The domino five: four corners and the middle.
    const xs = found.map(s => Math.round(s.x)).sort((a, b) => a - b);
    const ys = found.map(s => Math.round(s.y)).sort((a, b) => a - b);
    assert.ok(Math.abs(xs[2] - (xs[0] + xs[4]) / 2) <= 2 && Math.abs(ys[2] - (ys[0] + ys[4]) / 2) <= 2,
              `a domino five: ${JSON.stringify(found)}`);
    for (let d = 0; d <= 6; ++d) {
      const [pixels] = await program.pixels(main, [digitPlace(d)], 8);
      assert.ok(pixels.some(p => isColour(p, red)), `the red digit ${d} on the axis`);
    }
    assert.ok(await blackInBigNumber(program) > 200, 'the big black number');
    // The background is the style's, light whatever the browser's own colours.
    const [background] = await program.pixels(main, [[100, 300]], 30);
    assert.ok(background.every(p => p.every(c => c >= 0xd0) && p.join() === background[0].join()),
              'a plain light background');
  },

  async small_screen({open}) {
    // A view smaller than the window in its frame: the page's screen keeps
    // the window's size, and the window is moved to fit it, as on a small desktop.
    const program = await open({width: 800, height: 600});
    const window = await program.window(main);
    assert.equal(window.width, 770);
    assert.equal(window.height, 574);
    assert.ok(window.frame.x >= 0 && window.frame.y >= 0, JSON.stringify(window.frame));
    const screen = await program.frame.evaluate(() => {
      const box = document.getElementById('screen').getBoundingClientRect();
      return {width: box.width, height: box.height};
    });
    assert.ok(window.frame.x + window.frame.width <= screen.width + 1, 'the frame fits the page\'s screen');
    assert.ok(window.frame.y + window.frame.height <= screen.height + 1, 'the frame fits the page\'s screen');
  },

  async digits_and_bell({open}) {
    const program = await open();
    const startScreen = await program.passStartScreen();
    await program.waitFor(async () => (await program.bells()) === 1, 5000, 'the start-up bell');
    await program.click(main, ...digitPlace(2));
    await program.settle();
    assert.equal(await program.sliderValue(), 2);
    assert.equal((await shapes(program)).length, 2, 'two shapes for 2');
    assert.equal(await program.bells(), 2, 'a bell for the new number');
    await program.click(main, ...digitPlace(2));
    await program.settle();
    assert.equal(await program.bells(), 2, 'no bell for the same number');
    await program.click(main, ...digitPlace(0));
    await program.settle();
    assert.equal(await program.sliderValue(), 0);
    assert.equal((await shapes(program)).length, 0, 'no shapes for 0');
    assert.equal(await program.bells(), 3);
    return startScreen ? 'through the start screen' : 'sound allowed at once';
  },

  async touch({open}) {
    const program = await open({touch: true});
    await program.passStartScreen();
    await program.tap(main, ...digitPlace(4));
    await program.settle();
    assert.equal(await program.sliderValue(), 4, 'a finger on the digit 4');
    // The slider's groove: a tap beside the handle moves it a page, as a click does.
    await program.tap(main, 40, menuHeight + 505);
    await program.settle();
    assert.ok((await program.sliderValue()) < 4, 'a finger on the groove');
    // The menu and a dialog's button by finger.
    const item = await program.waitFor(() => program.accessible('Ustawienia'), 5000, 'the menu item');
    await program.page.touchscreen.tap(item.x, item.y);
    await program.waitFor(() => program.window(settingsTitle), 5000, 'the settings dialog');
    const ok = await program.waitFor(() => program.accessible('OK', 'button', settingsTitle), 5000, 'OK');
    await program.page.touchscreen.tap(ok.x, ok.y);
    await program.waitFor(async () => !(await program.window(settingsTitle)), 5000, 'the dialog closed');
  },

  async keys({open}) {
    const program = await open();
    await program.passStartScreen();
    await program.click(main, 700, 300);   // the page's focus, on nothing of the window's
    const bells = await program.bells();
    await program.press('ArrowLeft', 2);
    await program.settle();
    assert.equal(await program.sliderValue(), 3, 'the slider has the keys at start');
    await program.press('Home');
    await program.settle();
    assert.equal(await program.sliderValue(), 0);
    await program.press('End');
    await program.settle();
    assert.equal(await program.sliderValue(), 6);
    assert.equal(await program.bells(), bells + 4, 'a bell on each step');
  },

  async menu_by_keys({open}) {
    const program = await open();
    await program.passStartScreen();
    // The menu by keyboard: Alt, then the arrow to the about item, Enter.
    await program.frame.evaluate(() => {
      // Read on the way down to the program's window, which stops the events there.
      window.altKeys = [];
      for (const type of ['keydown', 'keyup'])
        document.addEventListener(type, event => event.key === 'Alt' && window.altKeys.push(event.defaultPrevented),
                                  {capture: true});
    });
    await program.press('Alt');
    assert.deepEqual(await program.frame.evaluate(() => window.altKeys), [true, true],
                     'Alt kept from the browser\'s own menu');
    await program.press('ArrowRight');
    await program.press('Enter');
    await program.waitFor(() => program.window(aboutTitle), 5000, 'the about dialog by keys');
    await program.press('Enter');
    await program.waitFor(async () => !(await program.window(aboutTitle)), 5000, 'the about dialog closed by Enter');
    await program.press('ArrowLeft');
    await program.settle();
    assert.equal(await program.sliderValue(), 4, 'the slider has the keys back after the dialog');
  },

  async settings({open}) {
    const program = await open();
    await program.passStartScreen();
    const layouts = [
      ['Linia pozioma', found => spread(found.map(s => s.y)) <= 2],
      ['Pionowo nad cyfrą', found => spread(found.map(s => s.x)) <= 2],
      // On a ring around the middle of the places it takes.
      ['Na okręgu', found => {
        const cx = (Math.min(...found.map(s => s.x)) + Math.max(...found.map(s => s.x))) / 2;
        const cy = (Math.min(...found.map(s => s.y)) + Math.max(...found.map(s => s.y))) / 2;
        return spread(found.map(s => Math.hypot(s.x - cx, s.y - cy))) <= 4;
      }],
      ['Domino', found => spread(found.map(s => s.x)) > 20 && spread(found.map(s => s.y)) > 20],
    ];
    for (const [name, holds] of layouts) {
      const dialog = await openFromMenu(program, 'Ustawienia', settingsTitle);
      const window = await program.window(main);
      assert.deepEqual([dialog.frame.x - window.frame.x, dialog.frame.y - window.frame.y], [8, 37],
                       'the settings dialog at its designed offset');
      assert.ok((await program.windows()).find(w => w.title === main).blocked, 'the main window is blocked');
      await clickAccessible(program, name, 'radio', settingsTitle);
      await clickAccessible(program, 'OK', 'button', settingsTitle);
      await program.waitFor(async () => !(await program.window(settingsTitle)), 5000, 'the dialog closed by OK');
      const found = await shapes(program);
      assert.equal(found.length, 5, `five shapes in "${name}"`);
      assert.ok(holds(found), `"${name}": ${JSON.stringify(found.map(s => [Math.round(s.x), Math.round(s.y)]))}`);
    }
    // While the dialog is open a click on the main window changes nothing.
    await openFromMenu(program, 'Ustawienia', settingsTitle);
    await program.click(main, ...digitPlace(1));
    await program.settle();
    assert.equal(await program.sliderValue(), 5, 'the main window does not take clicks under the dialog');
    // The dialog has no Escape (it has no cancel); Enter on its OK, which has the keys.
    await program.press('Escape');
    await program.settle();
    assert.ok(await program.window(settingsTitle), 'Escape leaves the settings dialog open');
    await program.press('Enter');
    await program.waitFor(async () => !(await program.window(settingsTitle)), 5000, 'the dialog closed by Enter');
  },

  async no_sound({open}) {
    const program = await open();
    await program.passStartScreen();
    await program.waitFor(async () => (await program.bells()) === 1, 5000, 'the start-up bell');
    await openFromMenu(program, 'Ustawienia', settingsTitle);
    await clickAccessible(program, 'Bez dźwięku', 'checkbox', settingsTitle);
    await clickAccessible(program, 'OK', 'button', settingsTitle);
    await program.waitFor(async () => !(await program.window(settingsTitle)), 5000, 'the dialog closed');
    for (const d of [1, 3, 6])
      await program.click(main, ...digitPlace(d));
    await program.settle();
    assert.equal(await program.sliderValue(), 6);
    assert.equal(await program.bells(), 1, 'no bell with "Bez dźwięku"');
  },

  async exercise({open}) {
    const program = await open();
    await program.passStartScreen();
    await openFromMenu(program, 'Ustawienia', settingsTitle);
    await clickAccessible(program, 'Włącz tryb ćwiczenia', 'checkbox', settingsTitle);
    await clickAccessible(program, 'Liczba', 'radio', settingsTitle);
    await clickAccessible(program, 'OK', 'button', settingsTitle);
    await program.waitFor(async () => !(await program.window(settingsTitle)), 5000, 'the dialog closed');
    for (let round = 0; round < 2; ++round) {
      const question = await program.waitFor(async () => {
        const answers = (await program.accessibleElements()).filter(e => e.type === 'radio' && /^[0-6]$/.test(e.name));
        const posed = answers.find(e => /Pytanie: \d/.test(e.description));
        return answers.length === 7 && posed && {answers, asked: Number(/Pytanie: (\d)/.exec(posed.description)[1])};
      }, 5000, 'a posed question');
      const bells = await program.bells();
      const wrong = question.answers.find(e => Number(e.name) !== question.asked);
      await program.page.mouse.click(wrong.x, wrong.y);
      await program.settle();
      assert.equal(await program.bells(), bells, 'no bell for a wrong answer');
      const right = question.answers.find(e => Number(e.name) === question.asked);
      await program.page.mouse.click(right.x, right.y);
      await program.settle();
      assert.equal(await program.bells(), bells + 1, 'a bell for the right answer');
      await clickAccessible(program, 'Następne pytanie', 'button');
    }
  },

  // What a screen reader on the page hears: the page's own focus stays on
  // the window's canvas, so the control that takes the focus and the steps of
  // the number line are said through a live region.
  async announcements({open, kind}) {
    const program = await open();
    await program.listenToAnnouncements();
    await program.passStartScreen();
    await program.click(main, 700, 300);
    for (const key of ['ArrowRight', 'ArrowLeft', 'ArrowRight']) {
      await program.press(key);
      await program.settle();
    }
    assert.deepEqual((await program.announcements()).filter(text => /^\d\.$/.test(text)), ['6.', '5.', '6.'],
                     'each step of the number line heard once');
    // The pointer rests on the menu's item, presses it and lets go: the item
    // tells its focus each time, and is heard once, as a desktop reader says
    // the focus only where it moves.
    const item = await program.waitFor(() => program.accessible('Ustawienia', 'menuitem'), 5000,
                                       'the menu item in the accessibility tree');
    const beforeMenu = (await program.announcements()).length;
    await program.page.mouse.move(item.x, item.y);
    await program.settle();
    await program.page.mouse.down();
    await program.settle();
    await program.page.mouse.up();
    await program.waitFor(() => program.window(settingsTitle), 5000, 'the settings dialog');
    await program.settle();
    const menuSaid = (await program.announcements()).slice(beforeMenu);
    assert.deepEqual(menuSaid.filter(text => text === 'Ustawienia.'), ['Ustawienia.'],
                     `the menu item heard once (heard ${JSON.stringify(menuSaid)})`);
    await clickAccessible(program, 'Włącz tryb ćwiczenia', 'checkbox', settingsTitle);
    await clickAccessible(program, 'Liczba', 'radio', settingsTitle);
    const before = (await program.announcements()).length;
    await clickAccessible(program, 'OK', 'button', settingsTitle);
    const posed = await program.waitFor(async () => {
      const said = (await program.announcements()).slice(before);
      return said.find(text => /^[0-6]\. Pytanie: [0-6]\.$/.test(text));
    }, 5000, 'the posed question announced with the focused answer').catch(async error => {
      throw new Error(`${error.message}; heard ${JSON.stringify((await program.announcements()).slice(before))}`);
    });
    const answers = (await program.accessibleElements()).filter(e => e.type === 'radio' && /^[0-6]$/.test(e.name));
    const asked = Number(/Pytanie: (\d)/.exec(answers[0].description)[1]);
    assert.equal(posed.slice(3), `Pytanie: ${asked}.`, 'the question the answers describe');
    const right = answers.find(e => Number(e.name) === asked);
    await program.page.mouse.click(right.x, right.y);
    await program.waitFor(async () => (await program.announcements()).at(-1) === 'Następne pytanie.', 5000,
                          'the next question\'s button announced as it takes the focus');
    const region = await program.liveRegion();
    assert.deepEqual([region.role, region.live], ['status', 'polite']);
    if (kind === 'chromium') {
      const session = await program.page.createCDPSession();
      const {nodes} = await session.send('Accessibility.getFullAXTree');
      const status = nodes.find(n => n.role && n.role.value === 'status');
      assert.ok(status, 'the live region in the browser\'s tree');
      const live = (status.properties || []).find(p => p.name === 'live');
      assert.equal(live && live.value.value, 'polite');
    }
    return `heard ${JSON.stringify(await program.announcements())}`;
  },

  async about_link({open}) {
    const program = await open();
    await program.passStartScreen();
    const dialog = await openFromMenu(program, '   o programie', aboutTitle);
    const window = await program.window(main);
    assert.deepEqual([dialog.frame.x - window.frame.x, dialog.frame.y - window.frame.y], [8, 37],
                     'the about dialog at its designed offset');
    const opened = new Promise(resolve => program.page.browser().once('targetcreated', resolve));
    await program.click(aboutTitle, 308 + 24, 239 + 20);   // the logo
    const target = await Promise.race([opened, sleep(5000).then(() => null)]);
    assert.ok(target, 'a new tab');
    // Nothing answers there: Chromium keeps the address, Firefox shows its error page for it.
    const tab = await program.waitFor(async () => (target.url() === homePage ||
                                                   target.url().includes(`u=${encodeURIComponent(homePage)}`) ||
                                                   target.url().includes('u=https%3A//www.tamburekplus.example/')) &&
                                                  target, 10000, `the home page's address in the new tab`);
    const newPage = await tab.page();
    if (newPage)
      assert.equal(await newPage.evaluate(() => window.opener).catch(() => null), null,
                   'no way back to the program\'s page');
    const line = program.console.find(l => l.includes('Path='));
    assert.ok(line, 'the debug line on the console');
    const agent = await program.frame.evaluate(() => navigator.userAgent);
    assert.ok(line.trimEnd().endsWith(`Path=${agent} Params=%s`), JSON.stringify([line, agent]));
    assert.equal(await program.window('TamburekPlus error'), undefined);
  },

  async blocked_popup({open}) {
    // The page in a frame that may not open pop-ups, as a portal may embed it:
    // the browser refuses the new tab (a click lets the browsers' own blockers
    // open one whatever their settings).
    const program = await open({framed: 'framed.html'});
    await program.passStartScreen();
    await openFromMenu(program, '   o programie', aboutTitle);
    await program.click(aboutTitle, 308 + 24, 239 + 20);
    const box = await program.waitFor(async () => {
      const texts = await program.accessibleElements();
      return texts.find(e => e.name.startsWith('Przeglądarka nie pozwoliła otworzyć strony ' + homePage));
    }, 5000, 'the error box');
    // The box is titled as the program, over the about dialog, which it blocks.
    const titled = async () => (await program.windows()).filter(w => w.title === main);
    assert.equal((await titled()).length, 2, 'the box beside the main window');
    assert.ok((await program.window(aboutTitle)).blocked, 'the box is modal');
    await clickAccessible(program, 'Kontynuuj', 'button');
    await program.waitFor(async () => (await titled()).length === 1, 5000, 'the box closed');
    assert.ok(await program.window(aboutTitle), 'the about dialog stays');
    assert.ok(!(await program.window(aboutTitle)).blocked, 'the about dialog takes clicks again');
  },

  async accessibility({open, kind}) {
    const program = await open();
    const slider = await program.waitFor(() => program.accessible('Oś liczbowa', 'range'), 5000, 'the number line');
    assert.equal(slider.value, '5');
    assert.deepEqual([slider.min, slider.max], ['0', '6']);
    for (const name of ['Ustawienia', '   o programie'])
      assert.ok(await program.accessible(name), `the menu item "${name}"`);
    // The digits are text to a reader, as on the desktop, not fields to edit.
    const digits = (await program.accessibleElements()).filter(e => e.window === main && !e.hidden && /^[0-6]$/.test(e.name));
    assert.deepEqual(digits.map(e => e.name).sort(), ['0', '1', '2', '3', '4', '5', '6']);
    assert.deepEqual([...new Set(digits.map(e => e.tag))], ['div'], 'the digits as text');
    const hidden = await program.frame.evaluate(() => [...document.querySelector('#qt-shadow-container').shadowRoot
      .querySelectorAll('button')].filter(b => /Screen Reader/i.test(b.textContent)).length);
    assert.equal(hidden, 0, 'no hidden button to press first');
    if (kind === 'chromium') {
      // What a screen reader gets: the browser's own accessibility tree.
      const session = await program.page.createCDPSession();
      const {nodes} = await session.send('Accessibility.getFullAXTree');
      const found = nodes.find(n => n.name && n.name.value === 'Oś liczbowa');
      assert.ok(found, 'the number line in the browser\'s tree');
      assert.equal(found.role.value, 'slider');
      assert.equal(String(found.value && found.value.value), '5');
      const fields = nodes.filter(n => n.role && n.role.value === 'textbox' && /^[0-6]$/.test(n.name && n.name.value));
      assert.equal(fields.length, 0, 'no digit offered as a text field');
    }
    await program.passStartScreen();
    await program.click(main, 700, 300);
    await program.press('ArrowRight');
    await program.settle();
    assert.equal((await program.accessible('Oś liczbowa', 'range')).value, '6', 'the value follows the slider');
  },

  // The main window closed ends the program as on the desktop; the page
  // then says so and starts it again on request, rather than standing empty.
  async program_ends({open}) {
    const program = await open();
    await program.passStartScreen();
    const close = await program.frame.evaluate(title => {
      const root = document.querySelector('#qt-shadow-container').shadowRoot;
      const window = [...root.querySelectorAll('.qt-window')]
        .find(w => w.style.display !== 'none' && w.querySelector('.window-name').textContent === title);
      const buttons = [...window.querySelectorAll('.title-bar .image-button')].filter(b => b.offsetParent);
      const box = buttons[buttons.length - 1].getBoundingClientRect();
      return {x: box.left + box.width / 2, y: box.top + box.height / 2};
    }, main);
    await program.page.mouse.click(close.x, close.y);
    const said = await program.waitFor(() => program.frame.evaluate(() => {
      const status = document.getElementById('status');
      return !status.hidden && status.textContent;
    }), 5000, 'the page saying that the program ended');
    assert.equal(said, 'Program zakończył pracę.Uruchom ponownie');
    assert.deepEqual(await program.windows(), [], 'no window left');
    await Promise.all([program.page.waitForNavigation(), program.frame.click('#again')]);
    await program.waitForMainWindow();
    assert.equal(program.errors.length, 0, `no page errors: ${program.errors.join(' | ')}`);
  },

  async offline({open, server, reopen}) {
    const program = await open();
    await program.frame.evaluate(() => navigator.serviceWorker.ready);
    await program.waitFor(() => program.frame.evaluate(() => !!navigator.serviceWorker.controller) ||
                               program.page.reload().then(() => false), 10000, 'the offline copy');
    await server.close();
    const again = await reopen(program);
    assert.ok(await again.window(main), 'the program without its server');
  },
};

// `known`: checks that fail today for a reason named where they are listed
// (.ci/run); each still runs and is reported, and the run passes while every
// failure is among them.
async function run(site, only, kinds, known = []) {
  const results = [];
  for (const kind of kinds) {
    for (const [name, check] of Object.entries(checks)) {
      if (only.length && !only.includes(name))
        continue;
      const started = Date.now();
      let server, browser, note = '';
      try {
        server = await serve(site, {extra: {'/framed.html': framedPage}});
        const options = {};
        const open = async ({width, height, touch, framed} = {}) => {
          browser = await browsers.start(kind);
          return ProgramPage.open(browser.browser, server.url, {width, height, touch, framed});
        };
        const reopen = async program => {
          await program.page.close();
          return ProgramPage.open(browser.browser, server.url);
        };
        note = (await check({open, reopen, server, site, kind, options})) || '';
        results.push({kind, name, ok: true, note, time: Date.now() - started});
      } catch (error) {
        results.push({kind, name, ok: false, note: error.message.split('\n').slice(0, 6).join(' | '),
                      time: Date.now() - started});
      } finally {
        if (browser)
          await browser.close();
        if (server)
          await server.close().catch(() => {});
      }
      const last = results[results.length - 1];
      console.log(`${last.ok ? 'PASS' : 'FAIL'} ${kind} ${name} (${(last.time / 1000).toFixed(1)} s)` +
                  (last.note ? `: ${last.note}` : ''));
    }
  }
  const failed = results.filter(r => !r.ok);
  console.log(`== web suite: ${results.length - failed.length} passed, ${failed.length} failed` +
              (failed.length ? ` (${failed.map(r => `${r.kind} ${r.name}`).join(', ')})` : ''));
  const unknown = failed.filter(r => !known.includes(r.name));
  for (const name of known)
    if (!failed.some(r => r.name === name))
      console.log(`== web suite: ${name}, known to fail, passed`);
  if (failed.length && !unknown.length)
    console.log('== web suite: only the known failures');
  return unknown.length === 0;
}

if (require.main === module) {
  const [site, ...rest] = process.argv.slice(2);
  const chosen = rest.filter(a => a.startsWith('--browser=')).map(a => a.slice('--browser='.length));
  const known = rest.filter(a => a.startsWith('--known-failing=')).map(a => a.slice('--known-failing='.length));
  const only = rest.filter(a => !a.startsWith('--'));
  if (!site || chosen.some(kind => !browsers.kinds.includes(kind))) {
    console.error('usage: node tests/web/suite.js SITE_DIR [--browser=chromium|firefox] [--known-failing=CHECK]... [CHECK...]');
    process.exit(2);
  }
  run(path.resolve(site), only, chosen.length ? chosen : browsers.kinds, known).then(ok => process.exit(ok ? 0 : 1), error => {
    console.error(error);
    process.exit(1);
  });
}
