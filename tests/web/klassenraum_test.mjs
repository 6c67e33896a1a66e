// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's page of the class server, against answers of the test's own in the shapes of the
// class server's API: the login and its header against forged requests on every POST and
// DELETE, a new class, its link and QR code, the pupils' devices with a second one marked, a
// device revoked and a pupil's data deleted after a confirmation, and the live view: a row per
// pupil sorted by a column, the class's due kinds, and a new call for help said once.
import assert from "node:assert/strict";
import { test } from "node:test";
import { paket, ServerUndBrowser, Text } from "./hilfe.mjs";

const laeuft = ServerUndBrowser();

const zeilen = [
  { schueler: 11, name: "Ada", online: true, stufe: 2, punkte: 14, letzte: "rsv",
    faellig: [{ art: "vorzeichenregel", name: "Die Vorzeichenregel" }], hilfe: null },
  { schueler: 12, name: "Björn", online: false, stufe: 3, punkte: 40, letzte: "vvv",
    faellig: [{ art: "vorzeichenregel", name: "Die Vorzeichenregel" },
      { art: "reihenfolge", name: "Die Rechenreihenfolge" }], hilfe: null },
];

function Klassenserver() {
  const server = { anfragen: [], klassen: [], ohneSchutz: [], geloescht: [], gesperrt: [] };
  server.Verbinde = (kontext) => kontext.route("**/api/**", async (route) => {
    const anfrage = route.request();
    const pfad = new URL(anfrage.url()).pathname;
    const methode = anfrage.method();
    server.anfragen.push(`${methode} ${pfad}`);
    const json = (status, daten) => route.fulfill({
      status, contentType: "application/json", body: JSON.stringify(daten) });
    if (methode !== "GET" && pfad !== "/api/anmeldung" &&
        anfrage.headers()["x-minurix-schutz"] !== "schutz-1") {
      server.ohneSchutz.push(pfad);
      return json(403, { fehler: "Die Anfrage kam nicht von dieser Seite." });
    }
    if (pfad === "/api/anmeldung") {
      const { name, passwort } = anfrage.postDataJSON();
      return name === "frau-k" && passwort === "geheim"
        ? json(200, { name, schutz: "schutz-1" })
        : json(401, { fehler: "Name oder Passwort stimmt nicht." });
    }
    if (pfad === "/api/klassen" && methode === "GET") {
      return json(200, { klassen: server.klassen });
    }
    if (pfad === "/api/klassen" && methode === "POST") {
      const wunsch = anfrage.postDataJSON();
      server.wunsch = wunsch;
      const klasse = { id: 5, name: wunsch.name, zugang: "Zug-5_x", startStufe: wunsch.startStufe,
        schwerpunkt: wunsch.schwerpunkt, nachFehlern: wunsch.nachFehlern };
      server.klassen.push(klasse);
      return json(201, klasse);
    }
    if (pfad === "/api/klassen/5" && methode === "GET") {
      return json(200, { ...server.klassen[0], schueler: [
        { id: 11, name: "Ada", doppelt: true, geraete: [
          { id: 101, seit: "2026-12-17T08:00:00Z", zuletzt: "2026-12-17T09:00:00Z", gesperrt: false },
          { id: 102, seit: "2026-12-17T08:05:00Z", zuletzt: "2026-12-17T08:10:00Z",
            gesperrt: server.gesperrt.includes(102) }] },
        ...server.geloescht.includes(12) ? [] : [{ id: 12, name: "Björn", doppelt: false, geraete: [] }],
      ] });
    }
    if (pfad === "/api/klassen/5/live") {
      const hilfe = { ...zeilen[1], hilfe: "drei Aufgaben in Folge verloren" };
      return route.fulfill({ status: 200, contentType: "text/event-stream", body:
        `retry: 600000\nevent: klasse\ndata: ${JSON.stringify(zeilen)}\n\n` +
        `event: zeile\ndata: ${JSON.stringify(hilfe)}\n\n` +
        `event: zeile\ndata: ${JSON.stringify({ ...hilfe, punkte: 38 })}\n\n` });
    }
    if (pfad === "/api/geraete/102/sperre") {
      server.gesperrt.push(102);
      return route.fulfill({ status: 204 });
    }
    if (pfad === "/api/klassen/5/schueler/12" && methode === "DELETE") {
      server.geloescht.push(12);
      return route.fulfill({ status: 204 });
    }
    return json(404, { fehler: "Unbekannter Pfad." });
  });
  return server;
}

async function Pruefe(seite, zustand) {
  await seite.addScriptTag({ path: paket.resolve("axe-core/axe.min.js") });
  const ergebnis = await seite.evaluate(() => window.axe.run(document, {
    runOnly: { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa"] },
  }));
  assert.deepEqual(ergebnis.violations.map((v) =>
    `${zustand}: ${v.id} at ${v.nodes.map((n) => n.target).join(", ")}`), []);
}

test("a teacher logs in, makes a class, sees its link, its devices and the lesson live", async () => {
  const server = Klassenserver();
  const kontext = await laeuft.browser.newContext({ serviceWorkers: "block", bypassCSP: true });
  await server.Verbinde(kontext);
  const seite = await kontext.newPage();
  const fehler = [];
  seite.on("pageerror", (f) => fehler.push(String(f)));
  await seite.goto(`${laeuft.server.adresse}klassenraum.html`);
  await seite.waitForSelector("body[data-bereit]", { state: "attached" });
  await Pruefe(seite, "the login");

  await seite.locator("#NameE").fill("frau-k");
  await seite.locator("#PasswortE").fill("falsch");
  await seite.locator("#AnmeldenB").click();
  await seite.waitForFunction(() => document.getElementById("FehlerL").textContent !== "");
  assert.equal(await Text(seite, "FehlerL"), "Name oder Passwort stimmt nicht.");
  await seite.locator("#PasswortE").fill("geheim");
  await seite.locator("#AnmeldenB").click();
  await seite.waitForSelector("#KlassenP:not([hidden])");
  assert.equal(await Text(seite, "LehrkraftL"), "Angemeldet als frau-k.");
  assert.equal(await seite.locator("#KeineKlasseL").isVisible(), true);
  await Pruefe(seite, "no class yet");

  await seite.locator("#KlassennameE").fill("7b");
  await seite.locator("#NamenE").fill("Ada\nBjörn\n");
  await seite.locator("#StartstufeE").selectOption("2");
  await seite.locator("#VorzeichenregelE").check();
  await seite.locator("#ReihenfolgeE").check();
  await seite.locator("#NachFehlernE").uncheck();
  await seite.locator("#AnlegenB").click();
  await seite.waitForSelector("#KlasseP:not([hidden])");
  assert.deepEqual(server.wunsch, { name: "7b", namen: "Ada\nBjörn\n", startStufe: 2,
    schwerpunkt: ["vorzeichenregel", "reihenfolge"], nachFehlern: false });
  assert.equal(await Text(seite, "EinstellungL"),
    "Startstufe 2. Schwerpunkt: Die Vorzeichenregel, Die Rechenreihenfolge. Ohne Übung nach Fehlern.");
  const link = `${laeuft.server.adresse}?klasse=Zug-5_x`;
  assert.equal(await Text(seite, "KlassenlinkV"), link);
  assert.equal(await seite.locator("#KlassenlinkV").getAttribute("href"), link);
  // The code: a square of modules with its quiet zone, drawn by the page.
  const kante = Number((await seite.locator("#QrB").getAttribute("viewBox")).split(" ")[2]);
  assert.ok(kante >= 21 + 8 && (kante - 8 - 17) % 4 === 0, String(kante));
  assert.ok((await seite.locator("#QrB path").getAttribute("d")).length > 100);

  // The pupils with their devices; a second device is marked in words.
  assert.match(await seite.locator("#SchuelerL tr").first().textContent(), /mehr als ein Gerät/);
  await seite.locator("#Sperre102B").click();
  await seite.waitForFunction(() => document.getElementById("Sperre102B") === null);
  assert.deepEqual(server.gesperrt, [102]);

  // The live rows, each new call for help said once.
  await seite.waitForFunction(() => document.querySelectorAll("#LiveL tr").length === 2 &&
    document.getElementById("ansage").textContent !== "");
  assert.equal(await Text(seite, "ansage"), "Björn braucht Hilfe: drei Aufgaben in Folge verloren.");
  const reihen = () => seite.locator("#LiveL tr").evaluateAll((tr) => tr.map((r) => r.textContent));
  const [ada, bjoern] = await reihen();
  assert.match(ada, /Ada● online214✓ richtig im ersten Versuch; ◐ richtig in einem späteren Versuch; ✗ verloren; Die Vorzeichenregel–/);
  assert.match(bjoern, /Björn○ nicht online338.*⚠ braucht Hilfe: drei Aufgaben in Folge verloren/);
  assert.equal(await Text(seite, "FaelligL"),
    "Fällig in der Klasse: Die Vorzeichenregel bei 2, Die Rechenreihenfolge bei 1.");
  await seite.locator("#NachHilfeB").click();
  assert.match((await reihen())[0], /^Björn/);
  assert.equal(await seite.locator("#NachHilfeB").evaluate((b) => b.parentElement.getAttribute("aria-sort")), "descending");
  await seite.locator("#NachNameB").click();
  assert.match((await reihen())[0], /^Ada/);
  await Pruefe(seite, "a class live");

  // Deleting asks first; "Abbrechen" deletes nothing.
  await seite.locator("#Loesche12B").click();
  assert.equal(await Text(seite, "BestaetigungL"),
    "Alle Daten von Björn löschen? Das lässt sich nicht rückgängig machen.");
  await Pruefe(seite, "the confirmation");
  await seite.locator("#NeinB").click();
  assert.deepEqual(server.geloescht, []);
  await seite.locator("#Loesche12B").click();
  await seite.locator("#JaB").click();
  await seite.waitForFunction(() => document.getElementById("Loesche12B") === null);
  assert.deepEqual(server.geloescht, [12]);
  assert.deepEqual(server.ohneSchutz, []);
  assert.deepEqual(fehler, []);
  await kontext.close();
});
