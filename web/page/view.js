// The picture on the page: the frame in the mode's own pixels, enlarged by whole pixels
// (sharp), then scaled smoothly to the letterboxed 4:3 place, as the window does.
// Only the enlargement is drawn by the page; the smooth step is the browser's own scaling
// of the canvas, which costs the page's thread nothing.

const MAX_WHOLE_SCALE = 6;

export class View {
  constructor(module, stage, canvas) {
    this.module = module;
    this.stage = stage;
    this.canvas = canvas;
    this.native = document.createElement('canvas');
    this.image = null;
    this.hasPicture = false;
  }

  // Takes a new frame from the program when there is one; redraws when asked to.
  // True when there was a new one.
  update(nowMs, force) {
    const m = this.module;
    const fresh = m._zuvik_frame(nowMs) === 1;
    if (fresh) this.takePicture();
    if ((fresh || force) && this.hasPicture) this.draw(force ? null : this.changed);
    // The driver's pointer is drawn in the picture; the page's own is hidden over it then.
    const cursor = m._zuvik_pointer_shown() ? 'none' : 'default';
    if (this.canvas.style.cursor !== cursor) this.canvas.style.cursor = cursor;
    return fresh;
  }

  // Only the rows and columns the frame changed are copied and uploaded.
  takePicture() {
    const m = this.module;
    const w = m._zuvik_picture_width(), h = m._zuvik_picture_height();
    if (this.native.width !== w || this.native.height !== h || !this.image) {
      this.native.width = w;
      this.native.height = h;
      this.image = new ImageData(w, h);
    }
    const d = m._zuvik_dirty() >> 2;
    const [x, y, dw, dh] = m.HEAP32.subarray(d, d + 4);
    const at = m._zuvik_picture() + y * w * 4;
    this.image.data.set(m.HEAPU8.subarray(at, at + dh * w * 4), y * w * 4);
    this.native.getContext('2d').putImageData(this.image, 0, 0, x, y, dw, dh);
    this.changed = this.hasPicture ? [x, y, dw, dh] : null;
    this.hasPicture = true;
  }

  // Draws the part of the picture given (x, y, w, h in its pixels), or all of it.
  draw(part) {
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
    // The canvas holds the whole-pixel enlargement; the browser scales it the rest of the
    // way smoothly (on the GPU where there is one), or not at all when it fits exactly.
    const nw = this.native.width, nh = this.native.height;
    const k = Math.min(MAX_WHOLE_SCALE, Math.max(1, Math.ceil(h / nh)));
    if (c.width !== nw * k || c.height !== nh * k) {
      c.width = nw * k;
      c.height = nh * k;
      part = null;
    }
    c.style.imageRendering = c.width === w && c.height === h ? 'pixelated' : 'auto';
    const g = c.getContext('2d');
    g.imageSmoothingEnabled = false;
    const [sx, sy, sw, sh] = part || [0, 0, nw, nh];
    g.drawImage(this.native, sx, sy, sw, sh, sx * k, sy * k, sw * k, sh * k);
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
