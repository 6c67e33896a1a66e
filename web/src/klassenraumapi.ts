// SPDX-License-Identifier: GPL-3.0-or-later
// The class server's API as the teacher's page calls it: JSON both ways, the session's cookie,
// and on every POST and DELETE the header that the login answer gave against forged requests.
let schutz = "";

export function SetzeSchutz(wert: string): void {
  schutz = wert;
}

export interface Antwort {
  status: number;
  daten: unknown;
  // The server's reason in words, or the page's where there was no answer; undefined for a 2xx.
  fehler?: string;
}

export async function Frage(methode: "GET" | "POST" | "DELETE", pfad: string, koerper?: unknown): Promise<Antwort> {
  const kopf: Record<string, string> = {};
  if (methode !== "GET") {
    kopf["X-Minurix-Schutz"] = schutz;
  }
  if (koerper !== undefined) {
    kopf["Content-Type"] = "application/json";
  }
  let antwort: Response;
  try {
    antwort = await fetch(pfad, {
      method: methode,
      headers: kopf,
      cache: "no-store",
      credentials: "same-origin",
      ...(koerper === undefined ? {} : { body: JSON.stringify(koerper) }),
    });
  } catch {
    return { status: 0, daten: undefined, fehler: "Der Klassenserver ist nicht erreichbar." };
  }
  let daten: unknown;
  try {
    daten = antwort.status === 204 ? undefined : await antwort.json();
  } catch {
    daten = undefined;
  }
  if (antwort.ok) {
    return { status: antwort.status, daten };
  }
  const grund = (daten as { fehler?: unknown } | undefined)?.fehler;
  return {
    status: antwort.status,
    daten,
    fehler: typeof grund === "string" ? grund : `Der Klassenserver antwortet mit ${antwort.status}.`,
  };
}
