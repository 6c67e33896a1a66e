// SPDX-License-Identifier: GPL-3.0-or-later
// A kind of practice in the class server's word ("vorzeichenregel") as the teacher's page
// names it: the label of its box in the form of a new class, so that the words stand once on
// the page.
export function ArtInWorten(wort: string): string {
  const feld = document.querySelector<HTMLInputElement>(
    `#SchwerpunktP input[value="${CSS.escape(wort)}"]`);
  return feld?.labels?.[0]?.textContent?.trim() ?? wort;
}
