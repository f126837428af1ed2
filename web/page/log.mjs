// SPDX-License-Identifier: GPL-3.0-or-later
// The bottling log in the page, loaded on its first use (the first clean
// "Oblicz" or the first press of its button): every clean run kept as an
// entry, and the log's panel: the list with its search, rename, delete with
// undo, load into the window, and the exports and the import. Its words
// come from the page's log texts; where the browser keeps no data, the log
// says so once and the calculator goes on without it.
import {csvFile, jsonFile, prepare} from './log_export.mjs';
import {
  Refused, fill, importedText, localTime, mergePlan, newId, readLogFile, search, timeText, withSeparator,
} from './log_format.mjs';
import {openStore} from './log_store.mjs';

const words = JSON.parse(document.getElementById('log-texts').textContent);
const t = words.texts;
// The controls' captions, as the desktop's log window words them.
const c = words.captions;
// The list grows by this many entries at a time.
const PAGE = 50;

const element = (tag, props = {}, ...children) => {
  const e = Object.assign(document.createElement(tag), props);
  e.append(...children);
  return e;
};
const button = (text, action, props = {}) => {
  const b = element('button', {type: 'button', className: 'log-button', textContent: text, ...props});
  b.addEventListener('click', action);
  return b;
};

// host: the page's side: say(text) in its message area, separator() as the
// page shows numbers, load(entry) writes an entry into the window as typing.
export function createLog(host) {
  let store = null;
  let told = false;
  const unavailable = fill(t.unavailable, {reason: t.reasonBrowser});
  const tellUnavailable = () => {
    if (told) return;
    told = true;
    host.say(unavailable);
  };
  const ready = openStore().then((s) => {
    store = s;
  }, tellUnavailable);
  let panel = null;

  // A clean run's fields, style and companion as an entry.
  async function save(run) {
    await ready;
    if (!store) return;
    const now = timeText(run.at);
    const pick = (names) => Object.fromEntries(names.map((name) => [name, run.fields[name] ?? '']));
    const entry = {
      id: newId(), saved: now, changed: now, name: '', separator: run.separator,
      style: words.styles[run.style] ?? '',
      classic: pick([...words.inputs, ...words.results]),
      companion: {inputs: run.companion.inputs, figures: run.companion.figures},
    };
    try {
      await store.save(entry, words.unnamedKept);
    } catch {
      tellUnavailable();
    }
    panel?.render();
  }

  async function open(opener) {
    await ready;
    panel ??= new Panel(() => store, host, opener, unavailable, () => {
      panel = null;
    });
    panel.show();
  }

  return {save, open};
}

class Panel {
  constructor(getStore, host, opener, unavailable, closed) {
    this.getStore = getStore;
    this.host = host;
    this.opener = opener;
    this.limit = PAGE;
    this.undo = null;
    this.preparing = 0;
    this.search = element('input', {id: 'log-search', type: 'search', className: 'log-input', autocomplete: 'off',
      spellcheck: false});
    this.search.addEventListener('input', () => {
      this.limit = PAGE;
      this.render();
    });
    this.count = element('p', {id: 'log-count', className: 'log-count'});
    this.list = element('ul', {id: 'log-list', className: 'log-list'});
    this.more = button(t.showMore, () => {
      this.limit += PAGE;
      this.render();
    }, {hidden: true, id: 'log-more'});
    this.message = element('p', {id: 'log-message', className: 'log-message', role: 'status'});
    this.file = element('input', {type: 'file', accept: '.json,application/json', hidden: true, id: 'log-file'});
    this.file.addEventListener('change', () => this.#import());
    const actions = element('div', {className: 'log-actions'},
      button(c.ExportJson, async () => {
        if (await this.#loaded()) this.#download(jsonFile(this.#store().all(), words), 'application/json', 'json');
      }, {id: 'log-export-json'}),
      button(c.ImportJson, () => this.file.click(), {id: 'log-import-json'}),
      button(c.ExportCsv, async () => {
        if (await this.#loaded()) {
          this.#download(csvFile(this.#store().all(), words, host.separator()), 'text/csv;charset=utf-8', 'csv');
        }
      }, {id: 'log-export-csv'}),
      this.file);
    const close = button(c.Close, () => this.dialog.close(), {id: 'log-close'});
    this.dialog = element('dialog', {id: 'log', className: 'log'},
      element('h2', {id: 'log-caption', className: 'log-caption', textContent: t.title}),
      element('div', {className: 'log-body'},
        element('label', {htmlFor: 'log-search', className: 'log-label', textContent: c.SearchLabel}), this.search,
        this.count, this.list, this.more, this.message, actions, close));
    this.dialog.setAttribute('aria-labelledby', 'log-caption');
    this.dialog.addEventListener('close', () => {
      this.dialog.remove();
      closed();
      if (opener?.isConnected) opener.focus();
    });
    if (!getStore()) {
      this.message.textContent = unavailable;
      for (const b of actions.querySelectorAll('button')) b.disabled = true;
      this.search.disabled = true;
    }
  }

  #store() {
    return this.getStore();
  }

  // The newest lines at once; the whole list once every entry is read; then
  // the exports' bytes of every entry, made while the brewer looks at the
  // list.
  async show() {
    document.body.append(this.dialog);
    this.dialog.showModal();
    this.search.focus();
    const store = this.#store();
    if (!store) return;
    try {
      if (!store.entries) {
        this.list.setAttribute('aria-busy', 'true');
        const {entries, total} = await store.newest(PAGE);
        if (!store.entries) this.#fill(entries, total, total);
        await store.loaded;
      }
    } catch {
      this.say(fill(t.unavailable, {reason: t.reasonBrowser}));
    }
    this.list.setAttribute('aria-busy', 'false');
    this.render();
    if (store.entries) await this.#prepare();
  }

  // The exports' bytes of the entries that have none yet (all of them once
  // the log is read, the new ones after a change), made in the background;
  // data-prepared says when every entry has them.
  async #prepare() {
    const run = ++this.preparing;
    this.dialog.dataset.prepared = 'false';
    await prepare(this.#store().all(), words, this.host.separator());
    if (run === this.preparing) this.dialog.dataset.prepared = 'true';
  }

  // Every entry read, for an action that needs them.
  #loaded() {
    return this.#store().loaded.then(() => true, () => false);
  }

  say(text, undo = null) {
    this.message.replaceChildren(text);
    this.undo = undo;
    if (undo) this.message.append(' ', button(c.Undo, undo, {id: 'log-undo'}));
  }

  render() {
    const store = this.#store();
    if (!store?.entries) return;
    const all = store.all();
    const found = search(all, this.search.value);
    this.#fill(found.slice(0, this.limit), found.length, all.length);
  }

  #fill(shown, found, all) {
    this.list.replaceChildren(...shown.map((entry) => this.#line(entry)));
    this.more.hidden = shown.length >= found;
    if (all === 0) this.count.textContent = t.empty;
    else if (found === 0) this.count.textContent = t.noMatch;
    else this.count.textContent = fill(t.shown, {shown: shown.length, count: found});
  }

  #line(entry) {
    const separator = this.host.separator();
    const number = (name) => withSeparator(entry.classic[name], entry.separator, separator);
    const when = localTime(entry.saved, words);
    const name = element('input', {type: 'text', className: 'log-input log-name', value: entry.name,
      placeholder: t.unnamed, autocomplete: 'off', spellcheck: false});
    name.setAttribute('aria-label', `${t.nameLabel}, ${when}`);
    const rename = () => this.#rename(entry.id, name.value.trim());
    name.addEventListener('keydown', (e) => {
      if (e.key === 'Enter') rename();
    });
    const facts = [when, entry.style, fill(t.reserveLine, {reserve: number('ObRez'), sugar: number('ZC')})]
      .filter((text) => text !== '').join(' · ');
    return element('li', {className: 'log-entry'},
      element('p', {className: 'log-facts', textContent: facts}),
      element('div', {className: 'log-row'}, name,
        button(c.Rename, rename, {className: 'log-button log-rename'}),
        button(c.Load, () => this.#load(entry.id), {className: 'log-button log-load'}),
        button(c.Delete, () => this.#delete(entry.id), {className: 'log-button log-delete'})));
  }

  async #rename(id, name) {
    await this.#loaded();
    const entry = this.#store().get(id);
    if (!entry || entry.name === name) return;
    // The line stays as it is: a name being typed in another is not lost.
    await this.#change(() => this.#store().put([{...entry, name, changed: timeText(new Date())}]), false);
  }

  async #delete(id) {
    await this.#loaded();
    const entry = this.#store().get(id);
    if (!entry) return;
    if (!await this.#change(() => this.#store().delete(id))) return;
    this.say(fill(t.deleted, {name: entry.name || t.unnamed}), async () => {
      this.say('');
      await this.#change(() => this.#store().put([entry]));
    });
  }

  async #load(id) {
    await this.#loaded();
    const entry = this.#store().get(id);
    if (!entry) return;
    this.dialog.close();
    this.host.load(entry, words);
    this.host.say(fill(t.loaded, {name: entry.name || t.unnamed}));
  }

  async #import() {
    const file = this.file.files[0];
    this.file.value = '';
    if (!file) return;
    try {
      const incoming = await readLogFile(file.size, () => file.text(), words);
      if (!await this.#loaded()) {
        this.say(fill(t.unavailable, {reason: t.reasonBrowser}));
        return;
      }
      const plan = mergePlan(this.#store().entries, incoming);
      if (await this.#change(() => this.#store().put(plan.put))) this.say(importedText(words, plan));
    } catch (error) {
      if (!(error instanceof Refused)) throw error;
      this.say(error.message);
    }
  }

  // A change of the store; a browser that refuses it leaves the log as it
  // was and says so.
  async #change(action, render = true) {
    try {
      await action();
      if (render) this.render();
      this.#prepare();
      return true;
    } catch {
      this.say(fill(t.unavailable, {reason: t.reasonBrowser}));
      return false;
    }
  }

  #download(bytes, type, extension) {
    const url = URL.createObjectURL(new Blob([bytes], {type}));
    const link = element('a', {href: url, download: `dziennik-rozlewu.${extension}`, hidden: true});
    this.dialog.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }
}
