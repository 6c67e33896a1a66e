// SPDX-License-Identifier: GPL-3.0-or-later
// Writes what the core decided onto the page's controls; it decides nothing itself.
import type { Ansager } from "./ansage.js";
import { ZeichneBaum } from "./baum.js";
import type { Anzeige, FokusName, KnopfName } from "./kern.js";

export const knoepfe: readonly KnopfName[] = ["AufgabeB", "EndeB", "CheckB", "DokuB"];

const beschriftungen = [
  "aL", "bL", "cL", "dL", "rz1L", "rz2L", "rz3L", "TermL", "KorrP", "versuchL", "commentL",
  "PunkteL", "LevelL", "BaumL", "SuperL", "versionL",
] as const;

export function Element<T extends HTMLElement>(id: string): T {
  const element = document.getElementById(id);
  if (element === null) {
    throw new Error(`the page lacks #${id}`);
  }
  return element as T;
}

// A caption's carriage returns start new lines.
function Zeilen(text: string): string {
  return text.replace(/\r/g, "\n");
}

function SetzeFokus(ziel: FokusName): void {
  if (ziel !== "") {
    Element(ziel).focus();
  }
}

export class Zeichnung {
  private readonly feld = Element<HTMLInputElement>("ErgebnisE");

  constructor(private readonly ansager: Ansager) {}

  Zeige(anzeige: Anzeige): void {
    for (const name of knoepfe) {
      const knopf = Element<HTMLButtonElement>(name);
      knopf.disabled = !anzeige[name].aktiv;
      knopf.classList.toggle("enterziel", anzeige.enterZiel === name);
    }
    Element<HTMLButtonElement>("TastenCheckB").disabled = !anzeige.CheckB.aktiv;
    for (const id of beschriftungen) {
      Element(id).textContent = Zeilen(anzeige[id]);
    }
    Element("BaumL").classList.toggle("unten", anzeige.BaumLUnten);
    const kommentar = Element("commentL");
    kommentar.style.background = anzeige.commentLFarbe ?? "";
    for (const [id, gesprochen] of [
      ["rz1L", anzeige.rz1Gesprochen],
      ["rz2L", anzeige.rz2Gesprochen],
      ["rz3L", anzeige.rz3Gesprochen],
      ["TermL", anzeige.TermGesprochen],
    ] as const) {
      if (gesprochen === "") {
        Element(id).removeAttribute("aria-label");
      } else {
        Element(id).setAttribute("aria-label", gesprochen);
      }
    }
    Element("DokuM").hidden = !anzeige.DokuMSichtbar;
    Element("KorrP").hidden = !anzeige.KorrPSichtbar;
    Element("superP").hidden = !anzeige.superPSichtbar;
    this.feld.readOnly = anzeige.ErgebnisENurLesen;
    if (anzeige.ErgebnisEBeschreibung === "") {
      this.feld.removeAttribute("aria-description");
    } else {
      this.feld.setAttribute("aria-description", anzeige.ErgebnisEBeschreibung);
    }
    ZeichneBaum(Element<SVGSVGElement & HTMLElement>("BaumPB"), anzeige.baum);

    if (anzeige.ErgebnisESetzen) {
      this.feld.value = anzeige.ErgebnisE;
    }
    SetzeFokus(anzeige.fokus);
    // The browser drops the focus of a control that is hidden or disabled; it goes where the
    // game says instead, never onto "Ende".
    const fokus = document.activeElement;
    if (fokus === null || fokus === document.body || !(fokus as HTMLElement).checkVisibility?.()
        || (fokus as HTMLButtonElement).disabled) {
      SetzeFokus(anzeige.ersatzfokus);
    }
    if (anzeige.ErgebnisEAuswaehlen) {
      this.feld.select();
    }
    this.ansager.Sage(anzeige.ansage);
  }
}
