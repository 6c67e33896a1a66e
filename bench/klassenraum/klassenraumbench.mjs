// SPDX-License-Identifier: GPL-3.0-or-later
// The class server under a school's load, against the real program on an SQLite file of its own:
// 30 classes of 30 pupils, each pupil's device sending one report every 4 seconds (spread
// evenly), and each class's teacher with her live view open, for one minute. Printed: the
// reports stored per second, the acknowledgement's latency (p50, p99), the time from a report's
// sending until its row reaches the teacher's stream (p50, p99, against the second the live view
// promises), and the server's memory (resident at the end, and its peak).
// Usage: node klassenraumbench.mjs PROGRAMM
import { readFile } from "node:fs/promises";
import { performance } from "node:perf_hooks";

const [programm] = process.argv.slice(2);
if (!programm) {
  console.error("Usage: node klassenraumbench.mjs PROGRAMM");
  process.exit(2);
}
process.env.MINURIX_KLASSENRAUM = programm;
const { Bericht, Datenordner, Geraet, Lehrerin, Lehrkraft, Live, StarteServer } =
  await import("../../tests/klassenserver/klassenraum.mjs");

const klassen = 30;
const jeKlasse = 30;
const abstandMs = 4000;
const dauerMs = 60000;

function Quantil(werte, q) {
  const sortiert = [...werte].sort((a, b) => a - b);
  return sortiert[Math.min(sortiert.length - 1, Math.floor(q * sortiert.length))];
}

async function Speicherstand(pid) {
  const status = await readFile(`/proc/${pid}/status`, "utf8");
  const kib = (feld) => Number(status.match(new RegExp(`^${feld}:\\s+(\\d+) kB`, "m"))[1]);
  return { rss: kib("VmRSS"), spitze: kib("VmHWM") };
}

const daten = await Datenordner();
let server;
try {
  await Promise.all(Array.from({ length: klassen }, (_, k) =>
    Lehrkraft(daten.ordner, `Lehrkraft ${k + 1}`, `Passwort ${k + 1}`)));
  server = await StarteServer(daten.ordner);
  const raeume = [];
  for (let k = 0; k < klassen; ++k) {
    const lehrerin = await new Lehrerin(server.adresse).Anmelden(`Lehrkraft ${k + 1}`, `Passwort ${k + 1}`);
    const namen = Array.from({ length: jeKlasse }, (_, i) => `Kind ${i + 1}`);
    const klasse = await lehrerin.NeueKlasse(`Klasse ${k + 1}`, namen);
    const kinder = [];
    for (const name of namen) kinder.push(await Geraet(server.adresse, klasse.zugang, name));
    raeume.push({ lehrerin, klasse, kinder });
  }

  // Each pupil's reports waiting for their row, oldest first: the time each was sent.
  const offen = new Map();
  const zumStrom = [];
  const quittung = [];
  let gespeichert = 0;
  let laeuft = true;
  const stroeme = await Promise.all(raeume.map(async ({ lehrerin, klasse }) => {
    const live = await Live(lehrerin, klasse.id);
    await live.Naechstes("klasse");
    (async () => {
      while (laeuft) {
        const zeile = await live.Naechstes("zeile").catch(() => null);
        if (!zeile) return;
        const wartend = offen.get(zeile.schueler);
        // A row goes out once per report; the first row after a sending is that report's.
        if (wartend?.length) zumStrom.push(performance.now() - wartend.shift());
      }
    })();
    return live;
  }));

  const beginn = performance.now();
  const alle = raeume.flatMap((raum) => raum.kinder);
  await Promise.all(alle.map(async (kind, i) => {
    offen.set(kind.id, []);
    let naechste = beginn + (i * abstandMs) / alle.length;
    for (let n = 0; ; ++n) {
      const warten = naechste - performance.now();
      if (warten > 0) await new Promise((fertig) => setTimeout(fertig, warten));
      if (performance.now() - beginn > dauerMs) return;
      // Right at once and right at the second try in turn, so that every report changes the row.
      const bericht = Bericht(n % 2 ? ["10"] : ["1", "10"]);
      const gesendet = performance.now();
      offen.get(kind.id).push(gesendet);
      const antwort = await kind.Sende([bericht]);
      const { ergebnisse } = await antwort.json();
      quittung.push(performance.now() - gesendet);
      if (ergebnisse[0].status === "gespeichert") ++gespeichert;
      naechste += abstandMs;
    }
  }));
  const dauer = (performance.now() - beginn) / 1000;
  const speicher = await Speicherstand(server.prozess.pid);
  laeuft = false;
  await Promise.all(stroeme.map((live) => live.Schliesse()));

  const ms = (wert) => `${wert.toFixed(1)} ms`;
  console.log(`class server: ${klassen} classes of ${jeKlasse} pupils, a report every ` +
    `${abstandMs / 1000} s each, ${klassen} live views, ${dauer.toFixed(1)} s`);
  console.log(`  reports stored: ${gespeichert} (${(gespeichert / dauer).toFixed(1)} per second)`);
  console.log(`  acknowledgement: p50 ${ms(Quantil(quittung, 0.5))}, p99 ${ms(Quantil(quittung, 0.99))}`);
  console.log(`  report to the teacher's stream: p50 ${ms(Quantil(zumStrom, 0.5))}, ` +
    `p99 ${ms(Quantil(zumStrom, 0.99))} (${zumStrom.length} rows)`);
  console.log(`  server memory: ${(speicher.rss / 1024).toFixed(1)} MiB resident at the end, ` +
    `peak ${(speicher.spitze / 1024).toFixed(1)} MiB`);
  const imTakt = Quantil(zumStrom, 0.99) < 1000;
  console.log(`verdict: rows reach the teacher within a second at p99: ${imTakt ? "yes" : "NO"}`);
} finally {
  await server?.Beende();
  await daten.Weg();
}
