// SPDX-License-Identifier: GPL-3.0-or-later
// The tree as SVG, from the core's drawing in the pixels of its 361 x 121 area.
import { Svg } from "./element.js";
import type { Baumbild } from "./kern.js";

const flaechenbreite = 361;
// No text on the page is smaller than this, in CSS pixels.
const kleinsteSchrift = 16;

export function ZeichneBaum(flaeche: SVGSVGElement, baum: Baumbild): void {
  flaeche.replaceChildren();
  for (const linie of baum.linien) {
    flaeche.append(
      Svg("line", {
        x1: linie.von.x,
        y1: linie.von.y,
        x2: linie.bis.x,
        y2: linie.bis.y,
        stroke: baum.linienfarbe,
        "stroke-width": 1,
      }),
    );
  }
  // The way's values at their pixel size, or larger where the area is drawn so small that
  // they would fall below the page's smallest text. Measuring lays the page out at once, so it
  // waits for a tree that shows the way: the first tree, while the page loads, never does.
  const massstab = baum.weg.length === 0 ? 1
    : flaeche.getBoundingClientRect().width / flaechenbreite || 1;
  const schrift = Math.max(baum.wegSchriftPixel, kleinsteSchrift / massstab);
  for (const wert of baum.weg) {
    const text = Svg("text", {
      x: wert.ecke.x,
      y: wert.ecke.y,
      fill: baum.wegfarbe,
      "font-family": "Liberation Sans, sans-serif",
      "font-weight": "bold",
      "font-size": schrift,
      "text-anchor": wert.linksDavon ? "end" : "start",
      "dominant-baseline": wert.haengend ? "text-before-edge" : "text-after-edge",
    });
    text.textContent = wert.text;
    flaeche.append(text);
  }
  if (baum.ring) {
    flaeche.append(
      Svg("circle", {
        cx: baum.ringMitte.x,
        cy: baum.ringMitte.y,
        r: baum.ringRadius,
        fill: "none",
        stroke: baum.ringfarbe,
        "stroke-width": baum.ringBreite,
        "data-ring": "",
      }),
    );
  }
  // As the window's tree, named "Termbaum", tells the way while it shows it.
  if (baum.wegInWorten) {
    flaeche.setAttribute("aria-description", baum.wegInWorten);
  } else {
    flaeche.removeAttribute("aria-description");
  }
}
