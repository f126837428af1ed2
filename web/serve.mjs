// SPDX-License-Identifier: GPL-3.0-or-later
// Serves the built page on 127.0.0.1 as a production static host would: the
// precompressed files by the browser's Accept-Encoding, content-hashed assets
// cached for a year as immutable, the page, its service worker and manifest
// revalidated on every load (ETag), the right content types, and a
// Content-Security-Policy that allows only the page's own files and
// WebAssembly compilation. packaging/web/nginx.conf sends the same headers.
//
//   node serve.mjs SITE_DIR [PORT]      (scripts/web --serve)
// The tests import startServer(SITE_DIR) and get {url, close}.
import {createHash} from 'node:crypto';
import {readFile} from 'node:fs/promises';
import {createServer} from 'node:http';
import {extname, join, normalize, resolve, sep} from 'node:path';
import {fileURLToPath} from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
  '.png': 'image/png',
};

// Scripts and WebAssembly from this origin only; the markup has no inline
// script or style.
export const CONTENT_SECURITY_POLICY = [
  "default-src 'none'", "script-src 'self' 'wasm-unsafe-eval'", "style-src 'self'",
  "img-src 'self'", "font-src 'self'", "connect-src 'self'", "manifest-src 'self'",
  "worker-src 'self'", "base-uri 'none'", "form-action 'none'", "frame-ancestors 'none'",
].join('; ');

export const COMMON_HEADERS = {
  'Content-Security-Policy': CONTENT_SECURITY_POLICY,
  'X-Content-Type-Options': 'nosniff',
  'Referrer-Policy': 'no-referrer',
};

// name.0123456789abcdef.ext: the name changes whenever the contents do.
export const HASHED = /\.[0-9a-f]{16}\.[a-z]+$/;
export const IMMUTABLE = 'public, max-age=31536000, immutable';
export const REVALIDATE = 'no-cache';

// The encodings assemble.mjs writes beside a file, best first.
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

function accepted(header, coding) {
  return (header ?? '').split(',').some((part) => {
    const [name, ...params] = part.trim().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    return name.trim() === coding && (q === undefined || Number(q.slice(2)) > 0);
  });
}

async function tryRead(file) {
  try {
    return await readFile(file);
  } catch {
    return null;
  }
}

export async function handle(root, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, {...COMMON_HEADERS, Allow: 'GET, HEAD'}).end();
    return;
  }
  let path;
  try {
    path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
  } catch {
    response.writeHead(400, COMMON_HEADERS).end();
    return;
  }
  if (path.endsWith('/')) path += 'index.html';
  const file = join(root, path);
  const type = TYPES[extname(file)];
  if (!file.startsWith(root + sep) || type === undefined) {
    response.writeHead(404, COMMON_HEADERS).end();
    return;
  }
  let body = null;
  let encoding = null;
  for (const [coding, suffix] of ENCODINGS) {
    if (!accepted(request.headers['accept-encoding'], coding)) continue;
    body = await tryRead(file + suffix);
    if (body) {
      encoding = coding;
      break;
    }
  }
  body ??= await tryRead(file);
  if (!body) {
    response.writeHead(404, COMMON_HEADERS).end();
    return;
  }
  const tag = `"${createHash('sha256').update(body).digest('base64url').slice(0, 22)}"`;
  const headers = {
    ...COMMON_HEADERS,
    'Content-Type': type,
    'Cache-Control': HASHED.test(file) ? IMMUTABLE : REVALIDATE,
    ETag: tag,
    Vary: 'Accept-Encoding',
  };
  if (encoding) headers['Content-Encoding'] = encoding;
  if ((request.headers['if-none-match'] ?? '').split(',').some((t) => t.trim() === tag)) {
    response.writeHead(304, headers).end();
    return;
  }
  headers['Content-Length'] = body.length;
  response.writeHead(200, headers);
  response.end(request.method === 'HEAD' ? undefined : body);
}

export async function startServer(site, port = 0) {
  const root = resolve(site);
  const server = createServer((request, response) => {
    handle(root, request, response).catch(() => response.writeHead(500).end());
  });
  await new Promise((done) => server.listen(port, '127.0.0.1', done));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((done) => server.close(done)),
  };
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [site, port] = process.argv.slice(2);
  if (!site) {
    console.error('usage: node serve.mjs SITE_DIR [PORT]');
    process.exit(2);
  }
  const {url} = await startServer(site, Number(port ?? 8080));
  console.log(`Serving ${resolve(site)} on ${url}`);
}
