// The browse service's status sets and the controller's paging, staleness and failure rules,
// over a scripted content store and statuses the test releases when it wants.
#include "features/browse/kanji_browse.h"

#include "domain/errors.h"
#include "support/await.h"

#include <QPromise>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

using namespace mirelto;
using mirelto::testing::await;
using mirelto::testing::spinUntil;

namespace {

// The literals are consecutive code points from U+4E00, so each index has its own kanji and pages
// at different offsets never overlap. A count of zero gives an empty list.
QList<KanjiData> kanjiRange(int from, int count) {
    QList<KanjiData> out;
    for (int i = from; i < from + count; ++i) {
        KanjiData k;
        k.literal = QString(QChar(char16_t(0x4E00 + i)));
        k.jlpt = 5;
        out << k;
    }
    return out;
}

struct PageCall {
    // Kept optional, because "no restriction" and "an empty set" are different requests and the
    // tests tell them apart.
    std::optional<QSet<QString>> exclude;
    std::optional<QSet<QString>> only;
    std::optional<int> level;
    int offset = 0;
    QString query;
};

// A content store of `total` kanji and a progress store whose statuses are fixed per test.
struct FakeStores {
    // Like the other fields it is read through "this" at each call, so a test can change it after
    // the service has been made.
    int total = 150;
    QHash<QString, KanjiStudyStatus> statuses;
    std::vector<PageCall> calls;
    int statusReads = 0;
    bool failPages = false;

    // Both callbacks capture "this", so the FakeStores object must stay where it is and outlive
    // the service.
    std::shared_ptr<KanjiBrowseService> service() {
        return std::make_shared<KanjiBrowseService>(
            [this] {
                ++statusReads;
                return rx::readyFuture(statuses);
            },
            [this](const std::optional<QSet<QString>> &ex, const std::optional<QSet<QString>> &only,
                   std::optional<int> level, int offset, const QString &query) {
                // Recorded before the possible failure, so that failed requests are counted too.
                calls.push_back({ex, only, level, offset, query});
                if (failPages) throw StateError(QStringLiteral("disco guasto"));
                // Pages hold up to 60: a total of 150 gives 60, 60 and 30 at offsets 0, 60 and
                // 120. The outer max turns an offset past the end into an empty page instead of a
                // negative count.
                return kanjiRange(offset, std::max(0, std::min(60, total - offset)));
            });
    }
};

KanjiBrowsePage runPage(const KanjiBrowseService &s, KanjiBrowseFilter f, int offset = 0) {
    // The captured reference to the service is good for the whole task because await() finishes
    // before this function returns.
    return await(rx::startFuture<KanjiBrowsePage>([&s, f, offset] { return s.page(f, offset); }));
}

TEST(KanjiBrowseService, StatusFilterBecomesAllowedOrExcludedSet) {
    FakeStores stores;
    stores.statuses = {{"a", KanjiStudyStatus::learning},
                       {"b", KanjiStudyStatus::consolidated},
                       {"c", KanjiStudyStatus::newCard}};
    auto service = stores.service();

    runPage(*service, {std::nullopt, KanjiStudyStatus::newCard, {}});
    ASSERT_EQ(stores.calls.size(), 1u);
    // "c" has a card but is still new, so it must not be excluded. New is asked for by exclusion
    // because kanji without a card count as new as well, and the status map does not list those.
    EXPECT_EQ(stores.calls[0].exclude, (QSet<QString>{"a", "b"}));  // touched cards only
    EXPECT_FALSE(stores.calls[0].only);

    runPage(*service, {3, KanjiStudyStatus::learning, QStringLiteral(" ka ")});
    ASSERT_EQ(stores.calls.size(), 2u);
    EXPECT_EQ(stores.calls[1].only, (QSet<QString>{"a"}));
    EXPECT_FALSE(stores.calls[1].exclude);
    EXPECT_EQ(stores.calls[1].level, 3);
    EXPECT_EQ(stores.calls[1].query, QStringLiteral(" ka "));  // untrimmed: the store trims

    // No status: the statuses are not read at all.
    const int reads = stores.statusReads;
    runPage(*service, {});
    EXPECT_EQ(stores.statusReads, reads);
    EXPECT_FALSE(stores.calls.back().exclude);
    EXPECT_FALSE(stores.calls.back().only);
}

TEST(KanjiBrowseService, EmptyAllowedSetAnswersWithoutAskingTheContent) {
    FakeStores stores;
    stores.statuses = {{"a", KanjiStudyStatus::newCard}};
    auto service = stores.service();
    // The only card is new, so the set of consolidated kanji is empty and no kanji can match. The
    // service answers with an empty last page itself.
    const KanjiBrowsePage page = runPage(*service, {std::nullopt, KanjiStudyStatus::consolidated, {}});
    EXPECT_TRUE(page.items.isEmpty());
    EXPECT_FALSE(page.hasMore);
    EXPECT_TRUE(stores.calls.empty());

    // With no cards at all "Nuovo" excludes nothing.
    stores.statuses.clear();
    runPage(*service, {5, KanjiStudyStatus::newCard, {}});
    ASSERT_EQ(stores.calls.size(), 1u);
    // The set must be present and empty, which differs from no set at all.
    EXPECT_TRUE(stores.calls[0].exclude && stores.calls[0].exclude->isEmpty());
}

TEST(KanjiBrowseService, NegativeOffsetFailsBeforeAnythingIsRead) {
    FakeStores stores;
    auto service = stores.service();
    try {
        // The filter has a status on purpose: with a valid offset it would read the statuses, so
        // the zero count below shows that the offset is checked first.
        runPage(*service, {std::nullopt, KanjiStudyStatus::learning, {}}, -1);
        FAIL() << "no error";
    } catch (const ArgumentError &e) {
        EXPECT_EQ(e.name(), QStringLiteral("offset"));
        EXPECT_EQ(e.message(), QStringLiteral("L'offset non può essere negativo"));
    }
    EXPECT_EQ(stores.statusReads, 0);
    EXPECT_TRUE(stores.calls.empty());
}

TEST(KanjiBrowseFilter, EqualityIsExactAndBlankQueriesSearchNothing) {
    EXPECT_FALSE((KanjiBrowseFilter{std::nullopt, std::nullopt, QStringLiteral("   ")}.hasQuery()));
    EXPECT_TRUE((KanjiBrowseFilter{std::nullopt, std::nullopt, QStringLiteral(" a")}.hasQuery()));
    // A trailing blank makes a different filter, as the query is compared untrimmed.
    EXPECT_NE((KanjiBrowseFilter{1, std::nullopt, "a"}), (KanjiBrowseFilter{1, std::nullopt, "a "}));
    EXPECT_EQ((KanjiBrowseFilter{1, KanjiStudyStatus::learning, "a"}),
              (KanjiBrowseFilter{1, KanjiStudyStatus::learning, "a"}));
    // Equal filters must hash alike, or a lookup in a hash container would miss them.
    EXPECT_EQ(qHash(KanjiBrowseFilter{1, KanjiStudyStatus::learning, "a"}),
              qHash(KanjiBrowseFilter{1, KanjiStudyStatus::learning, "a"}));
}

// ---- controller ----

// A service source whose answers the test hands out one by one, in any order.
struct HeldService {
    // In the order of the requests. Answered entries stay in the list, so an index keeps its
    // meaning however the test orders the releases.
    std::deque<std::shared_ptr<QPromise<std::shared_ptr<KanjiBrowseService>>>> waiting;
    // The returned function captures "this", so a HeldService is declared before the controller
    // that uses it and outlives it.
    BrowseController::ServiceSource source() {
        return [this] {
            auto p = std::make_shared<QPromise<std::shared_ptr<KanjiBrowseService>>>();
            p->start();
            waiting.push_back(p);
            return p->future();
        };
    }
    void release(size_t i, std::shared_ptr<KanjiBrowseService> s) {
        waiting[i]->addResult(std::move(s));
        waiting[i]->finish();
        // Runs what the finished future has queued once; work that needs more turns of the event
        // loop is left to spinUntil() in the tests.
        QCoreApplication::processEvents();
    }
};

BrowseController::ServiceSource ready(std::shared_ptr<KanjiBrowseService> s) {
    return [s] { return rx::readyFuture(s); };
}

TEST(BrowseController, PagesAppendUntilAShortPageAndExactlySixtyEndsWithAnEmptyOne) {
    FakeStores stores;
    // Exactly one full page. Its 60 items cannot show that nothing follows, so hasMore stays true
    // until a second request, at offset 60, comes back empty.
    stores.total = 60;
    BrowseController c(ready(stores.service()));
    await(c.build());
    ASSERT_EQ(c.phase(), BrowseController::Phase::data);
    EXPECT_EQ(c.results().items.size(), 60);
    EXPECT_TRUE(c.results().hasMore);
    await(c.loadMore());
    EXPECT_EQ(c.results().items.size(), 60);
    EXPECT_FALSE(c.results().hasMore);
    EXPECT_EQ(stores.calls.back().offset, 60);
    // Nothing further: no more requests.
    const size_t n = stores.calls.size();
    await(c.loadMore());
    EXPECT_EQ(stores.calls.size(), n);
}

TEST(BrowseController, OnlyTheLastFilterIsAppliedWhateverOrderTheAnswersCome) {
    FakeStores stores;
    HeldService held;
    BrowseController c(held.source());
    c.build();
    c.updateFilter({4, std::nullopt, {}});
    c.updateFilter({3, std::nullopt, {}});
    // The first load and both filter changes each ask for the service at once, without waiting for
    // the one before.
    ASSERT_EQ(held.waiting.size(), 3u);
    held.release(2, stores.service());
    spinUntil([&] { return c.phase() == BrowseController::Phase::data; });
    ASSERT_EQ(stores.calls.size(), 1u);
    EXPECT_EQ(stores.calls.back().level, 3);
    stores.total = 5;  // the stale answers would show five kanji
    held.release(0, stores.service());
    held.release(1, stores.service());
    // The two outdated requests still read their pages, which makes three calls. Waiting for them
    // matters, because only then could their five kanji have replaced the current 60.
    spinUntil([&] { return stores.calls.size() == 3; });
    QCoreApplication::processEvents();
    EXPECT_EQ(c.results().items.size(), 60);
    EXPECT_EQ(c.filter().level, 3);
}

TEST(BrowseController, LoadMoreIsIgnoredWhileLoadingOnErrorAndDuringAFurtherPage) {
    FakeStores stores;
    HeldService held;
    BrowseController c(held.source());
    c.build();
    c.loadMore();  // loading: nothing
    // Still the one request from build().
    EXPECT_EQ(held.waiting.size(), 1u);
    held.release(0, stores.service());
    spinUntil([&] { return c.phase() == BrowseController::Phase::data; });
    c.loadMore();
    c.loadMore();  // a further page is loading: nothing
    // The first loadMore() asked for the service a second time; the one after it added nothing.
    EXPECT_EQ(held.waiting.size(), 2u);
    EXPECT_TRUE(c.results().loadingMore);
    held.release(1, stores.service());
    spinUntil([&] { return !c.results().loadingMore; });
    // Two full pages out of the default 150.
    EXPECT_EQ(c.results().items.size(), 120);

    // A failed first page is the error state; loadMore does nothing there.
    FakeStores broken;
    broken.failPages = true;
    BrowseController e(ready(broken.service()));
    await(e.build());
    EXPECT_EQ(e.phase(), BrowseController::Phase::error);
    await(e.loadMore());
    // The single call is the failed first page.
    EXPECT_EQ(broken.calls.size(), 1u);
}

TEST(BrowseController, FailedFurtherPageKeepsTheItemsAndTheRetryAsksTheSameOffset) {
    FakeStores stores;
    BrowseController c(ready(stores.service()));
    await(c.build());
    stores.failPages = true;
    await(c.loadMore());
    EXPECT_EQ(c.phase(), BrowseController::Phase::data);
    EXPECT_EQ(c.results().items.size(), 60);
    // Must stay true after a failure, since loadMore() sends nothing once there is no more to load
    // and a retry would be impossible.
    EXPECT_TRUE(c.results().hasMore);
    EXPECT_TRUE(c.results().loadMoreError);
    EXPECT_FALSE(c.results().loadingMore);

    stores.failPages = false;
    // Kept and not awaited at once, so that the state can be checked while the retry is still
    // running.
    auto f = c.loadMore();
    EXPECT_FALSE(c.results().loadMoreError);  // cleared as the attempt starts
    await(f);
    // The failed attempt did not move the offset: 60 items are held, so the retry asks from 60 and
    // reaches 120 without a gap or a repeat.
    EXPECT_EQ(stores.calls.back().offset, 60);
    EXPECT_EQ(c.results().items.size(), 120);
    EXPECT_FALSE(c.results().loadMoreError);
}

TEST(BrowseController, ResultsArrivingAfterTheControllerIsGoneAreDropped) {
    FakeStores stores;
    HeldService held;
    int changes = 0;
    {
        // The inner block destroys the controller while its request is still open; the promise
        // lives on in "held".
        BrowseController c(held.source());
        c.setOnChange([&] { ++changes; });
        c.build();
    }
    // Read after the controller is gone, because build() may itself report changes. Only calls
    // caused by the late answer would raise the count from here.
    const int before = changes;
    held.release(0, stores.service());
    QCoreApplication::processEvents();
    EXPECT_EQ(changes, before);
}

}  // namespace
