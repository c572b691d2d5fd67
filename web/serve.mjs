// Serves the page's folder on 127.0.0.1 with the headers that give it SharedArrayBuffer
// (cross-origin isolation). Only the folder's own files are served, nothing below it.
//   node serve.mjs DIR [PORT]
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
};
const NAME = /^[A-Za-z0-9][A-Za-z0-9._-]*$/;

export function serve(dir, port, { isolated = true } = {}) {
  const server = http.createServer((req, res) => {
    const fail = (code) => {
      res.writeHead(code, { 'Content-Type': 'text/plain' });
      res.end(code === 404 ? 'not found\n' : 'not allowed\n');
    };
    if (req.method !== 'GET' && req.method !== 'HEAD') return fail(405);
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname.slice(1)) || 'index.html';
    } catch {
      return fail(404);
    }
    if (!NAME.test(name)) return fail(404);
    const file = path.join(dir, name);
    fs.stat(file, (error, stat) => {
      if (error || !stat.isFile()) return fail(404);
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
      if (req.method === 'HEAD') return res.end();
      fs.createReadStream(file).pipe(res);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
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
