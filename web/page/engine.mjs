// SPDX-License-Identifier: GPL-3.0-or-later
// The core in the page: the field texts go in, a handler runs in the
// WebAssembly module, and what it did comes back as a list of events to be
// shown in order. No DOM here, so node can load it too.

export class Engine {
  constructor(module) {
    this.module = module;
    this.encoder = new TextEncoder();
    this.decoder = new TextDecoder();
    const count = module._speise_field_count();
    this.fieldNames = [];
    this.fieldIndex = new Map();
    for (let i = 0; i < count; ++i) {
      const name = this.#text(module._speise_field_name(i), module._speise_field_name_length(i));
      this.fieldNames.push(name);
      this.fieldIndex.set(name, i);
    }
    // The event kinds by the number an event carries, as the module names them.
    this.kinds = [];
    for (let i = 0; i < module._speise_event_kind_count(); ++i) {
      this.kinds.push(this.#text(module._speise_event_kind_name(i), module._speise_event_kind_name_length(i)));
    }
    // What the module holds for each field; undefined until first handed over.
    this.held = new Array(count);
    this.handlers = new Map();
    // The companion panel's controls, in the order its view comes in.
    this.companionNames = [];
    this.companionIndex = new Map();
    for (let i = 0; i < module._speise_companion_control_count(); ++i) {
      const name = this.#text(module._speise_companion_control_name(i), module._speise_companion_control_name_length(i));
      this.companionNames.push(name);
      this.companionIndex.set(name, i);
    }
    this.companionHeld = new Map();
  }

  // The start text of one of the companion's own inputs, with the module's
  // separator.
  companionStartText(name) {
    const m = this.module;
    const length = m._speise_companion_lay_start_text(this.companionIndex.get(name)) >>> 0;
    return this.#text(m._speise_companion_start_text() >>> 0, length);
  }

  // Hands over the text of one of the companion's own inputs.
  setCompanionInput(name, text) {
    const i = this.companionIndex.get(name);
    if (i === undefined || this.companionHeld.get(name) === text) return;
    this.module._speise_companion_set_input(i, this.#put(text));
    this.companionHeld.set(name, text);
  }

  // The companion's view over the fields the module holds, with the style
  // list's entry (-1: none): for each control by name, its text, whether it
  // is enabled and, for a figure, how it was computed. Each control comes
  // as a flag byte, then its text and its working, each after its length
  // (four bytes, little-endian). When something escaped the computation,
  // no view but the error's events, as run() gives them.
  companionView(style) {
    const m = this.module;
    const length = m._speise_companion_compute(style) >>> 0;
    if (length === 0) return {view: null, events: this.#events(m._speise_companion_events() >>> 0)};
    const at = m._speise_companion_view() >>> 0;
    const end = at + length;
    const bytes = m.HEAPU8;
    const lengthAt = (p) => (bytes[p] | bytes[p + 1] << 8 | bytes[p + 2] << 16 | bytes[p + 3] << 24) >>> 0;
    const view = new Map();
    let p = at;
    for (const name of this.companionNames) {
      if (p + 9 > end) break;
      const enabled = bytes[p] !== 0;
      const textLength = lengthAt(p + 1);
      const text = this.#text(p + 5, textLength);
      p += 5 + textLength;
      const workingLength = lengthAt(p);
      const working = workingLength === 0 ? '' : this.#text(p + 4, workingLength);
      p += 4 + workingLength;
      view.set(name, {text, enabled, working});
    }
    return {view, events: []};
  }

  // The language's decimal symbol; the module keeps it only when it is one byte.
  setDecimalSymbol(symbol) {
    this.module._speise_set_decimal_symbol(this.#put(symbol));
  }

  decimalSeparator() {
    return String.fromCharCode(this.module._speise_decimal_separator());
  }

  // The text the module holds for a field: what the page showed after the
  // last handler, or what the user has typed since.
  heldText(fieldName) {
    const i = this.fieldIndex.get(fieldName);
    return i === undefined ? undefined : this.held[i];
  }

  // Hands over a text the user has left in a field.
  setText(fieldName, text) {
    const i = this.fieldIndex.get(fieldName);
    if (i === undefined || text === this.held[i]) return;
    this.module._speise_set_text(i, this.#put(text));
    this.held[i] = text;
  }

  // Runs the handler (the window's or the companion's) on the texts the
  // module holds and returns its events:
  // {kind: 'write', field, text}, {kind: 'notice' | 'error', text, caption}.
  // style: the style list's entry (-1: none), for the companion's button
  // that writes the middle of its range.
  run(handlerName, style = -1) {
    const m = this.module;
    const handler = this.#handler(handlerName);
    return this.#events((handler.companion ? m._speise_companion_run(handler.id, style) : m._speise_run(handler.id)) >>> 0);
  }

  // A recipe read from a file, given as the record recipe_fill.h describes
  // (recipe.mjs lays it out), filled by the core: the style list's entry
  // ('' for none), the companion's SG reading, the message, then each
  // classic field's name and text. Null for a record of another shape.
  recipeFill(record) {
    const m = this.module;
    const length = m._speise_recipe_fill(this.#put(record)) >>> 0;
    if (length === 0) return null;
    return this.#text(m._speise_recipe_fill_text() >>> 0, length).split('\0').slice(0, -1);
  }

  // The events the module has laid out, length bytes of them.
  #events(length) {
    const m = this.module;
    const at = m._speise_events() >>> 0;
    const bytes = m.HEAPU8;
    const events = [];
    for (let p = at; p < at + length;) {
      // The kind's top bit: both texts are ASCII.
      const kind = this.kinds[bytes[p] & 0x7f];
      const ascii = bytes[p] >= 0x80;
      const field = bytes[p + 1];
      const textLength = (bytes[p + 2] | bytes[p + 3] << 8 | bytes[p + 4] << 16 | bytes[p + 5] << 24) >>> 0;
      const captionLength = (bytes[p + 6] | bytes[p + 7] << 8 | bytes[p + 8] << 16 | bytes[p + 9] << 24) >>> 0;
      p += 10;
      const text = ascii ? this.#ascii(p, textLength) : this.#text(p, textLength);
      p += textLength;
      if (kind === 'write') {
        this.held[field] = text;
        events.push({kind, field: this.fieldNames[field], text});
      } else {
        events.push({kind, text, caption: ascii ? this.#ascii(p, captionLength) : this.#text(p, captionLength)});
      }
      p += captionLength;
    }
    return events;
  }

  // A handler of the window's, or else of the companion's.
  #handler(name) {
    let handler = this.handlers.get(name);
    if (handler === undefined) {
      handler = {id: this.module._speise_handler(this.#put(name)), companion: false};
      if (handler.id < 0) handler = {id: this.module._speise_companion_handler(this.#put(name)), companion: true};
      if (handler.id < 0) throw new Error(`no handler ${name}`);
      this.handlers.set(name, handler);
    }
    return handler;
  }

  // Copies a text into the module's input buffer and gives its length in
  // bytes. ASCII, the usual case, is copied as it is; anything else goes
  // through the encoder straight into the module's memory.
  #put(text) {
    const m = this.module;
    const length = text.length;
    let at = m._speise_input(length) >>> 0;
    let heap = m.HEAPU8;
    for (let i = 0; i < length; ++i) {
      const code = text.charCodeAt(i);
      if (code > 0x7f) {
        // At most three bytes for each UTF-16 unit.
        at = m._speise_input(3 * length) >>> 0;
        heap = m.HEAPU8;
        return this.encoder.encodeInto(text, heap.subarray(at, at + 3 * length)).written;
      }
      heap[at + i] = code;
    }
    return length;
  }

  // An ASCII text, such as every number the calculation writes. One call of
  // String.fromCharCode for a short text makes one string, where adding its
  // characters one by one makes a string per character: most of a text's cost.
  #ascii(at, length) {
    const h = this.module.HEAPU8;
    switch (length) {
      case 0: return '';
      case 1: return String.fromCharCode(h[at]);
      case 2: return String.fromCharCode(h[at], h[at + 1]);
      case 3: return String.fromCharCode(h[at], h[at + 1], h[at + 2]);
      case 4: return String.fromCharCode(h[at], h[at + 1], h[at + 2], h[at + 3]);
      case 5: return String.fromCharCode(h[at], h[at + 1], h[at + 2], h[at + 3], h[at + 4]);
      case 6: return String.fromCharCode(h[at], h[at + 1], h[at + 2], h[at + 3], h[at + 4], h[at + 5]);
      case 7: return String.fromCharCode(h[at], h[at + 1], h[at + 2], h[at + 3], h[at + 4], h[at + 5], h[at + 6]);
      case 8:
        return String.fromCharCode(h[at], h[at + 1], h[at + 2], h[at + 3], h[at + 4], h[at + 5], h[at + 6], h[at + 7]);
      default: return this.#text(at, length);
    }
  }

  #text(at, length) {
    const heap = this.module.HEAPU8;
    if (length <= 64) {
      let ascii = '';
      for (let i = at; i < at + length; ++i) {
        const byte = heap[i];
        if (byte > 0x7f) return this.decoder.decode(heap.subarray(at, at + length));
        ascii += String.fromCharCode(byte);
      }
      return ascii;
    }
    return this.decoder.decode(heap.subarray(at, at + length));
  }
}

export async function loadEngine(createModule, options = {}) {
  return new Engine(await createModule(options));
}
