// SPDX-License-Identifier: GPL-3.0-or-later
// The page: loads the game core, reads the link, and plays one game; in a learning platform it
// reports the game there as the core decides.
import { Ansager } from "./ansage.js";
import { ZeigeEnde } from "./ende.js";
import { RichteTastenfeldEin, VerbindeEingabe } from "./eingabe.js";
import type { Anzeige, Kern, Plattformlage, Seitenspiel } from "./kern.js";
import { FindeLaufzeit, Lernplattform } from "./lernplattform.js";
import { BeginneKlasse } from "./klassenspiel.js";
import { LinkParameter } from "./link.js";
import { Element } from "./element.js";
import { LadeWasm } from "./wasmladen.js";
import { Zeichnung } from "./zeichnung.js";
import { Ziehe } from "./zufall.js";

// Emscripten's loader of the core, built beside this module.
// @ts-expect-error: the loader is JavaScript without types.
import LadeKern from "./minurix.js";

// The explanation, put into its field when it arrives: the game does not wait for it, and
// where it does not come (no network, no such file) the field stays empty.
function LadeErklaerung(): void {
  fetch("minurix.txt")
    .then(async (antwort) => {
      if (antwort.ok) {
        // Plain text only: the explanation is never read as markup.
        Element<HTMLTextAreaElement>("DokuM").value = await antwort.text();
      }
    })
    .catch(() => undefined);
}

// Ready: the service worker is registered only now, as its install fetches every file again.
// The platform keeps what the page would keep itself, and has its own way out of the page.
function Vollende(mitWorker: boolean): void {
  if (mitWorker && "serviceWorker" in navigator) {
    void navigator.serviceWorker.register("sw.js");
  }
  document.body.dataset["bereit"] = "";
}

// The page's clock for the core: milliseconds that only run forwards, and the local time of
// day in seconds since midnight.
function Uhr(): [number, number] {
  const jetzt = new Date();
  return [performance.now(), jetzt.getHours() * 3600 + jetzt.getMinutes() * 60 + jetzt.getSeconds()];
}

// A sentence of the learning platform's, shown below the play area and said once.
function ZeigeHinweis(ansager: Ansager, text: string): void {
  const hinweis = Element("PlattformL");
  const absatz = document.createElement("p");
  absatz.textContent = text;
  hinweis.append(absatz);
  hinweis.hidden = false;
  ansager.Sage(text);
}

// The game's reports to the learning platform: each attempt as it comes, the lesson committed
// after each exercise and when the page goes to the background, and the session ended once, at
// the game's end or when the page is left before it.
function BerichteAn(plattform: Lernplattform, spiel: Seitenspiel): () => void {
  const uebergib = () => {
    const stand = spiel.plattformStand();
    if (stand !== undefined) {
      plattform.Uebergib(stand);
    }
  };
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") {
      uebergib();
    }
  });
  addEventListener("pagehide", () => {
    uebergib();
    plattform.Beende();
  });
  plattform.Laeuft();
  return () => {
    const meldungen = spiel.plattformMeldungen();
    plattform.Versuche(meldungen.interaktionen);
    if (meldungen.uebergeben) {
      uebergib();
    }
  };
}

async function Starte(): Promise<void> {
  const wasm = LadeWasm(new URL("minurix.wasm", import.meta.url).href);
  LadeErklaerung();
  const laufzeit = FindeLaufzeit();
  Element("LehrkraftL").hidden = laufzeit !== undefined;
  const kern = (await LadeKern({ instantiateWasm: wasm })) as Kern;
  const plattform = laufzeit === undefined ? undefined : new Lernplattform(laufzeit);
  const anfang = plattform?.Beginne();
  // The platform's launch data are words of the link's kind, after the link's own.
  const parameter = [...LinkParameter(location.search), ...LinkParameter(anfang?.launchData ?? "")];
  // A class's link: the class server is the platform.
  const zugang = laufzeit === undefined ? kern.klassenzugang(parameter) : "";
  const klasse = zugang === "" ? undefined : await BeginneKlasse(zugang, Uhr);
  if (zugang !== "" && klasse === undefined) {
    document.body.dataset["bereit"] = "";
    return;
  }
  const lage: Plattformlage | undefined = klasse?.lage ??
    (anfang === undefined ? undefined : { entry: anfang.entry, suspendData: anfang.suspendData, uhr: Uhr });
  const spiel = new kern.Seitenspiel(Ziehe, parameter, lage);
  const ansager = new Ansager(Element("ansage"));
  plattform?.MeldeFehlerMit(() => ZeigeHinweis(ansager, spiel.plattformFehler()));
  const fehler = spiel.fehler();
  if (fehler !== "") {
    Element("FehlerL").textContent = fehler;
    Element("FehlerP").hidden = false;
    for (const id of ["AufgabeB", "CheckB", "DokuB", "EndeB", "ErgebnisE", "DokuM"]) {
      Element<HTMLButtonElement>(id).disabled = true;
    }
    Element("DokuM").hidden = true;
    if (plattform !== undefined) {
      addEventListener("pagehide", () => plattform.Beende());
    }
    Vollende(laufzeit === undefined);
    return;
  }
  RichteTastenfeldEin();
  const zeichnung = new Zeichnung(ansager);
  const beginn = new Date();
  let beendet = false;
  const berichte = lage === undefined || plattform === undefined ? undefined : BerichteAn(plattform, spiel);
  const schritte = {
    Zeige(anzeigen: Anzeige[]): void {
      for (const anzeige of anzeigen) {
        zeichnung.Zeige(anzeige);
        if (anzeige.beendet && !beendet) {
          beendet = true;
          ZeigeEnde(spiel, beginn, laufzeit === undefined);
        }
      }
      klasse?.Melde(spiel);
      if (berichte !== undefined) {
        berichte();
        if (beendet) {
          plattform?.Beende();
        }
      }
    },
  };
  VerbindeEingabe(spiel, schritte);
  if (laufzeit === undefined) {
    addEventListener("beforeunload", (ereignis) => {
      if (spiel.laeuft()) {
        ereignis.preventDefault();
      }
    });
  }
  schritte.Zeige([spiel.beginne()]);
  const hinweis = spiel.plattformHinweis();
  if (hinweis !== "") {
    ZeigeHinweis(ansager, hinweis);
  }
  Vollende(laufzeit === undefined);
}

void Starte();
