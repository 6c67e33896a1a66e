// SPDX-License-Identifier: GPL-3.0-or-later
// What the class server's tests share: the real program on a data folder of the test's own,
// on a free loopback port that the program chooses and names in its line of readiness, the
// teachers' accounts made by its command line, raw HTTP for requests that fetch cannot send,
// the live stream read event by event, and reports that the game's rules accept.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { randomBytes } from "node:crypto";
import { mkdtemp, rm } from "node:fs/promises";
import { connect, createServer } from "node:net";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { createInterface } from "node:readline";

export const programm = process.env.MINURIX_KLASSENRAUM;
assert.ok(programm, "MINURIX_KLASSENRAUM names the program");

export async function Datenordner() {
  const ordner = await mkdtemp(join(tmpdir(), "minurix-klassenraum-"));
  return { ordner, Weg: () => rm(ordner, { recursive: true, force: true }) };
}

// The server on the folder, once it has said that it listens; its standard error is kept.
// With socket, on a Unix socket at that path instead of a port.
export function StarteServer(ordner, socket) {
  const ort = socket ? ["--socket", socket] : ["--adresse", "127.0.0.1:0"];
  const prozess = spawn(programm, ["--daten", ordner, ...ort], {
    stdio: ["ignore", "pipe", "pipe"],
  });
  const fehlerausgabe = [];
  prozess.stderr.setEncoding("utf8");
  prozess.stderr.on("data", (text) => fehlerausgabe.push(text));
  const ende = new Promise((fertig) => prozess.once("exit", (code, signal) => fertig({ code, signal })));
  return new Promise((fertig, fehler) => {
    ende.then(({ code, signal }) =>
      fehler(new Error(`the server ended (${code ?? signal}) before it listened: ${fehlerausgabe.join("")}`)));
    const zeilen = createInterface({ input: prozess.stdout });
    zeilen.on("line", (zeile) => {
      const gehoert = socket ? zeile === `minurix-klassenraum hört auf ${socket}` && [, ""]
        : zeile.match(/^minurix-klassenraum hört auf (127\.0\.0\.1:(\d+))$/);
      if (!gehoert) return;
      fertig({
        prozess,
        adresse: `http://${gehoert[1]}`,
        port: Number(gehoert[2]),
        fehlerausgabe: () => fehlerausgabe.join(""),
        ende,
        async Beende() {
          prozess.kill("SIGTERM");
          return ende;
        },
        async Toete() {
          prozess.kill("SIGKILL");
          return ende;
        },
      });
    });
  });
}

// The program run to its end with these arguments and that standard input; its exit status
// and what it wrote to either output.
export function Aufruf(argumente, eingabe = "") {
  const prozess = spawn(programm, argumente, { stdio: ["pipe", "pipe", "pipe"] });
  let ausgabe = "";
  prozess.stdout.setEncoding("utf8");
  prozess.stderr.setEncoding("utf8");
  prozess.stdout.on("data", (text) => (ausgabe += text));
  prozess.stderr.on("data", (text) => (ausgabe += text));
  // A program that ends before it reads closes the pipe: its answer is what counts.
  prozess.stdin.on("error", () => {});
  prozess.stdin.end(eingabe);
  return new Promise((fertig) => prozess.once("exit", (code) => fertig({ code, ausgabe })));
}

// The command line's teacher: the password given twice on standard input, as a script does.
export function Lehrkraft(ordner, name, passwort, wiederholt = passwort) {
  return Aufruf(["--daten", ordner, "lehrkraft", name], `${passwort}\n${wiederholt}\n`);
}

// One request on a connection of its own, exactly as written; resolves with the answer once
// the header and as many bytes as it announces are in.
export function Roh(port, text) {
  return new Promise((fertig, fehler) => {
    const verbindung = connect(port, "127.0.0.1");
    let empfangen = Buffer.alloc(0);
    const pruefe = () => {
      const trenner = empfangen.indexOf("\r\n\r\n");
      if (trenner < 0) return false;
      const kopf = empfangen.subarray(0, trenner).toString("latin1");
      const laenge = Number(kopf.match(/\r\ncontent-length: (\d+)/i)?.[1] ?? 0);
      const inhalt = empfangen.subarray(trenner + 4);
      if (inhalt.length < laenge) return false;
      verbindung.destroy();
      fertig({
        status: Number(kopf.split(" ")[1]),
        kopf,
        inhalt: inhalt.subarray(0, laenge).toString("utf8"),
      });
      return true;
    };
    verbindung.on("data", (stueck) => {
      empfangen = Buffer.concat([empfangen, stueck]);
      pruefe();
    });
    verbindung.on("error", (grund) => {
      if (!pruefe()) fehler(grund);
    });
    verbindung.on("end", () => {
      if (!pruefe()) fehler(new Error(`no whole answer: ${empfangen.toString("latin1")}`));
    });
    verbindung.write(text);
  });
}

export async function Json(antwort) {
  const text = await antwort.text();
  return text ? JSON.parse(text) : null;
}

export class Lehrerin {
  constructor(adresse) {
    this.adresse = adresse;
  }

  async Anmelden(name, passwort) {
    const antwort = await fetch(`${this.adresse}/api/anmeldung`, {
      method: "POST",
      headers: { "content-type": "application/json" },
      body: JSON.stringify({ name, passwort }),
    });
    assert.equal(antwort.status, 200);
    const { schutz } = await antwort.json();
    this.cookie = antwort.headers.getSetCookie()[0].split(";")[0];
    this.schutz = schutz;
    return this;
  }

  Frage(pfad, { methode = "GET", inhalt, kopf = {} } = {}) {
    const aendert = methode !== "GET";
    return fetch(`${this.adresse}/api/${pfad}`, {
      method: methode,
      headers: {
        cookie: this.cookie,
        ...(aendert ? { "x-minurix-schutz": this.schutz } : {}),
        ...(inhalt === undefined ? {} : { "content-type": "application/json" }),
        ...kopf,
      },
      body: inhalt === undefined ? undefined : JSON.stringify(inhalt),
    });
  }

  async NeueKlasse(name, namen) {
    const antwort = await this.Frage("klassen", {
      methode: "POST",
      inhalt: { name, namen: namen.join("\n"), startStufe: 1, schwerpunkt: [], nachFehlern: true },
    });
    assert.equal(antwort.status, 201);
    return antwort.json();
  }
}

// A pupil's device: the name picked from the class link, then the token.
export async function Geraet(adresse, zugang, name) {
  const klasse = await (await fetch(`${adresse}/api/zugang/${zugang}`)).json();
  const schueler = klasse.namen.find((eintrag) => eintrag.name === name);
  const antwort = await fetch(`${adresse}/api/zugang/${zugang}/wahl`, {
    method: "POST",
    headers: { "content-type": "application/json" },
    body: JSON.stringify({ schueler: schueler.id }),
  });
  assert.equal(antwort.status, 201);
  const { token } = await antwort.json();
  return {
    id: schueler.id,
    token,
    // Where the server listens; a restarted one listens elsewhere.
    adresse,
    Sende(berichte) {
      return fetch(`${this.adresse}/api/berichte`, {
        method: "POST",
        headers: { authorization: `Bearer ${token}`, "content-type": "application/json" },
        body: JSON.stringify({ berichte }),
      });
    },
  };
}

// 1 + 2 + 3 + 4 at level 1, answered with the typed texts in turn; "10" is right.
export function Bericht(getippt = ["10"]) {
  return {
    id: randomBytes(16).toString("hex"),
    aufgabe: { zahlen: [1, 2, 3, 4], operatoren: [0, 0, 0], baum: 0 },
    stufe: 1,
    punkte: 0,
    anlass: "gewoehnlich",
    versuche: getippt.map((text, i) => ({ getippt: text, ms: 1000 * (i + 1) })),
    plan: "",
    beginn: "2026-12-17T09:41:07+01:00",
  };
}

// The teacher's live stream, read one event at a time.
export async function Live(lehrerin, klasse) {
  const antwort = await lehrerin.Frage(`klassen/${klasse}/live`);
  assert.equal(antwort.status, 200);
  const leser = antwort.body.pipeThrough(new TextDecoderStream()).getReader();
  let puffer = "";
  return {
    antwort,
    // The next event of that kind, its data read as JSON.
    async Naechstes(art) {
      for (;;) {
        const ende = puffer.indexOf("\n\n");
        if (ende >= 0) {
          const block = puffer.slice(0, ende);
          puffer = puffer.slice(ende + 2);
          const name = block.match(/^event: (.*)$/m)?.[1];
          const daten = block.match(/^data: (.*)$/m)?.[1];
          if (name === art) return JSON.parse(daten);
          continue;
        }
        const { value, done } = await leser.read();
        assert.ok(!done, `the stream ended before an event ${art}`);
        puffer += value;
      }
    },
    Schliesse: () => leser.cancel(),
  };
}

const wurzel = join(dirname(fileURLToPath(import.meta.url)), "..", "..");

function FreierPort() {
  return new Promise((fertig, fehler) => {
    const probe = createServer();
    probe.once("error", fehler);
    probe.listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => fertig(port));
    });
  });
}

// nginx with the shipped server block, serving ordner and passing /api/ on to the class server
// at klassenraum ("unix:PFAD" or "HOST:PORT"). Another run may take the port between the probe
// and nginx, so an nginx that cannot listen is started again on another.
export async function StarteNginx(ordner, klassenraum) {
  for (;;) {
    const port = await FreierPort();
    const prozess = spawn(join(wurzel, "web", "nginx", "diene"),
      [ordner, String(port), "127.0.0.1", klassenraum], { stdio: ["ignore", "inherit", "inherit"] });
    const ende = new Promise((fertig) => prozess.once("exit", (code) => fertig(code)));
    const hoert = await new Promise((fertig) => {
      let vorbei = false;
      ende.then(() => { vorbei = true; fertig(false); });
      const versuche = () => {
        if (vorbei) return;
        const verbindung = connect(port, "127.0.0.1");
        verbindung.once("connect", () => { verbindung.destroy(); fertig(true); });
        verbindung.once("error", () => setImmediate(versuche));
      };
      versuche();
    });
    if (hoert) {
      return {
        adresse: `http://127.0.0.1:${port}`,
        async Beende() {
          prozess.kill("SIGTERM");
          await ende;
        },
      };
    }
  }
}
