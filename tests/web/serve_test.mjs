// The page's server against hostile requests and clients that go away.
//   node --test serve_test.mjs
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { test, before, after } from 'node:test';
import { fileURLToPath } from 'node:url';

import { serve } from '../../web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const serveScript = path.resolve(here, '../../web/serve.mjs');
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'zuvik-serve-'));
const site = path.join(tmp, 'site');
const WASM_BYTES = 4 << 20;  // large enough that an aborted download is cut mid-way

before(() => {
  fs.mkdirSync(path.join(site, 'sub'), { recursive: true });
  fs.writeFileSync(path.join(site, 'index.html'), '<!doctype html><title>ZUVIK</title>\n');
  fs.writeFileSync(path.join(site, 'zuvik.wasm'), Buffer.alloc(WASM_BYTES, 1));
  fs.writeFileSync(path.join(site, '.hidden'), 'hidden\n');
  fs.writeFileSync(path.join(site, 'sub', 'inner.txt'), 'inner\n');
  fs.writeFileSync(path.join(tmp, 'secret.txt'), 'secret\n');
});
after(() => fs.rmSync(tmp, { recursive: true, force: true }));

// One raw request (the path goes out exactly as written): status, headers, body.
function request(port, method, rawPath) {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port, method, path: rawPath }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.end();
  });
}

test('hostile and ordinary requests get the status they should', async () => {
  const server = await serve(site, 0);
  const port = server.address().port;
  try {
    const cases = [
      // method, path, status, what the body or a header must show
      ['GET', '/', 200, (r) => assert.match(r.body.toString(), /ZUVIK/)],
      ['GET', '/?from=home', 200, (r) => assert.match(r.body.toString(), /ZUVIK/)],
      ['HEAD', '/index.html', 200, (r) => assert.equal(r.body.length, 0)],
      ['GET', '/zuvik.wasm', 200, (r) => {
        assert.equal(r.headers['content-type'], 'application/wasm');
        assert.equal(r.headers['cross-origin-embedder-policy'], 'require-corp');
        assert.equal(r.headers['cross-origin-opener-policy'], 'same-origin');
        assert.equal(r.body.length, WASM_BYTES);
      }],
      ['POST', '/', 405], ['PUT', '/index.html', 405], ['DELETE', '/index.html', 405],
      ['OPTIONS', '/', 405], ['PATCH', '/zuvik.wasm', 405],
      ['GET', '/../secret.txt', 404], ['GET', '/%2e%2e/secret.txt', 404],
      ['GET', '/..%2fsecret.txt', 404], ['GET', '/%2e%2e%2fsecret.txt', 404],
      ['GET', '/sub%2finner.txt', 404], ['GET', '/sub/inner.txt', 404], ['GET', '/sub%5cinner.txt', 404],
      ['GET', '/sub', 404], ['GET', '/.hidden', 404], ['GET', '/%2ehidden', 404],
      ['GET', '/missing.js', 404], ['GET', '/%ZZ', 404], ['GET', '/index.html%00', 404],
      ['GET', '//etc/passwd', 404], ['GET', '/' + 'a'.repeat(5000), 404],
    ];
    for (const [method, rawPath, status, check] of cases) {
      const r = await request(port, method, rawPath);
      assert.equal(r.status, status, `${method} ${rawPath}`);
      if (status !== 200) assert.doesNotMatch(r.body.toString(), /secret|inner|hidden/, `${method} ${rawPath}`);
      if (check) check(r);
    }
  } finally {
    server.close();
  }
});

// Starts the server in a process of its own under a small limit of open files.
function startLimited(limit) {
  const child = spawn('bash', ['-c', `ulimit -n ${limit} && exec "${process.execPath}" "${serveScript}" "${site}" 0`],
    { stdio: ['ignore', 'pipe', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', (d) => (stderr += d));
  const port = new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = /127\.0\.0\.1:(\d+)/.exec(out);
      if (m) resolve(Number(m[1]));
    });
    child.on('exit', (code) => reject(new Error(`server exited with ${code}: ${stderr}`)));
  });
  return { child, port, stderr: () => stderr };
}

// A download of the large file that goes away after its first bytes.
function abortedDownload(port) {
  return new Promise((resolve) => {
    const socket = net.connect(port, '127.0.0.1', () => socket.write('GET /zuvik.wasm HTTP/1.1\r\nHost: x\r\n\r\n'));
    socket.once('data', () => socket.destroy());
    socket.on('error', () => {});
    socket.on('close', resolve);
    socket.setTimeout(10000, () => socket.destroy());
  });
}

const openFiles = (pid) => fs.readdirSync(`/proc/${pid}/fd`).length;

test('a thousand aborted downloads under a small file limit: files closed, the page still served', async () => {
  const server = startLimited(128);
  const port = await server.port;
  try {
    const before = openFiles(server.child.pid);
    const ABORTS = 1000, AT_ONCE = 40;
    for (let done = 0; done < ABORTS; done += AT_ONCE)
      await Promise.all(Array.from({ length: AT_ONCE }, () => abortedDownload(port)));
    // Closing the files follows the sockets' ends by a moment: wait for it, bounded.
    const deadline = Date.now() + 10000;
    while (openFiles(server.child.pid) > before + 5 && Date.now() < deadline) await new Promise((r) => setTimeout(r, 50));
    assert.ok(openFiles(server.child.pid) <= before + 5, `open files: ${before} before, ${openFiles(server.child.pid)} after`);
    const page = await request(port, 'GET', '/');
    assert.equal(page.status, 200);
    assert.match(page.body.toString(), /ZUVIK/);
    assert.equal(server.child.exitCode, null, `the server is running (${server.stderr()})`);
  } finally {
    server.child.kill();
  }
});
