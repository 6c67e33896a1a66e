// SPDX-License-Identifier: GPL-3.0-or-later
#include "texte.h"

namespace minurix {

std::string_view Kommentar(Urteil urteil) {
    switch (urteil) {
    case Urteil::Richtig:
        return "\r\rRichtig!";
    case Urteil::FalschNochmal:
        return "\rFalsch!\r\rVersuch\u00B4s\rnochmal!";
    case Urteil::FalschVorbei:
        break;
    }
    return "\rFalsch!";
}

std::string VersuchText(std::uint8_t versuch) {
    return std::to_string(versuch) + ". Versuch";
}

std::string Einzeilig(std::string_view text) {
    constexpr std::string_view leer = " \t\n\v\f\r";
    std::string zeile;
    bool luecke = false;
    for (const char zeichen : text) {
        if (leer.find(zeichen) != std::string_view::npos) {
            luecke = !zeile.empty();
            continue;
        }
        if (luecke) {
            zeile += ' ';
            luecke = false;
        }
        zeile += zeichen;
    }
    return zeile;
}

} // namespace minurix
