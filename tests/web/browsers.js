// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The two browsers the suite plays the page in, each started by the suite in
// a private profile and ended by it: Debian's Chromium over its DevTools
// protocol and Debian's Firefox over WebDriver BiDi.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

// The program's home page stays on this machine: its name is the loopback
// address, where nothing answers (the new tab shows the browser's error page).
const homeHost = 'www.tamburekplus.example';

const kinds = {
  chromium: {
    options: (profile, extraArgs) => ({
      browser: 'chrome',
      executablePath: process.env.TAMBUREK_CHROMIUM || '/usr/bin/chromium',
      headless: true,
      userDataDir: profile,
      // No sandbox: the suite runs as root in a build root without user namespaces.
      args: ['--no-sandbox', '--no-first-run', '--disable-gpu', '--force-device-scale-factor=1', '--lang=pl',
             `--host-resolver-rules=MAP ${homeHost} 127.0.0.1:9`, ...extraArgs],
    }),
  },
  firefox: {
    options: profile => ({
      browser: 'firefox',
      executablePath: process.env.TAMBUREK_FIREFOX || '/usr/bin/firefox',
      headless: true,
      userDataDir: profile,
      extraPrefsFirefox: {
        'intl.accept_languages': 'pl',
        'layout.css.devPixelsPerPx': '1.0',
        // A new window is a tab, as in the browser's own default.
        'browser.link.open_newwindow': 3,
        'network.dns.localDomains': homeHost,
      },
    }),
  },
};

// Starts the browser; `close()` ends it and removes its profile. Chromium
// takes `extraArgs` on its command line.
async function start(kind, extraArgs = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `tamburek-${kind}-`));
  const browser = await puppeteer.launch(kinds[kind].options(profile, extraArgs));
  return {
    kind,
    browser,
    version: await browser.version(),
    close: async () => {
      await browser.close().catch(() => {});
      fs.rmSync(profile, {recursive: true, force: true});
    },
  };
}

module.exports = {start, kinds: Object.keys(kinds)};
