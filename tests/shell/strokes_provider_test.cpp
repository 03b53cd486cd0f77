// The strokes provider family over the shipped content.
#include "app/providers/app_providers.h"
#include "data/content/content_install.h"
#include "data/content/content_repository.h"
#include "features/strokes/kanji_strokes_provider.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace mirelto;

namespace {

template <class T>
T awaitResult(QFuture<T> f) {
    // Waiting this way keeps the event loop running, which the future may need in order to finish.
    // EXPECT is used because a fatal assertion cannot leave a function that returns a value.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.isFinished(); }, 5000));
    return f.result();
}

}  // namespace

TEST(KanjiStrokesProvider, YieldsTheContentStrokesAndGoesWhenUnwatched) {
    const DirectoryAssetBundle bundle(QStringLiteral(MIRELTO_SOURCE_DIR));
    if (!QFileInfo::exists(bundle.root() + QLatin1Char('/') + QString::fromLatin1(kContentAssetKey)))
        GTEST_SKIP() << "assets/db/content.sqlite is not in the tree";
    QTemporaryDir dir;
    std::shared_ptr<ContentDatabase> db = openContentDatabase(bundle, dir.path());
    // Built from a reference to the database, which is declared earlier and so outlives it.
    auto repo = std::make_shared<ContentRepository>(*db);
    rx::Container c({contentRepositoryProvider.overrideWithValue(repo)});

    {
        // The subscription lives as long as this block and keeps the provider in the container;
        // leaving the block ends it.
        auto watching = c.listen(kanjiStrokesProvider(QStringLiteral("日")), [] {});
        const QList<KanjiStrokeData> strokes = awaitResult(c.future(kanjiStrokesProvider(QStringLiteral("日"))));
        ASSERT_EQ(strokes.size(), 4);
        EXPECT_EQ(strokes, repo->strokes(QStringLiteral("日")));
        EXPECT_TRUE(strokes[0].svgPath.startsWith(QLatin1Char('M')));
        // An unknown character yields an empty list, not an error.
        EXPECT_TRUE(awaitResult(c.future(kanjiStrokesProvider(QStringLiteral("x")))).isEmpty());
    }
    // The event loop gets a turn before the check, so that a deferred disposal can run.
    QTest::qWait(1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(c.exists(kanjiStrokesProvider(QStringLiteral("日")))) << "disposed when no view watches it";
    c.dispose();
}
