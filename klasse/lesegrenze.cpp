// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesegrenze.h"

namespace minurix {

namespace {

constexpr std::uint64_t megabyte = std::uint64_t{1} << 20;

// Whole megabytes, rounded up, so that a file just over the bound is not called as large as it.
std::string Megabyte(std::uint64_t bytes) {
    return std::to_string((bytes + megabyte - 1) / megabyte) + " MB";
}

} // namespace

std::optional<std::string> Lesegrenze::Nimm(std::uint64_t groesse) {
    if (groesse > hoechstens) {
        return "Die Datei ist mit " + Megabyte(groesse) +
               " zu gro\u00df f\u00fcr eine Ergebnisdatei: die \u00dcbersicht liest "
               "h\u00f6chstens " +
               Megabyte(hoechstens) + ".";
    }
    if (groesse > hoechstens - genommen_) {
        return "Die Datei wurde nicht gelesen: mit ihr w\u00e4ren die ge\u00f6ffneten Dateien "
               "zusammen gr\u00f6\u00dfer als " +
               Megabyte(hoechstens) +
               ", mehr liest die \u00dcbersicht nicht. Nach \u201eNeu beginnen\u201c lassen sich "
               "weniger Dateien auf einmal \u00f6ffnen.";
    }
    genommen_ += groesse;
    return std::nullopt;
}

} // namespace minurix
