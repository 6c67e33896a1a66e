// SPDX-License-Identifier: GPL-3.0-or-later
// The class overview on a teacher's tablet held upright and across and on a phone, in Chromium
// and in WebKit, the engine of every browser on an iPad: at 768 x 1024, 1024 x 768 and
// 390 x 844 the page never scrolls sideways, the table's columns beyond the screen scroll within
// it while the names stay in view, and the sort headings keep their dotted underline; axe-core
// finds no violation of WCAG 2.2 AA at these sizes. And in WebKit the files made to annoy the
// teacher are shown as in Chromium (klasse_test.mjs). WebKit needs a display: the suite runs
// under scripts/mit-anzeige.
import assert from "node:assert/strict";
import { mkdtemp, readdir, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath, pathToFileURL } from "node:url";
import { paket, seitenordner, ServerUndBrowser } from "./hilfe.mjs";
import { gut, Stoerdateien } from "./stoerdateien.mjs";
import { StarteWebKit } from "./webkit.mjs";

const laeuft = ServerUndBrowser();
const klasse = join(dirname(fileURLToPath(import.meta.url)), "klasse");
const groessen = [[768, 1024], [1024, 768], [390, 844]];

async function Dateien(ordner) {
  const eintraege = await readdir(ordner, { withFileTypes: true, recursive: true });
  return eintraege.filter((e) => e.isFile()).map((e) => join(e.parentPath ?? e.path, e.name)).sort();
}

// What the page's layout comes to, the table scrolled to its right end; the same script in
// both browsers.
const messung = `
  const rolle = document.getElementById("TabelleR");
  rolle.scrollLeft = rolle.scrollWidth;
  const rahmen = rolle.getBoundingClientRect();
  const zeile = document.querySelector("#KoerperT tr");
  const name = zeile.querySelector("th").getBoundingClientRect();
  const letzte = zeile.lastElementChild.getBoundingClientRect();
  const stil = getComputedStyle(document.querySelector("#KopfZ button"));
  return {
    seite: [document.documentElement.scrollWidth, document.documentElement.clientWidth],
    tabelle: [rolle.scrollWidth, rolle.clientWidth],
    nameLinks: Math.round(name.left - rahmen.left),
    letzteRechts: Math.round(rahmen.right - letzte.right),
    linie: stil.textDecorationLine,
    art: stil.textDecorationStyle,
  };`;

function Pruefe(browser, [breite, hoehe], bild) {
  const wo = `${browser} at ${breite} x ${hoehe}: ${JSON.stringify(bild)}`;
  assert.equal(bild.seite[0], bild.seite[1], `${wo}: the page scrolls sideways`);
  assert.ok(bild.tabelle[1] <= breite, wo);
  // Scrolled to its right end, the name is still at the left edge and the last column whole.
  assert.ok(Math.abs(bild.nameLinks) <= 1, `${wo}: the names leave the view`);
  assert.ok(bild.letzteRechts >= -1, `${wo}: the last column is cut`);
  assert.equal(bild.linie, "underline", wo);
  assert.equal(bild.art, "dotted", wo);
}

test("Chromium: the overview fits a tablet and a phone, with no WCAG 2.2 AA violation", async () => {
  const dateien = await Dateien(klasse);
  for (const [breite, hoehe] of groessen) {
    // The test's own script goes in beside the page's policy, which admits only the page's.
    const kontext = await laeuft.browser.newContext({ viewport: { width: breite, height: hoehe },
      hasTouch: true, isMobile: true, bypassCSP: true });
    const seite = await kontext.newPage();
    await seite.goto(`${laeuft.server.adresse}klasse.html`);
    await seite.waitForSelector("body[data-bereit]", { state: "attached" });
    await seite.locator("#DateienE").setInputFiles(dateien);
    await seite.waitForSelector("body[data-gezeigt]", { state: "attached" });
    await seite.getByLabel("alle", { exact: true }).check();
    await seite.waitForSelector("body[data-gezeigt]", { state: "attached" });
    Pruefe("Chromium", [breite, hoehe], await seite.evaluate(`(() => {${messung}})()`));
    await seite.addScriptTag({ path: paket.resolve("axe-core/axe.min.js") });
    const ergebnis = await seite.evaluate(() => window.axe.run(document, { runOnly: { type: "tag",
      values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa"] } }));
    assert.deepEqual(ergebnis.violations.map((v) =>
      `${breite} x ${hoehe}: ${v.id} at ${v.nodes.map((k) => k.target).join(", ")}`), []);
    await kontext.close();
  }
});

const ohneAnzeige = process.env.DISPLAY ? false : "WebKit needs a display: run under scripts/mit-anzeige";
let webkit;
before(async () => {
  if (!ohneAnzeige) webkit = await StarteWebKit();
});
after(async () => webkit?.Beende());

// MiniBrowser's window is never narrower than its bar of buttons, some 450 pixels: the phone's
// width is a frame of that size, the overview opened from disk in it, as a teacher may open it.
async function Rahmenseite(ordner, breite, hoehe) {
  const seite = join(ordner, "rahmen.html");
  await writeFile(seite, "<!DOCTYPE html><html><body style=\"margin:0\">" +
    `<iframe id="rahmen" src="${pathToFileURL(join(seitenordner, "klasse.html")).href}" ` +
    `width="${breite}" height="${hoehe}" style="border:0"></iframe></body></html>`);
  return pathToFileURL(seite).href;
}

test("WebKit: the overview fits a tablet and a phone", { skip: ohneAnzeige }, async () => {
  const dateien = await Dateien(klasse);
  const ordner = await mkdtemp(join(tmpdir(), "minurix-tablett-"));
  try {
    for (const groesse of groessen) {
      const [breite, hoehe] = groesse;
      await webkit.Groesse(Math.max(breite, 768), hoehe);
      if (breite < 768) {
        await webkit.Oeffne(await Rahmenseite(ordner, breite, hoehe));
        await webkit.InRahmen("#rahmen");
      } else {
        await webkit.Oeffne(`${laeuft.server.adresse}klasse.html`);
      }
      await webkit.Warte("document.body.dataset.bereit !== undefined");
      await webkit.Dateien("#DateienE", dateien);
      await webkit.Warte("document.body.dataset.gezeigt !== undefined");
      await webkit.Werte("document.getElementById('Zeitraum2E').click()");
      await webkit.Warte("document.body.dataset.gezeigt !== undefined");
      assert.equal(await webkit.Werte("return innerWidth"), breite);
      Pruefe("WebKit", groesse, await webkit.Werte(messung));
    }
  } finally {
    await rm(ordner, { recursive: true, force: true });
  }
});

// The files made to annoy the teacher in WebKit too, each beside a good file's pupil.
test("WebKit: files that would annoy the teacher, each shown beside a good one", { skip: ohneAnzeige }, async () => {
  const ordner = await mkdtemp(join(tmpdir(), "minurix-stoerung-"));
  try {
    const [x, viele, lang] = await Stoerdateien(ordner);
    await webkit.Groesse(1024, 768);
    const zeige = async (datei) => {
      await webkit.Oeffne(`${laeuft.server.adresse}klasse.html`);
      await webkit.Warte("document.body.dataset.bereit !== undefined");
      await webkit.Werte("window.fehler = []; addEventListener('error', (e) => fehler.push(e.message))");
      await webkit.Dateien("#DateienE", [datei, gut]);
      await webkit.Warte("document.body.dataset.gezeigt !== undefined");
      return webkit.Werte(`return {
        namen: Array.from(document.querySelectorAll("#KoerperT th"), (z) => z.textContent),
        befunde: Array.from(document.querySelectorAll("#BefundL li"), (z) => z.textContent),
        hinweis: document.getElementById("TabellenhinweisL").textContent,
        fehler,
      }`);
    };
    const kaputt = await zeige(x);
    assert.deepEqual(kaputt.namen, ["anna"]);
    assert.equal(kaputt.befunde.length, 21);
    assert.equal(kaputt.befunde[20], "x.csv: und 129.980 weitere Zeilen, die keine Datens\u00e4tze sind.");
    assert.deepEqual(kaputt.fehler, []);
    const vieleNamen = await zeige(viele);
    assert.equal(vieleNamen.namen.length, 1000);
    assert.equal(vieleNamen.namen[0], "anna");
    assert.match(vieleNamen.hinweis, /^Die Tabelle zeigt die ersten 1\.000 der 70\.001 /);
    assert.deepEqual(vieleNamen.fehler, []);
    const langerName = await zeige(lang);
    assert.deepEqual(langerName.namen, ["anna", `${"n".repeat(64)}\u2026`]);
    assert.deepEqual(langerName.fehler, []);
  } finally {
    await rm(ordner, { recursive: true, force: true });
  }
});
