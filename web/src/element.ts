// SPDX-License-Identifier: GPL-3.0-or-later
// The pages' elements: one by its id, which the layout must have, and a new one of SVG.

export function Element<T extends HTMLElement = HTMLElement>(id: string): T {
  const element = document.getElementById(id);
  if (element === null) {
    throw new Error(`the page lacks #${id}`);
  }
  return element as T;
}

const svgRaum = "http://www.w3.org/2000/svg";

export function Svg<K extends keyof SVGElementTagNameMap>(
  art: K, werte: Record<string, string | number>,
): SVGElementTagNameMap[K] {
  const element = document.createElementNS(svgRaum, art);
  for (const [name, wert] of Object.entries(werte)) {
    element.setAttribute(name, String(wert));
  }
  return element;
}
