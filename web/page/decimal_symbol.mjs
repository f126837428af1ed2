// SPDX-License-Identifier: GPL-3.0-or-later
// The decimal symbol of a language, as the browser writes numbers in it. The
// page asks a worker running this module: the first number format a page
// makes loads the language's data, tens of milliseconds on a phone, which the
// page's own thread is spared. Where no worker starts, the page calls it.
export function decimalSymbol(language) {
  try {
    const part = new Intl.NumberFormat(language).formatToParts(1.5).find((p) => p.type === 'decimal');
    return part ? part.value : '';
  } catch {
    return '';
  }
}

// As a worker: a language in, its symbol out.
if (typeof WorkerGlobalScope === 'function' && self instanceof WorkerGlobalScope) {
  self.addEventListener('message', (e) => self.postMessage(decimalSymbol(e.data)));
}
