// SPDX-License-Identifier: GPL-3.0-or-later
// The bottling log in headless Chromium: what a clean "Oblicz" keeps and a
// run that ends in a box does not, the log across a reload and offline, the
// list's search, rename, delete and undo, an entry loaded back into the
// window as typing, the import of the shared log files (docs/log-format.md),
// the CSV's bytes, exports that follow every change, a browser without
// storage, the companion's inputs remembered between visits, and the log and
// those inputs kept across an update of the page.
//
// Environment: as browser_session.mjs says.
import {describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {
  cpSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, renameSync, rmSync, statSync, writeFileSync,
} from 'node:fs';
import {tmpdir} from 'node:os';
import {basename, dirname, join} from 'node:path';
import {
  PHONE, WORKED_EXAMPLE, WORKED_RESULTS, closeBox, fillInputs, open, root, screenshots, session, site, table, useBrowser,
  value, values, withComma,
} from './browser_session.mjs';
import {startServer} from './nginx_server.mjs';

useBrowser();

const WIDE = {width: 1400, height: 900};
const FIXTURES = join(root, 'tests/fixtures/log');
const fixture = (name) => join(FIXTURES, name);
const TWO_ENTRIES = JSON.parse(readFileSync(fixture('two_entries.json'), 'utf8'));

const IMPORTED = (added, updated, skipped) =>
  `Dodano wpisy: ${added}. Zaktualizowano: ${updated}. Pominięto (już są w dzienniku): ${skipped}.`;
const UNAVAILABLE = 'Dziennik jest niedostępny: ta przeglądarka nie pozwala zapisywać danych (może to tryb prywatny). ' +
  'Kalkulator działa dalej bez niego.';

// Presses "Oblicz", closes whatever boxes it opens, and gives how many it opened.
async function calculate(page) {
  await page.click('#Button1');
  let boxes = 0;
  for (; await page.locator('dialog.box[open]').count() > 0; ++boxes) await closeBox(page);
  return boxes;
}

// The log as the page's IndexedDB holds it, newest first; waits until it
// holds `count` entries when asked to.
async function stored(page, count) {
  // Opening a database that is not there would make it: only the page does.
  const read = () => page.evaluate(async () => (await indexedDB.databases()).every((d) => d.name !== 'speise-log') ? [] :
    new Promise((resolve, reject) => {
    const request = indexedDB.open('speise-log');
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const db = request.result;
      if (!db.objectStoreNames.contains('entries')) {
        db.close();
        resolve([]);
        return;
      }
      const all = db.transaction('entries').objectStore('entries').index('saved').getAll();
      all.onsuccess = () => {
        db.close();
        resolve(all.result.reverse());
      };
    };
  }));
  if (count === undefined) return read();
  for (let i = 0; i < 100; ++i) {
    const entries = await read();
    if (entries.length === count) return entries;
    await page.waitForTimeout(50);
  }
  return read();
}

async function openLog(page) {
  await page.click('#LogOpen');
  await page.locator('dialog.log[open]').waitFor();
}

async function closeLog(page) {
  await page.click('#log-close');
  await page.locator('dialog.log').waitFor({state: 'detached'});
}

// The list's lines: each entry's facts and its name field.
const listed = (page) => page.evaluate(() => [...document.querySelectorAll('#log-list .log-entry')]
  .map((li) => ({facts: li.querySelector('.log-facts').textContent, name: li.querySelector('.log-name').value})));

const entryLine = (page, index) => page.locator('#log-list .log-entry').nth(index);

// The line of the entry of this name, as its name field holds it now.
async function lineNamed(page, name) {
  const index = await page.evaluate((name) => [...document.querySelectorAll('#log-list .log-name')]
    .findIndex((input) => input.value === name), name);
  assert.ok(index >= 0, `no line named "${name}"`);
  return entryLine(page, index);
}

async function importFile(page, file) {
  // A file of tens of megabytes takes the browser a while to take.
  await page.locator('#log-file').setInputFiles(file, {timeout: 120000});
  await page.waitForFunction(() => document.getElementById('log-message').textContent !== '');
  const message = await page.locator('#log-message').textContent();
  await page.evaluate(() => document.getElementById('log-message').replaceChildren());
  return message;
}

async function download(page, selector) {
  const [file] = await Promise.all([page.waitForEvent('download'), page.click(selector)]);
  return readFileSync(await file.path());
}

// The screen as the user sees it with the log open, into SPEISE_WEB_SCREENSHOTS.
async function shoot(page, name) {
  if (!screenshots) return;
  mkdirSync(screenshots, {recursive: true});
  await page.screenshot({path: join(screenshots, name)});
}

// Turns the built site in `dir` into a next version of it, as a new build
// with changed sources would be: every file named by its contents under a
// new name (each hex digit of its hash moved on by one), every file that
// names one rewritten, and a new version name in the page and the worker's
// cache. The compressed copies go; the server sends the files themselves.
function nextVersion(dir, version) {
  const files = [];
  const walk = (at) => {
    for (const name of readdirSync(at)) {
      const path = join(at, name);
      if (statSync(path).isDirectory()) walk(path);
      else if (/\.(br|gz)$/.test(name)) rmSync(path);
      else files.push(path);
    }
  };
  walk(dir);
  const next = (hash) => [...hash].map((digit) => ((parseInt(digit, 16) + 1) % 16).toString(16)).join('');
  const renamed = new Map();
  for (const path of files) {
    const name = basename(path);
    const hash = /\.([0-9a-f]{16})\.\w+$/.exec(name)?.[1];
    if (hash) renamed.set(name, name.replace(`.${hash}.`, `.${next(hash)}.`));
  }
  const newVersion = next(version);
  for (const path of files) {
    if (!/\.(html|js|mjs|css|webmanifest)$/.test(path)) continue;
    let text = readFileSync(path, 'utf8').replaceAll(version, newVersion);
    for (const [from, to] of renamed) text = text.replaceAll(from, to);
    writeFileSync(path, text);
  }
  for (const path of files) {
    const to = renamed.get(basename(path));
    if (to) renameSync(path, join(dirname(path), to));
  }
  return newVersion;
}

describe('what a run keeps', () => {
  test('a clean "Oblicz" is kept with the fields, style and companion as they stood; a run ending in a box is not', async () => {
    const {context, page} = await open({locale: 'pl-PL', viewport: WIDE});
    // The log's code is not part of the page's first load.
    const loaded = [];
    page.on('request', (r) => {
      if (/\/log[._]/.test(new URL(r.url()).pathname)) loaded.push(r.url());
    });
    await fillInputs(page, withComma(WORKED_EXAMPLE));
    await page.fill('#BottleOwnSize', '330');
    const style = table.styles.findIndex((s) => s.startsWith('American Pale Ale'));
    await page.selectOption('#ComboBox1', {index: style});
    assert.deepEqual(loaded, []);
    assert.equal(await calculate(page), 0);
    const [entry] = await stored(page, 1);
    assert.ok(loaded.length > 0, 'the log was loaded on its first use');
    const fields = [...Object.keys(WORKED_EXAMPLE), 'RFG_BN', 'RAtten', 'RFG_R', 'ZCFw1L', 'ZC', 'ObRez', 'mr_okno',
      'vps_okno', 'mcdod_okno'];
    assert.deepEqual(entry.classic, await values(page, fields));
    assert.equal(entry.classic.ObRez, '1,8');
    assert.match(entry.id, /^[0-9a-f]{32}$/);
    assert.match(entry.saved, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$/);
    assert.equal(entry.changed, entry.saved);
    assert.equal(entry.name, '');
    assert.equal(entry.separator, ',');
    assert.equal(entry.style, 'American Pale Ale');
    assert.deepEqual(entry.companion.inputs, await values(page,
      ['BottleOwnSize', 'StorageTemp', 'KegTemp', 'SgInput', 'OriginalBrix', 'FinalBrix', 'CorrectionFactor']));
    // The figures the panel shows (hand-worked in companion.test.mjs).
    assert.equal(entry.companion.figures.Bottles500, '43');
    assert.equal(entry.companion.figures.SugarSucrose, '126,2');
    assert.equal(entry.companion.figures.BottlePressureBar, '1,91');

    // Runs that end in a box keep nothing.
    // A final gravity above the original stops the run; one over 25 °Blg warns
    // and goes on.
    for (const [name, text] of [['FG_BN', '15'], ['OG_BN', '26']]) {
      await fillInputs(page, withComma(WORKED_EXAMPLE));
      await page.fill(`#${name}`, text);
      assert.ok(await calculate(page) > 0, `${name} ${text} opens a box`);
    }
    await page.waitForTimeout(300);
    assert.equal((await stored(page)).length, 1);
    await context.close();
  });

  test('the log survives a reload and keeps the newest 100 unnamed entries and every named one', async () => {
    const {context, page} = await open({locale: 'pl-PL'});
    await fillInputs(page, withComma(WORKED_EXAMPLE));
    await calculate(page);
    await stored(page, 1);
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    // The classic window starts with its start texts.
    assert.equal(await value(page, 'OG_BN'), '0');
    assert.equal((await stored(page)).length, 1);
    // One named entry and 100 unnamed ones older than any new run.
    await page.evaluate((entry) => new Promise((resolve) => {
      const request = indexedDB.open('speise-log');
      request.onsuccess = () => {
        const transaction = request.result.transaction('entries', 'readwrite');
        const store = transaction.objectStore('entries');
        const old = (i) => `2020-01-01T00:${String(Math.floor(i / 60)).padStart(2, '0')}:${String(i % 60).padStart(2, '0')}Z`;
        for (let i = 0; i < 100; ++i) {
          store.put({...entry, id: i.toString(16).padStart(32, '0'), saved: old(i), changed: old(i)});
        }
        store.put({...entry, id: 'f'.repeat(32), name: 'APA #12', saved: old(0), changed: old(0)});
        transaction.oncomplete = () => resolve();
      };
    }), (await stored(page))[0]);
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    await fillInputs(page, withComma(WORKED_EXAMPLE));
    await calculate(page);
    // 102 unnamed before pruning: the two oldest go, the named one stays.
    const entries = await stored(page, 101);
    assert.equal(entries.filter((e) => e.name === '').length, 100);
    const ids = new Set(entries.map((e) => e.id));
    assert.ok(ids.has('f'.repeat(32)));
    assert.ok(!ids.has('0'.padStart(32, '0')) && !ids.has('1'.padStart(32, '0')));
    assert.ok(ids.has('2'.padStart(32, '0')));
    await context.close();
  });
});

describe('the list', () => {
  test('search by name, rename, delete and undo', async () => {
    const {context, page} = await open({locale: 'pl-PL', viewport: WIDE});
    for (let i = 0; i < 3; ++i) {
      await fillInputs(page, withComma({...WORKED_EXAMPLE, vp_okno: String(20 + i)}));
      await calculate(page);
      await stored(page, i + 1);
    }
    await openLog(page);
    assert.equal(await page.locator('#log-count').textContent(), 'Wpisy: 3 z 3.');
    // Named as a brewer names them, the first with Enter.
    const names = ['Żywiec Porter', 'APA #12', 'apa jasna'];
    assert.equal(await page.locator('#log-list .log-name').count(), 3);
    const before = await stored(page);
    // A name typed in one line stays while another is saved.
    for (const [i, name] of names.entries()) await entryLine(page, i).locator('.log-name').fill(name);
    await entryLine(page, 0).locator('.log-name').press('Enter');
    await entryLine(page, 1).locator('.log-rename').click();
    await entryLine(page, 2).locator('.log-rename').click();
    for (let i = 0; i < 100 && (await stored(page)).filter((e) => e.name).length < 3; ++i) await page.waitForTimeout(50);
    const renamed = await stored(page);
    assert.deepEqual(renamed.map((e) => e.name).sort(), [...names].sort());
    for (const entry of renamed) {
      const old = before.find((e) => e.id === entry.id);
      assert.deepEqual({...entry, name: '', changed: old.changed}, old, 'only the name and the time of the change');
      assert.ok(entry.changed >= entry.saved);
    }

    for (const [query, expected] of [
      ['', names], ['apa', ['APA #12', 'apa jasna']], ['APA #', ['APA #12']], ['ŻYWIEC', ['Żywiec Porter']],
      ['  porter ', ['Żywiec Porter']], ['stout', []],
    ]) {
      await page.fill('#log-search', query);
      assert.deepEqual((await listed(page)).map((l) => l.name).sort(), [...expected].sort(), `search "${query}"`);
    }
    assert.equal(await page.locator('#log-count').textContent(), 'Żaden wpis nie ma takiej nazwy.');
    await page.fill('#log-search', '');

    await (await lineNamed(page, 'APA #12')).locator('.log-delete').click();
    await page.waitForFunction(() => document.querySelectorAll('#log-list .log-entry').length === 2);
    assert.equal(await page.locator('#log-message').textContent(), 'Usunięto wpis „APA #12”. Cofnij');
    assert.deepEqual((await stored(page)).map((e) => e.name).sort(), ['apa jasna', 'Żywiec Porter']);
    await page.click('#log-undo');
    await page.waitForFunction(() => document.querySelectorAll('#log-list .log-entry').length === 3);
    assert.deepEqual(await stored(page), renamed, 'the entry comes back as it was');
    await shoot(page, 'log-1400.png');
    await closeLog(page);
    await context.close();
  });

  test('a log longer than one read of the store is listed, searched and exported whole', async () => {
    const {context, page} = await open({locale: 'pl-PL'});
    await openLog(page);
    await closeLog(page);
    const count = 2500;
    await page.evaluate(({entry, count}) => new Promise((resolve, reject) => {
      const request = indexedDB.open('speise-log');
      request.onsuccess = () => {
        const transaction = request.result.transaction('entries', 'readwrite');
        const store = transaction.objectStore('entries');
        const start = Date.parse('2026-01-01T00:00:00Z');
        for (let i = 0; i < count; ++i) {
          const time = new Date(start + i * 1000).toISOString().replace(/\.\d{3}Z$/, 'Z');
          store.put({...entry, id: i.toString(16).padStart(32, '0'), saved: time, changed: time, name: `APA #${i}`});
        }
        transaction.oncomplete = () => resolve();
        transaction.onerror = () => reject(transaction.error);
      };
    }), {entry: TWO_ENTRIES.entries[0], count});
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    await openLog(page);
    await page.locator('#log-list[aria-busy="false"]').waitFor();
    assert.equal(await page.locator('#log-count').textContent(), `Wpisy: 50 z ${count}.`);
    await page.fill('#log-search', 'APA #249');
    assert.deepEqual((await listed(page)).map((l) => l.name),
      ['APA #2499', 'APA #2498', 'APA #2497', 'APA #2496', 'APA #2495', 'APA #2494', 'APA #2493', 'APA #2492',
        'APA #2491', 'APA #2490', 'APA #249']);
    const {entries} = JSON.parse((await download(page, '#log-export-json')).toString('utf8'));
    assert.equal(new Set(entries.map((e) => e.id)).size, count);
    assert.equal(entries.at(-1).id, '0'.repeat(32));
    await context.close();
  });

  test('an entry loads into the window as typing: the handlers run and "Oblicz" is left to the user', async () => {
    for (const locale of ['pl-PL', 'en-US']) {
      const {context, page} = await open({locale});
      await openLog(page);
      assert.equal(await importFile(page, fixture('two_entries.json')), IMPORTED(2, 0, 0));
      const separator = locale === 'pl-PL' ? ',' : '.';
      for (const source of TWO_ENTRIES.entries) {
        await (await lineNamed(page, source.name)).locator('.log-load').click();
        await page.locator('dialog.log').waitFor({state: 'detached'});
        const typed = (text) => text.replaceAll(source.separator, separator);
        for (const name of ['OG_BN', 'FG_BN', 'nb_okno', 'tp_okno', 'vp_okno', 'OG_R', 'vrdd_okno']) {
          assert.equal(await value(page, name), typed(source.classic[name]), `${locale} ${name}`);
        }
        for (const [name, text] of Object.entries(source.companion.inputs)) {
          assert.equal(await value(page, name), typed(text), `${locale} ${name}`);
        }
        // The gravity fields' live handlers wrote the densities.
        const density = Number((await value(page, 'OG_BN_G')).replace(',', '.'));
        const expected = {12: 1.048, 14.5: 1.059}[Number(source.classic.OG_BN.replace(',', '.'))];
        assert.ok(Math.abs(density - expected) < 0.001, `${locale} OG_BN_G ${density}`);
        // The results are not the entry's: "Oblicz" is the user's to press.
        assert.notEqual(await value(page, 'ObRez'), typed(source.classic.ObRez));
        const style = await page.locator('#ComboBox1').evaluate((s) => s.options[s.selectedIndex].text);
        if (source.style) assert.ok(style.startsWith(`${source.style} `), style);
        await openLog(page);
      }
      await closeLog(page);
      await context.close();
    }
  });
});

describe('import and export', () => {
  test('the valid log merges once; each bad file gives its text and changes nothing', async () => {
    const {context, page} = await open({locale: 'pl-PL'});
    await fillInputs(page, withComma(WORKED_EXAMPLE));
    await calculate(page);
    await stored(page, 1);
    await openLog(page);
    assert.equal(await importFile(page, fixture('two_entries.json')), IMPORTED(2, 0, 0));
    assert.equal((await stored(page)).length, 3);
    assert.equal(await importFile(page, fixture('two_entries.json')), IMPORTED(0, 0, 2));
    // A later change of an entry replaces it; an earlier one does not.
    const [first, second] = TWO_ENTRIES.entries;
    const changed = {...TWO_ENTRIES, entries: [{...first, name: 'APA #13', changed: '2027-01-01T00:00:00Z'},
      {...second, name: 'starszy', changed: '2020-01-01T00:00:00Z'}]};
    assert.equal(await importFile(page, {name: 'changed.json', mimeType: 'application/json',
      buffer: Buffer.from(JSON.stringify(changed))}), IMPORTED(0, 1, 1));
    const before = await stored(page);
    assert.deepEqual(before.map((e) => e.name).sort(), ['', '', 'APA #13']);

    const junk = Buffer.alloc(10 * 1024 * 1024);
    for (let i = 0; i < junk.length; ++i) junk[i] = 32 + (i * 7919) % 95;
    for (const [file, message] of [
      [fixture('wrong_format.json'), 'Ten plik nie jest dziennikiem speise. Nic nie zmieniono.'],
      [fixture('newer_version.json'), 'Ten dziennik zapisała nowsza wersja programu (format w wersji 2); ta zna tylko ' +
        'wersję 1. Nic nie zmieniono.'],
      [fixture('truncated.json'), 'Plik jest uszkodzony albo niepełny (to nie jest poprawny JSON). Nic nie zmieniono.'],
      [fixture('missing_member.json'), 'Wpis nr 2 jest niepoprawny: brak albo zła wartość „changed”. Nic nie zmieniono.'],
      [{name: 'junk.json', mimeType: 'application/json', buffer: junk},
        'Plik jest uszkodzony albo niepełny (to nie jest poprawny JSON). Nic nie zmieniono.'],
      [{name: 'big.json', mimeType: 'application/json', buffer: Buffer.alloc(32 * 1024 * 1024 + 1, 32)},
        'Plik jest za duży na dziennik (ponad 32 MB). Nic nie zmieniono.'],
    ]) {
      assert.equal(await importFile(page, file), message, typeof file === 'string' ? file : file.name);
      assert.deepEqual(await stored(page), before);
    }
    await context.close();
  });

  test('CSV: BOM, ";", CRLF, the page\'s decimal separator, quoted fields and no formulas', async () => {
    const headings = 'Data;Nazwa;Styl;Gęstosci brzeczki w °Blg, nastawnej;Gęstosci brzeczki w °Blg, końcowa;' +
      'Pożądany poziom nasycenia v/v;Temperatura, °C;Objętosc, dm3;Gęstosc rezerwy, °Blg;' +
      'Objętosc rezerwy do dyspozycji, dm3;Resztkowa gęstosc brzeczki po fermentacji, °Blg;' +
      'Stopień odfermentowania, % masowy;Ilosc gramów cukrów fermentowalnych, w 100g rezerwy;' +
      'Ilosc gramów cukrów fermentowalnych, w 1 litrze rezerwy;' +
      'zapotrzebowanie rezerwy, ilosc sacharozy do refermentacji, g;Objętosc rezerwy, dm3;Masa rezerwy, g;' +
      'Łączna objętosc piwa i rezerwy, dm3;Do rezerwy trzeba dodac, g cukru';
    const [first, second] = TWO_ENTRIES.entries;
    // The saved times are 2026-12-20T09:15:00Z and 2026-12-15T18:04:05Z; the
    // dates are the reader's clock, written as the desktop writes them.
    const WARSAW = ['Europe/Warsaw', '2026-12-20 10:15', '2026-12-15 19:04'];
    const NEW_YORK = ['America/New_York', '2026-12-20 04:15', '2026-12-15 13:04'];
    const KOLKATA = ['Asia/Kolkata', '2026-12-20 14:45', '2026-12-15 23:34'];
    for (const [locale, name, nameField, numbers, [timezoneId, newer, older]] of [
      ['pl-PL', '=SUM(A1)', "'=SUM(A1)", ['14,5', '3,5', '2,2', '18', '19,5'], WARSAW],
      ['en-US', 'IPA; "Ż"', '"IPA; ""Ż"""', ['14.5', '3.5', '2.2', '18', '19.5'], NEW_YORK],
      ['pl-PL', '-12', '-12', ['14,5', '3,5', '2,2', '18', '19,5'], KOLKATA],
      ['pl-PL', '@dom', "'@dom", ['14,5', '3,5', '2,2', '18', '19,5'], WARSAW],
    ]) {
      const {context, page} = await open({locale, timezoneId});
      await openLog(page);
      const log = {...TWO_ENTRIES, entries: [first, {...second, name}]};
      await importFile(page, {name: 'log.json', mimeType: 'application/json', buffer: Buffer.from(JSON.stringify(log))});
      const bytes = await download(page, '#log-export-csv');
      assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf]);
      const text = bytes.subarray(3).toString('utf8');
      assert.ok(text.endsWith('\r\n') && !/[^\r]\n/.test(text), 'CRLF line ends');
      const lines = text.slice(0, -2).split('\r\n');
      assert.equal(lines.length, 3);
      assert.equal(lines[0], headings);
      // Newest first: the second entry was saved later.
      const row = lines[1].split(/;(?=(?:[^"]*"[^"]*")*[^"]*$)/);
      assert.equal(row.length, 19);
      assert.equal(row[0], newer, timezoneId);
      assert.ok(lines[2].startsWith(`${older};APA #12;`), lines[2]);
      // The list shows the same time.
      assert.deepEqual((await page.locator('#log-list .log-facts').allTextContents()).map((f) => f.split(' · ')[0]),
        [newer, older], timezoneId);
      assert.deepEqual([row[1], row[2]], [nameField, '']);
      assert.deepEqual(row.slice(3, 8), numbers, locale);
      assert.ok(lines[2].includes(locale === 'pl-PL' ? ';137,42;1,8;' : ';137.42;1.8;'), lines[2]);
      await context.close();
    }
  });

  test('the JSON export reads back as the same log in a fresh browser', async () => {
    const {context, page} = await open({locale: 'pl-PL'});
    await fillInputs(page, withComma(WORKED_EXAMPLE));
    await calculate(page);
    await stored(page, 1);
    await openLog(page);
    await importFile(page, fixture('two_entries.json'));
    const exported = await download(page, '#log-export-json');
    const before = await stored(page);
    await context.close();
    const fresh = await open({locale: 'en-US'});
    await openLog(fresh.page);
    assert.equal(await importFile(fresh.page, {name: 'log.json', mimeType: 'application/json', buffer: exported}),
      IMPORTED(3, 0, 0));
    assert.deepEqual(await stored(fresh.page), before);
    await fresh.context.close();
  });
  test('an export after a rename, a delete, an undo and a new run holds the log as it is then', async () => {
    const {context, page} = await open({locale: 'pl-PL'});
    await fillInputs(page, withComma(WORKED_EXAMPLE));
    await calculate(page);
    await stored(page, 1);
    await openLog(page);
    await importFile(page, fixture('two_entries.json'));
    // Each entry's part of a file is kept once made: the first exports make them all.
    await page.locator('#log[data-prepared="true"]').waitFor();
    const exported = async () => {
      const text = (await download(page, '#log-export-json')).toString('utf8');
      // The file's bytes are what JSON.stringify writes for what it holds.
      assert.equal(text, JSON.stringify(JSON.parse(text)));
      const csv = (await download(page, '#log-export-csv')).toString('utf8').split('\r\n').slice(1, -1);
      return {entries: JSON.parse(text).entries, csv};
    };
    const byId = (entries) => [...entries].sort((a, b) => (a.id < b.id ? -1 : 1));
    const check = async (what) => {
      const {entries, csv} = await exported();
      const now = await stored(page);
      assert.deepEqual(byId(entries), byId(now), what);
      assert.deepEqual(csv.map((line) => line.split(';')[1]).sort(), now.map((e) => e.name).sort(), what);
      return entries;
    };
    assert.equal((await check('imported')).length, 3);
    const line = await lineNamed(page, 'APA #12');
    await line.locator('.log-name').fill('APA #13');
    await line.locator('.log-rename').click();
    for (let i = 0; i < 100 && !(await stored(page)).some((e) => e.name === 'APA #13'); ++i) await page.waitForTimeout(50);
    await check('renamed');
    await (await lineNamed(page, '')).locator('.log-delete').click();
    await stored(page, 2);
    assert.equal((await check('deleted')).length, 2);
    await page.click('#log-undo');
    await stored(page, 3);
    assert.equal((await check('undone')).length, 3);
    await closeLog(page);
    await fillInputs(page, withComma({...WORKED_EXAMPLE, vp_okno: '25'}));
    await calculate(page);
    await stored(page, 4);
    await openLog(page);
    const entries = await check('a new run');
    assert.ok(entries.some((e) => e.classic.vp_okno === '25'));
    await context.close();
  });
});

describe('storage', () => {
  test('without IndexedDB the log says so once and the calculator works on', async () => {
    for (const how of ['throws', 'fails']) {
      const {context, page} = await open({
        locale: 'pl-PL',
        beforeLoad: (c) => c.addInitScript((how) => {
          // As a private window may: open() throws, or its request fails.
          IDBFactory.prototype.open = function open() {
            if (how === 'throws') throw new DOMException('no storage', 'InvalidStateError');
            const request = {};
            setTimeout(() => request.onerror?.({target: request}), 0);
            Object.defineProperty(request, 'error', {value: new DOMException('no storage', 'UnknownError')});
            return request;
          };
          // Every text the status line is given.
          window.statusTexts = [];
          document.addEventListener('DOMContentLoaded', () => {
            new MutationObserver((records) => {
              for (const record of records) {
                for (const node of record.addedNodes) window.statusTexts.push(node.textContent);
              }
            }).observe(document.getElementById('status'), {childList: true});
          });
        }, how),
      });
      for (let i = 0; i < 3; ++i) {
        await fillInputs(page, withComma({...WORKED_EXAMPLE, vp_okno: String(22 - i)}));
        assert.equal(await calculate(page), 0);
      }
      assert.equal(await value(page, 'ObRez'), withComma(WORKED_RESULTS).ObRez);
      await page.waitForFunction(() => window.statusTexts.length > 0);
      await page.waitForTimeout(200);
      assert.deepEqual(await page.evaluate(() => window.statusTexts), [UNAVAILABLE], how);
      assert.equal(await page.locator('#status').isVisible(), true);
      await openLog(page);
      assert.equal(await page.locator('#log-message').textContent(), UNAVAILABLE);
      assert.equal(await page.locator('#log-export-json').isDisabled(), true);
      await closeLog(page);
      await fillInputs(page, {OG_BN: '13'});
      assert.notEqual(await value(page, 'OG_BN_G'), '1');
      await context.close();
    }
  });

  test('the companion\'s own inputs come back after a reload; the classic fields and the readings do not', async () => {
    const {context, page} = await open({locale: 'pl-PL'});
    const remembered = {BottleOwnSize: '660', StorageTemp: '12,5', KegTemp: '3', CorrectionFactor: '1,02'};
    await fillInputs(page, {...remembered, SgInput: '1,050', OriginalBrix: '12'});
    await fillInputs(page, {OG_BN: '12'});
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    assert.deepEqual(await values(page, Object.keys(remembered)), remembered);
    assert.deepEqual(await values(page, ['SgInput', 'OriginalBrix', 'OG_BN']), {SgInput: '', OriginalBrix: '', OG_BN: '0'});
    await context.close();
    // A page in a language with a full stop shows them with it.
    const english = await open({locale: 'en-US', beforeLoad: (c) => c.addInitScript(() => localStorage.setItem(
      'speise-companion-inputs', JSON.stringify({separator: ',', texts: {StorageTemp: '12,5', CorrectionFactor: '1,02'}})))});
    assert.deepEqual(await values(english.page, ['StorageTemp', 'CorrectionFactor', 'KegTemp']),
      {StorageTemp: '12.5', CorrectionFactor: '1.02', KegTemp: '4'});
    await english.context.close();
  });

  test('the log and the companion\'s inputs survive an update of the page', async () => {
    // The site served from a copy that becomes the next version while a
    // visitor's worker holds this one.
    const served = mkdtempSync(join(tmpdir(), 'speise-log-update-'));
    cpSync(site, served, {recursive: true});
    const local = await startServer(served);
    const context = await session.browser.newContext({locale: 'pl-PL'});
    try {
      const page = await context.newPage();
      const load = async () => {
        await page.waitForSelector('html[data-ready="true"]');
        await page.evaluate(async () => {
          await navigator.serviceWorker.ready;
          if (!navigator.serviceWorker.controller) {
            await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, {once: true}));
          }
        });
      };
      await page.goto(local.url);
      await load();
      const remembered = {BottleOwnSize: '660', StorageTemp: '12,5', KegTemp: '3', CorrectionFactor: '1,02'};
      await fillInputs(page, remembered);
      await fillInputs(page, withComma(WORKED_EXAMPLE));
      await calculate(page);
      await stored(page, 1);
      await openLog(page);
      await importFile(page, fixture('two_entries.json'));
      await closeLog(page);
      const before = await stored(page, 3);
      const version = await page.getAttribute('html', 'data-version');

      const newVersion = nextVersion(served, version);
      // The browser looks for a new worker a while after a load; the new one
      // has taken over once the old one's cache is gone.
      const taken = () => page.evaluate(async (cache) =>
        JSON.stringify(await caches.keys()) === JSON.stringify([cache]) &&
        navigator.serviceWorker.controller?.state === 'activated', `speise-${newVersion}`);
      let active = false;
      for (let i = 0; i < 10 && !active; ++i) {
        await page.reload();
        await load();
        for (let wait = 0; wait < 50 && !active; ++wait) {
          active = await taken();
          if (!active) await page.waitForTimeout(100);
        }
      }
      assert.ok(active, 'the new version\'s worker is active');
      assert.equal(await page.getAttribute('html', 'data-version'), newVersion);
      assert.deepEqual(await values(page, Object.keys(remembered)), remembered);
      await openLog(page);
      // The new build's log code reads what the old one wrote.
      assert.ok(await page.evaluate(() => performance.getEntriesByType('resource')
        .some((r) => /\/log_store\.[0-9a-f]{16}\.mjs$/.test(r.name))), 'the log\'s code is loaded');
      assert.equal(await page.locator('#log-count').textContent(), 'Wpisy: 3 z 3.');
      assert.ok((await listed(page)).some((line) => line.name === 'APA #12'));
      assert.deepEqual(await stored(page), before);
      await closeLog(page);
    } finally {
      await context.close();
      await local.close();
      rmSync(served, {recursive: true, force: true});
    }
  });

  test('offline, from the service worker\'s cache, the log loads and keeps entries', async () => {
    const {context, page} = await open({locale: 'pl-PL'});
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await context.setOffline(true);
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    await fillInputs(page, withComma(WORKED_EXAMPLE));
    await calculate(page);
    await stored(page, 1);
    await openLog(page);
    assert.equal(await page.locator('#log-list .log-entry').count(), 1);
    await context.close();
  });
});

describe('the panel on a phone and a desktop', () => {
  test('words its controls as the desktop\'s log window does', async () => {
    const {context, page} = await open({locale: 'pl-PL', timezoneId: 'Europe/Warsaw'});
    await openLog(page);
    await importFile(page, fixture('two_entries.json'));
    const first = entryLine(page, 0);
    for (const [control, caption] of [
      [page.locator('label[for=log-search]'), 'Szukaj po nazwie:'],
      [page.locator('#log-export-json'), 'Eksport JSON…'],
      [page.locator('#log-import-json'), 'Import JSON…'],
      [page.locator('#log-export-csv'), 'Eksport CSV…'],
      [page.locator('#log-close'), 'Zamknij'],
      [first.locator('.log-rename'), 'Zmień nazwę'],
      [first.locator('.log-load'), 'Wczytaj do okna'],
      [first.locator('.log-delete'), 'Usuń'],
    ]) {
      assert.equal(await control.textContent(), caption);
    }
    assert.equal(await first.locator('.log-name').getAttribute('aria-label'), 'Nazwa wpisu, 2026-12-20 10:15');
    await first.locator('.log-delete').click();
    assert.equal(await page.locator('#log-undo').textContent(), 'Cofnij');
    await context.close();
  });

  test('fits the width, names its controls and takes the focus', async () => {
    for (const [viewport, shot] of [[PHONE, 'log-390.png'], [WIDE, null]]) {
      const {context, page} = await open({locale: 'pl-PL', viewport, touch: viewport === PHONE});
      await openLog(page);
      await importFile(page, fixture('two_entries.json'));
      assert.equal(await page.evaluate(() => document.activeElement.id), 'log-search');
      const layout = await page.evaluate(() => ({
        dialog: document.getElementById('log').getBoundingClientRect().toJSON(),
        wide: [...document.querySelectorAll('#log button, #log input:not([type=file])')]
          .filter((e) => e.getClientRects().length > 0).map((e) => ({id: e.id || e.className, r: e.getBoundingClientRect().toJSON()})),
        unnamed: [...document.querySelectorAll('#log button, #log input:not([type=file])')]
          .filter((e) => !(e.labels?.length || e.getAttribute('aria-label') || e.textContent.trim())).length,
      }));
      assert.ok(layout.dialog.left >= 0 && layout.dialog.right <= viewport.width, JSON.stringify(layout.dialog));
      for (const {id, r} of layout.wide) {
        assert.ok(r.left >= layout.dialog.left && r.right <= layout.dialog.right, `${id} ${JSON.stringify(r)}`);
        if (viewport === PHONE) assert.ok(r.height >= 44, `${id} is ${r.height} px tall`);
      }
      assert.equal(layout.unnamed, 0);
      if (shot) await shoot(page, shot);
      await page.keyboard.press('Escape');
      await page.locator('dialog.log').waitFor({state: 'detached'});
      assert.equal(await page.evaluate(() => document.activeElement.id), 'LogOpen');
      await context.close();
    }
  });
});
