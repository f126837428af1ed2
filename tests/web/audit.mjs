// SPDX-License-Identifier: GPL-3.0-or-later
// Audits the page as a visitor's browser sees it: Lighthouse in its mobile and
// desktop profiles and axe-core at a phone's, a laptop's and a wide screen's
// width. audit.test.mjs holds the page to it; run as a program (the
// benchmark bench/web/run_lighthouse does), it prints one JSON object with
// the scores, the blocking time and every axe violation.
//
//   node audit.mjs URL [--node-modules DIR] [--runs N]
// DIR holds lighthouse, axe-core and playwright-core (scripts/web --deps-only).
import {execFile} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {promisify} from 'node:util';

const chromiumPath = process.env.SPEISE_CHROMIUM ?? '/usr/lib/chromium/chromium';
export const WIDTHS = [390, 1000, 1400];
export const AXE_TAGS = ['wcag2a', 'wcag2aa', 'wcag21aa', 'best-practice'];

export async function lighthouse(url, modules, profile) {
  const dir = mkdtempSync(join(tmpdir(), 'speise-lh-'));
  const out = join(dir, 'report.json');
  const cli = join(modules, 'lighthouse', 'cli', 'index.js');
  const flags = [cli, url, '--chrome-flags=--headless=new --no-sandbox', '--output=json',
    `--output-path=${out}`, '--quiet', '--only-categories=performance,accessibility,best-practices,seo'];
  if (profile === 'desktop') flags.push('--preset=desktop');
  try {
    await promisify(execFile)(process.execPath, flags, {env: {...process.env, CHROME_PATH: chromiumPath}, maxBuffer: 1 << 26});
    const report = JSON.parse(readFileSync(out, 'utf8'));
    const score = (name) => Math.round(report.categories[name].score * 100);
    const failed = Object.values(report.audits)
      .filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode !== 'informative' && a.scoreDisplayMode !== 'manual' && a.scoreDisplayMode !== 'notApplicable')
      .map((a) => a.id);
    return {
      performance: score('performance'), accessibility: score('accessibility'),
      bestPractices: score('best-practices'), seo: score('seo'),
      tbtMs: Math.round(report.audits['total-blocking-time'].numericValue),
      interactiveMs: Math.round(report.audits.interactive.numericValue),
      failedAudits: failed,
    };
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
}

export async function axe(url, modules) {
  const require = createRequire(join(modules, 'package.json'));
  const {chromium} = require('playwright-core');
  const source = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
  const browser = await chromium.launch({executablePath: chromiumPath});
  const results = {};
  try {
    for (const width of WIDTHS) {
      const context = await browser.newContext({viewport: {width, height: 900}, locale: 'pl-PL'});
      const page = await context.newPage();
      await page.goto(url);
      await page.waitForSelector('html[data-ready="true"]');
      await page.evaluate(source);
      const found = await page.evaluate((tags) => globalThis.axe.run(document, {runOnly: tags}), AXE_TAGS);
      results[width] = found.violations.map((v) => ({id: v.id, impact: v.impact, nodes: v.nodes.length, targets: v.nodes.slice(0, 3).map((n) => n.target.join(' '))}));
      await context.close();
    }
  } finally {
    await browser.close();
  }
  return results;
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const url = args[0];
  const option = (name, fallback) => {
    const at = args.indexOf(name);
    return at >= 0 ? args[at + 1] : fallback;
  };
  const given = option('--node-modules', process.env.SPEISE_WEB_NODE_MODULES);
  const runs = Number(option('--runs', '1'));
  if (!url || !given) {
    console.error('usage: node audit.mjs URL --node-modules DIR [--runs N]');
    process.exit(2);
  }
  const modules = resolve(given);
  const report = {url, mobile: [], desktop: []};
  for (let i = 0; i < runs; ++i) {
    report.mobile.push(await lighthouse(url, modules, 'mobile'));
    report.desktop.push(await lighthouse(url, modules, 'desktop'));
  }
  report.axe = await axe(url, modules);
  console.log(JSON.stringify(report, null, 1));
}
