// SPDX-License-Identifier: GPL-3.0-or-later
// The game inside a learning platform: a real SCORM 1.2 run-time from npm behind a strict checker
// of our own, on a course page of the same server that frames the game or opens it as a window.
// Whole games with right, wrong, garbage and lost answers, a victory and a game left halfway,
// checked against what the platform got; the next lesson going on from the suspend data, a
// damaged one, a platform whose commits fail or are slow, the WebAssembly under a type the
// platform does not know, axe-core on the game in the frame, and the package that the package
// page makes, played from the platform's folder at its launch.
import assert from "node:assert/strict";
import { mkdir, readFile, writeFile } from "node:fs/promises";
import { dirname, join } from "node:path";
import { after, before, test } from "node:test";
import { paket, Saat, SaeZufall, StarteBrowser, StarteServer, Sichtbar, Text, Wert } from "./hilfe.mjs";
import { BauePlattform, Kursseite } from "./plattformordner.mjs";

const laeuft = { server: undefined, browser: undefined, plattform: undefined };

before(async () => {
  laeuft.plattform = BauePlattform();
  laeuft.server = await StarteServer(laeuft.plattform.ordner);
  laeuft.browser = await StarteBrowser();
});
after(async () => {
  await laeuft.browser?.close();
  await laeuft.server?.Beende();
  laeuft.plattform?.Entferne();
});

// The course page with the platform's state of the last lesson; the game in its frame, or in
// the window it opens. Waits until the game has started.
async function OeffnePlattform(name, lage = {}, optionen = {}) {
  const kontext = await laeuft.browser.newContext(optionen);
  await SaeZufall(kontext, Saat(name));
  const plattform = await kontext.newPage();
  const fehler = [];
  const dialoge = [];
  plattform.on("pageerror", (f) => fehler.push(String(f)));
  plattform.on("dialog", (dialog) => {
    dialoge.push(dialog.type());
    void dialog.dismiss();
  });
  const wasm = [];
  kontext.on("request", (anfrage) => {
    if (anfrage.url().endsWith("/minurix.wasm")) wasm.push(anfrage.url());
  });
  if (lage.wasmTyp) {
    await kontext.route("**/spiel/minurix.wasm", async (route) => {
      const antwort = await route.fetch();
      await route.fulfill({ response: antwort, headers: { ...antwort.headers(), "content-type": lage.wasmTyp } });
    });
  }
  const konsole = [];
  kontext.on("console", (meldung) => konsole.push(meldung.text()));
  await plattform.goto(Kursseite(laeuft.server.adresse, lage));
  let spiel;
  if (lage.weg === "fenster") {
    [spiel] = await Promise.all([plattform.waitForEvent("popup"), plattform.locator("#StartB").click()]);
    spiel.on("pageerror", (f) => fehler.push(String(f)));
    spiel.on("dialog", (dialog) => {
      dialoge.push(dialog.type());
      void dialog.dismiss();
    });
  } else {
    await plattform.locator("#spielF").waitFor({ state: "attached" });
    spiel = plattform.frame({ url: /\/index\.html/ });
    for (let i = 0; spiel === null && i < 100; ++i) {
      await plattform.waitForTimeout(50);
      spiel = plattform.frame({ url: /\/index\.html/ });
    }
  }
  await spiel.waitForSelector("body[data-bereit]", { state: "attached" });
  return { kontext, plattform, spiel, fehler, dialoge, wasm, konsole };
}

async function Pruefer(plattform) {
  return plattform.evaluate(() => ({
    verstoesse: window.pruefer.verstoesse,
    uebergeben: window.pruefer.uebergeben,
    commits: window.pruefer.commits.length,
    aufrufe: window.pruefer.aufrufe.map((a) => a.name),
    initialisierungen: window.pruefer.initialisierungen,
    beendigungen: window.pruefer.beendigungen,
    zustand: window.pruefer.zustand,
  }));
}

// The kind of practice a caption names: a hint after a wrong answer, or a practice exercise.
const artenDerTexte = [
  [/(Minus|Plus) (mal|durch) |Vorzeichenregel/, "vorzeichenregel"],
  [/Minus eine negative Zahl/, "minus-negativ"],
  [/Plus eine negative Zahl/, "plus-negativ"],
  [/Klammern|Rechenreihenfolge/, "reihenfolge"],
];
async function MerkeArt(spiel, arten) {
  const text = await Text(spiel, "BaumL");
  for (const [muster, art] of artenDerTexte) if (muster.test(text)) arten?.add(art);
}

// One exercise played: the answers as kinds, "richtig", "falsch" (a wrong number), "minus"
// (the value's negative, wrong unless it is 0) or a text of its own, until the exercise is over;
// the attempts as the game showed them, each with the text typed and its verdict, and the kinds
// of practice that its captions named.
async function Spiele(spiel, antworten, versuche, arten = undefined) {
  await spiel.locator("#AufgabeB").click();
  await MerkeArt(spiel, arten);
  const term = await Text(spiel, "TermL");
  const wert = Wert(term);
  const nummer = new Set(versuche.map((v) => v.aufgabe)).size + 1;
  for (const [i, antwort] of antworten.entries()) {
    if (!(await spiel.locator("#CheckB").isEnabled())) break;
    const getippt = { richtig: String(wert), falsch: String(wert + 1000), minus: String(-wert) }[antwort] ?? antwort;
    await spiel.locator("#ErgebnisE").fill(getippt);
    await spiel.locator("#CheckB").click();
    const kommentar = await Text(spiel, "commentL");
    await MerkeArt(spiel, arten);
    versuche.push({ aufgabe: nummer, versuch: i + 1, getippt, wert, richtig: kommentar.includes("Richtig!"), term });
  }
  return term;
}

// Exercises solved at once until the game is won.
async function GewinneSpiel(spiel, versuche, arten) {
  for (let i = 0; !(await Sichtbar(spiel, "superP")); ++i) {
    assert.ok(i < 200, "the game is won within 200 exercises");
    await Spiele(spiel, ["richtig"], versuche, arten);
  }
}

// What the platform got of the attempts, in the order they came.
function Interaktionen(uebergeben, ab = 0) {
  const liste = [];
  for (let n = ab; `cmi.interactions.${n}.id` in uebergeben; ++n) {
    const feld = (name) => uebergeben[`cmi.interactions.${n}.${name}`];
    liste.push({
      id: feld("id"), type: feld("type"), student_response: feld("student_response"),
      pattern: feld("correct_responses.0.pattern"), result: feld("result"),
      latency: feld("latency"), time: feld("time"),
    });
  }
  return liste;
}

function Sekunden(zeitspanne) {
  const [h, m, s] = zeitspanne.split(":").map(Number);
  return h * 3600 + m * 60 + s;
}

// Every attempt is an interaction, as the game showed it.
function ErwarteInteraktionen(uebergeben, versuche, sitzung = 1, ab = 0) {
  const gesendet = Interaktionen(uebergeben, ab);
  assert.equal(gesendet.length, versuche.length, "one interaction for each attempt");
  for (const [i, versuch] of versuche.entries()) {
    const interaktion = gesendet[i];
    assert.deepEqual(
      [interaktion.id, interaktion.type, interaktion.pattern, interaktion.result],
      [`s${sitzung}-a${versuch.aufgabe}-v${versuch.versuch}`, "numeric", String(versuch.wert),
        versuch.richtig ? "correct" : "wrong"], versuch.term);
    assert.equal(interaktion.student_response, versuch.erwartet ?? versuch.getippt);
    assert.match(interaktion.latency, /^\d{2}:\d{2}:\d{2}\.\d{2}$/);
    assert.match(interaktion.time, /^\d{2}:\d{2}:\d{2}$/);
  }
  assert.equal(new Set(gesendet.map((i) => i.id)).size, gesendet.length, "each id once");
}

// The four kinds as objectives; a kind that a hint or a practice exercise named was due, so it
// is secure or due, never "not attempted".
function ErwarteLernziele(uebergeben, arten = new Set()) {
  const ziele = [0, 1, 2, 3].map((i) => [uebergeben[`cmi.objectives.${i}.id`], uebergeben[`cmi.objectives.${i}.status`]]);
  assert.deepEqual(ziele.map(([id]) => id), ["vorzeichenregel", "minus-negativ", "plus-negativ", "reihenfolge"]);
  for (const [id, status] of ziele) {
    assert.ok(["passed", "incomplete", "not attempted"].includes(status), status);
    if (arten.has(id)) assert.notEqual(status, "not attempted", `${id} was named in the game`);
  }
  return Object.fromEntries(ziele);
}

test("a whole game in the platform's frame to victory, started at the launch data's level", async () => {
  const beginn = Date.now();
  const { kontext, plattform, spiel, fehler, dialoge } = await OeffnePlattform(
    "platform victory", { launchData: "stufe=4" });
  assert.equal(await Text(spiel, "LevelL"), "4");
  assert.equal(await Sichtbar(spiel, "LehrkraftL"), false, "no class overview's link");
  assert.deepEqual(await spiel.evaluate(async () => (await navigator.serviceWorker.getRegistrations()).length), 0);
  const versuche = [];
  const arten = new Set();
  // A lost exercise, its first answer of the wrong sign; then wrong, garbage with an invisible
  // character, and right, which may already win at level 4.
  await Spiele(spiel, ["minus", "falsch", "falsch"], versuche, arten);
  await Spiele(spiel, ["falsch", "drei\u200b\u0007", "richtig"], versuche, arten);
  const muell = versuche.find((v) => v.getippt.startsWith("drei"));
  muell.erwartet = "drei??";
  await GewinneSpiel(spiel, versuche, arten);
  const aufgaben = versuche.at(-1).aufgabe;
  let stand = await Pruefer(plattform);
  assert.equal(stand.commits, aufgaben, "one commit after each exercise");
  assert.equal(stand.uebergeben["cmi.core.lesson_status"], "incomplete");
  await spiel.locator("#EndeB").click();
  await spiel.locator("#BilanzP").waitFor();
  assert.equal(await Sichtbar(spiel, "SpeichernB"), false, "no download: the platform keeps the record");
  assert.equal(await Sichtbar(spiel, "NeuesSpielB"), false);
  stand = await Pruefer(plattform);
  console.log(`A game of ${aufgaben} exercises: ${stand.commits} commits`);
  assert.deepEqual(stand.verstoesse, []);
  assert.equal(stand.commits, aufgaben + 1, "and one at the end");
  assert.equal(stand.beendigungen, 1);
  assert.equal(stand.initialisierungen, 1);
  const u = stand.uebergeben;
  assert.deepEqual([u["cmi.core.score.raw"], u["cmi.core.score.min"], u["cmi.core.score.max"]], ["100", "0", "100"]);
  assert.equal(u["cmi.core.lesson_status"], "passed");
  assert.equal(u["cmi.core.exit"], "suspend");
  assert.match(u["cmi.core.session_time"], /^\d{2,4}:\d{2}:\d{2}$/);
  assert.ok(Sekunden(u["cmi.core.session_time"]) <= (Date.now() - beginn) / 1000 + 1);
  ErwarteInteraktionen(u, versuche);
  ErwarteLernziele(u, arten);
  assert.match(u["cmi.suspend_data"], /^MX1 1 /);
  // Leaving the course page asks nothing and finishes nothing again.
  await plattform.goto("about:blank");
  assert.deepEqual(dialoge, []);
  assert.deepEqual(fehler, []);
  await kontext.close();
});

test("a game left halfway in a window the platform opened is finished once, its attempts kept", async () => {
  const { kontext, plattform, spiel, fehler, dialoge } = await OeffnePlattform("platform window", { weg: "fenster" });
  const versuche = [];
  const arten = new Set();
  await Spiele(spiel, ["minus", "richtig"], versuche, arten);
  await Spiele(spiel, ["falsch"], versuche, arten);
  // The pupil switches away: what was played is committed, the session goes on.
  await spiel.evaluate(() => {
    Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
    document.dispatchEvent(new Event("visibilitychange", { bubbles: true }));
  });
  let stand = await Pruefer(plattform);
  assert.equal(stand.commits, 2);
  assert.equal(stand.zustand, "laeuft", "the background finishes nothing");
  ErwarteInteraktionen(stand.uebergeben, versuche);
  await spiel.close({ runBeforeUnload: true });
  stand = await Pruefer(plattform);
  assert.deepEqual(stand.verstoesse, []);
  assert.equal(stand.beendigungen, 1);
  assert.deepEqual(dialoge, [], "no leave prompt");
  const u = stand.uebergeben;
  assert.equal(u["cmi.core.lesson_status"], "incomplete");
  assert.equal(u["cmi.core.score.raw"], "20");
  assert.equal(u["cmi.core.exit"], "suspend");
  assert.match(u["cmi.core.session_time"], /^\d{2}:\d{2}:\d{2}$/);
  ErwarteLernziele(u, arten);
  assert.deepEqual(fehler, []);
  await kontext.close();
});

test("the next lesson goes on from the suspend data: the lost exercise comes back", async () => {
  const erste = await OeffnePlattform("platform first lesson", {});
  const verloren = await Spiele(erste.spiel, ["falsch", "falsch", "falsch"], []);
  await Spiele(erste.spiel, ["richtig"], []);
  // What the platform keeps: the commit after each exercise; then the course page is left.
  const vorher = await Pruefer(erste.plattform);
  await erste.plattform.goto("about:blank");
  await erste.kontext.close();
  const suspend = vorher.uebergeben["cmi.suspend_data"];
  const anzahl = Interaktionen(vorher.uebergeben).length;
  assert.equal(anzahl, 4);
  assert.match(suspend, /^MX1 1 2 /, suspend);

  const zweite = await OeffnePlattform("platform second lesson",
    { entry: "resume", suspendData: suspend, interaktionen: anzahl });
  assert.equal(await Sichtbar(zweite.spiel, "PlattformL"), false);
  const spaeter = [];
  let wiederholt;
  for (let i = 0; i < 3 && wiederholt === undefined; ++i) {
    await zweite.spiel.locator("#AufgabeB").click();
    if ((await Text(zweite.spiel, "BaumL")) === "Wiederholung einer verlorenen Aufgabe") {
      wiederholt = await Text(zweite.spiel, "TermL");
    }
    const wert = Wert(await Text(zweite.spiel, "TermL"));
    await zweite.spiel.locator("#ErgebnisE").fill(String(wert));
    await zweite.spiel.locator("#CheckB").click();
    spaeter.push({ aufgabe: i + 1, versuch: 1, getippt: String(wert), wert, richtig: true });
  }
  assert.equal(wiederholt, verloren, "the exercise lost in the last lesson comes back");
  const stand = await Pruefer(zweite.plattform);
  assert.deepEqual(stand.verstoesse, []);
  ErwarteInteraktionen(stand.uebergeben, spaeter, 2, anzahl);
  assert.match(stand.uebergeben["cmi.suspend_data"], /^MX1 2 /);
  await zweite.kontext.close();
});

test("a damaged suspend data gives a fresh plan and is told; a bad launch data is told as a bad link", async () => {
  const { kontext, plattform, spiel, fehler } = await OeffnePlattform("platform damaged",
    { entry: "resume", suspendData: "MX1 kaputt {\"x\":1}" });
  assert.equal(await Sichtbar(spiel, "PlattformL"), true);
  assert.equal(await Text(spiel, "PlattformL"),
    "Dein \u00dcbungsstand aus der letzten Stunde lie\u00df sich nicht lesen. Die \u00dcbung beginnt neu.");
  await Spiele(spiel, ["richtig"], []);
  const stand = await Pruefer(plattform);
  assert.deepEqual(stand.verstoesse, []);
  assert.match(stand.uebergeben["cmi.suspend_data"], /^MX1 1 1 /);
  assert.deepEqual(fehler, []);
  await kontext.close();

  const falsch = await OeffnePlattform("platform bad launch", { launchData: "stufe=9" });
  assert.equal(await Sichtbar(falsch.spiel, "FehlerP"), true);
  assert.match(await Text(falsch.spiel, "FehlerL"), /stufe/);
  // The link's lever and the launch data's together are a lever twice.
  await falsch.kontext.close();
  const doppelt = await OeffnePlattform("platform lever twice", { launchData: "stufe=2", link: "?stufe=3" });
  assert.equal(await Sichtbar(doppelt.spiel, "FehlerP"), true);
  await doppelt.kontext.close();
});

test("a platform that refuses every commit is told once and the game goes on to its end", async () => {
  const { kontext, plattform, spiel, fehler } = await OeffnePlattform("platform refusing", { stoerung: "fehler" });
  const versuche = [];
  await Spiele(spiel, ["falsch", "richtig"], versuche);
  await Spiele(spiel, ["richtig"], versuche);
  assert.equal(await spiel.locator("#PlattformL p").count(), 1, "told once");
  assert.match(await Text(spiel, "PlattformL"), /^Die Lernplattform hat das Ergebnis nicht angenommen\./);
  await Spiele(spiel, ["richtig"], versuche);
  await spiel.locator("#EndeB").click();
  await spiel.locator("#BilanzP").waitFor();
  assert.match(await spiel.locator("#BilanzL").innerText(), /3 Aufgaben/);
  assert.equal(await spiel.locator("#PlattformL p").count(), 1);
  const stand = await Pruefer(plattform);
  assert.deepEqual(stand.verstoesse, []);
  assert.equal(stand.aufrufe.filter((a) => a === "LMSCommit").length, 4, "each commit tried again");
  assert.equal(stand.beendigungen, 1);
  assert.deepEqual(fehler, []);
  await kontext.close();
});

test("a platform slow to commit loses nothing of the game", async () => {
  const { kontext, plattform, spiel, fehler } = await OeffnePlattform("platform slow", { stoerung: "langsam", dauer: 1500 });
  const versuche = [];
  await Spiele(spiel, ["falsch", "richtig"], versuche);
  await Spiele(spiel, ["richtig"], versuche);
  await spiel.locator("#EndeB").click();
  await spiel.locator("#BilanzP").waitFor();
  const stand = await Pruefer(plattform);
  assert.deepEqual(stand.verstoesse, []);
  ErwarteInteraktionen(stand.uebergeben, versuche);
  assert.equal(stand.uebergeben["cmi.core.lesson_status"], "completed");
  assert.equal(await Sichtbar(spiel, "PlattformL"), false);
  assert.deepEqual(fehler, []);
  await kontext.close();
});

test("the WebAssembly under a type the platform does not know is compiled from its bytes", async () => {
  const { kontext, plattform, spiel, fehler, wasm, konsole } = await OeffnePlattform("platform wasm type",
    { wasmTyp: "document/unknown" });
  await Spiele(spiel, ["richtig"], []);
  assert.equal(wasm.length, 1, "fetched once");
  assert.deepEqual(konsole.filter((t) => /wasm|WebAssembly/i.test(t)), []);
  assert.deepEqual((await Pruefer(plattform)).verstoesse, []);
  assert.deepEqual(fehler, []);
  await kontext.close();
});

test("no WCAG 2.2 AA violation in the platform's frame", async () => {
  const regeln = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa"];
  for (const optionen of [{ viewport: { width: 1280, height: 900 } },
    { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true }]) {
    const { kontext, spiel } = await OeffnePlattform("platform axe", { stoerung: "fehler" },
      { ...optionen, bypassCSP: true });
    await spiel.addScriptTag({ path: paket.resolve("axe-core/axe.min.js") });
    const pruefe = async (zustand) => {
      const ergebnis = await spiel.evaluate((tags) => window.axe.run(document, { runOnly: { type: "tag", values: tags } }), regeln);
      assert.deepEqual(ergebnis.violations.map((v) => `${zustand}: ${v.id} at ${v.nodes.map((n) => n.target).join(", ")}`), []);
    };
    await pruefe("start");
    await Spiele(spiel, ["richtig"], []);
    await pruefe("after a refused commit, with the platform's sentence");
    await spiel.locator("#EndeB").click();
    await spiel.locator("#BilanzP").waitFor();
    await pruefe("the end");
    await kontext.close();
  }
});

test("the package that the package page makes plays in the platform with the teacher's choice", async () => {
  const lehrkraft = await laeuft.browser.newContext();
  const paketseite = await lehrkraft.newPage();
  await paketseite.goto(`${laeuft.server.adresse}spiel/lernpaket.html`);
  await paketseite.waitForSelector("body[data-bereit]", { state: "attached" });
  await paketseite.getByLabel("Stufe 2", { exact: true }).check();
  await paketseite.getByLabel("Plus eine negative Zahl", { exact: true }).check();
  const [download] = await Promise.all([paketseite.waitForEvent("download"),
    paketseite.locator("#ErstellenB").click()]);
  const zip = paket("fflate").unzipSync(new Uint8Array(await readFile(await download.path())));
  await lehrkraft.close();
  for (const [name, bytes] of Object.entries(zip)) {
    const ziel = join(laeuft.plattform.ordner, "paket", name);
    await mkdir(dirname(ziel), { recursive: true });
    await writeFile(ziel, bytes);
  }
  const manifest = new TextDecoder().decode(zip["imsmanifest.xml"]);
  const href = manifest.match(/adlcp:scormtype="sco" href="([^"]*)"/)[1].replaceAll("&amp;", "&");

  const { kontext, plattform, spiel, fehler } = await OeffnePlattform("platform package",
    { start: `paket/${href}` });
  assert.match(spiel.url(), /\/paket\/index\.html\?stufe=2&uebe=plus-negativ$/);
  assert.equal(await Text(spiel, "LevelL"), "2");
  const versuche = [];
  const arten = new Set();
  await Spiele(spiel, ["falsch", "richtig"], versuche, arten);
  await Spiele(spiel, ["richtig"], versuche, arten);
  await Spiele(spiel, ["richtig"], versuche, arten);
  assert.ok(arten.has("plus-negativ"), "the focus is practised");
  const stand = await Pruefer(plattform);
  assert.deepEqual(stand.verstoesse, []);
  assert.equal(stand.commits, 3);
  ErwarteInteraktionen(stand.uebergeben, versuche);
  assert.deepEqual(fehler, []);
  await kontext.close();
});
