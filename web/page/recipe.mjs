// SPDX-License-Identifier: GPL-3.0-or-later
// "Otwórz przepis…" in the page, loaded on the first press of its button:
// a brewing program's file is read (larger ones refused before reading),
// the brewer chooses among several recipes, and the core's fill goes into
// the window's fields as typing puts it there, so their live handlers run;
// "Oblicz" stays the brewer's to press. Its words come from the page's
// recipe texts.
import {Refused, decode, readRecipes, recipeRecord} from './recipe_formats.mjs';

const words = JSON.parse(document.getElementById('recipe-texts').textContent);
const t = words.texts;
const fill = (text, values) => text.replace(/\{(\w+)\}/g, (whole, key) => values[key] ?? whole);

const element = (tag, props = {}, ...children) => {
  const e = Object.assign(document.createElement(tag), props);
  e.append(...children);
  return e;
};

// The name a recipe is listed under: its own, or "Przepis nr N".
const listedName = (recipe, index) => (recipe.name !== '' ? recipe.name : fill(t.unnamed, {number: index + 1}));

// The chooser for a file of several recipes: a modal dialog with the list,
// the first one selected; OK, Enter or a double click takes the selected
// one, Anuluj or Esc none. Resolves to its place, or null.
function choose(recipes) {
  const before = document.activeElement;
  const list = element('select', {id: 'recipe-list', size: Math.min(recipes.length, 8)},
      ...recipes.map((recipe, i) => element('option', {textContent: listedName(recipe, i)})));
  list.selectedIndex = 0;
  const prompt = element('label', {htmlFor: 'recipe-list', className: 'prompt', id: 'recipe-prompt',
    textContent: t.chooserPrompt});
  const ok = element('button', {type: 'button', className: 'ok', textContent: t.accept});
  const cancel = element('button', {type: 'button', className: 'ok', textContent: t.cancel});
  const dialog = element('dialog', {className: 'box recipe-chooser'},
      element('div', {className: 'caption', id: 'recipe-caption', textContent: t.chooserTitle}),
      element('div', {className: 'body'}, prompt, list),
      element('div', {className: 'buttons'}, ok, cancel));
  dialog.setAttribute('aria-labelledby', 'recipe-caption');
  dialog.setAttribute('aria-describedby', 'recipe-prompt');
  let chosen = null;
  const accept = () => {
    chosen = list.selectedIndex >= 0 ? list.selectedIndex : 0;
    dialog.close();
  };
  ok.addEventListener('click', accept);
  cancel.addEventListener('click', () => dialog.close());
  list.addEventListener('dblclick', (e) => {
    if (e.target instanceof HTMLOptionElement) accept();
  });
  list.addEventListener('keydown', (e) => {
    if (e.key !== 'Enter') return;
    e.preventDefault();
    accept();
  });
  document.body.append(dialog);
  return new Promise((resolve) => {
    dialog.addEventListener('close', () => {
      dialog.remove();
      if (before?.isConnected && typeof before.focus === 'function') before.focus({preventScroll: true});
      resolve(chosen);
    });
    dialog.showModal();
    list.focus();
  });
}

// A text into a field as typing (or pasting) puts it there: the value, then
// the input event the page's and the panel's listeners run on.
function type(input, text) {
  if (!(input instanceof HTMLInputElement)) return;
  input.value = text;
  input.dispatchEvent(new InputEvent('input', {bubbles: true, inputType: 'insertReplacementText'}));
}

// The fill the core gave: each classic field, the style list, then the
// panel's SG reading, in the desktop's order; the message, if any.
function write(texts) {
  const [style, gravity, message, ...fields] = texts;
  for (let i = 0; i + 1 < fields.length; i += 2) type(document.getElementById(fields[i]), fields[i + 1]);
  const list = document.getElementById(document.getElementById('companion')?.dataset.styleList ?? '');
  if (style !== '' && list instanceof HTMLSelectElement && list.selectedIndex !== Number(style)) {
    list.selectedIndex = Number(style);
    list.dispatchEvent(new Event('input', {bubbles: true}));
    list.dispatchEvent(new Event('change', {bubbles: true}));
  }
  if (gravity !== '') type(document.getElementById('SgInput'), gravity);
  return message;
}

async function bytesOf(file) {
  try {
    return new Uint8Array(await file.arrayBuffer());
  } catch {
    throw new Refused(fill(t.cannotRead, {file: file.name}));
  }
}

// host: the page's side: engine() gives the engine once the module is
// ready; say(text, caption) shows a box and settles once it is closed.
export function createRecipeReader(host) {
  // A file into the window; what was refused or left out is said in a box.
  async function open(file) {
    try {
      if (file.size > words.maxBytes) throw new Refused(t.tooLarge);
      const bytes = await bytesOf(file);
      // A file that grew since it was chosen is refused just the same.
      if (bytes.length > words.maxBytes) throw new Refused(t.tooLarge);
      const recipes = readRecipes(decode(bytes), t);
      const chosen = recipes.length === 1 ? 0 : await choose(recipes);
      if (chosen === null) return;
      const engine = await host.engine();
      const texts = engine.recipeFill(recipeRecord(recipes[chosen], chosen));
      if (texts === null) throw new Error('recipe record refused');
      const message = write(texts);
      if (message !== '') await host.say(message, t.caption);
    } catch (error) {
      if (!(error instanceof Refused)) throw error;
      await host.say(error.message, t.caption);
    }
  }
  return {open};
}
