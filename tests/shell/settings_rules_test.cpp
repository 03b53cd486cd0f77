// Display rules of the settings screen, its data flows and the credits.

#include "features/settings/credits.h"
#include "features/settings/settings_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using namespace mirelto;

TEST(SettingsRules, StoredValuesShowTheNearestOptionWithTiesToTheSmaller) {
    // Values outside the range go to the end option: 0 and -5 both show 10. A tie goes down, so
    // 15, halfway between 10 and 20, shows 10.
    const std::pair<int, int> minutes[] = {{15, 10}, {25, 20}, {40, 30}, {45, 30}, {0, 10}, {-5, 10}, {20, 20}};
    for (auto [stored, shown] : minutes) EXPECT_EQ(nearestDailyMinutes(stored), shown) << stored;
    // The options seen here are 1.0, 1.15 and 1.3. 1.2 lies 0.05 from 1.15 and 0.10 from 1.3,
    // while 1.25 is the reverse; 1.075 is a tie and goes down.
    const std::pair<double, double> scales[] = {{1.2, 1.15}, {1.25, 1.3}, {2.0, 1.3}, {1.075, 1.0}, {0.5, 1.0}};
    for (auto [stored, shown] : scales) EXPECT_EQ(nearestFontScale(stored), shown) << stored;
    // NaN compares false with every number, so a search for the smallest distance needs a defined
    // result for it; here that is 1.0.
    EXPECT_EQ(nearestFontScale(std::numeric_limits<double>::quiet_NaN()), 1.0);
    EXPECT_EQ(fontScaleLabel(1.0), QStringLiteral("Normale"));
    EXPECT_EQ(fontScaleLabel(1.19), QStringLiteral("Grande"));
    // The label has its own boundary: 1.2 is already "Molto grande", although its nearest option
    // above is 1.15. One cannot be derived from the other.
    EXPECT_EQ(fontScaleLabel(1.2), QStringLiteral("Molto grande"));
}

TEST(SettingsRules, DatesAndTheBackupFileNameFollowTheLocalCalendarDay) {
    // 01:30 in Rome on 5 March is still 4 March's study day, but the file is named after 5 March.
    const Instant night = localInstant(2026, 3, 5, 1, 30);
    // The file name pads month and day with zeros, so names sort by date; the displayed date below
    // writes a plain 5.
    EXPECT_EQ(backupFileName(night), QStringLiteral("mirelto-progressi-2026-03-05.json"));
    EXPECT_EQ(formatDateTime(night), QStringLiteral("gio 5 mar, 01:30"));
    EXPECT_EQ(italianMediumDate(localInstant(2026, 12, 31)), QStringLiteral("gio 31 dic"));
}

TEST(SettingsRules, ResetAdviceAndConfirmation) {
    const Instant now = utcInstant(2026, 3, 5, 12);
    EXPECT_TRUE(needsExportBeforeReset(std::nullopt, now));
    EXPECT_FALSE(needsExportBeforeReset(now - std::chrono::hours(24), now));
    // The limit is inclusive: a backup exactly 24 hours old still counts as recent, and one
    // microsecond more brings the advice back. A missing backup asks for it too.
    EXPECT_TRUE(needsExportBeforeReset(now - std::chrono::hours(24) - std::chrono::microseconds(1), now));
    // Case and surrounding white space are ignored, but the word must match in full: a missing
    // letter, an extra letter or a trailing full stop is refused.
    const std::pair<const char *, bool> words[] = {{"", false},        {"AZZER", false}, {"AZZERAX", false},
                                                   {"AZZERA.", false}, {"AZZERA", true}, {"azzera", true},
                                                   {"  Azzera \t", true}};
    for (auto [text, ok] : words) EXPECT_EQ(resetConfirmationAccepted(QString::fromUtf8(text)), ok) << text;
}

TEST(SettingsRules, CountRowsInTheirFixedOrderWithMissingTablesAtZero) {
    // Given in a different order from the expected rows and with several tables left out, to show
    // that the order comes from the function and that absent tables count as 0.
    const TableCounts counts{{QStringLiteral("settings"), 1}, {QStringLiteral("review_logs"), 40},
                             {QStringLiteral("cards"), 12}, {QStringLiteral("session_items"), 9}};
    const auto rows = backupCountRows(counts, true);
    // An assertion that stops the test, since the checks below index up to rows[8].
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[0], (CountRow{QStringLiteral("cards"), QStringLiteral("Schede FSRS"), 12}));
    EXPECT_EQ(rows[1].count, 40);
    EXPECT_EQ(rows[5], (CountRow{QStringLiteral("stamps"), QStringLiteral("Timbri hanko"), 0}));
    EXPECT_EQ(rows[7].label, QStringLiteral("Esiti del test d'ingresso"));
    EXPECT_EQ(rows[8], (CountRow{QStringLiteral("settings"), QStringLiteral("Impostazioni"), 1}));
    EXPECT_EQ(backupCountRows(counts).size(), 8u) << "the preview lists no settings row";
}

TEST(SettingsRules, ExamDatePickerOpensInsideItsRangeEvenForADateOutsideIt) {
    const Instant now = localInstant(2026, 12, 10, 9);
    EXPECT_EQ(examDatePickerRange(std::nullopt, now),
              (ExamDatePickerRange{QDate(2027, 1, 9), QDate(2025, 1, 1), QDate(2031, 1, 1)}));
    // A stored date before the range opens the picker at the range's first day, and one after it,
    // as in the next check, at the last day. With no date, it opens 30 days from now: 10 December
    // plus 30 is 9 January.
    EXPECT_EQ(examDatePickerRange(localInstant(2019, 7, 1), now).initial, QDate(2025, 1, 1));
    EXPECT_EQ(examDatePickerRange(localInstant(2040, 7, 1), now).initial, QDate(2031, 1, 1));
    EXPECT_EQ(examDatePickerRange(localInstant(2027, 7, 4), now).initial, QDate(2027, 7, 4));
}

TEST(Credits, OnlyTheSourcesTheContentNamesAreCreditedWithTheirVersionAndLicence) {
    const auto sources = parseContentSources(QStringLiteral(
        R"([{"name":"@madcat/kanjivg","version":"5.0.0","licence":"KanjiVG, CC BY-SA 3.0"},)"
        R"({"name":"kanjidic-xml","version":"2022.08.23","licence":"EDRDG licence, CC BY-SA 3.0"},)"
        R"({"version":"1"}, 7, {"name":"extra-list","version":"2","licence":"CC0"}])"));
    // Five array elements leave three sources: the object without a name and the bare number 7 are
    // skipped without rejecting the rest.
    ASSERT_EQ(sources.size(), 3u);
    const auto sections = creditSections(sources);
    QStringList titles;
    for (const auto &s : sections) titles << s.title;
    // The order is not the content's: KANJIDIC2 comes before KanjiVG although it is listed second.
    // A source without a known title appears under its own name, and the fonts and icons close the
    // list.
    EXPECT_EQ(titles, (QStringList{QStringLiteral("KANJIDIC2"), QStringLiteral("KanjiVG"),
                                   QStringLiteral("extra-list"), QStringLiteral("Noto Sans JP / Noto Serif JP"),
                                   QStringLiteral("Material Icons")}));
    EXPECT_TRUE(sections[0].body.contains(QStringLiteral("2022.08.23")));
    EXPECT_TRUE(sections[1].body.contains(QStringLiteral("CC BY-SA 3.0")));
    // Text that is not JSON gives an empty list rather than an exception.
    EXPECT_TRUE(parseContentSources(QStringLiteral("not json")).empty());
    // The licence page lists the bundled libraries and every content source.
    const auto licences = licenceEntries(sources);
    EXPECT_EQ(licences.front().licence, QStringLiteral("GNU LGPL 3.0"));
    // The last entry comes from extra-list, the last source in the content, so content sources
    // follow the bundled libraries.
    EXPECT_EQ(licences.back().licence, QStringLiteral("CC0"));
    EXPECT_TRUE(std::any_of(licences.begin(), licences.end(), [](const LicenceEntry &e) {
        return e.name == QStringLiteral("Material Icons") && e.licence == QStringLiteral("Apache 2.0");
    }));
}

}  // namespace
