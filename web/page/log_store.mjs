// SPDX-License-Identifier: GPL-3.0-or-later
// The bottling log kept in the browser's IndexedDB: one object store of
// entries keyed by id, with an index on the time each was saved. Every entry
// is also held here in memory, read once after the newest few (what the list
// shows first), so the list, the search and the exports never wait for the
// disk; each change is one transaction, and the memory follows only once it
// has committed.
import {pruned} from './log_format.mjs';

const DATABASE = 'speise-log';
const STORE = 'entries';
const READ_PAGE = 1000;

const done = (request) => new Promise((resolve, reject) => {
  request.onsuccess = () => resolve(request.result);
  request.onerror = () => reject(request.error);
});

const committed = (transaction) => new Promise((resolve, reject) => {
  transaction.oncomplete = () => resolve();
  transaction.onerror = () => reject(transaction.error);
  transaction.onabort = () => reject(transaction.error);
});

// Opens the log; rejects where the browser keeps no data (a private window
// may refuse IndexedDB or fail to open it).
export async function openStore() {
  if (typeof indexedDB === 'undefined' || indexedDB === null) throw new Error('no IndexedDB');
  const request = indexedDB.open(DATABASE, 1);
  request.onupgradeneeded = () => {
    const store = request.result.createObjectStore(STORE, {keyPath: 'id'});
    store.createIndex('saved', 'saved');
  };
  request.onblocked = () => {};
  const db = await done(request);
  return new Store(db);
}

class Store {
  constructor(db) {
    this.db = db;
    this.entries = null;
    this.reading = null;
  }

  // Every entry read into memory, once: started by the first use that needs
  // them, after the list's first lines have been asked for.
  get loaded() {
    this.reading ??= this.#readAll().then((entries) => {
      this.entries = entries;
    });
    return this.reading;
  }

  // By id, READ_PAGE entries a request: the browser hands each request's
  // entries over in one task of the page's, and all 10,000 of a long log in
  // one hold the page a third of a second and more; read in pages of 1,000,
  // the whole takes about as long and the page gets its turn between them.
  async #readAll() {
    const entries = new Map();
    for (let after = null; ;) {
      const range = after === null ? null : IDBKeyRange.lowerBound(after, true);
      const page = await done(this.db.transaction(STORE).objectStore(STORE).getAll(range, READ_PAGE));
      for (const entry of page) entries.set(entry.id, entry);
      if (page.length < READ_PAGE) return entries;
      after = page[page.length - 1].id;
    }
  }

  // The newest `count` entries and how many there are, read without the
  // rest, for the list's first lines while all are read.
  async newest(count) {
    const transaction = this.db.transaction(STORE);
    const store = transaction.objectStore(STORE);
    const total = done(store.count());
    const entries = [];
    await new Promise((resolve, reject) => {
      const cursor = store.index('saved').openCursor(null, 'prev');
      cursor.onerror = () => reject(cursor.error);
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at || entries.length >= count) {
          resolve();
          return;
        }
        entries.push(at.value);
        at.continue();
      };
    });
    return {entries, total: await total};
  }

  // Every entry; none until all are read (see loaded).
  all() {
    return this.entries ? [...this.entries.values()] : [];
  }

  get(id) {
    return this.entries?.get(id);
  }

  // Puts entries and deletes ids in one transaction, once all are read.
  async #change(put, remove) {
    await this.loaded;
    const transaction = this.db.transaction(STORE, 'readwrite');
    const store = transaction.objectStore(STORE);
    for (const entry of put) store.put(entry);
    for (const id of remove) store.delete(id);
    await committed(transaction);
    for (const entry of put) this.entries.set(entry.id, entry);
    for (const id of remove) this.entries.delete(id);
  }

  // A new entry; the unnamed past the newest `kept` go in the same
  // transaction.
  async save(entry, kept) {
    await this.loaded;
    const dropped = pruned([...this.entries.values(), entry], kept).map((e) => e.id);
    return this.#change(dropped.includes(entry.id) ? [] : [entry], dropped.filter((id) => id !== entry.id));
  }

  put(entries) {
    return this.#change(entries, []);
  }

  delete(id) {
    return this.#change([], [id]);
  }
}
