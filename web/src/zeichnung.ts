// SPDX-License-Identifier: GPL-3.0-or-later
// Writes what the core decided onto the page's controls; it decides nothing itself.
import type { Ansager } from "./ansage.js";
import { ZeichneBaum } from "./baum.js";
import { Element } from "./element.js";
import type { Anzeige, FokusName, KnopfName } from "./kern.js";

export const knoepfe: readonly KnopfName[] = ["AufgabeB", "EndeB", "CheckB", "DokuB"];

const beschriftungen = [
  "aL", "bL", "cL", "dL", "rz1L", "rz2L", "rz3L", "TermL", "KorrP", "versuchL", "commentL",
  "PunkteL", "LevelL", "BaumL", "SuperL", "versionL",
] as const;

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
  // The answer field's next description, held back while the field has the focus.
  private zurueckgehalten = "";

  constructor(private readonly ansager: Ansager) {
    this.feld.addEventListener("blur", () => {
      if (this.zurueckgehalten !== "") {
        this.feld.setAttribute("aria-description", this.zurueckgehalten);
        this.zurueckgehalten = "";
      }
    });
  }

  // Chromium passes a changed description of the focused field on, and Orca speaks it beside the
  // announcement of the same verdict. A new description therefore waits until the focus leaves
  // the field, which meanwhile tells no older verdict, and the field tells it when the pupil
  // comes back. Taking one away is silent and comes at once.
  private Beschreibe(text: string): void {
    this.zurueckgehalten = "";
    if (text === (this.feld.getAttribute("aria-description") ?? "")) {
      return;
    }
    if (text === "" || document.activeElement === this.feld) {
      this.feld.removeAttribute("aria-description");
      this.zurueckgehalten = text;
    } else {
      this.feld.setAttribute("aria-description", text);
    }
  }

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
    // A verdict that goes leaves the field before the focus moves there, so that the field is
    // not announced with the last exercise's verdict; a new one comes once the focus is placed.
    if (anzeige.ErgebnisEBeschreibung === "") {
      this.Beschreibe("");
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
    if (anzeige.ErgebnisEBeschreibung !== "") {
      this.Beschreibe(anzeige.ErgebnisEBeschreibung);
    }
    this.ansager.Sage(anzeige.ansage);
  }
}
