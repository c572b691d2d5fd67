// Plays the samples the program's speaker thread leaves in the ring in shared memory.
// It keeps a few milliseconds in hand; after a gap (the audio was suspended, or the
// thread fell behind) it starts again from the newest samples.
class ZuvikSpeaker extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const o = options.processorOptions;
    this.ring = new Float32Array(o.memory, o.ring, o.size);
    this.mask = o.size - 1;
    this.words = new Int32Array(o.memory);
    this.write = o.write >> 2;
    this.read = o.read >> 2;
    this.wake = o.wake >> 2;
    this.inHand = o.inHand;   // samples kept before playing, after a gap
    this.most = o.most;       // more than this waiting is old: skipped
    this.priming = true;
  }

  process(inputs, outputs) {
    const out = outputs[0][0];
    const w = Atomics.load(this.words, this.write);
    let r = Atomics.load(this.words, this.read);
    let waiting = (w - r) | 0;
    if (waiting > this.most || waiting < 0) {
      r = (w - this.inHand) | 0;
      waiting = this.inHand;
    }
    if (waiting < out.length || (this.priming && waiting < this.inHand)) {
      this.priming = true;
      out.fill(0);
    } else {
      this.priming = false;
      for (let i = 0; i < out.length; ++i) out[i] = this.ring[(r + i) & this.mask];
      r = (r + out.length) | 0;
    }
    Atomics.store(this.words, this.read, r);
    Atomics.add(this.words, this.wake, 1);
    Atomics.notify(this.words, this.wake);
    return true;
  }
}

registerProcessor('zuvik-speaker', ZuvikSpeaker);
