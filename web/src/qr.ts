// SPDX-License-Identifier: GPL-3.0-or-later
// A link as a QR code in SVG, dark modules on white with the quiet zone of four modules, so
// that a tablet's camera reads it from the projector's screen.
import qrcode from "qrcode-generator";
import { Svg } from "./element.js";

const ruhezone = 4;

export function ZeichneQr(bild: SVGSVGElement, text: string): void {
  const code = qrcode(0, "M");
  code.addData(text, "Byte");
  code.make();
  const module = code.getModuleCount();
  const seite = module + 2 * ruhezone;
  let weg = "";
  for (let zeile = 0; zeile < module; ++zeile) {
    for (let spalte = 0; spalte < module; ++spalte) {
      if (code.isDark(zeile, spalte)) {
        weg += `M${spalte + ruhezone} ${zeile + ruhezone}h1v1h-1z`;
      }
    }
  }
  bild.setAttribute("viewBox", `0 0 ${seite} ${seite}`);
  bild.setAttribute("shape-rendering", "crispEdges");
  bild.replaceChildren(
    Svg("rect", { width: seite, height: seite, fill: "#fff" }),
    Svg("path", { d: weg, fill: "#000" }),
  );
}
