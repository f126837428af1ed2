// SPDX-License-Identifier: GPL-3.0-or-later
// What the page's browser tests share: the built page served on 127.0.0.1,
// one headless Chromium for a test file, a fresh page in its own context,
// the reading and typing of fields, the boxes, and the worked example.
//
// Environment: SPEISE_WEB_SITE (the built page, default build/web),
// SPEISE_WEB_TABLE (the table the page was written from), SPEISE_CHROMIUM,
// SPEISE_WEB_NODE_MODULES (where playwright-core is installed),
// SPEISE_WEB_SCREENSHOTS (a directory: screenshots go there).
import {after, before} from 'node:test';
import {mkdirSync, readFileSync} from 'node:fs';
import {dirname, join, resolve} from 'node:path';
import {createRequire} from 'node:module';
import {fileURLToPath} from 'node:url';
import {startServer} from './nginx_server.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const root = resolve(here, '../..');
const {chromium} = createRequire(join(resolve(process.env.SPEISE_WEB_NODE_MODULES ?? join(root, 'build/web-node/node_modules')), 'x'))('playwright-core');
export const site = resolve(process.env.SPEISE_WEB_SITE ?? join(root, 'build/web'));
export const table = JSON.parse(
  readFileSync(process.env.SPEISE_WEB_TABLE ?? join(root, 'build/web-wasm/web/generated/table.json'), 'utf8'));
export const screenshots = process.env.SPEISE_WEB_SCREENSHOTS;

export const DESKTOP = {width: 1024, height: 800};
export const PHONE = {width: 390, height: 844};

// The browser and the server of the test file that called useBrowser().
export const session = {browser: null, server: null};

// Debian's Chromium, headless; scrollbars: drawn as a desktop browser draws
// them, taking their width from the page, where playwright hides them.
export function launch({scrollbars = false} = {}) {
  return chromium.launch({
    executablePath: process.env.SPEISE_CHROMIUM ?? '/usr/lib/chromium/chromium',
    headless: true,
    ignoreDefaultArgs: scrollbars ? ['--hide-scrollbars'] : [],
  });
}

export function useBrowser() {
  before(async () => {
    session.server = await startServer(site);
    session.browser = await launch();
  });
  after(async () => {
    await session.browser?.close();
    await session.server?.close();
  });
}

// A fresh page in its own context, ready for input; beforeLoad(context,
// page) runs before the page is loaded.
export async function open({
  locale = 'en-US', viewport = DESKTOP, touch = false, clock = false, beforeLoad, browser = session.browser,
  timezoneId,
} = {}) {
  const context = await browser.newContext({locale, viewport, hasTouch: touch, isMobile: touch, timezoneId});
  const page = await context.newPage();
  page.setDefaultTimeout(10000);
  if (clock) await page.clock.install();
  if (beforeLoad) await beforeLoad(context, page);
  await page.goto(session.server.url);
  await page.waitForSelector('html[data-ready="true"]');
  return {context, page};
}

export const value = (page, name) => page.locator(`#${name}`).inputValue();

export async function values(page, names) {
  const result = {};
  for (const name of names) result[name] = await value(page, name);
  return result;
}

// The box that is open: its caption, message, whether it is an error report.
export async function box(page) {
  const dialog = page.locator('dialog[open]');
  await dialog.waitFor();
  return {
    caption: await dialog.locator('.caption').textContent(),
    message: await dialog.locator('.message').textContent(),
    error: await dialog.evaluate((d) => d.classList.contains('error')),
    icon: await dialog.locator('.icon').count(),
    open: await page.locator('dialog[open]').count(),
  };
}

export async function closeBox(page) {
  await page.locator('dialog[open] button.ok').click();
  await page.locator('dialog').waitFor({state: 'detached'});
}

export async function fillInputs(page, texts) {
  for (const [name, text] of Object.entries(texts)) await page.fill(`#${name}`, text);
}

// A full-page screenshot into SPEISE_WEB_SCREENSHOTS, when it is set.
export async function shoot(page, name) {
  if (!screenshots) return;
  mkdirSync(screenshots, {recursive: true});
  await page.screenshot({path: join(screenshots, name), fullPage: true});
}

// The worked example, kept once for every front end's tests.
const worked = JSON.parse(readFileSync(join(root, 'tests/fixtures/worked_example.json'), 'utf8'));
export const WORKED_EXAMPLE = Object.fromEntries(worked.inputs);
export const WORKED_RESULTS = Object.fromEntries(worked.results);
export const withComma = (texts) => Object.fromEntries(Object.entries(texts).map(([k, v]) => [k, v.replace('.', ',')]));
