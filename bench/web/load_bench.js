// The browser build's load: the time from navigation to the first frame on the canvas, and the
// bytes of the whole site as a host sends them gzip-compressed, each against the reference page
// (minimal_page.cpp: SDL2 built the same way putting one frame on the same canvas) in the same
// run. The two pages are loaded in turn, each time in a fresh browser profile (nothing cached),
// from servers on 127.0.0.1; the figure is the median of the rounds. Nothing is asserted.
//
//   node bench/web/load_bench.js [ROUNDS]     (scripts/web.sh --bench)

import { readdirSync, readFileSync } from "node:fs";
import path from "node:path";
import { gzipSync } from "node:zlib";
import puppeteer from "../../tests/web/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js";
import { serveFolder } from "../../tests/web/site_server.js";

const rounds = Number(process.argv[2] ?? 9);
const sites = { program: process.env.TB_WEB_SITE, reference: process.env.TB_WEB_REFERENCE };

// The site's files and their sizes, as stored and as gzip sends them (its default level, as
// static hosts use).
function transfer(folder) {
  let raw = 0;
  let gzip = 0;
  const files = [];
  for (const name of readdirSync(folder).sort()) {
    const bytes = readFileSync(path.join(folder, name));
    const packed = gzipSync(bytes).length;
    raw += bytes.length;
    gzip += packed;
    files.push({ name, raw: bytes.length, gzip: packed });
  }
  return { raw, gzip, files };
}

// Milliseconds from navigation to the canvas's "firstframe", in a browser of its own.
async function loadOnce(url) {
  const browser = await puppeteer.launch({
    executablePath: process.env.TB_CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--disable-gpu"],
  });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 800, height: 760 });
    await page.evaluateOnNewDocument(() => {
      document.addEventListener("DOMContentLoaded", () =>
        document.getElementById("canvas").addEventListener("firstframe", () => {
          window.firstFrameAt = performance.now();
        }));
    });
    await page.goto(url);
    await page.waitForFunction(() => window.firstFrameAt !== undefined, { timeout: 60000 });
    return await page.evaluate(() => window.firstFrameAt);
  } finally {
    await browser.close();
  }
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

const servers = {};
for (const [name, folder] of Object.entries(sites)) servers[name] = await serveFolder(folder);
const times = { program: [], reference: [] };
try {
  // A first load of each, not counted, has the servers compress their files.
  for (const name of Object.keys(servers)) await loadOnce(servers[name].url);
  for (let round = 0; round < rounds; ++round) {
    // Alternating which goes first, so that neither always meets a warmer machine.
    const order = round % 2 ? ["reference", "program"] : ["program", "reference"];
    for (const name of order) times[name].push(await loadOnce(servers[name].url));
  }
} finally {
  for (const server of Object.values(servers)) await server.close();
}

const size = { program: transfer(sites.program), reference: transfer(sites.reference) };
const ms = (value) => `${value.toFixed(0)} ms`;
const kb = (bytes) => `${(bytes / 1024).toFixed(0)} KiB`;
console.log(`load to first frame, median of ${rounds} rounds:`);
console.log(`  program ${ms(median(times.program))} (${times.program.map(ms).join(", ")})`);
console.log(`  reference ${ms(median(times.reference))} (${times.reference.map(ms).join(", ")})`);
console.log(`  ratio ${(median(times.program) / median(times.reference)).toFixed(2)} (aim 1.3 or less)`);
console.log("transfer, gzip:");
for (const name of ["program", "reference"]) {
  console.log(`  ${name} ${kb(size[name].gzip)} (${kb(size[name].raw)} stored): ` +
    size[name].files.map((f) => `${f.name} ${kb(f.gzip)}`).join(", "));
}
console.log(`  ratio ${(size.program.gzip / size.reference.gzip).toFixed(2)}; ` +
  `the program's site ${(size.program.gzip / 1e6).toFixed(2)} MB (aim 2 MB or less)`);
