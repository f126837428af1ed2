// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of one press of "Oblicz" in the page, measured under node with the
// page's own files: the script's engine hands the field texts to the module,
// runs the calculation and reads its events back, as the page does (less the
// DOM: the page hands over a text when the user changes it, and writes the
// results into its fields). The same case as speise_web_calc_bench.
//
//   node page_calc_bench.mjs SITE_DIR [RUNS]
// prints: calc_ns <nanoseconds per run, fastest of 7 rounds> events <count>
//         module_ns <the same runs calling the module directly, without the
//         engine's copying in and decoding: what the script adds is the difference>
import {createRequire} from 'node:module';
import {readFileSync} from 'node:fs';
import {join, resolve} from 'node:path';
import {pathToFileURL} from 'node:url';

const site = resolve(process.argv[2] ?? 'build/web');
const runs = Number(process.argv[3] ?? 20000);
// The page names its files, which carry a hash of their contents.
const index = readFileSync(join(site, 'index.html'), 'utf8');
const named = (pattern) => join(site, index.match(pattern)[1]);
const createSpeise = createRequire(import.meta.url)(named(/<script src="(speise\.[0-9a-f]+\.js)"/));
const {loadEngine} = await import(pathToFileURL(named(/href="(engine\.[0-9a-f]+\.mjs)"/)).href);
const engine = await loadEngine(createSpeise, {wasmBinary: readFileSync(named(/href="(speise\.[0-9a-f]+\.wasm)"/))});
engine.setDecimalSymbol('.');

// The page's fields: the worked example typed, and whatever the runs write.
const fields = new Map();
for (const [name, text] of Object.entries({
  OG_BN: '12', FG_BN: '3', OG_R: '12', nb_okno: '2.5', tp_okno: '20', vp_okno: '20', vrdd_okno: '0',
})) engine.setText(name, text);

const rounds = [];
let events = 0;
for (let round = 0; round < 7; ++round) {
  const start = process.hrtime.bigint();
  for (let i = 0; i < runs; ++i) {
    engine.setText('OG_BN', i & 1 ? '12.5' : '12');
    for (const event of engine.run('Button1Click')) {
      if (event.kind === 'write') fields.set(event.field, event.text);
      ++events;
    }
  }
  rounds.push(Number(process.hrtime.bigint() - start) / runs);
}
rounds.sort((a, b) => a - b);

// The module alone: the same text written into its input buffer by hand and
// the handler run, its events left unread.
const m = engine.module;
const field = engine.fieldNames.indexOf('OG_BN');
const handler = m._speise_handler((() => {
  const name = 'Button1Click';
  const at = m._speise_input(name.length) >>> 0;
  for (let i = 0; i < name.length; ++i) m.HEAPU8[at + i] = name.charCodeAt(i);
  return name.length;
})());
const moduleRounds = [];
let bytes = 0;
for (let round = 0; round < 7; ++round) {
  const start = process.hrtime.bigint();
  for (let i = 0; i < runs; ++i) {
    const text = i & 1 ? '12.5' : '12';
    const at = m._speise_input(text.length) >>> 0;
    const heap = m.HEAPU8;
    for (let j = 0; j < text.length; ++j) heap[at + j] = text.charCodeAt(j);
    m._speise_set_text(field, text.length);
    bytes += m._speise_run(handler);
  }
  moduleRounds.push(Number(process.hrtime.bigint() - start) / runs);
}
moduleRounds.sort((a, b) => a - b);
console.log(`calc_ns ${rounds[0].toFixed(1)} events ${events} module_ns ${moduleRounds[0].toFixed(1)} bytes ${bytes}`);
