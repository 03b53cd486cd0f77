// The kanji page over the real window and the real content: strokes with numbers and replay,
// the learner's suggestion (saved, shown as plain text, reopened), the review card and the words.
#include "screens/support/ui_harness.h"

#include "app/providers/app_providers.h"
#include "data/progress/progress_database.h"
#include "data/progress/progress_repository.h"
#include "data/progress/time_encoding.h"
#include "data/sql/sqlite.h"
#include "support/await.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

using namespace mirelto;
using namespace mirelto::testing;

namespace {

// Fixture for the kanji page. The tests act through the window and then check the result twice
// where it matters: on the screen, and in the repository that progress() gives them.
class KanjiPageScreen : public ::testing::Test {
protected:
    // Opens the page of one kanji and returns once its meaning is visible, so tests can use the
    // content at once. The window is resized before the push, which lets the page lay itself out
    // at its final width. Tests that need rows in the database before the first read do these
    // steps themselves.
    void open(const QString &literal, int width = 700) {
        ASSERT_TRUE(ui.start());
        ASSERT_TRUE(ui.waitForLocation("/onboarding", 15000));
        ui.window()->resize(width, 900);
        ui.router().push("/kanji/" + literal);
        ASSERT_TRUE(ui.waitForLocation("/kanji/" + literal, 15000));
        ASSERT_TRUE(ui.waitForVisible("kanji.meaning", 15000));
    }
    // Takes the repository from the app's own container, so a test reads what the page has stored
    // and not a second copy of the data.
    std::shared_ptr<ProgressRepository> progress() {
        return await(ui.host().container().future(progressRepositoryProvider));
    }
    // Replaces the whole text through the property, without key events, so the focus doesn't
    // matter. The field must be visible already; if it is not, the message names its key.
    void setField(const QString &key, const QString &text) {
        QQuickItem *field = ui.findVisible(key);
        ASSERT_TRUE(field) << key.toStdString();
        field->setProperty("text", text);
    }
    // No automatic retries: a failure stays on screen until the learner's "Riprova".
    UiHarness ui{UiHarness::Options{.retry = rx::RetryPolicy::none()}};
};

// A replay puts a new canvas in place of the old one, and the choice of stroke numbers must carry
// over to it.
TEST_F(KanjiPageScreen, ReplayMakesANewCanvasAndNumbersStayOnIt) {
    open(QString::fromUtf8("日"));
    QQuickItem *canvas = ui.findVisible("kanji.strokes.0");
    ASSERT_TRUE(canvas);
    EXPECT_TRUE(canvas->property("drawable").toBool());
    ASSERT_TRUE(ui.click("kanji.strokeNumbers"));
    // `canvas` is the first drawing and is used up to this point; after the replay the test looks
    // up the item named .1.
    ASSERT_TRUE(ui.waitUntil([&] { return canvas->property("showNumbers").toBool(); }));
    ASSERT_TRUE(ui.click("kanji.replayStrokes"));
    ASSERT_TRUE(ui.waitForVisible("kanji.strokes.1"));
    QQuickItem *replayed = ui.findVisible("kanji.strokes.1");
    EXPECT_FALSE(ui.findVisible("kanji.strokes.0"));
    EXPECT_TRUE(replayed->property("showNumbers").toBool());
    // 日 has four strokes and progress counts them, so 4.0 means fully drawn. Anything below it
    // shows that the drawing has begun anew.
    EXPECT_LT(replayed->property("progress").toDouble(), 4.0);  // drawing again from the start

    EXPECT_EQ(ui.texts(ui.findVisible("kanji.fsrsStatus")), QStringList{"Nuovo"});
    EXPECT_EQ(ui.texts(ui.findVisible("kanji.nextReview")), QStringList{"Nessun ripasso programmato"});
}

// Follows a suggestion through its life: refused when empty, split and stored, shown as plain
// text, offered again for editing and replaced by a second save.
TEST_F(KanjiPageScreen, SuggestionIsStoredSplitAndShownLiterally) {
    open(QString::fromUtf8("日"));
    EXPECT_FALSE(ui.findVisible("kanji.suggested"));
    // Kept before the dialog opens, to compare the page's meanings with the text the field starts
    // with.
    const QString displayed = ui.texts(ui.findVisible("kanji.meaning")).first();

    ASSERT_TRUE(ui.click("kanji.suggestButton"));
    ASSERT_TRUE(ui.waitForVisible("kanji.suggest.meanings"));
    // The dialog opens with the meanings the page shows, the keyboard in their field.
    EXPECT_EQ(ui.findVisible("kanji.suggest.meanings")->property("text").toString(), displayed);
    EXPECT_TRUE(ui.waitUntil([&] { return ui.findVisible("kanji.suggest.meanings")->hasActiveFocus(); }, 2000));

    // Nothing but separators: the error, and the dialog stays.
    setField("kanji.suggest.meanings", " , ;; ");
    ASSERT_TRUE(ui.click("kanji.suggest.save"));
    ASSERT_TRUE(ui.waitForVisible("kanji.suggest.error"));
    EXPECT_EQ(ui.texts(ui.findVisible("kanji.suggest.error")), QStringList{"Scrivi almeno un significato."});
    // The error on the screen is not enough: the repository must hold nothing for this kanji
    // either.
    EXPECT_FALSE(await(progress()->suggestedMeaning(QString::fromUtf8("日"))));

    // The text is full of tags but holds no comma or semicolon, because those would split it into
    // several meanings.
    const QString markup = QStringLiteral("<b>x</b><img src=http://127.0.0.1:9/x.png>");
    // Both separators, an empty part and outer spaces in one input. It splits into the markup,
    // "sole", an empty part and "giorno"; the empty part is dropped and the rest is trimmed.
    setField("kanji.suggest.meanings", markup + ", sole;; giorno ");
    setField("kanji.suggest.note", "   ");
    ASSERT_TRUE(ui.click("kanji.suggest.save"));
    ASSERT_TRUE(ui.waitForVisible("kanji.suggested", 5000));
    EXPECT_TRUE(ui.waitUntil([&] { return !ui.findVisible("kanji.suggest.meanings"); }));

    const auto stored = await(progress()->suggestedMeaning(QString::fromUtf8("日")));
    ASSERT_TRUE(stored);
    // Stored meanings are joined by a semicolon without spaces, whichever separator the learner
    // typed.
    EXPECT_EQ(stored->meanings, markup + ";sole;giorno");
    EXPECT_FALSE(stored->note);  // a blank note is no note

    QQuickItem *shown = ui.findVisible("kanji.suggested.meanings");
    ASSERT_TRUE(shown);
    // On the page the same list is joined by a comma and a space, so the stored form and the shown
    // form differ.
    EXPECT_EQ(shown->property("text").toString(), markup + ", sole, giorno");
    // Without the plain text format, a QML text may detect the tags and render them as rich text.
    EXPECT_EQ(shown->property("textFormat").toInt(), int(Qt::PlainText));
    // Laid out as plain text: the tags are characters of the line, not an image and bold.
    EXPECT_GT(shown->property("lineCount").toInt(), 0);
    EXPECT_FALSE(ui.findVisible("kanji.suggested.note"));
    // The message may appear after the suggestion itself, so it is waited for separately.
    EXPECT_TRUE(ui.waitUntil([&] { return ui.visibleTexts().contains("Suggerimento salvato."); }, 3000));

    // Reopening shows the stored meanings; a second save replaces them.
    ASSERT_TRUE(ui.click("kanji.suggestButton"));
    ASSERT_TRUE(ui.waitForVisible("kanji.suggest.meanings"));
    EXPECT_EQ(ui.findVisible("kanji.suggest.meanings")->property("text").toString().toStdString(),
              (markup + ", sole, giorno").toStdString());
    setField("kanji.suggest.meanings", "luce");
    setField("kanji.suggest.note", " dal sole ");
    ASSERT_TRUE(ui.click("kanji.suggest.save"));
    // The old suggestion stays visible until the new one has been read, so waiting for the item to
    // appear would succeed too early. The test waits for the new text, and tolerates a moment
    // without the item.
    ASSERT_TRUE(ui.waitUntil([&] {
        QQuickItem *i = ui.findVisible("kanji.suggested.meanings");
        return i && i->property("text").toString() == "luce";
    }));
    const auto replaced = await(progress()->suggestedMeaning(QString::fromUtf8("日")));
    ASSERT_TRUE(replaced);
    // The outer spaces of a note are removed before it is stored: " dal sole " becomes "dal sole".
    EXPECT_EQ(replaced->note, QStringLiteral("dal sole"));
    EXPECT_EQ(ui.texts(ui.findVisible("kanji.suggested.note")), QStringList{"dal sole"});
}

// Leaving the dialog by Annulla or by Esc must drop the text typed so far.
TEST_F(KanjiPageScreen, CancelStoresNothing) {
    open(QString::fromUtf8("日"));
    ASSERT_TRUE(ui.click("kanji.suggestButton"));
    ASSERT_TRUE(ui.waitForVisible("kanji.suggest.meanings"));
    setField("kanji.suggest.meanings", "qualcosa");
    ASSERT_TRUE(ui.click("kanji.suggest.cancel"));
    ASSERT_TRUE(ui.waitUntil([&] { return !ui.findVisible("kanji.suggest.meanings"); }));
    // Gives a write that should not happen 100 ms to arrive. Checked at once, the repository could
    // look empty just because the write was still under way.
    QTest::qWait(100);
    EXPECT_FALSE(await(progress()->suggestedMeaning(QString::fromUtf8("日"))));
    EXPECT_FALSE(ui.findVisible("kanji.suggested"));

    // By keyboard: Enter opens the dialog, Esc closes it, and the focus is back on the button.
    QQuickItem *button = ui.findVisible("kanji.suggestButton");
    button->forceActiveFocus(Qt::TabFocusReason);
    ui.pressKey(Qt::Key_Return);
    ASSERT_TRUE(ui.waitUntil([&] {
        QQuickItem *field = ui.findVisible("kanji.suggest.meanings");
        // The focus in the field is awaited and not just the field, because the typing that
        // follows goes to the focused item.
        return field && field->hasActiveFocus();
    }));
    // Changes the text, so that Esc has something to drop.
    ui.type("x");
    ui.pressKey(Qt::Key_Escape);
    ASSERT_TRUE(ui.waitUntil([&] { return !ui.findVisible("kanji.suggest.meanings"); }));
    EXPECT_TRUE(ui.waitUntil([&] { return button->hasActiveFocus(); }, 2000));
    EXPECT_FALSE(await(progress()->suggestedMeaning(QString::fromUtf8("日"))));
}

// By keyboard alone: Tab walks from the meanings to the buttons, and Enter on the focused button
// does what Space and a click do (Annulla closes, Salva stores).
TEST_F(KanjiPageScreen, SuggestionDialogButtonsTakeEnter) {
    open(QString::fromUtf8("日"));
    // Up to 6 Tabs, with a last check after the loop for the sixth. The lookup is repeated each
    // time, so an item that isn't there yet counts as not focused.
    const auto tabTo = [&](const QString &key) {
        for (int i = 0; i < 6; ++i) {
            QQuickItem *item = ui.findVisible(key);
            if (item && item->hasActiveFocus()) return true;
            ui.pressKey(Qt::Key_Tab);
        }
        QQuickItem *item = ui.findVisible(key);
        return item && item->hasActiveFocus();
    };
    ASSERT_TRUE(ui.click("kanji.suggestButton"));
    ASSERT_TRUE(ui.waitForVisible("kanji.suggest.meanings"));
    // The walk starts from the meanings field. A Tab sent before the dialog has taken the focus
    // would go to the page behind it.
    ASSERT_TRUE(ui.waitUntil([&] { return ui.findVisible("kanji.suggest.meanings")->hasActiveFocus(); }, 2000));
    ASSERT_TRUE(tabTo("kanji.suggest.cancel"));
    ui.pressKey(Qt::Key_Return);
    ASSERT_TRUE(ui.waitUntil([&] { return !ui.findVisible("kanji.suggest.meanings"); }, 2000));

    ASSERT_TRUE(ui.click("kanji.suggestButton"));
    ASSERT_TRUE(ui.waitForVisible("kanji.suggest.meanings"));
    ASSERT_TRUE(ui.waitUntil([&] { return ui.findVisible("kanji.suggest.meanings")->hasActiveFocus(); }, 2000));
    // Moves the cursor to the end, so that ", luce" is added as one more meaning after those
    // offered and doesn't land among them.
    ui.pressKey(Qt::Key_End);
    ui.type(", luce");
    ASSERT_TRUE(tabTo("kanji.suggest.save"));
    // Qt tells Key_Return, the main key, from Key_Enter, the one on the number pad. Annulla was
    // tried with the first, Salva is tried with the second.
    ui.pressKey(Qt::Key_Enter);
    ASSERT_TRUE(ui.waitUntil([&] { return !ui.findVisible("kanji.suggest.meanings"); }, 3000));
    // The closed dialog doesn't prove that the write is done, so the repository is asked again
    // until the suggestion is there.
    ASSERT_TRUE(ui.waitUntil([&] { return static_cast<bool>(await(progress()->suggestedMeaning(QString::fromUtf8("日")))); }, 3000));
    const auto stored = await(progress()->suggestedMeaning(QString::fromUtf8("日")));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->meanings.contains(QStringLiteral("luce")));
}

// The page starts with ten words and a button for the rest; the button disappears once the list is
// complete.
TEST_F(KanjiPageScreen, ManyWordsShowTenThenAll) {
    open(QString::fromUtf8("日"));
    QQuickItem *button = ui.findVisible("kanji.showAllVocabularies");
    ASSERT_TRUE(button) << "the real content holds more than ten words with 日";
    // Counts the word tiles on the page by their name prefix. isVisible() looks at the item and
    // its parents but not at the scroll position, so tiles below the visible part count too.
    auto tiles = [&] {
        int n = 0;
        // A lambda held by `auto` can't call itself by name, hence the std::function. childItems()
        // follows the visual tree, where items made by QML delegates are found.
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *i) {
            if (i->isVisible() && i->objectName().startsWith("kanji.vocab.")) ++n;
            for (QQuickItem *c : i->childItems()) walk(c);
        };
        walk(ui.window()->contentItem());
        return n;
    };
    EXPECT_EQ(tiles(), 10);
    // Emitted directly, because the button stands below the words and may lie outside the visible
    // part.
    QMetaObject::invokeMethod(button, "clicked");
    ASSERT_TRUE(ui.waitUntil([&] { return tiles() > 10; }));
    EXPECT_FALSE(ui.findVisible("kanji.showAllVocabularies"));
}

// The setting changes while the page is open: the replay button must go, the numbers button must
// stay, and the drawing must jump to its end.
TEST_F(KanjiPageScreen, ReducedAnimationsDrawAtOnceWithoutReplay) {
    open(QString::fromUtf8("日"));
    ui.host().display().setPlatformDisablesAnimations(true);
    ASSERT_TRUE(ui.waitUntil([&] { return !ui.findVisible("kanji.replayStrokes"); }));
    EXPECT_TRUE(ui.findVisible("kanji.strokeNumbers"));
    QQuickItem *canvas = ui.findVisible("kanji.strokes.0");
    ASSERT_TRUE(canvas);
    EXPECT_FALSE(canvas->property("running").toBool());
    // All four strokes of 日 are there at once, with nothing still running.
    EXPECT_DOUBLE_EQ(canvas->property("progress").toDouble(), 4.0);
}

TEST_F(KanjiPageScreen, EnglishMeaningsSayThatNoItalianExists) {
    // 丘 has Italian meanings marked "none" in the real content: the English ones are shown.
    open(QString::fromUtf8("丘"));
    EXPECT_TRUE(ui.visibleTexts().contains("Traduzione italiana non disponibile: significato in inglese."));
    EXPECT_TRUE(ui.findVisible("meaning.englishBadge"));
    // Just the first text under the item is compared.
    EXPECT_EQ(ui.texts(ui.findVisible("kanji.meaning")).first(), QStringLiteral("hill, knoll"));
    // The dialog offers the English meanings when there is no suggestion.
    ASSERT_TRUE(ui.click("kanji.suggestButton"));
    ASSERT_TRUE(ui.waitForVisible("kanji.suggest.meanings"));
    EXPECT_EQ(ui.findVisible("kanji.suggest.meanings")->property("text").toString(), QStringLiteral("hill, knoll"));
}

// Fills the database before the page opens, then checks status, next review and stamp of a
// consolidated kanji. That order is why open() isn't used here.
TEST_F(KanjiPageScreen, ConsolidatedKanjiShowsItsStampLine) {
    ASSERT_TRUE(ui.start());
    ASSERT_TRUE(ui.waitForLocation("/onboarding", 15000));
    auto db = await(ui.host().container().future(progressDatabaseProvider));
    const QString day = QString::fromUtf8("日");
    await(db->transaction([day](sql::Database &d) {
        // The kanji gets a card for each of the three item types, all with the same values, so no
        // weaker card can hold its status back.
        for (const char *type : {"kanjiMeaning", "kanjiReading", "meaningToKanji"})
            d.exec(QStringLiteral("INSERT INTO cards (item_type, element_key, state, step, stability, difficulty, due, "
                                  "last_review, review_count, created_at, updated_at) VALUES "
                                  "('%1', '%2', 2, NULL, 30.0, 5.0, '2026-03-20T08:00:00.000000Z', "
                                  "'2026-03-01T08:00:00.000000Z', 6, '2026-01-01T08:00:00.000000Z', "
                                  "'2026-03-01T08:00:00.000000Z')")
                       .arg(QString::fromLatin1(type), day));
        d.exec(QStringLiteral("INSERT INTO stamps (literal, obtained_at, jlpt) VALUES "
                              "('%1', '2026-03-05T10:00:00.000000Z', 5)").arg(day));
    }));
    // This test uses a wide window, 1280 instead of the default 700 of open().
    ui.window()->resize(1280, 900);
    ui.router().push("/kanji/" + day);
    ASSERT_TRUE(ui.waitForLocation("/kanji/" + day, 15000));
    ASSERT_TRUE(ui.waitForVisible("kanji.stamp", 15000));
    EXPECT_EQ(ui.texts(ui.findVisible("kanji.fsrsStatus")), QStringList{"Consolidato"});
    EXPECT_EQ(ui.findVisible("kanji.fsrsStatus")->property("color").value<QColor>(),
              ui.host().theme().success());
    // The cards are due on 20 March 2026, a Friday, hence "ven 20 mar".
    EXPECT_EQ(ui.texts(ui.findVisible("kanji.nextReview")), QStringList{QString::fromUtf8("Prossimo ripasso: ven 20 mar")});
    // The stamp is stored as 2026-03-05 and shown with the day first and no leading zeros:
    // 5/3/2026.
    EXPECT_EQ(ui.texts(ui.findVisible("kanji.stamp.date")), QStringList{"Ottenuto il 5/3/2026"});
    EXPECT_EQ(UiHarness::accessibleName(ui.findVisible("kanji.stampLine")),
              QString::fromUtf8("Timbro del kanji 日, ottenuto il 5/3/2026"));
}

// An item reached with Tab must be scrolled into view, or the learner would press a button that
// can't be seen.
TEST_F(KanjiPageScreen, TabToTheShowAllButtonBringsItIntoView) {
    open(QString::fromUtf8("日"));
    QQuickItem *scroller = ui.findVisible("kanji.scroll");
    // Looked up with find() because the button may still be below the visible part; the Tab walk
    // is what should bring it in.
    QQuickItem *showAll = ui.find("kanji.showAllVocabularies");
    ASSERT_TRUE(scroller && showAll);
    ui.findVisible("kanji.strokeNumbers")->forceActiveFocus(Qt::TabFocusReason);
    // Starts at the numbers button near the strokes and allows 12 Tabs. The loop ends on the
    // button itself, so the focus doesn't move past it.
    for (int i = 0; i < 12 && !showAll->hasActiveFocus(); ++i) ui.pressKey(Qt::Key_Tab);
    ASSERT_TRUE(showAll->hasActiveFocus()) << "Tab reaches the button below the words";
    // Mapped into the scroller, so 0 and height() are the edges of what can be seen. Half a pixel
    // is allowed at each edge for rounding.
    const QRectF inView = showAll->mapRectToItem(scroller, QRectF(0, 0, showAll->width(), showAll->height()));
    EXPECT_GE(inView.top(), -0.5);
    EXPECT_LE(inView.bottom(), scroller->height() + 0.5);
    // Enter on the focused button expands the list; the words below it are read with the keys.
    ui.pressKey(Qt::Key_Return);
    EXPECT_TRUE(ui.waitUntil([&] { return !showAll->isVisible(); }));
    // Read after the list has grown, so the comparison below measures the page key alone.
    const double before = scroller->property("contentY").toDouble();
    ui.pressKey(Qt::Key_PageDown);
    EXPECT_GT(scroller->property("contentY").toDouble(), before);
}

// Two failures with the same missing table: a write from a page already loaded, which must leave
// that page standing, and the first read of another page, which must show the error view.
TEST_F(KanjiPageScreen, FailuresKeepThePageOrShowTheErrorWhoseRetryReloads) {
    open(QString::fromUtf8("日"));
    auto db = await(ui.host().container().future(progressDatabaseProvider));
    // Moves a table out of the way and later back. Each rename is awaited, so the next click meets
    // the new state of the database.
    auto rename = [&](const char *from, const char *to) {
        await(db->transaction([&](sql::Database &d) {
            d.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(QLatin1String(from), QLatin1String(to)));
        }));
    };
    // A suggestion that cannot be written: the message, and the page as it was.
    rename("suggested_meanings", "suggested_meanings_away");
    ASSERT_TRUE(ui.click("kanji.suggestButton"));
    ASSERT_TRUE(ui.waitForVisible("kanji.suggest.meanings"));
    setField("kanji.suggest.meanings", "luce");
    ASSERT_TRUE(ui.click("kanji.suggest.save"));
    EXPECT_TRUE(ui.waitUntil([&] { return ui.visibleTexts().contains(QString::fromUtf8("Qualcosa è andato storto.")); }, 3000));
    EXPECT_TRUE(ui.findVisible("kanji.meaning"));
    // The failed suggestion must not appear on the page as if it had been saved.
    EXPECT_FALSE(ui.findVisible("kanji.suggested"));

    // A page that cannot be read: the error view; its retry reads the page again.
    ui.router().push(QString::fromUtf8("/kanji/月"));
    ASSERT_TRUE(ui.waitForLocation(QString::fromUtf8("/kanji/月")));
    ASSERT_TRUE(ui.waitForVisible("kanji.error.retry", 5000));
    EXPECT_TRUE(ui.visibleTexts().contains(QString::fromUtf8("Non è stato possibile caricare i contenuti.")));
    EXPECT_FALSE(ui.findVisible("kanji.meaning"));
    // The table is put back first, since the click on retry starts a new read straight away.
    rename("suggested_meanings_away", "suggested_meanings");
    ASSERT_TRUE(ui.click("kanji.error.retry"));
    // The meaning replaces the error view on the same page, without a new navigation.
    EXPECT_TRUE(ui.waitForVisible("kanji.meaning", 5000));
    EXPECT_FALSE(ui.findVisible("kanji.error.retry"));
}

}  // namespace
