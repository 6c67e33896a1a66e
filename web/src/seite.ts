// SPDX-License-Identifier: GPL-3.0-or-later
// The page: loads the game core, reads the link, and plays one game.
import { Ansager } from "./ansage.js";
import { ZeigeEnde } from "./ende.js";
import { RichteTastenfeldEin, VerbindeEingabe } from "./eingabe.js";
import type { Anzeige, Kern } from "./kern.js";
import { LinkParameter } from "./link.js";
import { Element } from "./element.js";
import { Zeichnung } from "./zeichnung.js";
import { Ziehe } from "./zufall.js";

// Emscripten's loader of the core, built beside this module.
// @ts-expect-error: the loader is JavaScript without types.
import LadeKern from "./minurix.js";

async function LadeErklaerung(): Promise<void> {
  const antwort = await fetch("minurix.txt");
  if (antwort.ok) {
    // Plain text only: the explanation is never read as markup.
    Element<HTMLTextAreaElement>("DokuM").value = await antwort.text();
  }
}

async function Starte(): Promise<void> {
  if ("serviceWorker" in navigator) {
    void navigator.serviceWorker.register("sw.js");
  }
  const kern = (await LadeKern()) as Kern;
  const spiel = new kern.Seitenspiel(Ziehe, LinkParameter(location.search));
  const fehler = spiel.fehler();
  if (fehler !== "") {
    Element("FehlerL").textContent = fehler;
    Element("FehlerP").hidden = false;
    for (const id of ["AufgabeB", "CheckB", "DokuB", "EndeB", "ErgebnisE", "DokuM"]) {
      Element<HTMLButtonElement>(id).disabled = true;
    }
    Element("DokuM").hidden = true;
    document.body.dataset["bereit"] = "";
    return;
  }
  await LadeErklaerung();
  RichteTastenfeldEin();
  const zeichnung = new Zeichnung(new Ansager(Element("ansage")));
  const beginn = new Date();
  let beendet = false;
  const schritte = {
    Zeige(anzeigen: Anzeige[]): void {
      for (const anzeige of anzeigen) {
        zeichnung.Zeige(anzeige);
        if (anzeige.beendet && !beendet) {
          beendet = true;
          ZeigeEnde(spiel, beginn);
        }
      }
    },
  };
  VerbindeEingabe(spiel, schritte);
  addEventListener("beforeunload", (ereignis) => {
    if (spiel.laeuft()) {
      ereignis.preventDefault();
    }
  });
  schritte.Zeige([spiel.beginne()]);
  document.body.dataset["bereit"] = "";
}

void Starte();
