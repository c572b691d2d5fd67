// How much of a core the page uses while the game waits for a key, as Chromium's own
// process metrics (SystemInfo.getProcessInfo) count it: the page's renderer (with the
// program's Worker), the GPU process and the browser process.
//   node idle_cpu.mjs [SITE_DIR] [SECONDS]
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

import { serve } from '../../web/serve.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.resolve(process.argv[2] || path.join(root, 'build-web'));
const seconds = Number(process.argv[3] || 20);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const server = await serve(site, 0);
const args = ['--mute-audio'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args });
const page = await browser.newPage();
await page.setViewport({ width: 1024, height: 800 });
await page.goto(`http://127.0.0.1:${server.address().port}/`);
await page.waitForFunction(() => window.zuvik && window.zuvik.ready, { timeout: 30000 });
const cdp = await browser.target().createCDPSession();
const cpuByType = async () => {
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  const out = {};
  for (const p of processInfo) out[p.type] = (out[p.type] || 0) + p.cpuTime;
  return out;
};
const measure = async (label) => {
  await sleep(3000);  // let the screen settle
  const a = await cpuByType();
  await sleep(seconds * 1000);
  const b = await cpuByType();
  const parts = Object.keys(b).map((t) => `${t} ${((100 * (b[t] - (a[t] || 0))) / seconds).toFixed(2)} %`);
  const total = Object.keys(b).reduce((s, t) => s + b[t] - (a[t] || 0), 0);
  console.log(`${label}: ${(100 * total / seconds).toFixed(2)} % of a core (${parts.join(', ')})`);
};
await measure('notice page (text mode, blinking cursor)');
await page.keyboard.press('Space');
await sleep(2000);
await page.keyboard.press('Space');
await page.waitForFunction(() => window.zuvik.text().includes('Cursor:'), { timeout: 20000 });
await measure('board, waiting for a move');
await browser.close();
server.close();
