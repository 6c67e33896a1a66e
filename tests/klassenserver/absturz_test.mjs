// SPDX-License-Identifier: GPL-3.0-or-later
// The server killed outright while several pupils' devices send reports: after a restart on
// the same folder, every report it had acknowledged is there, exactly once.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { join } from "node:path";
import { test } from "node:test";
import { Bericht, Datenordner, Geraet, Lehrerin, Lehrkraft, StarteServer } from "./klassenraum.mjs";

const geraete = 6;
const jeAnfrage = 5;
// Acknowledged reports before the kill; the devices keep sending while it comes.
const vorDemAbsturz = 300;

test("every acknowledged report survives SIGKILL exactly once", async () => {
  const daten = await Datenordner();
  let server;
  try {
    assert.equal((await Lehrkraft(daten.ordner, "Anna", "Annas Passwort")).code, 0);
    server = await StarteServer(daten.ordner);
    const anna = await new Lehrerin(server.adresse).Anmelden("Anna", "Annas Passwort");
    const namen = Array.from({ length: geraete }, (_, i) => `Kind ${i + 1}`);
    const klasse = await anna.NeueKlasse("Last", namen);
    const kinder = await Promise.all(namen.map((name) => Geraet(server.adresse, klasse.zugang, name)));

    const gesendet = kinder.map(() => []);
    const bestaetigt = new Set();
    let getoetet;
    const sender = kinder.map(async (kind, k) => {
      for (;;) {
        const berichte = Array.from({ length: jeAnfrage }, (_, i) => Bericht(i % 2 ? ["10"] : ["1", "10"]));
        gesendet[k].push(...berichte);
        let ergebnisse;
        try {
          const antwort = await kind.Sende(berichte);
          if (antwort.status !== 200) throw new Error(`status ${antwort.status}`);
          ({ ergebnisse } = await antwort.json());
        } catch {
          // The server is gone: what came back before this is what counts.
          assert.ok(getoetet, "a request failed while the server ran");
          return;
        }
        for (const ergebnis of ergebnisse) {
          assert.notEqual(ergebnis.status, "abgelehnt", ergebnis.grund);
          bestaetigt.add(ergebnis.id);
        }
        if (bestaetigt.size >= vorDemAbsturz && !getoetet) {
          getoetet = server.Toete();
        }
      }
    });
    await Promise.all(sender);
    assert.equal((await getoetet).signal, "SIGKILL");

    server = await StarteServer(daten.ordner);
    for (const kind of kinder) kind.adresse = server.adresse;
    const datei = join(daten.ordner, "minurix.sqlite");
    // Every report is sent again: the acknowledged ones must all be there already.
    for (const [k, kind] of kinder.entries()) {
      for (let i = 0; i < gesendet[k].length; i += 50) {
        const antwort = await kind.Sende(gesendet[k].slice(i, i + 50));
        assert.equal(antwort.status, 200);
        for (const ergebnis of (await antwort.json()).ergebnisse) {
          if (bestaetigt.has(ergebnis.id)) assert.equal(ergebnis.status, "doppelt", ergebnis.id);
        }
      }
    }
    assert.equal((await server.Beende()).code, 0);
    // And each is stored once: as many rows as reports sent, each id once.
    const alle = gesendet.flat().length;
    const [zeilen, ids] = execFileSync("sqlite3", [datei, "SELECT count(*), count(DISTINCT id) FROM ereignis"], { encoding: "utf8" })
      .trim().split("|").map(Number);
    assert.equal(zeilen, alle);
    assert.equal(ids, alle);
  } finally {
    server?.prozess.kill("SIGKILL");
    await daten.Weg();
  }
});
