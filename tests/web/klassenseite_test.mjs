// SPDX-License-Identifier: GPL-3.0-or-later
// A class's link in the game's page, against a class server of the test's own that answers the
// page's few requests as the class server's API describes them: the sentence of where the
// results go and the names first, the name kept on the device, each exercise's report as the
// core writes it, kept while the network is gone and sent again once, a 503 waited out, and a
// device whose token is refused back at the names with a sentence.
import assert from "node:assert/strict";
import { test } from "node:test";
import { Fokus, Gehoert, HoereZu, paket, Saat, SaeZufall, ServerUndBrowser, Text, Wert } from "./hilfe.mjs";

const laeuft = ServerUndBrowser();

const zugang = "Kl7b-test_1";
const hinweis = "Deine Ergebnisse gehen an den Klassenserver deiner Lehrkraft.";

// The class server's answers to the pupil's page, as plain state; each report is kept once by
// its id, and every request is counted.
function Klassenserver() {
  const server = {
    namen: [{ id: 11, name: "Ada" }, { id: 12, name: "Björn" }],
    tokens: new Map(),
    berichte: new Map(),
    anfragen: [],
    getrennt: false,
    besetzt: 0,
    plan: "",
  };
  server.Verbinde = async (kontext) => {
    await kontext.route("**/api/**", async (route) => {
      const anfrage = route.request();
      const pfad = new URL(anfrage.url()).pathname;
      server.anfragen.push(`${anfrage.method()} ${pfad}`);
      if (server.getrennt) {
        await route.abort("internetdisconnected");
        return;
      }
      const json = (status, daten, kopf = {}) => route.fulfill({
        status, contentType: "application/json", headers: kopf, body: JSON.stringify(daten),
      });
      const token = (anfrage.headers().authorization ?? "").replace(/^Bearer /, "");
      if (pfad === `/api/zugang/${zugang}`) {
        return json(200, { klasse: "7b", namen: server.namen, startStufe: 2,
          schwerpunkt: ["vorzeichenregel"], nachFehlern: true });
      }
      if (pfad.startsWith("/api/zugang/")) {
        if (pfad === `/api/zugang/${zugang}/wahl` && anfrage.method() === "POST") {
          const { schueler } = anfrage.postDataJSON();
          const neu = `token-${server.tokens.size + 1}`;
          server.tokens.set(neu, server.namen.find((n) => n.id === schueler).name);
          return json(201, { token: neu, name: server.tokens.get(neu) });
        }
        return json(404, { fehler: "Diese Klasse gibt es nicht." });
      }
      if (!server.tokens.has(token)) {
        return json(401, { fehler: "Dieses Gerät ist nicht angemeldet." });
      }
      if (pfad === "/api/ich") {
        return json(200, { name: server.tokens.get(token), klasse: "7b", startStufe: 2,
          schwerpunkt: ["vorzeichenregel"], nachFehlern: true, plan: server.plan });
      }
      if (pfad === "/api/berichte") {
        if (server.besetzt > 0) {
          --server.besetzt;
          return json(503, { fehler: "Der Speicher ist belegt." }, { "Retry-After": "1" });
        }
        const { berichte } = anfrage.postDataJSON();
        return json(200, { ergebnisse: berichte.map((bericht) => {
          const status = server.berichte.has(bericht.id) ? "doppelt" : "gespeichert";
          server.berichte.set(bericht.id, bericht);
          return { id: bericht.id, status };
        }) });
      }
      return json(404, { fehler: "Unbekannter Pfad." });
    });
  };
  return server;
}

// A test that plays after a reload draws from the browser's own source: the seeded one would
// begin again at each load and give the reports the same ids.
async function NeuerKontext(server, name, gesaet = true) {
  // The test's own routes answer for the class server; the service worker would hide the
  // page's requests from them.
  const kontext = await laeuft.browser.newContext({ serviceWorkers: "block", bypassCSP: true });
  if (gesaet) {
    await SaeZufall(kontext, Saat(name));
  }
  await server.Verbinde(kontext);
  return kontext;
}

async function OeffneKlasse(kontext) {
  const seite = await kontext.newPage();
  seite.fehler = [];
  seite.on("pageerror", (fehler) => seite.fehler.push(String(fehler)));
  await seite.goto(`${laeuft.server.adresse}?klasse=${zugang}`);
  return seite;
}

async function WaehleName(seite, name) {
  await seite.getByRole("button", { name }).click();
  await seite.waitForSelector("body[data-bereit]", { state: "attached" });
}

// Plays one exercise to its end: lost by three wrong answers, or right at the first attempt;
// its value, and the level and points shown when it was posed.
async function SpieleAufgabe(seite, richtig) {
  await seite.locator("#AufgabeB").click();
  const wert = Wert(await Text(seite, "TermL"));
  const stufe = Number(await Text(seite, "LevelL"));
  const punkte = Number(await Text(seite, "PunkteL"));
  for (let versuch = 0; versuch < (richtig ? 1 : 3); ++versuch) {
    await seite.locator("#ErgebnisE").fill(String(richtig ? wert : wert + 1000 + versuch));
    await seite.locator("#CheckB").click();
  }
  return { wert, stufe, punkte };
}

async function WarteAufBerichte(server, anzahl) {
  for (let i = 0; i < 400 && server.berichte.size < anzahl; ++i) {
    await new Promise((fertig) => setTimeout(fertig, 25));
  }
  assert.equal(server.berichte.size, anzahl, server.anfragen.join("\n"));
}

test("the names come once, after the sentence, and each exercise is reported as the core played it", async () => {
  const server = Klassenserver();
  const kontext = await NeuerKontext(server, "klasse names");
  const seite = await OeffneKlasse(kontext);
  await seite.waitForSelector("#NamenL button");
  assert.equal(await Text(seite, "NamenHinweisL"), hinweis);
  assert.equal(await seite.locator("#minurF").isVisible(), false);
  assert.deepEqual(
    await seite.locator("#NamenL li button").allTextContents(), ["Ada", "Björn"]);
  // The names are buttons in the order of the Tab key, and Enter picks one.
  await seite.keyboard.press("Tab");
  assert.equal(await Fokus(seite), "Name11B");
  await seite.keyboard.press("Tab");
  assert.equal(await Fokus(seite), "Name12B");
  await seite.keyboard.press("Enter");
  await seite.waitForSelector("body[data-bereit]", { state: "attached" });
  assert.equal(await seite.locator("#NamenP").isVisible(), false);
  assert.equal(await Text(seite, "KlassenHinweisL"), hinweis);
  assert.equal(await Text(seite, "KlassenwerL"), "Du spielst als Björn in der Klasse 7b.");
  // The class's start level, from the class server.
  assert.equal(await Text(seite, "LevelL"), "2");

  const gespielt = [await SpieleAufgabe(seite, false)];
  await WarteAufBerichte(server, 1);
  gespielt.push(await SpieleAufgabe(seite, true));
  await WarteAufBerichte(server, 2);
  const [verloren, richtig] = [...server.berichte.values()];
  assert.equal(gespielt[0].stufe, 2);
  for (const [i, bericht] of [verloren, richtig].entries()) {
    assert.match(bericht.id, /^[0-9a-f]{32}$/);
    assert.match(bericht.beginn, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d$/);
    assert.equal(bericht.stufe, gespielt[i].stufe);
    assert.equal(bericht.punkte, gespielt[i].punkte);
    assert.equal(bericht.aufgabe.zahlen.length, 4);
    assert.notEqual(bericht.plan, "");
  }
  assert.deepEqual(verloren.versuche.map((v) => v.getippt),
    [0, 1, 2].map((i) => String(gespielt[0].wert + 1000 + i)));
  assert.deepEqual(richtig.versuche.map((v) => v.getippt), [String(gespielt[1].wert)]);
  assert.ok(verloren.versuche.every((v, i, alle) => v.ms >= (alle[i - 1]?.ms ?? 0)));
  assert.notEqual(verloren.id, richtig.id);
  assert.equal(await Text(seite, "KlassenstandL"),
    "Alle Ergebnisse sind beim Klassenserver angekommen.");
  // The exercise still open when the game ends is reported with the attempts it had.
  await seite.locator("#AufgabeB").click();
  await seite.locator("#ErgebnisE").fill("99999");
  await seite.locator("#CheckB").click();
  await seite.locator("#EndeB").click();
  await WarteAufBerichte(server, 3);
  assert.deepEqual([...server.berichte.values()][2].versuche.map((v) => v.getippt), ["99999"]);

  // The next visit goes straight to the game, on the plan the class server keeps.
  server.plan = richtig.plan;
  await seite.reload();
  await seite.waitForSelector("body[data-bereit]", { state: "attached" });
  assert.equal(await seite.locator("#NamenP").isVisible(), false);
  assert.equal(await Text(seite, "PlattformL"), "");
  assert.equal(server.anfragen.filter((a) => a.endsWith("/wahl")).length, 1);
  assert.deepEqual(seite.fehler, []);
  await kontext.close();
});

test("reports wait while the network is gone and the server busy, and each arrives once", async () => {
  const server = Klassenserver();
  const kontext = await NeuerKontext(server, "klasse offline");
  const seite = await OeffneKlasse(kontext);
  await seite.waitForSelector("#NamenL button");
  await WaehleName(seite, "Ada");
  await HoereZu(seite);
  await kontext.setOffline(true);
  server.getrennt = true;
  await SpieleAufgabe(seite, false);
  await SpieleAufgabe(seite, true);
  await seite.waitForFunction(() =>
    document.getElementById("KlassenstandL").textContent === "2 Ergebnisse warten auf Verbindung …");
  // Said once in the live region, as the first report began to wait.
  assert.deepEqual((await Gehoert(seite)).filter((satz) => /Verbindung/.test(satz)),
    ["Ein Ergebnis wartet auf Verbindung …"]);
  assert.equal(server.berichte.size, 0);
  // Back, but the store is busy once: the page waits as long as the server asks.
  server.getrennt = false;
  server.besetzt = 1;
  await kontext.setOffline(false);
  await WarteAufBerichte(server, 2);
  // In the order they were played: the server follows the lesson by them.
  assert.deepEqual([...server.berichte.values()].map((b) => b.versuche.length), [3, 1]);
  await seite.waitForFunction(() => document.getElementById("KlassenstandL").textContent ===
    "Alle Ergebnisse sind beim Klassenserver angekommen.");
  assert.ok(server.anfragen.filter((a) => a === "POST /api/berichte").length >= 2);
  // Nothing waits in the device's store any more: the next visit sends nothing.
  const vorher = server.anfragen.length;
  await seite.reload();
  await seite.waitForSelector("body[data-bereit]", { state: "attached" });
  assert.deepEqual(server.anfragen.slice(vorher), ["GET /api/ich"]);
  assert.deepEqual(seite.fehler, []);
  await kontext.close();
});

test("a report kept at the end of a visit goes at the next, and counts once", async () => {
  const server = Klassenserver();
  const kontext = await NeuerKontext(server, "klasse next visit", false);
  const seite = await OeffneKlasse(kontext);
  await seite.waitForSelector("#NamenL button");
  await WaehleName(seite, "Ada");
  server.getrennt = true;
  await SpieleAufgabe(seite, true);
  await seite.waitForFunction(() =>
    document.getElementById("KlassenstandL").textContent === "Ein Ergebnis wartet auf Verbindung …");
  server.getrennt = false;
  await seite.reload();
  await seite.waitForSelector("body[data-bereit]", { state: "attached" });
  await WarteAufBerichte(server, 1);
  // The same report once more, as a page that lost the answer would send it: counted once.
  const [bericht] = server.berichte.values();
  const antwort = await seite.evaluate(async (koerper) => {
    const token = JSON.parse(localStorage.getItem("minurix-klasse:Kl7b-test_1")).token;
    const r = await fetch("/api/berichte", { method: "POST", body: koerper,
      headers: { Authorization: `Bearer ${token}` } });
    return r.json();
  }, JSON.stringify({ berichte: [bericht] }));
  assert.equal(antwort.ergebnisse[0].status, "doppelt");
  assert.equal(server.berichte.size, 1);
  // The class server's plan was older than the report that waited: the practice goes on from
  // the device's, the next lesson after the first with its exercise counted.
  await SpieleAufgabe(seite, true);
  await WarteAufBerichte(server, 2);
  const [, danach] = server.berichte.values();
  assert.deepEqual(danach.plan.split(" ").slice(0, 3), ["MX1", "2", "2"]);
  await kontext.close();
});

test("a refused token shows the names again with a sentence", async () => {
  const server = Klassenserver();
  const kontext = await NeuerKontext(server, "klasse revoked");
  const seite = await OeffneKlasse(kontext);
  await seite.waitForSelector("#NamenL button");
  await WaehleName(seite, "Ada");
  server.tokens.clear();
  await seite.reload();
  await seite.waitForSelector("#NamenL button");
  assert.equal(await Text(seite, "NamenFehlerL"),
    "Dieses Gerät ist für deinen Namen nicht mehr angemeldet. Wähle deinen Namen bitte noch einmal.");
  assert.equal(await seite.evaluate(() => localStorage.getItem("minurix-klasse:Kl7b-test_1")), null);
  await WaehleName(seite, "Ada");
  // Revoked while playing: the report is refused, and the names come again.
  server.tokens.clear();
  await SpieleAufgabe(seite, true);
  await seite.waitForSelector("#NamenL button");
  assert.equal(await Text(seite, "NamenFehlerL"),
    "Dieses Gerät ist für deinen Namen nicht mehr angemeldet. Wähle deinen Namen bitte noch einmal.");
  await kontext.close();
});

test("a link to a class the server does not have says so and starts no game", async () => {
  const server = Klassenserver();
  const kontext = await NeuerKontext(server, "klasse unknown");
  const seite = await kontext.newPage();
  await seite.goto(`${laeuft.server.adresse}?klasse=gibtsnicht`);
  await seite.waitForSelector("body[data-bereit]", { state: "attached" });
  assert.equal(await Text(seite, "NamenFehlerL"),
    "Diese Klasse gibt es auf dem Klassenserver nicht. Frag deine Lehrkraft nach dem richtigen Link.");
  assert.equal(await seite.locator("#minurF").isVisible(), false);
  // A class's link names its class alone.
  await seite.goto(`${laeuft.server.adresse}?klasse=${zugang}&stufe=3`);
  await seite.waitForSelector("body[data-bereit]", { state: "attached" });
  assert.match(await Text(seite, "FehlerL"), /^klasse steht allein im Link/);
  await kontext.close();
});

test("no WCAG 2.2 AA violation on the names and in a class's game", async () => {
  const server = Klassenserver();
  for (const optionen of [{ viewport: { width: 1280, height: 900 } },
    { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true }]) {
    const kontext = await laeuft.browser.newContext({ ...optionen, serviceWorkers: "block", bypassCSP: true });
    await SaeZufall(kontext, Saat("klasse axe"));
    await server.Verbinde(kontext);
    const seite = await OeffneKlasse(kontext);
    await seite.waitForSelector("#NamenL button");
    await seite.addScriptTag({ path: paket.resolve("axe-core/axe.min.js") });
    const pruefe = async (zustand) => {
      const ergebnis = await seite.evaluate(() => window.axe.run(document, {
        runOnly: { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa"] },
      }));
      assert.deepEqual(ergebnis.violations.map((v) =>
        `${zustand}: ${v.id} at ${v.nodes.map((n) => n.target).join(", ")}`), []);
    };
    await pruefe("the names");
    await WaehleName(seite, "Ada");
    await seite.addScriptTag({ path: paket.resolve("axe-core/axe.min.js") });
    await SpieleAufgabe(seite, true);
    await pruefe("a class's game after an exercise");
    await kontext.close();
  }
});
