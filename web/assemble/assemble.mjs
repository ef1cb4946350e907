// Assembles the site that a browser gets, from the compiled program and the page's files:
//
//   node web/assemble/assemble.mjs PROGRAM PAGE ICON OUT [BUILD_ID]
//
// PROGRAM holds brivell.js, brivell.wasm and brivell.data; PAGE is web/site; ICON the game's
// SVG picture. Every file but index.html gets its content's hash in its name, so a server may
// let browsers keep it for good; index.html is rewritten to those names and told the build's id
// and the program's sizes (the loading bar's total). Then the icons, the web app manifest, the
// service worker (Workbox, precaching the whole build) and, beside each file that shrinks, its
// brotli and gzip forms. BUILD_ID defaults to a hash of the whole build, so that building the
// same sources again makes no new version.
import { execFile, execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { basename, extname, join } from "node:path";
import { promisify } from "node:util";
import { generateSW } from "workbox-build";

// A versioned name: brivell.0123456789.wasm. web/serve.mjs knows them by this form.
export const versioned = /\.[0-9a-f]{10}\.[a-z]+$/;
const colours = { background: "#2b3a2a", icon: "#3b5d38" };
const programFiles = ["brivell.js", "brivell.wasm", "brivell.data"];
const run = promisify(execFile);

const hashOf = (bytes) => createHash("sha256").update(bytes).digest("hex");

function withVersion(name, bytes) {
  const ext = extname(name);
  return `${basename(name, ext)}.${hashOf(bytes).slice(0, 10)}${ext}`;
}

// The SVG drawn at a size by librsvg.
function png(svg, size) {
  return execFileSync("rsvg-convert", ["-w", String(size), "-h", String(size)], { input: svg });
}

// A maskable icon is cut to a circle or a rounded square by the phone: the picture sits in the
// middle 62 % on the icon's own green, which may be cut anywhere.
function maskable(svg) {
  const inner = svg.replace(/<\?xml[^>]*>/, "").replace(/<svg\b[^>]*>/, (tag) => tag
    .replace(/\s(width|height)="[^"]*"/g, "")
    .replace("<svg", '<svg x="3" y="3" width="10" height="10"'));
  return `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16">` +
    `<rect width="16" height="16" fill="${colours.icon}"/>${inner}</svg>`;
}

function icons(svg) {
  return [
    { name: "icon-192.png", bytes: png(svg, 192), sizes: "192x192", purpose: "any" },
    { name: "icon-512.png", bytes: png(svg, 512), sizes: "512x512", purpose: "any" },
    { name: "icon-maskable-512.png", bytes: png(maskable(svg), 512), sizes: "512x512",
      purpose: "maskable" },
  ];
}

function manifest(iconFiles) {
  return JSON.stringify({
    id: "./",
    name: "Brivell",
    short_name: "Brivell",
    description: "A role-playing game for phones",
    start_url: "./",
    scope: "./",
    display: "standalone",
    orientation: "portrait",
    background_color: colours.background,
    theme_color: colours.background,
    icons: iconFiles.map((icon) => ({
      src: icon.versionedName, sizes: icon.sizes, type: "image/png", purpose: icon.purpose,
    })),
  }, null, 2);
}

// index.html names the versioned files and carries what the loader needs to know.
function page(template, names, build) {
  let html = template;
  for (const [name, versionedName] of Object.entries(names)) {
    html = html.replaceAll(`"${name}"`, `"${versionedName}"`);
  }
  const marker = /<script id="build" type="application\/json">[^<]*<\/script>/;
  if (!marker.test(html)) throw new Error("index.html has no build script to fill in");
  // The program's files are asked for as soon as the page's head is read, not when the loader
  // has come and run: on a slow line that is a round trip or two sooner.
  const preloads = Object.values(build.files).map((name) =>
    `\n  <link rel="preload" href="${name}" as="fetch" crossorigin>`).join("");
  return html.replace(marker, () =>
    `<script id="build" type="application/json">${JSON.stringify(build)}</script>${preloads}`);
}

function worker(out) {
  return generateSW({
    globDirectory: out,
    globPatterns: ["**/*"],
    globIgnores: ["**/*.br", "**/*.gz", "sw.js"],
    swDest: join(out, "sw.js"),
    cacheId: "brivell",
    // A new build waits until every tab of the game is closed: never in the middle of a game.
    skipWaiting: false,
    clientsClaim: true,
    cleanupOutdatedCaches: true,
    inlineWorkboxRuntime: true,
    mode: "production",
    sourcemap: false,
    // Versioned names are their own revision; the page's fetch of them already filled the
    // browser's cache, so precaching them sends nothing again.
    dontCacheBustURLsMatching: versioned,
    // The page's options (?lang=en) are the same page.
    ignoreURLParametersMatching: [/.*/],
    directoryIndex: "index.html",
    maximumFileSizeToCacheInBytes: 64 * 1024 * 1024,
  });
}

async function compress(out) {
  const jobs = [];
  for (const name of readdirSync(out)) {
    if (name.endsWith(".png")) continue;
    const file = join(out, name);
    const size = statSync(file).size;
    const keepIfSmaller = (suffix) => () => {
      if (statSync(file + suffix).size >= size) rmSync(file + suffix);
    };
    jobs.push(run("brotli", ["-q", "11", "-f", "-k", file]).then(keepIfSmaller(".br")));
    jobs.push(run("gzip", ["-9", "-n", "-f", "-k", file]).then(keepIfSmaller(".gz")));
  }
  await Promise.all(jobs);
}

export async function assemble(program, pageDir, icon, out, buildId = "") {
  rmSync(out, { recursive: true, force: true });
  mkdirSync(out, { recursive: true });
  const names = {};
  const sizes = {};
  const hashes = [];
  const put = (name, bytes) => {
    const versionedName = withVersion(name, bytes);
    writeFileSync(join(out, versionedName), bytes);
    names[name] = versionedName;
    hashes.push(versionedName);
    return versionedName;
  };
  for (const name of programFiles) {
    const bytes = readFileSync(join(program, name));
    put(name, bytes);
    sizes[name] = bytes.length;
  }
  for (const name of readdirSync(pageDir)) {
    if (name !== "index.html") put(name, readFileSync(join(pageDir, name)));
  }
  const svg = readFileSync(icon);
  put(basename(icon), svg);
  const iconFiles = icons(svg.toString());
  for (const file of iconFiles) file.versionedName = put(file.name, file.bytes);
  writeFileSync(join(out, "manifest.webmanifest"), manifest(iconFiles));

  const template = readFileSync(join(pageDir, "index.html"), "utf8");
  const files = Object.fromEntries(programFiles.map((name) => [name, names[name]]));
  const id = buildId || hashOf(hashes.sort().join() + page(template, names, { files, sizes }))
    .slice(0, 12);
  writeFileSync(join(out, "index.html"), page(template, names, { id, files, sizes }));

  await worker(out);
  await compress(out);
  return id;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [program, pageDir, icon, out, buildId] = process.argv.slice(2);
  if (!out) {
    console.error("usage: assemble.mjs PROGRAM PAGE ICON OUT [BUILD_ID]");
    process.exit(2);
  }
  const id = await assemble(program, pageDir, icon, out, buildId);
  console.log(`the site in ${out}, build ${id}`);
}
