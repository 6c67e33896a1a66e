// SPDX-License-Identifier: GPL-3.0-or-later
// The class server behind nginx with the shipped server block, on a Unix socket: the API goes
// through with the page's headers once each, only nginx's word on the client's address counts,
// the live stream is not held back, and a server that is down is a reason in JSON.
import assert from "node:assert/strict";
import { mkdir, writeFile } from "node:fs/promises";
import { join } from "node:path";
import { after, before, test } from "node:test";
import {
  Bericht, Datenordner, Geraet, Lehrerin, Lehrkraft, Live, StarteNginx, StarteServer,
} from "./klassenraum.mjs";

let daten;
let server;
let nginx;
before(async () => {
  daten = await Datenordner();
  const seite = join(daten.ordner, "seite");
  await mkdir(seite);
  await writeFile(join(seite, "index.html"), "<!doctype html><title>Minurix</title>\n");
  assert.equal((await Lehrkraft(join(daten.ordner, "daten"), "Anna", "Annas Passwort")).code, 0);
  const socket = join(daten.ordner, "klassenraum.sock");
  server = await StarteServer(join(daten.ordner, "daten"), socket);
  nginx = await StarteNginx(seite, `unix:${socket}`);
});
after(async () => {
  await nginx?.Beende();
  await server?.Beende();
  await daten?.Weg();
});

function Anmeldung(passwort, kopf = {}, name = "Anna") {
  return fetch(`${nginx.adresse}/api/anmeldung`, {
    method: "POST",
    headers: { "content-type": "application/json", ...kopf },
    body: JSON.stringify({ name, passwort }),
  });
}

test("the API's answers come through with the page's headers, each once", async () => {
  const seite = await fetch(`${nginx.adresse}/`);
  const antwort = await Anmeldung("Annas Passwort", { origin: nginx.adresse });
  assert.equal(antwort.status, 200);
  assert.equal(antwort.headers.get("content-type"), "application/json");
  assert.equal(antwort.headers.get("cache-control"), "no-store");
  assert.equal(antwort.headers.get("x-content-type-options"), "nosniff");
  assert.equal(antwort.headers.get("content-security-policy"),
    seite.headers.get("content-security-policy"));
  // Reached without TLS, the cookie is not marked for TLS only.
  assert.doesNotMatch(antwort.headers.getSetCookie()[0], /Secure/);
  const fehlt = await fetch(`${nginx.adresse}/api/gibtsnicht`);
  assert.equal(fehlt.status, 404);
  assert.ok((await fehlt.json()).fehler);
});

test("the live stream passes each row on as it comes", async () => {
  const anna = await new Lehrerin(nginx.adresse).Anmelden("Anna", "Annas Passwort");
  const klasse = await anna.NeueKlasse("9a", ["Ada"]);
  const ada = await Geraet(nginx.adresse, klasse.zugang, "Ada");
  const live = await Live(anna, klasse.id);
  assert.equal(live.antwort.headers.get("content-type"), "text/event-stream");
  await live.Naechstes("klasse");
  assert.equal((await ada.Sende([Bericht()])).status, 200);
  let zeile = await live.Naechstes("zeile");
  while (zeile.letzte === "") zeile = await live.Naechstes("zeile");
  assert.equal(zeile.letzte, "r");
  await live.Schliesse();
});

// Run last: it holds up every login from this machine.
test("an address that the client claims for itself does not escape the throttle", async () => {
  for (let i = 0; i < 5; ++i) {
    const antwort = await Anmeldung("falsch", { "x-forwarded-for": `10.9.0.${i}` }, `Konto ${i}`);
    assert.equal(antwort.status, 401);
  }
  // nginx names the address it saw, the same for all of them: the right password of an account
  // that never failed waits too.
  const antwort = await Anmeldung("Annas Passwort", { "x-forwarded-for": "10.9.1.1" });
  assert.equal(antwort.status, 429);
});

test("with the server down the API answers 503 with a reason", async () => {
  await server.Beende();
  server = undefined;
  const antwort = await fetch(`${nginx.adresse}/api/ich`);
  assert.equal(antwort.status, 503);
  assert.match((await antwort.json()).fehler, /Klassenserver/);
});
