// The picture on the page, made by the program's host as the window makes it: the
// frame in the mode's own pixels, enlarged by whole pixels, then smoothly, to the
// letterboxed 4:3 place, in the page's device pixels. The canvas has exactly that size,
// so the browser does not scale it again, and only the part a frame changed is put.

export class View {
  constructor(module, stage, canvas) {
    this.module = module;
    this.stage = stage;
    this.canvas = canvas;
    // Desynchronized: the canvas goes to the screen by itself, not with the page's
    // frame, which spares the page's thread and the compositor most of each change.
    this.context = canvas.getContext('2d', { desynchronized: true });
    canvas.style.imageRendering = 'pixelated';
  }

  // Takes a new frame from the program when there is one, after placing the picture
  // again when asked to (a resize). True when the view changed.
  update(nowMs, relayout) {
    const m = this.module;
    if (relayout) this.place();
    const fresh = m._zuvik_frame(nowMs) === 1;
    if (fresh) this.put();
    // The driver's pointer is drawn in the picture; the page's own is hidden over it then.
    const cursor = m._zuvik_pointer_shown() ? 'none' : 'default';
    if (this.canvas.style.cursor !== cursor) this.canvas.style.cursor = cursor;
    return fresh;
  }

  place() {
    const m = this.module;
    const ratio = window.devicePixelRatio || 1;
    const stageW = Math.max(1, Math.round(this.stage.clientWidth * ratio));
    const stageH = Math.max(1, Math.round(this.stage.clientHeight * ratio));
    const r = m._zuvik_fit(stageW, stageH) >> 2;
    const [x, y, w, h] = m.HEAP32.subarray(r, r + 4);
    if (w <= 0 || h <= 0) return;
    const c = this.canvas;
    c.style.left = x / ratio + 'px';
    c.style.top = y / ratio + 'px';
    c.style.width = w / ratio + 'px';
    c.style.height = h / ratio + 'px';
    m._zuvik_view(w, h);
  }

  // Puts the part the frame changed on the canvas.
  put() {
    const m = this.module;
    const w = m._zuvik_view_width(), h = m._zuvik_view_height();
    const c = this.canvas;
    if (c.width !== w || c.height !== h) {
      c.width = w;
      c.height = h;
    }
    const d = m._zuvik_dirty() >> 2;
    const [x, y, dw, dh] = m.HEAP32.subarray(d, d + 4);
    const at = m._zuvik_dirty_pixels();
    // ImageData takes no shared memory, so the part is copied out of it.
    const bytes = new Uint8ClampedArray(m.HEAPU8.slice(at, at + dw * dh * 4).buffer);
    this.context.putImageData(new ImageData(bytes, dw, dh), x, y);
  }

  // A position on the page as a position on the picture, and the picture's size.
  pointOf(event) {
    const b = this.canvas.getBoundingClientRect();
    return [event.clientX - b.left, event.clientY - b.top, b.width, b.height];
  }

  // The screen as a 640 x 480 PNG, as the window's screenshots are.
  screenshotBlob() {
    const m = this.module;
    const at = m._zuvik_screenshot();
    const image = new ImageData(640, 480);
    image.data.set(m.HEAPU8.subarray(at, at + 640 * 480 * 4));
    const shot = document.createElement('canvas');
    shot.width = 640;
    shot.height = 480;
    shot.getContext('2d').putImageData(image, 0, 0);
    return new Promise((resolve) => shot.toBlob(resolve, 'image/png'));
  }
}
