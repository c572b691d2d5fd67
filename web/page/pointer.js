// The mouse and touch as the PC's mouse. A tap is a left click; a long press holds the
// right button until the finger lifts, so the pull-down menu works by touch too.

const LONG_PRESS_MS = 500;
const TAP_HOLD_MS = 120;  // long enough for the program to see the button down
const TAP_SLOP_PX = 12;

export class Pointer {
  constructor(view, send, onInput) {
    this.view = view;
    this.send = send;  // (x, y, width, height, buttons)
    this.onInput = onInput;
    this.touch = null;
    const c = view.canvas;
    c.addEventListener('pointerdown', (e) => this.down(e));
    c.addEventListener('pointermove', (e) => this.move(e));
    c.addEventListener('pointerup', (e) => this.up(e));
    c.addEventListener('pointercancel', (e) => this.up(e));
    c.addEventListener('contextmenu', (e) => e.preventDefault());
  }

  mouseButtons(e) {
    return e.buttons & 7;  // left 1, right 2, middle 4: as the driver counts them
  }

  down(e) {
    e.preventDefault();
    this.view.canvas.focus();
    this.onInput();
    if (e.pointerType === 'touch') return this.touchDown(e);
    this.view.canvas.setPointerCapture(e.pointerId);
    this.send(...this.view.pointOf(e), this.mouseButtons(e));
  }

  move(e) {
    if (e.pointerType === 'touch') return this.touchMove(e);
    this.send(...this.view.pointOf(e), this.mouseButtons(e));
  }

  up(e) {
    if (e.pointerType === 'touch') return this.touchUp(e);
    this.send(...this.view.pointOf(e), this.mouseButtons(e));
  }

  touchDown(e) {
    if (this.touch) return;  // one finger is the mouse
    const t = { id: e.pointerId, x: e.clientX, y: e.clientY, right: false, timer: 0 };
    t.timer = setTimeout(() => {
      t.right = true;
      this.send(...this.view.pointOf(e), 2);
    }, LONG_PRESS_MS);
    this.touch = t;
    this.send(...this.view.pointOf(e), 0);
  }

  touchMove(e) {
    const t = this.touch;
    if (!t || t.id !== e.pointerId) return;
    if (!t.right && Math.hypot(e.clientX - t.x, e.clientY - t.y) > TAP_SLOP_PX) {
      clearTimeout(t.timer);
      t.timer = 0;
      t.moved = true;
    }
    this.send(...this.view.pointOf(e), t.right ? 2 : 0);
  }

  touchUp(e) {
    const t = this.touch;
    if (!t || t.id !== e.pointerId) return;
    clearTimeout(t.timer);
    this.touch = null;
    const at = this.view.pointOf(e);
    if (t.right || t.moved || e.type === 'pointercancel') {
      this.send(...at, 0);
      return;
    }
    this.send(...at, 1);
    setTimeout(() => this.send(...at, 0), TAP_HOLD_MS);
  }
}
