/*
 * Loads kanji a page at a time and guards the shown state against late answers. Each controller
 * request notes generation_ and buildSerial_, runs as a coroutine, and compares both with the
 * current values before it changes anything. updateFilter() raises the first and build() the
 * second, so either makes running requests stale. loadMore() raises neither and relies on the
 * loadingMore flag to keep to one further page at a time.
 */
#include "features/browse/kanji_browse.h"

#include "app/providers/app_providers.h"
#include "data/content/content_repository.h"
#include "data/progress/progress_repository.h"
#include "domain/errors.h"

#include <QCoro/QCoroFuture>

namespace mirelto {

namespace {

bool isBlank(QChar c) { return c.isSpace(); }

}  // namespace

bool KanjiBrowseFilter::hasQuery() const {
    for (QChar c : query)
        if (!isBlank(c)) return true;
    return false;
}

size_t qHash(const KanjiBrowseFilter &f, size_t seed) {
    // An unset level and a level of 0 hash differently through the separate flag. Adding 1 keeps a
    // status whose number is 0 apart from no status.
    return qHashMulti(seed, f.level.value_or(0), f.level.has_value(),
                      f.status ? int(*f.status) + 1 : 0, f.query);
}

KanjiBrowseResults KanjiBrowseResults::startingMore() const {
    KanjiBrowseResults r;
    r.items = items;
    r.hasMore = hasMore;
    r.loadingMore = true;
    return r;
}

KanjiBrowseService::KanjiBrowseService(StatusReader statuses, PageReader pages)
    : statuses_(std::move(statuses)), pages_(std::move(pages)) {}

KanjiBrowseService::KanjiBrowseService(std::shared_ptr<ContentRepository> content,
                                       std::shared_ptr<ProgressRepository> progress)
    : statuses_([progress] { return progress->kanjiStatuses(); }),
      pages_([content](const std::optional<QSet<QString>> &exclude, const std::optional<QSet<QString>> &only,
                       std::optional<int> level, int offset, const QString &query) {
          return content->browseKanji(exclude, only, level, offset, query);
      }) {}

QCoro::Task<KanjiBrowsePage> KanjiBrowseService::page(KanjiBrowseFilter filter, int offset) const {
    if (offset < 0)
        throw ArgumentError(QStringLiteral("offset"), QStringLiteral("L'offset non può essere negativo"), offset);
    // Copies: the service may be replaced while the statuses are read.
    const PageReader pages = pages_;
    std::optional<QSet<QString>> exclude;
    std::optional<QSet<QString>> only;
    // Without a status the learner's progress is not read and both sets stay unset.
    if (filter.status) {
        const QHash<QString, KanjiStudyStatus> statuses = co_await statuses_();
        if (*filter.status == KanjiStudyStatus::newCard) {
            // A kanji without cards, or with cards never touched, counts as new.
            QSet<QString> out;
            // With A learning and B new in the map, only A is left out; B and a kanji missing from
            // the map both stay in. A set of literals to keep could not name the missing ones.
            for (auto it = statuses.cbegin(); it != statuses.cend(); ++it)
                if (it.value() != KanjiStudyStatus::newCard) out.insert(it.key());
            exclude = std::move(out);
        } else {
            QSet<QString> in;
            for (auto it = statuses.cbegin(); it != statuses.cend(); ++it)
                if (it.value() == *filter.status) in.insert(it.key());
            // No kanji has the status, so the content store is not asked and the page ends the
            // list.
            if (in.isEmpty()) co_return KanjiBrowsePage{};
            only = std::move(in);
        }
    }
    KanjiBrowsePage page;
    page.items = pages(exclude, only, filter.level, offset, filter.query);
    // With 120 matches the first two pages are full, and a third request returns an empty page
    // that sets this to false.
    page.hasMore = page.items.size() == kPageSize;
    co_return page;
}

static_assert(KanjiBrowseService::kPageSize == ContentRepository::kBrowsePageSize,
              "a full page is what tells that a further page may follow");

const rx::FutureProvider<std::shared_ptr<KanjiBrowseService>> browseServiceProvider(
    QStringLiteral("browseServiceProvider"),
    [](rx::Ref ref) -> QCoro::Task<std::shared_ptr<KanjiBrowseService>> {
        // Both are watched before the first co_await, so the second request does not wait for the
        // first to finish.
        auto contentFuture = ref.watch(contentRepositoryProvider);
        auto progressFuture = ref.watch(progressRepositoryProvider);
        std::shared_ptr<ContentRepository> content = co_await contentFuture;
        std::shared_ptr<ProgressRepository> progress = co_await progressFuture;
        co_return std::make_shared<KanjiBrowseService>(std::move(content), std::move(progress));
    },
    rx::Lifetime::keepAlive);

// ---- controller --------------------------------------------------------------------------------

BrowseController::BrowseController(ServiceSource service) : service_(std::move(service)) {}

// Running coroutines hold their own reference to this flag, so they can learn that the controller
// is gone without touching it.
BrowseController::~BrowseController() { *alive_ = false; }

void BrowseController::emitChange() {
    if (onChange_) onChange_();
}

QFuture<void> BrowseController::build() {
    ++buildSerial_;
    phase_ = Phase::loading;
    // Cleared before the callback runs, so a listener never sees old items or an old error in the
    // loading phase.
    results_ = {};
    error_ = nullptr;
    emitChange();
    const int gen = generation_;
    const int serial = buildSerial_;
    return rx::startFuture<void>([this, gen, serial] { return loadFirst(gen, serial); });
}

QFuture<void> BrowseController::updateFilter(KanjiBrowseFilter filter) {
    filter_ = std::move(filter);
    const int gen = ++generation_;
    phase_ = Phase::loading;
    results_ = {};
    error_ = nullptr;
    emitChange();
    const int serial = buildSerial_;
    return rx::startFuture<void>([this, gen, serial] { return loadFirst(gen, serial); });
}

QFuture<void> BrowseController::loadMore() {
    // A call while a page is on its way gets a finished future and starts nothing. After a failed
    // page hasMore is still set, so another call is let through.
    if (phase_ != Phase::data || !results_.hasMore || results_.loadingMore) return rx::readyFuture();
    // Copied before the loading flag is set; loadNext() builds on this list whether the page
    // arrives or fails.
    KanjiBrowseResults held = results_;
    const int gen = generation_;
    const int serial = buildSerial_;
    results_ = held.startingMore();
    emitChange();
    return rx::startFuture<void>([this, gen, serial, held] { return loadNext(gen, serial, held); });
}

QCoro::Task<void> BrowseController::loadFirst(int gen, int serial) {
    std::shared_ptr<bool> alive = alive_;
    // Copied before the first suspension, since filter_ may be replaced while the service or the
    // page is awaited.
    const KanjiBrowseFilter filter = filter_;
    std::optional<KanjiBrowsePage> page;
    std::exception_ptr failure;
    try {
        std::shared_ptr<KanjiBrowseService> service = co_await service_();
        page = co_await service->page(filter, 0);
    } catch (...) {
        failure = std::current_exception();
    }
    // The order matters: alive is tested first because generation_ and buildSerial_ must not be
    // read from a destroyed controller. Failures are only stored above, so a stale error is
    // dropped just like a stale page.
    if (!*alive || gen != generation_ || serial != buildSerial_) co_return;
    if (page) {
        phase_ = Phase::data;
        results_ = KanjiBrowseResults{page->items, page->hasMore, false, nullptr};
        error_ = nullptr;
    } else {
        phase_ = Phase::error;
        results_ = {};
        error_ = failure;
    }
    emitChange();
}

QCoro::Task<void> BrowseController::loadNext(int gen, int serial, KanjiBrowseResults held) {
    std::shared_ptr<bool> alive = alive_;
    const KanjiBrowseFilter filter = filter_;
    std::optional<KanjiBrowsePage> page;
    std::exception_ptr failure;
    try {
        std::shared_ptr<KanjiBrowseService> service = co_await service_();
        // The number of items held is the next offset: after two full pages the request starts at
        // 120.
        page = co_await service->page(filter, int(held.items.size()));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive || gen != generation_ || serial != buildSerial_) co_return;
    if (page) {
        KanjiBrowseResults next;
        next.items = held.items + page->items;
        next.hasMore = page->hasMore;
        results_ = std::move(next);
    } else {
        // A failed further page leaves the list on screen. With 60 items held they stay, and the
        // next loadMore() asks for offset 60 again.
        KanjiBrowseResults kept;
        kept.items = held.items;
        kept.hasMore = held.hasMore;
        kept.loadMoreError = failure;
        results_ = std::move(kept);
    }
    // The phase stays data even on failure; the error phase is kept for a first page that fails.
    phase_ = Phase::data;
    emitChange();
}

}  // namespace mirelto
