// SPDX-License-Identifier: GPL-3.0-or-later
// The window in the page: binds the generated controls to the core's
// handlers, shows notices and error reports as modal dialogs, repeats a held
// spin arrow, follows the browser's language for the decimal separator, and
// keeps the page available offline. The page is usable before the module
// is: what the user does meanwhile is kept and done, in order, once it is.
import {CompanionPanel, cycleTabs} from './companion.mjs';
import {decimalSymbol} from './decimal_symbol.mjs';
import {loadEngine} from './engine.mjs';

const form = document.getElementById('Form1');
// The spin buttons' timing and the first focus come with the generated page.
const FIRST_REPEAT_MS = Number(form.dataset.firstRepeatMs);
const REPEAT_MS = Number(form.dataset.repeatMs);
const status = document.getElementById('status');
let engine = null;
// Until the module is ready and has caught up, the user's actions wait here.
let ready = false;
let catchingUp = false;
const pending = [];
let ended = false;
// Set while a handler's events are shown: a box is open, nothing else may run.
let busy = false;
const arrows = [];
// The handler of "Oblicz", whose clean runs the bottling log keeps.
const calculateHandler = form.querySelector('button[data-calculates]')?.dataset.click;
// The companion panel follows every field the handlers write.
const companion = new CompanionPanel(document.getElementById('companion'), (handler, style) => run(handler, style),
    (events) => {
      if (!busy) showFrom(events, 0);
    });

const field = (name) => document.getElementById(name);

// The language's decimal symbol, read in a worker (see decimal_symbol.mjs);
// the one-byte rule is the core's.
function readDecimalSymbol() {
  const language = navigator.language;
  return new Promise((resolve) => {
    let worker;
    try {
      worker = new Worker(new URL('./decimal_symbol.mjs', import.meta.url), {type: 'module'});
    } catch {
      resolve(decimalSymbol(language));
      return;
    }
    const answer = (symbol) => {
      worker.terminate();
      resolve(symbol);
    };
    worker.addEventListener('message', (e) => answer(typeof e.data === 'string' ? e.data : ''));
    worker.addEventListener('error', () => answer(decimalSymbol(language)));
    worker.postMessage(language);
  });
}

// A new language may bring a new separator: the module takes it, then the
// panel shows its texts with it.
async function followLanguage() {
  engine.setDecimalSymbol(await readDecimalSymbol());
  companion.refresh();
}

// A modal box: caption, message, OK. Resolves once it is closed (OK, Enter,
// Esc); the element that had the focus gets it back.
function showBox(text, caption, isError) {
  for (const arrow of arrows) arrow.cancel();
  const before = document.activeElement;
  const dialog = document.createElement('dialog');
  dialog.className = isError ? 'box error' : 'box';
  const title = document.createElement('div');
  title.className = 'caption';
  title.id = 'box-caption';
  title.textContent = caption;
  const body = document.createElement('div');
  body.className = 'body';
  if (isError) {
    const icon = document.createElement('span');
    icon.className = 'icon';
    icon.setAttribute('aria-hidden', 'true');
    body.append(icon);
  }
  const message = document.createElement('p');
  message.className = 'message';
  message.id = 'box-message';
  message.textContent = text;
  body.append(message);
  const ok = document.createElement('button');
  ok.type = 'button';
  ok.className = 'ok';
  ok.textContent = 'OK';
  ok.addEventListener('click', () => dialog.close());
  const buttons = document.createElement('div');
  buttons.className = 'buttons';
  buttons.append(ok);
  dialog.append(title, body, buttons);
  dialog.setAttribute('aria-labelledby', 'box-caption');
  dialog.setAttribute('aria-describedby', 'box-message');
  if (isError) dialog.setAttribute('role', 'alertdialog');
  document.body.append(dialog);
  return new Promise((resolve) => {
    dialog.addEventListener('close', () => {
      dialog.remove();
      if (before && before.isConnected && typeof before.focus === 'function') before.focus({preventScroll: true});
      resolve();
    });
    dialog.showModal();
    ok.focus();
  });
}

// Shows a handler's events in order: the fields it wrote at once, and from
// its first box on, each box before what came after it.
async function showFrom(events, first) {
  busy = true;
  try {
    for (const event of events.slice(first)) {
      if (event.kind === 'write') {
        field(event.field).value = event.text;
        companion.refresh();
      } else {
        await showBox(event.text, event.caption, event.kind === 'error');
      }
    }
  } finally {
    busy = false;
  }
}

// Runs a handler of the core on the fields as they are now, with the style
// list's entry where the companion's button asks for it. Nothing may run
// while one of its boxes is open. Gives a promise that settles once its
// boxes are closed.
function run(handlerName, style = -1) {
  if (!ready && !catchingUp) {
    whenReady(() => run(handlerName, style));
    return Promise.resolve();
  }
  if (busy || ended) return Promise.resolve();
  const events = engine.run(handlerName, style);
  let shown = 0;
  for (; shown < events.length && events[shown].kind === 'write'; ++shown) {
    field(events[shown].field).value = events[shown].text;
  }
  companion.refresh();
  // A clean run, without a box, has written all its fields by now.
  if (handlerName === calculateHandler && shown === events.length) keepInLog();
  return shown < events.length ? showFrom(events, shown) : Promise.resolve();
}

// The bottling log's module, loaded on its first use; the page's start
// never waits for it.
let log = null;
const bottlingLog = () => (log ??= import('./log.mjs').then(({createLog}) => createLog({
  say(text) {
    status.textContent = text;
    status.hidden = false;
  },
  separator: () => engine.decimalSeparator(),
  load: loadEntry,
})));

// A clean "Oblicz" is kept: the fields as it left them, the style, the
// companion's inputs and figures, taken now, before anything changes.
function keepInLog() {
  const fields = Object.fromEntries([...form.querySelectorAll('input')].map((input) => [input.id, input.value]));
  const styleList = form.querySelector('select');
  const run = {at: new Date(), fields, style: styleList ? styleList.selectedIndex : -1,
    separator: engine.decimalSeparator(), companion: companion.snapshot()};
  bottlingLog().then((l) => l.save(run));
}

// An entry back in the window, written as typing writes it, so that each
// field's handler runs as it would; "Oblicz" is the user's to press.
function loadEntry(entry, words) {
  const separator = engine.decimalSeparator();
  const typed = (text) => (entry.separator === separator ? text : text.replaceAll(entry.separator, separator));
  const type = (input, text) => {
    input.value = typed(text);
    input.dispatchEvent(new Event('input', {bubbles: true}));
  };
  for (const name of words.inputs) {
    const input = field(name);
    if (input && typeof entry.classic[name] === 'string') type(input, entry.classic[name]);
  }
  const styleList = form.querySelector('select');
  const style = words.styles.indexOf(entry.style);
  if (styleList && style >= 0 && styleList.selectedIndex !== style) {
    styleList.selectedIndex = style;
    styleList.dispatchEvent(new Event('change', {bubbles: true}));
  }
  for (const [name, text] of Object.entries(entry.companion.inputs)) {
    const input = document.getElementById(name);
    if (input instanceof HTMLInputElement && input.closest('#companion')) type(input, text);
  }
}

function bindLog() {
  const opener = document.getElementById('LogOpen');
  opener?.addEventListener('click', () => bottlingLog().then((l) => l.open(opener)));
}

// "Otwórz przepis…": the recipe module is loaded on the first press, while
// the browser's file picker is open; the page's start never waits for it.
let recipeReader = null;
const recipes = () => (recipeReader ??= import('./recipe.mjs').then(({createRecipeReader}) => createRecipeReader({
  engine: () => new Promise((resolve) => whenReady(() => resolve(engine))),
  say: (text, caption) => showBox(text, caption, false),
})));

function bindRecipes() {
  const opener = document.getElementById('RecipeOpen');
  const picker = document.getElementById('RecipeFile');
  if (!opener || !picker) return;
  opener.addEventListener('click', () => {
    if (busy || ended) return;
    recipes().catch(() => {
      // Tried again on the next press.
      recipeReader = null;
    });
    picker.click();
  });
  picker.addEventListener('change', () => {
    const file = picker.files?.[0];
    // The same file may be chosen again.
    picker.value = '';
    if (!file) return;
    recipes().then((reader) => reader.open(file), () => {
      const {texts} = JSON.parse(document.getElementById('recipe-texts').textContent);
      return showBox(texts.unavailable, texts.caption, true);
    });
  });
}

// Does an action now, or once the module is ready if it is not yet.
function whenReady(action) {
  if (ready || catchingUp) action();
  else pending.push(action);
}

// The module is ready: it takes the texts the page started with, then what
// the user did meanwhile, a box at a time.
async function catchUp() {
  for (const name of engine.fieldNames) engine.setText(name, field(name).defaultValue);
  catchingUp = true;
  try {
    while (pending.length > 0) await pending.shift()();
  } finally {
    catchingUp = false;
  }
  ready = true;
}

// Every text the user changes goes to the core as it changes; the gravity
// fields' change handlers then run on it. A key that leaves the text as it
// was changes nothing.
function bindFields() {
  form.addEventListener('input', (e) => {
    const input = e.target;
    if (!(input instanceof HTMLInputElement)) return;
    const text = input.value;
    if (ready || catchingUp) {
      changeText(input, text);
      return;
    }
    // A text typed before the module was ready: the field shows it again as
    // its handler runs, as it did when it was typed.
    pending.push(() => {
      input.value = text;
      return changeText(input, text);
    });
  });
}

function changeText(input, text) {
  const changed = engine.heldText(input.id) !== text;
  engine.setText(input.id, text);
  if (!changed || !input.dataset.change) return Promise.resolve();
  return run(input.dataset.change);
}

// One arrow of a spin button: a press steps once at the release, or, held,
// after the window's first delay and then at its interval while the pointer stays
// over it. It never takes the focus.
class Arrow {
  constructor(button, handlerName) {
    this.button = button;
    this.handlerName = handlerName;
    this.pointer = null;
    this.timer = null;
    this.over = false;
    button.addEventListener('pointerdown', (e) => this.press(e));
    button.addEventListener('pointermove', (e) => this.move(e));
    button.addEventListener('pointerup', (e) => this.release(e));
    button.addEventListener('pointercancel', () => this.cancel());
    button.addEventListener('lostpointercapture', () => this.cancel());
    button.addEventListener('mousedown', (e) => e.preventDefault());
    button.addEventListener('contextmenu', (e) => e.preventDefault());
    button.addEventListener('focus', (e) => {
      if (e.relatedTarget && typeof e.relatedTarget.focus === 'function') e.relatedTarget.focus();
      else button.blur();
    });
  }

  press(e) {
    e.preventDefault();
    if (e.button !== 0 || this.pointer !== null || busy || ended) return;
    this.pointer = e.pointerId;
    try {
      this.button.setPointerCapture(e.pointerId);
    } catch {
      // A pointer the page cannot capture still steps at its release.
    }
    this.setOver(true);
    this.timer = setTimeout(() => this.firstTick(), FIRST_REPEAT_MS);
  }

  firstTick() {
    this.timer = setInterval(() => this.tick(), REPEAT_MS);
    this.tick();
  }

  tick() {
    if (this.pointer !== null && this.over) run(this.handlerName);
  }

  move(e) {
    if (e.pointerId !== this.pointer) return;
    const r = this.button.getBoundingClientRect();
    this.setOver(e.clientX >= r.left && e.clientX < r.right && e.clientY >= r.top && e.clientY < r.bottom);
  }

  release(e) {
    if (e.pointerId !== this.pointer) return;
    this.move(e);
    const click = this.over;
    this.cancel();
    if (click) run(this.handlerName);
  }

  // Drops a press without a step: before a box opens, on the end, on a lost capture.
  cancel() {
    if (this.timer !== null) {
      clearTimeout(this.timer);
      clearInterval(this.timer);
      this.timer = null;
    }
    const pointer = this.pointer;
    this.pointer = null;
    this.setOver(false);
    if (pointer !== null && this.button.hasPointerCapture(pointer)) this.button.releasePointerCapture(pointer);
  }

  setOver(over) {
    this.over = over;
    this.button.classList.toggle('pressed', over && this.pointer !== null);
  }
}

function bindSpin(spin) {
  arrows.push(new Arrow(spin.querySelector('.up'), spin.dataset.upClick));
  arrows.push(new Arrow(spin.querySelector('.down'), spin.dataset.downClick));
}

// Every control's events to the handlers the generated page names.
function bindHandlers() {
  for (const button of form.querySelectorAll('button[data-click]')) {
    const handler = button.dataset.click;
    const ends = button.hasAttribute('data-ends');
    button.addEventListener('click', () => (ends ? whenReady(end) : run(handler)));
  }
  for (const spin of form.querySelectorAll('.spin[data-up-click]')) bindSpin(spin);
}

// Tab goes round the window's tab stops and comes back to the first, as in
// the window; the markup is in the window's tab order.
function tabStops() {
  return [...form.querySelectorAll('input, select, button')].filter((element) => element.tabIndex >= 0);
}

function bindTabCycle() {
  form.addEventListener('keydown', (e) => cycleTabs(e, tabStops));
}

// "Koniec": the page takes no more input and says so; a tab that the script
// did not open cannot be closed by it, so it may stay.
function end() {
  ended = true;
  for (const arrow of arrows) arrow.cancel();
  form.inert = true;
  companion.end();
  status.textContent = 'Program zakończył pracę. Możesz zamknąć tę kartę.';
  status.hidden = false;
  window.close();
}

function failToStart(error) {
  status.textContent = `Nie udało się uruchomić kalkulatora: ${error && error.message ? error.message : error}`;
  status.hidden = false;
}

// The module, compiled while it downloads where the browser can, off the
// page's main thread; the page is drawn and takes input meanwhile.
function loadModule() {
  const wasm = document.querySelector('link[rel="preload"][as="fetch"]').href;
  return new Promise((resolve, reject) => {
    const instantiateWasm = (imports, receive) => {
      const fetched = fetch(wasm, {credentials: 'same-origin'});
      const compiled = WebAssembly.instantiateStreaming
        ? WebAssembly.instantiateStreaming(fetched, imports)
          // A host that does not send application/wasm: compile the bytes.
          .catch(() => fetch(wasm).then((r) => r.arrayBuffer()).then((b) => WebAssembly.instantiate(b, imports)))
        : fetched.then((r) => r.arrayBuffer()).then((b) => WebAssembly.instantiate(b, imports));
      compiled.then((result) => receive(result.instance, result.module), reject);
      return {};
    };
    loadEngine(globalThis.createSpeise, {instantiateWasm}).then(resolve, reject);
  });
}

// Said once, on the first load of a new version of the page.
function noteUpdate() {
  const version = document.documentElement.dataset.version;
  try {
    const before = localStorage.getItem('speise-version');
    if (before !== version) localStorage.setItem('speise-version', version);
    if (before !== null && before !== version) {
      status.textContent = 'Kalkulator został zaktualizowany do nowej wersji.';
      status.hidden = false;
    }
  } catch {
    // Without storage there is nothing to compare with.
  }
}

// Lets the browser paint and take input before the next step of the start:
// no step holds the main thread for long, even on a slow phone.
const nextTask = () => new Promise((resolve) => setTimeout(resolve, 0));

// The start, a step at a time: the module compiles off this thread while
// the page is drawn, and the steps that follow are each short.
async function start() {
  bindFields();
  bindHandlers();
  bindTabCycle();
  bindLog();
  bindRecipes();
  // The browser finishes loading the document on this task; the module and
  // the language wait for the next.
  await nextTask();
  const loaded = loadModule();
  const symbol = readDecimalSymbol();
  await nextTask();
  const first = field(form.dataset.firstFocus);
  if (document.activeElement === document.body || document.activeElement === null) {
    first.focus();
    first.select();
  }
  engine = await loaded;
  await nextTask();
  engine.setDecimalSymbol(await symbol);
  window.addEventListener('languagechange', followLanguage);
  companion.attach(engine);
  await nextTask();
  await catchUp();
  await nextTask();
  companion.warm();
  await nextTask();
  companion.refresh();
  // The first use of the page's storage may wait for the disk: after the start.
  await nextTask();
  noteUpdate();
  companion.remember(engine.decimalSeparator());
  companion.afterStart();
  document.documentElement.dataset.ready = 'true';
}

// The worker that keeps the page for offline use is registered once the page
// has started, so that its copying of the files never competes with the start.
function keepOffline() {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('sw.js').catch(() => {
    // Without a worker the page still works while online.
  });
}

start().catch(failToStart).finally(keepOffline);
