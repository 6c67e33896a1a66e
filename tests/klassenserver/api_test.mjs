// SPDX-License-Identifier: GPL-3.0-or-later
// The class server's HTTP interface against the real program and its SQLite file: the teacher's
// login with its cookie and throttle, the protection against cross-site requests, classes that
// only their teacher sees, the pupil's device token, reports stored once or refused with the
// reason, revoked devices, every kind of malformed request, and the live stream.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { once } from "node:events";
import { join } from "node:path";
import { after, before, test } from "node:test";
import {
  Aufruf, Bericht, Datenordner, Geraet, Json, Lehrerin, Lehrkraft, Live, Roh, StarteServer,
} from "./klassenraum.mjs";

let daten;
let server;
before(async () => {
  daten = await Datenordner();
  for (const name of ["Anna", "Bert", "Cora"]) {
    const { code, ausgabe } = await Lehrkraft(daten.ordner, name, `${name}s Passwort`);
    assert.equal(code, 0, ausgabe);
  }
  server = await StarteServer(daten.ordner);
});
after(async () => {
  const { code } = (await server?.Beende()) ?? {};
  assert.equal(code ?? 0, 0);
  await daten?.Weg();
});

function Anmeldung(name, passwort, kopf = {}) {
  return fetch(`${server.adresse}/api/anmeldung`, {
    method: "POST",
    headers: { "content-type": "application/json", ...kopf },
    body: JSON.stringify({ name, passwort }),
  });
}

test("the command line makes a teacher only with the same password twice", async () => {
  const faelle = [
    ["Dora", "ein Passwort", "ein anderes", 1, /nicht gleich/],
    ["Dora", "kurz", "kurz", 1, /mindestens 8/],
    ["", "langes Passwort", "langes Passwort", 2, /Name der Lehrkraft/],
    ["Dora", "Doras Passwort", "Doras Passwort", 0, /angelegt/],
    ["Dora", "Doras neues Passwort", "Doras neues Passwort", 0, /neu gesetzt/],
  ];
  for (const [name, passwort, wieder, status, meldung] of faelle) {
    const { code, ausgabe } = await Lehrkraft(daten.ordner, name, passwort, wieder);
    assert.equal(code, status, ausgabe);
    assert.match(ausgabe, meldung);
  }
  assert.equal((await Anmeldung("Dora", "Doras Passwort")).status, 401);
  assert.equal((await Anmeldung("Dora", "Doras neues Passwort")).status, 200);
});

test("a command line the program cannot work with ends it with status 2 and the reason", async () => {
  const faelle = [
    [["--help"], 0, /^Aufruf: minurix-klassenraum --daten ORDNER/],
    [["--version"], 0, /^minurix-klassenraum \d+\.\d+\n$/],
    [[], 2, /--daten ORDNER fehlt/],
    [["--daten"], 2, /braucht einen Wert/],
    [["--daten", daten.ordner, "--laut"], 2, /Unbekanntes Argument „--laut“/],
    [["--daten", daten.ordner, "--adresse", "8090"], 2, /keine ADRESSE:PORT/],
    [["--daten", daten.ordner, "--adresse", "127.0.0.1:70000"], 2, /keine ADRESSE:PORT/],
    [["--daten", daten.ordner, "--aufbewahrung", "31.02"], 2, /kein Tag TT.MM/],
    [["--daten", daten.ordner, "--adresse", "127.0.0.1:1", "--socket", "x"], 2, /schließen einander aus/],
    // The port is the running server's: it cannot be had twice.
    [["--daten", daten.ordner, "--adresse", `127.0.0.1:${server.port}`], 1, /lässt sich nicht hören/],
  ];
  for (const [argumente, status, meldung] of faelle) {
    const { code, ausgabe } = await Aufruf(argumente);
    assert.equal(code, status, argumente.join(" "));
    assert.match(ausgabe, meldung, argumente.join(" "));
  }
});

test("the login gives an HttpOnly cookie for /api and refuses a wrong password", async () => {
  const falsch = await Anmeldung("Anna", "falsch");
  assert.equal(falsch.status, 401);
  assert.deepEqual(await falsch.json(), { fehler: "Name oder Passwort stimmt nicht." });
  assert.equal(falsch.headers.getSetCookie().length, 0);
  assert.equal((await Anmeldung("Niemand", "Annas Passwort")).status, 401);

  const richtig = await Anmeldung("Anna", "Annas Passwort");
  assert.equal(richtig.status, 200);
  const { name, schutz } = await richtig.json();
  assert.equal(name, "Anna");
  assert.match(schutz, /^[0-9a-f]{64}$/);
  const [cookie] = richtig.headers.getSetCookie();
  assert.match(cookie, /^minurix_sitzung=[A-Za-z0-9_-]{43}; /);
  for (const teil of ["Path=/api", "HttpOnly", "SameSite=Strict", "Max-Age=28800"]) {
    assert.ok(cookie.split("; ").includes(teil), `${teil} in ${cookie}`);
  }
  assert.doesNotMatch(cookie, /Secure/);
  // Through nginx with TLS the cookie goes only over TLS.
  const ueberTls = await Anmeldung("Anna", "Annas Passwort", { "x-forwarded-proto": "https" });
  assert.match(ueberTls.headers.getSetCookie()[0], /; Secure/);

  // Logged out, the cookie opens nothing any more.
  const anna = await new Lehrerin(server.adresse).Anmelden("Anna", "Annas Passwort");
  assert.equal((await anna.Frage("klassen")).status, 200);
  assert.equal((await anna.Frage("abmeldung", { methode: "POST" })).status, 204);
  assert.equal((await anna.Frage("klassen")).status, 401);
});

test("five failed logins hold up the account, and five from one address that address", async () => {
  for (let i = 0; i < 5; ++i) {
    assert.equal((await Anmeldung("Bert", `falsch ${i}`, { "x-forwarded-for": `10.0.1.${i}` })).status, 401);
  }
  // Even the right password waits now, from any address.
  const gehalten = await Anmeldung("Bert", "Berts Passwort", { "x-forwarded-for": "10.0.2.1" });
  assert.equal(gehalten.status, 429);
  assert.ok(Number(gehalten.headers.get("retry-after")) > 0);
  assert.match((await gehalten.json()).fehler, /Zu viele/);

  for (let i = 0; i < 5; ++i) {
    assert.equal((await Anmeldung(`Konto ${i}`, "falsch", { "x-forwarded-for": "10.0.3.7" })).status, 401);
  }
  const vonDort = await Anmeldung("Cora", "Coras Passwort", { "x-forwarded-for": "10.0.3.7" });
  assert.equal(vonDort.status, 429);
  const vonWoanders = await Anmeldung("Cora", "Coras Passwort", { "x-forwarded-for": "10.0.3.8" });
  assert.equal(vonWoanders.status, 200);
});

// A login counts while its password is still being checked, so that logins sent all at once
// cannot pass the bound together; a right one counts no more for its address.
test("logins sent all at once are held up after five, and a right one frees its place", async () => {
  const richtig = await Anmeldung("Anna", "Annas Passwort", { "x-forwarded-for": "10.0.4.1" });
  assert.equal(richtig.status, 200);
  const antworten = await Promise.all(Array.from({ length: 12 }, (_, i) =>
    Anmeldung(`Niemand ${i}`, "falsch", { "x-forwarded-for": "10.0.4.1" })));
  const status = antworten.map((antwort) => antwort.status).sort();
  assert.deepEqual(status, [...Array(5).fill(401), ...Array(7).fill(429)]);
});

test("a change without the session's protection token or from another site is refused", async () => {
  const anna = await new Lehrerin(server.adresse).Anmelden("Anna", "Annas Passwort");
  const vorher = (await (await anna.Frage("klassen")).json()).klassen.length;
  const klasse = { name: "7x", namen: "Ali", startStufe: 1, schwerpunkt: [] };
  const faelle = [
    { "x-minurix-schutz": "" },
    { "x-minurix-schutz": "0".repeat(64) },
    { origin: "http://fremd.example" },
    { origin: "null" },
  ];
  for (const kopf of faelle) {
    const antwort = await anna.Frage("klassen", { methode: "POST", inhalt: klasse, kopf });
    assert.equal(antwort.status, 403, JSON.stringify(kopf));
    assert.match((await antwort.json()).fehler, /nicht von dieser Seite/);
  }
  // A login from another site is refused before the password is looked at.
  assert.equal((await Anmeldung("Anna", "Annas Passwort", { origin: "http://fremd.example" })).status, 403);
  // The same origin is this server.
  const eigene = await anna.Frage("klassen", {
    methode: "POST", inhalt: klasse, kopf: { origin: server.adresse },
  });
  assert.equal(eigene.status, 201);
  assert.equal((await (await anna.Frage("klassen")).json()).klassen.length, vorher + 1);
});

test("a class is its teacher's alone, with the names as given", async () => {
  const anna = await new Lehrerin(server.adresse).Anmelden("Anna", "Annas Passwort");
  const cora = await new Lehrerin(server.adresse).Anmelden("Cora", "Coras Passwort");
  const antwort = await anna.Frage("klassen", {
    methode: "POST",
    inhalt: { name: "6b", namen: " Ülkü \n\nBen\nCarla ", startStufe: 2,
              schwerpunkt: ["minusnegativ", "reihenfolge"], nachFehlern: false },
  });
  assert.equal(antwort.status, 201);
  const klasse = await antwort.json();
  assert.match(klasse.zugang, /^[A-Za-z0-9_-]{22}$/);
  assert.deepEqual(
    { name: klasse.name, startStufe: klasse.startStufe, schwerpunkt: klasse.schwerpunkt },
    { name: "6b", startStufe: 2, schwerpunkt: ["minusnegativ", "reihenfolge"] });
  const gezeigt = await (await anna.Frage(`klassen/${klasse.id}`)).json();
  assert.deepEqual(gezeigt.schueler.map((s) => [s.name, s.geraete, s.doppelt]),
    [["Ülkü", [], false], ["Ben", [], false], ["Carla", [], false]]);
  assert.ok((await (await anna.Frage("klassen")).json()).klassen.some((k) => k.id === klasse.id));

  // Another teacher neither sees it nor changes it.
  assert.ok(!(await (await cora.Frage("klassen")).json()).klassen.some((k) => k.id === klasse.id));
  for (const [pfad, methode] of [
    [`klassen/${klasse.id}`, "GET"], [`klassen/${klasse.id}/live`, "GET"],
    [`klassen/${klasse.id}`, "DELETE"], [`klassen/${klasse.id}/schueler/${gezeigt.schueler[0].id}`, "DELETE"],
  ]) {
    const fremd = await cora.Frage(pfad, { methode });
    assert.equal(fremd.status, 404, `${methode} ${pfad}`);
    assert.ok((await fremd.json()).fehler);
  }
  assert.equal((await (await anna.Frage(`klassen/${klasse.id}`)).json()).schueler.length, 3);

  // The class's own teacher deletes a pupil, then the class.
  assert.equal((await anna.Frage(`klassen/${klasse.id}/schueler/${gezeigt.schueler[1].id}`,
    { methode: "DELETE" })).status, 204);
  assert.deepEqual((await (await fetch(`${server.adresse}/api/zugang/${klasse.zugang}`)).json()).namen
    .map((n) => n.name), ["Ülkü", "Carla"]);
  assert.equal((await anna.Frage(`klassen/${klasse.id}`, { methode: "DELETE" })).status, 204);
  assert.equal((await anna.Frage(`klassen/${klasse.id}`)).status, 404);
  assert.equal((await fetch(`${server.adresse}/api/zugang/${klasse.zugang}`)).status, 404);
});

test("a pupil's device gets a token that opens her own reports and nothing of the teacher's", async () => {
  const anna = await new Lehrerin(server.adresse).Anmelden("Anna", "Annas Passwort");
  const klasse = await anna.NeueKlasse("5a", ["Mia", "Noah"]);
  const zugang = await (await fetch(`${server.adresse}/api/zugang/${klasse.zugang}`)).json();
  assert.deepEqual(Object.keys(zugang).sort(),
    ["klasse", "nachFehlern", "namen", "schwerpunkt", "startStufe"]);
  assert.deepEqual(zugang.namen.map((n) => Object.keys(n).sort()), [["id", "name"], ["id", "name"]]);

  const mia = await Geraet(server.adresse, klasse.zugang, "Mia");
  assert.match(mia.token, /^[A-Za-z0-9_-]{43}$/);
  const ich = await fetch(`${server.adresse}/api/ich`, { headers: { authorization: `Bearer ${mia.token}` } });
  assert.equal(ich.status, 200);
  assert.deepEqual(await ich.json(), {
    name: "Mia", klasse: "5a", startStufe: 1, schwerpunkt: [], nachFehlern: true, plan: "",
  });

  // The token is no session: the teacher's paths stay shut to it.
  for (const pfad of ["klassen", `klassen/${klasse.id}`, `klassen/${klasse.id}/live`]) {
    const antwort = await fetch(`${server.adresse}/api/${pfad}`, {
      headers: { authorization: `Bearer ${mia.token}` },
    });
    assert.equal(antwort.status, 401, pfad);
  }
  // A name of another class, or none, gives no token.
  const falsch = await fetch(`${server.adresse}/api/zugang/${klasse.zugang}/wahl`, {
    method: "POST", headers: { "content-type": "application/json" }, body: '{"schueler":999999}',
  });
  assert.equal(falsch.status, 404);

  // A second device for the same name is allowed and shown to the teacher.
  const zweites = await Geraet(server.adresse, klasse.zugang, "Mia");
  const gezeigt = await (await anna.Frage(`klassen/${klasse.id}`)).json();
  const zeile = gezeigt.schueler.find((s) => s.name === "Mia");
  assert.equal(zeile.geraete.length, 2);
  assert.equal(zeile.doppelt, true);

  // A revoked device is refused from then on; the other goes on.
  const gesperrt = zeile.geraete[0];
  assert.equal((await anna.Frage(`geraete/${gesperrt.id}/sperre`, { methode: "POST" })).status, 204);
  const zeileDanach = (await (await anna.Frage(`klassen/${klasse.id}`)).json())
    .schueler.find((s) => s.name === "Mia");
  assert.deepEqual(zeileDanach.geraete.map((g) => g.gesperrt), [true, false]);
  assert.equal(zeileDanach.doppelt, false);
  const [erstes, anderes] = [mia, zweites];
  const bericht = Bericht();
  const abgewiesen = await erstes.Sende([bericht]);
  assert.equal(abgewiesen.status, 401);
  assert.match((await abgewiesen.json()).fehler, /nicht mehr angemeldet/);
  assert.equal((await fetch(`${server.adresse}/api/ich`, {
    headers: { authorization: `Bearer ${erstes.token}` } })).status, 401);
  assert.equal((await anderes.Sende([bericht])).status, 200);
  // Another teacher cannot revoke it.
  const cora = await new Lehrerin(server.adresse).Anmelden("Cora", "Coras Passwort");
  assert.equal((await cora.Frage(`geraete/${zeileDanach.geraete[1].id}/sperre`, { methode: "POST" })).status, 404);
});

test("reports are stored once, and refused ones come back with the reason", async () => {
  const anna = await new Lehrerin(server.adresse).Anmelden("Anna", "Annas Passwort");
  const klasse = await anna.NeueKlasse("5b", ["Ida"]);
  const ida = await Geraet(server.adresse, klasse.zugang, "Ida");
  const richtig = Bericht(["10"]);
  const verloren = Bericht(["1", "2", "3"]);
  const nachRichtig = Bericht(["10", "10"]);
  const falscheStufe = { ...Bericht(), stufe: 3 };
  const antwort = await ida.Sende([richtig, verloren, nachRichtig, falscheStufe]);
  assert.equal(antwort.status, 200);
  const { ergebnisse } = await antwort.json();
  assert.deepEqual(ergebnisse.map((e) => [e.id, e.status]), [
    [richtig.id, "gespeichert"], [verloren.id, "gespeichert"],
    [nachRichtig.id, "abgelehnt"], [falscheStufe.id, "abgelehnt"],
  ]);
  for (const abgelehnt of ergebnisse.slice(2)) {
    assert.ok(abgelehnt.grund.length > 0);
  }
  // The refusal is logged with the class and the event, never with the typed text.
  assert.match(server.fehlerausgabe(), new RegExp(`Klasse ${klasse.id}, Bericht ${nachRichtig.id} abgelehnt`));

  // Sent again, as after a lost answer: each stored one is there already.
  const wieder = await (await ida.Sende([verloren, richtig])).json();
  assert.deepEqual(wieder.ergebnisse.map((e) => e.status), ["doppelt", "doppelt"]);
});

test("a database locked by another writer is answered 503 to be sent again, and nothing is lost", async () => {
  const anna = await new Lehrerin(server.adresse).Anmelden("Anna", "Annas Passwort");
  const klasse = await anna.NeueKlasse("5d", ["Uwe"]);
  const uwe = await Geraet(server.adresse, klasse.zugang, "Uwe");
  // The SQLite shell holds the write lock until its input ends.
  const shell = spawn("sqlite3", [join(daten.ordner, "minurix.sqlite")], { stdio: ["pipe", "pipe", "inherit"] });
  shell.stdout.setEncoding("utf8");
  shell.stdin.write("BEGIN IMMEDIATE;\nSELECT 'gesperrt';\n");
  const [zeile] = await once(shell.stdout, "data");
  assert.equal(zeile.trim(), "gesperrt");
  const bericht = Bericht();
  const belegt = await uwe.Sende([bericht]);
  shell.stdin.end("ROLLBACK;\n");
  await once(shell, "exit");
  assert.equal(belegt.status, 503);
  assert.equal(belegt.headers.get("retry-after"), "2");
  assert.match((await belegt.json()).fehler, /belegt/);
  const wieder = await (await uwe.Sende([bericht])).json();
  assert.equal(wieder.ergebnisse[0].status, "gespeichert");
});

test("every malformed request is answered 4xx with a reason, and nothing is stored", async () => {
  const anna = await new Lehrerin(server.adresse).Anmelden("Anna", "Annas Passwort");
  const klasse = await anna.NeueKlasse("5c", ["Jan"]);
  const jan = await Geraet(server.adresse, klasse.zugang, "Jan");
  const klassenVorher = (await (await anna.Frage("klassen")).json()).klassen.length;
  const kopf = (pfad, methode, felder, inhalt) =>
    `${methode} /api/${pfad} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n` +
    felder.map((f) => `${f}\r\n`).join("") +
    (inhalt === undefined ? "\r\n" : `Content-Type: application/json\r\nContent-Length: ${Buffer.byteLength(inhalt)}\r\n\r\n${inhalt}`);
  const lehrerin = [`Cookie: ${anna.cookie}`, `X-Minurix-Schutz: ${anna.schutz}`];
  const schueler = [`Authorization: Bearer ${jan.token}`];
  const klassenfelder = { name: "x", namen: "Eva", startStufe: 1, schwerpunkt: [] };
  const faelle = [
    ["header beyond 8 KiB", kopf("klassen", "GET", [...lehrerin, `X-Lang: ${"a".repeat(9000)}`]), 431],
    ["body beyond 64 KiB", `POST /api/berichte HTTP/1.1\r\nHost: 127.0.0.1\r\n${schueler[0]}\r\n` +
      `Content-Length: ${65 * 1024}\r\n\r\n${"{".repeat(1000)}`, 413],
    ["no HTTP", "HALLO WELT\r\n\r\n", 400],
    ["unknown path", kopf("unbekannt", "GET", lehrerin), 404],
    ["outside the API", kopf("../etc", "GET", []), 404],
    ["wrong method", kopf("klassen", "PUT", lehrerin, "{}"), 405],
    ["wrong method of a pupil's path", kopf("berichte", "GET", schueler), 405],
    ["class: no JSON", kopf("klassen", "POST", lehrerin, "{name:"), 400],
    ["class: not an object", kopf("klassen", "POST", lehrerin, "[1,2]"), 400],
    ["class: level as text", kopf("klassen", "POST", lehrerin, JSON.stringify({ ...klassenfelder, startStufe: "1" })), 400],
    ["class: level 5", kopf("klassen", "POST", lehrerin, JSON.stringify({ ...klassenfelder, startStufe: 5 })), 400],
    ["class: names a list", kopf("klassen", "POST", lehrerin, JSON.stringify({ ...klassenfelder, namen: ["Eva"] })), 400],
    ["class: a name twice", kopf("klassen", "POST", lehrerin, JSON.stringify({ ...klassenfelder, namen: "Eva\nEva" })), 400],
    ["class: unknown kind", kopf("klassen", "POST", lehrerin, JSON.stringify({ ...klassenfelder, schwerpunkt: ["bruch"] })), 400],
    ["class: no name", kopf("klassen", "POST", lehrerin, JSON.stringify({ ...klassenfelder, name: "" })), 400],
    ["class: broken UTF-8", Buffer.concat([Buffer.from(kopf("klassen", "POST", lehrerin).slice(0, -2) +
      "Content-Type: application/json\r\nContent-Length: 12\r\n\r\n"), Buffer.from('{"name":"\xff"}', "latin1")]), 400],
    ["login: password a number", kopf("anmeldung", "POST", [], '{"name":"Anna","passwort":1}'), 400],
    ["pick: id as text", kopf(`zugang/${klasse.zugang}/wahl`, "POST", [], '{"schueler":"1"}'), 400],
    ["reports: no JSON", kopf("berichte", "POST", schueler, "nicht JSON"), 400],
    ["reports: no list", kopf("berichte", "POST", schueler, '{"berichte":3}'), 400],
    ["reports: bad id", kopf("berichte", "POST", schueler, JSON.stringify({ berichte: [{ ...Bericht(), id: "X" }] })), 400],
    ["reports: 51 of them", kopf("berichte", "POST", schueler,
      JSON.stringify({ berichte: Array.from({ length: 51 }, () => Bericht()) })), 400],
    ["reports: no token", kopf("berichte", "POST", [], JSON.stringify({ berichte: [Bericht()] })), 401],
    ["reports: unknown token", kopf("berichte", "POST", ["Authorization: Bearer gibtsnicht"],
      JSON.stringify({ berichte: [Bericht()] })), 401],
    ["class id not a number", kopf("klassen/abc", "GET", lehrerin), 404],
  ];
  for (const [fall, anfrage, status] of faelle) {
    const antwort = await Roh(server.port, anfrage).catch((grund) => assert.fail(`${fall}: ${grund}`));
    assert.equal(antwort.status, status, fall);
    assert.match(antwort.kopf, /\r\ncontent-type: application\/json\r\n/i, fall);
    const { fehler } = JSON.parse(antwort.inhalt);
    assert.equal(typeof fehler, "string", fall);
    assert.ok(fehler.length > 0, fall);
  }
  assert.equal((await (await anna.Frage("klassen")).json()).klassen.length, klassenVorher);
  // None of the refused reports' ids went in: sent properly now, each is new.
  const neu = await (await jan.Sende([Bericht()])).json();
  assert.equal(neu.ergebnisse[0].status, "gespeichert");
  const allow = await Roh(server.port, kopf("klassen", "PUT", lehrerin, "{}"));
  assert.match(allow.kopf, /\r\nallow: GET, POST\r\n/i);
});

test("the live stream sends the class at once and a pupil's row after each report", async () => {
  const anna = await new Lehrerin(server.adresse).Anmelden("Anna", "Annas Passwort");
  const klasse = await anna.NeueKlasse("8c", ["Lea", "Tom"]);
  const lea = await Geraet(server.adresse, klasse.zugang, "Lea");
  const live = await Live(anna, klasse.id);
  assert.equal(live.antwort.headers.get("content-type"), "text/event-stream");
  assert.equal(live.antwort.headers.get("cache-control"), "no-store");
  assert.equal(live.antwort.headers.get("x-accel-buffering"), "no");
  const anfang = await live.Naechstes("klasse");
  assert.deepEqual(anfang.map((zeile) => zeile.name), ["Lea", "Tom"]);

  assert.equal((await lea.Sende([Bericht(["10"])])).status, 200);
  let zeile = await live.Naechstes("zeile");
  while (zeile.letzte.length === 0) zeile = await live.Naechstes("zeile");
  assert.equal(zeile.name, "Lea");
  assert.equal(zeile.online, true);
  assert.equal(zeile.letzte, "r");
  assert.equal((await lea.Sende([Bericht(["1", "2", "3"])])).status, 200);
  zeile = await live.Naechstes("zeile");
  assert.equal(zeile.letzte, "rv");
  await live.Schliesse();

  // A teacher holds at most eight streams open at once, over all her classes.
  const cora = await new Lehrerin(server.adresse).Anmelden("Cora", "Coras Passwort");
  const coras = [await cora.NeueKlasse("9a", ["Ada"]), await cora.NeueKlasse("9b", ["Bo"])];
  const offen = [];
  for (let i = 0; i < 8; ++i) offen.push(await Live(cora, coras[i % 2].id));
  await Promise.all(offen.map((strom) => strom.Naechstes("klasse")));
  const zuViele = await cora.Frage(`klassen/${coras[0].id}/live`);
  assert.equal(zuViele.status, 429);
  assert.ok(Number(zuViele.headers.get("retry-after")) > 0);
  assert.match((await zuViele.json()).fehler, /Live-Ansichten/);
  await Promise.all(offen.map((strom) => strom.Schliesse()));

  // After a restart the view is read back from the stored events: the same rows.
  await server.Beende();
  server = await StarteServer(daten.ordner);
  const wieder = await new Lehrerin(server.adresse).Anmelden("Anna", "Annas Passwort");
  const danach = await Live(wieder, klasse.id);
  const zeilen = await danach.Naechstes("klasse");
  assert.deepEqual(zeilen.map((z) => [z.name, z.letzte]), [["Lea", "rv"], ["Tom", ""]]);
  await danach.Schliesse();
});
