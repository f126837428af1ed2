// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the recipes of a brewing program's file in the page, as the
// desktop's readers read them: BeerXML 1.0 through the browser's DOMParser,
// BeerJSON 1.0 through JSON.parse. The readers only find the values and
// their units; the core judges them. Each refusal carries one of the texts
// the page was given, so this file words nothing itself.
//
// A recipe: {name, style?, og?, fg?, batch?, carbonation?}, each amount
// {number, unit} as the file writes it.

export class Refused extends Error {}

// The file's bytes as text: a UTF-16 byte-order mark, or else an XML
// declaration's encoding where the browser knows it, or else UTF-8 (whose
// byte-order mark the decoder drops).
export function decode(bytes) {
  if (bytes[0] === 0xff && bytes[1] === 0xfe) return new TextDecoder('utf-16le').decode(bytes);
  if (bytes[0] === 0xfe && bytes[1] === 0xff) return new TextDecoder('utf-16be').decode(bytes);
  const head = String.fromCharCode(...bytes.subarray(0, 256));
  const declared = /^(?:\xef\xbb\xbf)?\s*<\?xml[^>]*?\sencoding\s*=\s*["']([A-Za-z0-9._-]+)["']/.exec(head)?.[1];
  let decoder = new TextDecoder('utf-8');
  if (declared) {
    try {
      decoder = new TextDecoder(declared);
    } catch {
      // An encoding the browser does not know: read as UTF-8.
    }
  }
  return decoder.decode(bytes);
}

// Either format, told apart by the first character after blanks: '<' for
// XML, '{' for JSON.
export function readRecipes(text, t) {
  const first = /\S/.exec(text)?.[0];
  if (first === '<') return readBeerXml(text, t);
  if (first === '{') return readBeerJson(text, t);
  throw new Refused(t.unknownFormat);
}

// Any DTD is refused before the parser sees the file, so that no entity
// is ever declared, let alone expanded; the parsed document is checked too.
const DECLARATIONS = /<!DOCTYPE|<!ENTITY/i;

// BeerXML 1.0: <RECIPES> holds <RECIPE> records; a recipe's own OG and FG
// are specific gravities, BATCH_SIZE litres, CARBONATION volumes of CO2,
// and its style is the NAME of its STYLE record. NAME and BATCH_SIZE recur
// in the hops, the equipment and the rest, so only a recipe's direct
// children count.
export function readBeerXml(text, t) {
  if (DECLARATIONS.test(text)) throw new Refused(t.declarations);
  const document = new DOMParser().parseFromString(text, 'application/xml');
  if (document.doctype !== null) throw new Refused(t.declarations);
  if (document.getElementsByTagName('parsererror').length > 0) throw new Refused(t.badXml);
  const root = document.documentElement;
  let recipes;
  if (root.localName === 'RECIPE') recipes = [readXmlRecipe(root, t)];
  else if (root.localName === 'RECIPES') {
    recipes = [...root.children].filter((child) => child.localName === 'RECIPE').map((r) => readXmlRecipe(r, t));
  } else throw new Refused(t.unknownFormat);
  if (recipes.length === 0) throw new Refused(t.noRecipes);
  return recipes;
}

// A value's text, blanks trimmed; an element inside a value makes the file
// unreadable, as on the desktop.
function valueText(element, t) {
  if (element.childElementCount > 0) throw new Refused(t.badXml);
  return element.textContent.trim();
}

function readXmlRecipe(element, t) {
  const recipe = {name: ''};
  const amount = (child, unit) => {
    const number = valueText(child, t);
    return number === '' ? undefined : {number, unit};
  };
  for (const child of element.children) {
    switch (child.localName) {
      case 'NAME': recipe.name = valueText(child, t); break;
      case 'OG': recipe.og = amount(child, 'sg'); break;
      case 'FG': recipe.fg = amount(child, 'sg'); break;
      case 'BATCH_SIZE': recipe.batch = amount(child, 'l'); break;
      case 'CARBONATION': recipe.carbonation = amount(child, 'vols'); break;
      case 'STYLE': {
        recipe.style = undefined;
        for (const part of child.children) {
          if (part.localName !== 'NAME') continue;
          const name = valueText(part, t);
          if (name !== '') recipe.style = name;
        }
        break;
      }
      default: break;
    }
  }
  return recipe;
}

const isObject = (value) => typeof value === 'object' && value !== null && !Array.isArray(value);

// A number as its shortest text that reads back the same; anything else as
// its JSON text, which the core then names as no number.
function numberText(value) {
  if (typeof value === 'number') return String(value);
  if (typeof value === 'string') return `"${value}"`;
  if (isObject(value)) return '{…}';
  if (Array.isArray(value)) return '[…]';
  if (typeof value === 'boolean') return String(value);
  return 'null';
}

// {"unit": ..., "value": n}; a bare value has no unit.
function unitValue(member) {
  if (member === undefined || member === null) return undefined;
  if (!isObject(member)) return {number: numberText(member), unit: ''};
  return {number: numberText(member.value), unit: typeof member.unit === 'string' ? member.unit : ''};
}

// BeerJSON 1.0: {"beerjson": {"version": 1, "recipes": [...]}}. A recipe's
// original_gravity and final_gravity are {"unit": "sg"|"plato"|"brix",
// "value": n}, its batch_size {"unit": "l"|"gal"|..., "value": n}, its
// carbonation a bare number of volumes, and its style an object with a
// "name".
export function readBeerJson(text, t) {
  let document;
  try {
    document = JSON.parse(text);
  } catch {
    throw new Refused(t.badJson);
  }
  const root = isObject(document) ? document.beerjson : undefined;
  if (!isObject(root)) throw new Refused(t.unknownFormat);
  const recipes = (Array.isArray(root.recipes) ? root.recipes : []).filter(isObject).map((object) => {
    const recipe = {
      name: typeof object.name === 'string' ? object.name : '',
      og: unitValue(object.original_gravity),
      fg: unitValue(object.final_gravity),
      batch: unitValue(object.batch_size),
    };
    if (object.carbonation !== undefined && object.carbonation !== null) {
      recipe.carbonation = {number: numberText(object.carbonation), unit: 'vols'};
    }
    const style = isObject(object.style) ? object.style.name : undefined;
    if (typeof style === 'string' && style.trim() !== '') recipe.style = style;
    return recipe;
  });
  if (recipes.length === 0) throw new Refused(t.noRecipes);
  return recipes;
}

// The record the module's recipe export reads (recipe_fill.h): sixteen
// texts each ended by a NUL byte; a NUL inside a text is dropped.
export function recipeRecord(recipe, index) {
  const texts = [String(index), recipe.name, recipe.style === undefined ? '' : '1', recipe.style ?? ''];
  for (const amount of [recipe.og, recipe.fg, recipe.batch, recipe.carbonation]) {
    texts.push(amount ? '1' : '', amount?.number ?? '', amount?.unit ?? '');
  }
  return texts.map((text) => `${text.replaceAll('\0', '')}\0`).join('');
}
