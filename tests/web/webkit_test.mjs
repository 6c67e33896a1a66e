// SPDX-License-Identifier: GPL-3.0-or-later
// The pages in WebKit, Debian's WebKitGTK driven through its WebDriver: the class overview served
// by nginx and opened from disk starts its core and reads a results file under the page's own
// policy, the game starts and poses an exercise, and the policy refuses a picture from another
// host, from disk too. Runs under a virtual X server of its own (scripts/mit-anzeige).
import assert from "node:assert/strict";
import { dirname, join } from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath, pathToFileURL } from "node:url";
import { seitenordner, StarteServer } from "./hilfe.mjs";
import { StarteWebKit } from "./webkit.mjs";

const klasse = join(dirname(fileURLToPath(import.meta.url)), "klasse");

let server;
let webkit;

before(async () => {
  server = await StarteServer();
  webkit = await StarteWebKit();
});

after(async () => {
  await webkit?.Beende();
  await server?.Beende();
});

// Until the body carries the mark that the page sets when it is done.
const WarteAufMarke = (marke) => webkit.Warte(`"${marke}" in document.body.dataset`);

// A picture from another host than the page's ("localhost" is not the server's 127.0.0.1) is
// refused, as a violation of img-src: by each of the header's and the meta element's policies
// where the server sends one.
async function PruefeFremdesBild() {
  const { geladen, verstoesse } = await webkit.WerteSpaeter(`const [quelle, fertig] = arguments;
    const verstoesse = [];
    document.addEventListener("securitypolicyviolation",
      (ereignis) => verstoesse.push(ereignis.violatedDirective));
    const bild = new Image();
    bild.onload = () => fertig({ geladen: true, verstoesse });
    bild.onerror = () => setTimeout(() => fertig({ geladen: false, verstoesse }), 0);
    bild.src = quelle;`, `${server.adresse.replace("127.0.0.1", "localhost")}minurix.svg`);
  assert.equal(geladen, false);
  assert.ok(verstoesse.length > 0, "no violation reported");
  assert.deepEqual(new Set(verstoesse), new Set(["img-src"]));
}

const herkuenfte = {
  nginx: () => `${server.adresse}klasse.html`,
  datei: () => pathToFileURL(join(seitenordner, "klasse.html")).href,
};

for (const [herkunft, seite] of Object.entries(herkuenfte)) {
  test(`${herkunft}: the class overview reads a results file under its policy`, async () => {
    await webkit.Oeffne(seite());
    await WarteAufMarke("bereit");
    // The driver types a path only into a field that is shown; the page hides it behind its
    // button.
    await webkit.Werte("document.getElementById('DateienE').hidden = false;");
    await webkit.Dateien("#DateienE", [join(klasse, "ergebnisse.csv")]);
    await WarteAufMarke("gezeigt");
    const namen = await webkit.Werte(`return Array.from(
      document.querySelectorAll("#KoerperT tr:not(.verlaufzeile) th"), (zelle) => zelle.textContent);`);
    assert.deepEqual(namen, ["anna", "carla", "deniz", "emil", "greta"]);
  });

  test(`${herkunft}: the policy refuses a picture from another host`, async () => {
    await webkit.Oeffne(seite());
    await WarteAufMarke("bereit");
    await PruefeFremdesBild();
  });
}

test("nginx: the game starts under its policy", async () => {
  await webkit.Oeffne(server.adresse);
  await WarteAufMarke("bereit");
  await webkit.Klicke("#AufgabeB");
  // The explanation comes in after the game has started.
  await webkit.Warte('document.getElementById("DokuM").value !== ""');
  const [erklaerung, zahl] = await webkit.Werte(`return [document.getElementById("DokuM").value,
    document.getElementById("aL").textContent];`);
  assert.match(erklaerung, /Minurix/);
  assert.match(zahl, /\d/);
  await PruefeFremdesBild();
});
