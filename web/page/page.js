// The page: starts the program, shows its frames, feeds it keys, mouse and touch,
// plays its speaker, and offers fullscreen, a screenshot and the sound settings.
import { NAMED_KEYS, pcKeyFor } from './keys.js';
import { Pointer } from './pointer.js';
import { Records } from './records.js';
import { Speaker } from './sound.js';
import { View } from './view.js';

const FAST_POLL_MS = 15, ACTIVE_MS = 500, AUDIO_POLL_MS = 250, NO_WAKE_POLL_MS = 100;

const SLIDER_KEYS = new Set(['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Home', 'End', 'PageUp', 'PageDown']);

const $ = (id) => document.getElementById(id);
const stage = $('stage'), canvas = $('screen');

function showNotice(text, restart) {
  $('notice-text').textContent = text;
  $('restart').hidden = !restart;
  $('offer').hidden = true;
  $('notice').hidden = false;
}

function loadSettings() {
  try {
    const volume = Number(localStorage.getItem('zuvik.volume'));
    return {
      volume: localStorage.getItem('zuvik.volume') !== null && volume >= 0 && volume <= 100 ? volume : 40,
      muted: localStorage.getItem('zuvik.muted') === '1',
    };
  } catch {
    return { volume: 40, muted: false };  // storage may be refused; the defaults do
  }
}

function saveSettings(volume, muted) {
  try {
    localStorage.setItem('zuvik.volume', String(volume));
    localStorage.setItem('zuvik.muted', muted ? '1' : '0');
  } catch {
    // not kept then
  }
}

function toggleFullscreen() {
  if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  else if (stage.requestFullscreen) stage.requestFullscreen().catch(() => {});
}

function download(blob, name) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 1000);
}

function stampNow() {
  const d = new Date(), two = (n) => String(n).padStart(2, '0');
  return `${d.getFullYear()}${two(d.getMonth() + 1)}${two(d.getDate())}-` +
    `${two(d.getHours())}${two(d.getMinutes())}${two(d.getSeconds())}`;
}

// The page's service worker keeps its files for offline play and, where the server does
// not send the isolating headers, adds them: the first visit then loads the page once
// more, under the worker. 'isolated', 'reloading' or 'unsupported'.
const RELOADED = 'zuvik.isolation-reload';
async function isolation() {
  const workers = navigator.serviceWorker;
  const registered = workers ? workers.register('sw.js').catch((error) => {
    console.info('zuvik: no service worker (' + error.message + ')');
    return null;
  }) : Promise.resolve(null);
  if (window.crossOriginIsolated && typeof SharedArrayBuffer !== 'undefined') {
    sessionStorage.removeItem(RELOADED);
    return 'isolated';
  }
  // Once only: a page still not isolated under its worker is a browser that will not.
  if (!workers || !(await registered) || sessionStorage.getItem(RELOADED)) return 'unsupported';
  await workers.ready;  // loaded again, the page is the worker's
  sessionStorage.setItem(RELOADED, '1');
  location.reload();
  return 'reloading';
}

async function main() {
  const api = { ready: false, error: null, build: null, offer: false };
  window.zuvik = api;
  if (location.protocol === 'file:') {
    api.error = 'opened-as-file';  // the page's inline script says so
    return;
  }
  const isolating = await isolation();
  if (isolating === 'reloading') return;
  if (isolating !== 'isolated') {
    api.error = 'no-shared-memory';
    showNotice('ZUVIK needs SharedArrayBuffer, which this browser gives a page only when it is ' +
      'isolated: served with the headers "Cross-Origin-Opener-Policy: same-origin" and ' +
      '"Cross-Origin-Embedder-Policy: require-corp", or over https (or from localhost) in a ' +
      'browser with service workers, where the page\'s own worker adds them. Serve it with ' +
      'scripts/web.sh, or add those headers to your web server.', false);
    return;
  }
  // A new build's worker takes over while this page runs the old one: before the player
  // has done anything the page starts again on the new build; after, the next visit does.
  let touched = false;
  for (const type of ['keydown', 'pointerdown'])
    window.addEventListener(type, () => (touched = true), { capture: true, once: true });
  if (navigator.serviceWorker && navigator.serviceWorker.controller) {
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (!touched) location.reload();
    });
  }
  api.build = await fetch('build.txt').then((r) => (r.ok ? r.text() : null), () => null)
    .then((t) => (t ? t.trim() : null));
  const module = await createZuvik();
  const records = new Records(module.FS, (problem) => {
    $('title').textContent = `ZUVIK: ${problem}`;
    console.warn('zuvik: ' + problem);
  });
  records.restore();
  const view = new View(module, stage, canvas, () => schedule(0));
  const speaker = new Speaker(module);
  const settings = loadSettings();
  $('volume').value = settings.volume;
  $('sound').checked = !settings.muted;
  const applySound = () => {
    const volume = Number($('volume').value), muted = !$('sound').checked;
    speaker.set(volume, muted);
    saveSettings(volume, muted);
  };
  speaker.set(settings.volume, settings.muted);
  $('volume').addEventListener('input', applySound);
  // Let go after a drag, the focus goes back to the game.
  $('volume').addEventListener('pointerup', () => canvas.focus());
  $('sound').addEventListener('change', applySound);

  const send = (x, y, w, h, buttons) => module._zuvik_mouse(x, y, w, h, buttons);
  new Pointer(view, send, () => speaker.start());

  // The on-screen keys: shown once the page is used by touch (or on a device with no
  // other pointer), and by the Keys button. A key acts as the finger comes down and
  // takes no focus.
  const keysPanel = $('keys');
  const showKeys = (on) => {
    keysPanel.hidden = !on;
    $('show-keys').setAttribute('aria-pressed', String(on));
  };
  if (matchMedia('(pointer: coarse)').matches && !matchMedia('(any-pointer: fine)').matches) showKeys(true);
  let touchSeen = false;
  // As the first touch ends, so that the tap lands where it was aimed.
  window.addEventListener('pointerup', (e) => {
    if (e.pointerType !== 'touch' || touchSeen) return;
    touchSeen = true;
    if (e.target !== $('show-keys')) showKeys(true);
  });
  const pressNamed = (name) => {
    const key = NAMED_KEYS[name];
    if (!key) return;
    speaker.start();
    module._zuvik_key(key[0], key[1]);
  };
  for (const button of keysPanel.querySelectorAll('button[data-key]')) {
    button.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      pressNamed(button.dataset.key);
    });
    // Pressed by other means than a pointer (an assistive tool): the same.
    button.addEventListener('click', (e) => {
      if (e.detail === 0) pressNamed(button.dataset.key);
    });
  }

  window.addEventListener('keydown', (e) => {
    if (!$('offer').hidden) return;  // the offer's buttons take the keys
    // Every key is the game's whatever control of ours has the focus, but for the keys
    // that move the volume control while it has it.
    if (e.target === $('volume') && SLIDER_KEYS.has(e.key)) return;
    if (e.altKey && e.key === 'Enter') {
      e.preventDefault();
      toggleFullscreen();
      return;
    }
    const key = pcKeyFor(e);
    if (!key) return;
    e.preventDefault();  // F1, F5, Backspace, Ctrl-F and the like are the game's here
    speaker.start();
    module._zuvik_key(key[0], key[1]);
  });

  const shot = async () => download(await view.screenshotBlob(), `zuvik-${stampNow()}.png`);
  const refocus = (fn) => () => {
    fn();
    canvas.focus();
  };
  $('fullscreen').addEventListener('click', refocus(toggleFullscreen));
  $('show-keys').addEventListener('click', refocus(() => showKeys(keysPanel.hidden)));
  $('screenshot').addEventListener('click', refocus(shot));
  $('games').addEventListener('click', refocus(() => {
    records.save();
    download(new Blob([records.all()], { type: 'application/x-chess-pdn' }), `zuvik-games-${stampNow()}.pdn`);
  }));
  window.addEventListener('pagehide', () => records.save());
  $('restart').addEventListener('click', refocus(() => {
    $('notice').hidden = true;
    module._zuvik_start();
    wasRunning = true;
  }));

  // The program wakes the page when it has a new frame or a sound; besides, the page
  // looks often for a moment after the user acts (the pointer follows the mouse), at the
  // text cursor's blinks and, while the audio runs, now and then to let it rest when
  // quiet. A game waiting for a key thus costs nothing between its cursor's flashes.
  let painted = 0;  // the view's updates, for the tests to wait on
  let relayout = true, lastInput = -Infinity, timer = 0, due = Infinity, wasRunning = false, written = -1;
  const schedule = (ms) => {
    const at = performance.now() + ms;
    if (timer && at >= due) return;
    clearTimeout(timer);
    due = at;
    timer = setTimeout(poll, ms);
  };
  new ResizeObserver(() => {
    relayout = true;
    schedule(0);
  }).observe(stage);
  document.addEventListener('fullscreenchange', () => {
    relayout = true;
    schedule(0);
  });
  // A new pixel ratio (the window moved to another screen) leaves the stage's size as it
  // was, so the observer above does not see it.
  const watchRatio = () => {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener('change', () => {
      relayout = true;
      schedule(0);
      watchRatio();
    }, { once: true });
  };
  watchRatio();
  const poll = () => {
    timer = 0;
    due = Infinity;
    const now = performance.now();
    const fresh = view.update(now, relayout);
    if (fresh) ++painted;
    const audioRunning = speaker.pump();
    relayout = false;
    const running = module._zuvik_running() === 1;
    // The program says when it has written its games (and wakes the page then).
    const writes = module._zuvik_records_written();
    if (writes !== written || !running) records.save();
    written = writes;
    if (wasRunning && !running) showNotice('The game has ended.', true);
    wasRunning = running;
    if (now - lastInput < ACTIVE_MS) schedule(FAST_POLL_MS);
    const blink = module._zuvik_next_blink(now);
    if (blink >= 0) schedule(blink);
    if (audioRunning) schedule(AUDIO_POLL_MS);
    if (typeof Atomics.waitAsync !== 'function') schedule(NO_WAKE_POLL_MS);
  };
  // The program adds to a word in its memory when the page should look; the page waits
  // on it, and looks at once when woken: no second task for a timer (a blinking cursor
  // wakes the page for nothing else). A browser without Atomics.waitAsync looks on a
  // timer instead.
  const word = module._zuvik_wake_word() >> 2;
  const waitForWake = () => {
    const w = Atomics.waitAsync(module.HEAP32, word, Atomics.load(module.HEAP32, word));
    const woken = () => {
      waitForWake();
      clearTimeout(timer);  // what it was set for, the look below sets again
      poll();
    };
    if (w.async) w.value.then(woken);
    else woken();
  };
  if (typeof Atomics.waitAsync === 'function') waitForWake();
  const inputCame = () => {
    lastInput = performance.now();
    schedule(0);
  };
  for (const type of ['keydown', 'keyup', 'pointerdown', 'pointermove', 'pointerup', 'resize'])
    window.addEventListener(type, inputCame, { capture: true, passive: true });

  Object.assign(api, {
    text: () => module.UTF8ToString(module._zuvik_text()),
    pixel: (x, y) => module._zuvik_pixel(x, y),
    running: () => module._zuvik_running() === 1,
    exitStatus: () => module._zuvik_exit_status(),
    sound: () => speaker.state(),
    games: () => records.all(),
    painted: () => painted,
    viewPixels: () => Array.from(view.pixels()),
    tiles: () => view.tileBoxes(),
    screenshot: () => view.screenshotBlob(),
    redraw: () => {
      module._zuvik_redraw();
      schedule(0);
    },
  });
  // The game in progress when the page was last left is offered first.
  if (records.inProgress()) {
    showNotice('A game in progress was kept from your last visit.', false);
    $('offer').hidden = false;
    api.offer = true;
    $('play-on').focus();
    const playOn = await new Promise((resolve) => {
      $('play-on').addEventListener('click', () => resolve(true), { once: true });
      $('new-game').addEventListener('click', () => resolve(false), { once: true });
    });
    $('notice').hidden = true;
    $('offer').hidden = true;
    api.offer = false;
    if (!playOn || !module._zuvik_resume_kept()) records.setAside();
  }
  module._zuvik_start();
  wasRunning = true;
  poll();
  canvas.focus();
  api.ready = true;
}

main().catch((error) => {
  window.zuvik.error = String(error);
  showNotice('ZUVIK could not start: ' + error, false);
  console.error(error);
});
