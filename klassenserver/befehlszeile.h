// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The command line of minurix-klassenraum, read into what it is to do; the messages are
// German, for the school's administrator.
namespace minurix::klassenserver {

struct Serverauftrag {
    std::string daten;
    std::string adresse = "127.0.0.1"; // loopback unless told otherwise: nginx is in front
    std::uint16_t port = 8090;         // 0 takes a free one, named in the line of readiness
    std::string socket;                // instead of the address where given
    int aufbewahrungTag = 31;          // the school year ends at the end of this day
    int aufbewahrungMonat = 7;
};

struct Lehrkraftauftrag {
    std::string daten;
    std::string name;
};

// --help or --version: the text to print, and done.
struct Auskunft {
    std::string text;
};

// A command line that says nothing the program can do: the message, and exit status 2.
struct Befehlsfehler {
    std::string text;
};

using Auftrag = std::variant<Serverauftrag, Lehrkraftauftrag, Auskunft, Befehlsfehler>;

[[nodiscard]] Auftrag LiesBefehlszeile(const std::vector<std::string_view>& argumente);

} // namespace minurix::klassenserver
