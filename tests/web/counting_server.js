// A static server for the site below a path of its own (such as /sub/), as some hosts serve it,
// that answers "not modified" to a request whose copy is current and counts the bytes of every
// file it sends: what a visit fetched, against what it needed.
'use strict';
const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript', '.css': 'text/css',
                '.json': 'application/json', '.png': 'image/png', '.wasm': 'application/wasm' };

// Serves `dir` at http://127.0.0.1:PORT`prefix`; resolves to its address, the bytes sent for
// each path (`sent`) and a way to stop it.
function serveCounting(dir, prefix = '/sub/') {
  const sent = new Map();
  const server = http.createServer((request, response) => {
    const address = new URL(request.url, 'http://here');
    let file = address.pathname.startsWith(prefix) ? address.pathname.slice(prefix.length) : null;
    if (file === '') file = 'index.html';
    const full = file === null ? null : path.join(dir, decodeURIComponent(file));
    if (!full || !full.startsWith(dir) || !fs.existsSync(full) || !fs.statSync(full).isFile()) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    const modified = fs.statSync(full).mtime;
    modified.setMilliseconds(0);
    const since = request.headers['if-modified-since'];
    if (since && new Date(since) >= modified) {
      response.writeHead(304).end();
      return;
    }
    const body = fs.readFileSync(full);
    sent.set(file, (sent.get(file) ?? 0) + body.length);
    response.writeHead(200, {
      'Content-Type': types[path.extname(full)] ?? 'application/octet-stream',
      'Content-Length': body.length,
      'Last-Modified': modified.toUTCString(),
    });
    response.end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}${prefix}`, sent,
    stop: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
  })));
}

module.exports = { serveCounting };
