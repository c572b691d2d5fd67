// The picture on the page, made by the program's host as the window makes it: the
// frame in the mode's own pixels, enlarged by whole pixels, then smoothly, to the
// letterboxed 4:3 place, in the page's device pixels. The picture is shown by a grid of
// canvases (tiles) under the page's own canvas (#screen, which takes the focus, the
// pointer and the size but draws nothing): each tile has exactly its place's size, so
// the browser does not scale it again, and only the tiles a frame changed are put.
// Each change of a canvas costs the browser a copy of it whole: a tile's, not the
// picture's, for a blinking cursor.

const GRID = 4;  // tiles across and down

export class View {
  // repaint: asks the page to take the next frame soon (the program's or a redrawn one).
  constructor(module, stage, canvas, repaint) {
    this.module = module;
    this.repaint = repaint;
    this.stage = stage;
    this.canvas = canvas;
    this.layer = document.createElement('div');
    this.layer.id = 'tiles';
    stage.insertBefore(this.layer, canvas);
    this.tiles = [];
    this.width = 0;
    this.height = 0;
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
    if (this.cursor !== cursor) this.canvas.style.cursor = this.cursor = cursor;
    return fresh;
  }

  place() {
    const m = this.module;
    const ratio = window.devicePixelRatio || 1;
    // The stage's own size: clientWidth and clientHeight are rounded, and rounded up they
    // would put the picture's last device row or column off the page.
    const box = this.stage.getBoundingClientRect();
    const stageW = Math.max(1, Math.floor(box.width * ratio + 0.01));
    const stageH = Math.max(1, Math.floor(box.height * ratio + 0.01));
    const r = m._zuvik_fit(stageW, stageH) >> 2;
    const [x, y, w, h] = m.HEAP32.subarray(r, r + 4);
    if (w <= 0 || h <= 0) return;
    const c = this.canvas;
    c.style.left = x / ratio + 'px';
    c.style.top = y / ratio + 'px';
    c.style.width = w / ratio + 'px';
    c.style.height = h / ratio + 'px';
    for (const side of ['left', 'top', 'width', 'height']) this.layer.style[side] = c.style[side];
    m._zuvik_view(w, h);
    this.tile(w, h, ratio);
  }

  // The grid of tiles for a view of w x h device pixels; made again when that changes.
  tile(w, h, ratio) {
    if (w === this.width && h === this.height && ratio === this.ratio) return;
    this.width = w;
    this.height = h;
    this.ratio = ratio;
    this.canvas.width = w;  // the size the picture has, though #screen draws nothing
    this.canvas.height = h;
    for (const t of this.tiles) t.canvas.remove();
    this.tiles = [];
    this.module._zuvik_redraw();  // new tiles are blank
    const tw = Math.ceil(w / GRID), th = Math.ceil(h / GRID);
    for (let y = 0; y < h; y += th) {
      for (let x = 0; x < w; x += tw) {
        const canvas = document.createElement('canvas');
        canvas.width = Math.min(tw, w - x);
        canvas.height = Math.min(th, h - y);
        Object.assign(canvas.style, { left: x / ratio + 'px', top: y / ratio + 'px',
          width: canvas.width / ratio + 'px', height: canvas.height / ratio + 'px' });
        this.layer.appendChild(canvas);
        // Desynchronized: a tile goes to the screen by itself, not with the page's frame,
        // which spares the page's thread and the compositor most of each change.
        this.tiles.push({ canvas, x, y, context: canvas.getContext('2d', { desynchronized: true }) });
      }
    }
    // What is put on a canvas in the task that made it may never be shown, and a tile no
    // later frame touches would stay blank: once the new tiles have been in a frame of
    // the page, all of them are put again.
    const tiles = this.tiles;
    requestAnimationFrame(() => {
      if (this.tiles !== tiles) return;
      this.module._zuvik_redraw();
      this.repaint();
    });
  }

  // Puts the part the frame changed on the tiles it falls on.
  put() {
    const m = this.module;
    if (m._zuvik_view_width() !== this.width || m._zuvik_view_height() !== this.height) return;
    const d = m._zuvik_dirty() >> 2;
    const [x, y, w, h] = m.HEAP32.subarray(d, d + 4);
    const at = m._zuvik_dirty_pixels();
    // ImageData takes no shared memory, so the part is copied out of it, into the last
    // part's when the size is the same (a blinking cursor's is): nothing new to collect.
    let part = this.part;
    if (!part || part.width !== w || part.height !== h) part = this.part = new ImageData(w, h);
    part.data.set(m.HEAPU8.subarray(at, at + w * h * 4));
    for (const t of this.tiles) {
      const left = Math.max(x, t.x), top = Math.max(y, t.y);
      const right = Math.min(x + w, t.x + t.canvas.width), bottom = Math.min(y + h, t.y + t.canvas.height);
      if (left < right && top < bottom)
        t.context.putImageData(part, x - t.x, y - t.y, left - x, top - y, right - left, bottom - top);
    }
  }

  // What the tiles show, as one picture of the view's size: 0xAABBGGRR pixels.
  pixels() {
    const out = new Uint32Array(this.width * this.height);
    for (const t of this.tiles) {
      const { width: w, height: h } = t.canvas;
      const data = new Uint32Array(t.context.getImageData(0, 0, w, h).data.buffer);
      for (let row = 0; row < h; ++row) out.set(data.subarray(row * w, (row + 1) * w), (t.y + row) * this.width + t.x);
    }
    return out;
  }

  // Where each tile is on the page and its size in pixels (its place, for the tests).
  tileBoxes() {
    return this.tiles.map((t) => {
      const b = t.canvas.getBoundingClientRect();
      return { x: b.x, y: b.y, w: b.width, h: b.height, pw: t.canvas.width, ph: t.canvas.height };
    });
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
