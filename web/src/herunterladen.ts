// SPDX-License-Identifier: GPL-3.0-or-later
// Hands a CSV file made in the page to the browser's download, with nothing sent anywhere.
export function LadeHerunter(bytes: Uint8Array<ArrayBuffer>, dateiname: string): void {
  const adresse = URL.createObjectURL(new Blob([bytes], { type: "text/csv;charset=utf-8" }));
  const verweis = document.createElement("a");
  verweis.href = adresse;
  verweis.download = dateiname;
  verweis.hidden = true;
  document.body.append(verweis);
  verweis.click();
  verweis.remove();
  URL.revokeObjectURL(adresse);
}
