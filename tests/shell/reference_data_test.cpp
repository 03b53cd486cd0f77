// The data behind the reference screens: the suggestion's input rules, the kana table's cells,
// the rule examples' choice, and the kanji page's data over the shipped content.
#include "app/providers/app_providers.h"
#include "app/providers/settings_controller.h"
#include "data/content/asset_bundle.h"
#include "data/progress/progress_repository.h"
#include "domain/kana_table.h"
#include "features/kana/kana_reference.h"
#include "features/kanji_detail/kanji_detail_data.h"
#include "support/await.h"
#include "support/folder_directories.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace mirelto;
using mirelto::testing::await;

namespace {

using mirelto::testing::FolderDirectories;

TEST(SuggestionInput, SplitsOnCommasAndSemicolonsAndDropsBlanks) {
    struct Case {
        const char *meanings;
        const char *note;
        std::optional<SuggestionInput> expected;
    };
    // Parts are trimmed and joined with a semicolon: "sole, giorno;;luce " becomes
    // "sole;giorno;luce". If no part is left there is no input at all, even when a note was
    // written. Repeated meanings, capitals and markup stay as typed, and a note of blanks counts
    // as no note.
    const Case cases[] = {
        {"sole, giorno;;luce ", "", SuggestionInput{"sole;giorno;luce", std::nullopt}},
        {" , ;; ;", "nota", std::nullopt},
        {"", "", std::nullopt},
        {"Sole Alto, sole, sole", "  ", SuggestionInput{"Sole Alto;sole;sole", std::nullopt}},
        {"uno", "  dal libro  ", SuggestionInput{"uno", QStringLiteral("dal libro")}},
        {"<b>x</b>", "<i>y</i>", SuggestionInput{"<b>x</b>", QStringLiteral("<i>y</i>")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.meanings);
        // Compares optionals, so an expected nullopt demands that parsing gives nothing, not an
        // input with empty text.
        EXPECT_EQ(parseSuggestionInput(QString::fromUtf8(c.meanings), QString::fromUtf8(c.note)), c.expected);
    }
}

TEST(SuggestionInput, DialogOpensWithTheSuggestionElseTheDisplayedMeanings) {
    KanjiDetailPageData d;
    d.kanji.meaningsEn = {"day", "sun"};
    d.kanji.meaningsItStatus = QStringLiteral("none");
    d.kanji.meaningsIt = {"giorno"};
    EXPECT_EQ(initialSuggestionText(d), QStringLiteral("day, sun"));  // Italian ignored under "none"
    // Any change of the status from none to draft is enough to prefer the Italian meanings, though
    // the list itself stays the same.
    d.kanji.meaningsItStatus = QStringLiteral("draft");
    EXPECT_EQ(initialSuggestionText(d), QStringLiteral("giorno"));
    // A stored suggestion wins over both meaning lists. Its semicolons turn into commas for
    // editing, and the space inside "b c" doesn't split it.
    d.suggestion = SuggestedMeaningRecord{QStringLiteral("a;b c"), std::nullopt};
    EXPECT_EQ(initialSuggestionText(d), QStringLiteral("a, b c"));
}

TEST(KanaTableSections, CellsCarryStatusAndEmptyColumnsStayEmpty) {
    QHash<QString, KanjiStudyInfo> infos;
    // Only か and き get an entry. く has none and must appear as new with no review planned, so a
    // missing key is a normal case.
    infos.insert(QString::fromUtf8("か"), {KanjiStudyStatus::learning, localInstant(2026, 3, 5, 9, 0)});
    infos.insert(QString::fromUtf8("き"), {KanjiStudyStatus::consolidated, std::nullopt});
    const QVariantList sections = kanaTableSections(KanaSystem::hiragana, infos);
    ASSERT_EQ(sections.size(), 3);
    const QVariantList base = sections[0].toMap()["rows"].toList();
    // Row 1 is the k row, with か, き, く in columns 0 to 2.
    const QVariantList ka = base[1].toMap()["cells"].toList();
    EXPECT_EQ(ka[0].toMap()["statusLabel"].toString(), QStringLiteral("In studio"));
    EXPECT_EQ(ka[0].toMap()["nextReview"].toString(), QStringLiteral("gio 5 mar"));
    EXPECT_EQ(ka[1].toMap()["status"].toInt(), int(KanjiStudyStatus::consolidated));
    EXPECT_EQ(ka[2].toMap()["status"].toInt(), int(KanjiStudyStatus::newCard));
    EXPECT_EQ(ka[2].toMap()["statusLabel"].toString(), QStringLiteral("Nuovo"));
    EXPECT_EQ(ka[2].toMap()["nextReview"].toString(), QStringLiteral("Nessun ripasso programmato"));
    // The や row keeps five columns, with invalid variants at 1 and 3. Dropping them would move ゆ
    // from column 2 to column 1 and out of line with the other rows.
    const QVariantList ya = base[7].toMap()["cells"].toList();
    ASSERT_EQ(ya.size(), 5);
    EXPECT_FALSE(ya[1].isValid());
    EXPECT_FALSE(ya[3].isValid());
    EXPECT_EQ(ya[2].toMap()["literal"].toString(), QString::fromUtf8("ゆ"));
    // Rows of the third section are only three cells wide, so the width can't be taken as five
    // everywhere.
    EXPECT_EQ(sections[2].toMap()["rows"].toList()[0].toMap()["cells"].toList().size(), 3);
}

// Level and gloss are fixed, so the words below differ only in id, written form and reading.
VocabData word(const char *id, const char *written, const char *reading) {
    VocabData v;
    v.id = QString::fromUtf8(id);
    v.written = QString::fromUtf8(written);
    v.reading = QString::fromUtf8(reading);
    v.jlpt = 5;
    v.glossesEn = {"x"};
    return v;
}

TEST(KanaRuleExamples, WrittenFormWinsThenLowestIdAndMissingFormsHaveNoEntry) {
    // For がっこう, c wins over a and b although its id is higher, because it is written in kana. For
    // パン, z likewise beats y, whose written form is kanji.
    const QList<VocabData> words = {word("z", "パン", "パン"), word("b", "学校", "がっこう"),
                                    word("a", "学校", "がっこう"), word("c", "がっこう", "がっこう"),
                                    word("y", "麺麭", "パン")};
    const auto picked = pickKanaRuleExamples(distinctKanaRuleForms(), words);
    EXPECT_EQ(picked.value(QString::fromUtf8("がっこう")).word.id, QStringLiteral("c"));
    EXPECT_EQ(picked.value(QString::fromUtf8("パン")).word.id, QStringLiteral("z"));
    // No word reads バス, so the map has no key for it, rather than a key with an empty word.
    EXPECT_FALSE(picked.contains(QString::fromUtf8("バス")));
    EXPECT_EQ(distinctKanaRuleForms().size(), 12);

    // No words: every rule stays, each without examples.
    const QVariantList sections = kanaRuleSections({});
    ASSERT_EQ(sections.size(), 5);
    for (const QVariant &s : sections) EXPECT_TRUE(s.toMap()["examples"].toList().isEmpty());
    EXPECT_EQ(sections[3].toMap()["topic"].toString(), QStringLiteral("longVowel"));
}

// Runs the real providers over the content database in the source tree, with user data in a
// temporary folder and the clock fixed at 10 March 2026.
class KanjiDetailData : public ::testing::Test {
protected:
    void SetUp() override {
        const QString root = QStringLiteral(MIRELTO_SOURCE_DIR);
        // Without the database the tests are skipped, not failed.
        if (!QFileInfo::exists(root + QStringLiteral("/assets/db/content.sqlite")))
            GTEST_SKIP() << "assets/db/content.sqlite is not in the tree";
        // No retries, so a provider that fails does so at once instead of being tried again.
        c = std::make_unique<rx::Container>(
            std::vector<rx::Override>{
                appDirectoriesProvider.overrideWithValue(
                    std::make_shared<FolderDirectories>(dir.path())),
                contentAssetBundleProvider.overrideWithValue(std::make_shared<DirectoryAssetBundle>(root)),
                clockProvider.overrideWithValue([] { return localInstant(2026, 3, 10, 9, 0); })},
            rx::RetryPolicy::none());
    }
    void TearDown() override {
        // TearDown also runs after a skip in SetUp, when no container was made.
        if (c) c->dispose();
    }
    std::optional<KanjiDetailPageData> page(const QString &literal) {
        // Holds a subscription to the page until its value has been awaited.
        auto keep = c->listen(kanjiDetailPageProvider(literal), [] {});
        return await(c->future(kanjiDetailPageProvider(literal)));
    }
    // Declared before the container, so the folder is removed only after the container is
    // destroyed.
    QTemporaryDir dir;
    std::unique_ptr<rx::Container> c;
};

TEST_F(KanjiDetailData, UnknownLiteralIsAbsentAndWordsFollowTheTargetLevel) {
    EXPECT_FALSE(page(QString::fromUtf8("☃")));
    const QString day = QString::fromUtf8("日");
    // Keeps the page open through the whole test, so the later changes meet a provider that is
    // already in use.
    auto watch = c->listen(kanjiDetailPageProvider(day), [] {});
    // The current settings are loaded first and saved back with one field changed, so the others
    // keep their values.
    AppSettings s = await(c->future(settingsProvider));
    s.targetLevel = 3;
    await(c->notifier(settingsProvider).save(s));
    std::optional<KanjiDetailPageData> d = page(day);
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->strokes.isEmpty());
    // Without any card the study info equals a default one.
    EXPECT_EQ(d->studyInfo(), KanjiStudyInfo{});
    ASSERT_FALSE(d->vocabulary.isEmpty());
    // Target level first, then easier levels, each in id order; nothing harder.
    for (qsizetype i = 0; i < d->vocabulary.size(); ++i) {
        const VocabData &v = d->vocabulary[i].vocab;
        // A higher JLPT number is an easier level: target 3 admits 3, 4 and 5.
        EXPECT_GE(v.jlpt, 3);
        if (i > 0) {
            const VocabData &p = d->vocabulary[i - 1].vocab;
            // The id comparison is strict, so a word listed twice would fail here as well.
            EXPECT_TRUE(p.jlpt < v.jlpt || (p.jlpt == v.jlpt && p.id < v.id)) << v.id.toStdString();
        }
    }
    EXPECT_EQ(d->vocabulary.first().vocab.jlpt, 3);

    // A saved setting recomputes the open page: N5 only now.
    s.targetLevel = 5;
    await(c->notifier(settingsProvider).save(s));
    d = page(day);
    ASSERT_TRUE(d);
    for (const VocabExample &v : d->vocabulary) EXPECT_EQ(v.vocab.jlpt, 5);

    // Cards never answered: new, with the earliest due time.
    auto progress = await(c->future(progressRepositoryProvider));
    CardRecord card;
    card.type = CardType::kanjiMeaning;
    card.elementKey = day;
    // The only card for this kanji, so its due time must come back as the next one.
    card.state.due = localInstant(2026, 3, 12, 9, 0);
    card.createdAt = card.updatedAt = localInstant(2026, 3, 10, 9, 0);
    await(progress->insertCardsIfAbsent({card}));
    // The card went straight into the repository, so the test asks for the recomputation itself.
    c->invalidate(kanjiDetailPageProvider(day));
    d = page(day);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->studyInfo().status, KanjiStudyStatus::newCard);
    EXPECT_EQ(d->studyInfo().nextDue, card.state.due);
}

}  // namespace
