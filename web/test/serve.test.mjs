// web/serve.mjs on a small site of its own: the compressed form the request accepts, the
// validators and 304s, how long each file may be kept, and no file outside the site.
//
//   node --test web/test/serve.test.mjs
import assert from "node:assert/strict";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { request } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { serve } from "../serve.mjs";

let folder;
let server;

before(async () => {
  const root = mkdtempSync(join(tmpdir(), "brivell-serve-"));
  folder = join(root, "site");
  writeFileSync(join(root, "secret.txt"), "outside");
  mkdirSync(folder);
  writeFileSync(join(folder, "index.html"), "<p>page</p>");
  writeFileSync(join(folder, "index.html.br"), "brotli page");
  writeFileSync(join(folder, "index.html.gz"), "gzip page");
  writeFileSync(join(folder, "brivell.0123456789.wasm"), "program");
  writeFileSync(join(folder, "brivell.0123456789.wasm.gz"), "gzip program");
  server = await serve(folder);
});

after(() => {
  server.close();
  rmSync(join(folder, ".."), { recursive: true, force: true });
});

function get(path, headers = {}) {
  return new Promise((done, failed) => {
    const asked = request({ host: "127.0.0.1", port: server.address().port, path, headers },
      (response) => {
        let body = "";
        response.on("data", (piece) => { body += piece; });
        response.on("end", () => done({ status: response.statusCode, headers: response.headers,
          body }));
      });
    asked.on("error", failed);
    asked.end();
  });
}

test("each request gets the form it accepts, and the answer varies by it", async () => {
  const cases = [
    { accept: "gzip, deflate, br", body: "brotli page", encoding: "br" },
    { accept: "gzip", body: "gzip page", encoding: "gzip" },
    { accept: "br;q=0, gzip;q=0.5", body: "gzip page", encoding: "gzip" },
    { accept: "", body: "<p>page</p>", encoding: undefined },
    { accept: "identity", body: "<p>page</p>", encoding: undefined },
  ];
  for (const { accept, body, encoding } of cases) {
    const answer = await get("/", { "Accept-Encoding": accept });
    assert.equal(answer.status, 200, accept);
    assert.equal(answer.body, body, accept);
    assert.equal(answer.headers["content-encoding"], encoding, accept);
    assert.equal(answer.headers["content-type"], "text/html; charset=utf-8", accept);
    assert.equal(answer.headers.vary, "Accept-Encoding", accept);
  }
  const program = await get("/brivell.0123456789.wasm", { "Accept-Encoding": "br, gzip" });
  assert.equal(program.body, "gzip program");
  assert.equal(program.headers["content-type"], "application/wasm");
});

test("a browser that has the file gets a 304, for the form it has", async () => {
  const first = await get("/", { "Accept-Encoding": "br" });
  assert.ok(first.headers.etag && first.headers["last-modified"]);
  const again = await get("/", { "Accept-Encoding": "br", "If-None-Match": first.headers.etag });
  assert.equal(again.status, 304);
  assert.equal(again.body, "");
  assert.equal(again.headers.etag, first.headers.etag);
  const gzip = await get("/", { "Accept-Encoding": "gzip", "If-None-Match": first.headers.etag });
  assert.equal(gzip.status, 200, "the gzip form is another file than the brotli one");
  const since = await get("/", { "If-Modified-Since": first.headers["last-modified"] });
  assert.equal(since.status, 304);
  const older = await get("/", { "If-Modified-Since": new Date(0).toUTCString() });
  assert.equal(older.status, 200);
});

test("versioned files are kept for good; the page is asked about at every use", async () => {
  const program = await get("/brivell.0123456789.wasm");
  assert.equal(program.headers["cache-control"], "public, max-age=31536000, immutable");
  const page = await get("/index.html");
  assert.equal(page.headers["cache-control"], "no-cache");
});

test("nothing outside the site is sent", async () => {
  for (const path of ["/../secret.txt", "/%2e%2e/secret.txt", "/..%2fsecret.txt"]) {
    const answer = await get(path);
    assert.notEqual(answer.status, 200, path);
    assert.ok(!answer.body.includes("outside"), path);
  }
  assert.equal((await get("/missing.js")).status, 404);
  assert.equal((await get("/index.html.br/")).status, 404);
});
