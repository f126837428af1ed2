// SPDX-License-Identifier: GPL-3.0-or-later
// The page as a host serves it: nginx with packaging/web/nginx.conf, started
// the way `scripts/web --serve` starts it (scripts/lib/nginx-serve), must
// send for every file of the built site its content type, its cache rule
// (hashed files immutable, the page, manifest and service worker
// revalidated, errors never kept), the precompressed copy the browser
// accepts and the security headers; nginx must take the shipped file without
// a warning; and the page itself has no inline script or style for the
// policy to forbid.
//
// Environment: SPEISE_WEB_SITE (the built page).
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFile} from 'node:child_process';
import {readFileSync, readdirSync, realpathSync, statSync} from 'node:fs';
import {request} from 'node:http';
import {dirname, join, relative, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {promisify} from 'node:util';
import {brotliDecompressSync, gunzipSync} from 'node:zlib';
import {NGINX_SERVE, startServer} from './nginx_server.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '../..');
const site = resolve(process.env.SPEISE_WEB_SITE ?? join(root, 'build/web'));

const POLICY = {
  'default-src': ["'none'"], 'script-src': ["'self'", "'wasm-unsafe-eval'"], 'style-src': ["'self'"],
  'img-src': ["'self'"], 'font-src': ["'self'"], 'connect-src': ["'self'"], 'manifest-src': ["'self'"],
  'worker-src': ["'self'"], 'base-uri': ["'none'"], 'form-action': ["'none'"], 'frame-ancestors': ["'none'"],
};
const TYPES = {
  html: 'text/html; charset=utf-8', js: 'text/javascript; charset=utf-8', mjs: 'text/javascript; charset=utf-8',
  css: 'text/css; charset=utf-8', wasm: 'application/wasm', webmanifest: 'application/manifest+json; charset=utf-8',
  png: 'image/png',
};
const REVALIDATED = new Set(['index.html', 'sw.js', 'manifest.webmanifest']);

// Every file of the site as published (the compressed copies go with theirs).
function siteFiles(dir = site) {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) return siteFiles(path);
    return /\.(br|gz)$/.test(name) ? [] : [relative(site, path)];
  });
}

// PATH goes out as it is, not tidied as a URL would be: "/../" must reach nginx.
function get(path, headers = {}, method = 'GET') {
  return new Promise((done, fail) => {
    const req = request({host: '127.0.0.1', port: server.port, path: `/${path}`, method, headers}, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => done({status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks)}));
    });
    req.on('error', fail);
    req.end();
  });
}

const IMMUTABLE = 'public, max-age=31536000, immutable';
const NO_STORE = 'no-store';

let server;

before(async () => {
  server = await startServer(site);
});

after(async () => {
  await server?.close();
});

function parsePolicy(text) {
  return Object.fromEntries(text.split(';').map((part) => part.trim().split(/\s+/)).map(([name, ...values]) => [name, values]));
}

function checkCommon(headers, where) {
  assert.deepEqual(parsePolicy(headers['content-security-policy'] ?? ''), POLICY, where);
  assert.equal(headers['x-content-type-options'], 'nosniff', where);
  assert.equal(headers['referrer-policy'], 'no-referrer', where);
  // No Cross-Origin-Opener-Policy: it moves the page into a fresh renderer
  // process on a navigation from another page, which costs a phone the
  // start-up time Lighthouse counts as blocking.
  assert.equal(headers['cross-origin-opener-policy'], undefined, where);
}

test('the site: every file but the page, its manifest and its worker is named by its contents', () => {
  const files = siteFiles();
  assert.ok(files.includes('index.html') && files.some((f) => f.endsWith('.wasm')));
  for (const file of files) {
    if (REVALIDATED.has(file)) continue;
    const match = /\.([0-9a-f]{16})\.[a-z]+$/.exec(file);
    assert.ok(match, `${file} has no hash in its name`);
  }
});

test('the page has no inline script, style or handler, and names only files of the site', () => {
  const page = readFileSync(join(site, 'index.html'), 'utf8');
  const scripts = [...page.matchAll(/<script\b([^>]*)>([\s\S]*?)<\/script>/g)];
  assert.ok(scripts.length >= 2);
  for (const [, attributes, body] of scripts) {
    // Texts the core hands the page are data, never run: JSON that parses.
    if (/\btype="application\/json"/.test(attributes)) {
      assert.doesNotThrow(() => JSON.parse(body), attributes);
      continue;
    }
    assert.match(attributes, /\bsrc="/);
    assert.equal(body.trim(), '');
  }
  assert.doesNotMatch(page, /\sstyle="|<style\b|\son[a-z]+="/);
  const files = new Set(siteFiles());
  for (const [, ref] of page.matchAll(/\b(?:src|href)="([^"]+)"/g)) {
    assert.ok(files.has(ref), `index.html names ${ref}, which is not in the site`);
  }
});

describe('served by nginx with packaging/web/nginx.conf', () => {
  test('nginx takes the shipped file, only its listen and root replaced, without a warning', async () => {
    const {stdout, stderr} = await promisify(execFile)(NGINX_SERVE, ['--test', site, String(server.port)]);
    // nginx -t says only that the file is fine: any [warn], [emerg], ... is a fault.
    assert.deepEqual(stderr.trim().split('\n').map((line) => line.replace(/ \/\S+/, ' FILE')),
      ['nginx: the configuration file FILE syntax is ok', 'nginx: configuration file FILE test is successful']);
    // nginx -T prints every file it read, each after a "# configuration file NAME:" line.
    const served = stdout.split(/^# configuration file (.+):$/m).find((part, i, parts) => parts[i - 1]?.endsWith('/speise.conf'));
    assert.ok(served, 'nginx read no speise.conf');
    const shipped = readFileSync(join(root, 'packaging/web/nginx.conf'), 'utf8');
    const rules = (text) => text.split('\n').filter((line) => !/^\s*(listen|root)\s/.test(line)).join('\n').trim();
    assert.equal(rules(served), rules(shipped));
    assert.deepEqual(served.match(/^\s*(listen|root)\s.*$/gm).map((line) => line.trim()),
      [`listen 127.0.0.1:${server.port};`, `root "${realpathSync(site)}";`]);
  });

  test('every file: its type, its cache rule, the encoding asked for, the security headers', async () => {
    for (const file of siteFiles()) {
      const raw = readFileSync(join(site, file));
      const extension = file.split('.').at(-1);
      const compressible = extension !== 'png';
      for (const [accept, encoding] of [['br, gzip', 'br'], ['gzip', 'gzip'], ['', undefined]]) {
        const where = `${file} (Accept-Encoding: ${accept})`;
        const {status, headers, body} = await get(file, accept ? {'Accept-Encoding': accept} : {});
        assert.equal(status, 200, where);
        assert.equal(headers['content-type'], TYPES[extension], where);
        assert.equal(headers['cache-control'], REVALIDATED.has(file) ? 'no-cache' : IMMUTABLE, where);
        checkCommon(headers, where);
        const expected = compressible ? encoding : undefined;
        assert.equal(headers['content-encoding'], expected, where);
        if (compressible) assert.match(headers.vary ?? '', /Accept-Encoding/i, where);
        const decoded = expected === 'br' ? brotliDecompressSync(body) : expected === 'gzip' ? gunzipSync(body) : body;
        assert.ok(decoded.equals(raw), `${where}: not the file's bytes`);
        if (compressible && expected) assert.ok(body.length < raw.length, `${where}: not smaller`);
      }
    }
  });

  // What each kind of answer may be kept for. An error is never kept: a
  // hashed name asked for before its upload, kept for a year, would stay
  // missing for a year.
  test('each answer: its status, its cache rule, the security headers', async () => {
    const hashed = siteFiles().find((file) => file.endsWith('.wasm'));
    const unknownHash = hashed.replace(/\.[0-9a-f]{16}\./, '.0000000000000000.');
    assert.ok(!siteFiles().includes(unknownHash));
    const cases = [
      ['the page at /', '', {}, 'GET', 200, 'no-cache'],
      ['the page by name', 'index.html', {}, 'GET', 200, 'no-cache'],
      ['the service worker', 'sw.js', {}, 'GET', 200, 'no-cache'],
      ['a hashed file', hashed, {}, 'GET', 200, IMMUTABLE],
      ['a hashed file, compressed', hashed, {'Accept-Encoding': 'br'}, 'GET', 200, IMMUTABLE],
      ['a hashed file, HEAD', hashed, {}, 'HEAD', 200, IMMUTABLE],
      ['part of a hashed file', hashed, {Range: 'bytes=0-9'}, 'GET', 206, IMMUTABLE],
      ['a hashed name not in the site', unknownHash, {}, 'GET', 404, NO_STORE],
      ['a hashed name not in the site, compressed', unknownHash, {'Accept-Encoding': 'br, gzip'}, 'GET', 404, NO_STORE],
      ['a name not in the site', 'missing.js', {}, 'GET', 404, NO_STORE],
      ['a way out of the site', '../../etc/passwd', {}, 'GET', 400, NO_STORE],
      ['a way out of the site, encoded', '%2e%2e/%2e%2e/etc/passwd', {}, 'GET', 400, NO_STORE],
      ['a way out of the site, slashes encoded', '..%2f..%2fetc%2fpasswd', {}, 'GET', 400, NO_STORE],
      ['another method', 'index.html', {}, 'POST', 403, NO_STORE],
    ];
    for (const [what, path, headers, method, status, cache] of cases) {
      const answer = await get(path, headers, method);
      assert.equal(answer.status, status, what);
      assert.equal(answer.headers['cache-control'], cache, what);
      checkCommon(answer.headers, what);
    }
  });

  test('a repeated load is answered "not modified", with the cache rule of the file', async () => {
    const hashed = siteFiles().find((file) => file.endsWith('.wasm'));
    for (const [path, cache] of [['', 'no-cache'], ['sw.js', 'no-cache'], [hashed, IMMUTABLE]]) {
      const first = await get(path, {'Accept-Encoding': 'br'});
      assert.equal(first.status, 200, path);
      assert.ok(first.headers.etag, path);
      const again = await get(path, {'Accept-Encoding': 'br', 'If-None-Match': first.headers.etag});
      assert.equal(again.status, 304, path);
      assert.equal(again.body.length, 0, path);
      assert.equal(again.headers['cache-control'], cache, path);
      checkCommon(again.headers, path);
    }
  });
});
