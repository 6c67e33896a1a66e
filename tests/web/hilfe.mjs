// SPDX-License-Identifier: GPL-3.0-or-later
// What the page's browser tests share: the page's folder served by nginx with the shipped
// configuration on a free loopback port, Debian's Chromium driven by playwright-core, the
// page's random source seeded, and the value of a term worked out from its text.
import { spawn } from "node:child_process";
import { createRequire } from "node:module";
import { createServer, connect } from "node:net";
import { dirname, join } from "node:path";
import { after, before } from "node:test";
import { fileURLToPath } from "node:url";

const hier = dirname(fileURLToPath(import.meta.url));
export const wurzel = join(hier, "..", "..");
// The page's npm packages, as scripts/install-deps puts them beside the page's sources.
export const paket = createRequire(join(wurzel, "web", "package.json"));
const { chromium } = paket("playwright-core");
export const seitenordner = process.env.MINURIX_SEITE ?? join(wurzel, "build", "web");

export function FreierPort() {
  return new Promise((fertig, fehler) => {
    const server = createServer();
    server.once("error", fehler);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => fertig(port));
    });
  });
}

// Resolves once a connection to the port succeeds, or rejects when the server ends first.
function WarteAufPort(port, prozess) {
  return new Promise((fertig, fehler) => {
    let vorbei = false;
    prozess.once("exit", (code) => {
      vorbei = true;
      fehler(new Error(`nginx ended with ${code} before it listened`));
    });
    const versuche = () => {
      if (vorbei) return;
      const verbindung = connect(port, "127.0.0.1");
      verbindung.once("connect", () => {
        verbindung.destroy();
        fertig();
      });
      verbindung.once("error", () => setImmediate(versuche));
    };
    versuche();
  });
}

// nginx serving the folder, and passing /api/ on to the class server at klassenraum (HOST:PORT)
// where one is given; another run may take the port between the probe and nginx, so a server
// that cannot listen is started again on another.
export async function StarteServer(ordner = seitenordner, klassenraum = undefined) {
  for (let versuch = 0; ; ++versuch) {
    const port = await FreierPort();
    const argumente = [ordner, String(port), ...klassenraum ? ["127.0.0.1", klassenraum] : []];
    const prozess = spawn(join(wurzel, "web", "nginx", "diene"), argumente, {
      stdio: ["ignore", "inherit", "inherit"],
    });
    try {
      await WarteAufPort(port, prozess);
    } catch (fehler) {
      if (versuch < 5) continue;
      throw fehler;
    }
    return {
      adresse: `http://127.0.0.1:${port}/`,
      async Beende() {
        if (prozess.exitCode !== null) return;
        const ende = new Promise((fertig) => prozess.once("exit", fertig));
        prozess.kill("SIGTERM");
        await ende;
      },
    };
  }
}

// The nginx server and the Chromium that the tests of one file share: started before the first
// test, ended after the last.
export function ServerUndBrowser() {
  const laeuft = { server: undefined, browser: undefined };
  before(async () => {
    laeuft.server = await StarteServer();
    laeuft.browser = await StarteBrowser();
  });
  after(async () => {
    await laeuft.browser?.close();
    await laeuft.server?.Beende();
  });
  return laeuft;
}

export async function StarteBrowser() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
    args: [
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--no-first-run",
      "--disable-quic",
    ],
  });
}

// The seed of a test's draws: MINURIX_SEED replays a run; each run prints the one it used.
export function Saat(name) {
  const saat = process.env.MINURIX_SEED
    ? Number(process.env.MINURIX_SEED)
    : Math.floor(Math.random() * 2 ** 31);
  console.log(`${name}: MINURIX_SEED=${saat}`);
  return saat;
}

// Replaces the browser's random source of every page of the context by a seeded one, so that
// the game's draws are the same in each run with this seed. The shipped page knows nothing of
// it: it draws from crypto.getRandomValues as ever.
export async function SaeZufall(kontext, saat) {
  await kontext.addInitScript((anfang) => {
    let zustand = anfang >>> 0 || 1;
    crypto.getRandomValues = (feld) => {
      for (let i = 0; i < feld.length; ++i) {
        // xorshift32
        zustand ^= zustand << 13;
        zustand >>>= 0;
        zustand ^= zustand >>> 17;
        zustand ^= zustand << 5;
        zustand >>>= 0;
        feld[i] = zustand;
      }
      return feld;
    };
  }, saat);
}

// Opens the page and waits until the game has started.
export async function OeffneSeite(kontext, adresse) {
  const seite = await kontext.newPage();
  const fehler = [];
  seite.on("pageerror", (fehlerbild) => fehler.push(String(fehlerbild)));
  seite.fehler = fehler;
  await seite.goto(adresse);
  await seite.waitForSelector("body[data-bereit]", { state: "attached" });
  return seite;
}

// The explanation's text once it is in: the page puts it into its field as it arrives, and the
// game does not wait for it.
export async function Erklaerung(seite) {
  await seite.waitForFunction(() => document.getElementById("DokuM").value !== "");
  return seite.locator("#DokuM").inputValue();
}

// The value of a term as the game writes it: "9 • [ (-7) – 3 ] : 2". The test works it out
// itself, by the usual order of operations, to know the right answer without the game.
export function Wert(term) {
  const zeichen = term
    .replace(/\u2013/g, "-")
    .replace(/\u2022/g, "*")
    .replace(/[[{]/g, "(")
    .replace(/[\]}]/g, ")")
    .match(/\d+|[-+*:()]/g);
  let stelle = 0;
  const naechstes = () => zeichen[stelle];
  function Faktor() {
    const z = zeichen[stelle++];
    if (z === "(") {
      const wert = Summe();
      stelle++; // ")"
      return wert;
    }
    if (z === "-") return -Faktor();
    return Number(z);
  }
  function Produkt() {
    let wert = Faktor();
    while (naechstes() === "*" || naechstes() === ":") {
      const op = zeichen[stelle++];
      const rechts = Faktor();
      if (op === ":" && wert % rechts !== 0) throw new Error(`${term}: inexact division`);
      wert = op === "*" ? wert * rechts : wert / rechts;
    }
    return wert;
  }
  function Summe() {
    let wert = Produkt();
    while (naechstes() === "+" || naechstes() === "-") {
      const op = zeichen[stelle++];
      const rechts = Produkt();
      wert = op === "+" ? wert + rechts : wert - rechts;
    }
    return wert;
  }
  const wert = Summe();
  if (stelle !== zeichen.length) throw new Error(`${term}: not read to its end`);
  return wert === 0 ? 0 : wert;
}

export async function Text(seite, id) {
  return seite.locator(`#${id}`).textContent();
}

export async function Sichtbar(seite, id) {
  return seite.locator(`#${id}`).isVisible();
}

export async function Fokus(seite) {
  return seite.evaluate(() => document.activeElement?.id ?? "");
}

// The messages of the live region, in order, as they are put in.
export async function HoereZu(seite) {
  await seite.evaluate(() => {
    window.gehoert = [];
    new MutationObserver(() => {
      const text = document.getElementById("ansage").textContent;
      if (text) window.gehoert.push(text);
    }).observe(document.getElementById("ansage"), { childList: true, subtree: true });
  });
}

export async function Gehoert(seite) {
  return seite.evaluate(() => window.gehoert.splice(0));
}
