// SPDX-License-Identifier: GPL-3.0-or-later
// Maps the pupil's keys, clicks and taps to the game's steps.
import type { Anzeige, KnopfName, Seitenspiel } from "./kern.js";
import { Element } from "./element.js";
import { knoepfe } from "./zeichnung.js";

export interface Schritte {
  Zeige(anzeigen: Anzeige[]): void;
}

// The pressed button's name, where the focus is on one of the game's four buttons.
function FokusKnopf(): KnopfName | "" {
  const id = document.activeElement?.id ?? "";
  return (knoepfe as readonly string[]).includes(id) ? (id as KnopfName) : "";
}

// The window's controls in its tab order.
const tabfolge = ["AufgabeB", "EndeB", "CheckB", "DokuB", "ErgebnisE", "DokuM"];

// Tab goes round the window's controls as in the window: from the last one on to the first, and
// back with Shift, instead of leaving the page for the browser's own controls, where Enter
// would no longer reach the game.
function Reihum(taste: KeyboardEvent): void {
  const erreichbar = tabfolge
    .map((id) => Element<HTMLButtonElement>(id))
    .filter((element) => !element.disabled && element.checkVisibility() && !element.closest("[inert]"));
  const ort = erreichbar.indexOf(document.activeElement as HTMLButtonElement);
  if (ort < 0) {
    return;
  }
  const ziel = taste.shiftKey ? (ort === 0 ? erreichbar.at(-1) : undefined)
    : ort === erreichbar.length - 1 ? erreichbar[0] : undefined;
  if (ziel !== undefined) {
    taste.preventDefault();
    ziel.focus();
  }
}

// A tap on the page's keypad types into the answer field as a key would: the selection is
// replaced, delete takes the selection or the character before the cursor.
function Tippe(feld: HTMLInputElement, taste: string): void {
  if (feld.readOnly) {
    return;
  }
  const anfang = feld.selectionStart ?? feld.value.length;
  const ende = feld.selectionEnd ?? anfang;
  if (taste === "loeschen") {
    const von = anfang === ende ? Math.max(0, anfang - 1) : anfang;
    feld.setRangeText("", von, ende, "end");
  } else {
    feld.setRangeText(taste, anfang, ende, "end");
  }
}

export function VerbindeEingabe(spiel: Seitenspiel, schritte: Schritte): void {
  const feld = Element<HTMLInputElement>("ErgebnisE");
  const handlungen: Record<KnopfName, () => Anzeige[]> = {
    AufgabeB: () => spiel.neueAufgabe(),
    CheckB: () => [spiel.pruefe(feld.value)],
    DokuB: () => [spiel.schalteErklaerung()],
    EndeB: () => [spiel.beende()],
  };
  for (const name of knoepfe) {
    Element(name).addEventListener("click", () => schritte.Zeige(handlungen[name]()));
  }
  Element("DokuM").addEventListener("click", () => schritte.Zeige([spiel.schalteErklaerung()]));
  Element("BaumPB").addEventListener("click", () => schritte.Zeige([spiel.schalteWeg()]));

  document.addEventListener("keydown", (taste) => {
    if (taste.key === "Tab" && !taste.altKey && !taste.ctrlKey && !taste.metaKey) {
      Reihum(taste);
      return;
    }
    if (taste.altKey && !taste.ctrlKey && !taste.metaKey && taste.code === "KeyW") {
      taste.preventDefault();
      schritte.Zeige([spiel.schalteWeg()]);
      return;
    }
    if (taste.key !== "Enter" || taste.altKey || taste.ctrlKey || taste.metaKey) {
      return;
    }
    const ort = document.activeElement;
    // The memo keeps Enter for a new line; the end's form and buttons are the browser's.
    if (ort?.id === "DokuM" || ort?.closest("#BilanzP, #TastenP") != null) {
      return;
    }
    taste.preventDefault();
    const ziel = spiel.enterZielBei(FokusKnopf());
    if (ziel !== "") {
      schritte.Zeige(handlungen[ziel]());
    }
  });

  const tastenfeld = Element("TastenP");
  // The keypad keeps the focus in the answer field, where a screen reader and the cursor are.
  tastenfeld.addEventListener("pointerdown", (ereignis) => ereignis.preventDefault());
  tastenfeld.addEventListener("click", (ereignis) => {
    const knopf = (ereignis.target as HTMLElement).closest("button");
    const taste = knopf?.dataset["taste"];
    if (taste === undefined || knopf?.disabled) {
      return;
    }
    if (taste === "pruefen") {
      schritte.Zeige(handlungen.CheckB());
    } else {
      Tippe(feld, taste);
    }
  });
}

// A device whose one pointer is a finger gets the page's keypad, with the minus sign that the
// numeric keyboards of common tablets lack; its answer field then opens no system keyboard.
// A hardware keyboard still types into the field.
export function RichteTastenfeldEin(): void {
  if (!matchMedia("(pointer: coarse)").matches) {
    return;
  }
  Element("TastenP").hidden = false;
  Element<HTMLInputElement>("ErgebnisE").inputMode = "none";
}
