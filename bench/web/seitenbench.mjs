// SPDX-License-Identifier: GPL-3.0-or-later
// The page's speed and size in Chromium, against the folder served by nginx: the time from
// navigation until the first exercise can be posed, against a floor page of the same server
// (one button, no WebAssembly), as the median of 15 cold loads (a new browser profile each) and
// 15 from the cache (a reload); and the bytes of the whole page as nginx sends them.
// Usage: node seitenbench.mjs [LADUNGEN]
import { cp, mkdtemp, rm, writeFile } from "node:fs/promises";
import { get } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { seitenordner, StarteBrowser, StarteServer } from "../../tests/web/hilfe.mjs";

const ladungen = Number(process.argv[2] ?? 15);
const ordner = await mkdtemp(join(tmpdir(), "minurix-bench-"));
await cp(seitenordner, ordner, { recursive: true });
await writeFile(join(ordner, "boden.html"), `<!DOCTYPE html>
<html lang="de"><head><meta charset="utf-8"><title>Boden</title></head>
<body><button id="AufgabeB" type="button">neue Aufgabe</button></body></html>
`);
const server = await StarteServer(ordner);
const browser = await StarteBrowser();

// Milliseconds from the navigation's start until "neue Aufgabe" can be pressed: for the page
// once the core has started the game, for the floor page once its button is there.
async function Bereit(seite) {
  await seite.waitForSelector("#AufgabeB:not([disabled])", { state: "attached" });
  await seite.waitForFunction(() =>
    document.body.dataset.bereit !== undefined || document.title === "Boden");
  return seite.evaluate(() => performance.now());
}

function Median(werte) {
  const sortiert = [...werte].sort((a, b) => a - b);
  return sortiert[Math.floor(sortiert.length / 2)];
}

async function Messe(pfad) {
  const kalt = [];
  const warm = [];
  for (let i = 0; i < ladungen; ++i) {
    const kontext = await browser.newContext();
    const seite = await kontext.newPage();
    await seite.goto(server.adresse + pfad);
    kalt.push(await Bereit(seite));
    await seite.reload();
    warm.push(await Bereit(seite));
    await kontext.close();
  }
  return { kalt: Median(kalt), warm: Median(warm) };
}

// The bytes on the wire with gzip, as a browser asks for them.
function Bytes(pfad) {
  return new Promise((fertig, fehler) => {
    get(server.adresse + pfad, { headers: { "accept-encoding": "gzip" } }, (antwort) => {
      let anzahl = 0;
      antwort.on("data", (stueck) => { anzahl += stueck.length; });
      antwort.on("end", () => fertig(anzahl));
    }).on("error", fehler);
  });
}

try {
  const seite = await Messe("");
  const boden = await Messe("boden.html");
  const dateien = ["", "seite.css", "seite.js", "minurix.js", "minurix.wasm", "minurix.txt",
    "manifest.webmanifest", "minurix.svg", "sw.js",
    ...["LiberationSans-Regular", "LiberationSans-Bold", "LiberationSans-Italic",
      "LiberationSerif-Regular", "LiberationSerif-BoldItalic"].map((n) => `fonts/${n}.woff2`)];
  let bytes = 0;
  for (const datei of dateien) bytes += await Bytes(datei);
  const ms = (wert) => `${wert.toFixed(1)} ms`;
  console.log(`page cold  ${ms(seite.kalt)}, floor ${ms(boden.kalt)}, ratio ${(seite.kalt / boden.kalt).toFixed(2)}`);
  console.log(`page cache ${ms(seite.warm)}, floor ${ms(boden.warm)}, ratio ${(seite.warm / boden.warm).toFixed(2)}`);
  console.log(`the whole page as nginx sends it: ${bytes} bytes (${(bytes / 1024).toFixed(1)} KiB)`);
} finally {
  await browser.close();
  await server.Beende();
  await rm(ordner, { recursive: true, force: true });
}
