// SPDX-License-Identifier: GPL-3.0-or-later
#include "datenordner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace minurix {
namespace {

using klassenraum::Einfuegung;
using klassenraum::Einsendung;
using klassenraum::Geraet;
using klassenraum::Klasse;
using klassenraum::Schueler;
using klassenraum::SpeicherFehler;
using testhilfe::EreignisVon;
using testhilfe::Fremdzugriff;
using testhilfe::Ids;
using testhilfe::RichteEin;

// Fixture that gives each test its own store, opened on the data folder that the base class sets
// up. The store is released in TearDown before the base class's own teardown runs.
class Speichertest : public testhilfe::Datenordner {
protected:
    void SetUp() override {
        Datenordner::SetUp();
        speicher_ = OeffneSqliteSpeicher(daten_);
    }
    void TearDown() override {
        speicher_.reset();
        Datenordner::TearDown();
    }

    std::unique_ptr<klassenraum::Speicher> speicher_;
};

// The fields of a class and of a pupil, compared and printed as a whole.
auto Felder(const Klasse& klasse) {
    // All the fields in one tuple, so that a single EXPECT_EQ compares a whole class and gtest
    // prints every field when they differ.
    return std::tuple(klasse.id, klasse.lehrkraft, klasse.name, klasse.zugang, klasse.startStufe,
                      klasse.schwerpunkt, klasse.nachFehlern);
}

auto Felder(const Schueler& schueler) {
    return std::tuple(schueler.id, schueler.klasse, schueler.name);
}

// A device's pupil; its id and contact are looked at apart.
auto Felder(const klassenraum::Geraetezugang& zugang) {
    return Felder(zugang.schueler);
}

// An empty result maps to nullopt, so comparing a missing lookup with an expected record fails the
// expectation instead of dereferencing an empty optional.
template <typename T> auto Felder(const std::optional<T>& wert) {
    return wert ? std::optional(Felder(*wert)) : std::nullopt;
}

auto Felder(const std::vector<Schueler>& schueler) {
    // decltype does not evaluate its operand, so front() is never called and an empty vector
    // yields an empty list.
    std::vector<decltype(Felder(schueler.front()))> felder;
    for (const Schueler& einer : schueler) {
        felder.push_back(Felder(einer));
    }
    return felder;
}

// A teacher's name is hers alone: a second account of that name is refused and changes nothing.
TEST_F(Speichertest, KeepsOneTeacherOfEachName) {
    // Names that would break a statement put together from text are kept as they are.
    const std::string name = "Frau O'Brien\"; DROP TABLE lehrkraft; --";
    // LegeLehrkraftAn yields an id only for a name not taken; the second call with the same name
    // yields nothing.
    const auto id = speicher_->LegeLehrkraftAn(name, "hash1");
    ASSERT_TRUE(id);
    EXPECT_FALSE(speicher_->LegeLehrkraftAn(name, "hash2"));
    const auto andere = speicher_->LegeLehrkraftAn("Herr M\u00fcller", "hash3");
    ASSERT_TRUE(andere);
    EXPECT_NE(*andere, *id);

    auto gefunden = speicher_->LehrkraftNamens(name);
    ASSERT_TRUE(gefunden);
    EXPECT_EQ(gefunden->id, *id);
    EXPECT_EQ(gefunden->name, name);
    EXPECT_EQ(gefunden->passwortHash, "hash1");

    speicher_->SetzePasswort(*id, "hash4");
    EXPECT_EQ(speicher_->LehrkraftNamens(name)->passwortHash, "hash4");
    EXPECT_EQ(speicher_->LehrkraftNamens("Herr M\u00fcller")->passwortHash, "hash3");
    // The name is matched whole: a prefix of the stored name finds no teacher.
    EXPECT_FALSE(speicher_->LehrkraftNamens("Frau O'Brien"));
}

// A session opens its teacher until its end, and no longer; a token's hash may be any bytes.
TEST_F(Speichertest, OpensASessionUntilItEnds) {
    const std::int64_t lehrkraft = *speicher_->LegeLehrkraftAn("Frau Berg", "hash");
    // The length is given explicitly so that the leading NUL and the bytes after it are kept;
    // building it from a plain C string would stop at the NUL and leave an empty token.
    const std::string token("\0\x01\xffsitzung", 10);
    // Same ten bytes except the case of the last letter, so a match requires every byte to be
    // equal, case included.
    const std::string beinahe("\0\x01\xffsitzunG", 10);
    // The session ends at 5000. The cases below show it is valid for any time before 5000 and not
    // at 5000 itself.
    speicher_->LegeSitzungAn(token, lehrkraft, 5000);

    struct Fall {
        const char* was;
        std::string token;
        std::int64_t jetzt;
        std::optional<std::int64_t> lehrkraft;
    };
    const Fall faelle[] = {
        {"long before its end", token, 0, lehrkraft},
        {"a moment before its end", token, 4999, lehrkraft},
        {"at its end", token, 5000, std::nullopt},
        {"after its end", token, 9000, std::nullopt},
        {"another token", beinahe, 0, std::nullopt},
        {"no token", "", 0, std::nullopt},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        EXPECT_EQ(speicher_->SitzungsLehrkraft(fall.token, fall.jetzt), fall.lehrkraft);
    }

    speicher_->LoescheSitzung(token);
    EXPECT_FALSE(speicher_->SitzungsLehrkraft(token, 0));
}

// Logging in again and again keeps the teacher's latest 20 sessions, not every one.
TEST_F(Speichertest, KeepsATeachersLatestSessions) {
    const std::int64_t lehrkraft = *speicher_->LegeLehrkraftAn("Frau Berg", "hash");
    const std::int64_t andere = *speicher_->LegeLehrkraftAn("Herr Kahn", "hash");
    // A session of another teacher made earlier than all the others; it must survive, so the limit
    // of 20 is counted per teacher.
    speicher_->LegeSitzungAn("fremd", andere, 1000);
    for (int i = 0; i < 25; ++i) {
        speicher_->LegeSitzungAn("sitzung" + std::to_string(i), lehrkraft, 1000 + i);
    }
    for (int i = 0; i < 25; ++i) {
        SCOPED_TRACE(i);
        // Sessions 0..4, the five oldest of 25 (times 1000..1004), are dropped; 5..24 remain, 20
        // in all.
        EXPECT_EQ(speicher_->SitzungsLehrkraft("sitzung" + std::to_string(i), 0).has_value(),
                  i >= 5);
    }
    EXPECT_EQ(speicher_->SitzungsLehrkraft("fremd", 0), andere);
}

TEST_F(Speichertest, StoresAClassWithItsPupilsInTheirOrder) {
    auto zimmer = RichteEin(*speicher_, "Frau Berg", "k7b", {"Zoe", "Anna", "Mehmet"});
    const auto fremd = RichteEin(*speicher_, "Herr Kahn", "k8a", {"Anna"});
    // Changed only on the local copy after storing, so the second class (copied next) is stored
    // with false, while the stored first class still reads true.
    zimmer.klasse.nachFehlern = false;

    Klasse zweite = zimmer.klasse;
    zweite.name = "7c";
    zweite.zugang = "k7c";
    zweite.startStufe = 4;
    zweite.schwerpunkt = "";
    std::vector<Schueler> keine;
    // LegeKlasseAn writes the new id back into zweite, which is why Felder(zweite) can be compared
    // with what is read back.
    const std::int64_t id = speicher_->LegeKlasseAn(zweite, keine);
    EXPECT_EQ(zweite.id, id);
    EXPECT_NE(id, zimmer.klasse.id);

    const Klasse erste = *speicher_->KlasseMitId(zimmer.klasse.id);
    EXPECT_EQ(erste.name, "7b");
    EXPECT_EQ(erste.zugang, "k7b");
    // These are the values RichteEin stored for the first class, not those of zweite.
    EXPECT_EQ(erste.startStufe, 2);
    EXPECT_EQ(erste.schwerpunkt, "vorzeichenregel,minusnegativ");
    EXPECT_TRUE(erste.nachFehlern);
    EXPECT_EQ(erste.lehrkraft, zimmer.lehrkraft);

    // The teacher's classes come back in the order they were created.
    const std::vector<Klasse> ihre = speicher_->KlassenVon(zimmer.lehrkraft);
    ASSERT_EQ(ihre.size(), 2U);
    EXPECT_EQ(Felder(ihre[0]), Felder(erste));
    EXPECT_EQ(Felder(ihre[1]), Felder(zweite));
    EXPECT_FALSE(ihre[1].nachFehlern);
    EXPECT_EQ(Felder(speicher_->KlasseMitZugang("k7c")), Felder(zweite));
    EXPECT_EQ(Felder(speicher_->KlasseMitZugang("k8a")), Felder(fremd.klasse));
    // Access links are matched whole; "k7" is a prefix of both stored links and finds neither.
    EXPECT_FALSE(speicher_->KlasseMitZugang("k7"));
    // Ids beyond any stored row give empty results rather than errors.
    EXPECT_FALSE(speicher_->KlasseMitId(fremd.klasse.id + 100));
    EXPECT_TRUE(speicher_->KlassenVon(fremd.lehrkraft + 100).empty());

    // The pupils in the order of the names list, each with her id and class.
    const std::vector<Schueler> schueler = speicher_->SchuelerDer(zimmer.klasse.id);
    ASSERT_EQ(schueler.size(), 3U);
    for (std::size_t i = 0; i < schueler.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Felder(schueler[i]), Felder(zimmer.schueler[i]));
        EXPECT_NE(schueler[i].id, 0);
        EXPECT_EQ(schueler[i].klasse, zimmer.klasse.id);
    }
    EXPECT_EQ(schueler[0].name, "Zoe");
    EXPECT_EQ(schueler[2].name, "Mehmet");
    EXPECT_TRUE(speicher_->SchuelerDer(zweite.id).empty());
}

// A class that cannot be stored whole is not stored at all, and the caller's ids stay unset.
TEST_F(Speichertest, StoresNoPartOfAClassThatFails) {
    const auto zimmer = RichteEin(*speicher_, "Frau Berg", "k7b", {"Anna"});
    struct Fall {
        const char* was;
        std::string zugang;
        std::vector<std::string> namen;
    };
    const Fall faelle[] = {
        {"a name twice", "k7c", {"Anna", "Ben", "Anna"}},
        {"the link of another class", "k7b", {"Ben"}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        Klasse klasse = zimmer.klasse;
        // Reset so the check after the throw proves the failed call wrote no id back into the
        // caller's class.
        klasse.id = 0;
        klasse.zugang = fall.zugang;
        std::vector<Schueler> schueler;
        for (const std::string& name : fall.namen) {
            // Pupils start with id 0 and class 0; a successful LegeKlasseAn would fill both.
            schueler.push_back(Schueler{0, 0, name});
        }
        EXPECT_THROW(speicher_->LegeKlasseAn(klasse, schueler), SpeicherFehler);
        EXPECT_EQ(klasse.id, 0);
        // Even in the duplicate-name case, where the first "Anna" could be inserted before the
        // second one fails, her id stays 0.
        EXPECT_EQ(schueler.front().id, 0);
        EXPECT_EQ(speicher_->KlassenVon(zimmer.lehrkraft).size(), 1U);
        // The first case uses the new link "k7c"; its absence shows that the class row was rolled
        // back along with its pupils.
        EXPECT_FALSE(speicher_->KlasseMitZugang("k7c"));
    }
    Fremdzugriff fremd(Datei());
    // Counted straight from the database file: only RichteEin's one pupil exists, so no "Anna" or
    // "Ben" of a failed attempt was left behind.
    EXPECT_EQ(fremd.Zahl("SELECT count(*) FROM schueler"), 1);
}

TEST_F(Speichertest, KnowsAPupilByHerDeviceUntilItIsRevoked) {
    const auto zimmer = RichteEin(*speicher_, "Frau Berg", "k7b", {"Anna", "Ben"});
    const Schueler& anna = zimmer.schueler[0];
    const std::int64_t tablet = speicher_->LegeGeraetAn(anna.id, "token-tablet", 1000);
    const std::int64_t handy = speicher_->LegeGeraetAn(anna.id, "token-handy", 2000);
    EXPECT_NE(tablet, handy);

    const auto zugang = speicher_->GeraetsSchueler("token-tablet");
    // Compared before the ASSERT; the optional overload of Felder makes this work even if the
    // lookup is empty.
    EXPECT_EQ(Felder(zugang), Felder(anna));
    ASSERT_TRUE(zugang);
    EXPECT_EQ(zugang->geraet, tablet);
    EXPECT_EQ(zugang->zuletzt, 1000);
    speicher_->NotiereKontakt(tablet, 5000);
    // A clock set back does not make the device look seen earlier.
    speicher_->NotiereKontakt(tablet, 4000);
    // The last contact only moves forward: after 5000 and then 4000 it stays at 5000.
    EXPECT_EQ(speicher_->GeraetsSchueler("token-tablet")->zuletzt, 5000);
    EXPECT_FALSE(speicher_->GeraetsSchueler("token-anderes"));
    EXPECT_EQ(Felder(speicher_->SchuelerDesGeraets(handy)), Felder(anna));
    EXPECT_FALSE(speicher_->SchuelerDesGeraets(handy + 100));

    // Revoking stops lookup by token, but lookup by device id still finds the pupil, as checked
    // further down.
    speicher_->SperreGeraet(handy);
    EXPECT_FALSE(speicher_->GeraetsSchueler("token-handy"));
    // The teacher still sees the revoked device, with its last contact before the revocation.
    const std::vector<Geraet> geraete = speicher_->GeraeteDer(anna.id);
    ASSERT_EQ(geraete.size(), 2U);
    EXPECT_EQ(geraete[0].id, tablet);
    EXPECT_EQ(geraete[0].schueler, anna.id);
    EXPECT_EQ(geraete[0].seit, 1000);
    EXPECT_EQ(geraete[0].zuletzt, 5000);
    EXPECT_FALSE(geraete[0].gesperrt);
    EXPECT_EQ(geraete[1].id, handy);
    EXPECT_EQ(geraete[1].seit, 2000);
    // The handy never made contact, so its last contact is still its creation time, 2000.
    EXPECT_EQ(geraete[1].zuletzt, 2000);
    EXPECT_TRUE(geraete[1].gesperrt);
    EXPECT_EQ(Felder(speicher_->SchuelerDesGeraets(handy)), Felder(anna));
    EXPECT_TRUE(speicher_->GeraeteDer(zimmer.schueler[1].id).empty());
}

// Picking the name again and again keeps the pupil's 16 devices seen last, not every one.
TEST_F(Speichertest, KeepsAPupilsDevicesSeenLast) {
    const auto zimmer = RichteEin(*speicher_, "Frau Berg", "k7b", {"Anna"});
    const std::int64_t anna = zimmer.schueler[0].id;
    const std::int64_t erstes = speicher_->LegeGeraetAn(anna, "token0", 0);
    // Devices token1..token19 are created at times 1..19. After each creation the first device's
    // contact is moved to i, so by the end it was seen at 19, the latest of all.
    for (int i = 1; i < 20; ++i) {
        speicher_->LegeGeraetAn(anna, "token" + std::to_string(i), i);
        // The first device is in use all the while.
        speicher_->NotiereKontakt(erstes, i);
    }
    const std::vector<Geraet> geraete = speicher_->GeraeteDer(anna);
    // Kept by last contact: the first device (19) and token5..token19 (5..19), which makes 1 + 15
    // = 16; token1..token4 were seen earliest and are dropped.
    ASSERT_EQ(geraete.size(), 16U);
    EXPECT_EQ(geraete[0].id, erstes);
    EXPECT_EQ(speicher_->SchuelerDesGeraets(geraete[1].id)->id, anna);
    EXPECT_FALSE(speicher_->GeraetsSchueler("token4"));
    EXPECT_TRUE(speicher_->GeraetsSchueler("token5"));
}

// An event sent again, as the page does when the answer was lost, is stored once, and what came
// with it the second time changes nothing, the plan included.
TEST_F(Speichertest, StoresAnEventSentAgainOnce) {
    const auto zimmer = RichteEin(*speicher_, "Frau Berg", "k7b", {"Anna"});
    const Schueler& anna = zimmer.schueler[0];
    // A pupil with no stored event has the empty plan.
    EXPECT_EQ(speicher_->PlanVon(anna.id), "");
    EXPECT_EQ(speicher_->SpeichereEreignis(EreignisVon(anna, "e1", 1000), "MX1 a"),
              Einfuegung::Neu);
    EXPECT_EQ(speicher_->PlanVon(anna.id), "MX1 a");

    auto wieder = EreignisVon(anna, "e1", 3000);
    wieder.bericht = "{\"anders\":true}";
    // A repeated id reports Doppelt and stores neither the new report, the new time nor the new
    // plan.
    EXPECT_EQ(speicher_->SpeichereEreignis(wieder, "MX1 b"), Einfuegung::Doppelt);
    EXPECT_EQ(speicher_->PlanVon(anna.id), "MX1 a");
    const auto ereignisse = speicher_->EreignisseDer(zimmer.klasse.id, 0);
    ASSERT_EQ(ereignisse.size(), 1U);
    EXPECT_EQ(ereignisse[0].id, "e1");
    EXPECT_EQ(ereignisse[0].schueler, anna.id);
    EXPECT_EQ(ereignisse[0].klasse, zimmer.klasse.id);
    EXPECT_EQ(ereignisse[0].empfangen, 1000);
    // The report of the first sending, not the changed one of the second.
    EXPECT_EQ(ereignisse[0].bericht, "{\"id\":\"e1\"}");

    EXPECT_EQ(speicher_->SpeichereEreignis(EreignisVon(anna, "e2", 2000), "MX1 c"),
              Einfuegung::Neu);
    // A new event replaces the pupil's plan with the one sent along.
    EXPECT_EQ(speicher_->PlanVon(anna.id), "MX1 c");
}

// Reports stored together share one transaction: an id stored before, or twice in the batch, is
// stored once, and each device's contact is noted with the time of its report.
TEST_F(Speichertest, StoresABatchOfEventsWithEachOnce) {
    const auto zimmer = RichteEin(*speicher_, "Frau Berg", "k7b", {"Anna", "Ben"});
    const Schueler& anna = zimmer.schueler[0];
    const Schueler& ben = zimmer.schueler[1];
    const std::int64_t tablet = speicher_->LegeGeraetAn(anna.id, "token Anna", 100);
    const std::int64_t handy = speicher_->LegeGeraetAn(ben.id, "token Ben", 100);
    speicher_->SpeichereEreignis(EreignisVon(anna, "e1", 1000), "MX1 a");

    const std::vector<Einsendung> stapel{
        {EreignisVon(anna, "e1", 3000), "MX1 x", tablet},
        {EreignisVon(ben, "b1", 3000), "MX1 b", handy},
        {EreignisVon(anna, "e2", 4000), "MX1 c", tablet},
        {EreignisVon(ben, "b1", 5000), "MX1 y", handy},
    };
    // One result per report, in batch order. e1 was stored before, and the second b1 repeats one
    // earlier in the same batch, so both are Doppelt.
    EXPECT_EQ(
        speicher_->SpeichereEreignisse(stapel),
        (std::vector{Einfuegung::Doppelt, Einfuegung::Neu, Einfuegung::Neu, Einfuegung::Doppelt}));
    EXPECT_EQ(Ids(speicher_->EreignisseDer(zimmer.klasse.id, 0)),
              (std::vector<std::string>{"e1", "b1", "e2"}));
    // Anna's plan comes from e2; the plan sent with the duplicate e1 ("MX1 x") is ignored, and
    // likewise Ben's "MX1 y".
    EXPECT_EQ(speicher_->PlanVon(anna.id), "MX1 c");
    EXPECT_EQ(speicher_->PlanVon(ben.id), "MX1 b");
    EXPECT_EQ(speicher_->GeraetsSchueler("token Anna")->zuletzt, 4000);
    // Ben's contact is 5000, the time of his duplicate report, so a contact is noted even when its
    // event is a duplicate; Anna's is 4000, the later of 3000 and 4000.
    EXPECT_EQ(speicher_->GeraetsSchueler("token Ben")->zuletzt, 5000);
    // An empty batch gives an empty list of results.
    EXPECT_TRUE(speicher_->SpeichereEreignisse({}).empty());
}

// One event that the database refuses refuses the batch whole: nothing of the others stays,
// neither an event nor a plan nor a contact.
TEST_F(Speichertest, RefusesABatchWholeForOneBadEvent) {
    const auto zimmer = RichteEin(*speicher_, "Frau Berg", "k7b", {"Anna"});
    const Schueler& anna = zimmer.schueler[0];
    const std::int64_t tablet = speicher_->LegeGeraetAn(anna.id, "token Anna", 100);
    auto fremd = EreignisVon(anna, "e2", 2000);
    // A pupil id with no row behind it, which the database refuses.
    fremd.schueler += 100;
    EXPECT_THROW(static_cast<void>(speicher_->SpeichereEreignisse(
                     {{EreignisVon(anna, "e1", 1000), "MX1 a", tablet}, {fremd, "MX1 b", tablet}})),
                 SpeicherFehler);
    // e1 came before the refused event in the same batch, yet it is gone too, together with its
    // plan and its contact.
    EXPECT_TRUE(speicher_->EreignisseDer(zimmer.klasse.id, 0).empty());
    EXPECT_EQ(speicher_->PlanVon(anna.id), "");
    // Still the creation time, 100, not the 1000 or 2000 of the batch's reports.
    EXPECT_EQ(speicher_->GeraetsSchueler("token Anna")->zuletzt, 100);
}

// An event whose pupil is not of its class, or gone, is refused whole: no event, no plan.
TEST_F(Speichertest, RefusesAnEventOfAPupilOutsideItsClass) {
    const auto zimmer = RichteEin(*speicher_, "Frau Berg", "k7b", {"Anna"});
    const auto fremd = RichteEin(*speicher_, "Frau Berg", "k7c", {"Ben"});
    const Schueler& anna = zimmer.schueler[0];
    speicher_->SpeichereEreignis(EreignisVon(anna, "e1", 1000), "MX1 a");

    auto andereKlasse = EreignisVon(anna, "e2", 2000);
    andereKlasse.klasse = fremd.klasse.id;
    auto keinSchueler = EreignisVon(anna, "e3", 2000);
    // An id beyond every stored pupil, so the event names no existing pupil at all.
    keinSchueler.schueler = fremd.schueler[0].id + 100;
    for (const auto& ereignis : {andereKlasse, keinSchueler}) {
        SCOPED_TRACE(ereignis.id);
        EXPECT_THROW(speicher_->SpeichereEreignis(ereignis, "MX1 b"), SpeicherFehler);
    }
    // Neither refused event touched the plan set by e1.
    EXPECT_EQ(speicher_->PlanVon(anna.id), "MX1 a");
    EXPECT_EQ(Ids(speicher_->EreignisseDer(zimmer.klasse.id, 0)), std::vector<std::string>{"e1"});
    EXPECT_TRUE(speicher_->EreignisseDer(fremd.klasse.id, 0).empty());
}

// The events of a class in the order they came, even where the clock went back in between, from
// the time asked for; and the events of the school years before deleted by their time.
TEST_F(Speichertest, GivesAndDeletesEventsByTheirTime) {
    const auto zimmer = RichteEin(*speicher_, "Frau Berg", "k7b", {"Anna", "Ben"});
    const auto fremd = RichteEin(*speicher_, "Frau Berg", "k7c", {"Cem"});
    const Schueler& anna = zimmer.schueler[0];
    const Schueler& ben = zimmer.schueler[1];
    speicher_->SpeichereEreignis(EreignisVon(anna, "a1", 1000), "");
    speicher_->SpeichereEreignis(EreignisVon(ben, "b1", 3000), "");
    speicher_->SpeichereEreignis(EreignisVon(fremd.schueler[0], "c1", 3000), "");
    speicher_->SpeichereEreignis(EreignisVon(anna, "a2", 2000), "");
    speicher_->SpeichereEreignis(EreignisVon(ben, "b2", 4000), "");

    using Liste = std::vector<std::string>;
    // Listed in arrival order, not by time: a2 (2000) came after b1 (3000) and is listed after it.
    EXPECT_EQ(Ids(speicher_->EreignisseDer(zimmer.klasse.id, 0)), (Liste{"a1", "b1", "a2", "b2"}));
    // From 2000 inclusive: a1 at 1000 is left out, a2 at exactly 2000 is kept.
    EXPECT_EQ(Ids(speicher_->EreignisseDer(zimmer.klasse.id, 2000)), (Liste{"b1", "a2", "b2"}));
    EXPECT_EQ(Ids(speicher_->EreignisseDer(zimmer.klasse.id, 4001)), Liste{});

    // Only times strictly before the bound are deleted: a1 at 1000 stays.
    EXPECT_EQ(speicher_->LoescheEreignisseVor(1000), 0);
    // Before 3000 deletes a1 and a2; b1 at 3000 stays.
    EXPECT_EQ(speicher_->LoescheEreignisseVor(3000), 2);
    EXPECT_EQ(Ids(speicher_->EreignisseDer(zimmer.klasse.id, 0)), (Liste{"b1", "b2"}));
    EXPECT_EQ(Ids(speicher_->EreignisseDer(fremd.klasse.id, 0)), Liste{"c1"});
    // The remaining b1, b2 and c1 all lie before 10000.
    EXPECT_EQ(speicher_->LoescheEreignisseVor(10000), 3);
    EXPECT_TRUE(speicher_->EreignisseDer(zimmer.klasse.id, 0).empty());
}

// Deleting a pupil or a class leaves nothing of them in any table, and everything of the others.
TEST_F(Speichertest, DeletesEverythingOfAPupilAndOfAClass) {
    const auto zimmer = RichteEin(*speicher_, "Frau Berg", "k7b", {"Anna", "Ben"});
    const auto bleibt = RichteEin(*speicher_, "Frau Berg", "k7c", {"Cem"});
    const Schueler& anna = zimmer.schueler[0];
    const Schueler& ben = zimmer.schueler[1];
    const Schueler& cem = bleibt.schueler[0];
    // Each pupil gets one device, one event and one plan, so every table starts with three rows.
    for (const Schueler& einer : {anna, ben, cem}) {
        speicher_->LegeGeraetAn(einer.id, "token " + einer.name, 0);
        speicher_->SpeichereEreignis(EreignisVon(einer, "e " + einer.name, 0), "plan");
    }
    Fremdzugriff fremd(Datei());
    const auto zeilen = [&fremd](const std::string& tabelle) {
        return fremd.Zahl("SELECT count(*) FROM " + tabelle);
    };

    speicher_->LoescheSchueler(anna.id);
    EXPECT_FALSE(speicher_->GeraetsSchueler("token Anna"));
    EXPECT_EQ(speicher_->PlanVon(anna.id), "");
    EXPECT_EQ(Ids(speicher_->EreignisseDer(zimmer.klasse.id, 0)),
              std::vector<std::string>{"e Ben"});
    EXPECT_EQ(Felder(speicher_->SchuelerDer(zimmer.klasse.id)), Felder(std::vector<Schueler>{ben}));
    // Only Anna's rows are gone; Ben's and Cem's remain in each of the four tables.
    EXPECT_EQ(zeilen("schueler"), 2);
    EXPECT_EQ(zeilen("geraet"), 2);
    EXPECT_EQ(zeilen("ereignis"), 2);
    EXPECT_EQ(zeilen("plan"), 2);

    speicher_->LoescheKlasse(zimmer.klasse.id);
    EXPECT_FALSE(speicher_->KlasseMitId(zimmer.klasse.id));
    EXPECT_FALSE(speicher_->KlasseMitZugang("k7b"));
    EXPECT_FALSE(speicher_->GeraetsSchueler("token Ben"));
    EXPECT_TRUE(speicher_->SchuelerDer(zimmer.klasse.id).empty());
    // Only Cem's row remains in each table, so the class's deletion also removed what belonged to
    // Ben.
    for (const char* tabelle : {"schueler", "geraet", "ereignis", "plan"}) {
        SCOPED_TRACE(tabelle);
        EXPECT_EQ(zeilen(tabelle), 1);
    }
    // Only the class k7c is left.
    EXPECT_EQ(zeilen("klasse"), 1);
    EXPECT_EQ(Felder(speicher_->GeraetsSchueler("token Cem")), Felder(cem));
    EXPECT_EQ(speicher_->PlanVon(cem.id), "plan");
    EXPECT_EQ(speicher_->KlassenVon(zimmer.lehrkraft).size(), 1U);
}

} // namespace
} // namespace minurix
