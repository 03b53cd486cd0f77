// Pictures of the reference screens for a person to look at (light and dark, wide and narrow),
// taken only when MIRELTO_SHOTS_DIR names a folder; run it under a real display.
#include "screens/support/ui_harness.h"

#include "app/providers/app_providers.h"
#include "app/theme/theme_state.h"
#include "data/progress/progress_database.h"
#include "data/sql/sqlite.h"
#include "support/await.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

using namespace mirelto;
using namespace mirelto::testing;

namespace {

// Walks one app per width and theme through the kanji browser, a kanji page with its suggestion
// form, and the kana table with its panel and rules, saving a picture at each stop. Before the
// walk it writes cards and a stamp for one kanji straight into the app's progress database, so its
// page has a review history to show. Only the start is asserted; the later waits pace the
// pictures, which are judged by eye. The order matters, since search text, filters and open panels
// carry over from one picture to the next until they are cleared or closed.
TEST(ReferenceScreenshots, BrowserKanjiPageAndKanaInBothThemes) {
    const QString out = qEnvironmentVariable("MIRELTO_SHOTS_DIR");
    if (out.isEmpty()) GTEST_SKIP() << "MIRELTO_SHOTS_DIR not set";
    for (const int width : {1280, 700, 480}) {
        for (const bool dark : {false, true}) {
            UiHarness ui;
            ASSERT_TRUE(ui.start());
            // Waiting for the first page shows that start-up is over; the router then goes
            // straight to the browser without finishing the onboarding.
            ASSERT_TRUE(ui.waitForLocation("/onboarding", 15000));
            // 日 consolidated with its stamp, so the page shows the whole review card.
            auto db = await(ui.host().container().future(progressDatabaseProvider));
            // All the rows go in as one transaction, and it is awaited before any page that reads
            // them is opened.
            await(db->transaction([](sql::Database &d) {
                // One card for each of the three kinds of question about the kanji.
                for (const char *type : {"kanjiMeaning", "kanjiReading", "meaningToKanji"})
                    d.exec(QStringLiteral("INSERT INTO cards (item_type, element_key, state, step, stability, "
                                          "difficulty, due, last_review, review_count, created_at, updated_at) "
                                          "VALUES ('%1', '日', 2, NULL, 30.0, 5.0, '2026-03-20T08:00:00.000000Z', "
                                          "'2026-03-01T08:00:00.000000Z', 6, '2026-01-01T08:00:00.000000Z', "
                                          "'2026-03-01T08:00:00.000000Z')").arg(QString::fromLatin1(type)));
                d.exec(QStringLiteral("INSERT INTO stamps (literal, obtained_at, jlpt) VALUES "
                                      "('日', '2026-03-05T10:00:00.000000Z', 5)"));
            }));
            ui.window()->resize(width, 800);
            ui.host().forceThemeMode(dark ? AppThemeMode::dark : AppThemeMode::light);
            const QString tag = QString::number(width) + (dark ? QStringLiteral("-dark-") : QStringLiteral("-light-"));
            auto shot = [&](const QString &name) {
                // Lets transitions end before the grab. The tag comes first in the name, so files
                // sort by width and theme, as in "1280-dark-browse.png".
                QTest::qWait(600);
                ui.grab(out + QStringLiteral("/") + tag + name + QStringLiteral(".png"));
            };
            ui.router().go("/browse");
            ui.waitForLocation("/browse");
            ui.waitForVisible("browse.grid");
            shot("browse");
            // Of the three widths only 1280 passes, so the pane beside the grid is pictured there
            // alone; every width still gets the full kanji page further down.
            if (width >= 900) {
                ui.click(QString::fromUtf8("browse.kanji.日"));
                ui.waitForVisible("kanji.meaning");
                shot("browse-pane");
            }
            ui.click("browse.search");
            ui.type(QString::fromUtf8("acqua"));
            QTest::qWait(400);
            shot("browse-search");
            ui.click("browse.searchClear");
            ui.click("browse.status.consolidated");
            shot("browse-empty");
            // A search that matches nothing at all.
            ui.click("browse.search");
            ui.type(QStringLiteral("qqqq"));
            QTest::qWait(400);
            shot("browse-noresults");
            ui.click("browse.searchClear");

            ui.router().push(QString::fromUtf8("/kanji/日"));
            ui.waitForLocation(QString::fromUtf8("/kanji/日"));
            ui.waitForVisible("kanji.meaning");
            QTest::qWait(3000);  // the strokes complete
            shot("kanji");
            ui.click("kanji.suggestButton");
            ui.waitForVisible("kanji.suggest.meanings");
            shot("kanji-suggest");
            // The text is set directly on the fields, so neither has to be focused and typed into
            // before saving.
            ui.findVisible("kanji.suggest.meanings")->setProperty("text", "sole, giorno");
            ui.findVisible("kanji.suggest.note")->setProperty("text", "come nel calendario");
            ui.click("kanji.suggest.save");
            ui.waitForVisible("kanji.suggested");
            shot("kanji-suggested");
            // An N1 kanji with eight kun readings and English meanings only.
            ui.router().push(QString::fromUtf8("/kanji/懐"));
            ui.waitForLocation(QString::fromUtf8("/kanji/懐"));
            ui.waitForVisible("kanji.meaning");
            QTest::qWait(3000);
            shot("kanji-n1");

            ui.router().go("/kana");
            ui.waitForLocation("/kana");
            ui.waitForVisible(QString::fromUtf8("kana.cell.あ"));
            shot("kana");
            // Sends the cell's clicked signal instead of a mouse click, so the cell does not have
            // to be scrolled into view first.
            QMetaObject::invokeMethod(ui.find(QString::fromUtf8("kana.cell.きゃ")), "clicked");
            // The combined kana is drawn one character at a time, so the key names its first
            // character, き, at index 0.
            ui.waitForVisible(QString::fromUtf8("kana.strokes.き.0"));
            QTest::qWait(1500);
            shot("kana-panel");
            ui.click("kana.panel.close");
            // Lets the panel finish closing before the rules page is pushed over the table.
            QTest::qWait(300);
            ui.router().push("/kana/rules");
            ui.waitForLocation("/kana/rules");
            ui.waitForVisible("kana.rule.voiced");
            shot("kana-rules");
        }
    }
}

}  // namespace
