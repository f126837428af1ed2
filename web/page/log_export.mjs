// SPDX-License-Identifier: GPL-3.0-or-later
// The log's exports as files: the JSON and the CSV of log_format.mjs, made
// from each entry's UTF-8 bytes. Encoding one text of megabytes (10,000
// entries are about 6 MB of JSON) and handing it to a Blob takes the browser
// longer than everything else an export does; so each entry's bytes are made
// once, kept, and a file is the head, the entries' bytes newest first and
// the tail, copied into one array for the Blob.
//
// An entry's kept bytes never go stale: the log never changes an entry in
// place (a rename, an import or an undo puts a new object, a delete drops
// it), and the bytes are kept against the entry object (a WeakMap), so a
// changed entry has none yet and a dropped one lets its own go. A CSV line
// is kept with the decimal separator it was made with and made again for
// another; its time is on the browser's clock, taken as fixed while the page
// is open.
import {csvHead, csvLine, entryText, logFileHead, logFileTail, newestFirst} from './log_format.mjs';

const encoder = new TextEncoder();
// entry → its JSON text and the ',' after it, as bytes.
const jsonKept = new WeakMap();
// entry → {separator, bytes}: its CSV line with that decimal separator.
const csvKept = new WeakMap();

function jsonBytes(entry) {
  let bytes = jsonKept.get(entry);
  if (!bytes) {
    bytes = encoder.encode(`${entryText(entry)},`);
    jsonKept.set(entry, bytes);
  }
  return bytes;
}

function csvBytes(entry, words, separator) {
  let kept = csvKept.get(entry);
  if (kept?.separator !== separator) {
    kept = {separator, bytes: encoder.encode(csvLine(entry, words, separator))};
    csvKept.set(entry, kept);
  }
  return kept.bytes;
}

// Byte arrays copied into one: a Blob of thousands of small parts costs the
// browser more than the copy.
function joined(parts) {
  const all = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
  let at = 0;
  for (const part of parts) {
    all.set(part, at);
    at += part.length;
  }
  return all;
}

// The JSON file's bytes, newest first; the last entry's ',' left out.
export function jsonFile(entries, words) {
  const sorted = [...entries].sort(newestFirst);
  const parts = [encoder.encode(logFileHead(words))];
  for (const entry of sorted) parts.push(jsonBytes(entry));
  if (sorted.length > 0) parts[parts.length - 1] = parts[parts.length - 1].subarray(0, -1);
  parts.push(encoder.encode(logFileTail));
  return joined(parts);
}

// The CSV file's bytes, newest first, numbers with `separator`.
export function csvFile(entries, words, separator) {
  const parts = [encoder.encode(csvHead(words))];
  for (const entry of [...entries].sort(newestFirst)) parts.push(csvBytes(entry, words, separator));
  return joined(parts);
}

// Makes the bytes of the entries that have none yet, a slice at a time
// between the browser's other tasks, so that the first export after the log
// is read finds them made and the page stays responsive meanwhile.
const SLICE = 500;
export async function prepare(entries, words, separator) {
  for (let from = 0; from < entries.length; from += SLICE) {
    for (const entry of entries.slice(from, from + SLICE)) {
      jsonBytes(entry);
      csvBytes(entry, words, separator);
    }
    await new Promise((resolve) => setTimeout(resolve, 0));
  }
}
