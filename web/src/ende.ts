// SPDX-License-Identifier: GPL-3.0-or-later
// "Ende": what the game came to, a new game, and the record saved as a file of its own. In a
// learning platform the platform keeps the record and starts the next lesson: the end shows what
// the game came to alone.
import { LadeHerunter } from "./herunterladen.js";
import type { Seitenspiel } from "./kern.js";
import { Element } from "./element.js";

// Seconds since 1970 and the offset of the local time zone in minutes east of UTC.
function Zeitpunkt(zeit: Date): [number, number] {
  return [Math.floor(zeit.getTime() / 1000), -zeit.getTimezoneOffset()];
}

export function ZeigeEnde(spiel: Seitenspiel, beginn: Date, eigenstaendig: boolean): void {
  const ende = new Date();
  const liste = Element("BilanzL");
  liste.replaceChildren(
    ...spiel.bilanzInWorten().map((satz) => {
      const absatz = document.createElement("p");
      absatz.textContent = satz;
      return absatz;
    }),
  );
  const tafel = Element("BilanzP");
  tafel.hidden = false;
  // The game's controls under the end's panel take no focus and no click any more.
  for (const teil of Array.from(Element("minurF").children) as HTMLElement[]) {
    teil.inert = teil !== tafel && teil.id !== "ansage";
  }
  if (!eigenstaendig) {
    Element("NeuesSpielB").hidden = true;
    Element("SpeichernB").hidden = true;
    tafel.tabIndex = -1;
    tafel.focus();
    return;
  }
  Element("NeuesSpielB").addEventListener("click", () => location.reload());
  const formular = Element<HTMLFormElement>("NameP");
  Element("SpeichernB").addEventListener("click", () => {
    formular.hidden = false;
    Element("NameE").focus();
  });
  formular.addEventListener("submit", (ereignis) => {
    ereignis.preventDefault();
    const name = Element<HTMLInputElement>("NameE").value.trim();
    const datei = spiel.ergebnisdatei(name, ...Zeitpunkt(beginn), ...Zeitpunkt(ende));
    LadeHerunter(datei, "minurix-ergebnis.csv");
  });
  Element("NeuesSpielB").focus();
}
