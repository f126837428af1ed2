// SPDX-License-Identifier: GPL-3.0-or-later
// "Otwórz przepis…" in headless Chromium: the recipe files the desktop's
// tests read, through the panel's button and the browser's file picker. A
// recipe fills the window as typing the same texts does (the live
// densities included), a file of several asks which, a refused file
// changes nothing, a value the file lacks is named and its field kept, and
// the recipe's script is fetched on the first press only, then kept for
// offline use.
//
// The expected texts are worked out by hand, as the desktop's test has
// them: SG 1.048 is 12.02 °Blg and 1.012 is 3.12 °Blg (the inverse of
// 1 + 0.00379 P + 0.00001695 P²), 1.066 is 16.24, 1.016 is 4.14, 1.050
// is 12.49, 1.060 is 14.85; 5.5 US gal is 20.8198 l.
//
// Environment: as browser_session.mjs says.
import {after, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {box, closeBox, fillInputs, open, root, session, table, useBrowser} from './browser_session.mjs';

useBrowser();

const fixture = (name) => join(root, 'tests/fixtures/recipe', name);
const POLISH = {locale: 'pl-PL'};

const DECLARATIONS = 'Plik zawiera deklaracje DTD albo encji (<!DOCTYPE, <!ENTITY); takich plików program nie ' +
  'czyta. Nic nie zmieniono.';
const TOO_LARGE = 'Plik jest za duży na przepis (ponad 4 MB). Nic nie zmieniono.';
const BAD_XML = 'Plik jest uszkodzony albo niepełny (to nie jest poprawny XML). Nic nie zmieniono.';
const BAD_JSON = 'Plik jest uszkodzony albo niepełny (to nie jest poprawny JSON). Nic nie zmieniono.';
const UNKNOWN_FORMAT = 'To nie jest plik BeerXML 1.0 ani BeerJSON 1.0. Nic nie zmieniono.';
const NO_RECIPES = 'W pliku nie ma żadnego przepisu. Nic nie zmieniono.';
const CHOOSER_PROMPT = 'W pliku jest kilka przepisów. Który wczytać?';
const MAX_BYTES = 4 * 1024 * 1024;

// Every text field of the window, by name.
const fieldTexts = (page) => page.evaluate(() =>
  Object.fromEntries([...document.querySelectorAll('#Form1 input')].map((input) => [input.id, input.value])));
const styleOf = (page) => page.locator('#companion').evaluate((panel) =>
  document.getElementById(panel.dataset.styleList).selectedIndex);
const styleIndex = (name) => {
  const index = table.styles.findIndex((entry) => entry.startsWith(name));
  assert.ok(index >= 0, name);
  return index;
};

// Presses "Otwórz przepis…" and gives the browser's picker the file: a
// path, or {name, mimeType, buffer}.
async function openRecipe(page, file) {
  const [picker] = await Promise.all([page.waitForEvent('filechooser'), page.click('#RecipeOpen')]);
  assert.equal(picker.isMultiple(), false);
  await picker.setFiles(file);
}

// The chooser's names as listed, then the answer: a row, or Esc.
async function answerChooser(page, row) {
  const chooser = page.locator('dialog.recipe-chooser[open]');
  await chooser.waitFor();
  const listed = await chooser.locator('option').allTextContents();
  assert.equal(await chooser.getByLabel(CHOOSER_PROMPT).count(), 1);
  if (row === null) {
    await page.keyboard.press('Escape');
  } else {
    await chooser.locator('select').selectOption({index: row});
    await chooser.getByRole('button', {name: 'OK'}).click();
  }
  await chooser.waitFor({state: 'detached'});
  return listed;
}

describe('a recipe fills the window', () => {
  const cases = [
    {name: 'BeerXML, the first of two', file: fixture('two_recipes.xml'), row: 0,
      typed: {OG_BN: '12', FG_BN: '3,1', nb_okno: '2,4', vp_okno: '20,82'}, style: 'American Pale Ale',
      listed: ['Pale Ale z Cascade', 'Koźlak'], sg: '1,012'},
    {name: 'BeerXML, the second of two', file: fixture('two_recipes.xml'), row: 1,
      typed: {OG_BN: '16,2', FG_BN: '4,1', nb_okno: '2,3', vp_okno: '18,93'}, style: 'Traditional Bock',
      listed: ['Pale Ale z Cascade', 'Koźlak'], sg: '1,016'},
    // The final gravity in °Plato: the panel's SG reading keeps its text.
    {name: 'BeerJSON, one recipe, no chooser', file: fixture('one_recipe.json'), row: null,
      typed: {OG_BN: '12,5', FG_BN: '2,5', nb_okno: '2,6', vp_okno: '20,82'}, style: 'Kolsch', listed: null, sg: null},
  ];
  for (const c of cases) {
    test(c.name, async () => {
      const {context, page} = await open(POLISH);
      const sgBefore = await page.inputValue('#SgInput');
      await openRecipe(page, c.file);
      if (c.listed) assert.deepEqual(await answerChooser(page, c.row), c.listed);
      await page.waitForFunction((og) => document.getElementById('OG_BN').value === og, c.typed.OG_BN);
      await page.waitForFunction((sg) => document.getElementById('SgInput').value === sg, c.sg ?? sgBefore);
      assert.equal(await page.locator('dialog[open]').count(), 0, 'no box');

      // The same texts typed into a fresh page give every field the same text.
      const typing = await open({...POLISH, browser: session.browser});
      await fillInputs(typing.page, c.typed);
      const filled = await fieldTexts(page);
      assert.deepEqual(filled, await fieldTexts(typing.page));
      const start = Object.fromEntries(table.controls.map((control) => [control.name, control.text]));
      assert.notEqual(filled.OG_BN_G, start.OG_BN_G, 'the density follows the gravity');
      assert.equal(await styleOf(page), styleIndex(c.style));
      await typing.context.close();
      await context.close();
    });
  }

  // A brewing program may write its file in the encoding its declaration
  // names: "ä" is one byte in ISO-8859-1, and a UTF-8 byte-order mark is no text.
  const listings = [
    {name: 'ISO-8859-1, as declared', bytes: Buffer.from('<?xml version="1.0" encoding="ISO-8859-1"?>\n' +
      '<RECIPES><RECIPE><NAME>Märzen</NAME></RECIPE><RECIPE/></RECIPES>', 'latin1')},
    {name: 'UTF-8 after a byte-order mark', bytes: Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]),
      Buffer.from('<RECIPES><RECIPE><NAME>Märzen</NAME></RECIPE><RECIPE><NAME/></RECIPE></RECIPES>')])},
  ];
  for (const c of listings) {
    test(`the chooser lists a file's names, an unnamed recipe by its place: ${c.name}`, async () => {
      const {context, page} = await open(POLISH);
      await openRecipe(page, {name: 'przepisy.xml', mimeType: 'application/xml', buffer: c.bytes});
      assert.deepEqual(await answerChooser(page, null), ['Märzen', 'Przepis nr 2']);
      await context.close();
    });
  }

  test('a cancelled choice changes nothing', async () => {
    const {context, page} = await open(POLISH);
    const before = await fieldTexts(page);
    await openRecipe(page, fixture('two_recipes.xml'));
    assert.deepEqual(await answerChooser(page, null), ['Pale Ale z Cascade', 'Koźlak']);
    assert.deepEqual(await fieldTexts(page), before);
    assert.equal(await styleOf(page), 0);
    assert.equal(await page.locator('dialog').count(), 0);
    await context.close();
  });
});

describe('what a file cannot give', () => {
  // One byte over the limit, in a file of its own: the browser takes it by
  // its path, as a brewer's file.
  const scratch = mkdtempSync(join(tmpdir(), 'speise-recipe-'));
  const oversized = join(scratch, 'duzy.xml');
  writeFileSync(oversized, Buffer.concat([Buffer.from('<RECIPES>'), Buffer.alloc(MAX_BYTES - 8, ' ')]));
  after(() => rmSync(scratch, {recursive: true, force: true}));
  const xml = (text) => ({name: 'przepis.xml', mimeType: 'application/xml', buffer: Buffer.from(text)});
  const refused = [
    {name: 'billion laughs', file: fixture('billion_laughs.xml'), message: DECLARATIONS},
    {name: 'external entity', file: fixture('external_entity.xml'), message: DECLARATIONS},
    {name: 'not a recipe file', file: fixture('README.md'), message: UNKNOWN_FORMAT},
    {name: 'XML cut short', file: xml('<RECIPES><RECIPE><NAME>Urwany</NAME><OG>1.050</OG>'), message: BAD_XML},
    {name: 'an element inside a value', file: xml('<RECIPE><OG><B>1.050</B></OG></RECIPE>'), message: BAD_XML},
    {name: 'XML without recipes', file: xml('<RECIPES><HOPS/></RECIPES>'), message: NO_RECIPES},
    {name: 'another XML document', file: xml('<html><body/></html>'), message: UNKNOWN_FORMAT},
    {name: 'JSON cut short', file: {name: 'p.json', mimeType: 'application/json', buffer: Buffer.from('{"beerjson": {')},
      message: BAD_JSON},
    {name: 'oversized', file: oversized, message: TOO_LARGE},
  ];
  for (const c of refused) {
    test(`refused, nothing changed: ${c.name}`, async () => {
      const {context, page} = await open(POLISH);
      await fillInputs(page, {OG_BN: '13'});
      const before = await fieldTexts(page);
      await openRecipe(page, c.file);
      const shown = await box(page);
      assert.equal(shown.message, c.message);
      assert.equal(shown.caption, 'speise');
      assert.equal(shown.open, 1);
      await closeBox(page);
      assert.deepEqual(await fieldTexts(page), before);
      assert.equal(await styleOf(page), 0);
      await context.close();
    });
  }

  const partial = [
    {name: 'no FG', file: fixture('missing_fg.xml'), kept: 'FG_BN', og: '16,2',
      message: 'Przepis „Dubbel bez FG”: brak wartości „gęstość końcowa”. Tych pól nie zmieniono; pozostałe ' +
        'wypełniono z przepisu.'},
    {name: 'a unit the format lacks', file: fixture('unknown_unit.json'), kept: 'vp_okno', og: '14,8',
      message: 'Przepis „Porter w beczkach”: „objętość warki” w nieznanej jednostce „hogshead”. Tych pól nie ' +
        'zmieniono; pozostałe wypełniono z przepisu.'},
  ];
  for (const c of partial) {
    test(`named and left as it was, the rest filled: ${c.name}`, async () => {
      const {context, page} = await open(POLISH);
      await fillInputs(page, {[c.kept]: '7'});
      await openRecipe(page, c.file);
      assert.equal((await box(page)).message, c.message);
      await closeBox(page);
      assert.equal(await page.inputValue(`#${c.kept}`), '7');
      assert.equal(await page.inputValue('#OG_BN'), c.og);
      assert.notEqual(await styleOf(page), 0);
      await context.close();
    });
  }
});

describe('loaded when first used', () => {
  test('the recipe script is fetched on the first press only, and kept for offline use', async () => {
    const {context, page} = await open(POLISH);
    const fetched = () => page.evaluate(() => performance.getEntriesByType('resource').map((e) => e.name)
      .filter((name) => /\/recipe[._]/.test(name)));
    assert.deepEqual(await fetched(), []);
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) {
        await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, {once: true}));
      }
    });
    // Offline after the first visit: the worker has kept the recipe's files.
    await context.setOffline(true);
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    assert.deepEqual(await fetched(), []);
    await openRecipe(page, fixture('missing_fg.xml'));
    assert.match((await box(page)).message, /^Przepis „Dubbel bez FG”/);
    await closeBox(page);
    assert.equal((await fetched()).length, 2);
    await context.close();
  });
});
