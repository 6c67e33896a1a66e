// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace minurix {

// One line of CSV with ";" between the fields, as the results file is written: a field in
// quotes may hold ";", a doubled quote and line ends.
struct CsvZeile {
    std::vector<std::string> felder;
    std::size_t nummer = 0; // the line of the text it begins on, from 1
    // Why it is no whole line: cut off before its line end, or quoted wrongly; a German
    // sentence. The fields are then not to be used.
    std::optional<std::string> fehler;
    // It ran into the end of the text inside a field or before its line end: more of the text
    // could still make it whole.
    bool abgeschnitten = false;
};

// Takes a text apart line by line. A line ends in CRLF or in LF alone; a line that is quoted
// wrongly is passed over up to the next line end, so that the lines after it still come.
class CsvZerleger {
public:
    explicit CsvZerleger(std::string_view text) : text_(text) {}

    [[nodiscard]] bool AmEnde() const { return pos_ >= text_.size(); }
    // Where the next line begins: its byte in the text, and its number from 1.
    [[nodiscard]] std::size_t Stelle() const { return pos_; }
    [[nodiscard]] std::size_t Zeilennummer() const { return zeile_; }
    // The next line; only while not AmEnde().
    [[nodiscard]] CsvZeile Naechste();
    // Goes past the next line as Naechste does, without keeping its fields.
    void Uebergehe();

private:
    // Reads one field from pos_ on into feld; false with the reason in zeile once it is wrong.
    bool LiesFeld(std::string& feld, CsvZeile& zeile);
    void UeberspringeBisZeilenende();

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t zeile_ = 1;
    bool felderBehalten_ = true;
};

} // namespace minurix
