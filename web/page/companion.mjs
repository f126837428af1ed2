// SPDX-License-Identifier: GPL-3.0-or-later
// The companion panel in the page: its inputs go to the module as they are
// typed, and every text the module's view gives is shown in the panel after
// each change of its inputs, of the window's fields or of the style list.
// Its buttons run as the window's handlers do, through the page's run().
// The figure under the pointer, or else the one with the focus, shows how
// it was computed in the panel's working line; each figure also carries
// its working as its tooltip and its accessible description.
// The switch key (F2) moves between the window and the panel, as between the two windows of
// the desktop program; Tab goes round the panel's own stops.

// Tab and Shift+Tab go round these stops and come back to the first (or the
// last), selecting a field's text as the window does.
export function cycleTabs(e, stops) {
  if (e.key !== 'Tab' || e.altKey || e.ctrlKey || e.metaKey) return;
  const list = stops();
  const at = list.indexOf(document.activeElement);
  const next = e.shiftKey ? (at <= 0 ? list.length - 1 : -1) : (at === list.length - 1 ? 0 : -1);
  if (next < 0) return;
  e.preventDefault();
  list[next].focus();
  if (list[next] instanceof HTMLInputElement) list[next].select();
}

// Where the page keeps the companion's remembered inputs.
const REMEMBERED = 'speise-companion-inputs';

export class CompanionPanel {
  // panel: the generated section; run: the page's runner of a handler by
  // name, with the style list's entry; report: the page's way of showing a
  // handler's events, for an error that escaped the view's computation.
  constructor(panel, run, report) {
    this.panel = panel;
    this.run = run;
    this.report = report;
    this.engine = null;
    this.ended = false;
    this.styleList = document.getElementById(panel.dataset.styleList);
    this.inputs = [...panel.querySelectorAll('input[data-kind="input"]')];
    // The window's fields the panel reads, and the key between the two, as
    // the companion's table gives them.
    this.follows = new Set(panel.dataset.follows.split(' '));
    this.switchKey = panel.getAttribute('aria-keyshortcuts');
    this.controls = null;
    this.workingLine = null;
    // Out of view, as on a phone, where the panel follows the window's rows,
    // its first view waits until the page is idle after the start, or the
    // panel takes the focus.
    this.inSight = false;
    this.lastInPanel = null;
    this.lastOutside = null;
    // The figures whose working the working line may show.
    this.pointed = null;
    this.focused = null;
    this.working = new Map();
    this.statusOf = new Map();
    this.prompt = '';
    // An input whose change the table binds computes the view again.
    panel.addEventListener('input', (e) => {
      if (e.target instanceof HTMLInputElement && e.target.dataset.change) this.refresh();
    });
    for (const button of panel.querySelectorAll('button[data-click]')) {
      button.addEventListener('click', () => {
        if (!this.ended) this.run(button.dataset.click, this.#style());
      });
    }
    // The window's fields the panel reads, as the user types them; its own
    // listener has run the field's handler by the time this one runs.
    document.addEventListener('input', (e) => {
      if (this.follows.has(e.target.id) && !panel.contains(e.target)) this.refresh();
    });
    this.styleList?.addEventListener('change', () => this.refresh());
    document.addEventListener('focusin', (e) => {
      if (panel.contains(e.target)) {
        this.lastInPanel = e.target;
        this.#comeInSight();
      } else if (e.target instanceof HTMLElement && e.target.closest('#Form1')) this.lastOutside = e.target;
      this.#choose('focused', e.target);
    });
    panel.addEventListener('focusout', (e) => {
      if (!panel.contains(e.relatedTarget)) this.#choose('focused', null);
    });
    panel.addEventListener('pointerover', (e) => this.#choose('pointed', e.target));
    panel.addEventListener('pointerout', (e) => {
      if (!(e.relatedTarget instanceof Element && e.relatedTarget.closest('[data-kind="output"]'))) this.#choose('pointed', null);
    });
    document.addEventListener('keydown', (e) => this.#switchWindows(e));
    // The bottling sheet: filled as the browser prints, however printing
    // was asked for.
    this.sheet = document.getElementById('sheet');
    this.printButton = document.getElementById('PrintSheet');
    window.addEventListener('beforeprint', () => this.fillSheet());
    this.printButton?.addEventListener('click', () => this.printSheet());
    // Tab goes round the panel's stops, as the window's go round the window.
    panel.addEventListener('keydown', (e) => cycleTabs(e, () => this.#stops()));
  }

  // The module is ready: a start text, as the module gives it, shows the
  // page's separator unless the user has typed over it. The page asks for
  // the first view once the window's fields have caught up.
  attach(engine) {
    this.engine = engine;
    for (const input of this.inputs) {
      if (input.value === input.defaultValue) input.value = engine.companionStartText(input.id);
    }
    // In view already: beside or below the window on a wide screen.
    this.inSight ||= this.panel.getBoundingClientRect().top < window.innerHeight;
  }

  // The start is over: a panel out of view shows its first view once the
  // page is idle, in two short steps: the first compiles the view's
  // functions, the second fills the panel.
  afterStart() {
    if (this.inSight) return;
    const whenIdle = (step) => {
      if (typeof requestIdleCallback === 'function') requestIdleCallback(step, {timeout: 2000});
      else setTimeout(step, 0);
    };
    whenIdle(() => {
      if (this.inSight) return;
      this.#view();
      whenIdle(() => this.#comeInSight());
    });
  }

  // The first view compiles the module's formulas, since the browser
  // compiles a WebAssembly function at its first call. The page's start asks
  // for one here, on a step of its own, so that no step of the start is long.
  warm() {
    if (this.inSight) this.#view();
  }

  refresh() {
    if (!this.inSight) return;
    const computed = this.#view();
    if (!computed) return;
    // A fault of the program is reported as any handler's; the panel keeps
    // what it showed.
    if (!computed.view) {
      this.report(computed.events);
      return;
    }
    const view = computed.view;
    this.controls ??= this.#findControls();
    for (const [name, {text, enabled, working}] of view) {
      const control = this.controls.get(name);
      if (!control) continue;
      const {element, kind, described, status} = control;
      if (kind === 'output') {
        if (element.value !== text) element.value = text;
        this.working.set(element, working);
        if (described.textContent !== working) {
          described.textContent = working;
          if (working) element.title = working;
          else element.removeAttribute('title');
        }
      } else if (kind === 'text') {
        if (element.textContent !== text) element.textContent = text;
        described?.toggleAttribute('aria-invalid', text !== '');
        if (status) this.statusOf.set(element.closest('fieldset'), text);
      } else if (kind === 'working') {
        this.prompt = text;
      } else if (kind === 'button') {
        element.disabled = !enabled;
      }
    }
    this.#showWorking();
  }

  // What the panel holds for the bottling log: its inputs' texts and each
  // figure it shows, by control name.
  snapshot() {
    const inputs = Object.fromEntries(this.inputs.map((input) => [input.id, input.value]));
    const figures = {};
    const computed = this.#view();
    if (computed?.view) {
      this.controls ??= this.#findControls();
      for (const [name, {text}] of computed.view) {
        if (this.controls.get(name)?.kind === 'output' && text !== '') figures[name] = text;
      }
    }
    return {inputs, figures};
  }

  // The brewer's own bottle, temperatures and refractometer factor come
  // back from the last visit, each where the user has not typed over its
  // start text; they are kept as they are typed.
  remember(separator) {
    const remembered = this.inputs.filter((input) => input.hasAttribute('data-remember'));
    let kept = null;
    try {
      kept = JSON.parse(localStorage.getItem(REMEMBERED) ?? 'null');
    } catch {
      // Without storage nothing is remembered.
    }
    if (kept && typeof kept.texts === 'object' && kept.texts !== null) {
      for (const input of remembered) {
        const text = kept.texts[input.id];
        if (typeof text !== 'string' || input.value !== input.defaultValue.replaceAll('.', separator)) continue;
        input.value = kept.separator === separator ? text : text.replaceAll(kept.separator, separator);
      }
    }
    const keep = () => {
      try {
        localStorage.setItem(REMEMBERED, JSON.stringify({
          separator: this.engine?.decimalSeparator() ?? separator,
          texts: Object.fromEntries(remembered.map((input) => [input.id, input.value])),
        }));
      } catch {
        // Without storage the page works on, remembering nothing.
      }
    };
    for (const input of remembered) input.addEventListener('input', keep);
    this.refresh();
  }

  // Why there is no sheet to print, in the companion's words: its status
  // line while the last "Oblicz" does not stand for the window's fields;
  // empty when it does.
  #refusal() {
    this.#comeInSight();
    const why = this.panel.querySelector('#BottleStatus')?.textContent ?? '';
    return this.printButton?.dataset.refusals.split('\n').includes(why) ? why : '';
  }

  // "Drukuj": the browser's print of the sheet, or the reason beside the
  // button why there is none.
  printSheet() {
    const why = this.#refusal();
    document.getElementById('PrintSheetWhy').textContent = why;
    if (!why) window.print();
  }

  // Each place of the sheet takes the text of the control of its name as it
  // stands; a figure not shown prints as a dash, a row or note whose text is
  // not shown is left out. Results that do not stand print only the reason.
  fillSheet() {
    const sheet = this.sheet;
    if (!sheet) return;
    const why = this.#refusal();
    sheet.querySelector('.sheet-refusal').textContent = why;
    sheet.toggleAttribute('data-refused', why !== '');
    const separator = this.engine?.decimalSeparator() ?? ',';
    const list = this.styleList;
    const chosen = list && list.selectedIndex >= 0 ? list.options[list.selectedIndex].text : '';
    // A list entry is "<name> <low>-<high> ", its bounds with a comma.
    const entry = /^(.*\S)\s+(\d+,\d)-(\d+,\d)\s*$/.exec(chosen);
    const noRange = !entry || entry[3] === '0,0';
    const today = new Date();
    const texts = {
      'sheet-date': [today.getDate(), today.getMonth() + 1].map((n) => String(n).padStart(2, '0')).join('.') +
        `.${today.getFullYear()}`,
      'sheet-style': entry ? entry[1] : sheet.dataset.noStyle,
      'sheet-range': noRange ? sheet.dataset.noFigure :
        `${entry[2]}–${entry[3]}`.replaceAll(',', separator),
    };
    const textOf = (name) => {
      if (name in texts) return texts[name];
      const control = document.getElementById(name);
      if (!control) return '';
      return (control instanceof HTMLInputElement ? control.value : control.textContent).trim();
    };
    for (const place of sheet.querySelectorAll('[data-from]')) {
      place.textContent = textOf(place.dataset.from) || (place.parentElement.classList.contains('sheet-figure') ?
        sheet.dataset.noFigure : '');
    }
    for (const part of sheet.querySelectorAll('[data-needs]')) part.hidden = textOf(part.dataset.needs) === '';
    // A unit beside no figure says nothing.
    for (const row of sheet.querySelectorAll('.sheet-lines tr')) {
      const unit = row.querySelector('.sheet-unit');
      const shown = row.querySelector('.sheet-figure').textContent !== sheet.dataset.noFigure;
      unit.style.visibility = shown ? '' : 'hidden';
    }
    // No style chosen: no range line, as on the desktop's sheet.
    const range = sheet.querySelector('[data-from="sheet-range"]')?.closest('tr');
    if (range) range.hidden = entry === null;
  }

  // The program has ended: the panel takes no more input either.
  end() {
    this.ended = true;
    this.panel.inert = true;
  }

  #comeInSight() {
    if (this.inSight) return;
    this.inSight = true;
    this.refresh();
  }

  // The view over the panel's inputs as they are now; none before the
  // module is ready or after the end.
  #view() {
    const engine = this.engine;
    if (!engine || this.ended) return null;
    for (const input of this.inputs) engine.setCompanionInput(input.id, input.value);
    return engine.companionView(this.#style());
  }

  #style() {
    return this.styleList ? this.styleList.selectedIndex : -1;
  }

  // A figure of the panel has come under the pointer or taken the focus
  // ('pointed', 'focused'), or none has.
  #choose(how, target) {
    const output = target instanceof Element ? target.closest('[data-kind="output"]') : null;
    const chosen = output && this.panel.contains(output) ? output : null;
    if (this[how] === chosen) return;
    this[how] = chosen;
    this.#showWorking();
  }

  // The working line: how the figure under the pointer, or else the one
  // with the focus, was computed; for a figure without a working (empty, or
  // nothing to compute), its group's status line says why; otherwise the
  // prompt.
  #showWorking() {
    const line = this.workingLine;
    if (!line || !this.controls) return;
    const chosen = this.pointed ?? this.focused;
    let text = this.prompt;
    if (chosen) text = this.working.get(chosen) || this.statusOf.get(chosen.closest('fieldset')) || this.prompt;
    if (line.textContent !== text) line.textContent = text;
  }

  // Each control the view names, found once, with its kind as the markup
  // gives it: what it shows a text in, and for a message, the input it
  // describes.
  #findControls() {
    const controls = new Map();
    for (const name of this.engine.companionNames) {
      const element = document.getElementById(name);
      if (!element) continue;
      let kind = element.dataset.kind;
      let described = null;
      if (kind === 'output') {
        described = document.getElementById(element.getAttribute('aria-describedby'));
      } else if (kind === 'working') {
        this.workingLine = element;
      } else if (kind === 'message' || kind === 'status' || kind === 'warning') {
        if (kind === 'message') described = this.panel.querySelector(`[aria-describedby="${name}"]`);
        kind = 'text';
      }
      controls.set(name, {element, kind, described, status: element.dataset.kind === 'status'});
    }
    return controls;
  }

  #stops() {
    return [...this.panel.querySelectorAll('input, button')].filter((e) => e.tabIndex >= 0 && !e.disabled);
  }

  #switchWindows(e) {
    if (e.key !== this.switchKey || e.altKey || e.ctrlKey || e.metaKey || e.shiftKey || this.ended) return;
    if (document.querySelector('dialog[open]')) return;
    e.preventDefault();
    let target;
    if (this.panel.contains(document.activeElement)) {
      target = this.lastOutside?.isConnected ? this.lastOutside : document.getElementById('Form1')?.querySelector('input');
    } else {
      target = this.lastInPanel?.isConnected && !this.lastInPanel.disabled ? this.lastInPanel : this.#stops()[0];
    }
    if (!target) return;
    target.focus();
    if (target instanceof HTMLInputElement) target.select();
  }

}
