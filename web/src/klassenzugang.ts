// SPDX-License-Identifier: GPL-3.0-or-later
// The pupil's way into a class on the class server: the device keeps the token of the name it
// picked, once, for each class; the class server gives the teacher's levers and the practice
// plan. A token the server no longer knows is dropped, and the names come again.
import { Element } from "./element.js";
import { klassentexte } from "./klassentexte.js";

// What the class server says of the pupil whose device this is.
export interface Ich {
  name: string;
  klasse: string;
  startStufe: number;
  schwerpunkt: string[];
  nachFehlern: boolean;
  plan: string;
}

export interface Klassenplatz {
  zugang: string;
  token: string;
  ich: Ich;
  // The plan this device kept after its last exercise, which is newer than the server's while
  // reports wait on the device.
  geraeteplan?: string;
}

interface Behalten {
  token: string;
  ich?: Ich;
}

function Schluessel(zugang: string): string {
  return `minurix-klasse:${zugang}`;
}

function Lies(zugang: string): Behalten | undefined {
  try {
    const text = localStorage.getItem(Schluessel(zugang));
    const wert: unknown = text === null ? undefined : JSON.parse(text);
    return typeof wert === "object" && wert !== null && typeof (wert as Behalten).token === "string"
      ? (wert as Behalten)
      : undefined;
  } catch {
    return undefined;
  }
}

function Behalte(zugang: string, behalten: Behalten | undefined): void {
  try {
    if (behalten === undefined) {
      localStorage.removeItem(Schluessel(zugang));
    } else {
      localStorage.setItem(Schluessel(zugang), JSON.stringify(behalten));
    }
  } catch {
    // A device that keeps nothing asks for the name again at the next visit.
  }
}

// The plan after the last exercise, kept for a visit without the class server.
export function BehaltePlan(platz: Klassenplatz, plan: string): void {
  platz.ich = { ...platz.ich, plan };
  Behalte(platz.zugang, { token: platz.token, ich: platz.ich });
}

// A token the class server no longer takes: the next visit asks for the name again.
export function VergissToken(zugang: string): void {
  Behalte(zugang, undefined);
}

function IstIch(wert: unknown): wert is Ich {
  const ich = wert as Partial<Ich> | null;
  return (
    ich !== null && typeof ich === "object" && typeof ich.name === "string" &&
    typeof ich.klasse === "string" && typeof ich.startStufe === "number" &&
    Array.isArray(ich.schwerpunkt) && ich.schwerpunkt.every((art) => typeof art === "string") &&
    typeof ich.nachFehlern === "boolean" && typeof ich.plan === "string"
  );
}

type Antwort = { status: number; daten: unknown } | "ohneVerbindung";

async function Frage(pfad: string, anfrage: RequestInit = {}): Promise<Antwort> {
  try {
    const antwort = await fetch(pfad, { ...anfrage, cache: "no-store", credentials: "omit" });
    let daten: unknown;
    try {
      daten = await antwort.json();
    } catch {
      daten = undefined;
    }
    return { status: antwort.status, daten };
  } catch {
    return "ohneVerbindung";
  }
}

function MitToken(token: string): RequestInit {
  return { headers: { Authorization: `Bearer ${token}` } };
}

// The names of the class as big buttons, and the one the pupil picks.
function WaehleName(namen: { id: number; name: string }[]): Promise<number> {
  const liste = Element<HTMLUListElement>("NamenL");
  return new Promise((fertig) => {
    liste.replaceChildren(...namen.map(({ id, name }) => {
      const eintrag = document.createElement("li");
      const knopf = document.createElement("button");
      knopf.type = "button";
      knopf.id = `Name${id}B`;
      knopf.textContent = name;
      knopf.addEventListener("click", () => fertig(id));
      eintrag.append(knopf);
      return eintrag;
    }));
    liste.hidden = false;
  });
}

function Sage(text: string): void {
  const zeile = Element("NamenFehlerL");
  zeile.textContent = text;
  zeile.hidden = text === "";
}

// Waits for "Noch einmal versuchen".
function WarteAufNochmal(): Promise<void> {
  const knopf = Element<HTMLButtonElement>("NochmalB");
  knopf.hidden = false;
  return new Promise((fertig) => {
    knopf.addEventListener("click", () => {
      knopf.hidden = true;
      fertig();
    }, { once: true });
  });
}

// The pupil's place in the class of the access word: from the device's token, or from the name
// the pupil picks; the game waits for it. Without the class server, a device that was in the
// class before plays on from what it kept; undefined where the class does not exist.
export async function BetritKlasse(zugang: string): Promise<Klassenplatz | undefined> {
  const wahl = Element("NamenP");
  const spiel = Element("minurF");
  const pfad = encodeURIComponent(zugang);
  try {
    // The queue found the token refused while the last page played.
    const merker = `minurix-gesperrt:${zugang}`;
    if (sessionStorage.getItem(merker) !== null) {
      sessionStorage.removeItem(merker);
      Sage(klassentexte.gesperrt);
    }
  } catch {
    // Without session storage the names come without the sentence.
  }
  for (;;) {
    const behalten = Lies(zugang);
    if (behalten !== undefined) {
      const antwort = await Frage("/api/ich", MitToken(behalten.token));
      if (antwort !== "ohneVerbindung" && antwort.status === 200 && IstIch(antwort.daten)) {
        const platz = {
          zugang, token: behalten.token, ich: antwort.daten,
          ...behalten.ich === undefined ? {} : { geraeteplan: behalten.ich.plan },
        };
        Behalte(zugang, { token: platz.token, ich: platz.ich });
        return platz;
      }
      if (antwort !== "ohneVerbindung" && antwort.status === 401) {
        VergissToken(zugang);
        Sage(klassentexte.gesperrt);
      } else if (behalten.ich !== undefined) {
        return { zugang, token: behalten.token, ich: behalten.ich };
      } else {
        spiel.hidden = true;
        wahl.hidden = false;
        Sage(klassentexte.nichtErreichbar);
        await WarteAufNochmal();
        continue;
      }
    }
    spiel.hidden = true;
    wahl.hidden = false;
    const klasse = await Frage(`/api/zugang/${pfad}`);
    if (klasse !== "ohneVerbindung" && klasse.status === 404) {
      Sage(klassentexte.keineKlasse);
      Element("NamenL").hidden = true;
      return undefined;
    }
    const namen = klasse === "ohneVerbindung" ? undefined : (klasse.daten as { namen?: unknown })?.namen;
    if (klasse === "ohneVerbindung" || klasse.status !== 200 || !Array.isArray(namen)) {
      Sage(klassentexte.nichtErreichbar);
      await WarteAufNochmal();
      continue;
    }
    Element("KlassennameL").textContent = String((klasse.daten as { klasse?: unknown }).klasse ?? "");
    const schueler = await WaehleName(namen.filter(
      (n): n is { id: number; name: string } =>
        typeof n?.id === "number" && typeof n?.name === "string"));
    const gewaehlt = await Frage(`/api/zugang/${pfad}/wahl`, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ schueler }),
    });
    const token = gewaehlt === "ohneVerbindung" ? undefined : (gewaehlt.daten as { token?: unknown })?.token;
    if (typeof token === "string") {
      Behalte(zugang, { token });
      Sage("");
    } else {
      Sage(klassentexte.nichtErreichbar);
    }
  }
}

// The game's page again, the names gone.
export function ZeigeSpiel(platz: Klassenplatz): void {
  Element("NamenP").hidden = true;
  Element("minurF").hidden = false;
  Element("KlassenL").hidden = false;
  Element("KlassenwerL").textContent = klassentexte.angemeldet(platz.ich.name, platz.ich.klasse);
}
