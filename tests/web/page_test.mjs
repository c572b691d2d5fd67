// The page in headless Chromium: a scripted game by keys and by mouse, the menu, the
// screenshot button, sound, and the text read-back against the headless host's.
//   node page_test.mjs [SITE_DIR] [--shots DIR]
// SITE_DIR is the built page (default build-web/); the headless host is build/zuvik
// (ZUVIK_NATIVE overrides it), Chromium /usr/bin/chromium (CHROMIUM overrides it).
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test, after, before } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { serve } from '../../web/serve.mjs';
import { isChromium, launchBrowser } from './browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const args = process.argv.slice(2);
const shotsAt = args.indexOf('--shots');
const shotsDir = shotsAt >= 0 ? args.splice(shotsAt, 2)[1] : null;
const site = path.resolve(args[0] || path.join(root, 'build-web'));
const native = process.env.ZUVIK_NATIVE || path.join(root, 'build', 'zuvik');
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'zuvik-web-'));

let server, browser, page;
const problems = [];  // console errors and uncaught exceptions

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// Waits until the (async) condition holds, looking every 50 ms, up to a deadline.
async function until(condition, what, timeout = 10000) {
  const deadline = Date.now() + timeout;
  while (!(await condition())) {
    assert.ok(Date.now() < deadline, `waited in vain: ${what}`);
    await sleep(50);
  }
}
const text = () => page.evaluate(() => window.zuvik.text());
const waitForText = (needle, timeout = 20000) =>
  page.waitForFunction((n) => window.zuvik.text().includes(n), { timeout, polling: 50 }, needle);
const shot = async (name, p = page) => {
  if (shotsDir) await p.screenshot({ path: path.join(shotsDir, name + '.png') });
};

async function openPage(url) {
  const p = await browser.newPage();
  p.on('console', (m) => {
    if (m.type() === 'error') problems.push(`${url}: console error: ${m.text()}`);
    if (/deprecat/i.test(m.text())) problems.push(`${url}: deprecation: ${m.text()}`);
  });
  p.on('pageerror', (e) => problems.push(`${url}: ${e.message}`));
  await p.setViewport({ width: 1024, height: 800, hasTouch: true });
  await p.goto(url);
  await p.waitForFunction(() => window.zuvik && (window.zuvik.ready || window.zuvik.error), { timeout: 30000 });
  return p;
}

// The headless host's read-back after the same keys: each name in keys, then a wait.
function nativeText(keys) {
  const script = path.join(tmp, 'script.txt'), out = path.join(tmp, 'text.txt');
  const lines = keys.flatMap((k) => [`key ${k}`, 'wait 4000']);
  fs.writeFileSync(script, ['wait 1000', ...lines, `text ${out}`, ''].join('\n'));
  execFileSync(native, ['--headless', '--script', script]);
  return fs.readFileSync(out, 'utf8');
}

// The page's read-back is the headless host's for the same keys, once the screen has
// settled (the page runs in real time, so a frame may still be on its way).
async function expectNativeText(keys) {
  const expected = nativeText(keys);
  // A read-back that matched is enough (the board's cursor flashes in it, so a second
  // read may not); without one, the last read-back shows how it differs.
  const matched = await page.waitForFunction((t) => window.zuvik.text() === t, { timeout: 5000, polling: 50 }, expected)
    .then(() => true, () => false);
  if (!matched) assert.equal(await text(), expected);
}

// The VGA board's squares in the game's numbering (1 is the bottom row's rightmost
// playable square), as the mode pixel at the square's centre; 8 x 8 squares of 57 x 43.75.
function squareCentre(n) {
  const fromBottom = Math.floor((n - 1) / 4) + 1, i = (n - 1) % 4;
  const column = (fromBottom % 2 ? 7 : 8) - 2 * i, row = 9 - fromBottom;
  return [Math.floor((column - 0.5) * 57), Math.floor((row - 0.5) * 43.75)];
}

// Mode pixel (x, y) of the 640 x 350 screen as a point on the page.
async function pagePoint(x, y, p = page) {
  const box = await (await p.$('#screen')).boundingBox();
  return [box.x + (x + 0.5) * box.width / 640, box.y + (y + 0.5) * box.height / 350];
}
async function clickSquare(n) {
  const [x, y] = await pagePoint(...squareCentre(n));
  await page.mouse.move(x, y);
  await page.mouse.down();
  await sleep(150);  // paces the click: the program looks at the button now and then
  await page.mouse.up();
  await sleep(300);  // paces the next click, as a player's
}

before(async () => {
  assert.ok(fs.existsSync(path.join(site, 'zuvik.wasm')), `no page built in ${site} (scripts/web.sh --build-only)`);
  assert.ok(fs.existsSync(native), `no headless host at ${native}`);
  if (shotsDir) fs.mkdirSync(shotsDir, { recursive: true });
  server = await serve(site, 0);
  browser = await launchBrowser();
  page = await openPage(`http://127.0.0.1:${server.address().port}/`);
  assert.equal(await page.evaluate(() => window.zuvik.error), null);
  // Emulated touch shows the on-screen keys; the tests of the desktop's layout want them off.
  if (!(await page.$eval('#keys', (e) => e.hidden))) await page.click('#show-keys');
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  fs.rmSync(tmp, { recursive: true, force: true });
});

test('the notice page reads back as the headless host reads it, and no sound before a key', async () => {
  await waitForText('Hit SPACE to continue');
  await expectNativeText([]);
  const sound = await page.evaluate(() => window.zuvik.sound());
  assert.deepEqual([sound.context, sound.nodes, sound.failed], ['none', 0, false]);
  await shot('notice');
});

test('SPACE chooses VGA and starts the sound; SPACE again opens the board', async (t) => {
  await page.keyboard.press(' ');
  await waitForText('Hit SPACE to play');
  // The worklet is made as the module with its code loads.
  await page.waitForFunction(() => window.zuvik.sound().nodes === 1 || window.zuvik.sound().failed,
    { timeout: 10000, polling: 50 });
  const sound = await page.evaluate(() => window.zuvik.sound());
  assert.deepEqual([sound.nodes, sound.failed], [1, false]);
  assert.notEqual(sound.context, 'none');
  if (isChromium) {
    // The worklet takes the program's samples (headless Firefox runs no audio device).
    await page.waitForFunction(() => window.zuvik.sound().lag.count > 20, { timeout: 10000, polling: 50 });
    const { lag } = await page.evaluate(() => window.zuvik.sound());
    t.diagnostic(`sound lag: mean ${lag.meanMs.toFixed(1)} ms, largest ${lag.maxMs.toFixed(1)} ms over ${lag.count} takes; ` +
      `a change came at most ${lag.lateMaxMs.toFixed(1)} ms late to the speaker thread`);
  }
  await page.keyboard.press(' ');
  await waitForText('Cursor:D4');
  await expectNativeText(['SPACE', 'SPACE']);
  await shot('board');
});

// The board's part of the read-back (the panel on the right shows the moves and times).
const boardOf = (screen) => screen.split('\n').map((line) => [...line].slice(0, 57).join('')).join('\n');

// A square is empty when the middle of it shows only the dark square's two dithered
// colours (0 and 8); a piece brings its own colours there.
const isEmpty = (n, p = page) => p.evaluate(([x, y]) => {
  let others = 0;
  for (let dy = -6; dy <= 6; ++dy)
    for (let dx = -12; dx <= 12; ++dx) others += ![0, 8].includes(window.zuvik.pixel(x + dx, y + dy));
  return others < 10;
}, squareCentre(n));
test('11-15 by the keypad and RETURN, the computer replies, "u" takes both back', async () => {
  for (let n = 1; n <= 32; ++n) assert.equal(await isEmpty(n), n >= 13 && n <= 20, `square ${n}`);
  await page.keyboard.press('Numpad2');  // NumLock on: the keypad gives digits
  await page.keyboard.press('Numpad1');
  await waitForText('Cursor:C6 =11');
  await expectNativeText(['SPACE', 'SPACE', '2', '1']);
  const start = await text();
  await page.keyboard.press('Enter');
  await waitForText('Select Direction');
  await page.keyboard.press('Numpad9');
  await waitForText('Move:11-15');
  await page.waitForFunction(() => /Best: *\d+-\d+/.test(window.zuvik.text()) &&
    window.zuvik.text().includes('BLACK move.'), { timeout: 30000, polling: 100 });
  const [, from, to] = /Best: *(\d+)-(\d+)/.exec(await text()).map(Number);
  assert.ok(from >= 21 && to >= 13 && to < from, `a move of White's: ${from}-${to}`);
  await until(async () => (await isEmpty(from)) && !(await isEmpty(to)), 'the reply on the board');
  // The cursor's box stays on 11; the other squares show their pieces at the centre.
  assert.equal(await isEmpty(15), false);
  assert.equal(await isEmpty(from), true, 'the reply left its square');
  assert.equal(await isEmpty(to), false, 'the reply arrived');
  await shot('reply');
  await page.keyboard.press('u');
  await until(async () => !(await isEmpty(from)), 'the reply taken back');
  assert.equal(await isEmpty(from), false, 'the reply taken back');
  assert.equal(await isEmpty(to), true);
  assert.equal(await isEmpty(15), false);
  await page.keyboard.press('u');
  await until(() => isEmpty(15), 'our move taken back');
  // The board as at the start, in a read-back of the same flash of the cursor.
  const startBoard = boardOf(start);
  const same = await page.waitForFunction((b) => window.zuvik.text().split('\n')
    .map((line) => [...line].slice(0, 57).join('')).join('\n') === b, { timeout: 3000, polling: 20 }, startBoard)
    .then(() => true, () => false);
  if (!same) assert.equal(boardOf(await text()), startBoard);
});

test('the right-button menu by the mouse: Show Moves', async () => {
  const [x, y] = await pagePoint(40, 17);
  await page.mouse.move(x, y);
  await page.mouse.down({ button: 'right' });
  await waitForText('Help Screen (F10)');
  const [x2, y2] = await pagePoint(40, 33);
  await page.mouse.move(x2, y2, { steps: 4 });
  await sleep(300);  // paces the release: the program follows the pointer now and then
  await shot('menu');
  await page.mouse.up({ button: 'right' });
  await waitForText('Try THESE!');
  await page.keyboard.press(' ');
  await page.waitForFunction(() => !window.zuvik.text().includes('Try THESE!'), { timeout: 10000 });
});

test('11-15 by the mouse: a click on the piece, then on the square; the computer replies', async () => {
  await clickSquare(11);
  await clickSquare(15);
  const whiteMoved = async () => {
    let left = 0;
    for (let n = 21; n <= 32; ++n) left += await isEmpty(n);
    return left === 1;
  };
  await until(whiteMoved, "one of White's men has moved", 30000);
  assert.equal(await isEmpty(15), false);
  await page.mouse.move(...(await pagePoint(500, 300)));
  await page.waitForFunction(() => document.getElementById('screen').style.cursor === 'none', { timeout: 5000 });
  await shot('mouse-move');
});

test('after many partial updates the canvas is what scaling the whole screen gives', async () => {
  // The moves above were drawn by the parts they changed. With the cursor's flashing off
  // the screen holds still; the page then scales it again whole, and no pixel may differ.
  await page.keyboard.press('F9');
  await page.mouse.move(...(await pagePoint(500, 300)));
  const canvasPixels = () => page.evaluate(() => window.zuvik.viewPixels());
  // Still: no new paint for a while (the last cursor flash and the pointer drawn).
  await until(async () => {
    const before = await page.evaluate(() => window.zuvik.painted());
    await sleep(600);  // the span of stillness looked for, not a guess at a delay
    return (await page.evaluate(() => window.zuvik.painted())) === before;
  }, 'the screen holds still');
  const parts = await canvasPixels();
  const painted = await page.evaluate(() => window.zuvik.painted());
  await page.evaluate(() => window.zuvik.redraw());
  await page.waitForFunction((n) => window.zuvik.painted() > n, { timeout: 5000 }, painted);
  const whole = await canvasPixels();
  await page.keyboard.press('F9');
  assert.equal(parts.length, whole.length);
  assert.ok(new Set(whole).size > 4, 'the board is on the canvas');
  assert.equal(parts.filter((p, i) => p !== whole[i]).length, 0, 'pixels that differ');
});

// What a click on a button of the page downloads: { name, bytes }. Chromium saves it
// as a browser does (in the first tab's context); elsewhere (Firefox's driver cannot) the
// page's link is read instead.
let downloadsSeen = 0;
async function download(p, selector) {
  if (isChromium && p === page) {
    const dir = path.join(tmp, `downloads-${++downloadsSeen}`);
    fs.mkdirSync(dir);
    const cdp = await p.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir });
    await p.click(selector);
    const deadline = Date.now() + 10000;
    let name;
    while (!(name = fs.readdirSync(dir).find((f) => !f.endsWith('.crdownload')))) {
      assert.ok(Date.now() < deadline, 'nothing was downloaded');
      await sleep(50);
    }
    return { name, bytes: fs.readFileSync(path.join(dir, name)) };
  }
  await p.evaluate(() => {
    window.zuvikDownload = new Promise((resolve) => {
      const click = HTMLAnchorElement.prototype.click;
      HTMLAnchorElement.prototype.click = function () {
        HTMLAnchorElement.prototype.click = click;
        const name = this.download;
        fetch(this.href).then((r) => r.arrayBuffer()).then((b) => resolve({ name, bytes: Array.from(new Uint8Array(b)) }));
      };
    });
  });
  await p.click(selector);
  const got = await p.evaluate(() => window.zuvikDownload);
  return { name: got.name, bytes: Buffer.from(got.bytes) };
}

test('the screenshot button gives a 640 x 480 PNG', async () => {
  const { name, bytes: png } = await download(page, '#screenshot');
  assert.match(name, /^zuvik-\d{8}-\d{6}\.png$/);
  assert.equal(png.subarray(1, 4).toString(), 'PNG');
  assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [640, 480]);
});

test('the volume control keeps its arrows; every other key reaches the game whatever control has the focus', async () => {
  const cursorOf = async () => /Cursor:\S+/.exec(await text())[0];
  const before = await cursorOf();
  const volume = Number(await page.$eval('#volume', (e) => e.value));
  await page.focus('#volume');
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('ArrowLeft');
  await page.waitForFunction((v) => Number(document.getElementById('volume').value) === v, { timeout: 5000 }, volume - 2);
  assert.equal(await page.evaluate(() => localStorage.getItem('zuvik.volume')), String(volume - 2));
  assert.equal(await cursorOf(), before);  // the game's cursor did not move
  // F10 with the volume control focused: the game's help.
  await page.keyboard.press('F10');
  await waitForText('IF YOU CAN JUMP, YOU MUST');
  await page.click('#sound');
  assert.equal(await page.evaluate(() => localStorage.getItem('zuvik.muted')), '1');
  // SPACE on the focused sound box is the game's too: it leaves the help, the box stays.
  for (let i = 0; i < 10 && !(await text()).includes('Cursor:'); ++i) {
    await page.keyboard.press(' ');
    await page.waitForFunction(() => window.zuvik.text().includes('Cursor:') ||
      !window.zuvik.text().includes('IF YOU CAN JUMP'), { timeout: 3000, polling: 50 }).catch(() => {});
  }
  await waitForText('Cursor:');
  assert.equal(await page.$eval('#sound', (e) => e.checked), false);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'sound');
  await page.click('#sound');
  await page.focus('#screen');
});

// The canvas's size against its box in device pixels, the tiles that show the picture
// against theirs (each within the canvas's box, together as many pixels), and what they show.
const canvasFit = (p) => p.evaluate(() => {
  const c = document.getElementById('screen'), b = c.getBoundingClientRect(), r = window.devicePixelRatio;
  const data = window.zuvik.viewPixels(), tiles = window.zuvik.tiles();
  const near = (a, e) => Math.abs(a - e) <= 1;
  const tilesFit = tiles.every((t) => near(t.pw, t.w * r) && near(t.ph, t.h * r) && t.x >= b.x - 0.5 &&
    t.y >= b.y - 0.5 && t.x + t.w <= b.right + 0.5 && t.y + t.h <= b.bottom + 0.5) &&
    tiles.reduce((sum, t) => sum + t.pw * t.ph, 0) === c.width * c.height;
  return { ratio: r, w: c.width, h: c.height, tiles: tiles.length, fits: near(c.width, b.width * r) &&
    near(c.height, b.height * r) && tilesFit, colours: new Set(data).size,
    black: data.filter((v) => (v & 0xFFFFFF) === 0).length / data.length };
});

// The pixels where what the browser shows (a screenshot) is neither the picture the tiles
// held just before it nor the one just after (a cursor may blink meanwhile); those of the
// picture that fall outside the screenshot count too. The picture sits where its box is,
// give or take the device pixel the browser rounds it to.
const shownDiffers = async (p) => {
  await p.evaluate(() => (window.zuvikBefore = window.zuvik.viewPixels()));
  const png = await p.screenshot({ encoding: 'base64' });
  return p.evaluate(async (b64) => {
    const bytes = Uint8Array.from(atob(b64), (ch) => ch.charCodeAt(0));
    const shot = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const g = new OffscreenCanvas(shot.width, shot.height).getContext('2d');
    g.drawImage(shot, 0, 0);
    const c = document.getElementById('screen'), b = c.getBoundingClientRect(), r = window.devicePixelRatio;
    const before = window.zuvikBefore, after = window.zuvik.viewPixels();
    let fewest = Infinity;
    for (const dy of [-1, 0, 1]) {
      for (const dx of [-1, 0, 1]) {
        const x = Math.round(b.x * r) + dx, y = Math.round(b.y * r) + dy;
        const w = Math.min(c.width, shot.width - x), h = Math.min(c.height, shot.height - y);
        if (x < 0 || y < 0) continue;
        const got = new Uint32Array(g.getImageData(x, y, w, h).data.buffer);
        let differ = 0;
        for (let row = 0; row < h; ++row) {
          for (let col = 0; col < w; ++col) {
            const v = got[row * w + col], at = row * c.width + col;
            differ += v !== before[at] && v !== after[at];
          }
        }
        fewest = Math.min(fewest, differ + c.width * c.height - w * h);
      }
    }
    return fewest;
  }, png);
};
// The browser shows the picture as it is. A look may still lose the race with a blinking
// cursor (two blinks between its reads, or the browser's frame on its way), so of a few
// looks in a row one must match exactly.
async function showsPicture(p) {
  const looks = [];
  while (looks.length < 5) {
    looks.push(await shownDiffers(p));
    if (looks.at(-1) === 0) return;
  }
  assert.fail(`pixels the screen shows otherwise than the picture, look by look: ${looks.join(', ')}`);
}

// The picture placed again for the page's size: the canvas's box 4:3, in the middle of the
// stage across (not still where the last size put it), and its pixels the box's, once a
// paint has followed.
const placedFor = (p, width) => p.waitForFunction((w) => {
  const c = document.getElementById('screen'), b = c.getBoundingClientRect(), r = window.devicePixelRatio;
  const s = document.getElementById('stage').getBoundingClientRect();
  return document.documentElement.clientWidth === w && Math.abs(b.width / b.height - 4 / 3) < 0.01 &&
    Math.abs(2 * (b.x - s.x) + b.width - s.width) <= 1 &&
    Math.abs(c.width - b.width * r) <= 1 && Math.abs(c.height - b.height * r) <= 1;
}, { timeout: 5000, polling: 50 }, width);

test('a resize keeps the 4:3 picture, letterboxed', async () => {
  await page.setViewport({ width: 600, height: 900, hasTouch: true });
  await placedFor(page, 600);
  const box = await (await page.$('#screen')).boundingBox();
  assert.ok(Math.abs(box.width / box.height - 4 / 3) < 0.01, `${box.width} x ${box.height}`);
  assert.ok(box.width <= 600.5 && box.x >= -0.5);
  await page.setViewport({ width: 1400, height: 800, hasTouch: true });
  await placedFor(page, 1400);
  const wide = await (await page.$('#screen')).boundingBox();
  assert.ok(Math.abs(wide.width / wide.height - 4 / 3) < 0.01, `${wide.width} x ${wide.height}`);
  assert.ok(wide.x > 100, 'bars at the sides');
  // The canvas has the page's own pixels of its place, and the whole picture again.
  const canvas = await canvasFit(page);
  assert.ok(canvas.fits && canvas.colours > 4 && canvas.black < 0.5, JSON.stringify(canvas));
  await showsPicture(page);
  await page.setViewport({ width: 1024, height: 800, hasTouch: true });
});

test('at a pixel ratio of 1.5 the canvas has the page\'s own pixels', async () => {
  const context = await browser.createBrowserContext();  // no kept game offered
  const p = await context.newPage();
  try {
    // Firefox's driver does not finish a navigation under an emulated ratio: set after.
    const ratio = { width: 1024, height: 800, deviceScaleFactor: 1.5 };
    if (isChromium) await p.setViewport(ratio);
    await p.goto(`http://127.0.0.1:${server.address().port}/`);
    if (!isChromium) await p.setViewport(ratio);
    await p.waitForFunction(() => window.zuvik && window.zuvik.ready, { timeout: 30000 });
    await p.waitForFunction(() => window.zuvik.text().includes('Hit SPACE to continue'), { timeout: 20000 });
    await p.waitForFunction(() => {
      const c = document.getElementById('screen'), b = c.getBoundingClientRect();
      return window.devicePixelRatio === 1.5 && c.width > 1100 && Math.abs(c.width - b.width * 1.5) <= 1;
    }, { timeout: 5000, polling: 50 });
    const canvas = await canvasFit(p);
    assert.equal(canvas.ratio, 1.5);
    assert.ok(canvas.fits && canvas.colours > 1 && canvas.w > 1100, JSON.stringify(canvas));
    await showsPicture(p);
  } finally {
    await context.close();
  }
});

test('Alt+Enter fills the screen with the picture and leaves it again', async () => {
  // The cursor on one of Black's men (10, on E6), where RETURN makes the panel answer.
  await page.focus('#screen');
  for (let i = 0; i < 20; ++i) {
    const [, column, row] = /Cursor:([A-J])(\d+)/.exec(await text());
    const dc = 5 - (column.charCodeAt(0) - 64), dr = 6 - Number(row);
    if (!dc && !dr) break;
    const was = /Cursor:\S+/.exec(await text())[0];
    await page.keyboard.press(dr > 0 ? 'Numpad2' : dr < 0 ? 'Numpad8' : dc > 0 ? 'Numpad6' : 'Numpad4');
    await page.waitForFunction((w) => !window.zuvik.text().includes(w), { timeout: 5000, polling: 50 }, was);
  }
  await waitForText('Cursor:E6 =10');
  // The panel only: the board's flashing cursor shows in the read-back too.
  const panel = async () => (await text()).split('\n').map((line) => [...line].slice(58).join('')).join('\n');
  const before = await panel();
  for (let i = 0; i < 2; ++i) {
    await page.keyboard.down('Alt');
    await page.keyboard.press('Enter');
    await page.keyboard.up('Alt');
    await page.waitForFunction((on) => (document.fullscreenElement?.id === 'stage') === on, { timeout: 5000 }, i === 0);
  }
  assert.equal(await panel(), before, 'the game saw RETURN');
  // Had the game seen RETURN, the next key would choose a direction; it moves the cursor,
  // and the panel shows no move entry.
  await page.keyboard.press('Numpad6');
  await waitForText('Cursor:F6', 5000);
  assert.doesNotMatch(await text(), /Select Direction|MUST JUMP/, 'the game saw RETURN');
  await page.keyboard.press('Numpad4');
  await waitForText('Cursor:E6 =10', 5000);
  // RETURN alone is the game's: the panel answers it (a move entry, or a capture to make).
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => /Select Direction|MUST JUMP/.test(window.zuvik.text()), { timeout: 5000 });
});

// The page's own files (not the build's folder below them) in a folder of their own.
function copySite(to) {
  fs.mkdirSync(to, { recursive: true });
  for (const name of fs.readdirSync(site))
    if (!name.startsWith('.') && fs.statSync(path.join(site, name)).isFile()) fs.copyFileSync(path.join(site, name), path.join(to, name));
  return to;
}

// A plain static server that sends no special headers, on the given port (0: any).
async function plainServer(dir, port = 0) {
  const child = spawn('python3', ['-u', '-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', dir],
    { stdio: ['ignore', 'pipe', 'ignore'] });
  const url = await new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = /port (\d+)/.exec(out);
      if (m) resolve(`http://127.0.0.1:${m[1]}/`);
    });
    child.on('exit', (code) => reject(new Error(`python3 -m http.server exited with ${code}`)));
  });
  const stop = () => new Promise((resolve) => {
    if (child.exitCode !== null) return resolve();
    child.once('exit', resolve);
    child.kill();
  });
  return { url, stop };
}

// The page's state once it has started or given up; it may load itself again on the way
// (the service worker's first visit), so each look may meet a page being replaced.
async function settled(p, timeout = 30000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const state = await p.evaluate(() => window.zuvik && (window.zuvik.ready || window.zuvik.error || window.zuvik.offer) &&
      { error: window.zuvik.error, build: window.zuvik.build, isolated: window.crossOriginIsolated }).catch(() => null);
    if (state) return state;
    assert.ok(Date.now() < deadline, 'the page neither started nor said why');
    await new Promise((r) => setTimeout(r, 50));
  }
}

// body(p) with a page of a browser context of its own (so no game kept by another test
// is offered), on the served game and settled; the context is closed after.
async function inOwnContext(viewport, body) {
  const context = await browser.createBrowserContext();
  try {
    const p = await context.newPage();
    await p.setViewport(viewport);
    await p.goto(`http://127.0.0.1:${server.address().port}/`);
    await settled(p);
    await body(p);
  } finally {
    await context.close();
  }
}

// From the notice to a made move (11-15) by keys, as a player starts.
async function playOpening(p) {
  const see = (needle) => p.waitForFunction((n) => window.zuvik.text().includes(n), { timeout: 20000, polling: 50 }, needle);
  await see('Hit SPACE to continue');
  await p.keyboard.press(' ');
  await see('Hit SPACE to play');
  await p.keyboard.press(' ');
  await see('Cursor:D4');
  await p.keyboard.press('Numpad2');
  await p.keyboard.press('Numpad1');
  await see('Cursor:C6 =11');
  await p.keyboard.press('Enter');
  await see('Select Direction');
  await p.keyboard.press('Numpad9');
  await see('Move:11-15');
}

// What the service worker keeps: its caches' names and the files in each.
const kept = (p) => p.evaluate(async () => {
  const out = {};
  for (const name of await caches.keys()) out[name] = (await (await caches.open(name)).keys()).length;
  return out;
});

test('from a plain static server the service worker isolates the page: it plays, then offline, then a new build', async () => {
  const dir = copySite(path.join(tmp, 'static'));
  let server = await plainServer(dir);
  const context = await browser.createBrowserContext();
  try {
    const p = await context.newPage();
    await p.goto(server.url);
    assert.deepEqual(await settled(p), { error: null, build: fs.readFileSync(path.join(dir, 'build.txt'), 'utf8').trim(), isolated: true });
    await playOpening(p);
    // Every file of the build kept, in one cache.
    const files = JSON.parse(/const FILES = (\[.*\]);/.exec(fs.readFileSync(path.join(dir, 'sw.js'), 'utf8'))[1]);
    await p.waitForFunction((n) => caches.keys().then(async (names) => names.length === 1 &&
      (await (await caches.open(names[0])).keys()).length === n), { timeout: 20000, polling: 100 }, files.length);
    await p.close();

    // The server stopped: the page loads from what the worker kept, and plays.
    const port = new URL(server.url).port;
    await server.stop();
    const offline = await context.newPage();
    await offline.goto(server.url);
    assert.equal((await settled(offline)).error, null);
    await playOpening(offline);
    await offline.close();

    // A new build on the server: the next visit runs it, all of it.
    fs.appendFileSync(path.join(dir, 'zuvik.css'), '/* a new build */\n');
    execFileSync(process.execPath, [path.join(root, 'web', 'stamp.mjs'), dir]);
    const newBuild = fs.readFileSync(path.join(dir, 'build.txt'), 'utf8').trim();
    server = await plainServer(dir, port);
    const next = await context.newPage();
    await next.goto(server.url);
    const deadline = Date.now() + 30000;
    while ((await settled(next)).build !== newBuild) {
      assert.ok(Date.now() < deadline, 'the new build was not taken up');
      await new Promise((r) => setTimeout(r, 100));
    }
    assert.match(await next.evaluate(() => fetch('zuvik.css').then((r) => r.text())), /a new build/);
    await next.waitForFunction(() => caches.keys().then((names) => names.length === 1), { timeout: 10000, polling: 100 });
    assert.deepEqual(Object.values(await kept(next)), [files.length]);
    await playOpening(next);
    await next.close();
  } finally {
    await context.close();
    await server.stop();
  }
});

test('Chromium finds the page installable', { skip: !isChromium && 'Chromium only' }, async () => {
  const p = await browser.newPage();  // not in a separate context: that counts as incognito
  try {
    await p.goto(`http://127.0.0.1:${server.address().port}/`);
    await settled(p);
    const cdp = await p.createCDPSession();
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    // The worker in control, as it is from the first visit on.
    await p.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000, polling: 100 });
    assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
  } finally {
    await p.close();
  }
});

test('without service workers, from a plain server, the page says what is missing', async () => {
  const plain = await plainServer(copySite(path.join(tmp, 'plain')));
  const context = await browser.createBrowserContext();
  try {
    const p = await context.newPage();
    await p.evaluateOnNewDocument(() => Object.defineProperty(navigator, 'serviceWorker', { value: undefined }));
    await p.goto(plain.url);
    await p.waitForFunction(() => window.zuvik && window.zuvik.error, { timeout: 10000 });
    assert.equal(await p.evaluate(() => window.zuvik.error), 'no-shared-memory');
    assert.match(await p.$eval('#notice-text', (e) => e.textContent), /Cross-Origin-Embedder-Policy/);
    assert.equal(await p.$eval('#notice', (e) => e.hidden), false);
    await p.close();
  } finally {
    await context.close();
    await plain.stop();
  }
});

test('opened as a file, the page says it must be served', async () => {
  const p = await browser.newPage();
  try {
    await p.goto(pathToFileURL(path.join(site, 'index.html')).href);
    await p.waitForSelector('#notice:not([hidden])', { timeout: 10000 });
    assert.match(await p.$eval('#notice-text', (e) => e.textContent), /must be served.*scripts\/web\.sh/);
  } finally {
    await p.close();
  }
});

test('without Atomics.waitAsync the page looks on a timer and still follows the game', async () => {
  const context = await browser.createBrowserContext();  // no kept game offered
  const p = await context.newPage();
  try {
    await p.evaluateOnNewDocument(() => delete Atomics.waitAsync);
    await p.goto(`http://127.0.0.1:${server.address().port}/`);
    await p.waitForFunction(() => window.zuvik && window.zuvik.ready, { timeout: 30000 });
    await p.waitForFunction(() => window.zuvik.text().includes('Hit SPACE to continue'), { timeout: 20000 });
    await p.keyboard.press(' ');
    await p.waitForFunction(() => window.zuvik.text().includes('Hit SPACE to play'), { timeout: 20000 });
    // The title's border moves by itself, long after the key: the page must see that too.
    const screen = () => p.evaluate(() => {
      let sum = 0;
      for (let y = 0; y < 350; y += 2) for (let x = 0; x < 640; x += 2) sum = (sum * 31 + window.zuvik.pixel(x, y)) | 0;
      return sum;
    });
    const first = await screen();
    await until(async () => (await screen()) !== first, 'the title screen seen again');
  } finally {
    await context.close();
  }
});

test('Ctrl-C ends the program; the page says so and starts it again', async () => {
  await page.focus('#screen');
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyC');
  await page.keyboard.up('Control');
  await page.waitForFunction(() => !window.zuvik.running(), { timeout: 10000 });
  await page.waitForSelector('#notice:not([hidden])', { timeout: 5000 });
  assert.match(await page.$eval('#notice-text', (e) => e.textContent), /ended/);
  await shot('ended');
  await page.click('#restart');
  await waitForText('Hit SPACE to continue');
  assert.equal(await page.evaluate(() => window.zuvik.running()), true);
  assert.equal(await page.$eval('#notice', (e) => e.hidden), true);
  await expectNativeText([]);
});

test('touch: a tap is a left click, a long press holds the right button', async () => {
  await page.keyboard.press(' ');
  await waitForText('Hit SPACE to play');
  await page.keyboard.press(' ');
  await waitForText('Cursor:D4');
  const tap = async (n) => {
    await page.touchscreen.tap(...(await pagePoint(...squareCentre(n))));
    await sleep(400);  // paces the taps, as a player's
  };
  await tap(9);
  await waitForText('Select Direction');
  await tap(13);
  await waitForText('Move:9-13');
  await page.waitForFunction(() => window.zuvik.text().includes('BLACK move.'), { timeout: 30000, polling: 100 });
  assert.equal(await isEmpty(13), false);
  await page.touchscreen.touchStart(...(await pagePoint(40, 17)));
  await waitForText('Help Screen (F10)', 3000);
  await page.touchscreen.touchMove(...(await pagePoint(40, 33)));
  await sleep(300);  // paces the lift: the program follows the finger now and then
  await page.touchscreen.touchEnd();
  await waitForText('Try THESE!');
  await page.keyboard.press(' ');
});

test('a phone by touch alone: on-screen keys from the notice to a made move, beside the picture', async () => {
  await inOwnContext({ width: 390, height: 844, hasTouch: true, isMobile: true }, async (p) => {
    const see = (needle) => p.waitForFunction((n) => window.zuvik.text().includes(n), { timeout: 20000, polling: 50 }, needle);
    await see('Hit SPACE to continue');
    // A tap on the picture shows the keys.
    const box = await (await p.$('#screen')).boundingBox();
    await p.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    await p.waitForSelector('#keys:not([hidden])', { timeout: 5000 });
    const names = await p.$$eval('#keys button[data-key]', (bs) => bs.map((b) => b.dataset.key));
    for (const n of ['SPACE', 'RETURN', 'ESC', 'HOME', 'PGUP', 'END', 'PGDN', '+', '-', 'u', 'g',
      ...Array.from({ length: 10 }, (_, i) => `F${i + 1}`)]) assert.ok(names.includes(n), `key ${n}`);
    // Finger-sized, on the page, and clear of the picture.
    const picture = await (await p.$('#screen')).boundingBox();
    for (const b of await p.$$('#keys button[data-key]')) {
      const r = await b.boundingBox();
      assert.ok(r.width >= 40 && r.height >= 40, `${JSON.stringify(r)} is finger-sized`);
      assert.ok(r.x >= 0 && r.x + r.width <= 390.5 && r.y + r.height <= 844.5, 'on the page');
      assert.ok(r.y >= picture.y + picture.height - 0.5 || r.x >= picture.x + picture.width - 0.5, 'not on the picture');
    }
    assert.ok(picture.width > 380, `the picture keeps the width: ${picture.width}`);
    await shot('phone-keys', p);
    const tapKey = async (name) => {
      const r = await (await p.$(`#keys button[data-key="${name}"]`)).boundingBox();
      await p.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
    };
    await tapKey('SPACE');
    await see('Hit SPACE to play');
    await tapKey('SPACE');
    await see('Cursor:D4');
    // The move by taps on the board: the man on 11, then 15.
    for (const n of [11, 15]) {
      await p.touchscreen.tap(...(await pagePoint(...squareCentre(n), p)));
      await p.waitForFunction((m) => window.zuvik.text().includes(m), { timeout: 5000, polling: 50 },
        n === 11 ? 'Select Direction' : 'Move:11-15');
    }
    await p.waitForFunction(() => window.zuvik.text().includes('BLACK move.'), { timeout: 30000, polling: 100 });
    await shot('phone-move', p);
    // The Keys button hides them again.
    const toggle = await (await p.$('#show-keys')).boundingBox();
    await p.touchscreen.tap(toggle.x + toggle.width / 2, toggle.y + toggle.height / 2);
    await p.waitForSelector('#keys[hidden]', { timeout: 5000 });
  });
});

test('on a desktop the keys wait behind the Keys button', async () => {
  await inOwnContext({ width: 1024, height: 800 }, async (p) => {
    assert.equal(await p.$eval('#keys', (e) => e.hidden), true);
    await p.click('#show-keys');
    assert.equal(await p.$eval('#keys', (e) => e.hidden), false);
    assert.equal(await p.evaluate(() => document.activeElement.id), 'screen', 'the game keeps the focus');
    await shot('desktop-keys', p);
  });
});

test('the page keeps its games: reloaded mid-game it offers the game, which plays on; Games downloads them', async () => {
  await inOwnContext({ width: 1024, height: 800 }, async (p) => {
    assert.equal(await p.evaluate(() => window.zuvik.offer), false, 'nothing offered on a first visit');
    await playOpening(p);
    await p.waitForFunction(() => (localStorage.getItem('zuvik.current') || '').includes('11-15'), { timeout: 10000, polling: 50 });
    // Left mid-game (the computer may be thinking): the next visit offers the game.
    await p.reload();
    await settled(p);
    assert.equal(await p.evaluate(() => window.zuvik.offer), true);
    assert.match(await p.$eval('#notice-text', (e) => e.textContent), /game in progress/);
    await p.click('#play-on');
    // The display's question as ever, then straight into the kept game.
    await p.waitForFunction(() => window.zuvik.ready && window.zuvik.text().includes('Hit SPACE to continue'), { timeout: 20000, polling: 50 });
    await p.keyboard.press(' ');
    // Left while the computer was to move, the game waits for "g" (go) to let it play on.
    await p.waitForFunction(() => /(WHITE|BLACK) move\./.test(window.zuvik.text()), { timeout: 20000, polling: 50 });
    if ((await p.evaluate(() => window.zuvik.text())).includes('WHITE move.')) await p.keyboard.press('g');
    await p.waitForFunction(() => window.zuvik.text().includes('BLACK move.'), { timeout: 30000, polling: 100 });
    // On the board as it was, and the computer's reply made: the game plays on.
    assert.equal(await isEmpty(11, p), true);
    assert.equal(await isEmpty(15, p), false);
    let whiteGone = 0;
    for (let n = 21; n <= 32; ++n) whiteGone += await isEmpty(n, p);
    assert.equal(whiteGone, 1, "one of White's men has moved");
    // Left by ESC: among the games left, and downloaded as one PDN file.
    await p.focus('#screen');
    await p.keyboard.press('Escape');
    await p.waitForFunction(() => (localStorage.getItem('zuvik.games') || '').includes('11-15'), { timeout: 10000, polling: 50 });
    const { name, bytes } = await download(p, '#games');
    assert.match(name, /^zuvik-games-\d{8}-\d{6}\.pdn$/);
    const pdn = bytes.toString();
    assert.match(pdn, /\[Event "ZUVIK game"\]/);
    assert.match(pdn, /11-15/);
    assert.equal(pdn.match(/\[Event /g).length, 1, 'the game once');
    // Left, it is no longer offered.
    await p.reload();
    await settled(p);
    assert.equal(await p.evaluate(() => window.zuvik.offer), false);
  });
});

test('no console errors nor deprecation warnings', () => {
  assert.deepEqual(problems, []);
});
