// SPDX-License-Identifier: GPL-3.0-or-later
// Debian's WebKitGTK driven through its WebDriver, as the pages' WebKit test and the page's
// bench drive it: the driver on a free loopback port, and sessions of WebKitGTK's own small
// browser, each with a profile that keeps nothing after it. The browser needs an X server
// (scripts/mit-anzeige).
import { spawn } from "node:child_process";
import { existsSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { FreierPort } from "./hilfe.mjs";

export const elementSchluessel = "element-6066-11e4-a52e-4f735466cecf";

// WebKitGTK's own small browser, in the library folder of the machine's architecture.
function MiniBrowser() {
  for (const ordner of readdirSync("/usr/lib")) {
    const pfad = join("/usr/lib", ordner, "webkit2gtk-4.1", "MiniBrowser");
    if (existsSync(pfad)) return pfad;
  }
  throw new Error("WebKitGTK's MiniBrowser is not installed");
}

// Starts the driver and resolves once it answers. Befehl sends one WebDriver command and gives
// its value; Sitzung opens a browser and gives the session's id; Beende ends the driver and the
// browsers it still has.
export async function StarteWebKit() {
  const port = await FreierPort();
  const treiber = spawn("WebKitWebDriver", [`--port=${port}`], {
    stdio: ["ignore", "inherit", "inherit"],
  });
  const adresse = `http://127.0.0.1:${port}`;
  for (;;) {
    if (treiber.exitCode !== null) throw new Error(`WebKitWebDriver ended with ${treiber.exitCode}`);
    const bereit = await fetch(`${adresse}/status`).then((a) => a.ok, () => false);
    if (bereit) break;
    await new Promise((weiter) => setTimeout(weiter, 50));
  }

  async function Befehl(methode, pfad, koerper) {
    const antwort = await fetch(`${adresse}${pfad}`, {
      method: methode,
      headers: { "content-type": "application/json" },
      body: koerper === undefined ? undefined : JSON.stringify(koerper),
    });
    const { value: wert } = await antwort.json();
    if (!antwort.ok) throw new Error(`${methode} ${pfad}: ${wert.error}: ${wert.message}`);
    return wert;
  }

  return {
    Befehl,
    async Sitzung() {
      const { sessionId } = await Befehl("POST", "/session", { capabilities: { alwaysMatch: {
        "webkitgtk:browserOptions": { binary: MiniBrowser(), args: ["--automation"] } } } });
      return sessionId;
    },
    async Beende() {
      if (treiber.exitCode !== null) return;
      const ende = new Promise((fertig) => treiber.once("exit", fertig));
      treiber.kill("SIGTERM");
      await ende;
    },
  };
}
