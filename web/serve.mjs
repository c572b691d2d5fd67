// Serves the page's folder on 127.0.0.1 with the headers that give it SharedArrayBuffer
// (cross-origin isolation). Only the folder's own files are served, nothing below it.
//   node serve.mjs DIR [PORT]
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { pipeline } from 'node:stream';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
};
const NAME = /^[A-Za-z0-9][A-Za-z0-9._-]*$/;
const REASONS = { 404: 'not found\n', 405: 'not allowed\n', 500: 'server error\n', 503: 'busy, try again\n' };

export function serve(dir, port, { isolated = true } = {}) {
  const server = http.createServer((req, res) => {
    const fail = (code) => {
      if (res.headersSent) return res.destroy();
      res.writeHead(code, { 'Content-Type': 'text/plain', 'Cache-Control': 'no-store' });
      res.end(REASONS[code] || 'error\n');
    };
    // A request that goes wrong in a way not foreseen below is answered, not a crash.
    try {
      if (req.method !== 'GET' && req.method !== 'HEAD') return fail(405);
      let name;
      try {
        name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname.slice(1)) || 'index.html';
      } catch {
        return fail(404);
      }
      if (!NAME.test(name)) return fail(404);
      const file = path.join(dir, name);
      // Opened first and read from the descriptor, so that what is stat'ed is what is sent
      // and a refused open (too many files) is a status, not an error event.
      fs.open(file, 'r', (openError, fd) => {
        if (openError) return fail(openError.code === 'EMFILE' || openError.code === 'ENFILE' ? 503 : 404);
        fs.fstat(fd, (statError, stat) => {
          if (statError || !stat.isFile()) {
            fs.close(fd, () => {});
            return fail(statError ? 500 : 404);
          }
          const headers = {
            'Content-Type': TYPES[path.extname(name)] || 'application/octet-stream',
            'Content-Length': stat.size,
            'Cache-Control': 'no-cache',
          };
          if (isolated) {
            headers['Cross-Origin-Opener-Policy'] = 'same-origin';
            headers['Cross-Origin-Embedder-Policy'] = 'require-corp';
            headers['Cross-Origin-Resource-Policy'] = 'same-origin';
          }
          res.writeHead(200, headers);
          if (req.method === 'HEAD') {
            fs.close(fd, () => {});
            return res.end();
          }
          // The pipeline closes the file when the client goes away before the end.
          pipeline(fs.createReadStream(null, { fd }), res, () => {});
        });
      });
    } catch {
      fail(500);
    }
  });
  server.on('clientError', (error, socket) => {
    if (socket.writable) socket.end('HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n');
    else socket.destroy();
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      server.off('error', reject);
      // Too many open files while accepting: the connection is dropped, the server stays.
      server.on('error', (error) => console.error(`serve: ${error.message}`));
      resolve(server);
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [dir, portText = '8000'] = process.argv.slice(2);
  const port = Number(portText);
  if (!dir || !fs.existsSync(path.join(dir, 'index.html')) || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node serve.mjs DIR [PORT]   (DIR holds index.html; PORT 0-65535)');
    process.exit(2);
  }
  const server = await serve(dir, port);
  console.log(`ZUVIK on http://127.0.0.1:${server.address().port}/  (Ctrl-C stops)`);
}
