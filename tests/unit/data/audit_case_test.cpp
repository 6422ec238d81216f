// SPDX-License-Identifier: GPL-3.0-or-later
// The first page of a case's record: a row per entry in the case's order,
// each result in the interface language, the card's texts kept on their
// line, the heading naming readers or files.

#include "data/record/AuditCase.h"
#include "util/Windows1252.h"

#include <gtest/gtest.h>

namespace {

// Builds the cover of a case from four fixed entries, each with a different result, and compares
// its title, counts, heading, rows and footer as whole texts in three languages. Entries() returns
// a fresh vector on each call, so the second test can give its first entry a file without changing
// what the first test sees. Rows are matched by index, so the entry order here is also the order
// of the expected results.
std::vector<AuditCaseEntry> Entries() {
    return {
        {"Virtual PCD 00 00", "", "0A1B2C", Cp1252("Bäckerei\nMüller"), 5, AuditCaseResult::Read,
         ""},
        {"Virtual PCD 00 01", "", "", "", 0, AuditCaseResult::NoCard, ""},
        {"Virtual PCD 2 00 00", "", "", "", 0, AuditCaseResult::InUse, ""},
        {"Virtual PCD 2 00 01", "", "", "", 0, AuditCaseResult::Failed,
         "the card was removed or stopped answering during the read"},
    };
}

TEST(AuditCase, CoverListsEveryEntryInTheInterfaceLanguage) {
    // Single-digit minutes and seconds show the padding: 14, 5, 9 must appear as 14:05:09 in each
    // footer.
    const QDateTime at(QDate(2026, 12, 16), QTime(14, 5, 9));
    const struct {
        Language language;
        QString title;
        QString period;
        QString reader;
        // The last text joins a translated prefix with the entry's own message, which stays as it
        // was given in every language.
        QStringList results;
        QString footer;
    } cases[] = {
        {Language::German,
         "Prüfprotokoll der Karten",
         "Gelesen: 1 von 4. Jede gelesene Karte folgt in einem eigenen Abschnitt.",
         "Kartenleser",
         {"gelesen", "keine Karte", "von einem anderen Programm benutzt",
          "nicht gelesen: the card was removed or stopped answering during the read"},
         "Erstellt am 16.12.2026 14:05:09"},
        {Language::French,
         "Procès-verbal des cartes",
         "Lues : 1 sur 4. Chaque carte lue suit dans sa propre section.",
         "Lecteur",
         {"lue", "pas de carte", "utilisée par un autre programme",
          "non lue : the card was removed or stopped answering during the read"},
         "Établi le 16/12/2026 14:05:09"},
        {Language::English,
         "Audit record of the cards",
         "Read: 1 of 4. Each card read follows in a section of its own.",
         "Reader",
         {"read", "no card", "in use by another program",
          "not read: the card was removed or stopped answering during the read"},
         "Made on 2026-12-16 14:05:09"},
    };
    for (const auto& c : cases) {
        const AuditRecord cover = BuildAuditCaseCover(Entries(), at, c.language);
        EXPECT_EQ(cover.title, c.title);
        EXPECT_EQ(cover.period, c.period);
        EXPECT_EQ(cover.footer, c.footer);
        // The size checks are ASSERTs because the lines after them index into the lists.
        ASSERT_EQ(cover.head.size(), 5);
        EXPECT_EQ(cover.head[0], c.reader);
        ASSERT_EQ(cover.rows.size(), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(cover.rows[i][4], c.results[i]);
        }
        // A line feed of the card's stays on its row.
        EXPECT_EQ(cover.rows[0], (QStringList{"Virtual PCD 00 00", "0A1B2C", "Bäckerei\\x0AMüller",
                                              "5", c.results[0]}));
        // The entry's number is 0 here, but without a read the cell stays blank, so it cannot be
        // taken for a counted zero.
        EXPECT_EQ(cover.rows[1][3], "");
    }
}

TEST(AuditCase, FilesOfACaseAreListedByFile) {
    std::vector<AuditCaseEntry> entries = Entries();
    // One entry with a path is enough to turn the heading to files; the other three keep an empty
    // file.
    entries[0].file = "case/0A1B2C-2026-12-16.vennik";
    // The footer is not checked here, so a null time will do.
    const AuditRecord cover = BuildAuditCaseCover(entries, QDateTime(), Language::English);
    EXPECT_EQ(cover.head[0], "File");
    EXPECT_EQ(cover.rows[0][0], "case/0A1B2C-2026-12-16.vennik");
}

} // namespace
