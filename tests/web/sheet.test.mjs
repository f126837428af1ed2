// SPDX-License-Identifier: GPL-3.0-or-later
// The bottling sheet of the page in headless Chromium: hidden on the
// screen, the whole printed page when printing (Page.printToPDF, as the
// browser's own "save as PDF" does), on one A4 page holding the inputs and
// the results of the worked example; "Drukuj" prints only while the last
// "Oblicz" stands and otherwise says why beside it. The PDF is read back
// with poppler's pdfinfo, pdftotext and pdftoppm.
//
// Environment: as browser_session.mjs says; the PDF and its picture go to
// SPEISE_WEB_SCREENSHOTS when it is set.
import {describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, mkdirSync, readFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {WORKED_EXAMPLE, WORKED_RESULTS, closeBox, fillInputs, open, screenshots, table, useBrowser, withComma}
  from './browser_session.mjs';

useBrowser();

const NEEDS_CALCULATION = 'Najpierw naciśnij „Oblicz”.';
const INPUTS_CHANGED = 'Dane w oknie głównym zmieniły się od ostatniego obliczenia. Naciśnij „Oblicz” ponownie.';

async function calculate(page) {
  await page.click('#Button1');
  while (await page.locator('dialog[open]').count() > 0) await closeBox(page);
}

// Counts the calls of window.print instead of opening the browser's dialog.
const countPrints = (page) => page.evaluate(() => {
  window.printed = 0;
  window.print = () => { window.printed += 1; };
});

const flattened = (text) => text.replace(/\s+/g, ' ');

describe('the bottling sheet', () => {
  test('"Drukuj" prints only while the last "Oblicz" stands, and says why beside it', async () => {
    const {context, page} = await open({locale: 'pl-PL'});
    await countPrints(page);
    await fillInputs(page, withComma(WORKED_EXAMPLE));
    const cases = [
      ['before "Oblicz"', async () => {}, NEEDS_CALCULATION, 0],
      ['after a clean "Oblicz"', () => calculate(page), '', 1],
      ['after an input changed', () => page.fill('#OG_BN', '13'), INPUTS_CHANGED, 1],
    ];
    for (const [what, step, why, printed] of cases) {
      await step();
      await page.click('#PrintSheet');
      assert.equal(await page.locator('#PrintSheetWhy').textContent(), why, what);
      assert.equal(await page.evaluate(() => window.printed), printed, what);
    }
    // On the screen the sheet stays hidden.
    assert.equal(await page.locator('#sheet').isVisible(), false);
    await context.close();
  });

  test('the worked example printed is the sheet alone on one A4 page', async () => {
    const {context, page} = await open({locale: 'pl-PL'});
    await fillInputs(page, withComma(WORKED_EXAMPLE));
    const style = table.styles.findIndex((entry) => entry.startsWith('American Pale Ale'));
    await page.selectOption('#ComboBox1', {index: style});
    await calculate(page);
    await page.fill('#BottleOwnSize', '1000');
    const shown = await page.evaluate(() => ({
      reserve500: document.getElementById('Reserve500').value,
      abvAfter: document.getElementById('AbvAfter').value,
    }));
    assert.notEqual(shown.reserve500, '');

    const dir = screenshots ?? mkdtempSync(join(tmpdir(), 'speise-sheet-'));
    mkdirSync(dir, {recursive: true});
    const pdf = join(dir, 'sheet-page.pdf');
    await page.emulateMedia({media: 'print'});
    await page.pdf({path: pdf, preferCSSPageSize: true, printBackground: true});

    const info = execFileSync('pdfinfo', [pdf], {encoding: 'utf8'});
    assert.match(info, /Pages:\s+1\n/);
    assert.match(info, /Page size:.*\(A4\)/);
    const text = flattened(execFileSync('pdftotext', [pdf, '-'], {encoding: 'utf8'}));
    assert.ok(text.includes('Karta rozlewu'), text);
    // The window itself is not printed: its caption is not on the page.
    assert.ok(!text.includes('Program do obliczania'), text);
    for (const label of ['Gęstosci brzeczki w °Blg, nastawnej', 'Objętosc rezerwy', 'Masa rezerwy',
      'Na butelkę', 'Ciśnienie CO₂', 'Zawartość alkoholu', 'American Pale Ale', '2,3–2,8', 'własna, 1000 ml']) {
      assert.ok(text.includes(label), label);
    }
    const layout = execFileSync('pdftotext', ['-layout', pdf, '-'], {encoding: 'utf8'});
    for (const name of ['ObRez', 'mr_okno', 'vps_okno', 'ZC', 'RAtten']) {
      const figure = WORKED_RESULTS[name].replace('.', ',');
      assert.match(layout, new RegExp(`\\s${figure}\\s`), name);
    }
    assert.ok(layout.includes(shown.abvAfter));

    // Drawn at 50 dots per inch: one page of ink, none in the bottom margin.
    execFileSync('pdftoppm', ['-r', '50', '-gray', '-singlefile', pdf, join(dir, 'sheet-page')]);
    const pgm = readFileSync(join(dir, 'sheet-page.pgm'));
    const [, width, height] = /^P5\s+(\d+)\s+(\d+)\s+255\s/.exec(pgm.toString('latin1', 0, 40));
    assert.equal(Number(width), 414);
    assert.equal(Number(height), 585);
    const pixels = pgm.subarray(pgm.length - width * height);
    let inked = 0;
    let inMargin = 0;
    for (let i = 0; i < pixels.length; i++) {
      if (pixels[i] >= 200) continue;
      inked++;
      if (i / width >= height - 28) inMargin++;
    }
    const share = inked / pixels.length;
    assert.ok(share > 0.03 && share < 0.5, `ink on ${share} of the page`);
    assert.equal(inMargin, 0);
    await context.close();
  });
});
