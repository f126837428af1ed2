// SPDX-License-Identifier: GPL-3.0-or-later
// Names the decimal symbol of the language the page is given. It runs in a
// worker: the first number format a page makes loads the language's data,
// tens of milliseconds on a phone, which the page's own thread is spared.
self.addEventListener('message', (e) => {
  let symbol = '';
  try {
    const part = new Intl.NumberFormat(e.data).formatToParts(1.5).find((p) => p.type === 'decimal');
    symbol = part ? part.value : '';
  } catch {
    symbol = '';
  }
  self.postMessage(symbol);
});
