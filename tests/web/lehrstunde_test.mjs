// SPDX-License-Identifier: GPL-3.0-or-later
// A whole lesson with the real class server behind the shipped nginx block, on a data folder of
// the test's own: a teacher made by the server's command line makes a class, two pupils in
// browsers of their own pick their names and play, and the teacher's live view shows each
// verdict in the pupil's row and says a new call for help once. A report made without the
// network arrives once the network is back and counts once when it is sent again; a device the
// teacher revokes is refused and shown the names again; a pupil's device cannot reach the
// teacher's API.
import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import { after, before, test } from "node:test";
import {
  Gehoert, HoereZu, paket, Saat, SaeZufall, seitenordner, StarteBrowser, StarteServer, Text, Wert,
} from "./hilfe.mjs";

// The release build makes the program; without it the lesson is skipped, but never in CI.
const programm = process.env.MINURIX_KLASSENRAUM ?? "";
const ohneServer = existsSync(programm)
  ? false : `the class server ${programm || "(MINURIX_KLASSENRAUM)"} is not built`;
assert.ok(!(ohneServer && process.env.CI), ohneServer);

const laeuft = {};
before(async () => {
  if (ohneServer) return;
  const { Datenordner, Lehrkraft, StarteServer: StarteKlassenraum } =
    await import("../klassenserver/klassenraum.mjs");
  laeuft.daten = await Datenordner();
  const lehrkraft = await Lehrkraft(laeuft.daten.ordner, "frau-k", "ein langes Passwort");
  assert.equal(lehrkraft.code, 0, lehrkraft.ausgabe);
  laeuft.klassenraum = await StarteKlassenraum(laeuft.daten.ordner);
  laeuft.server = await StarteServer(seitenordner, `127.0.0.1:${laeuft.klassenraum.port}`);
  laeuft.browser = await StarteBrowser();
});
after(async () => {
  await laeuft.browser?.close();
  await laeuft.server?.Beende();
  await laeuft.klassenraum?.Beende();
  await laeuft.daten?.Weg();
});

const ganzAngekommen = "Alle Ergebnisse sind beim Klassenserver angekommen.";

async function Pupil(link, name, saat) {
  const kontext = await laeuft.browser.newContext();
  await SaeZufall(kontext, saat);
  const seite = await kontext.newPage();
  seite.fehler = [];
  seite.on("pageerror", (fehler) => seite.fehler.push(String(fehler)));
  await seite.goto(link);
  await seite.getByRole("button", { name, exact: true }).click();
  await seite.waitForSelector("body[data-bereit]", { state: "attached" });
  return { kontext, seite };
}

// One exercise to its end: lost by three wrong answers, or right at the first attempt.
async function SpieleAufgabe(seite, richtig) {
  await seite.locator("#AufgabeB").click();
  const wert = Wert(await Text(seite, "TermL"));
  for (let versuch = 0; versuch < (richtig ? 1 : 3); ++versuch) {
    await seite.locator("#ErgebnisE").fill(String(richtig ? wert : wert + 1000 + versuch));
    await seite.locator("#CheckB").click();
  }
}

async function Stand(seite, text) {
  await seite.waitForFunction((erwartet) =>
    document.getElementById("KlassenstandL").textContent === erwartet, text);
}

// The signs of the last outcomes in the teacher's row of the pupil.
async function Ausgaenge(lehrerin, name) {
  return lehrerin.locator("#LiveL tr", { has: lehrerin.locator("th", { hasText: name }) })
    .locator(".ausgaenge span:not(.nurvorlesen)").allTextContents();
}

async function WarteAufAusgaenge(lehrerin, name, anzahl) {
  await lehrerin.waitForFunction(([wer, n]) => [...document.querySelectorAll("#LiveL tr")]
    .find((tr) => tr.querySelector("th").textContent === wer)
    ?.querySelectorAll(".ausgaenge span:not(.nurvorlesen)").length === n, [name, anzahl]);
  return Ausgaenge(lehrerin, name);
}

test("a whole lesson: a class made, two pupils playing, the live view, offline, a revoked device",
  { skip: ohneServer }, async () => {
    // The test's own axe goes in beside the page's policy, which admits only the page's scripts.
    const lehrkontext = await laeuft.browser.newContext({ bypassCSP: true });
    const lehrerin = await lehrkontext.newPage();
    const fehler = [];
    lehrerin.on("pageerror", (f) => fehler.push(String(f)));
    await lehrerin.goto(`${laeuft.server.adresse}klassenraum.html`);
    await lehrerin.waitForSelector("#AnmeldungP:not([hidden])");
    await lehrerin.locator("#NameE").fill("frau-k");
    await lehrerin.locator("#PasswortE").fill("ein langes Passwort");
    await lehrerin.locator("#AnmeldenB").click();
    await lehrerin.waitForSelector("#KlassenP:not([hidden])");
    await lehrerin.locator("#KlassennameE").fill("7b");
    await lehrerin.locator("#NamenE").fill("Ada\nBjörn\n");
    await lehrerin.locator("#AnlegenB").click();
    await lehrerin.waitForSelector("#KlasseP:not([hidden])");
    await lehrerin.waitForFunction(() => document.querySelectorAll("#LiveL tr").length === 2);
    await HoereZu(lehrerin);
    const link = await Text(lehrerin, "KlassenlinkV");
    assert.match(link, /\?klasse=[A-Za-z0-9_-]{22}$/);

    const saat = Saat("lehrstunde");
    const ada = await Pupil(link, "Ada", saat);
    const bjoern = await Pupil(link, "Björn", saat + 1);

    // Each verdict in the pupil's row, as the server judged the report.
    await SpieleAufgabe(ada.seite, true);
    assert.deepEqual(await WarteAufAusgaenge(lehrerin, "Ada", 1), ["✓"]);
    for (let i = 0; i < 3; ++i) {
      await SpieleAufgabe(bjoern.seite, false);
    }
    assert.deepEqual(await WarteAufAusgaenge(lehrerin, "Björn", 3), ["✗", "✗", "✗"]);
    await lehrerin.waitForFunction(() => /braucht Hilfe/.test(
      document.getElementById("LiveL").textContent));
    await SpieleAufgabe(bjoern.seite, false);
    await WarteAufAusgaenge(lehrerin, "Björn", 4);
    // The call for help is said once, however many rows follow.
    assert.deepEqual((await Gehoert(lehrerin)).filter((satz) => /braucht Hilfe/.test(satz)),
      ["Björn braucht Hilfe: drei Aufgaben in Folge verloren."]);
    await Stand(bjoern.seite, ganzAngekommen);

    // Without the network the report waits on the device, and arrives once it is back.
    const gesendet = [];
    ada.seite.on("request", (anfrage) => {
      if (anfrage.url().endsWith("/api/berichte")) gesendet.push(anfrage.postData());
    });
    await ada.kontext.setOffline(true);
    await SpieleAufgabe(ada.seite, true);
    await Stand(ada.seite, "Ein Ergebnis wartet auf Verbindung …");
    await ada.kontext.setOffline(false);
    await Stand(ada.seite, ganzAngekommen);
    assert.deepEqual(await WarteAufAusgaenge(lehrerin, "Ada", 2), ["✓", "✓"]);
    // The same report again, as a device that lost the answer sends it: counted once.
    const nochmal = await ada.seite.evaluate(async (koerper) => {
      const [schluessel] = Object.keys(localStorage).filter((k) => k.startsWith("minurix-klasse:"));
      const { token } = JSON.parse(localStorage.getItem(schluessel));
      const antwort = await fetch("/api/berichte", { method: "POST", body: koerper,
        headers: { "Content-Type": "application/json", Authorization: `Bearer ${token}` } });
      return antwort.json();
    }, gesendet.at(-1));
    assert.deepEqual(nochmal.ergebnisse.map((e) => e.status), ["doppelt"]);
    await SpieleAufgabe(ada.seite, true);
    assert.deepEqual(await WarteAufAusgaenge(lehrerin, "Ada", 3), ["✓", "✓", "✓"]);

    // A pupil's device reaches none of the teacher's API, with its token or without.
    const antworten = await ada.seite.evaluate(async () => {
      const { token } = JSON.parse(localStorage.getItem(
        Object.keys(localStorage).find((k) => k.startsWith("minurix-klasse:"))));
      const mit = { headers: { Authorization: `Bearer ${token}` } };
      return Promise.all(["/api/klassen", "/api/klassen/1", "/api/klassen/1/live"].flatMap(
        (pfad) => [fetch(pfad), fetch(pfad, mit)]).map((a) => a.then((r) => r.status)));
    });
    assert.deepEqual(antworten, [401, 401, 401, 401, 401, 401]);

    // The teacher revokes Björn's device: his next report is refused, and the names come again.
    const sperre = lehrerin.locator("#SchuelerL tr", { has: lehrerin.locator("th", { hasText: "Björn" }) })
      .locator("button[id^=Sperre]");
    await sperre.waitFor();
    await sperre.click();
    await lehrerin.waitForFunction(() => [...document.querySelectorAll("#SchuelerL tr")]
      .some((tr) => /Björn/.test(tr.textContent) && /gesperrt/.test(tr.textContent)));
    await SpieleAufgabe(bjoern.seite, true);
    await bjoern.seite.waitForSelector("#NamenL button");
    assert.equal(await Text(bjoern.seite, "NamenFehlerL"),
      "Dieses Gerät ist für deinen Namen nicht mehr angemeldet. Wähle deinen Namen bitte noch einmal.");

    await lehrerin.addScriptTag({ path: paket.resolve("axe-core/axe.min.js") });
    const ergebnis = await lehrerin.evaluate(() => window.axe.run(document, {
      runOnly: { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa"] },
    }));
    assert.deepEqual(ergebnis.violations.map((v) => `${v.id} at ${v.nodes.map((n) => n.target)}`), []);
    // The whole class goes, after a confirmation; its pupils' devices are refused from then on.
    await lehrerin.locator("#KlasseLoeschenB").click();
    assert.equal(await Text(lehrerin, "BestaetigungL"),
      "Die Klasse 7b mit allen Ergebnissen löschen? Das lässt sich nicht rückgängig machen.");
    await lehrerin.locator("#JaB").click();
    await lehrerin.waitForSelector("#KeineKlasseL:not([hidden])");
    await ada.seite.reload();
    await ada.seite.waitForSelector("body[data-bereit]", { state: "attached" });
    assert.equal(await Text(ada.seite, "NamenFehlerL"),
      "Diese Klasse gibt es auf dem Klassenserver nicht. Frag deine Lehrkraft nach dem richtigen Link.");
    assert.deepEqual([...fehler, ...ada.seite.fehler, ...bjoern.seite.fehler], []);
    for (const kontext of [lehrkontext, ada.kontext, bjoern.kontext]) {
      await kontext.close();
    }
  });
