// SPDX-License-Identifier: GPL-3.0-or-later
// The learning platform around the page, where there is one: its SCORM 1.2 run-time found among
// the windows that frame or opened the page, and the calls made to it in their order. What the
// calls carry is the core's; this module only hands it on and reads the error after each call.
import type { PlattformInteraktion, PlattformStand } from "./kern.js";

// The run-time's functions as SCORM 1.2 names them; each answers with a string.
interface Scorm12 {
  LMSInitialize(leer: ""): string;
  LMSFinish(leer: ""): string;
  LMSGetValue(element: string): string;
  LMSSetValue(element: string, wert: string): string;
  LMSCommit(leer: ""): string;
  LMSGetLastError(): string;
}

// The run-time's search walks up a bounded number of parents, as its own sample does.
const meisteSchritte = 7;

function IstLaufzeit(wert: unknown): wert is Scorm12 {
  const api = wert as Partial<Record<keyof Scorm12, unknown>> | null | undefined;
  return (
    api != null &&
    ["LMSInitialize", "LMSFinish", "LMSGetValue", "LMSSetValue", "LMSCommit", "LMSGetLastError"]
      .every((name) => typeof api[name as keyof Scorm12] === "function")
  );
}

// The object API in the window or one of its parents; a window of another host ends the search.
function SucheAb(fenster: Window | null): Scorm12 | undefined {
  for (let schritt = 0; fenster !== null && schritt <= meisteSchritte; ++schritt) {
    try {
      const api: unknown = (fenster as Window & { API?: unknown }).API;
      if (IstLaufzeit(api)) {
        return api;
      }
      if (fenster.parent === fenster) {
        return undefined;
      }
      fenster = fenster.parent;
    } catch {
      return undefined;
    }
  }
  return undefined;
}

// The platform's run-time: in the page's parents, then in the window that opened it and that
// window's parents; none where the page plays alone.
export function FindeLaufzeit(): Scorm12 | undefined {
  const eltern = window.parent !== window ? SucheAb(window.parent) : undefined;
  return eltern ?? SucheAb(window.opener as Window | null);
}

// What the platform keeps of the last lesson, read once it has been initialised.
export interface Anfang {
  launchData: string;
  entry: string;
  suspendData: string;
}

export class Lernplattform {
  // The next interaction's number: after those the platform has of earlier lessons.
  private interaktion = 0;
  private begonnen = false;
  private beendet = false;
  private fehlerGeschehen = false;
  private fehlerGemeldet = false;
  private melde: (() => void) | undefined;

  constructor(private readonly api: Scorm12) {}

  // Initialises the session and reads what the platform keeps; undefined where the platform
  // refuses to begin, when nothing more is sent to it.
  Beginne(): Anfang | undefined {
    if (!this.Rufe(() => this.api.LMSInitialize(""))) {
      return undefined;
    }
    this.begonnen = true;
    const anfang = {
      launchData: this.Lies("cmi.launch_data"),
      entry: this.Lies("cmi.core.entry"),
      suspendData: this.Lies("cmi.suspend_data"),
    };
    const anzahl = Number(this.Lies("cmi.interactions._count"));
    this.interaktion = Number.isSafeInteger(anzahl) && anzahl > 0 ? anzahl : 0;
    return anfang;
  }

  // The page's way to tell the pupil, once, that the platform refused a call; told at once when
  // it already did.
  MeldeFehlerMit(melde: () => void): void {
    this.melde = melde;
    this.MeldeFehler();
  }

  // A game runs.
  Laeuft(): void {
    this.Setze("cmi.core.lesson_status", "incomplete");
    // Left at any time, the lesson is to be taken up again: the practice goes on from it.
    this.Setze("cmi.core.exit", "suspend");
  }

  Versuche(interaktionen: PlattformInteraktion[]): void {
    for (const versuch of interaktionen) {
      const n = `cmi.interactions.${this.interaktion++}`;
      this.Setze(`${n}.id`, versuch.id);
      this.Setze(`${n}.type`, versuch.type);
      this.Setze(`${n}.student_response`, versuch.student_response);
      this.Setze(`${n}.correct_responses.0.pattern`, versuch.pattern);
      this.Setze(`${n}.result`, versuch.result);
      this.Setze(`${n}.latency`, versuch.latency);
      this.Setze(`${n}.time`, versuch.time);
    }
  }

  // The lesson as it stands, committed.
  Uebergib(stand: PlattformStand): void {
    if (!this.begonnen || this.beendet) {
      return;
    }
    stand.lernziele.forEach((ziel, i) => {
      this.Setze(`cmi.objectives.${i}.id`, ziel.id);
      this.Setze(`cmi.objectives.${i}.status`, ziel.status);
    });
    this.Setze("cmi.core.score.raw", stand.raw);
    this.Setze("cmi.core.score.min", stand.min);
    this.Setze("cmi.core.score.max", stand.max);
    this.Setze("cmi.core.lesson_status", stand.status);
    this.Setze("cmi.core.session_time", stand.sessionTime);
    this.Setze("cmi.suspend_data", stand.suspendData);
    this.Rufe(() => this.api.LMSCommit(""));
  }

  // Ends the session, once.
  Beende(): void {
    if (!this.begonnen || this.beendet) {
      return;
    }
    this.beendet = true;
    this.Rufe(() => this.api.LMSFinish(""));
  }

  private Lies(element: string): string {
    let wert = "";
    this.Rufe(() => {
      wert = this.api.LMSGetValue(element);
      return "true";
    });
    return typeof wert === "string" ? wert : "";
  }

  private Setze(element: string, wert: string): void {
    if (this.begonnen && !this.beendet) {
      this.Rufe(() => this.api.LMSSetValue(element, wert));
    }
  }

  // One call and the error it left; a run-time that throws refuses as one that says "false".
  private Rufe(ruf: () => string): boolean {
    let antwort: string;
    let fehler: string;
    try {
      antwort = String(ruf());
      fehler = String(this.api.LMSGetLastError());
    } catch {
      antwort = "false";
      fehler = "101";
    }
    const gut = antwort !== "false" && fehler === "0";
    if (!gut) {
      this.fehlerGeschehen = true;
      this.MeldeFehler();
    }
    return gut;
  }

  private MeldeFehler(): void {
    if (this.fehlerGeschehen && !this.fehlerGemeldet && this.melde !== undefined) {
      this.fehlerGemeldet = true;
      this.melde();
    }
  }
}
