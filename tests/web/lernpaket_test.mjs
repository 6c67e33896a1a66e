// SPDX-License-Identifier: GPL-3.0-or-later
// The game as a SCORM 1.2 package: the zip that make scorm writes (its manifest at the root,
// well formed and of the one structure a platform expects, exactly the files it lists, nothing
// that names another host), and the package page for teachers served by nginx: its choices are
// the core's, the zip it makes in the browser carries the choice in its launch and the same files,
// a bad choice makes no package, axe-core finds nothing; and the game of the package, unzipped
// and opened at the manifest's launch, starts with the choice.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cp, mkdir, mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { after, before, test } from "node:test";
import {
  OeffneSeite, paket, Saat, SaeZufall, seitenordner, ServerUndBrowser, Sichtbar, StarteServer,
  Text, Wert, wurzel,
} from "./hilfe.mjs";

const { unzipSync } = paket("fflate");
const laeuft = ServerUndBrowser();

let ordner;
let scorm; // make scorm's package, unzipped: each file's bytes by its path
before(async () => {
  ordner = await mkdtemp(join(tmpdir(), "minurix-lernpaket-"));
  const zip = join(ordner, "minurix-scorm.zip");
  // What make scorm runs.
  execFileSync(process.execPath, [join(wurzel, "web", "lernpaket.mjs"), seitenordner, zip]);
  scorm = unzipSync(new Uint8Array(await readFile(zip)));
});
after(async () => {
  if (ordner) await rm(ordner, { recursive: true, force: true });
});

const manifestname = "imsmanifest.xml";
// The namespace names that the files may carry, which name a vocabulary and fetch nothing.
const namensraeume = {
  manifest: ["http://www.imsproject.org/xsd/imscp_rootv1p1p2",
    "http://www.adlnet.org/xsd/adlcp_rootv1p2"],
  seite: ["http://www.w3.org/2000/svg"],
};

let nummer = 0;
// The answer of xmllint's XPath for the manifest's text; local names, so that the namespaces
// need no prefix.
async function XPath(manifest, ausdruck) {
  const datei = join(ordner, `manifest-${++nummer}.xml`);
  await writeFile(datei, manifest);
  return execFileSync("xmllint", ["--xpath", ausdruck, datei], { encoding: "utf8" });
}
const von = (name) => `*[local-name()='${name}']`;

// What a platform reads of the manifest: well formed, SCORM 1.2, one organization with one item,
// which names the one resource, a SCO with its launch; and the files it lists.
async function LiesManifest(manifest) {
  const datei = join(ordner, `manifest-${++nummer}.xml`);
  await writeFile(datei, manifest);
  execFileSync("xmllint", ["--noout", datei]);
  // xmllint ends the string with a line end.
  const wert = async (ausdruck) => (await XPath(manifest, `string(${ausdruck})`)).replace(/\n$/, "");
  assert.equal(await wert(`/${von("manifest")}/${von("metadata")}/${von("schema")}`), "ADL SCORM");
  assert.equal(await wert(`/${von("manifest")}/${von("metadata")}/${von("schemaversion")}`), "1.2");
  const anzahl = (ausdruck) => wert(`count(${ausdruck})`);
  assert.equal(await anzahl(`//${von("organization")}`), "1");
  assert.equal(await anzahl(`//${von("item")}`), "1");
  assert.equal(await anzahl(`//${von("resource")}`), "1");
  const organisationen = `/${von("manifest")}/${von("organizations")}`;
  assert.equal(await wert(`${organisationen}/@default`),
    await wert(`${organisationen}/${von("organization")}/@identifier`));
  assert.equal(await wert(`${organisationen}/${von("organization")}/${von("item")}/@identifierref`),
    await wert(`/${von("manifest")}/${von("resources")}/${von("resource")}/@identifier`));
  const resource = `/${von("manifest")}/${von("resources")}/${von("resource")}`;
  assert.equal(await wert(`${resource}/@*[local-name()='scormtype']`), "sco");
  assert.equal(await wert(`${resource}/@type`), "webcontent");
  const dateien = (await XPath(manifest, `${resource}/${von("file")}/@href`))
    .split("\n").filter((zeile) => zeile !== "")
    .map((zeile) => zeile.match(/^ href="([^"]*)"$/)[1]);
  return { start: await wert(`${resource}/@href`), dateien };
}

function Adressen(text) {
  return text.match(/https?:\/\/[^\s"'<>)`]*/g) ?? [];
}

test("make scorm: the manifest at the root, one SCO, exactly the files it lists", async () => {
  const namen = Object.keys(scorm);
  assert.ok(namen.includes(manifestname), "the manifest lies at the zip's root");
  const manifest = new TextDecoder().decode(scorm[manifestname]);
  const { start, dateien } = await LiesManifest(manifest);
  assert.equal(start, "index.html", "the game as it starts by itself");
  assert.deepEqual([...dateien].sort(), namen.filter((name) => name !== manifestname).sort(),
    "every file listed is in the zip, and every file of the zip is listed");
  assert.equal(new Set(dateien).size, dateien.length, "each file listed once");
  assert.ok(dateien.includes(start), "the launch is a file of the package");
  for (const name of namen) {
    assert.doesNotMatch(name, /\\|^\/|(^|\/)\.\.(\/|$)/, `${name}: a plain relative path`);
  }
  // The page's files as the build serves them, by the list it wrote, without the teachers'.
  const liste = JSON.parse(await readFile(join(seitenordner, "lernpaket.json"), "utf8"));
  assert.deepEqual([...dateien].sort(), [...liste].sort());
  for (const name of ["index.html", "seite.js", "minurix.wasm", "sw.js",
    "fonts/LiberationSans-Regular.woff2"]) {
    assert.ok(dateien.includes(name), name);
  }
  assert.deepEqual(dateien.filter((name) => /klasse|lernpaket/.test(name)), []);
  for (const name of dateien) {
    assert.ok(Buffer.from(scorm[name]).equals(await readFile(join(seitenordner, name))), name);
  }
  // Nothing names another host: the manifest only its namespaces, the page's files only SVG's.
  assert.deepEqual(Adressen(manifest).filter((a) => !namensraeume.manifest.includes(a)), []);
  for (const name of dateien) {
    const text = Buffer.from(scorm[name]).toString("latin1");
    assert.deepEqual(Adressen(text).filter((a) => !namensraeume.seite.includes(a)), [], name);
  }
});

async function OeffnePaketseite(name) {
  const kontext = await laeuft.browser.newContext();
  const seite = await kontext.newPage();
  const fehler = [];
  seite.on("pageerror", (fehlerbild) => fehler.push(String(fehlerbild)));
  seite.on("console", (meldung) => {
    if (meldung.type() === "error" || meldung.type() === "warning") fehler.push(meldung.text());
  });
  seite.fehler = fehler;
  await seite.goto(`${laeuft.server.adresse}lernpaket.html`);
  await seite.waitForSelector("body[data-bereit]", { state: "attached" });
  console.log(`package page: ${name}`);
  return { kontext, seite };
}

// The package that the page hands to the browser's download, unzipped.
async function LadeHerunter(seite, knopf) {
  const [download] = await Promise.all([seite.waitForEvent("download"), knopf()]);
  assert.equal(download.suggestedFilename(), "minurix-scorm.zip");
  const zip = unzipSync(new Uint8Array(await readFile(await download.path())));
  await seite.waitForFunction(() => document.getElementById("MeldungL").textContent !== "");
  assert.equal(await Text(seite, "MeldungL"), "Das Lernpaket ist heruntergeladen: minurix-scorm.zip");
  return zip;
}

test("the package page offers the core's levels and kinds, and packs the choice in its launch", async () => {
  const { kontext, seite } = await OeffnePaketseite("choices");
  const werte = (name) => seite.locator(`input[name="${name}"]`).evaluateAll(
    (eingaben) => eingaben.map((e) => [e.type, e.value, e.labels[0].textContent, e.checked]));
  assert.deepEqual(await werte("stufe"), ["1", "2", "3", "4"].map(
    (stufe, i) => ["radio", stufe, `Stufe ${stufe}`, i === 0]));
  assert.deepEqual(await werte("uebe"), [
    ["checkbox", "vorzeichenregel", "Die Vorzeichenregel", false],
    ["checkbox", "minus-negativ", "Minus eine negative Zahl", false],
    ["checkbox", "plus-negativ", "Plus eine negative Zahl", false],
    ["checkbox", "reihenfolge", "Die Rechenreihenfolge", false],
  ]);

  const faelle = [
    { stufe: "Stufe 3", arten: ["Minus eine negative Zahl", "Die Rechenreihenfolge"], ohne: false,
      start: "index.html?stufe=3&uebe=minus-negativ,reihenfolge" },
    { stufe: "Stufe 1", arten: [], ohne: true, start: "index.html?ohne-uebung" },
    { stufe: "Stufe 1", arten: [], ohne: false, start: "index.html" },
    { stufe: "Stufe 4", arten: ["Die Vorzeichenregel", "Plus eine negative Zahl"], ohne: true,
      start: "index.html?stufe=4&uebe=vorzeichenregel,plus-negativ&ohne-uebung" },
  ];
  const scormManifest = new TextDecoder().decode(scorm[manifestname]);
  for (const fall of faelle) {
    await seite.getByLabel(fall.stufe, { exact: true }).check();
    for (const [, , name] of await werte("uebe")) {
      await seite.getByLabel(name, { exact: true }).setChecked(fall.arten.includes(name));
    }
    await seite.locator("#OhneUebungE").setChecked(fall.ohne);
    const zip = await LadeHerunter(seite, () => seite.locator("#ErstellenB").click());
    const manifest = new TextDecoder().decode(zip[manifestname]);
    const { start } = await LiesManifest(manifest);
    assert.equal(start, fall.start);
    // The same manifest as make scorm's but for the launch, and the same files, byte for byte.
    assert.equal(manifest, scormManifest.replace('href="index.html"',
      `href="${fall.start.replace(/&/g, "&amp;")}"`));
    assert.deepEqual(Object.keys(zip).sort(), Object.keys(scorm).sort());
    for (const name of Object.keys(scorm).filter((n) => n !== manifestname)) {
      assert.ok(Buffer.from(zip[name]).equals(Buffer.from(scorm[name])), name);
    }
  }
  assert.deepEqual(seite.fehler, []);
  await kontext.close();
});

test("the package page by keyboard alone", async () => {
  const { kontext, seite } = await OeffnePaketseite("keyboard");
  await seite.locator("#Stufe1E").focus();
  await seite.keyboard.press("ArrowRight");
  await seite.keyboard.press("Tab");
  assert.equal(await seite.evaluate(() => document.activeElement.id), "Uebe-vorzeichenregelE");
  await seite.keyboard.press("Space");
  for (let i = 0; i < 5; ++i) await seite.keyboard.press("Tab");
  assert.equal(await seite.evaluate(() => document.activeElement.id), "ErstellenB");
  const zip = await LadeHerunter(seite, () => seite.keyboard.press("Enter"));
  const { start } = await LiesManifest(new TextDecoder().decode(zip[manifestname]));
  assert.equal(start, "index.html?stufe=2&uebe=vorzeichenregel");
  await kontext.close();
});

test("a bad choice makes no package: the core names it, and nothing is fetched", async () => {
  const woerter = "vorzeichenregel, minus-negativ, plus-negativ";
  // A page whose controls were changed under it, as by the browser's tools.
  const faelle = [
    [() => { const e = document.getElementById("Stufe4E"); e.value = "5"; e.checked = true; },
      "stufe nimmt eine Stufe von 1 bis 4, nicht \u201e5\u201c"],
    [() => { const e = document.getElementById("Stufe2E"); e.value = "2&ohne-uebung"; e.checked = true; },
      "stufe nimmt eine Stufe von 1 bis 4, nicht \u201e2&ohne-uebung\u201c"],
    [() => { document.getElementById("Stufe1E").checked = false; },
      "stufe braucht eine Stufe von 1 bis 4"],
    [() => { const e = document.getElementById("Uebe-minus-negativE"); e.value = "minus"; e.checked = true; },
      `uebe kennt \u201eminus\u201c nicht; es gibt ${woerter} und reihenfolge`],
    [() => { const e = document.getElementById("Uebe-reihenfolgeE"); e.value = ""; e.checked = true; },
      `uebe braucht eine Art: ${woerter} oder reihenfolge`],
  ];
  for (const [aendere, meldung] of faelle) {
    const { kontext, seite } = await OeffnePaketseite(meldung);
    const geholt = [];
    seite.on("request", (anfrage) => geholt.push(anfrage.url()));
    let heruntergeladen = false;
    seite.on("download", () => { heruntergeladen = true; });
    await seite.evaluate(aendere);
    await seite.locator("#ErstellenB").click();
    assert.equal(await Text(seite, "MeldungL"), meldung);
    assert.deepEqual(geholt, [], meldung);
    assert.equal(heruntergeladen, false, meldung);
    await kontext.close();
  }
});

test("the package's game, unzipped and opened at its launch, starts with the choice", async () => {
  const { kontext, seite } = await OeffnePaketseite("the game of a package");
  await seite.getByLabel("Stufe 3", { exact: true }).check();
  await seite.getByLabel("Minus eine negative Zahl", { exact: true }).check();
  await seite.getByLabel("Die Rechenreihenfolge", { exact: true }).check();
  const zip = await LadeHerunter(seite, () => seite.locator("#ErstellenB").click());
  await kontext.close();
  const { start } = await LiesManifest(new TextDecoder().decode(zip[manifestname]));
  const entpackt = join(ordner, "entpackt");
  for (const [name, bytes] of Object.entries(zip)) {
    await mkdir(dirname(join(entpackt, name)), { recursive: true });
    await writeFile(join(entpackt, name), bytes);
  }
  const server = await StarteServer(entpackt);
  try {
    const spiel = await laeuft.browser.newContext();
    await SaeZufall(spiel, Saat("the game of a package"));
    const s = await OeffneSeite(spiel, server.adresse + start);
    assert.equal(await s.locator("#FehlerP").isVisible(), false);
    assert.equal(await Text(s, "LevelL"), "3");
    assert.equal(await Text(s, "PunkteL"), "25");
    const gesehen = [];
    // Large values at level 3 may win the game within fewer exercises.
    for (let i = 0; i < 3 && !(await Sichtbar(s, "superP")); ++i) {
      await s.locator("#AufgabeB").click();
      gesehen.push(await Text(s, "BaumL"));
      await s.locator("#ErgebnisE").fill(String(Wert(await Text(s, "TermL"))));
      await s.locator("#CheckB").click();
    }
    // Two of three exercises practise the focus, its kinds taking turns; of two, at least one.
    const fokus = ["\u00dcbung: Die Rechenreihenfolge", "\u00dcbung: Minus eine negative Zahl"];
    const uebungen = gesehen.filter((text) => text !== "Termbaum").sort();
    if (gesehen.length === 3) {
      assert.deepEqual(uebungen, fokus, gesehen.join(" | "));
    } else {
      assert.ok(uebungen.length >= 1 && uebungen.every((text) => fokus.includes(text)),
        gesehen.join(" | "));
    }
    assert.deepEqual(s.fehler, []);
    await spiel.close();
  } finally {
    await server.Beende();
  }
});

// A teacher's device that played the game keeps its files in the service worker; the package
// takes them as the server has them now, also where the server has changed one since.
test("the package page packs the server's files, not those that the service worker kept", async () => {
  const kopie = join(ordner, "kopie");
  await cp(seitenordner, kopie, { recursive: true });
  const server = await StarteServer(kopie);
  try {
    const kontext = await laeuft.browser.newContext();
    const spiel = await OeffneSeite(kontext, server.adresse);
    await spiel.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (navigator.serviceWorker.controller === null) {
        await new Promise((fertig) =>
          navigator.serviceWorker.addEventListener("controllerchange", fertig, { once: true }));
      }
    });
    const text = join(kopie, "minurix.txt");
    const neu = `${await readFile(text, "utf8")}\nNach dem Besuch geändert.\n`;
    await writeFile(text, neu);
    const seite = await kontext.newPage();
    await seite.goto(`${server.adresse}lernpaket.html`);
    await seite.waitForSelector("body[data-bereit]", { state: "attached" });
    assert.equal(await seite.evaluate(() => navigator.serviceWorker.controller !== null), true,
      "the worker controls the package page");
    const zip = await LadeHerunter(seite, () => seite.locator("#ErstellenB").click());
    assert.equal(new TextDecoder().decode(zip["minurix.txt"]), neu);
    await kontext.close();
  } finally {
    await server.Beende();
  }
});

test("the class overview links the package page", async () => {
  const kontext = await laeuft.browser.newContext();
  const seite = await kontext.newPage();
  await seite.goto(`${laeuft.server.adresse}klasse.html`);
  await seite.getByRole("link", { name: "Lernpaket f\u00fcr die Lernplattform erstellen" }).click();
  await seite.waitForSelector("body[data-bereit]", { state: "attached" });
  assert.equal(await seite.title(), "Minurix \u2013 Lernpaket erstellen");
  await kontext.close();
});

test("no WCAG 2.2 AA violation on the package page", async () => {
  const regeln = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa"];
  for (const viewport of [{ width: 1280, height: 900 }, { width: 390, height: 844 }]) {
    const kontext = await laeuft.browser.newContext({ viewport, bypassCSP: true });
    const seite = await kontext.newPage();
    await seite.goto(`${laeuft.server.adresse}lernpaket.html`);
    await seite.waitForSelector("body[data-bereit]", { state: "attached" });
    await seite.addScriptTag({ path: paket.resolve("axe-core/axe.min.js") });
    const pruefe = async (zustand) => {
      const ergebnis = await seite.evaluate(
        (tags) => window.axe.run(document, { runOnly: { type: "tag", values: tags } }), regeln);
      assert.deepEqual(ergebnis.violations.map((v) =>
        `${viewport.width}, ${zustand}: ${v.id} (${v.impact}) at ${v.nodes.map((n) => n.target).join(", ")}`), []);
      assert.ok(ergebnis.passes.length > 0);
    };
    await pruefe("the choices");
    await seite.getByLabel("Stufe 2", { exact: true }).check();
    await seite.getByLabel("Plus eine negative Zahl", { exact: true }).check();
    await LadeHerunter(seite, () => seite.locator("#ErstellenB").click());
    await pruefe("the package downloaded");
    await kontext.close();
  }
});
