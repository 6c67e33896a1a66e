// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's page of the class server: the login, her classes, a new class, a class's link
// with its QR code, the pupils and their devices, and the lesson live. Every figure comes from
// the class server, which decides it; this page shows it.
import { ArtInWorten } from "./artinworten.js";
import { Element } from "./element.js";
import { Frage, SetzeSchutz } from "./klassenraumapi.js";
import { ZeichneQr } from "./qr.js";
import { Live } from "./livetabelle.js";

interface Klasse {
  id: number;
  name: string;
  zugang: string;
  startStufe: number;
  schwerpunkt: string[];
  nachFehlern?: boolean;
}

interface Geraet {
  id: number;
  seit: string | number;
  zuletzt: string | number;
  gesperrt: boolean;
}

interface Schueler {
  id: number;
  name: string;
  geraete: Geraet[];
  doppelt: boolean;
}

const sitzungsname = "minurix-lehrkraft";

function ZeigeFehler(text: string): void {
  const zeile = Element("FehlerL");
  zeile.textContent = text;
  zeile.hidden = text === "";
}

function Zeige(teil: "AnmeldungP" | "KlassenP" | "KlasseP"): void {
  for (const id of ["AnmeldungP", "KlassenP", "KlasseP"]) {
    Element(id).hidden = id !== teil;
  }
}

function Zeitpunkt(wert: string | number): string {
  const zeit = new Date(wert);
  return Number.isNaN(zeit.getTime())
    ? String(wert)
    : zeit.toLocaleString("de-DE", { dateStyle: "short", timeStyle: "short" });
}

// Asks once before anything is deleted; resolves true for "Löschen".
function Bestaetige(frage: string): Promise<boolean> {
  const dialog = Element<HTMLDialogElement>("BestaetigungD");
  Element("BestaetigungL").textContent = frage;
  dialog.showModal();
  Element("NeinB").focus();
  return new Promise((fertig) => {
    const ja = Element("JaB");
    const nein = Element("NeinB");
    const ende = (wert: boolean) => {
      ja.removeEventListener("click", jaKlick);
      nein.removeEventListener("click", neinKlick);
      dialog.removeEventListener("cancel", neinKlick);
      dialog.close();
      fertig(wert);
    };
    const jaKlick = () => ende(true);
    const neinKlick = () => ende(false);
    ja.addEventListener("click", jaKlick);
    nein.addEventListener("click", neinKlick);
    dialog.addEventListener("cancel", neinKlick);
  });
}

class Klassenraum {
  private live: Live | undefined;
  private offen: Klasse | undefined;
  private nachladen: ReturnType<typeof setTimeout> | undefined;

  async Beginne(): Promise<void> {
    const gemerkt = sessionStorage.getItem(sitzungsname);
    if (gemerkt !== null) {
      const { name, schutz } = JSON.parse(gemerkt) as { name: string; schutz: string };
      SetzeSchutz(schutz);
      if (await this.ZeigeKlassen()) {
        this.Angemeldet(name);
        return;
      }
    }
    Zeige("AnmeldungP");
  }

  Verbinde(): void {
    Element("AnmeldungF").addEventListener("submit", (ereignis) => {
      ereignis.preventDefault();
      void this.Melde();
    });
    Element("AbmeldenB").addEventListener("click", () => void this.Abmelden());
    Element("NeueKlasseF").addEventListener("submit", (ereignis) => {
      ereignis.preventDefault();
      void this.LegeAn();
    });
    Element("ZurueckB").addEventListener("click", () => {
      this.live?.Beende();
      this.live = undefined;
      void this.ZeigeKlassen();
    });
    Element("BeamerB").addEventListener("click", () => {
      void Element("LinkP").requestFullscreen?.();
    });
    Element("KlasseLoeschenB").addEventListener("click", () => void this.LoescheKlasse());
  }

  private Angemeldet(name: string): void {
    Element("LehrkraftL").textContent = `Angemeldet als ${name}.`;
    Element("LehrkraftP").hidden = false;
  }

  private async Melde(): Promise<void> {
    const name = Element<HTMLInputElement>("NameE").value;
    const antwort = await Frage("POST", "/api/anmeldung", {
      name, passwort: Element<HTMLInputElement>("PasswortE").value,
    });
    if (antwort.fehler !== undefined) {
      ZeigeFehler(antwort.fehler);
      return;
    }
    const daten = antwort.daten as { name: string; schutz: string };
    SetzeSchutz(daten.schutz);
    sessionStorage.setItem(sitzungsname, JSON.stringify(daten));
    Element<HTMLInputElement>("PasswortE").value = "";
    ZeigeFehler("");
    this.Angemeldet(daten.name);
    await this.ZeigeKlassen();
  }

  private async Abmelden(): Promise<void> {
    this.live?.Beende();
    this.live = undefined;
    await Frage("POST", "/api/abmeldung");
    sessionStorage.removeItem(sitzungsname);
    Element("LehrkraftP").hidden = true;
    Zeige("AnmeldungP");
  }

  // Her classes; false where the session is over.
  private async ZeigeKlassen(): Promise<boolean> {
    const antwort = await Frage("GET", "/api/klassen");
    if (antwort.status === 401) {
      sessionStorage.removeItem(sitzungsname);
      Element("LehrkraftP").hidden = true;
      Zeige("AnmeldungP");
      return false;
    }
    if (antwort.fehler !== undefined) {
      ZeigeFehler(antwort.fehler);
      return false;
    }
    const klassen = (antwort.daten as { klassen: Klasse[] }).klassen;
    Element("KeineKlasseL").hidden = klassen.length > 0;
    Element("KlassenL").replaceChildren(...klassen.map((klasse) => {
      const eintrag = document.createElement("li");
      const knopf = document.createElement("button");
      knopf.type = "button";
      knopf.id = `Klasse${klasse.id}B`;
      knopf.textContent = klasse.name;
      knopf.addEventListener("click", () => void this.OeffneKlasse(klasse.id));
      eintrag.append(knopf);
      return eintrag;
    }));
    Zeige("KlassenP");
    return true;
  }

  private async LegeAn(): Promise<void> {
    const schwerpunkt = [...document.querySelectorAll<HTMLInputElement>("#SchwerpunktP input")]
      .filter((feld) => feld.checked).map((feld) => feld.value);
    const antwort = await Frage("POST", "/api/klassen", {
      name: Element<HTMLInputElement>("KlassennameE").value,
      namen: Element<HTMLTextAreaElement>("NamenE").value,
      startStufe: Number(Element<HTMLSelectElement>("StartstufeE").value),
      schwerpunkt,
      nachFehlern: Element<HTMLInputElement>("NachFehlernE").checked,
    });
    if (antwort.fehler !== undefined) {
      ZeigeFehler(antwort.fehler);
      return;
    }
    ZeigeFehler("");
    Element<HTMLFormElement>("NeueKlasseF").reset();
    await this.OeffneKlasse((antwort.daten as Klasse).id);
  }

  private async OeffneKlasse(id: number): Promise<void> {
    const antwort = await Frage("GET", `/api/klassen/${id}`);
    if (antwort.fehler !== undefined) {
      ZeigeFehler(antwort.fehler);
      return;
    }
    ZeigeFehler("");
    const klasse = antwort.daten as Klasse & { schueler: Schueler[] };
    const neu = this.offen?.id !== klasse.id;
    this.offen = klasse;
    Element("KlasseTL").textContent = klasse.name;
    const arten = klasse.schwerpunkt.map(ArtInWorten);
    Element("EinstellungL").textContent = [
      `Startstufe ${klasse.startStufe}.`,
      arten.length > 0 ? `Schwerpunkt: ${arten.join(", ")}.` : "",
      klasse.nachFehlern === false ? "Ohne Übung nach Fehlern." : "",
    ].filter((satz) => satz !== "").join(" ");
    const link = new URL(`./?klasse=${encodeURIComponent(klasse.zugang)}`, location.href).href;
    const verweis = Element<HTMLAnchorElement>("KlassenlinkV");
    verweis.href = link;
    verweis.textContent = link;
    ZeichneQr(Element("QrB") as unknown as SVGSVGElement, link);
    this.ZeigeSchueler(klasse.schueler);
    Zeige("KlasseP");
    if (neu || this.live === undefined) {
      this.live?.Beende();
      this.live = new Live(klasse.id, () => this.LadeSchuelerBald(klasse.id));
    }
  }

  // The pupils' devices again, once the pupils who come online together are in.
  private LadeSchuelerBald(klasse: number): void {
    clearTimeout(this.nachladen);
    this.nachladen = setTimeout(() => {
      void Frage("GET", `/api/klassen/${klasse}`).then((antwort) => {
        if (antwort.fehler === undefined && this.offen?.id === klasse) {
          this.ZeigeSchueler((antwort.daten as { schueler: Schueler[] }).schueler);
        }
      });
    }, 500);
  }

  private ZeigeSchueler(schueler: Schueler[]): void {
    Element("SchuelerL").replaceChildren(...schueler.map((einer) => {
      const zeile = document.createElement("tr");
      const name = document.createElement("th");
      name.scope = "row";
      name.textContent = einer.name;
      const geraete = document.createElement("td");
      if (einer.doppelt) {
        const mehr = document.createElement("p");
        mehr.className = "doppelt";
        mehr.textContent = "⚠ mehr als ein Gerät";
        geraete.append(mehr);
      }
      const liste = document.createElement("ul");
      for (const geraet of einer.geraete) {
        const eintrag = document.createElement("li");
        eintrag.append(`seit ${Zeitpunkt(geraet.seit)}, zuletzt ${Zeitpunkt(geraet.zuletzt)}`);
        if (geraet.gesperrt) {
          eintrag.append(", gesperrt");
        } else {
          const knopf = document.createElement("button");
          knopf.type = "button";
          knopf.id = `Sperre${geraet.id}B`;
          knopf.textContent = "Gerät sperren";
          knopf.setAttribute("aria-label", `Gerät von ${einer.name} sperren`);
          knopf.addEventListener("click", () => void this.Sperre(geraet.id));
          eintrag.append(" ", knopf);
        }
        liste.append(eintrag);
      }
      geraete.append(einer.geraete.length > 0 ? liste : "noch kein Gerät");
      const daten = document.createElement("td");
      const loeschen = document.createElement("button");
      loeschen.type = "button";
      loeschen.id = `Loesche${einer.id}B`;
      loeschen.className = "gefahr";
      loeschen.textContent = "Daten löschen";
      loeschen.setAttribute("aria-label", `Daten von ${einer.name} löschen`);
      loeschen.addEventListener("click", () => void this.LoescheSchueler(einer));
      daten.append(loeschen);
      zeile.append(name, geraete, daten);
      return zeile;
    }));
  }

  private async Sperre(geraet: number): Promise<void> {
    const antwort = await Frage("POST", `/api/geraete/${geraet}/sperre`);
    ZeigeFehler(antwort.fehler ?? "");
    if (this.offen !== undefined) {
      await this.OeffneKlasse(this.offen.id);
    }
  }

  private async LoescheSchueler(einer: Schueler): Promise<void> {
    const klasse = this.offen;
    if (klasse === undefined ||
        !(await Bestaetige(`Alle Daten von ${einer.name} löschen? Das lässt sich nicht rückgängig machen.`))) {
      return;
    }
    const antwort = await Frage("DELETE", `/api/klassen/${klasse.id}/schueler/${einer.id}`);
    ZeigeFehler(antwort.fehler ?? "");
    await this.OeffneKlasse(klasse.id);
  }

  private async LoescheKlasse(): Promise<void> {
    const klasse = this.offen;
    if (klasse === undefined ||
        !(await Bestaetige(`Die Klasse ${klasse.name} mit allen Ergebnissen löschen? Das lässt sich nicht rückgängig machen.`))) {
      return;
    }
    const antwort = await Frage("DELETE", `/api/klassen/${klasse.id}`);
    if (antwort.fehler !== undefined) {
      ZeigeFehler(antwort.fehler);
      return;
    }
    this.live?.Beende();
    this.live = undefined;
    this.offen = undefined;
    await this.ZeigeKlassen();
  }
}

const raum = new Klassenraum();
raum.Verbinde();
void raum.Beginne().then(() => {
  document.body.dataset["bereit"] = "";
});
