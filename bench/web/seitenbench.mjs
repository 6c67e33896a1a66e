// SPDX-License-Identifier: GPL-3.0-or-later
// The page's speed and size, against the folder served by nginx: the time from navigation
// until the first exercise can be posed, against a floor page of the same server (one button,
// no WebAssembly) under the same conditions, as the median of LADUNGEN cold loads (a new
// browser profile each) and as many from the cache (a reload of each). In Chromium as it is; in
// Chromium as the pupils' oldest tablet on a crowded school Wi-Fi, by DevTools' emulation: the
// processor four times slower, 1.6 Mbit/s down, 750 kbit/s up and 150 ms from a request to its
// answer; and in WebKit, which iPads run, unshaped. Then the bytes of the whole page as nginx
// sends them. WebKit's browser needs an X server (scripts/mit-anzeige).
// Usage: node seitenbench.mjs [LADUNGEN]
import { cp, mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { get } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { seitenordner, StarteBrowser, StarteServer } from "../../tests/web/hilfe.mjs";
import { StarteWebKit } from "../../tests/web/webkit.mjs";

const ladungen = Number(process.argv[2] ?? 15);
const boden = `<!DOCTYPE html>
<html lang="de"><head><meta charset="utf-8"><title>Boden</title></head>
<body><button id="AufgabeB" type="button">neue Aufgabe</button></body></html>
`;

// The tablet, as DevTools emulates it: the rate divides the processor's speed, the network's
// throughput is in bytes per second.
const tablet = {
  name: "Chromium as the tablet (CPU 4x slower, 1.6 Mbit/s down, 750 kbit/s up, 150 ms RTT)",
  prozessor: { rate: 4 },
  netz: { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 },
};

// The page's folder with the floor page beside it.
async function Ordner() {
  const ordner = await mkdtemp(join(tmpdir(), "minurix-bench-"));
  await cp(seitenordner, ordner, { recursive: true });
  await writeFile(join(ordner, "boden.html"), boden);
  return ordner;
}

// A small script of the bench's, the same in both pages and run before their own: it notes the
// moment the page is ready, so that the figure is that moment and not the later one at which
// the browser's driver polls and finds it. Chromium runs it as an init script; WebDriver offers
// none, so in WebKit both pages carry it first in their head.
const bereitSkript = `{
  const bereit = () => {
    const knopf = document.getElementById("AufgabeB");
    return knopf !== null && !knopf.disabled &&
      (document.body.dataset.bereit !== undefined || document.title === "Boden");
  };
  new MutationObserver((_, beobachter) => {
    if (bereit()) {
      window.bereitNach = performance.now();
      beobachter.disconnect();
    }
  }).observe(document, { subtree: true, childList: true, attributes: true });
}
`;

async function MitBereitSkript(ordner) {
  await writeFile(join(ordner, "bereit.js"), bereitSkript);
  for (const datei of ["index.html", "boden.html"]) {
    const pfad = join(ordner, datei);
    const text = await readFile(pfad, "utf8");
    if (!text.includes("<head>")) throw new Error(`${datei} has no <head>`);
    await writeFile(pfad, text.replace("<head>", '<head><script src="bereit.js"></script>'));
  }
}

function Median(werte) {
  const sortiert = [...werte].sort((a, b) => a - b);
  return sortiert[Math.floor(sortiert.length / 2)];
}

// Milliseconds from the navigation's start until "neue Aufgabe" can be pressed: for the page
// once the core has started the game, for the floor page once its button is there.
async function Bereit(seite) {
  await seite.waitForFunction(() => window.bereitNach !== undefined);
  return seite.evaluate(() => window.bereitNach);
}

// Cold and from the cache in Chromium, under the tablet's emulation where given: set before the
// first navigation, and kept by the page's target through the reload.
async function MesseChromium(browser, adresse, bedingung) {
  const kalt = [];
  const warm = [];
  for (let i = 0; i < ladungen; ++i) {
    const kontext = await browser.newContext();
    try {
      await kontext.addInitScript(bereitSkript);
      const seite = await kontext.newPage();
      if (bedingung) {
        const devtools = await kontext.newCDPSession(seite);
        await devtools.send("Network.enable");
        await devtools.send("Network.emulateNetworkConditions", bedingung.netz);
        await devtools.send("Emulation.setCPUThrottlingRate", bedingung.prozessor);
      }
      await seite.goto(adresse);
      kalt.push(await Bereit(seite));
      await seite.reload();
      warm.push(await Bereit(seite));
    } finally {
      await kontext.close();
    }
  }
  return { kalt: Median(kalt), warm: Median(warm) };
}

// Cold and from the cache in WebKit: a new browser for each cold load, reloaded once.
async function MesseWebKit(adresse) {
  const kalt = [];
  const warm = [];
  for (let i = 0; i < ladungen; ++i) {
    const webkit = await StarteWebKit();
    try {
      const Bereit = async () => {
        await webkit.Warte("window.bereitNach !== undefined");
        return webkit.Werte("return window.bereitNach;");
      };
      await webkit.Oeffne(adresse);
      kalt.push(await Bereit());
      await webkit.LadeNeu();
      warm.push(await Bereit());
    } finally {
      await webkit.Beende();
    }
  }
  return { kalt: Median(kalt), warm: Median(warm) };
}

// The bytes on the wire with gzip, as a browser asks for them.
function Bytes(adresse) {
  return new Promise((fertig, fehler) => {
    get(adresse, { headers: { "accept-encoding": "gzip" } }, (antwort) => {
      let anzahl = 0;
      antwort.on("data", (stueck) => { anzahl += stueck.length; });
      antwort.on("end", () => fertig(anzahl));
    }).on("error", fehler);
  });
}

function Zeilen(name, seite, floor) {
  const ms = (wert) => `${wert.toFixed(1)} ms`;
  console.log(name);
  console.log(`  page cold  ${ms(seite.kalt)}, floor ${ms(floor.kalt)}, ratio ${(seite.kalt / floor.kalt).toFixed(2)}`);
  console.log(`  page cache ${ms(seite.warm)}, floor ${ms(floor.warm)}, ratio ${(seite.warm / floor.warm).toFixed(2)}`);
}

const ordner = await Ordner();
const webkitOrdner = await Ordner();
await MitBereitSkript(webkitOrdner);
const server = await StarteServer(ordner);
const webkitServer = await StarteServer(webkitOrdner);
const browser = await StarteBrowser();
try {
  for (const bedingung of [undefined, tablet]) {
    Zeilen(bedingung?.name ?? "Chromium",
      await MesseChromium(browser, server.adresse, bedingung),
      await MesseChromium(browser, `${server.adresse}boden.html`, bedingung));
  }
  Zeilen("WebKit", await MesseWebKit(webkitServer.adresse),
    await MesseWebKit(`${webkitServer.adresse}boden.html`));

  const dateien = ["", "seite.css", "seite.js", "minurix.wasm", "minurix.txt",
    "manifest.webmanifest", "minurix.svg", "sw.js",
    ...["LiberationSans-Regular", "LiberationSans-Bold", "LiberationSans-Italic",
      "LiberationSerif-Regular", "LiberationSerif-BoldItalic"].map((n) => `fonts/${n}.woff2`)];
  let bytes = 0;
  for (const datei of dateien) bytes += await Bytes(server.adresse + datei);
  console.log(`the whole page as nginx sends it: ${bytes} bytes (${(bytes / 1024).toFixed(1)} KiB)`);
} finally {
  await browser.close();
  await server.Beende();
  await webkitServer.Beende();
  await rm(ordner, { recursive: true, force: true });
  await rm(webkitOrdner, { recursive: true, force: true });
}
