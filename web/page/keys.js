// The page's keys as the PC's: [character, scan code], the character 0 for an extended
// key; null for keys the game does not use, which stay the browser's.

const CURSOR_KEYS = {
  Home: 71, ArrowUp: 72, PageUp: 73, ArrowLeft: 75, Clear: 76, ArrowRight: 77,
  End: 79, ArrowDown: 80, PageDown: 81,
};
const CONTROLS = { Enter: 13, Escape: 27, Backspace: 8 };
const CTRL_LETTERS = new Set(['KeyC', 'KeyF', 'KeyT']);

export function pcKeyFor(event) {
  if (event.altKey || event.metaKey) return null;
  if (event.ctrlKey) {
    // Only the game's own Ctrl keys; Ctrl-W, Ctrl-R and the rest stay the browser's.
    if (!CTRL_LETTERS.has(event.code)) return null;
    return [event.code.charCodeAt(3) - 64, 0];
  }
  const f = /^F([0-9]{1,2})$/.exec(event.key);
  if (f) {
    const n = Number(f[1]);
    return n >= 1 && n <= 10 ? [0, 58 + n] : null;
  }
  if (event.key in CONTROLS) return [CONTROLS[event.key], 0];
  // The keypad without NumLock reports the cursor keys (5 as Clear); with it, digits.
  if (event.key in CURSOR_KEYS) {
    if (event.key === 'Clear' && event.code !== 'Numpad5') return null;
    return [0, CURSOR_KEYS[event.key]];
  }
  if (event.key.length === 1) {
    const c = event.key.charCodeAt(0);
    if (c >= 32 && c <= 126) return [c, 0];
  }
  return null;
}

// The on-screen keys, by the names the headless host's scripts use: [character, scan code].
export const NAMED_KEYS = {
  SPACE: [32, 0], RETURN: [13, 0], ESC: [27, 0],
  HOME: [0, 71], UP: [0, 72], PGUP: [0, 73], LEFT: [0, 75], RIGHT: [0, 77], END: [0, 79], DOWN: [0, 80], PGDN: [0, 81],
  '+': [43, 0], '-': [45, 0], u: [117, 0], g: [103, 0],
};
for (let n = 1; n <= 10; ++n) NAMED_KEYS[`F${n}`] = [0, 58 + n];
