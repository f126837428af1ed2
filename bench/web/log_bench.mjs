// SPDX-License-Identifier: GPL-3.0-or-later
// The bottling log of 10,000 entries in the served page, in headless
// Chromium: opening it (on a fresh load of the page: the log's code loaded
// and the newest lines drawn, "open", then every entry read from IndexedDB
// and the list drawn again, "read", then every entry's bytes for the exports
// made, "prepared"; the longest task the page ran meanwhile, "longest"),
// filtering by a name, and each export (the file made from
// the prepared bytes and handed to the browser; and the whole text made
// afresh, as an export without them would, "jsonText", "csvText"). Each
// figure is the median of ROUNDS runs, in milliseconds; the budget
// is 100 ms each.
//
//   node bench/web/log_bench.mjs SITE_DIR [ROUNDS]     (default build/web, 7)
// Needs the npm packages of scripts/web (SPEISE_WEB_NODE_MODULES, default
// build/web-node/node_modules) and Debian's chromium.
import {readFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {startServer} from '../../tests/web/nginx_server.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const modules = resolve(process.env.SPEISE_WEB_NODE_MODULES ?? join(root, 'build/web-node/node_modules'));
const {chromium} = createRequire(join(modules, 'package.json'))('playwright-core');

const site = resolve(process.argv[2] ?? join(root, 'build/web'));
const rounds = Number(process.argv[3] ?? 7);
const ENTRIES = 10000;
const sample = JSON.parse(readFileSync(join(root, 'tests/fixtures/log/two_entries.json'), 'utf8')).entries[0];

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = await startServer(site);
const browser = await chromium.launch({executablePath: process.env.SPEISE_CHROMIUM ?? '/usr/lib/chromium/chromium'});
try {
  const context = await browser.newContext({locale: 'pl-PL', acceptDownloads: false});
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForSelector('html[data-ready="true"]');
  // The page makes its own database; the entries go in beside it: a third
  // named, the rest unnamed, a second apart.
  await page.click('#LogOpen');
  await page.click('#log-close');
  await page.evaluate(({sample, count}) => new Promise((resolve, reject) => {
    const request = indexedDB.open('speise-log');
    request.onsuccess = () => {
      const transaction = request.result.transaction('entries', 'readwrite');
      const store = transaction.objectStore('entries');
      const start = Date.parse('2026-01-01T00:00:00Z');
      for (let i = 0; i < count; ++i) {
        const time = new Date(start + i * 1000).toISOString().replace(/\.\d{3}Z$/, 'Z');
        store.put({...sample, id: i.toString(16).padStart(32, '0'), saved: time, changed: time,
          name: i % 3 === 0 ? `APA #${i}` : ''});
      }
      transaction.oncomplete = () => resolve();
      transaction.onerror = () => reject(transaction.error);
    };
  }), {sample, count: ENTRIES});

  const figures = {open: [], read: [], prepared: [], longest: [], filter: [], json: [], csv: [], jsonText: [], csvText: []};
  for (let round = 0; round < rounds; ++round) {
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    const times = await page.evaluate(async () => {
      const shown = () => new Promise((resolve) => {
        const check = () => (document.querySelector('#log-list .log-entry') ? resolve() : setTimeout(check, 0));
        check();
      });
      // The longest task of the page's from the press to the exports' bytes made.
      let longest = 0;
      const tasks = new PerformanceObserver((list) => {
        for (const task of list.getEntries()) longest = Math.max(longest, task.duration);
      });
      tasks.observe({type: 'longtask'});
      const start = performance.now();
      document.getElementById('LogOpen').click();
      await shown();
      const open = performance.now() - start;
      await new Promise((resolve) => {
        const check = () => (document.querySelector('#log-list[aria-busy="false"]') ? resolve() : setTimeout(check, 0));
        check();
      });
      const read = performance.now() - start;
      // The exports' bytes, made after the list is whole.
      await new Promise((resolve) => {
        const check = () => (document.querySelector('#log[data-prepared="true"]') ? resolve() : setTimeout(check, 0));
        check();
      });
      const prepared = performance.now() - start;
      await new Promise((resolve) => setTimeout(resolve, 0));
      tasks.takeRecords().forEach((task) => {
        longest = Math.max(longest, task.duration);
      });
      tasks.disconnect();
      const search = document.getElementById('log-search');
      const filterStart = performance.now();
      search.value = 'apa #12';
      search.dispatchEvent(new Event('input'));
      const filter = performance.now() - filterStart;
      // An export makes the file and hands it over in the tasks its click
      // starts, all done before the next timer.
      const timed = async (id) => {
        const at = performance.now();
        document.getElementById(id).click();
        await new Promise((resolve) => setTimeout(resolve, 0));
        return performance.now() - at;
      };
      // The files' texts alone, without the browser's download.
      const format = await import(performance.getEntriesByType('resource').map((r) => r.name)
        .find((name) => /\/log_format\.[0-9a-f]+\.mjs$/.test(name)));
      const entries = await new Promise((resolve) => {
        const request = indexedDB.open('speise-log');
        request.onsuccess = () => {
          const all = request.result.transaction('entries').objectStore('entries').getAll();
          all.onsuccess = () => resolve(all.result);
        };
      });
      const words = JSON.parse(document.getElementById('log-texts').textContent);
      const made = (make) => {
        const at = performance.now();
        make();
        return performance.now() - at;
      };
      return {open, read, prepared, longest, filter, json: await timed('log-export-json'), csv: await timed('log-export-csv'),
        jsonText: made(() => format.logFile(entries, words)), csvText: made(() => format.csvFile(entries, words, ',')),
        count: document.getElementById('log-count').textContent};
    });
    for (const key of Object.keys(figures)) figures[key].push(times[key]);
    if (round === 0) console.log(`filter "apa #12": ${times.count}`);
  }
  for (const [key, values] of Object.entries(figures)) {
    console.log(`${key.padEnd(8)} ${median(values).toFixed(1).padStart(7)} ms median of ${rounds} ` +
      `(fastest ${Math.min(...values).toFixed(1)}, slowest ${Math.max(...values).toFixed(1)}) for ${ENTRIES} entries`);
  }
} finally {
  await browser.close();
  await server.close();
}
