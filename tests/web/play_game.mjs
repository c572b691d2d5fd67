// Plays a whole game in the page in headless Chromium, Black's moves by the keypad and
// by the mouse in turn (chosen by zuvik-engine from the board read off the screen), and
// saves a screenshot after every move. Not a test: a way to watch the page play.
//   node play_game.mjs [--variant normal|kamikazi|kingrace] [SITE_DIR] [SHOTS_DIR]
// KingRace by default: it ends with the first crowning, where a Normal game against the
// weakest level can end in kings chasing each other for ever.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { serve } from '../../web/serve.mjs';
import { launchBrowser, openGame } from './browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const argv = process.argv.slice(2);
const VARIANTS = ['normal', 'kamikazi', 'kingrace'];  // in the order F2 cycles them
let variant = 'kingrace';
const v = argv.indexOf('--variant');
if (v >= 0) {
  variant = argv[v + 1];
  argv.splice(v, 2);
}
if (!VARIANTS.includes(variant)) {
  console.error(`play_game.mjs: --variant takes ${VARIANTS.join(', ')}`);
  process.exit(2);
}
const site = path.resolve(argv[0] || path.join(root, 'build-web'));
const shots = path.resolve(argv[1] || path.join(root, 'build-web-shots'));
const engine = process.env.ZUVIK_ENGINE || path.join(root, 'build', 'zuvik-engine');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
fs.mkdirSync(shots, { recursive: true });

const server = await serve(site, 0);
const browser = await launchBrowser();
const page = await openGame(browser, server);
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
// Each square's piece: lit pixels (not the dark square's dithered 0 and 8) in its middle
// tell a piece, colour 6 (Black's) or 7 (White's) its side. The board cursor is parked on
// a light square first. Kings are followed through the moves: a man crowns on the far
// row, and a king that moves stays one.
const kings = new Set();
let lastWhite = new Set();
async function readBoard() {
  const squares = await page.evaluate((centres) => centres.map(([x, y]) => {
    let lit = 0, six = 0, seven = 0;
    for (let dy = -16; dy <= 12; ++dy)
      for (let dx = -20; dx <= 20; ++dx) {
        const c = window.zuvik.pixel(x + dx, y + dy);
        if (c === 0 || c === 8) continue;
        ++lit;
        six += c === 6;
        seven += c === 7;
      }
    return { lit, black: six > seven };
  }), Array.from({ length: 32 }, (_, i) => centre(i + 1)));
  const white = new Set(), black = new Set();
  squares.forEach((q, i) => {
    if (q.lit >= 80) (q.black ? black : white).add(i + 1);  // the frame's line below the bottom row is not one
  });
  return { white, black };
}
const between = (a, b) => {
  const [ca, ra] = place(a), [cb, rb] = place(b);
  for (let n = 1; n <= 32; ++n) {
    const [c, r] = place(n);
    if (2 * c === ca + cb && 2 * r === ra + rb) return n;
  }
  return 0;
};
// The board after Black's move (squares) and White's reply, with the kings carried along.
function follow(board, ours) {
  if (ours) {
    const from = ours[0], to = ours[ours.length - 1];
    if (kings.has(from)) kings.add(to);
    kings.delete(from);
    for (let i = 1; i < ours.length; ++i) kings.delete(between(ours[i - 1], ours[i]));
    const captured = new Set(ours.slice(1).map((sq, i) => between(ours[i], sq)).filter(Boolean));
    const gone = [...lastWhite].filter((sq) => !board.white.has(sq) && !captured.has(sq));
    const came = [...board.white].filter((sq) => !lastWhite.has(sq));
    // White's move: a king's, or a man's that went backwards (so a king we had missed).
    const rowOf = (sq) => Math.floor((sq - 1) / 4);
    if (came.length === 1 && gone.some((sq) => kings.has(sq) || rowOf(sq) < rowOf(came[0]))) kings.add(came[0]);
  }
  for (const sq of [...kings]) if (!board.white.has(sq) && !board.black.has(sq)) kings.delete(sq);
  for (const sq of board.black) if (sq >= 29) kings.add(sq);
  for (const sq of board.white) if (sq <= 4) kings.add(sq);
  lastWhite = board.white;
  const list = (set) => [...set].sort((x, y) => x - y).map((sq) => (kings.has(sq) ? 'K' : '') + sq).join(',');
  return `B:W${list(board.white)}:B${list(board.black)}`;
}
const squareColours = () => page.evaluate((centres) => centres.map(([x, y]) => {
  const h = new Array(16).fill(0);
  for (let dy = -14; dy <= 14; ++dy) for (let dx = -20; dx <= 20; ++dx) ++h[window.zuvik.pixel(x + dx, y + dy)];
  return h;
}), Array.from({ length: 32 }, (_, i) => centre(i + 1)));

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
  const [c, r] = typeof n === 'number' ? place(n) : n;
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
for (let i = 0; i < VARIANTS.indexOf(variant); ++i) {
  await page.keyboard.press('F2');
  await sleep(200);
}
await page.keyboard.press('Space');
await waitText('Cursor:');
for (let i = 0; i < 4; ++i) await page.keyboard.press('Minus');  // level 0: quick replies
await sleep(500);
await cursorTo([1, 1]);
follow(await readBoard(), null);

const record = [];
let lastMove = null;
for (let turn = 1; turn <= 200; ++turn) {
  try {
    await page.waitForFunction(() => /BLACK move\.|Wins!/.test(window.zuvik.text()), { timeout: 30000, polling: 100 });
  } catch {
    console.log(`${turn}. White did not reply in time`);
    break;
  }
  const ended = /(White|Black) Wins!/.exec(await text());
  if (ended) {
    console.log(`${turn}. the game has ended: ${ended[0]}`);
    break;
  }
  await sleep(800);
  await cursorTo([1, 1]);  // the cursor's box off the playing squares
  await sleep(200);
  const fen = follow(await readBoard(), lastMove);
  const out = execFileSync(engine, ['move', '--iq', '90', '--variant', variant, '--fen', fen]).toString().trim();
  const move = out.replace(/^move /, '');
  if (move === 'none') {
    console.log(`${turn}. ${fen}: no move for Black (the end, or the board misread)`);
    break;
  }
  const squares = move.split(/[-x]/).map(Number);
  lastMove = squares;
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
  if (!byMouse && JSON.stringify(await squareColours()) === before) {
    // The keys went astray (the cursor did not get there): the mouse plays it instead.
    if ((await text()).includes('Select Direction')) {
      await page.keyboard.press('Escape');  // gives the entry up (elsewhere it would leave the game)
      await sleep(300);
    }
    for (const sq of squares) await click(sq);
    await sleep(600);
    how = 'mouse, after the keys went astray';
  }
  if (JSON.stringify(await squareColours()) === before) {
    console.log(`${turn}. ${fen} -> ${move} was not taken (the board misread)`);
    break;
  }
  // White's turn: the panel's "BLACK move." goes until White has moved.
  await page.waitForFunction(() => !window.zuvik.text().includes('BLACK move.'), { timeout: 3000, polling: 50 })
    .catch(() => {});
  record.push(`${move} (${how})`);
  console.log(`${turn}. ${fen} -> ${move} by ${how}`);
  await page.screenshot({ path: path.join(shots, `move-${String(turn).padStart(3, '0')}.png`) });
}
await sleep(2000);
await page.screenshot({ path: path.join(shots, 'end.png') });
console.log(await text());
console.log(`Black's moves: ${record.join(' ')}`);
const by = (how) => record.filter((m) => m.endsWith(`(${how})`)).length;
console.log(`${record.length} moves by Black: ${by('keys')} by keys, ${record.length - by('keys')} by mouse`);
await browser.close();
server.close();
