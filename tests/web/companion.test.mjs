// SPDX-License-Identifier: GPL-3.0-or-later
// The companion panel in headless Chromium: where it stands at each width,
// its markup, its figures through the WebAssembly core against the window's
// fields and its own, how each figure was computed, its buttons, F2, and a
// layout that stays put while the page loads and while its lines fill.
//
// The expected figures are worked out by hand from the formulas the
// working lines name. The worked example's reserve comes from the window's
// passes, at 4 x 1,62432 / 1,03 = 6,30804 g of sucrose a litre and 76,5 g a
// litre of reserve: 20 l want 126,16 g, 1,649 l of reserve; 21,649 l want
// 136,56 g, 1,785 l; 21,785 l want 137,42 g, 1,796 l, a change below 0,1 l:
// 1,796 l of reserve in 21,796 l.
//
// Environment: as browser_session.mjs says.
import {describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {
  PHONE, WORKED_EXAMPLE, closeBox, fillInputs, launch, open, shoot, table, useBrowser, value, values, withComma,
} from './browser_session.mjs';

// A colour of the table, "#rrggbb", as getComputedStyle gives it.
const rgb = (hex) => `rgb(${[1, 3, 5].map((at) => parseInt(hex.slice(at, at + 2), 16)).join(', ')})`;

useBrowser();

const WIDE = {width: 1400, height: 900};
const BELOW = {width: 1000, height: 800};
// Lighthouse's desktop profile.
const LIGHTHOUSE_DESKTOP = {width: 1350, height: 940};

const NEEDS_CALCULATION = 'Najpierw naciśnij „Oblicz”.';
const INPUTS_CHANGED = 'Dane w oknie głównym zmieniły się od ostatniego obliczenia. Naciśnij „Oblicz” ponownie.';
const RUN_STOPPED = 'Ostatnie obliczenie w oknie głównym zostało przerwane albo zakończyło się ostrzeżeniem. ' +
  'Popraw dane i naciśnij „Oblicz”.';
const VOLUME_NOT_POSITIVE = 'Objętość piwa musi być większa od zera.';
const NO_SUGAR_NEEDED = 'Piwo ma już co najmniej tyle CO₂: rezerwa ani cukier nie są potrzebne.';
const NO_PRESSURE_NEEDED = 'W tej temperaturze piwo utrzyma ten poziom CO₂ bez nadciśnienia.';
const BRIX_ORDER = 'Odczyt po fermentacji musi być mniejszy od odczytu dla brzeczki nastawnej.';

// The worked example in the panel, Polish. At 20 °C the beer holds
// 1,711 - 0,05875 x 20 + 0,0008492 x 20² = 0,87568 v/v, so 2,5 v/v wants
// 1,62432 more.
const PANEL_RESULTS = {
  // B x 1,796 / 21,796 ml of reserve: 27,2, 41,2, 61,8; floor(21 796 / B) bottles.
  Reserve330: '27', Reserve500: '41', Reserve750: '62',
  Bottles330: '66', Bottles500: '43', Bottles750: '29',
  // B / 1000 x 4 x 1,62432 / 1,03 g.
  Sucrose330: '2,1', Sucrose500: '3,2', Sucrose750: '4,7',
  // 1,62432 x 4 x 20 / 1,03 = 126,16 g, 6,31 g a litre; glucose 180,16 x 2 / 342,30 of it,
  // the monohydrate 198,17 x 2 / 342,30.
  SugarSucrose: '126,2', DoseSucrose: '6,3', SugarGlucose: '132,8', SugarMonohydrate: '146,1',
  // 2,5 x 1,977 g/l.
  Co2Mass: '4,9',
  // The pressure fit at 68 °F gives 27,650 psi, at 39,2 °F 11,862 psi; x 0,0689476 bar.
  BottlePressureBar: '1,91', BottlePressurePsi: '27,6', KegPressureBar: '0,82', KegPressurePsi: '11,9',
  SpundingBar: '1,91',
  // RE 4,701, 7,299 / 1,93852 = 3,765 % by weight, x 1,01152 / 0,7907 = 4,816; after: the
  // 137,42 g give 100 x 137,42 x 0,538 / 0,789 / 1000 = 9,371 more, (4,816 x 20 + 9,371) / 21,796
  // = 4,849.
  AbvBeer: '4,8', AbvAfter: '4,8',
};
const BOTTLE_FIGURES = ['Reserve330', 'Reserve500', 'Reserve750', 'Bottles330', 'Bottles500', 'Bottles750'];

const text = (page, name) => page.locator(`#${name}`).textContent();
const rect = (page, selector) => page.locator(selector).boundingBox();

// What a control shows: an output's value, a line's text.
async function shown(page, names) {
  return page.evaluate((names) => Object.fromEntries(names.map((name) => {
    const e = document.getElementById(name);
    return [name, e instanceof HTMLInputElement ? e.value : e.textContent];
  })), names);
}

// The style list's entry whose text begins with this name.
const styleIndex = (name) => {
  const index = table.styles.findIndex((entry) => entry.startsWith(name));
  assert.ok(index >= 0, name);
  return index;
};

// Presses "Oblicz" and closes whatever boxes it opens.
async function calculate(page) {
  await page.click('#Button1');
  while (await page.locator('dialog[open]').count() > 0) await closeBox(page);
}

// On a phone the panel shows its first view once the page is idle.
const panelFilled = (page) => page.waitForFunction(() => document.getElementById('BottleStatus').textContent !== '');

describe('where the panel stands and what it is made of', () => {
  test('beside the window at 1400 px, below it at 1000 px, after its rows on a phone', async () => {
    const NARROWEST_BESIDE = {width: 1200, height: 900};
    for (const [viewport, where] of [[WIDE, 'beside'], [NARROWEST_BESIDE, 'beside'], [BELOW, 'below'], [PHONE, 'after']]) {
      const {context, page} = await open({locale: 'pl-PL', viewport, touch: viewport === PHONE});
      const window = await rect(page, '#window');
      const panel = await rect(page, '#companion');
      const overlapX = panel.x < window.x + window.width && window.x < panel.x + panel.width;
      // Nothing sticks out of its group, and no group out of the panel.
      const outside = await page.evaluate(() => {
        const p = document.getElementById('companion').getBoundingClientRect();
        const within = (e, box) => {
          const r = e.getBoundingClientRect();
          return r.left >= box.left - 0.5 && r.right <= box.right + 0.5;
        };
        return [...document.querySelectorAll('#companion fieldset')].filter((g) => !within(g, p)).map((g) => g.id).concat(
          [...document.querySelectorAll('#companion input, #companion button, #companion .cp-label, #companion p')]
            // A control outside the groups (the log's and the recipe's buttons) keeps within
            // the panel; a hidden one (the recipe's file picker) stands nowhere.
            .filter((e) => !e.hidden && !within(e, e.closest('fieldset')?.getBoundingClientRect() ?? p))
            .map((e) => e.id));
      });
      assert.deepEqual(outside, [], `${where}: out of the panel`);
      if (viewport === NARROWEST_BESIDE) await shoot(page, 'companion-1200.png');
      if (where === 'beside') {
        assert.ok(panel.x >= window.x + window.width, `panel at x ${panel.x}, window ends at ${window.x + window.width}`);
        assert.ok(Math.abs(panel.y - window.y) < 1, `panel top ${panel.y}, window top ${window.y}`);
        assert.ok(panel.x + panel.width <= viewport.width, 'the panel fits the viewport');
      } else {
        assert.ok(overlapX, `${where}: the panel stands in the window's column`);
        assert.ok(panel.y >= window.y + window.height, `${where}: panel top ${panel.y}, window ends at ${window.y + window.height}`);
      }
      if (where === 'after') {
        const layout = await page.evaluate(() => ({
          scrollWidth: document.scrollingElement.scrollWidth,
          rows: Math.max(...[...document.querySelectorAll('#Form1 .row')].map((r) => r.getBoundingClientRect().bottom)),
          targets: [...document.querySelectorAll('#companion input.cp-input, #companion button')]
            .map((e) => ({id: e.id, r: e.getBoundingClientRect().toJSON()})),
        }));
        assert.ok(layout.scrollWidth <= 390, `page is ${layout.scrollWidth} px wide`);
        assert.ok(panel.y >= layout.rows, 'the panel follows the last row of the window');
        for (const {id, r} of layout.targets) {
          assert.ok(r.left >= 0 && r.right <= 390 && r.height >= 44, `${id}: ${JSON.stringify(r)}`);
        }
      }
      await context.close();
    }
  });

  test('on a phone a clear gap keeps the panel from "Koniec", which ends the page at one tap', async () => {
    const {context, page} = await open({locale: 'pl-PL', viewport: PHONE, touch: true});
    const layout = await page.evaluate(() => {
      const end = document.querySelector('#Form1 [data-ends]').getBoundingClientRect();
      const panel = document.getElementById('companion').getBoundingClientRect();
      // Anything a finger can press between the two.
      const between = [...document.querySelectorAll('input, button, select, a, [tabindex]')].filter((e) => {
        const r = e.getBoundingClientRect();
        return r.height > 0 && r.bottom > end.bottom && r.top < panel.top;
      }).map((e) => e.id);
      return {gap: panel.top - end.bottom, between};
    });
    assert.deepEqual(layout.between, []);
    // Two fingertips' targets, 48 px each.
    assert.ok(layout.gap >= 96, `${layout.gap} px between "Koniec" and the panel`);
    await context.close();
  });

  test('its markup: groups, named fields on the decimal keyboard, live lines, each figure described', async () => {
    const {context, page} = await open({locale: 'pl-PL'});
    const markup = await page.evaluate(() => {
      const panel = document.getElementById('companion');
      return {
        groups: [...panel.querySelectorAll('fieldset')].map((f) => f.querySelector('legend').textContent),
        positive: [...panel.querySelectorAll('[tabindex]')].filter((e) => e.tabIndex > 0).map((e) => e.id),
        inputs: [...panel.querySelectorAll('input.cp-input')].map((e) => [e.id, e.inputMode, e.enterKeyHint]),
        unnamed: [...panel.querySelectorAll('input, button')].filter((e) => !e.getAttribute('aria-label')).map((e) => e.id),
        lines: [...panel.querySelectorAll('p')].map((e) => [e.id, e.getAttribute('aria-live')]),
        // Each figure's description: a hidden element of its own.
        undescribed: [...panel.querySelectorAll('input.cp-output')].filter((e) => {
          const described = document.getElementById(e.getAttribute('aria-describedby'));
          return !described || !described.hidden || described.closest('fieldset') !== e.closest('fieldset');
        }).map((e) => e.id),
        working: document.getElementById('WorkingText').closest('fieldset') === panel.querySelector('fieldset:last-of-type'),
        switchKey: panel.getAttribute('aria-keyshortcuts'),
        follows: panel.dataset.follows.split(' '),
        kinds: Object.fromEntries([...panel.querySelectorAll('[data-kind]')].map((e) => [e.id, e.dataset.kind])),
        // The colour as the page shows it, whatever stylesheet sets it.
        message: getComputedStyle(document.getElementById('SgMessage')).color,
      };
    });
    // The table's facts as the markup carries them, for the script to read.
    const facts = table.companion;
    assert.equal(markup.switchKey, facts.switchKey);
    assert.deepEqual(markup.follows, facts.follows);
    assert.deepEqual(markup.kinds, facts.kinds);
    assert.equal(markup.message, rgb(facts.alertColour));
    assert.equal(markup.groups.length, 6);
    assert.ok(markup.groups.every((legend) => legend.length > 0));
    assert.equal(markup.groups.at(-1), 'Jak to policzono?');
    assert.deepEqual(markup.positive, []);
    assert.deepEqual(markup.unnamed, []);
    assert.deepEqual(markup.undescribed, []);
    assert.ok(markup.working, 'the working line stands in the last group');
    assert.ok(markup.inputs.length >= 7);
    markup.inputs.forEach(([id, inputMode, hint], i) => {
      assert.equal(inputMode, 'decimal', id);
      assert.equal(hint, i === markup.inputs.length - 1 ? 'done' : 'next', id);
    });
    assert.ok(markup.lines.some(([id]) => id === 'WorkingText'));
    for (const [id, live] of markup.lines) assert.equal(live, 'polite', id);
    // The working line's prompt stands in the page as it is sent, before any script.
    const sent = await page.evaluate(async () => new DOMParser()
      .parseFromString(await (await fetch(location.href)).text(), 'text/html').getElementById('WorkingText').textContent);
    assert.ok(sent.length > 0);
    assert.equal(await text(page, 'WorkingText'), sent);
    // The buttons' names as a screen reader gets them.
    const cdp = await context.newCDPSession(page);
    const {root} = await cdp.send('DOM.getDocument');
    for (const name of ['WriteSgOriginal', 'WriteSgFinal', 'WriteBrixOriginal', 'WriteBrixFinal', 'StyleMidpoint']) {
      const {nodeId} = await cdp.send('DOM.querySelector', {nodeId: root.nodeId, selector: `#${name}`});
      const {nodes} = await cdp.send('Accessibility.getPartialAXTree', {nodeId, fetchRelatives: false});
      assert.equal(nodes[0].name.value, await page.locator(`#${name}`).getAttribute('aria-label'));
      assert.notEqual(nodes[0].name.value, await text(page, name), `${name} says more than its caption`);
    }
    await context.close();
  });

  test('F2 goes to the panel and back; Tab goes round the panel', async () => {
    const {context, page} = await open({locale: 'pl-PL'});
    const focused = () => page.evaluate(() => document.activeElement.id);
    assert.equal(await focused(), 'OG_BN');
    await page.keyboard.press('F2');
    const first = await focused();
    assert.equal(await page.locator(`#companion #${first}`).count(), 1);
    await page.keyboard.press('Shift+Tab');
    const last = await focused();
    assert.equal(await page.locator(`#companion #${last}`).count(), 1);
    await page.keyboard.press('Tab');
    assert.equal(await focused(), first);
    await page.keyboard.press('F2');
    assert.equal(await focused(), 'OG_BN');
    await context.close();
  });

  test('the window\'s pixels at 1000 and 390 px are the same with the panel as without it', async () => {
    for (const viewport of [BELOW, PHONE]) {
      const {context, page} = await open({viewport});
      await page.evaluate(() => document.activeElement.blur());
      const withPanel = await page.locator('#window').screenshot();
      await page.evaluate(() => document.getElementById('companion').remove());
      const without = await page.locator('#window').screenshot();
      assert.ok(withPanel.equals(without), `the window differs at ${viewport.width} px`);
      await context.close();
    }
  });
});

describe('the panel\'s figures', () => {
  test('the worked example: "Oblicz" first, then every figure; a run that stops takes them away', async () => {
    const {context, page} = await open({locale: 'pl-PL', viewport: WIDE});
    await fillInputs(page, withComma(WORKED_EXAMPLE));
    assert.equal(await text(page, 'BottleStatus'), NEEDS_CALCULATION);
    assert.equal(await value(page, 'Reserve500'), '');
    await page.click('#Button1');
    assert.deepEqual(await values(page, Object.keys(PANEL_RESULTS)), PANEL_RESULTS);
    assert.equal(await text(page, 'BottleStatus'), '');
    assert.equal(await value(page, 'CorrectionFactor'), '1,04', 'a start text with the page\'s separator');
    await shoot(page, 'companion-1400.png');

    // A spin arrow's write: the pressure follows the wanted level.
    await page.click('#SpinButton1 .up');
    assert.equal(await value(page, 'nb_okno'), '2,6');
    assert.notEqual(await value(page, 'BottlePressureBar'), PANEL_RESULTS.BottlePressureBar);
    // A run that ends with a notice: its results do not stand.
    await page.fill('#FG_BN', '12');
    await page.click('#Button1');
    await closeBox(page);
    assert.equal(await text(page, 'BottleStatus'), RUN_STOPPED);
    assert.equal(await value(page, 'Reserve500'), '');
    await context.close();
  });

  test('a window input changed after "Oblicz" takes away the figures of that run until it is back', async () => {
    const {context, page} = await open({locale: 'pl-PL', viewport: WIDE});
    await fillInputs(page, withComma(WORKED_EXAMPLE));
    await page.click('#Button1');
    const ran = await shown(page, [...BOTTLE_FIGURES, 'AbvAfter', 'BottleStatus']);
    assert.deepEqual(ran, {...pick(PANEL_RESULTS, [...BOTTLE_FIGURES, 'AbvAfter']), BottleStatus: ''});

    await page.fill('#vp_okno', '40');
    assert.deepEqual(await shown(page, [...BOTTLE_FIGURES, 'AbvAfter']),
                     Object.fromEntries([...BOTTLE_FIGURES, 'AbvAfter'].map((name) => [name, ''])));
    assert.equal(await text(page, 'BottleStatus'), INPUTS_CHANGED);
    assert.equal(await text(page, 'AlcoholStatus'), INPUTS_CHANGED);
    // What needs no run follows the volume: twice the sugar, the same per bottle.
    assert.deepEqual(await values(page, ['SugarSucrose', 'Sucrose500']), {SugarSucrose: '252,3', Sucrose500: '3,2'});

    await page.fill('#vp_okno', '20');
    assert.deepEqual(await shown(page, [...BOTTLE_FIGURES, 'AbvAfter', 'BottleStatus']), ran);
    await context.close();
  });

  // Window inputs the panel cannot use as they are, or that need nothing.
  const EDGE_CASES = [
    {
      name: 'a volume below zero, calculated',
      locale: 'pl-PL', typed: {...withComma(WORKED_EXAMPLE), vp_okno: '-20'}, calculate: true,
      expected: {BottleStatus: VOLUME_NOT_POSITIVE, SugarStatus: VOLUME_NOT_POSITIVE, AlcoholStatus: VOLUME_NOT_POSITIVE,
        Reserve500: '', Bottles500: '', SugarSucrose: '', AbvAfter: ''},
    },
    {
      // 0,5 v/v is less than the 0,87568 the beer holds at 20 °C: nothing to add; the bottles
      // hold the beer alone, floor(20 000 / B); no pressure from the fit at 68 °F or 39,2 °F.
      name: 'a level the beer already holds, Polish',
      locale: 'pl-PL', typed: {...withComma(WORKED_EXAMPLE), nb_okno: '0,5'}, calculate: false,
      expected: {
        Reserve330: '0', Reserve500: '0', Reserve750: '0', Sucrose330: '0,0', Sucrose500: '0,0', Sucrose750: '0,0',
        Bottles330: '60', Bottles500: '40', Bottles750: '26', SugarSucrose: '0,0', DoseSucrose: '0,0',
        BottleStatus: NO_SUGAR_NEEDED, SugarStatus: NO_SUGAR_NEEDED,
        BottlePressureBar: '0,00', BottlePressurePsi: '0,0', KegPressureBar: '0,00', KegPressurePsi: '0,0',
        SpundingBar: '0,00', SpundingPsi: '0,0', PressureStatus: NO_PRESSURE_NEEDED, AbvAfter: '4,8',
      },
    },
    {
      name: 'a level the beer already holds, English',
      locale: 'en-US', typed: {...WORKED_EXAMPLE, nb_okno: '0.5'}, calculate: false,
      expected: {
        Reserve500: '0', Sucrose500: '0.0', SugarSucrose: '0.0', BottleStatus: NO_SUGAR_NEEDED,
        BottlePressureBar: '0.00', BottlePressurePsi: '0.0', PressureStatus: NO_PRESSURE_NEEDED,
      },
    },
  ];

  test('inputs at the edge: no negative figure, a zero where nothing is needed, and the reason', async () => {
    for (const c of EDGE_CASES) {
      const {context, page} = await open({locale: c.locale, viewport: BELOW});
      await fillInputs(page, c.typed);
      if (c.calculate) await calculate(page);
      assert.deepEqual(await shown(page, Object.keys(c.expected)), c.expected, c.name);
      const negative = await page.$$eval('#companion .cp-output', (all) =>
        all.filter((e) => /^[-−]/.test(e.value)).map((e) => `${e.id} ${e.value}`));
      assert.deepEqual(negative, [], c.name);
      await context.close();
    }
  });

  // Refractometer readings: original, final, correction factor.
  const REFRACTOMETER_CASES = [
    {
      name: 'final reading above the original',
      typed: {OriginalBrix: '12', FinalBrix: '14'},
      expected: {FinalBrixBalling: '', FinalBrixGravity: '', FinalBrixMessage: BRIX_ORDER}, writes: false,
    },
    {
      name: 'a final reading alone',
      typed: {OriginalBrix: '', FinalBrix: '5'},
      expected: {FinalBrixGravity: '', FinalBrixMessage: 'Wpisz też odczyt dla brzeczki nastawnej.'}, writes: false,
    },
    {
      // OB 10, FB 5 at WCF 1: SG = 1 - 0,044993 + 0,05887 + 0,027581 - 0,0317925 - 0,00728
      // + 0,0079116 = 1,010297, which is 0,020594 / 0,007671 = 2,68 °Blg.
      name: 'readings that give a final gravity',
      typed: {OriginalBrix: '10', FinalBrix: '5', CorrectionFactor: '1'},
      expected: {OriginalBrixBalling: '10,0', FinalBrixBalling: '2,7', FinalBrixGravity: '1,010', FinalBrixMessage: ''},
      writes: true,
    },
  ];

  test('the refractometer: a final gravity only from readings that give one', async () => {
    const {context, page} = await open({locale: 'pl-PL', viewport: BELOW});
    for (const c of REFRACTOMETER_CASES) {
      await fillInputs(page, {OriginalBrix: '', FinalBrix: '', CorrectionFactor: '1,04', ...c.typed});
      assert.deepEqual(await shown(page, Object.keys(c.expected)), c.expected, c.name);
      assert.equal(await page.locator('#WriteBrixFinal').isEnabled(), c.writes, c.name);
    }
    await context.close();
  });

  // Figures shown with all their decimals, trailing zeros too.
  const DECIMALS = [
    // The start's 2 v/v: 2 x 1,977 = 3,954 g/l.
    {locale: 'pl-PL', typed: {}, control: 'Co2Mass', expected: '4,0'},
    {locale: 'en-US', typed: {}, control: 'Co2Mass', expected: '4.0'},
    // 1,62432 x 4 x 1,9 / 1,03 = 11,985 g.
    {locale: 'pl-PL', typed: {nb_okno: '2,5', vp_okno: '1,9'}, control: 'SugarSucrose', expected: '12,0'},
    {locale: 'en-US', typed: {nb_okno: '2.5', vp_okno: '1.9'}, control: 'SugarSucrose', expected: '12.0'},
    {locale: 'pl-PL', typed: {SgInput: '1,048'}, control: 'SgBalling', expected: '12,0'},
    {locale: 'pl-PL', typed: {OriginalBrix: '10', FinalBrix: '5', CorrectionFactor: '1'}, control: 'FinalBrixGravity',
      expected: '1,010'},
    {locale: 'en-US', typed: {OriginalBrix: '10', FinalBrix: '5', CorrectionFactor: '1'}, control: 'FinalBrixGravity',
      expected: '1.010'},
  ];

  test('every figure shows its decimals, trailing zeros too, in the language\'s separator', async () => {
    for (const c of DECIMALS) {
      const {context, page} = await open({locale: c.locale, viewport: BELOW});
      await fillInputs(page, c.typed);
      assert.equal(await value(page, c.control), c.expected, `${c.control} in ${c.locale}`);
      await context.close();
    }
  });

  test('the style list and the bottles\' limit warn about the wanted level', async () => {
    const {context, page} = await open({locale: 'pl-PL', viewport: BELOW});
    const range = (entry) => entry.trim().split(' ').at(-1).split('-').map((v) => Number(v.replace(',', '.')));
    const low = table.styles.findIndex((entry) => range(entry)[1] > 0 && range(entry)[1] < 2.5);
    const fits = table.styles.findIndex((entry) => range(entry)[0] <= 2.5 && range(entry)[1] >= 2.5);
    await page.fill('#nb_okno', '2,5');
    await page.selectOption('#ComboBox1', {index: fits});
    assert.equal(await text(page, 'StyleWarning'), '');
    await page.selectOption('#ComboBox1', {index: low});
    assert.notEqual(await text(page, 'StyleWarning'), '');
    assert.equal(await text(page, 'BottleWarning'), '');
    await page.fill('#nb_okno', '5');
    assert.notEqual(await text(page, 'BottleWarning'), '');
    // In the colours of the table, as the desktop window shows a warning.
    const colours = await page.$eval('#BottleWarning', (e) => [getComputedStyle(e).color, getComputedStyle(e).backgroundColor]);
    assert.deepEqual(colours, [rgb(table.companion.alertColour), rgb(table.companion.warningGround)]);
    await shoot(page, 'companion-1000.png');
    await context.close();
  });

  test('a bad entry gets a message beside it, no box, and the rest keeps working', async () => {
    const {context, page} = await open({locale: 'pl-PL'});
    await fillInputs(page, withComma(WORKED_EXAMPLE));
    await page.fill('#StorageTemp', 'abc');
    assert.equal(await text(page, 'StorageTempMessage'), 'To nie jest liczba.');
    assert.equal(await page.locator('#StorageTemp').getAttribute('aria-invalid'), '');
    assert.equal(await value(page, 'BottlePressureBar'), '');
    assert.deepEqual(await values(page, ['KegPressureBar', 'SugarSucrose']),
                     pick(PANEL_RESULTS, ['KegPressureBar', 'SugarSucrose']));
    await page.fill('#StorageTemp', '100');
    assert.equal(await text(page, 'StorageTempMessage'), 'Wpisz liczbę od 0 do 26.');
    assert.equal(await page.locator('dialog').count(), 0);
    await page.fill('#StorageTemp', '20');
    assert.equal(await text(page, 'StorageTempMessage'), '');
    assert.equal(await page.locator('#StorageTemp').getAttribute('aria-invalid'), null);
    assert.equal(await value(page, 'BottlePressureBar'), PANEL_RESULTS.BottlePressureBar);
    await context.close();
  });

  test('on a phone, out of view, the panel fills after the start and follows the fields', async () => {
    const {context, page} = await open({locale: 'pl-PL', viewport: PHONE, touch: true});
    // The start's 2 v/v at 20 °C: (2 - 0,87568) x 4 x 20 / 1,03 = 87,3 g; at 10 °C the beer
    // holds 1,20842 v/v: 61,5 g.
    await page.fill('#tp_okno', '10');
    await page.waitForFunction(() => document.getElementById('SugarSucrose').value === '61,5');
    await page.fill('#tp_okno', '20');
    assert.equal(await value(page, 'SugarSucrose'), '87,3');
    await context.close();
  });
});

describe('the panel\'s buttons', () => {
  // Each button with what is typed or chosen first, and what it writes into
  // the window, worked out by hand; none where it has nothing to write.
  const BUTTONS = [
    // d = 0,048: 2d / (0,00379 + sqrt(0,00379² + 4 x 0,00001695 d)) = 12,02 °Blg.
    {button: 'WriteSgOriginal', typed: {SgInput: '1,048'}, writes: {OG_BN: '12,0'}},
    // d = 0,012: 0,024 / 0,0076859 = 3,12 °Blg.
    {button: 'WriteSgFinal', typed: {SgInput: '1,012'}, writes: {FG_BN: '3,1'}},
    {button: 'WriteSgOriginal', typed: {SgInput: '1,0x'}, writes: null},
    // 12,48 / 1,04.
    {button: 'WriteBrixOriginal', typed: {OriginalBrix: '12,48'}, writes: {OG_BN: '12,0'}},
    {button: 'WriteBrixFinal', typed: {OriginalBrix: '10', FinalBrix: '5', CorrectionFactor: '1'}, writes: {FG_BN: '2,7'}},
    // The middle of the chosen style's range.
    {button: 'StyleMidpoint', style: 'American Amber Ale', writes: {nb_okno: '2,55'}},
    {button: 'StyleMidpoint', style: 'American Barleywine', writes: {nb_okno: '2,15'}},
    {button: 'StyleMidpoint', style: 'American Brown Ale', writes: {nb_okno: '2,3'}},
    {button: 'StyleMidpoint', style: 'Dry Mead', writes: null},
  ];

  test('each button writes its value into the window, as typing would, and only when it has one', async () => {
    const {context, page} = await open({locale: 'pl-PL', viewport: BELOW});
    const fields = ['OG_BN', 'FG_BN', 'nb_okno'];
    for (const c of BUTTONS) {
      const name = `${c.button} ${JSON.stringify(c.typed ?? c.style)}`;
      await fillInputs(page, {SgInput: '', OriginalBrix: '', FinalBrix: '', CorrectionFactor: '1,04', ...c.typed});
      if (c.style) await page.selectOption('#ComboBox1', {index: styleIndex(c.style)});
      const before = await values(page, fields);
      assert.equal(await page.locator(`#${c.button}`).isEnabled(), c.writes !== null, name);
      if (c.writes === null) continue;
      await page.click(`#${c.button}`);
      assert.deepEqual(await values(page, fields), {...before, ...c.writes}, name);
      assert.equal(await page.locator('dialog').count(), 0, name);
    }
    // OG_BN's change handler ran on the write: OG_R follows it, and its density
    // 1 + 0,00379 x 12 + 0,00001695 x 12² = 1,048.
    await fillInputs(page, {SgInput: '1,048'});
    await page.click('#WriteSgOriginal');
    assert.deepEqual(await values(page, ['OG_R', 'OG_BN_G']), {OG_R: '12,0', OG_BN_G: '1,048'});
    await context.close();
  });

  test('on a phone the write-back button takes a tap', async () => {
    const {context, page} = await open({locale: 'pl-PL', viewport: PHONE, touch: true});
    await page.fill('#SgInput', '1,048');
    await page.tap('#WriteSgOriginal');
    assert.equal(await value(page, 'OG_BN'), '12,0');
    await fillInputs(page, withComma(WORKED_EXAMPLE));
    await page.tap('#Button1');
    await shoot(page, 'companion-390.png');
    await context.close();
  });
});

describe('how each figure was computed', () => {
  test('the figure with the focus or under the pointer shows its working; each carries it as tooltip and description', async () => {
    const {context, page} = await open({locale: 'pl-PL', viewport: WIDE});
    const prompt = await text(page, 'WorkingText');
    await fillInputs(page, withComma(WORKED_EXAMPLE));
    await page.click('#Button1');
    const cdp = await context.newCDPSession(page);
    const {root} = await cdp.send('DOM.getDocument');
    const description = async (name) => {
      const {nodeId} = await cdp.send('DOM.querySelector', {nodeId: root.nodeId, selector: `#${name}`});
      const {nodes} = await cdp.send('Accessibility.getPartialAXTree', {nodeId, fetchRelatives: false});
      return nodes[0].description?.value ?? '';
    };

    await page.focus('#SugarSucrose');
    const sugar = await text(page, 'WorkingText');
    assert.notEqual(sugar, prompt);
    assert.ok(sugar.includes(PANEL_RESULTS.SugarSucrose), sugar);
    assert.equal(await page.locator('#SugarSucrose').getAttribute('title'), sugar);
    assert.equal(await description('SugarSucrose'), sugar);

    // The pointer takes over while it is on a figure; the focus again once it leaves.
    await page.hover('#Co2Mass');
    const co2 = await text(page, 'WorkingText');
    assert.ok(co2.includes(PANEL_RESULTS.Co2Mass), co2);
    assert.equal(await page.locator('#Co2Mass').getAttribute('title'), co2);
    await page.hover('#companion-caption');
    assert.equal(await text(page, 'WorkingText'), sugar);

    // By keyboard: Tab to the next figure shows its working.
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'DoseSucrose');
    assert.ok((await text(page, 'WorkingText')).includes(PANEL_RESULTS.DoseSucrose));

    // A figure that needs no computing: the working line says why it is what it is.
    await page.fill('#nb_okno', '0,5');
    await page.focus('#Reserve500');
    assert.equal(await page.locator('#Reserve500').getAttribute('title'), null);
    assert.equal(await description('Reserve500'), '');
    assert.equal(await text(page, 'WorkingText'), NO_SUGAR_NEEDED);

    // The focus back in the window: the prompt.
    await page.focus('#OG_BN');
    assert.equal(await text(page, 'WorkingText'), prompt);
    await context.close();
  });
});

describe('a layout that stays put', () => {
  // Where each element of the panel stands, in the document.
  const places = (page) => page.evaluate(() => {
    const all = document.querySelectorAll('#companion fieldset, #companion legend, #companion .cp-row > :not([hidden])');
    return Object.fromEntries([...all].map((e, i) => {
      const r = e.getBoundingClientRect();
      return [e.id || `${e.tagName}${i}`, [r.left + scrollX, r.top + scrollY, r.width, r.height].map((v) => Math.round(v * 100) / 100)];
    }));
  });

  // States that fill the panel's messages, status lines, warnings and
  // working line with their longest texts, one after another.
  const STATES = [
    ['the worked example typed', async (page) => fillInputs(page, withComma(WORKED_EXAMPLE))],
    ['a run that stops', async (page) => {
      await page.fill('#FG_BN', '12');
      await calculate(page);
    }],
    ['a clean run', async (page) => {
      await page.fill('#FG_BN', '3');
      await calculate(page);
    }],
    ['the beer outside the pressure table, inputs changed', async (page) => page.fill('#tp_okno', '30')],
    ['both warnings', async (page) => {
      await fillInputs(page, {tp_okno: '20', nb_okno: '4', StorageTemp: '26'});
      await page.selectOption('#ComboBox1', {index: styleIndex('American Barleywine')});
    }],
    ['nothing needed', async (page) => page.fill('#nb_okno', '0,5')],
    ['every own input wrong', async (page) => fillInputs(page, {
      BottleOwnSize: 'x', StorageTemp: '', KegTemp: '100', SgInput: '5', OriginalBrix: '12', FinalBrix: '14',
      CorrectionFactor: '2',
    })],
    ['the longest working', async (page) => {
      await fillInputs(page, {OriginalBrix: '10', FinalBrix: '5', CorrectionFactor: '1'});
      await page.focus('#FinalBrixGravity');
    }],
  ];

  test('a message, a status line, a warning or a working appearing moves nothing else', async () => {
    for (const viewport of [WIDE, LIGHTHOUSE_DESKTOP, BELOW, PHONE]) {
      const {context, page} = await open({locale: 'pl-PL', viewport, touch: viewport === PHONE});
      await panelFilled(page);
      const start = await places(page);
      for (const [state, enter] of STATES) {
        await enter(page);
        const now = await places(page);
        const moved = Object.keys(start).filter((id) => JSON.stringify(now[id]) !== JSON.stringify(start[id]))
          .map((id) => `${id} ${start[id]} -> ${now[id]}`);
        assert.deepEqual(moved, [], `${state} at ${viewport.width} px`);
      }
      await context.close();
    }
  });

  test('a range in a warning never breaks across lines', async () => {
    for (const viewport of [BELOW, PHONE]) {
      const {context, page} = await open({locale: 'pl-PL', viewport, touch: viewport === PHONE});
      await panelFilled(page);
      // 2,6 v/v is above the style's 1,8 to 2,5.
      await page.fill('#nb_okno', '2,6');
      await page.selectOption('#ComboBox1', {index: styleIndex('American Barleywine')});
      // At every width the warning may get, the level and the range each stay on one line.
      const broken = await page.evaluate(() => {
        const warning = document.getElementById('StyleWarning');
        const node = warning.firstChild;
        const ranges = [/2,6[\s\u2060]*v\/\u2060?v/u, /1,8\W*2,5[\s\u2060]*v\/\u2060?v/u].map((pattern) => {
          const match = pattern.exec(node.data);
          return [match.index, match.index + match[0].length];
        });
        const found = [];
        for (let width = 40; width <= 420; width += 2) {
          warning.style.width = `${width}px`;
          for (const [from, to] of ranges) {
            const range = document.createRange();
            range.setStart(node, from);
            range.setEnd(node, to);
            const tops = new Set([...range.getClientRects()].map((r) => Math.round(r.top)));
            if (tops.size > 1) found.push(`${node.data.slice(from, to)} at ${width} px`);
          }
        }
        warning.style.width = '';
        return found;
      });
      assert.deepEqual(broken, [], `at ${viewport.width} px`);
      await context.close();
    }
  });

  test('nothing moves while the page loads, on a processor four times slower: no layout shift', async () => {
    // With a desktop's scrollbar, which takes its width once the page is taller than the screen.
    const browser = await launch({scrollbars: true});
    try {
      for (const viewport of [LIGHTHOUSE_DESKTOP, WIDE, BELOW, PHONE]) {
        const {context, page} = await open({
          browser, locale: 'pl-PL', viewport, touch: viewport === PHONE,
          beforeLoad: async (context, page) => {
            // Slower, the browser draws the page before it has read all of it.
            const cdp = await context.newCDPSession(page);
            await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
            await page.addInitScript(() => {
              globalThis.layoutShifts = [];
              new PerformanceObserver((list) => {
                for (const shift of list.getEntries()) {
                  if (shift.hadRecentInput) continue;
                  globalThis.layoutShifts.push(`${shift.value.toFixed(4)} at ${Math.round(shift.startTime)} ms: ${
                    shift.sources.map((s) => `${s.node?.id || s.node?.nodeName} ${JSON.stringify(s.previousRect)} -> ${
                      JSON.stringify(s.currentRect)}`).join(', ')}`);
                }
              }).observe({type: 'layout-shift', buffered: true});
            });
          },
        });
        await panelFilled(page);
        // The shifts of the last frames are reported after them.
        await page.evaluate(() => new Promise((resolve) =>
          requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(resolve, 0)))));
        assert.deepEqual(await page.evaluate(() => globalThis.layoutShifts), [], `at ${viewport.width} px`);
        await context.close();
      }
    } finally {
      await browser.close();
    }
  });
});

function pick(object, names) {
  return Object.fromEntries(names.map((name) => [name, object[name]]));
}
