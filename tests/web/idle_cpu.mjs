// How much of a core the page uses while the game waits for a key, as Chromium's own
// process metrics (SystemInfo.getProcessInfo) count it: every process of the browser, and
// the page's share of it: the page's renderer (with the program's Worker and the page's
// service worker) whole, and of every other process (GPU, browser, Chromium's own UI
// renderer, services) what it spends beyond the same process of a second Chromium that
// shows a blank tab over the same seconds. Of the renderer, what the page's own thread
// spends (Performance.getMetrics): all its tasks, and its script; where /proc shows them
// (Linux), the threads of the renderer and the GPU process by name.
// ZUVIK_BROWSER=firefox measures Firefox: its processes as /proc counts them.
//   node idle_cpu.mjs [SITE_DIR] [SECONDS] [SETTLE_SECONDS]
// (each screen is measured for SECONDS after SETTLE_SECONDS, 20 and 3 by default)
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { serve } from '../../web/serve.mjs';
import { isChromium, launchBrowser, openGame } from './browser.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.resolve(process.argv[2] || path.join(root, 'build-web'));
const seconds = Number(process.argv[3] || 20);
const settleMs = 1000 * Number(process.argv[4] || 3);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const server = await serve(site, 0);
const browser = await launchBrowser();
const page = await openGame(browser, server);
const sleep2 = sleep;
const ticksPerSecond = 100;  // /proc counts CPU time in these
// Firefox has no such metrics over its driver: there every process of the browser's tree
// is counted from /proc (Linux), by process name.
const treeTicks = () => {
  const parents = new Map();
  for (const id of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const stat = fs.readFileSync(`/proc/${id}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(id), { parent: Number(fields[1]), name: stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')')),
        ticks: Number(fields[11]) + Number(fields[12]) });
    } catch {
      // gone
    }
  }
  const inTree = (id) => {
    for (let at = id, hops = 0; at > 1 && hops < 50; at = parents.get(at)?.parent ?? 0, ++hops)
      if (at === browser.process().pid) return true;
    return false;
  };
  const out = {};
  for (const [id, p] of parents) if (inTree(id)) out[p.name] = (out[p.name] || 0) + p.ticks;
  return out;
};
let measure, blank = null;
if (!isChromium) {
  measure = async (label) => {
    await sleep2(settleMs);
    const a = treeTicks();
    await sleep2(seconds * 1000);
    const b = treeTicks();
    const parts = Object.keys(b).map((k) => [k, (100 * (b[k] - (a[k] || 0))) / ticksPerSecond / seconds])
      .filter(([, v]) => v > 0).sort((x, y) => y[1] - x[1]);
    const total = parts.reduce((sum, [, v]) => sum + v, 0);
    console.log(`${label} (firefox): ${total.toFixed(2)} % of a core (${parts.map(([k, v]) => `${k} ${v.toFixed(2)} %`).join(', ')})`);
  };
} else {
const cdp = await browser.target().createCDPSession();
// The blank tab's browser, run beside the page's so that both see the machine as busy.
blank = await launchBrowser();
await (await blank.newPage()).setViewport({ width: 1024, height: 800 });
const blankCdp = await blank.target().createCDPSession();
// Chromium's own user interface has a renderer of its own (headless too): it is not the
// page's, and is named apart (it works now and then for the new profile, not the page).
const UI = 'ui-renderer';
const kindOf = (p) => {
  if (p.type !== 'renderer') return p.type;
  try {
    // (Chromium rewrites its command line as one string of words, for the process's title)
    return /(^|[\s\0])--top-chrome-webui([\s\0]|$)/.test(fs.readFileSync(`/proc/${p.id}/cmdline`, 'utf8')) ? UI : p.type;
  } catch {
    return p.type;  // no /proc here
  }
};
const cpuByType = async (session = cdp) => {
  const { processInfo } = await session.send('SystemInfo.getProcessInfo');
  const out = {};
  for (const p of processInfo) out[kindOf(p)] = (out[kindOf(p)] || 0) + p.cpuTime;
  return out;
};
const pageCdp = await page.createCDPSession();
await pageCdp.send('Performance.enable');
const pageThread = async () => {
  const { metrics } = await pageCdp.send('Performance.getMetrics');
  return Object.fromEntries(metrics.map((m) => [m.name, m.value]));
};
// CPU ticks of every thread of the given processes, by process type and thread name.
const threadTicks = (processes) => {
  const out = {};
  for (const p of processes) {
    let tasks = [];
    try {
      tasks = fs.readdirSync(`/proc/${p.id}/task`);
    } catch {
      continue;  // no /proc here
    }
    for (const t of tasks) {
      try {
        const stat = fs.readFileSync(`/proc/${p.id}/task/${t}/stat`, 'utf8');
        const name = stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')'));
        const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
        const key = `${kindOf(p)}/${name}`;
        out[key] = (out[key] || 0) + Number(fields[11]) + Number(fields[12]);
      } catch {
        // the thread ended
      }
    }
  }
  return out;
};
const watched = (await cdp.send('SystemInfo.getProcessInfo')).processInfo.filter(
  (p) => p.type === 'renderer' || p.type === 'GPU');
measure = async (label) => {
  await sleep(settleMs);  // let the screen settle
  const a = await cpuByType(), pa = await pageThread(), ta = threadTicks(watched), ba = await cpuByType(blankCdp);
  await sleep(seconds * 1000);
  const b = await cpuByType(), pb = await pageThread(), tb = threadTicks(watched), bb = await cpuByType(blankCdp);
  const share = (name) => ((100 * (pb[name] - pa[name])) / seconds).toFixed(2);
  const parts = Object.keys(b).map((t) => `${t} ${((100 * (b[t] - (a[t] || 0))) / seconds).toFixed(2)} %`);
  const total = Object.keys(b).reduce((s, t) => s + b[t] - (a[t] || 0), 0);
  const ui = (b[UI] || 0) - (a[UI] || 0);
  const spent = (x, y, t) => (y[t] || 0) - (x[t] || 0);
  const blankTotal = Object.keys(bb).reduce((sum, t) => sum + spent(ba, bb, t), 0);
  const pct = (v) => `${((100 * v) / seconds).toFixed(2)} %`;
  // The page's share: its renderer, and what each other process spends beyond the blank's.
  const beyond = Object.keys(b).filter((t) => t !== 'renderer')
    .map((t) => [t, Math.max(0, spent(a, b, t) - spent(ba, bb, t))]);
  const pageShare = spent(a, b, 'renderer') + beyond.reduce((sum, [, v]) => sum + v, 0);
  console.log(`${label}: ${pct(total)} of a core, ${pct(total - ui)} without the ${UI} (${parts.join(', ')}); ` +
    `page thread ${share('TaskDuration')} %, of it script ${share('ScriptDuration')} % ` +
    '(Chromium leaves out the script an Atomics.waitAsync wake runs, where the page takes the frames)');
  console.log(`  the page's share ${pct(pageShare)} (renderer ${pct(spent(a, b, 'renderer'))}, beyond the blank tab's: ` +
    `${beyond.filter(([, v]) => v > 0).map(([t, v]) => `${t} ${pct(v)}`).join(', ')}); ` +
    `the blank tab's Chromium ${pct(blankTotal)} (${Object.keys(bb).map((t) => `${t} ${pct(spent(ba, bb, t))}`).join(', ')})`);
  const threads = Object.keys(tb)
    .map((k) => [k, (100 * (tb[k] - (ta[k] || 0))) / ticksPerSecond / seconds])
    .filter(([, share]) => share > 0)
    .sort((x, y) => y[1] - x[1]);
  if (threads.length) console.log(`  threads: ${threads.map(([k, v]) => `${k} ${v.toFixed(2)} %`).join(', ')}`);
};
}
await measure('notice page (text mode, blinking cursor)');
await page.keyboard.press(' ');
await sleep(2000);
await page.keyboard.press(' ');
await page.waitForFunction(() => window.zuvik.text().includes('Cursor:'), { timeout: 20000 });
await measure('board, waiting for a move');
await browser.close();
if (blank) await blank.close();
server.close();
