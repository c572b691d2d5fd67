// Plays a whole game in the page in headless Chromium, Black's moves by the keypad and
// by the mouse in turn (chosen by zuvik-engine from the board read off the screen), and
// saves a screenshot after every move. Not a test: a way to watch the page play.
//   node play_game.mjs [SITE_DIR] [SHOTS_DIR]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

import { serve } from '../../web/serve.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.resolve(process.argv[2] || path.join(root, 'build-web'));
const shots = path.resolve(process.argv[3] || path.join(root, 'build-web-shots'));
const engine = process.env.ZUVIK_ENGINE || path.join(root, 'build', 'zuvik-engine');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
fs.mkdirSync(shots, { recursive: true });

const server = await serve(site, 0);
const args = ['--mute-audio'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args });
const page = await browser.newPage();
await page.setViewport({ width: 1024, height: 800 });
await page.goto(`http://127.0.0.1:${server.address().port}/`);
await page.waitForFunction(() => window.zuvik && window.zuvik.ready, { timeout: 30000 });
const text = () => page.evaluate(() => window.zuvik.text());
const waitText = (s, timeout = 30000) =>
  page.waitForFunction((n) => window.zuvik.text().includes(n), { timeout, polling: 100 }, s);

// Square n of the 8 x 8 board: column 1-8 from the left, row 1-8 from the top.
const place = (n) => {
  const fromBottom = Math.floor((n - 1) / 4) + 1;
  return [(fromBottom % 2 ? 7 : 8) - 2 * ((n - 1) % 4), 9 - fromBottom];
};
const centre = (n) => {
  const [c, r] = place(n);
  return [Math.floor((c - 0.5) * 57), Math.floor((r - 0.5) * 43.75)];
};
// Each square's colours in its middle, as counts of colour numbers.
const squareColours = () => page.evaluate((centres) => centres.map(([x, y]) => {
  const h = new Array(16).fill(0);
  for (let dy = -14; dy <= 14; ++dy) for (let dx = -20; dx <= 20; ++dx) ++h[window.zuvik.pixel(x + dx, y + dy)];
  return h;
}), Array.from({ length: 32 }, (_, i) => centre(i + 1)));

// The start gives a man of each side; a square that matches neither closely holds a king.
let blackMan, whiteMan;
const distance = (a, b) => a.reduce((s, v, i) => s + Math.abs(v - b[i]), 0);
async function readFen() {
  const squares = await squareColours();
  const black = [], white = [];
  squares.forEach((h, i) => {
    const lit = h.reduce((s, v, c) => s + (c === 0 || c === 8 ? 0 : v), 0);
    if (lit < 40) return;
    const isBlack = h[6] > h[7];
    const man = isBlack ? blackMan : whiteMan;
    const king = distance(h, man) > 0.5 * man.reduce((s, v) => s + v, 0) / 2;
    (isBlack ? black : white).push((king ? 'K' : '') + (i + 1));
  });
  return `B:W${white.join(',')}:B${black.join(',')}`;
}

async function pagePoint(x, y) {
  const box = await (await page.$('#screen')).boundingBox();
  return [box.x + (x + 0.5) * box.width / 640, box.y + (y + 0.5) * box.height / 350];
}
async function click(n) {
  await page.mouse.move(...(await pagePoint(...centre(n))));
  await page.mouse.down();
  await sleep(150);
  await page.mouse.up();
  await sleep(400);
}
async function cursorTo(n) {
  const [c, r] = place(n);
  for (let i = 0; i < 20; ++i) {
    const m = /Cursor:([A-J])(\d+)/.exec(await text());
    if (!m) return;
    const dc = c - (m[1].charCodeAt(0) - 64), dr = r - Number(m[2]);
    if (!dc && !dr) return;
    const key = dr > 0 ? 'Numpad2' : dr < 0 ? 'Numpad8' : dc > 0 ? 'Numpad6' : 'Numpad4';
    await page.keyboard.press(key);
    await sleep(120);
  }
}
const direction = (a, b) => {
  const [ca, ra] = place(a), [cb, rb] = place(b);
  return rb < ra ? (cb > ca ? 'Numpad9' : 'Numpad7') : cb > ca ? 'Numpad3' : 'Numpad1';
};

await sleep(1000);
await page.keyboard.press('Space');
await waitText('Hit SPACE to play');
await page.keyboard.press('Space');
await waitText('Cursor:');
for (let i = 0; i < 4; ++i) await page.keyboard.press('Minus');  // level 0: quick replies
await sleep(500);
const start = await squareColours();
blackMan = start[0];
whiteMan = start[31];

const record = [];
for (let turn = 1; turn <= 150; ++turn) {
  try {
    await waitText('BLACK move.', 60000);
  } catch {
    break;  // the game has ended (or White cannot be waited for)
  }
  await sleep(800);
  const fen = await readFen();
  const out = execFileSync(engine, ['move', '--iq', '10', '--fen', fen]).toString().trim();
  const move = out.replace(/^move /, '');
  if (move === 'none') break;
  const squares = move.split(/[-x]/).map(Number);
  const byMouse = turn % 2 === 0;
  const before = JSON.stringify(await squareColours());
  if (byMouse) {
    for (const s of squares) await click(s);
  } else {
    await cursorTo(squares[0]);
    await page.keyboard.press('Enter');
    await sleep(300);
    for (let i = 1; i < squares.length; ++i) {
      await page.keyboard.press(direction(squares[i - 1], squares[i]));
      await sleep(600);
    }
  }
  await sleep(600);
  let how = byMouse ? 'mouse' : 'keys';
  if (JSON.stringify(await squareColours()) === before) {
    await page.keyboard.press('F2');  // not taken (the board was misread): the computer plays it
    how = 'F2';
  }
  record.push(`${move} (${how})`);
  console.log(`${turn}. ${fen} -> ${move} by ${how}`);
  await page.screenshot({ path: path.join(shots, `move-${String(turn).padStart(3, '0')}.png`) });
}
await sleep(2000);
await page.screenshot({ path: path.join(shots, 'end.png') });
console.log(await text());
console.log(`Black's moves: ${record.join(' ')}`);
await browser.close();
server.close();
