// SPDX-FileCopyrightText: 2027 TamburekPlus contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// A static web server on the loopback address for the suite: the page's
// folder as any server would serve it, with the types the page needs.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.oga': 'audio/ogg',
  '.txt': 'text/plain; charset=utf-8',
};

// Serves `root`, and the `extra` pages (path: HTML) beside it; `gzip`
// compresses the answers where the browser takes it. Resolves to
// {url, close(), requests} once it listens.
function serve(root, {gzip = false, extra = {}} = {}) {
  const requests = [];
  const compressed = new Map();
  const server = http.createServer((request, response) => {
    const address = new URL(request.url, 'http://127.0.0.1');
    requests.push(address.pathname);
    let file = path.join(root, path.normalize(decodeURIComponent(address.pathname)));
    if (!file.startsWith(root)) {
      response.writeHead(403).end();
      return;
    }
    if (address.pathname.endsWith('/'))
      file = path.join(file, 'index.html');
    const read = extra[address.pathname] !== undefined
      ? done => done(null, Buffer.from(extra[address.pathname]))
      : done => fs.readFile(file, done);
    read((error, data) => {
      if (error) {
        response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found');
        return;
      }
      const headers = {'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                       'Cache-Control': 'no-cache'};
      if (gzip && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        // Compressed once, as a server keeps its compressed copies.
        headers['Content-Encoding'] = 'gzip';
        if (!compressed.has(file))
          compressed.set(file, zlib.gzipSync(data, {level: 9}));
        data = compressed.get(file);
      }
      response.writeHead(200, headers).end(data);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const sockets = new Set();
      server.on('connection', socket => {
        sockets.add(socket);
        socket.on('close', () => sockets.delete(socket));
      });
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        requests,
        close: () => new Promise(done => {
          for (const socket of sockets)
            socket.destroy();
          server.close(() => done());
        }),
      });
    });
  });
}

module.exports = {serve};
