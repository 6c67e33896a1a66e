// SPDX-License-Identifier: GPL-3.0-or-later
// The reports of a class's page on their way to the class server: each kept on the device
// first (IndexedDB), then sent with the device's token; every report the server acknowledges is
// dropped, whatever it said of it, and what is left goes again later: when the browser is back
// online, on a timer that waits longer after each failure, and at the next visit.

// One report as the core wrote it, kept under its event's id with the token it is sent with,
// and its place in the order the exercises were played, in which the server must take them.
interface Eintrag {
  id: string;
  token: string;
  bericht: string;
  folge: number;
}

// Where the reports wait: IndexedDB, or the page's memory where the browser keeps nothing.
interface Ablage {
  Lege(eintrag: Eintrag): Promise<void>;
  Alle(token: string): Promise<Eintrag[]>;
  Entferne(ids: string[]): Promise<void>;
}

function Anfrage<T>(anfrage: IDBRequest<T>): Promise<T> {
  return new Promise((fertig, fehler) => {
    anfrage.onsuccess = () => fertig(anfrage.result);
    anfrage.onerror = () => fehler(anfrage.error);
  });
}

class Datenbank implements Ablage {
  private constructor(private readonly db: IDBDatabase) {}

  static async Oeffne(): Promise<Ablage> {
    try {
      const anfrage = indexedDB.open("minurix-klassenraum", 1);
      anfrage.onupgradeneeded = () => {
        anfrage.result.createObjectStore("berichte", { keyPath: "id" });
      };
      return new Datenbank(await Anfrage(anfrage));
    } catch {
      return new Gedaechtnis();
    }
  }

  private Speicher(modus: IDBTransactionMode): IDBObjectStore {
    return this.db.transaction("berichte", modus).objectStore("berichte");
  }

  async Lege(eintrag: Eintrag): Promise<void> {
    await Anfrage(this.Speicher("readwrite").put(eintrag));
  }

  async Alle(token: string): Promise<Eintrag[]> {
    const alle = (await Anfrage(this.Speicher("readonly").getAll())) as Eintrag[];
    return alle.filter((eintrag) => eintrag.token === token).sort((a, b) => a.folge - b.folge);
  }

  async Entferne(ids: string[]): Promise<void> {
    const speicher = this.Speicher("readwrite");
    await Promise.all(ids.map((id) => Anfrage(speicher.delete(id))));
  }
}

class Gedaechtnis implements Ablage {
  private readonly eintraege = new Map<string, Eintrag>();

  Lege(eintrag: Eintrag): Promise<void> {
    this.eintraege.set(eintrag.id, eintrag);
    return Promise.resolve();
  }

  Alle(token: string): Promise<Eintrag[]> {
    return Promise.resolve([...this.eintraege.values()].filter((e) => e.token === token)
      .sort((a, b) => a.folge - b.folge));
  }

  Entferne(ids: string[]): Promise<void> {
    for (const id of ids) {
      this.eintraege.delete(id);
    }
    return Promise.resolve();
  }
}

// How the queue stands: the reports still waiting, whether the last request failed, and of this
// visit the reports the server took and those it refused.
export interface Schlangenstand {
  wartend: number;
  gescheitert: boolean;
  angekommen: number;
  abgelehnt: number;
}

// The device keeps at most this many reports, some weeks of play; beyond, the oldest go.
const meisteWartende = 2000;
// The server takes at most 50 reports and 64 KiB in one request.
const meisteJeSendung = 50;
const groessteSendung = 60 * 1024;
// The waits after a failure, doubled each time: from 2 s to 5 min.
const ersteWartezeit = 2000;
const laengsteWartezeit = 300_000;
// A Retry-After is taken up to an hour.
const laengstesRetryAfter = 3600;

export class Berichtschlange {
  private sendetGerade = false;
  private nochmal = false;
  private wartezeit = ersteWartezeit;
  private zeitgeber: ReturnType<typeof setTimeout> | undefined;
  private abgelehnt = 0;
  private angekommen = 0;
  private gescheitert = false;
  // Whether reports of an earlier visit waited when the queue was opened.
  vomLetztenMal = false;

  private constructor(
    private readonly ablage: Ablage,
    private readonly token: string,
    private readonly melde: (stand: Schlangenstand) => void,
    private readonly gesperrt: () => void,
  ) {}

  // The queue of the device's token; it sends what an earlier visit left at once.
  static async Oeffne(
    token: string, melde: (stand: Schlangenstand) => void, gesperrt: () => void,
  ): Promise<Berichtschlange> {
    const schlange = new Berichtschlange(await Datenbank.Oeffne(), token, melde, gesperrt);
    schlange.vomLetztenMal = (await schlange.ablage.Alle(token)).length > 0;
    addEventListener("online", () => schlange.SendeBald(0));
    void schlange.Sende();
    return schlange;
  }

  // A report of the core's, kept before it is sent.
  async Nimm(id: string, bericht: string): Promise<void> {
    const wartend = await this.ablage.Alle(this.token);
    const folge = Math.max(Date.now(), (wartend.at(-1)?.folge ?? 0) + 1);
    await this.ablage.Entferne(wartend.slice(0, Math.max(0, wartend.length + 1 - meisteWartende))
      .map((eintrag) => eintrag.id));
    await this.ablage.Lege({ id, token: this.token, bericht, folge });
    await this.Sende();
  }

  private SendeBald(ms: number): void {
    clearTimeout(this.zeitgeber);
    this.zeitgeber = setTimeout(() => void this.Sende(), ms);
  }

  private async Melde(): Promise<void> {
    this.melde({
      wartend: (await this.ablage.Alle(this.token)).length,
      gescheitert: this.gescheitert,
      angekommen: this.angekommen,
      abgelehnt: this.abgelehnt,
    });
  }

  private NachFehler(ms?: number): void {
    this.gescheitert = true;
    this.SendeBald(ms ?? this.wartezeit);
    this.wartezeit = Math.min(this.wartezeit * 2, laengsteWartezeit);
  }

  // Sends what waits, one request after the other, until nothing is left or a request fails.
  private async Sende(): Promise<void> {
    if (this.sendetGerade) {
      this.nochmal = true;
      return;
    }
    this.sendetGerade = true;
    try {
      for (;;) {
        this.nochmal = false;
        const wartend = await this.ablage.Alle(this.token);
        if (wartend.length === 0) {
          break;
        }
        const sendung: Eintrag[] = [];
        let groesse = 0;
        for (const eintrag of wartend) {
          if (sendung.length === meisteJeSendung ||
              (sendung.length > 0 && groesse + eintrag.bericht.length + 1 > groessteSendung)) {
            break;
          }
          sendung.push(eintrag);
          groesse += eintrag.bericht.length + 1;
        }
        if (!(await this.SendeEinmal(sendung))) {
          break;
        }
        this.wartezeit = ersteWartezeit;
      }
    } finally {
      this.sendetGerade = false;
      await this.Melde();
    }
    if (this.nochmal) {
      await this.Sende();
    }
  }

  // One request; false where it failed and the queue waits.
  private async SendeEinmal(sendung: Eintrag[]): Promise<boolean> {
    let antwort: Response;
    try {
      antwort = await fetch("/api/berichte", {
        method: "POST",
        cache: "no-store",
        credentials: "omit",
        headers: { "Content-Type": "application/json", Authorization: `Bearer ${this.token}` },
        // The core's reports are JSON already, and go as they are.
        body: `{"berichte":[${sendung.map((eintrag) => eintrag.bericht).join(",")}]}`,
      });
    } catch {
      this.NachFehler();
      return false;
    }
    if (antwort.status === 401) {
      await this.ablage.Entferne((await this.ablage.Alle(this.token)).map((e) => e.id));
      this.gesperrt();
      return false;
    }
    if (antwort.status === 503) {
      const sekunden = Number(antwort.headers.get("Retry-After"));
      this.NachFehler(Number.isFinite(sekunden) && sekunden > 0
        ? Math.min(sekunden, laengstesRetryAfter) * 1000 : undefined);
      return false;
    }
    if (antwort.status !== 200) {
      this.NachFehler();
      return false;
    }
    let ergebnisse: unknown;
    try {
      ergebnisse = ((await antwort.json()) as { ergebnisse?: unknown }).ergebnisse;
    } catch {
      this.NachFehler();
      return false;
    }
    const gesendet = new Set(sendung.map((eintrag) => eintrag.id));
    const quittiert = (Array.isArray(ergebnisse) ? ergebnisse : []).filter(
      (e): e is { id: string; status: string } =>
        typeof e?.id === "string" && gesendet.has(e.id) &&
        ["gespeichert", "doppelt", "abgelehnt"].includes(e?.status));
    this.abgelehnt += quittiert.filter((e) => e.status === "abgelehnt").length;
    this.angekommen += quittiert.length;
    await this.ablage.Entferne(quittiert.map((e) => e.id));
    if (quittiert.length === 0) {
      this.NachFehler();
      return false;
    }
    this.gescheitert = false;
    return true;
  }
}

// The event's id of a report: 32 lowercase hex digits from the browser's random source.
export function NeueBerichtId(): string {
  const bytes = crypto.getRandomValues(new Uint8Array(16));
  return [...bytes].map((byte) => byte.toString(16).padStart(2, "0")).join("");
}
