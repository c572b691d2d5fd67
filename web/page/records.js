// The page keeps its games as the window does: the program writes current.pdn (the game
// in progress, after every move) and games.pdn (each game left) to a folder of its
// memory; the page copies them to the browser's storage as they change and back before
// the program starts.

const FOLDER = '/zuvik';
// current.pdn notes where games.pdn has the game's entry (KeptAt): no part of the game.
const asKept = (text) => text.replace(/^\[KeptAt "[^"]*"\]\n/m, '');
const FILES = [[`${FOLDER}/current.pdn`, 'zuvik.current'], [`${FOLDER}/games.pdn`, 'zuvik.games']];
const CURRENT = FILES[0][0], GAMES = FILES[1][0];

export class Records {
  constructor(fs, onProblem) {
    this.fs = fs;
    this.onProblem = onProblem;  // (text): a game could not be kept
    this.seen = new Map();
  }

  read(path) {
    try {
      return this.fs.readFile(path, { encoding: 'utf8' });
    } catch {
      return null;
    }
  }

  // Puts the stored games in the program's folder.
  restore() {
    try {
      this.fs.mkdir(FOLDER);
    } catch {
      // there already
    }
    for (const [path, key] of FILES) {
      let text = null;
      try {
        text = localStorage.getItem(key);
      } catch {
        // storage refused: nothing kept from before
      }
      if (text) this.fs.writeFile(path, text);
      this.seen.set(path, this.read(path));
    }
  }

  // The game in progress when the page was left: one not (yet) among the games left.
  inProgress() {
    const current = asKept(this.read(CURRENT) || '').trim();
    return current !== '' && !(this.read(GAMES) || '').includes(current);
  }

  // A new game instead of the one in progress: that one is kept among the games left.
  setAside() {
    const current = asKept(this.read(CURRENT) || '').trim();
    if (current && this.inProgress()) {
      const games = this.read(GAMES) || '';
      this.fs.writeFile(GAMES, games + (games && !games.endsWith('\n\n') ? '\n' : '') + current + '\n');
    }
    try {
      this.fs.unlink(CURRENT);
    } catch {
      // none
    }
    this.save();
  }

  // Called as the page looks: what the program changed goes to the browser's storage.
  save() {
    for (const [path, key] of FILES) {
      const text = this.read(path);
      if (text === this.seen.get(path)) continue;
      this.seen.set(path, text);
      try {
        if (text === null) localStorage.removeItem(key);
        else localStorage.setItem(key, text);
      } catch (error) {
        this.onProblem(`games not kept (${error.name})`);
      }
    }
  }

  // Every game kept, the one in progress last: one PDN text.
  all() {
    const games = (this.read(GAMES) || '').trim();
    const current = this.inProgress() ? asKept(this.read(CURRENT) || '').trim() : '';
    return [games, current].filter((t) => t).join('\n\n') + '\n';
  }
}
