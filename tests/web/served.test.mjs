// SPDX-License-Identifier: GPL-3.0-or-later
// The page as a host serves it: `scripts/web --serve` (web/serve.mjs) and
// Debian's nginx with packaging/web/nginx.conf must send the same headers for
// every file of the built site: the content type, the cache rule (hashed
// files immutable, the page, manifest and service worker revalidated), the
// precompressed copy the browser accepts, the security headers; and the page
// itself has no inline script or style for the policy to forbid.
//
// Environment: SPEISE_WEB_SITE (the built page).
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import {mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync} from 'node:fs';
import {request} from 'node:http';
import {tmpdir} from 'node:os';
import {dirname, join, relative, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {brotliDecompressSync, gunzipSync} from 'node:zlib';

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

function get(url, headers = {}, method = 'GET') {
  return new Promise((done, fail) => {
    const req = request(url, {method, headers}, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => done({status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks)}));
    });
    req.on('error', fail);
    req.end();
  });
}

// Starts a program and waits until its port answers.
async function startProcess(command, args, url) {
  const child = spawn(command, args, {stdio: ['ignore', 'ignore', 'pipe']});
  let errors = '';
  child.stderr.on('data', (data) => {
    errors += data;
  });
  for (let i = 0; i < 100; ++i) {
    try {
      await get(url);
      return child;
    } catch {
      if (child.exitCode !== null) throw new Error(`${command} ended: ${errors}`);
      await new Promise((done) => setTimeout(done, 50));
    }
  }
  child.kill();
  throw new Error(`${command} does not answer on ${url}: ${errors}`);
}

const freePort = () => 20000 + Math.floor(Math.random() * 20000);

const servers = {};
let scratch;

before(async () => {
  scratch = mkdtempSync(join(tmpdir(), 'speise-served-'));
  const port = freePort();
  servers.serve = {url: `http://127.0.0.1:${port}/`};
  servers.serve.child = await startProcess(process.execPath, [join(root, 'web/serve.mjs'), site, String(port)], servers.serve.url);

  // packaging/web/nginx.conf as shipped, but for this site and a free port.
  const nginxPort = freePort() + 1;
  const site_conf = readFileSync(join(root, 'packaging/web/nginx.conf'), 'utf8')
    .replace(/listen 80;/, `listen 127.0.0.1:${nginxPort};`)
    .replace(/listen \[::\]:80;\n/, '')
    .replace(/root [^;]+;/, `root ${site};`);
  assert.ok(site_conf.includes(`root ${site};`) && site_conf.includes(`${nginxPort}`));
  writeFileSync(join(scratch, 'nginx.conf'), `
${process.getuid() === 0 ? 'user root;' : ''}
load_module /usr/lib/nginx/modules/ngx_http_brotli_static_module.so;
pid ${scratch}/nginx.pid;
error_log ${scratch}/error.log;
events {}
http {
  access_log off;
  client_body_temp_path ${scratch}/body;
  proxy_temp_path ${scratch}/proxy;
  fastcgi_temp_path ${scratch}/fastcgi;
  uwsgi_temp_path ${scratch}/uwsgi;
  scgi_temp_path ${scratch}/scgi;
  ${site_conf}
}
`);
  servers.nginx = {url: `http://127.0.0.1:${nginxPort}/`};
  servers.nginx.child = await startProcess('/usr/sbin/nginx',
    ['-p', scratch, '-c', join(scratch, 'nginx.conf'), '-g', 'daemon off;'], servers.nginx.url);
});

after(() => {
  for (const server of Object.values(servers)) server.child?.kill();
  if (scratch) rmSync(scratch, {recursive: true, force: true});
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
    assert.match(attributes, /\bsrc="/);
    assert.equal(body.trim(), '');
  }
  assert.doesNotMatch(page, /\sstyle="|<style\b|\son[a-z]+="/);
  const files = new Set(siteFiles());
  for (const [, ref] of page.matchAll(/\b(?:src|href)="([^"]+)"/g)) {
    assert.ok(files.has(ref), `index.html names ${ref}, which is not in the site`);
  }
});

for (const name of ['serve', 'nginx']) {
  describe(`served by ${name === 'serve' ? 'scripts/web --serve' : 'nginx with packaging/web/nginx.conf'}`, () => {
    test('every file: its type, its cache rule, the encoding asked for, the security headers', async () => {
      const base = servers[name].url;
      for (const file of siteFiles()) {
        const raw = readFileSync(join(site, file));
        const extension = file.split('.').at(-1);
        const compressible = extension !== 'png';
        for (const [accept, encoding] of [['br, gzip', 'br'], ['gzip', 'gzip'], ['', undefined]]) {
          const where = `${name} ${file} (Accept-Encoding: ${accept})`;
          const {status, headers, body} = await get(new URL(file, base), accept ? {'Accept-Encoding': accept} : {});
          assert.equal(status, 200, where);
          assert.equal(headers['content-type'], TYPES[extension], where);
          assert.equal(headers['cache-control'],
            REVALIDATED.has(file) ? 'no-cache' : 'public, max-age=31536000, immutable', where);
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

    test('the page at / and a repeated load answered "not modified"', async () => {
      const base = servers[name].url;
      const first = await get(base, {'Accept-Encoding': 'br'});
      assert.equal(first.status, 200);
      assert.equal(first.headers['content-type'], TYPES.html);
      assert.equal(first.headers['cache-control'], 'no-cache');
      assert.ok(brotliDecompressSync(first.body).equals(readFileSync(join(site, 'index.html'))));
      assert.ok(first.headers.etag);
      const again = await get(base, {'Accept-Encoding': 'br', 'If-None-Match': first.headers.etag});
      assert.equal(again.status, 304);
      assert.equal(again.body.length, 0);
    });

    test('nothing outside the site, no other method', async () => {
      const base = servers[name].url;
      for (const path of ['missing.js', '%2e%2e/%2e%2e/etc/passwd', '..%2f..%2fetc%2fpasswd']) {
        const {status, headers} = await get(`${base}${path}`);
        assert.ok(status === 404 || status === 400, `${path} answered ${status}`);
        checkCommon(headers, path);
      }
      const {status} = await get(new URL('index.html', base), {}, 'POST');
      assert.ok(status === 405 || status === 403, `POST answered ${status}`);
    });
  });
}
