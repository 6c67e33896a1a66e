// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace minurix::testhilfe {

// A folder of its own for each test of the results on disk, removed afterwards.
class Arbeitsordner : public testing::Test {
protected:
    void SetUp() override {
        std::string muster =
            (std::filesystem::temp_directory_path() / "minurix-bericht-XXXXXX").string();
        ASSERT_NE(::mkdtemp(muster.data()), nullptr);
        ordner_ = muster;
    }
    void TearDown() override { std::filesystem::remove_all(ordner_); }

    [[nodiscard]] std::string Pfad(const std::string& name) const {
        return (ordner_ / name).string();
    }

    std::filesystem::path ordner_;
};

inline void Schreibe(const std::string& pfad, const std::string& inhalt) {
    std::ofstream(pfad, std::ios::binary) << inhalt;
}

// The file's bytes, or none where it cannot be opened.
inline std::optional<std::string> Inhalt(const std::string& pfad) {
    std::ifstream datei(pfad, std::ios::binary);
    if (!datei) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(datei), {});
}

} // namespace minurix::testhilfe
