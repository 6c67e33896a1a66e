// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "klassenraum/speicher.h"
#include "sqlitespeicher/sqlitespeicher.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace minurix::testhilfe {

// A temporary folder of its own for each test, removed afterwards; the store's data folder
// daten_ inside it is made by the store.
class Datenordner : public testing::Test {
protected:
    void SetUp() override {
        std::string muster =
            (std::filesystem::temp_directory_path() / "minurix-speicher-XXXXXX").string();
        ASSERT_NE(::mkdtemp(muster.data()), nullptr);
        // By its own path, as the store names its files by theirs.
        ordner_ = std::filesystem::canonical(muster);
        daten_ = ordner_ / "daten";
    }
    void TearDown() override { std::filesystem::remove_all(ordner_); }

    [[nodiscard]] std::filesystem::path Datei() const { return daten_ / "minurix.sqlite"; }

    std::filesystem::path ordner_;
    std::filesystem::path daten_;
};

// A connection of the test's own to the file, beside the store's, as another program would
// open it.
class Fremdzugriff {
public:
    explicit Fremdzugriff(const std::filesystem::path& datei) {
        EXPECT_EQ(sqlite3_open_v2(datei.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    }
    Fremdzugriff(const Fremdzugriff&) = delete;
    Fremdzugriff& operator=(const Fremdzugriff&) = delete;
    ~Fremdzugriff() { sqlite3_close_v2(db_); }

    void Fuehre(const std::string& sql) {
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sql << ": " << sqlite3_errmsg(db_);
    }

    // The first column of the first row.
    [[nodiscard]] std::int64_t Zahl(const std::string& sql) {
        sqlite3_stmt* anweisung = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &anweisung, nullptr), SQLITE_OK)
            << sql << ": " << sqlite3_errmsg(db_);
        std::int64_t zahl = -1;
        if (sqlite3_step(anweisung) == SQLITE_ROW) {
            zahl = sqlite3_column_int64(anweisung, 0);
        }
        sqlite3_finalize(anweisung);
        return zahl;
    }

private:
    sqlite3* db_ = nullptr;
};

// A teacher with one class of the pupils named, as most tests need.
struct Klassenzimmer {
    std::int64_t lehrkraft = 0;
    klassenraum::Klasse klasse;
    std::vector<klassenraum::Schueler> schueler;
};

inline Klassenzimmer RichteEin(klassenraum::Speicher& speicher, const std::string& lehrkraft,
                               const std::string& zugang, const std::vector<std::string>& namen) {
    Klassenzimmer zimmer;
    auto id = speicher.LegeLehrkraftAn(lehrkraft, "$argon2id$v=19$m=65536,t=2,p=1$salz$hash");
    zimmer.lehrkraft = id ? *id : speicher.LehrkraftNamens(lehrkraft)->id;
    zimmer.klasse.lehrkraft = zimmer.lehrkraft;
    zimmer.klasse.name = "7b";
    zimmer.klasse.zugang = zugang;
    zimmer.klasse.startStufe = 2;
    zimmer.klasse.schwerpunkt = "vorzeichenregel,minusnegativ";
    for (const std::string& name : namen) {
        zimmer.schueler.push_back(klassenraum::Schueler{0, 0, name});
    }
    speicher.LegeKlasseAn(zimmer.klasse, zimmer.schueler);
    return zimmer;
}

// An event of the pupil with the id and time given, its report text naming the id.
inline klassenraum::Ereignis EreignisVon(const klassenraum::Schueler& schueler,
                                         const std::string& id, std::int64_t empfangen) {
    return klassenraum::Ereignis{id, schueler.id, schueler.klasse, empfangen,
                                 "{\"id\":\"" + id + "\"}"};
}

// The ids of the events in the order given.
inline std::vector<std::string> Ids(const std::vector<klassenraum::Ereignis>& ereignisse) {
    std::vector<std::string> ids;
    for (const auto& ereignis : ereignisse) {
        ids.push_back(ereignis.id);
    }
    return ids;
}

} // namespace minurix::testhilfe
