// SPDX-License-Identifier: GPL-3.0-or-later
// Hands a file made in the page to the browser's download, with nothing sent anywhere: a CSV
// file unless another type is named.
export function LadeHerunter(bytes: Uint8Array<ArrayBuffer>, dateiname: string,
                             art = "text/csv;charset=utf-8"): void {
  const adresse = URL.createObjectURL(new Blob([bytes], { type: art }));
  const verweis = document.createElement("a");
  verweis.href = adresse;
  verweis.download = dateiname;
  verweis.hidden = true;
  document.body.append(verweis);
  verweis.click();
  verweis.remove();
  URL.revokeObjectURL(adresse);
}
