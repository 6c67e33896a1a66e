// SPDX-License-Identifier: GPL-3.0-or-later
// The parameters of the page's query, each a name and, after a first "=", a value, both decoded
// from the URL's escapes; a name without "=" has no value. What they mean is the core's to say.
export function LinkParameter(suche: string): [string, string | undefined][] {
  const teile = suche.replace(/^\?/, "").split("&").filter((teil) => teil !== "");
  return teile.map((teil) => {
    const gleich = teil.indexOf("=");
    const lies = (text: string) => {
      try {
        return decodeURIComponent(text.replace(/\+/g, " "));
      } catch {
        return text;
      }
    };
    return gleich < 0
      ? [lies(teil), undefined]
      : [lies(teil.slice(0, gleich)), lies(teil.slice(gleich + 1))];
  });
}
