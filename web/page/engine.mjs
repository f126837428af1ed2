// The core in the page: the field texts go in, a handler runs in the
// WebAssembly module, and what it did comes back as a list of events to be
// shown in order. No DOM here, so node can load it too.

const KINDS = ['read', 'write', 'unchanged', 'notice', 'error'];

export class Engine {
  constructor(module) {
    this.module = module;
    this.encoder = new TextEncoder();
    this.decoder = new TextDecoder();
    const count = module._speise_field_count();
    this.fieldNames = [];
    for (let i = 0; i < count; ++i) {
      this.fieldNames.push(this.#text(module._speise_field_name(i), module._speise_field_name_length(i)));
    }
    // What the module holds for each field; undefined until first handed over.
    this.held = new Array(count);
    this.handlers = new Map();
  }

  // The language's decimal symbol; the module keeps it only when it is one byte.
  setDecimalSymbol(symbol) {
    this.module._speise_set_decimal_symbol(this.#put(symbol));
  }

  decimalSeparator() {
    return String.fromCharCode(this.module._speise_decimal_separator());
  }

  // The text the module last had for a field: what the user saw after the
  // last handler, unless it is undefined (no handler has run yet).
  heldText(fieldName) {
    return this.held[this.fieldNames.indexOf(fieldName)];
  }

  // Runs the handler on the texts that textOf(fieldName) gives and returns its
  // events: {kind: 'write', field, text}, {kind: 'notice' | 'error', text, caption}.
  run(handlerName, textOf) {
    const m = this.module;
    for (let i = 0; i < this.fieldNames.length; ++i) {
      const text = textOf(this.fieldNames[i]);
      if (text !== this.held[i]) {
        m._speise_set_text(i, this.#put(text));
        this.held[i] = text;
      }
    }
    const count = m._speise_run(this.#handler(handlerName));
    const events = [];
    for (let i = 0; i < count; ++i) {
      const kind = KINDS[m._speise_event_kind(i)];
      if (kind === 'read' || kind === 'unchanged') continue;
      const text = this.#text(m._speise_event_text(i), m._speise_event_text_length(i));
      if (kind === 'write') {
        const field = m._speise_event_field(i);
        this.held[field] = text;
        events.push({kind, field: this.fieldNames[field], text});
      } else {
        events.push({kind, text, caption: this.#text(m._speise_event_caption(i), m._speise_event_caption_length(i))});
      }
    }
    return events;
  }

  #handler(name) {
    let id = this.handlers.get(name);
    if (id === undefined) {
      id = this.module._speise_handler(this.#put(name));
      if (id < 0) throw new Error(`no handler ${name}`);
      this.handlers.set(name, id);
    }
    return id;
  }

  // Copies a text into the module's input buffer and gives its length in bytes.
  #put(text) {
    const bytes = this.encoder.encode(text);
    const at = this.module._speise_input(bytes.length);
    this.module.HEAPU8.set(bytes, at);
    return bytes.length;
  }

  #text(at, length) {
    at >>>= 0;
    return this.decoder.decode(this.module.HEAPU8.subarray(at, at + (length >>> 0)));
  }
}

export async function loadEngine(createModule, options = {}) {
  return new Engine(await createModule(options));
}
