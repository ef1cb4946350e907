// Serves a built site: `node web/serve.mjs build-web/site [port] [host]`. Port 0 takes a free
// one; the host is 127.0.0.1 unless given (0.0.0.0 lets a phone on the same network in). The
// first lines printed are the addresses.
//
// Each file goes in the compressed form that the browser accepts (file.br or file.gz beside it,
// made by `make web`), with validators so that a browser that has it gets a 304. Versioned names
// (brivell.0123456789.wasm) never change their content and may be kept for a year; the page, the
// manifest and the service worker are asked about again at every use.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { networkInterfaces } from "node:os";
import { extname, join, normalize, resolve, sep } from "node:path";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
};
const versioned = /\.[0-9a-f]{10}\.[a-z]+$/;
const encodings = [{ name: "br", suffix: ".br" }, { name: "gzip", suffix: ".gz" }];

// The encodings that the request accepts, "identity" aside (q=0 refuses one).
function accepted(header) {
  const names = new Set();
  for (const part of (header || "").split(",")) {
    const [name, ...parameters] = part.trim().toLowerCase().split(";");
    const q = parameters.map((p) => p.trim()).find((p) => p.startsWith("q="));
    if (!q || Number(q.slice(2)) > 0) names.add(name);
  }
  return names;
}

async function fileStat(file) {
  try {
    const found = await stat(file);
    return found.isFile() ? found : null;
  } catch {
    return null;
  }
}

// The form of the file to send: the first compressed one the browser accepts, else the plain.
async function chooseForm(file, acceptEncoding) {
  const accepts = accepted(acceptEncoding);
  let compressible = false;
  for (const encoding of encodings) {
    const found = await fileStat(file + encoding.suffix);
    if (!found) continue;
    compressible = true;
    if (accepts.has(encoding.name) || accepts.has("*")) {
      return { path: file + encoding.suffix, stat: found, encoding: encoding.name, compressible };
    }
  }
  const found = await fileStat(file);
  return found && { path: file, stat: found, encoding: null, compressible };
}

function notModified(request, etag, modified) {
  const match = request.headers["if-none-match"];
  if (match) return match.split(",").some((tag) => tag.trim() === etag || tag.trim() === "*");
  const since = Date.parse(request.headers["if-modified-since"] || "");
  return !Number.isNaN(since) && Math.floor(modified / 1000) * 1000 <= since;
}

function headersOf(file, form) {
  const modified = form.stat.mtimeMs;
  const headers = {
    "Content-Type": types[extname(file)] || "application/octet-stream",
    "ETag": `"${form.stat.size.toString(16)}-${Math.floor(modified).toString(16)}` +
      `${form.encoding ? "-" + form.encoding : ""}"`,
    "Last-Modified": new Date(modified).toUTCString(),
    "Cache-Control": versioned.test(file) ? "public, max-age=31536000, immutable" : "no-cache",
  };
  if (form.compressible) headers["Vary"] = "Accept-Encoding";
  if (form.encoding) headers["Content-Encoding"] = form.encoding;
  return headers;
}

async function answer(root, request, response) {
  if (request.method !== "GET" && request.method !== "HEAD") {
    response.writeHead(405, { Allow: "GET, HEAD" }).end();
    return;
  }
  let path;
  try {
    path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
  } catch {
    response.writeHead(400).end();
    return;
  }
  const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
  if (file !== root && !file.startsWith(root + sep)) {
    response.writeHead(403).end();
    return;
  }
  const form = await chooseForm(file, request.headers["accept-encoding"]);
  if (!form) {
    response.writeHead(404).end();
    return;
  }
  const headers = headersOf(file, form);
  if (notModified(request, headers.ETag, form.stat.mtimeMs)) {
    delete headers["Content-Type"];
    delete headers["Content-Encoding"];
    response.writeHead(304, headers).end();
    return;
  }
  const body = await readFile(form.path);
  response.writeHead(200, { ...headers, "Content-Length": body.length });
  response.end(request.method === "HEAD" ? undefined : body);
}

// The server also counts what it sent: bytesSent() is every byte written to every connection,
// headers included; onResponse, where given, hears of each answer (its path and status).
export function serve(folder, { port = 0, host = "127.0.0.1", onResponse } = {}) {
  const root = resolve(folder);
  let closedBytes = 0;
  const open = new Set();
  const server = createServer((request, response) => {
    response.on("finish", () => onResponse && onResponse(request.url, response.statusCode));
    answer(root, request, response).catch(() => {
      if (!response.headersSent) response.writeHead(500);
      response.end();
    });
  });
  server.on("connection", (socket) => {
    open.add(socket);
    socket.on("close", () => {
      closedBytes += socket.bytesWritten;
      open.delete(socket);
    });
  });
  server.bytesSent = () => [...open].reduce((sum, socket) => sum + socket.bytesWritten,
    closedBytes);
  return new Promise((done) => server.listen(port, host, () => done(server)));
}

// The addresses a browser can open: this machine's own, and on every host the network's too.
function addresses(host, port) {
  if (host !== "0.0.0.0" && host !== "::") return [`http://${host}:${port}/`];
  const found = [`http://127.0.0.1:${port}/`];
  for (const entries of Object.values(networkInterfaces())) {
    for (const entry of entries) {
      if (entry.family === "IPv4" && !entry.internal) {
        found.push(`http://${entry.address}:${port}/`);
      }
    }
  }
  return found;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const host = process.argv[4] || "127.0.0.1";
  const server = await serve(process.argv[2] || "build-web/site",
    { port: Number(process.argv[3] || 8018), host });
  for (const address of addresses(host, server.address().port)) console.log(address);
}
