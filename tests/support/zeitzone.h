// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace minurix::testhilfe {

// Runs with the time zone TZ and restores the one before.
class Zeitzone {
public:
    explicit Zeitzone(const char* zone) {
        if (const char* alt = std::getenv("TZ")) {
            alt_ = alt;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    Zeitzone(const Zeitzone&) = delete;
    Zeitzone& operator=(const Zeitzone&) = delete;
    ~Zeitzone() {
        if (alt_) {
            setenv("TZ", alt_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> alt_;
};

} // namespace minurix::testhilfe
