// SPDX-License-Identifier: GPL-3.0-or-later
// The bottling log's entries as data (docs/log-format.md): a new entry's id
// and times, the import's checks and merge, the list's search and the CSV
// for spreadsheets. No DOM and no storage here, so node loads it too.
// words: the page's log texts and names (the generator writes them from the
// core).

// 128 bits from the system's random source, as 32 lowercase hex digits.
export function newId() {
  const bytes = crypto.getRandomValues(new Uint8Array(16));
  return [...bytes].map((b) => b.toString(16).padStart(2, '0')).join('');
}

// UTC to the second with a Z, as the format writes a time.
export const timeText = (date) => date.toISOString().replace(/\.\d{3}Z$/, 'Z');

const fill = (text, values) => text.replace(/\{(\w+)\}/g, (all, key) => (key in values ? String(values[key]) : all));

export class Refused extends Error {}

const ID = /^[0-9a-f]{32}$/;
const TIME = /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}Z$/;
const isObject = (v) => typeof v === 'object' && v !== null && !Array.isArray(v);
const isText = (v) => typeof v === 'string';

// The first member of an entry that breaks the format, by its path; null
// when the entry is sound.
function faultOf(entry, words) {
  if (!isObject(entry)) return 'id';
  if (!isText(entry.id) || !ID.test(entry.id)) return 'id';
  for (const time of ['saved', 'changed']) {
    if (!isText(entry[time]) || !TIME.test(entry[time]) || Number.isNaN(Date.parse(entry[time]))) return time;
  }
  if (!isText(entry.name)) return 'name';
  if (entry.separator !== ',' && entry.separator !== '.') return 'separator';
  if (!isText(entry.style)) return 'style';
  if (!isObject(entry.classic)) return 'classic';
  for (const name of [...words.inputs, ...words.results]) {
    if (!isText(entry.classic[name])) return `classic.${name}`;
  }
  if (!isObject(entry.companion)) return 'companion';
  if (!isObject(entry.companion.inputs)) return 'companion.inputs';
  for (const name of words.companionInputs) {
    if (!isText(entry.companion.inputs[name])) return `companion.inputs.${name}`;
  }
  if (!isObject(entry.companion.figures)) return 'companion.figures';
  for (const [name, text] of Object.entries(entry.companion.figures)) {
    if (!isText(text)) return `companion.figures.${name}`;
  }
  return null;
}

// Only the members the format names: a later writer's additions are left out.
function cleanEntry(entry, words) {
  const pick = (from, names) => Object.fromEntries(names.map((name) => [name, from[name]]));
  return {
    id: entry.id, saved: entry.saved, changed: entry.changed, name: entry.name, separator: entry.separator,
    style: entry.style, classic: pick(entry.classic, [...words.inputs, ...words.results]),
    companion: {
      inputs: pick(entry.companion.inputs, words.companionInputs),
      figures: Object.fromEntries(Object.entries(entry.companion.figures)),
    },
  };
}

// The entries of a log file, checked: throws Refused with the message to
// show when any rule fails. size: the file's bytes, known before it is read.
export function readLogFile(size, readText, words) {
  const t = words.texts;
  if (size > words.maxBytes) throw new Refused(t.tooLarge);
  return Promise.resolve(readText()).then((text) => {
    let data;
    try {
      data = JSON.parse(text);
    } catch {
      throw new Refused(t.notJson);
    }
    if (!isObject(data) || data.format !== words.format) throw new Refused(t.notALog);
    if (Number.isInteger(data.version) && data.version > words.version) {
      throw new Refused(fill(t.newerVersion, {version: data.version}));
    }
    if (data.version !== words.version || !Array.isArray(data.entries)) throw new Refused(t.notALog);
    return data.entries.map((entry, i) => {
      const member = faultOf(entry, words);
      if (member !== null) throw new Refused(fill(t.badEntry, {number: i + 1, member}));
      return cleanEntry(entry, words);
    });
  });
}

// What an import does to the log (a Map by id): the entries to put and the
// counts the message gives. An entry replaces one of its id only when it
// was changed later.
export function mergePlan(log, incoming) {
  const put = new Map();
  let added = 0;
  let updated = 0;
  let skipped = 0;
  for (const entry of incoming) {
    const have = put.get(entry.id) ?? log.get(entry.id);
    if (!have) {
      ++added;
      put.set(entry.id, entry);
    } else if (entry.changed > have.changed) {
      // A file that holds an id twice counts it once.
      if (log.has(entry.id) && !put.has(entry.id)) ++updated;
      put.set(entry.id, entry);
    } else {
      ++skipped;
    }
  }
  return {put: [...put.values()], added, updated, skipped};
}

export const importedText = (words, plan) => fill(words.texts.imported, plan);

// The unnamed entries past the newest `kept`, to be dropped.
export function pruned(entries, kept) {
  const unnamed = entries.filter((e) => e.name === '').sort(newestFirst);
  return unnamed.slice(kept);
}

export const newestFirst = (a, b) => (a.saved < b.saved ? 1 : a.saved > b.saved ? -1 : (a.id < b.id ? 1 : -1));

// Names compared as a Polish reader would: "ŻYWIEC" finds "Żywiec".
const folded = (text) => text.toLocaleLowerCase('pl');

// The entries whose name holds the query, newest first; all for an empty one.
export function search(entries, query) {
  const wanted = folded(query.trim());
  const found = wanted === '' ? [...entries] : entries.filter((e) => folded(e.name).includes(wanted));
  return found.sort(newestFirst);
}

// A text of an entry with the separator a reader of this page uses.
export const withSeparator = (text, from, to) =>
  (from === to || !text.includes(from) ? text : text.replaceAll(from, to));

// The JSON file of the log, entries newest first: what comes before the
// entries, each entry, what comes after; the export joins the three
// (log_export.mjs), each entry's text kept from one export to the next.
export const logFileHead = (words) => `{"format":${JSON.stringify(words.format)},"version":${words.version},"entries":[`;
export const logFileTail = ']}';
export const entryText = (entry) => JSON.stringify(entry);

// The whole file as one text: the same bytes, as JSON.stringify writes the
// object without spaces.
export function logFile(entries, words) {
  return JSON.stringify({format: words.format, version: words.version, entries: [...entries].sort(newestFirst)});
}

// When an entry was saved, on this browser's clock, as both editions write
// it in the list and the CSV (words.texts.clockTime).
const padded = (n, width) => String(n).padStart(width, '0');
// The template split once into its texts and names (the CSV writes a time
// for every entry): [text, name, text, name, ..., text].
const clocks = new Map();
function clockParts(template) {
  let parts = clocks.get(template);
  if (!parts) {
    parts = template.split(/\{(\w+)\}/);
    clocks.set(template, parts);
  }
  return parts;
}
export function localTime(iso, words) {
  const d = new Date(iso);
  const values = {year: padded(d.getFullYear(), 4), month: padded(d.getMonth() + 1, 2), day: padded(d.getDate(), 2),
    hour: padded(d.getHours(), 2), minute: padded(d.getMinutes(), 2)};
  const parts = clockParts(words.texts.clockTime);
  let text = parts[0];
  for (let i = 1; i < parts.length; i += 2) {
    text += (parts[i] in values ? values[parts[i]] : `{${parts[i]}}`) + parts[i + 1];
  }
  return text;
}

const NUMBER = /^[+-]?(\d+([.,]\d*)?|[.,]\d+)$/;

// One CSV field: quoted where it holds ';', '"' or a line break; a text that
// a spreadsheet would take for a formula is kept a text.
// '=', '+', '-', '@': the number regex runs only for a text starting so.
const isFormulaStart = (code) => code === 61 || code === 43 || code === 45 || code === 64;
const QUOTED = /[;"\r\n]/;

function csvField(text) {
  let field = text;
  if (isFormulaStart(field.charCodeAt(0)) && !NUMBER.test(field)) field = `'${field}`;
  return QUOTED.test(field) ? `"${field.replaceAll('"', '""')}"` : field;
}

// The log for a spreadsheet: BOM, ';', CRLF, the headings, then an entry a
// line, newest first, numbers with this page's separator. The export joins
// the head and each entry's line (log_export.mjs).
export const csvHead = (words) => `\uFEFF${words.headings.map(csvField).join(';')}\r\n`;

export function csvLine(entry, words, separator) {
  let line = `${csvField(localTime(entry.saved, words))};${csvField(entry.name)};${csvField(entry.style)}`;
  const from = entry.separator;
  for (const name of words.inputs) line += `;${csvField(withSeparator(entry.classic[name], from, separator))}`;
  for (const name of words.results) line += `;${csvField(withSeparator(entry.classic[name], from, separator))}`;
  return `${line}\r\n`;
}

export function csvFile(entries, words, separator) {
  return csvHead(words) + [...entries].sort(newestFirst).map((entry) => csvLine(entry, words, separator)).join('');
}

export {fill};
