// SPDX-License-Identifier: GPL-3.0-or-later
// The class overview's speed in Chromium, against the page's folder served by nginx: a results
// file of 1,000, one of 10,000 games (a year of a large class, some 30 pupils with some 330
// games each) and one of 100,000 (a school's years), written by the game's own code, is opened
// in the overview's file field, and the time is taken from setting the file until the page
// shows the number of games it counted, and the page's own share of it. Each size in LAEUFE
// fresh pages (5 unless told), every run and the median printed, with the file's size and
// whether the large class is shown within half a second and the school within 5 seconds.
// Usage: node klassenbench.mjs ERZEUGER [LAEUFE]
//   ERZEUGER is the program that writes a class's results file (bench/klasse/).
import { execFileSync } from "node:child_process";
import { mkdtemp, rm, stat } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { StarteBrowser, StarteServer } from "../../tests/web/hilfe.mjs";

const [erzeuger, laeufeText] = process.argv.slice(2);
const laeufe = Number(laeufeText ?? 5);
if (!erzeuger || !Number.isInteger(laeufe) || laeufe < 1) {
  console.error("Usage: node klassenbench.mjs ERZEUGER [LAEUFE]");
  process.exit(2);
}
const groessen = [1000, 10000, 100000];
// What a teacher waits at most for the large class and for the school.
const grenzen = new Map([[10000, 500], [100000, 5000]]);
// Only where the page never shows the file's games: a run is not waited for longer.
const aufgegebenNachMs = 120000;

const ordner = await mkdtemp(join(tmpdir(), "minurix-klassenbench-"));
const server = await StarteServer();
const browser = await StarteBrowser();

// Milliseconds from setting the file in a fresh page, its core loaded, until a render shows
// the file's games: in all, and the page's own share from the change event of its file field,
// without the driver's round trips before it.
async function Lauf(datei, spiele) {
  const kontext = await browser.newContext();
  try {
    const seite = await kontext.newPage();
    const fehler = [];
    seite.on("pageerror", (fehlerbild) => fehler.push(String(fehlerbild)));
    const antwort = await seite.goto(`${server.adresse}klasse.html`);
    if (!antwort?.ok()) throw new Error(`klasse.html: HTTP ${antwort?.status()}`);
    await seite.waitForSelector("body[data-bereit]", { state: "attached" });
    // The page opens on this week; the file's year lies in the past.
    await seite.getByLabel("alle", { exact: true }).check();
    await seite.waitForSelector('body[data-gezeigt="0"]', { state: "attached" });
    // Watched from before the file is set, so that no render is missed; the promise stays in
    // the page, and the evaluation below waits for it. The change event is caught on its way
    // down, before the page's own handler runs.
    await seite.evaluate(([erwartet, aufgegeben]) => {
      window.klassenbench = new Promise((fertig, fehlschlag) => {
        let gewaehlt;
        addEventListener("change", (ereignis) => {
          if (ereignis.target.id === "DateienE") gewaehlt ??= performance.now();
        }, { capture: true });
        const beobachter = new MutationObserver(() => {
          if (document.body.dataset.gezeigt === erwartet && gewaehlt !== undefined) {
            beobachter.disconnect();
            fertig(performance.now() - gewaehlt);
          }
        });
        beobachter.observe(document.body, { attributes: true, attributeFilter: ["data-gezeigt"] });
        setTimeout(() => {
          beobachter.disconnect();
          fehlschlag(new Error(`the page shows ${document.body.dataset.gezeigt ?? "nothing"} ` +
            `games, not the file's ${erwartet}`));
        }, aufgegeben);
      });
    }, [String(spiele), aufgegebenNachMs]);
    const gezeigt = seite.evaluate(() => window.klassenbench);
    gezeigt.catch(() => {}); // awaited below, unless setting the file failed first
    const anfang = performance.now();
    await seite.setInputFiles("#DateienE", datei);
    const seitenanteil = await gezeigt;
    const ms = performance.now() - anfang;
    if (fehler.length > 0) throw new Error(`the page failed: ${fehler.join("; ")}`);
    return { ms, seitenanteil };
  } finally {
    await kontext.close();
  }
}

function Median(werte) {
  const sortiert = [...werte].sort((a, b) => a - b);
  return sortiert[Math.floor(sortiert.length / 2)];
}

function Groesse(bytes) {
  return bytes >= 1024 * 1024
    ? `${(bytes / (1024 * 1024)).toFixed(2)} MiB`
    : `${(bytes / 1024).toFixed(1)} KiB`;
}

try {
  const mediane = new Map();
  for (const spiele of groessen) {
    const datei = join(ordner, `ergebnisse-${spiele}.csv`);
    execFileSync(erzeuger, [String(spiele), datei], { stdio: ["ignore", "inherit", "inherit"] });
    const { size } = await stat(datei);
    const laeufeDerGroesse = [];
    for (let i = 0; i < laeufe; ++i) laeufeDerGroesse.push(await Lauf(datei, spiele));
    const zeiten = laeufeDerGroesse.map((lauf) => lauf.ms);
    const anteile = laeufeDerGroesse.map((lauf) => lauf.seitenanteil);
    const liste = (werte) => werte.map((wert) => wert.toFixed(1)).join(", ");
    mediane.set(spiele, Median(zeiten));
    console.log(`class overview, ${spiele} games, file of ${size} bytes (${Groesse(size)}): ` +
      `median ${Median(zeiten).toFixed(1)} ms; runs ${liste(zeiten)} ms`);
    console.log(`  of which the page from its change event: median ` +
      `${Median(anteile).toFixed(1)} ms; runs ${liste(anteile)} ms`);
  }
  for (const [spiele, grenze] of grenzen) {
    const median = mediane.get(spiele);
    console.log(`verdict: ${spiele} games shown in ${median.toFixed(1)} ms (median of ${laeufe}), ` +
      `${median <= grenze ? "within" : "NOT within"} ${grenze / 1000} s`);
  }
} finally {
  await browser.close();
  await server.Beende();
  await rm(ordner, { recursive: true, force: true });
}
