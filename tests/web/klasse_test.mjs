// SPDX-License-Identifier: GPL-3.0-or-later
// The class overview for teachers, served by nginx and opened from disk: the small class of
// tests/web/klasse/ (written by minurix-klassenprobe) opened by the dialogs and by dropping, its
// rows, chart and reasons, sorting, the period, the CSV, the printout on A4 across, axe-core,
// and offline with the service worker. The browser's clock stands at Thursday, 17 December 2026,
// 14:00 in Berlin, so that the periods count the same games in every run.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtemp, readdir, readFile, rm, truncate, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { dirname, join, relative } from "node:path";
import { test } from "node:test";
import { fileURLToPath, pathToFileURL } from "node:url";
import { paket, seitenordner, ServerUndBrowser } from "./hilfe.mjs";
import { gut, Stoerdateien } from "./stoerdateien.mjs";

const laeuft = ServerUndBrowser();
const klasse = join(dirname(fileURLToPath(import.meta.url)), "klasse");
const jetzt = new Date("2026-12-17T14:00:00+01:00");
const n = "\u2013";

const herkuenfte = {
  nginx: () => `${laeuft.server.adresse}klasse.html`,
  datei: () => pathToFileURL(join(seitenordner, "klasse.html")).href,
};

// A page of the overview at the test's clock, with what it reports that is wrong: an error
// of its script, a message on the console, a violation of the server's policy.
async function Oeffne(adresse, optionen = {}) {
  const kontext = await laeuft.browser.newContext({ timezoneId: "Europe/Berlin", ...optionen });
  await kontext.clock.setFixedTime(jetzt);
  const seite = await kontext.newPage();
  const fehler = [];
  seite.on("pageerror", (fehlerbild) => fehler.push(String(fehlerbild)));
  seite.on("console", (meldung) => {
    if (meldung.type() === "error" || meldung.type() === "warning") fehler.push(meldung.text());
  });
  await seite.addInitScript(() => document.addEventListener("securitypolicyviolation",
    (ereignis) => console.error(`policy: ${ereignis.violatedDirective}`)));
  seite.fehler = fehler;
  await seite.goto(adresse);
  await seite.waitForSelector("body[data-bereit]", { state: "attached" });
  return { kontext, seite };
}

async function Gezeigt(seite) {
  await seite.waitForSelector("body[data-gezeigt]", { state: "attached" });
  return Number(await seite.evaluate(() => document.body.dataset.gezeigt));
}

async function Tabelle(seite) {
  return seite.evaluate(() => Array.from(document.querySelectorAll("#KoerperT tr:not(.verlaufzeile)"),
    (zeile) => Array.from(zeile.querySelectorAll("th, td:not(.verlaufknopf)"), (z) => z.textContent)));
}

async function Namen(seite) {
  return (await Tabelle(seite)).map((zeile) => zeile[0]);
}

async function Liste(seite, id) {
  return seite.locator(`#${id} > li`).evaluateAll((eintraege) =>
    eintraege.map((eintrag) => eintrag.querySelector(".worte")?.textContent ?? eintrag.textContent));
}

async function Dateien(ordner) {
  const eintraege = await readdir(ordner, { withFileTypes: true, recursive: true });
  return eintraege.filter((e) => e.isFile()).map((e) => join(e.parentPath ?? e.path, e.name)).sort();
}

async function WaehleZeitraum(seite, name) {
  await seite.getByLabel(name, { exact: true }).check();
  return Gezeigt(seite);
}

// The class this week, by name: the games of Monday to Thursday; deniz and greta played before.
const dieseWoche = [
  ["anna", "2", "1 Std. 32 Min.", "17.12.2026", "4", "84 %", "1",
    "nie f\u00e4llig", "sicher, 2 Fehler", "nie f\u00e4llig, 2 Fehler", "nie f\u00e4llig, 1 Fehler"],
  ["ben", "3", "1 Std. 42 Min.", "17.12.2026", "4", "86 %", "1",
    "f\u00e4llig, 4 Fehler", "nie f\u00e4llig", "nie f\u00e4llig", "sicher, 1 Fehler"],
  ["carla", "2", "1 Std. 15 Min.", "17.12.2026", "3", "80 %", "0",
    "nie f\u00e4llig, 1 Fehler", "nie f\u00e4llig", "nie f\u00e4llig", "sicher, 3 Fehler"],
  ["deniz", "0", "0 Min.", n, n, n, "0", n, n, n, n],
  ["emil", "1", "28 Min.", "16.12.2026", "2", "33 %", "2",
    "nie f\u00e4llig", "f\u00e4llig, 5 Fehler", "f\u00e4llig, 2 Fehler", "nie f\u00e4llig"],
  ["Frieda K.", "1", "20 Min.", "17.12.2026", "2", "75 %", "0",
    "nie f\u00e4llig", "nie f\u00e4llig", "sicher, 1 Fehler", "nie f\u00e4llig"],
  ["greta", "0", "0 Min.", n, n, n, "0", n, n, n, n],
];
const spalten = ["Name", "Spiele", "Spielzeit", "Letztes Spiel", "H\u00f6chste Stufe",
  "Richtig im 1. Versuch", "Verloren", "Vorzeichenregel", "Minus negative Zahl",
  "Plus negative Zahl", "Rechenreihenfolge"];
const diagrammDieseWoche = [
  "Vorzeichenregel: 0 sicher, 1 f\u00e4llig, 4 nie f\u00e4llig, 0 keine Angabe",
  "Minus negative Zahl: 1 sicher, 1 f\u00e4llig, 3 nie f\u00e4llig, 0 keine Angabe",
  "Plus negative Zahl: 1 sicher, 1 f\u00e4llig, 3 nie f\u00e4llig, 0 keine Angabe",
  "Rechenreihenfolge: 2 sicher, 0 f\u00e4llig, 3 nie f\u00e4llig, 0 keine Angabe",
];
// What the files said beside their records, named by their path in the folder opened.
function Befunde(vor) {
  return [
    `${vor}kaputt.csv, Zeile 3: Die Zeile hat 3 Felder, ein Datensatz hat 23 oder 42.`,
    `${vor}kaputt.csv, Zeile 4: Im Feld \u201eBeginn\u201c steht \u201e2026-13-16T11:00:00+01:00\u201c, ` +
      "kein Zeitpunkt wie 2026-03-02T08:15:00+01:00.",
    `${vor}kaputt.csv, Zeile 5: Die Zeile ist abgeschnitten: ihr fehlt das Zeilenende.`,
    `${vor}notizen.csv: Die Datei ist keine Ergebnisdatei: ihre erste Zeile nennt nicht die ` +
      "Spalten \u201eBeginn\u201c, \u201eEnde\u201c, \u201eDauer (s)\u201c und so fort.",
  ];
}

for (const [herkunft, Adresse] of Object.entries(herkuenfte)) {
  test(`${herkunft}: the class folder by the dialog, its rows, chart and reasons`, async () => {
    const { kontext, seite } = await Oeffne(Adresse());
    assert.equal(await seite.locator("#ZusammenfassungL").textContent(),
      "Noch keine Datei ge\u00f6ffnet.");
    assert.equal(await Gezeigt(seite), 0);
    await seite.locator("#OrdnerE").setInputFiles(klasse);
    assert.equal(await Gezeigt(seite), 9);
    // This week is chosen at the start.
    assert.ok(await seite.getByLabel("diese Woche", { exact: true }).isChecked());
    assert.equal(await seite.locator("#ZusammenfassungL").textContent(),
      "Diese Woche: 9 Spiele von 5 der 7 Sch\u00fclerinnen und Sch\u00fcler, aus 12 Dateien.");
    assert.deepEqual(await seite.locator("#KopfZ button").allTextContents(), spalten);
    assert.deepEqual(await Tabelle(seite), dieseWoche);
    // The states in words and in colour, and the same colour for the same words.
    const arten = await seite.locator("#KoerperT td.art").evaluateAll((zellen) =>
      zellen.map((z) => [z.textContent.split(",")[0], z.className, getComputedStyle(z).backgroundColor]));
    const farben = new Map();
    for (const [wort, klasseName, farbe] of arten) {
      const erwartet = { sicher: "stand-sicher", "f\u00e4llig": "stand-faellig",
        "nie f\u00e4llig": "stand-nie", [n]: "stand-ohne" }[wort];
      assert.match(klasseName, new RegExp(erwartet), wort);
      if (farben.has(wort)) assert.equal(farbe, farben.get(wort), wort);
      farben.set(wort, farbe);
    }
    assert.equal(new Set(["sicher", "f\u00e4llig", "nie f\u00e4llig"].map((w) => farben.get(w))).size, 3);
    assert.deepEqual(await Liste(seite, "DiagrammL"), diagrammDieseWoche);
    // The bars write their counts: Vorzeichenregel 1 due and 4 never due.
    assert.deepEqual(await seite.locator("#DiagrammL > li").first().locator(".balken span")
      .allTextContents(), ["1", "4"]);
    assert.deepEqual(await seite.locator("#BefundL > li").allTextContents(), Befunde("klasse/"));
    assert.deepEqual(seite.fehler, []);
    await kontext.close();
  });

  test(`${herkunft}: files by the dialog add to the class, a game counts once, and it starts again`, async () => {
    const { kontext, seite } = await Oeffne(Adresse());
    await seite.locator("#DateienE").setInputFiles(join(klasse, "ergebnisse.csv"));
    // carla on Tuesday and emil on Wednesday; the rest is older.
    assert.equal(await Gezeigt(seite), 2);
    await seite.locator("#DateienE").setInputFiles(
      (await Dateien(join(klasse, "7b"))).concat(join(klasse, "ergebnisse.csv")));
    // emil's game is in the shared file and the class folder: once.
    assert.equal(await Gezeigt(seite), 7);
    assert.match(await seite.locator("#ZusammenfassungL").textContent(), /aus 10 Dateien\.$/);
    assert.deepEqual((await Tabelle(seite)).find((zeile) => zeile[0] === "emil").slice(0, 2),
      ["emil", "1"]);
    await seite.locator("#NeuB").click();
    assert.equal(await Gezeigt(seite), 0);
    assert.equal(await seite.locator("#ZusammenfassungL").textContent(),
      "Noch keine Datei ge\u00f6ffnet.");
    assert.equal(await seite.locator("#TabelleP").isVisible(), false);
    assert.equal(await seite.locator("#BefundP").isVisible(), false);
    assert.deepEqual(seite.fehler, []);
    await kontext.close();
  });

  test(`${herkunft}: files and folders dropped on the page`, async () => {
    const { kontext, seite } = await Oeffne(Adresse());
    const alle = await Dateien(klasse);
    const inhalte = await Promise.all(alle.map(async (pfad) =>
      [relative(klasse, pfad), [...await readFile(pfad)]]));
    // Two files as a drag from the desktop brings them.
    await seite.evaluate((dateien) => {
      const daten = new DataTransfer();
      for (const [pfad, bytes] of dateien) {
        daten.items.add(new File([new Uint8Array(bytes)], pfad.split("/").at(-1)));
      }
      document.querySelector("main").dispatchEvent(
        new DragEvent("drop", { bubbles: true, cancelable: true, dataTransfer: daten }));
    }, inhalte.filter(([pfad]) => ["minurix-ergebnis.csv", "notizen.csv"].includes(pfad)));
    assert.equal(await Gezeigt(seite), 1);
    assert.deepEqual(await Namen(seite), ["Frieda K."]);
    assert.deepEqual(await seite.locator("#BefundL > li").allTextContents(), Befunde("").slice(3));
    // The whole folder, as the browser's entries of a dropped folder give it: the files of
    // each folder in batches, the folder within read in turn.
    await seite.locator("#NeuB").click();
    await seite.evaluate((dateien) => {
      const Ordner = (pfad) => ({ isDirectory: true, isFile: false, fullPath: pfad, kinder: [],
        createReader() {
          const reste = [this.kinder.slice(0, 3), this.kinder.slice(3), []];
          return { readEntries: (fertig) => setTimeout(() => fertig(reste.shift() ?? []), 0) };
        } });
      const wurzel = Ordner("/klasse");
      const ordner = new Map([["", wurzel]]);
      for (const [pfad, bytes] of dateien) {
        const teile = pfad.split("/");
        const oben = teile.slice(0, -1).join("/");
        if (!ordner.has(oben)) {
          const neu = Ordner(`/klasse/${oben}`);
          ordner.set(oben, neu);
          wurzel.kinder.push(neu);
        }
        const datei = new File([new Uint8Array(bytes)], teile.at(-1));
        ordner.get(oben).kinder.push({ isDirectory: false, isFile: true,
          fullPath: `/klasse/${pfad}`, file: (fertig) => setTimeout(() => fertig(datei), 0) });
      }
      const ereignis = new Event("drop", { bubbles: true, cancelable: true });
      Object.defineProperty(ereignis, "dataTransfer", { value: { items: [
        { kind: "file", webkitGetAsEntry: () => wurzel, getAsFile: () => null }] } });
      document.body.dispatchEvent(ereignis);
    }, inhalte);
    assert.equal(await Gezeigt(seite), 9);
    assert.deepEqual(await Tabelle(seite), dieseWoche);
    assert.deepEqual(await seite.locator("#BefundL > li").allTextContents(), Befunde("klasse/"));
    assert.deepEqual(seite.fehler, []);
    await kontext.close();
  });

  test(`${herkunft}: a file too large, one gone meanwhile and a record being written`, async () => {
    const { kontext, seite } = await Oeffne(Adresse());
    const ordner = await mkdtemp(join(tmpdir(), "minurix-klasse-"));
    try {
      // A film put into the class folder by mistake: as large as it says, with no bytes on disk.
      const film = join(ordner, "ausflug.mp4");
      await writeFile(film, "");
      await truncate(film, 700 * 2 ** 20);
      const schreibend = join(ordner, ".emil_pc06_2026-12-17T090000+0100_4120.csv.Xy12Ab");
      await writeFile(schreibend, "\ufeffBeginn;");
      await seite.locator("#DateienE").setInputFiles(
        [film, schreibend, join(klasse, "ergebnisse.csv")]);
      assert.equal(await Gezeigt(seite), 2);
      const zuGross = "ausflug.mp4: Die Datei ist mit 700 MB zu gro\u00df f\u00fcr eine " +
        "Ergebnisdatei: die \u00dcbersicht liest h\u00f6chstens 128 MB.";
      assert.deepEqual(await seite.locator("#BefundL > li").allTextContents(), [zuGross]);
      assert.match(await seite.locator("#ZusammenfassungL").textContent(), /aus 2 Dateien\.$/);
      // A record that a game renamed into place between the drop and its reading.
      await seite.evaluate(() => {
        const fort = { isDirectory: false, isFile: true, fullPath: "/7b/fort.csv",
          file: (_fertig, fehler) => setTimeout(() => fehler(new DOMException("gone",
            "NotFoundError")), 0) };
        const ereignis = new Event("drop", { bubbles: true, cancelable: true });
        Object.defineProperty(ereignis, "dataTransfer", { value: { items: [
          { kind: "file", webkitGetAsEntry: () => fort, getAsFile: () => null }] } });
        document.body.dispatchEvent(ereignis);
      });
      assert.equal(await Gezeigt(seite), 2);
      assert.deepEqual(await seite.locator("#BefundL > li").allTextContents(), [
        "7b/fort.csv: Die Datei lie\u00df sich nicht lesen: sie ist inzwischen fort, oder sie " +
          "darf nicht gelesen werden.",
        zuGross,
      ]);
      assert.deepEqual(seite.fehler, []);
    } finally {
      await kontext.close();
      await rm(ordner, { recursive: true, force: true });
    }
  });

  test(`${herkunft}: sorted by a column both ways, the period, the CSV as shown`, async () => {
    const { kontext, seite } = await Oeffne(Adresse(), { acceptDownloads: true });
    await seite.locator("#OrdnerE").setInputFiles(klasse);
    await Gezeigt(seite);
    const kopf = (name) => seite.locator("#KopfZ th").filter({ has: seite.getByRole("button", { name, exact: true }) });
    const sortiere = async (name) => {
      await seite.getByRole("button", { name, exact: true }).click();
      return Gezeigt(seite);
    };
    assert.equal(await kopf("Name").getAttribute("aria-sort"), "ascending");
    // A pupil without a game this week has no level: last both ways; equal levels by name.
    await sortiere("H\u00f6chste Stufe");
    assert.equal(await kopf("H\u00f6chste Stufe").getAttribute("aria-sort"), "ascending");
    assert.equal(await kopf("Name").getAttribute("aria-sort"), null);
    assert.deepEqual(await Namen(seite),
      ["emil", "Frieda K.", "carla", "anna", "ben", "deniz", "greta"]);
    await sortiere("H\u00f6chste Stufe");
    assert.equal(await kopf("H\u00f6chste Stufe").getAttribute("aria-sort"), "descending");
    assert.deepEqual(await Namen(seite),
      ["anna", "ben", "carla", "emil", "Frieda K.", "deniz", "greta"]);
    await sortiere("Spielzeit");
    assert.deepEqual(await Namen(seite),
      ["deniz", "greta", "Frieda K.", "emil", "carla", "anna", "ben"]);
    // Due before secure before never due when largest first, the mistakes within.
    await sortiere("Minus negative Zahl");
    await sortiere("Minus negative Zahl");
    assert.deepEqual(await Namen(seite),
      ["emil", "anna", "ben", "carla", "Frieda K.", "deniz", "greta"]);

    // The period: today's games, and all of them; the order stays.
    assert.equal(await WaehleZeitraum(seite, "heute"), 4);
    assert.deepEqual((await Tabelle(seite)).filter((z) => z[1] !== "0").map((z) => z[0]),
      ["anna", "ben", "carla", "Frieda K."]);
    assert.equal(await WaehleZeitraum(seite, "alle"), 15);
    assert.equal(await kopf("Minus negative Zahl").getAttribute("aria-sort"), "descending");
    const greta = (await Tabelle(seite)).find((zeile) => zeile[0] === "greta");
    // Her only game was written by the earlier version, which tells nothing of the practice.
    assert.deepEqual(greta, ["greta", "1", "22 Min.", "01.12.2026", "2", "67 %", "1",
      "keine Angabe", "keine Angabe", "keine Angabe", "keine Angabe"]);
    assert.equal((await Namen(seite)).at(-1), "greta", "nothing known comes last");
    assert.equal((await Liste(seite, "DiagrammL"))[0],
      "Vorzeichenregel: 0 sicher, 1 f\u00e4llig, 5 nie f\u00e4llig, 1 keine Angabe");

    // The CSV of the rows as shown: this period, this order.
    const gezeigt = await Tabelle(seite);
    const [download] = await Promise.all([seite.waitForEvent("download"),
      seite.locator("#CsvB").click()]);
    assert.equal(download.suggestedFilename(), "klassenuebersicht.csv");
    const bytes = await readFile(await download.path());
    assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf], "the byte order mark");
    const zeilen = bytes.subarray(3).toString("utf8").split("\r\n");
    assert.equal(zeilen.at(-1), "", "CRLF after the last line");
    assert.ok(!zeilen.some((zeile) => zeile.includes("\n")), "CRLF line ends only");
    assert.deepEqual(zeilen[0].split(";"), ["Anmeldename", "Spiele", "Spielzeit (s)",
      "Letztes Spiel", "H\u00f6chste Stufe", "Richtig im 1. Versuch (%)", "Verloren",
      ...spalten.slice(7).flatMap((art) => [art, `Fehler ${art}`])]);
    const felder = zeilen.slice(1, -1).map((zeile) => zeile.split(";"));
    assert.deepEqual(felder.map((f) => f[0]), gezeigt.map((z) => z[0]));
    assert.deepEqual(felder.find((f) => f[0] === "greta"), ["greta", "1", "1320",
      "2026-12-01T09:30:00+01:00", "2", "67", "1", "keine Angabe", "0", "keine Angabe", "0",
      "keine Angabe", "0", "keine Angabe", "0"]);
    assert.deepEqual(seite.fehler, []);
    await kontext.close();
  });

  test(`${herkunft}: each pupil's line of the share right at the first attempt, on demand`, async () => {
    const { kontext, seite } = await Oeffne(Adresse());
    await seite.locator("#OrdnerE").setInputFiles(klasse);
    await WaehleZeitraum(seite, "alle");
    const knopf = seite.getByRole("button", { name: "Verlauf anna", exact: true });
    const linie = seite.locator(`#${await knopf.getAttribute("aria-controls")}`);
    assert.equal(await knopf.getAttribute("aria-expanded"), "false");
    assert.equal(await linie.isVisible(), false);
    await knopf.click();
    assert.equal(await knopf.getAttribute("aria-expanded"), "true");
    const worte = await linie.locator("p").textContent();
    // anna's four games, in the order of their start.
    assert.match(worte, /^Spiel 1: \d+ %; Spiel 2: \d+ %; Spiel 3: \d+ %; Spiel 4: \d+ %$/);
    assert.equal(await linie.locator("circle").count(), 4);
    assert.equal((await linie.locator("polyline").getAttribute("points")).split(" ").length, 4);
    // It stays open in another order, and closes again.
    await seite.getByRole("button", { name: "Spiele", exact: true }).click();
    assert.equal(await knopf.getAttribute("aria-expanded"), "true");
    await knopf.click();
    assert.equal(await linie.isVisible(), false);
    assert.deepEqual(seite.fehler, []);
    await kontext.close();
  });

  test(`${herkunft}: printed on A4 across with every column on the page`, async () => {
    const { kontext, seite } = await Oeffne(Adresse());
    await seite.locator("#OrdnerE").setInputFiles(klasse);
    await WaehleZeitraum(seite, "alle");
    await seite.getByRole("button", { name: "Verlauf ben", exact: true }).click();
    const ordner = await mkdtemp(join(tmpdir(), "minurix-druck-"));
    try {
      const pdf = join(ordner, "klasse.pdf");
      await writeFile(pdf, await seite.pdf({ preferCSSPageSize: true }));
      const info = execFileSync("pdfinfo", [pdf], { encoding: "utf8" });
      const [, breite, hoehe] = info.match(/Page size:\s+([\d.]+) x ([\d.]+) pts/);
      assert.deepEqual([Math.round(breite), Math.round(hoehe)], [842, 595], "A4 across");
      const text = execFileSync("pdftotext", ["-layout", "-f", "1", "-l", "1", pdf, "-"],
        { encoding: "utf8" });
      for (const name of [...spalten, "greta", "Frieda K."]) {
        assert.ok(text.replace(/\s+/g, " ").includes(name), `${name} on the first page`);
      }
      for (const steuerung of ["Dateien \u00f6ffnen", "Neu beginnen", "Tabelle als CSV", "Drucken"]) {
        assert.ok(!text.includes(steuerung), `no ${steuerung} on paper`);
      }
      // No word beyond the page's right edge: the table fits across.
      const woerter = execFileSync("pdftotext", ["-bbox", pdf, "-"], { encoding: "utf8" });
      const rechts = Math.max(...[...woerter.matchAll(/xMax="([\d.]+)"/g)].map((m) => Number(m[1])));
      assert.ok(rechts <= Number(breite) - 20, `the rightmost word ends at ${rechts} pt`);
    } finally {
      await rm(ordner, { recursive: true, force: true });
    }
    await kontext.close();
  });

  test(`${herkunft}: no WCAG 2.2 AA violation, empty and with the class`, async () => {
    // The test's own script goes in beside the page's policy, which admits only the page's.
    const { kontext, seite } = await Oeffne(Adresse(), { bypassCSP: true });
    await seite.addScriptTag({ path: paket.resolve("axe-core/axe.min.js") });
    const pruefe = async (zustand) => {
      const ergebnis = await seite.evaluate(() => window.axe.run(document, { runOnly: { type: "tag",
        values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa"] } }));
      assert.deepEqual(ergebnis.violations.map((v) =>
        `${zustand}: ${v.id} at ${v.nodes.map((k) => k.target).join(", ")}`), []);
      assert.ok(ergebnis.passes.length > 0);
    };
    await pruefe("empty");
    await seite.locator("#OrdnerE").setInputFiles(klasse);
    await WaehleZeitraum(seite, "alle");
    await seite.getByRole("button", { name: "Verlauf carla", exact: true }).click();
    await pruefe("the class, with a line open");
    await kontext.close();
  });
}

test("nginx: offline after the first visit, by the service worker", async () => {
  const { kontext, seite } = await Oeffne(herkuenfte.nginx());
  // The worker says when it keeps the overview's files, which it does not for the game alone.
  await seite.waitForSelector("body[data-offline]", { state: "attached" });
  await kontext.setOffline(true);
  await seite.reload();
  await seite.waitForSelector("body[data-bereit]", { state: "attached" });
  assert.equal(await seite.title(), "Minurix \u2013 Klassen\u00fcbersicht");
  await seite.locator("#OrdnerE").setInputFiles(klasse);
  assert.equal(await Gezeigt(seite), 9);
  assert.deepEqual(await Tabelle(seite), dieseWoche);
  assert.deepEqual(seite.fehler, []);
  await kontext.close();
});

test("nginx: the game's page links the overview last in the order of the Tab key", async () => {
  const kontext = await laeuft.browser.newContext();
  const seite = await kontext.newPage();
  await seite.goto(laeuft.server.adresse);
  await seite.waitForSelector("body[data-bereit]", { state: "attached" });
  const letztes = await seite.evaluate(() => Array.from(document.querySelectorAll(
    "a[href], button, input, textarea")).filter((e) => e.checkVisibility() && !e.disabled).at(-1)?.id);
  assert.equal(letztes, "LehrkraftV");
  const verweis = seite.getByRole("link", { name: "F\u00fcr Lehrkr\u00e4fte: Klassen\u00fcbersicht" });
  await verweis.click();
  await seite.waitForSelector("body[data-bereit]", { state: "attached" });
  assert.match(seite.url(), /\/klasse\.html$/);
  await kontext.close();
});

// A pupil who wants to annoy the teacher leaves a file in the class folder: a header and
// 130,000 lines of "x", 70,000 records of made-up names, or a name of 5 MB. Each is shown beside
// a good file's pupil, named where it says nothing useful, and the page keeps answering: it
// reads and draws in steps, which the test sees in their structure, not in their time (a
// loaded machine makes any step slow). The time to show and the longest task are printed.

// Opens the files and watches until the page shows them: the rows each change of the table
// brings, how often a task of the test's own got its turn between the page's tasks, and the
// long tasks.
async function OeffneBeobachtet(seite, dateien) {
  await seite.evaluate(() => {
    window.beobachtet = { zuwachs: [], zuege: 0, lang: [], fertig: false };
    const b = window.beobachtet;
    new MutationObserver((aenderungen) => {
      b.zuwachs.push(aenderungen.reduce((n, a) => n + a.addedNodes.length, 0));
    }).observe(document.getElementById("KoerperT"), { childList: true });
    new PerformanceObserver((liste) => {
      for (const eintrag of liste.getEntries()) b.lang.push(eintrag.duration);
    }).observe({ type: "longtask" });
    // A message to itself, again and again: it runs once between two tasks of the page.
    const kanal = new MessageChannel();
    kanal.port1.onmessage = () => {
      ++b.zuege;
      if (!b.fertig) kanal.port2.postMessage(null);
    };
    kanal.port2.postMessage(null);
    b.anfang = performance.now();
  });
  await seite.locator("#DateienE").setInputFiles(dateien);
  await seite.waitForSelector("body[data-gezeigt]", { state: "attached" });
  return seite.evaluate(() => {
    const b = window.beobachtet;
    b.fertig = true;
    return { ...b, ms: performance.now() - b.anfang };
  });
}

test("nginx: files that would annoy the teacher, each shown beside a good one", async () => {
  const ordner = await mkdtemp(join(tmpdir(), "minurix-stoerung-"));
  try {
    const [x, viele, lang] = await Stoerdateien(ordner);

    {
      const { kontext, seite } = await Oeffne(herkuenfte.nginx());
      const beobachtet = await OeffneBeobachtet(seite, [x, gut]);
      console.log(`130,000 broken lines: shown after ${Math.round(beobachtet.ms)} ms, ` +
        `longest task ${Math.round(Math.max(0, ...beobachtet.lang))} ms`);
      assert.deepEqual(await Namen(seite), ["anna"]);
      const befunde = await seite.locator("#BefundL > li").allTextContents();
      assert.equal(befunde.length, 21);
      assert.equal(befunde[0], "x.csv, Zeile 2: Die Zeile hat 1 Felder, ein Datensatz hat 23 oder 42.");
      assert.equal(befunde[19], "x.csv, Zeile 21: Die Zeile hat 1 Felder, ein Datensatz hat 23 oder 42.");
      assert.equal(befunde[20], "x.csv: und 129.980 weitere Zeilen, die keine Datens\u00e4tze sind.");
      assert.deepEqual(seite.fehler, []);
      await kontext.close();
    }

    {
      const { kontext, seite } = await Oeffne(herkuenfte.nginx(), { acceptDownloads: true });
      const beobachtet = await OeffneBeobachtet(seite, [viele, gut]);
      console.log(`70,000 records: shown after ${Math.round(beobachtet.ms)} ms, longest task ` +
        `${Math.round(Math.max(0, ...beobachtet.lang))} ms, ${beobachtet.zuege} turns between`);
      assert.match(await seite.locator("#ZusammenfassungL").textContent(),
        /^Diese Woche: 70\.001 Spiele von 70\.001 der 70\.001 Sch\u00fclerinnen und Sch\u00fcler, aus 2 Dateien\.$/);
      assert.equal(await seite.locator("#TabellenhinweisL").textContent(),
        "Die Tabelle zeigt die ersten 1.000 der 70.001 Sch\u00fclerinnen und Sch\u00fcler in " +
        "dieser Ordnung; alle stehen in der Tabelle als CSV.");
      const namen = await Namen(seite);
      assert.equal(namen.length, 1000);
      assert.deepEqual(namen.slice(0, 3), ["anna", "s00000", "s00001"]);
      // Drawn in steps: no change of the table brings more than a few hundred rows, and the
      // test's own task had its turn again and again while the file was read and drawn.
      assert.ok(beobachtet.zuwachs.length >= 5, `${beobachtet.zuwachs.length} changes`);
      assert.ok(Math.max(...beobachtet.zuwachs) <= 800, `${Math.max(...beobachtet.zuwachs)} rows at once`);
      assert.ok(beobachtet.zuege >= 20, `${beobachtet.zuege} turns`);
      // The CSV has every pupil.
      const [download] = await Promise.all([seite.waitForEvent("download"),
        seite.locator("#CsvB").click()]);
      const zeilen = (await readFile(await download.path(), "utf8")).split("\r\n");
      assert.equal(zeilen.length, 1 + 70001 + 1);
      assert.deepEqual(seite.fehler, []);
      await kontext.close();
    }

    {
      const { kontext, seite } = await Oeffne(herkuenfte.nginx(), { acceptDownloads: true });
      const beobachtet = await OeffneBeobachtet(seite, [lang, gut]);
      console.log(`a name of 5 MB: shown after ${Math.round(beobachtet.ms)} ms, longest task ` +
        `${Math.round(Math.max(0, ...beobachtet.lang))} ms`);
      assert.deepEqual(await Namen(seite), ["anna", `${"n".repeat(64)}\u2026`]);
      const [download] = await Promise.all([seite.waitForEvent("download"),
        seite.locator("#CsvB").click()]);
      const csv = await readFile(await download.path(), "utf8");
      assert.ok(csv.includes(`\r\n${"n".repeat(5 << 20)};`), "the whole name in the CSV");
      assert.deepEqual(seite.fehler, []);
      await kontext.close();
    }
  } finally {
    await rm(ordner, { recursive: true, force: true });
  }
});
