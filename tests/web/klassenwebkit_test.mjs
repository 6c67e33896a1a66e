// SPDX-License-Identifier: GPL-3.0-or-later
// A class's link in WebKit, the engine of every browser on an iPad, against the real class
// server behind the shipped nginx block: the pupil picks her name, plays, and the report, kept
// in the device's IndexedDB first, reaches the teacher's live rows; the next visit goes straight
// to the game. Runs under a virtual X server of its own (scripts/mit-anzeige).
import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import { after, before, test } from "node:test";
import { seitenordner, StarteServer, Wert } from "./hilfe.mjs";
import { StarteWebKit } from "./webkit.mjs";

// The release build makes the program; without it the test is skipped, but never in CI.
const programm = process.env.MINURIX_KLASSENRAUM ?? "";
const ohneServer = existsSync(programm)
  ? false : `the class server ${programm || "(MINURIX_KLASSENRAUM)"} is not built`;
assert.ok(!(ohneServer && process.env.CI), ohneServer);

const laeuft = {};
before(async () => {
  if (ohneServer) return;
  const hilfe = await import("../klassenserver/klassenraum.mjs");
  laeuft.hilfe = hilfe;
  laeuft.daten = await hilfe.Datenordner();
  assert.equal((await hilfe.Lehrkraft(laeuft.daten.ordner, "frau-k", "ein langes Passwort")).code, 0);
  laeuft.klassenraum = await hilfe.StarteServer(laeuft.daten.ordner);
  laeuft.server = await StarteServer(seitenordner, `127.0.0.1:${laeuft.klassenraum.port}`);
  laeuft.webkit = await StarteWebKit();
});
after(async () => {
  await laeuft.webkit?.Beende();
  await laeuft.server?.Beende();
  await laeuft.klassenraum?.Beende();
  await laeuft.daten?.Weg();
});

test("WebKit: a pupil picks her name, plays, and the teacher's row shows the verdict",
  { skip: ohneServer }, async () => {
    const { Lehrerin, Live } = laeuft.hilfe;
    const lehrerin = await new Lehrerin(laeuft.klassenraum.adresse).Anmelden("frau-k", "ein langes Passwort");
    const klasse = await lehrerin.NeueKlasse("7b", ["Ada", "Björn"]);
    const webkit = laeuft.webkit;
    await webkit.Oeffne(`${laeuft.server.adresse}?klasse=${klasse.zugang}`);
    await webkit.Warte(`document.querySelectorAll("#NamenL button").length === 2`);
    const id = await webkit.Werte(`return [...document.querySelectorAll("#NamenL button")]
      .find((knopf) => knopf.textContent === "Ada").id`);
    await webkit.Klicke(`#${id}`);
    await webkit.Warte(`"bereit" in document.body.dataset`);
    await webkit.Klicke("#AufgabeB");
    const term = await webkit.Werte(`return document.getElementById("TermL").textContent`);
    await webkit.Werte(`document.getElementById("ErgebnisE").value = arguments[0]`, String(Wert(term)));
    await webkit.Klicke("#CheckB");
    // Said only once the server has taken the report.
    await webkit.Warte(`document.getElementById("KlassenstandL").textContent ===
      "Alle Ergebnisse sind beim Klassenserver angekommen."`);
    const live = await Live(lehrerin, klasse.id);
    const zeilen = await live.Naechstes("klasse");
    await live.Schliesse();
    assert.deepEqual(zeilen.map((zeile) => [zeile.name, zeile.letzte]), [["Ada", "r"], ["Björn", ""]]);
    // The next visit goes straight to the game.
    await webkit.LadeNeu();
    await webkit.Warte(`"bereit" in document.body.dataset`);
    assert.equal(await webkit.Werte(`return document.getElementById("NamenP").hidden`), true);
    assert.equal(await webkit.Werte(`return document.getElementById("KlassenwerL").textContent`),
      "Du spielst als Ada in der Klasse 7b.");
  });
