// The day composed over the shipped content for learners at several stages, compared with the
// day recorded in tests/data/daily: a faster query or a different scan must give the same cards,
// in the same order, with the same words.
#include "daily_fixture.h"

#include "data/progress/time_encoding.h"

#include <QFile>
#include <QFileInfo>

namespace mirelto::testing {
namespace {

class ShippedDay : public DailyTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const QString asset = QStringLiteral(MIRELTO_SOURCE_DIR "/assets/db/content.sqlite");
        if (!QFileInfo::exists(asset)) GTEST_SKIP() << "the content asset is not in the tree";
        const QString path = dir.filePath(QStringLiteral("content.sqlite"));
        ASSERT_TRUE(QFile::copy(asset, path));
        contentDb = std::make_unique<ContentDatabase>(path);
        content = std::make_unique<ContentRepository>(*contentDb);
        openProgress();
    }

    // Every kanji of the levels from 5 down to `through` known (three cards each, in review),
    // one card in seven due now; then half of the next level.
    void seedKnown(int through) {
        QList<CardRecord> cards;
        const Instant created = now - std::chrono::hours(24 * 60);
        int n = 0;
        for (int level = 5; level >= through - 1 && level >= 1; --level) {
            const QList<KanjiData> kanji = content->kanjiForLevel(level);
            const qsizetype take = level >= through ? kanji.size() : kanji.size() / 2;
            for (qsizetype i = 0; i < take; ++i) {
                for (CardType t : {CardType::kanjiMeaning, CardType::kanjiReading, CardType::meaningToKanji}) {
                    CardRecord c = DailyChallengeService::newCard(t, kanji[i].literal, created);
                    c.state.phase = CardPhase::review;
                    c.state.step.reset();
                    c.state.stability = 12.0;
                    c.state.difficulty = 5.0;
                    c.state.reviewCount = 3;
                    c.state.lastReview = now - std::chrono::hours(24 * 10);
                    c.state.due = ++n % 7 == 0 ? now - std::chrono::minutes(n % 500)
                                               : now + std::chrono::hours(24 * (1 + n % 30));
                    cards.append(c);
                }
            }
        }
        await(progress->insertCardsIfAbsent(cards));
    }

    QStringList composedDay() {
        const ChallengeView view = load();
        QStringList lines;
        for (const SessionItemRecord &i : await(progress->sessionItems(view.session.id)))
            lines << QStringLiteral("%1 %2 %3").arg(cardTypeName(i.type), i.elementKey,
                                                    i.origin == SessionOrigin::newItem ? QStringLiteral("new")
                                                                                     : QStringLiteral("review"));
        return lines;
    }
};

struct Stage {
    const char *name;
    int knownThrough;  // 6: nothing known yet
    int target;
    int minutes;
};

TEST_F(ShippedDay, IsTheRecordedDayForEveryStage) {
    const Stage stages[] = {
        {"new-learner", 6, 5, 20}, {"after-n5", 5, 3, 20}, {"after-n4", 4, 1, 30}, {"after-n3", 3, 1, 10}};
    const QString goldenPath = QStringLiteral(MIRELTO_TEST_DATA_DIR "/daily/shipped_days.txt");
    QStringList all;
    for (const Stage &s : stages) {
        closeProgress();
        QFile::remove(dir.filePath(QStringLiteral("mirelto_progress.sqlite")));
        openProgress();
        configure(KanaScope::none, s.minutes, s.target);
        if (s.knownThrough <= 5) seedKnown(s.knownThrough);
        all << QStringLiteral("# ") + QLatin1String(s.name);
        all << composedDay();
    }
    // Recording a new day is a deliberate act: MIRELTO_RECORD_DAYS=1 writes the file.
    if (qEnvironmentVariableIsSet("MIRELTO_RECORD_DAYS")) {
        QFile out(goldenPath);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write((all.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        return;
    }
    QFile in(goldenPath);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << goldenPath.toStdString();
    const QStringList recorded = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(all.size(), recorded.size());
    for (qsizetype i = 0; i < all.size(); ++i) EXPECT_EQ(all[i], recorded[i]) << "line " << i + 1;
}

}  // namespace
}  // namespace mirelto::testing
