// SPDX-License-Identifier: GPL-3.0-or-later
// WebKit, the engine of every browser on an iPad, as Debian ships it: WebKitWebDriver driving
// WebKitGTK's MiniBrowser over WebDriver's HTTP protocol, on a free loopback port. The browser
// needs a display: the tests that use it run under scripts/mit-anzeige.
import { spawn } from "node:child_process";
import { existsSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { FreierPort } from "./hilfe.mjs";

// Debian installs it under the machine's multiarch folder, as /usr/lib/x86_64-linux-gnu/.
function MiniBrowser() {
  for (const ordner of readdirSync("/usr/lib")) {
    const pfad = join("/usr/lib", ordner, "webkit2gtk-4.1", "MiniBrowser");
    if (existsSync(pfad)) return pfad;
  }
  throw new Error("no MiniBrowser: scripts/install-deps installs webkit2gtk-driver");
}

// The driver answers once it listens; until then a request fails to connect.
async function Frage(basis, methode, pfad, koerper) {
  const antwort = await fetch(basis + pfad, {
    method: methode,
    headers: { "content-type": "application/json" },
    body: koerper === undefined ? undefined : JSON.stringify(koerper),
  });
  const inhalt = await antwort.json();
  if (!antwort.ok) {
    throw new Error(`WebDriver ${methode} ${pfad}: ${inhalt.value?.error} ${inhalt.value?.message}`);
  }
  return inhalt.value;
}

// A browser window of WebKit; Beende ends the window and the driver.
export async function StarteWebKit() {
  const programm = process.env.MINIBROWSER ?? MiniBrowser();
  const port = await FreierPort();
  const treiber = spawn("WebKitWebDriver", [`--port=${port}`, "--host=127.0.0.1"],
    { stdio: ["ignore", "ignore", "inherit"] });
  const basis = `http://127.0.0.1:${port}`;
  let sitzung;
  for (let versuch = 0; sitzung === undefined; ++versuch) {
    try {
      sitzung = await Frage(basis, "POST", "/session", { capabilities: { alwaysMatch: {
        "webkitgtk:browserOptions": { binary: programm, args: ["--automation"] } } } });
    } catch (fehler) {
      if (treiber.exitCode !== null || versuch > 200) throw fehler;
      await new Promise((weiter) => setTimeout(weiter, 50));
    }
  }
  const pfad = `/session/${sitzung.sessionId}`;
  const rufe = (methode, teil, koerper) => Frage(basis, methode, pfad + teil, koerper);
  return {
    Oeffne: (adresse) => rufe("POST", "/url", { url: adresse }),
    LadeNeu: () => rufe("POST", "/refresh", {}),
    // A script's value; arguments come as its arguments.
    Werte: (skript, ...argumente) => rufe("POST", "/execute/sync", { script: skript, args: argumente }),
    // The value that a script hands to the function that comes as its last argument.
    WerteSpaeter: (skript, ...argumente) =>
      rufe("POST", "/execute/async", { script: skript, args: argumente }),
    // Waits until the expression is true in the page.
    async Warte(ausdruck) {
      for (let mal = 0; !(await this.Werte(`return ${ausdruck}`)); ++mal) {
        if (mal > 1200) throw new Error(`WebKit: not ${ausdruck} after a minute`);
        await new Promise((weiter) => setTimeout(weiter, 50));
      }
    },
    // The scripts and element lookups from now on in the frame that the selector names.
    async InRahmen(selektor) {
      const element = await rufe("POST", "/element", { using: "css selector", value: selektor });
      await rufe("POST", "/frame", { id: element });
    },
    // A click on the element, as the pointer clicks.
    async Klicke(selektor) {
      const element = await rufe("POST", "/element", { using: "css selector", value: selektor });
      await rufe("POST", `/element/${Object.values(element)[0]}/click`, {});
    },
    // Files chosen in a file field, as the dialog chooses them.
    async Dateien(selektor, pfade) {
      const element = await rufe("POST", "/element", { using: "css selector", value: selektor });
      const id = Object.values(element)[0];
      await rufe("POST", `/element/${id}/value`, { text: pfade.join("\n") });
    },
    // The page's viewport of that size: the window is the viewport and the browser's bar.
    async Groesse(breite, hoehe) {
      await rufe("POST", "/window/rect", { width: breite, height: hoehe });
      const [innen, aussen] = await this.Werte("return [innerHeight, outerHeight]");
      await rufe("POST", "/window/rect", { width: breite, height: hoehe + aussen - innen });
    },
    async Beende() {
      await rufe("DELETE", "").catch(() => {});
      const ende = new Promise((fertig) => treiber.once("exit", fertig));
      if (treiber.exitCode === null) treiber.kill("SIGTERM");
      await ende;
    },
  };
}
