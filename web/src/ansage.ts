// SPDX-License-Identifier: GPL-3.0-or-later
// The page's one announcer: every message of the core goes through this polite live region,
// once. Each message replaces the one before as a new text, so that the same words after the
// next step are spoken again.
export class Ansager {
  constructor(private readonly region: HTMLElement) {}

  Sage(text: string): void {
    if (text === "") {
      return;
    }
    const satz = document.createElement("p");
    satz.textContent = text;
    this.region.replaceChildren(satz);
  }
}
