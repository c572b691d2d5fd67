// The speaker through Web Audio: an AudioWorklet plays what the program's speaker
// thread writes to shared memory. Browsers start sound only after a key or a click, so
// the nodes are made then; without a usable audio device the game plays on silently.

// Kept in hand by the worklet: about 8 ms; more than about 40 ms waiting is skipped.
const IN_HAND_S = 0.008, MOST_S = 0.04;

export class Speaker {
  constructor(module) {
    this.module = module;
    this.context = null;
    this.node = null;
    this.failed = false;
    this.volume = 40;
    this.muted = false;
    // The worklet's code is fetched with the page's other files, so that a later build
    // (its service worker taking over) cannot bring a worklet that does not match.
    this.code = fetch('speaker-worklet.js').then((r) => {
      if (!r.ok) throw new Error(`speaker-worklet.js: ${r.status}`);
      return r.text();
    }).then((text) => URL.createObjectURL(new Blob([text], { type: 'text/javascript' })));
    this.code.catch(() => {});
  }

  // Called on every key and click: the first one starts the sound.
  start() {
    if (this.context || this.failed) {
      if (this.context && this.context.state === 'suspended') this.context.resume().catch(() => {});
      return;
    }
    try {
      this.context = new AudioContext({ latencyHint: 'interactive' });
    } catch (error) {
      return this.fail(error);
    }
    this.starting = this.connect(this.context).catch((error) => this.fail(error));
    this.apply();
  }

  async connect(context) {
    const url = await this.code;
    await context.audioWorklet.addModule(url);
    const m = this.module, at = m._zuvik_audio_ring() >> 2;
    const [ring, size, write, read, wake] = m.HEAP32.subarray(at, at + 5);
    const rate = context.sampleRate;
    this.node = new AudioWorkletNode(context, 'zuvik-speaker', {
      numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [1],
      processorOptions: {
        memory: m.HEAP32.buffer, ring, size, write, read, wake,
        inHand: Math.round(IN_HAND_S * rate), most: Math.round(MOST_S * rate),
      },
    });
    this.node.connect(context.destination);
    m._zuvik_audio_start(rate);
    await context.resume();
  }

  fail(error) {
    this.failed = true;
    if (this.context) this.context.close().catch(() => {});
    this.context = null;
    this.node = null;
    console.info('zuvik: no sound (' + (error && error.message) + ')');
  }

  // Called as the page looks: the audio runs only while the speaker has something to
  // say. True while it runs (or is starting).
  pump() {
    const busy = this.module._zuvik_sound_busy() === 1;
    const c = this.context;
    if (!c || !this.node) return c !== null;
    if (busy && c.state === 'suspended' && !this.resuming) {
      this.resuming = true;
      c.resume().catch(() => {}).finally(() => (this.resuming = false));
    } else if (!busy && c.state === 'running' && !this.resuming) {
      c.suspend().catch(() => {});
    }
    return c.state === 'running' || this.resuming === true;
  }

  set(volume, muted) {
    this.volume = volume;
    this.muted = muted;
    this.apply();
  }

  apply() {
    // The window's loudness: a quarter of full scale at volume 100.
    this.module._zuvik_volume(this.muted ? 0 : 0.25 * this.volume / 100);
  }

  // The lag figures, in milliseconds (see zuvik_sound_lag).
  lag() {
    const m = this.module;
    return { lastMs: m._zuvik_sound_lag(0) / 1000, maxMs: m._zuvik_sound_lag(1) / 1000,
      meanMs: m._zuvik_sound_lag(2) / 1000, count: m._zuvik_sound_lag(3), lateMaxMs: m._zuvik_sound_lag(4) / 1000 };
  }

  state() {
    return {
      context: this.context ? this.context.state : 'none',
      nodes: this.node ? 1 : 0,
      failed: this.failed,
      lag: this.lag(),
    };
  }
}
