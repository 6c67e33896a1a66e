// SPDX-License-Identifier: GPL-3.0-or-later
#include "csvzeilen.h"

#include <utility>

namespace minurix {

namespace {

constexpr std::string_view abgeschnitten = "Die Zeile ist abgeschnitten: ihr fehlt das Zeilenende.";
constexpr std::string_view falschAngefuehrt =
    "Die Zeile ist kein Datensatz: ein Feld steht falsch in Anf\u00fchrungszeichen.";

} // namespace

// A line is read field by field and ends on LF or CRLF; nummer stays the line it began on even
// when a quoted field spans several. When LiesFeld fails, the reason is already in the line and
// its fields are incomplete.
CsvZeile CsvZerleger::Naechste() {
    CsvZeile zeile;
    zeile.nummer = zeile_;
    std::string feld;
    while (LiesFeld(feld, zeile)) {
        zeile.felder.push_back(std::move(feld));
        feld.clear();
        if (pos_ == text_.size()) {
            zeile.fehler = std::string(abgeschnitten);
            zeile.abgeschnitten = true;
            return zeile;
        }
        const char trenner = text_[pos_];
        if (trenner == ';') {
            ++pos_;
            continue;
        }
        // LiesFeld stops at '\r' only when '\n' follows, so a '\r' here means CRLF and both bytes
        // are skipped.
        pos_ += trenner == '\r' ? 2 : 1;
        ++zeile_;
        return zeile;
    }
    return zeile;
}

void CsvZerleger::Uebergehe() {
    // With felderBehalten_ cleared the line is parsed and counted as usual, but no field text is
    // built; the flag is set again afterwards.
    felderBehalten_ = false;
    (void)Naechste();
    felderBehalten_ = true;
}

bool CsvZerleger::LiesFeld(std::string& feld, CsvZeile& zeile) {
    const auto amTrenner = [this] {
        if (pos_ == text_.size()) {
            return true;
        }
        const char zeichen = text_[pos_];
        return zeichen == ';' || zeichen == '\n' ||
               (zeichen == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n');
    };
    // A quoted field: a doubled quote gives one quote, so "a""b" reads a"b; a line end inside
    // counts as a line, and the closing quote must stand right at a separator.
    if (pos_ < text_.size() && text_[pos_] == '"') {
        ++pos_;
        while (true) {
            if (pos_ == text_.size()) {
                zeile.fehler = std::string(abgeschnitten);
                zeile.abgeschnitten = true;
                return false;
            }
            const char zeichen = text_[pos_++];
            if (zeichen == '"') {
                if (pos_ < text_.size() && text_[pos_] == '"') {
                    if (felderBehalten_) {
                        feld += '"';
                    }
                    ++pos_;
                    continue;
                }
                break;
            }
            if (zeichen == '\n') {
                ++zeile_;
            }
            if (felderBehalten_) {
                feld += zeichen;
            }
        }
        if (!amTrenner()) {
            zeile.fehler = std::string(falschAngefuehrt);
            UeberspringeBisZeilenende();
            return false;
        }
        return true;
    }
    // Unquoted, a quote anywhere is wrong, while a '\r' not followed by '\n' is kept as text.
    while (!amTrenner()) {
        if (text_[pos_] == '"') {
            zeile.fehler = std::string(falschAngefuehrt);
            UeberspringeBisZeilenende();
            return false;
        }
        if (felderBehalten_) {
            feld += text_[pos_];
        }
        ++pos_;
    }
    return true;
}

void CsvZerleger::UeberspringeBisZeilenende() {
    // Without a further LF the rest of the text is skipped and the line count stays.
    const std::size_t ende = text_.find('\n', pos_);
    if (ende == std::string_view::npos) {
        pos_ = text_.size();
        return;
    }
    pos_ = ende + 1;
    ++zeile_;
}

} // namespace minurix
