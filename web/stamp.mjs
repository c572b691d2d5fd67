// Names the build the page's folder holds and writes its service worker: the worker
// keeps exactly these files under that name, so a new build is kept apart from the old.
//   node stamp.mjs SITE_DIR
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.argv[2];
if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
  console.error('usage: node stamp.mjs SITE_DIR   (SITE_DIR holds index.html)');
  process.exit(2);
}
// The page's own files: the folder's top level, without what this writes.
const OWN = new Set(['sw.js', 'build.txt']);
const files = fs.readdirSync(site).filter((name) =>
  !name.startsWith('.') && !OWN.has(name) && fs.statSync(path.join(site, name)).isFile()).sort();
const hash = crypto.createHash('sha256');
for (const name of files) hash.update(name + '\0').update(fs.readFileSync(path.join(site, name))).update('\0');
const build = hash.digest('hex').slice(0, 16);
const worker = fs.readFileSync(path.join(here, 'sw.js'), 'utf8')
  .replace("'@BUILD@'", JSON.stringify(build))
  .replace("['@FILES@']", JSON.stringify([...files, 'build.txt']));
// Written only when it changes, so that an unchanged build keeps its worker.
const write = (name, text) => {
  const at = path.join(site, name);
  if (!fs.existsSync(at) || fs.readFileSync(at, 'utf8') !== text) fs.writeFileSync(at, text);
};
write('build.txt', build + '\n');
write('sw.js', worker);
