// The speaker through Web Audio. Browsers start sound only after a key or a click, so
// the nodes are made then; without a usable audio device the game plays on silently.

const BUFFER_SAMPLES = 2048;

export class Speaker {
  constructor(module) {
    this.module = module;
    this.context = null;
    this.node = null;
    this.failed = false;
    this.volume = 40;
    this.muted = false;
  }

  // Called on every key and click: the first one starts the sound.
  start() {
    if (this.context || this.failed) {
      if (this.context && this.context.state === 'suspended') this.context.resume().catch(() => {});
      return;
    }
    try {
      this.context = new AudioContext();
      this.node = this.context.createScriptProcessor(BUFFER_SAMPLES, 0, 1);
      this.node.onaudioprocess = (e) => this.fill(e.outputBuffer.getChannelData(0));
      this.node.connect(this.context.destination);
      this.context.resume().catch(() => {});
    } catch (error) {
      this.failed = true;
      this.context = null;
      this.node = null;
      console.info('zuvik: no sound (' + error.message + ')');
    }
    this.apply();
  }

  // Called as the page looks: the audio runs only while the speaker has something to
  // say. True while it runs (or is starting).
  pump() {
    const busy = this.module._zuvik_sound_busy() === 1;
    const c = this.context;
    if (!c) return false;
    if (busy && c.state === 'suspended' && !this.resuming) {
      this.resuming = true;
      c.resume().catch(() => {}).finally(() => (this.resuming = false));
    } else if (!busy && c.state === 'running' && !this.resuming) {
      c.suspend().catch(() => {});
    }
    return c.state === 'running' || this.resuming === true;
  }

  fill(out) {
    const m = this.module;
    const at = m._zuvik_audio(out.length, this.context.sampleRate) >> 2;
    out.set(m.HEAPF32.subarray(at, at + out.length));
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

  state() {
    return {
      context: this.context ? this.context.state : 'none',
      nodes: this.node ? 1 : 0,
      failed: this.failed,
    };
  }
}
