// SPDX-License-Identifier: GPL-3.0-or-later
// Puts the page together in one directory: the generated markup, the module,
// the script, style, manifest and icons, and a service worker that caches
// every one of those files under a name that changes with their contents.
//
//   node assemble.mjs --out DIR --page DIR --index FILE --module DIR --icons DIR...
import {createHash} from 'node:crypto';
import {copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync} from 'node:fs';
import {basename, join} from 'node:path';

const options = {icons: []};
const args = process.argv.slice(2);
for (let i = 0; i < args.length; i += 2) {
  const key = args[i].replace(/^--/, '');
  if (key === 'icons') options.icons.push(args[i + 1]);
  else options[key] = args[i + 1];
}
for (const key of ['out', 'page', 'index', 'module']) {
  if (!options[key]) {
    console.error(`assemble.mjs: --${key} is missing`);
    process.exit(2);
  }
}

const out = options.out;
rmSync(out, {recursive: true, force: true});
mkdirSync(join(out, 'icons'), {recursive: true});

const files = [];
function copy(from, to) {
  copyFileSync(from, join(out, to));
  files.push(to);
}

copy(options.index, 'index.html');
for (const name of ['engine.mjs', 'page.js', 'style.css', 'manifest.webmanifest']) copy(join(options.page, name), name);
for (const name of ['speise.js', 'speise.wasm']) copy(join(options.module, name), name);
for (const dir of options.icons) {
  for (const name of readdirSync(dir).filter((n) => /^speise-\d+\.png$/.test(n)).sort()) {
    copy(join(dir, name), `icons/${name}`);
  }
}

const hash = createHash('sha256');
for (const name of files.sort()) hash.update(name).update('\0').update(readFileSync(join(out, name)));
const version = hash.digest('hex').slice(0, 16);
const cached = ['./', ...files];
const worker = readFileSync(join(options.page, 'sw.js.in'), 'utf8')
  .replaceAll('@VERSION@', version)
  .replace('@FILES@', JSON.stringify(cached));
writeFileSync(join(out, 'sw.js'), worker);
console.log(`${basename(out)}: ${files.length + 1} files, cache ${version}`);
