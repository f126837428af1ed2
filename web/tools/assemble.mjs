// SPDX-License-Identifier: GPL-3.0-or-later
// Puts the page together in one directory as a host serves it: the generated
// markup, the module, the script, style, manifest and icons. Scripts and
// style are minified; every file but the page, its manifest and its service
// worker is named by a hash of its contents (a host may cache those for
// good); the service worker caches every file under a name that changes with
// their contents; each text file gets a brotli and a gzip copy beside it.
//
//   node assemble.mjs --out DIR --page DIR --index FILE --layout FILE --module DIR
//                     --icons DIR... --node-modules DIR
import {createHash} from 'node:crypto';
import {existsSync, mkdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {basename, extname, join, resolve} from 'node:path';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';

const options = {icons: []};
const args = process.argv.slice(2);
for (let i = 0; i < args.length; i += 2) {
  const key = args[i].replace(/^--/, '');
  if (key === 'icons') options.icons.push(args[i + 1]);
  else options[key] = args[i + 1];
}
for (const key of ['out', 'page', 'index', 'layout', 'module', 'node-modules']) {
  if (!options[key]) {
    console.error(`assemble.mjs: --${key} is missing`);
    process.exit(2);
  }
}
const require = createRequire(join(resolve(options['node-modules']), 'package.json'));
let terser;
let csso;
try {
  terser = require('terser');
  csso = require('csso');
} catch {
  console.error(`assemble.mjs: no terser or csso in ${options['node-modules']}: run scripts/web --deps-only`);
  process.exit(1);
}

const out = options.out;
rmSync(out, {recursive: true, force: true});
mkdirSync(join(out, 'icons'), {recursive: true});

const files = [];
const contentHash = (data) => createHash('sha256').update(data).digest('hex').slice(0, 16);

// Writes a file under a name carrying its hash and gives that name.
function hashed(name, data) {
  const ext = extname(name);
  const named = `${name.slice(0, -ext.length)}.${contentHash(data)}${ext}`;
  writeFileSync(join(out, named), data);
  files.push(named);
  return named;
}

function plain(name, data) {
  writeFileSync(join(out, name), data);
  files.push(name);
  return name;
}

async function minifyScript(text, module) {
  const result = await terser.minify(text, {module, ecma: 2020, compress: {passes: 2}, mangle: true,
    format: {comments: false}});
  return result.code;
}

const read = (path) => readFileSync(path, 'utf8');
const names = {};

// Only the icons the manifest or the page names, each from the first
// directory that has it.
const manifest = JSON.parse(read(join(options.page, 'manifest.webmanifest')));
const namedIcons = new Set([...manifest.icons.map((icon) => icon.src),
  ...[...read(options.index).matchAll(/"(icons\/[^"]+)"/g)].map((match) => match[1])]);
for (const name of [...namedIcons].sort()) {
  const dir = options.icons.find((d) => existsSync(join(d, basename(name))));
  if (!dir) throw new Error(`${name} is named but is in none of ${options.icons.join(', ')}`);
  names[name] = hashed(name, readFileSync(join(dir, basename(name))));
}
names['speise.wasm'] = hashed('speise.wasm', readFileSync(join(options.module, 'speise.wasm')));
names['speise.js'] = hashed('speise.js', await minifyScript(
  read(join(options.module, 'speise.js')).replaceAll('"speise.wasm"', JSON.stringify(names['speise.wasm'])), false));
// A script that names other modules names them by their hashed names, so
// each is written after the modules it names. The bottling log's and the
// recipe's modules are loaded on first use, not preloaded; the service
// worker keeps them for offline use with the rest.
const modules = [
  ['engine.mjs', []], ['companion.mjs', []], ['decimal_symbol.mjs', []], ['log_format.mjs', []],
  ['log_store.mjs', ['log_format.mjs']], ['log_export.mjs', ['log_format.mjs']],
  ['log.mjs', ['log_export.mjs', 'log_format.mjs', 'log_store.mjs']],
  ['recipe_formats.mjs', []], ['recipe.mjs', ['recipe_formats.mjs']],
  ['page.js', ['engine.mjs', 'companion.mjs', 'decimal_symbol.mjs', 'log.mjs', 'recipe.mjs']],
];
for (const [module, imports] of modules) {
  let text = read(join(options.page, module));
  for (const name of imports) {
    if (!text.includes(`'./${name}'`)) throw new Error(`${module} no longer names ./${name}`);
    text = text.replaceAll(`'./${name}'`, `'./${names[name]}'`);
  }
  names[module] = hashed(module, await minifyScript(text, true));
}
names['style.css'] = hashed('style.css',
  csso.minify([read(join(options.page, 'style.css')), read(join(options.page, 'companion.css')),
    read(join(options.page, 'log.css')), read(options.layout)]
    .join('\n'), {restructure: false}).css);

for (const icon of manifest.icons) {
  icon.src = names[icon.src] ?? (() => {
    throw new Error(`manifest icon ${icon.src} is not built`);
  })();
}
plain('manifest.webmanifest', JSON.stringify(manifest));

// The page names the hashed files; its version (the service worker's cache
// name too) changes with any of them or with the markup.
let index = read(options.index);
for (const [from, to] of Object.entries(names)) {
  index = index.replaceAll(`"${from}"`, `"${to}"`);
}
for (const name of ['style.css', 'speise.js', 'page.js', 'engine.mjs', 'speise.wasm']) {
  if (!index.includes(`"${names[name]}"`)) throw new Error(`index.html does not name ${name}`);
}
const version = contentHash(files.sort().join('\0') + index);
index = index.replace('@VERSION@', version);
plain('index.html', index);

const worker = read(join(options.page, 'sw.js.in'))
  .replaceAll('@VERSION@', version)
  .replace('@FILES@', JSON.stringify(['./', ...files.filter((f) => f !== 'index.html').sort()]));
plain('sw.js', await minifyScript(worker, false));

// Precompressed copies: the host sends the one the browser accepts.
let packed = 0;
for (const name of files) {
  if (name.endsWith('.png')) continue;
  const data = readFileSync(join(out, name));
  const br = brotliCompressSync(data, {params: {[constants.BROTLI_PARAM_QUALITY]: 11,
    [constants.BROTLI_PARAM_SIZE_HINT]: data.length}});
  writeFileSync(join(out, `${name}.br`), br);
  writeFileSync(join(out, `${name}.gz`), gzipSync(data, {level: 9}));
  packed += br.length;
}
console.log(`${basename(out)}: ${files.length} files, ${packed} bytes of them as brotli, version ${version}`);
