// SPDX-License-Identifier: GPL-3.0-or-later
// The sentences of a class's page about the class server, which only this page says; the game's
// own texts all come from the core.
export const klassentexte = {
  gesperrt:
    "Dieses Gerät ist für deinen Namen nicht mehr angemeldet. Wähle deinen Namen bitte noch einmal.",
  nichtErreichbar:
    "Der Klassenserver ist gerade nicht erreichbar. Versuch es gleich noch einmal.",
  keineKlasse:
    "Diese Klasse gibt es auf dem Klassenserver nicht. Frag deine Lehrkraft nach dem richtigen Link.",
  angemeldet: (name: string, klasse: string) => `Du spielst als ${name} in der Klasse ${klasse}.`,
  gesendet: "Alle Ergebnisse sind beim Klassenserver angekommen.",
  wartet: (anzahl: number) =>
    `${anzahl === 1 ? "Ein Ergebnis wartet" : `${anzahl} Ergebnisse warten`} auf Verbindung …`,
  abgelehnt: (anzahl: number) =>
    `${anzahl === 1 ? "Ein Ergebnis hat" : `${anzahl} Ergebnisse haben`} der Klassenserver nicht angenommen.`,
};
