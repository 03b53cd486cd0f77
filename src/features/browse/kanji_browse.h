#pragma once

// The logic behind the kanji browser: one filter and an offset become one page of at most 60
// kanji (`KanjiBrowseService`), and `BrowseController` holds the growing list of results of the
// current filter, loads further pages on demand and drops every result that arrives for a filter
// that has since been replaced. Nothing here writes anything. Everything runs on the UI thread.

#include "app/rx/rx.h"
#include "data/content/content_models.h"
#include "domain/kanji_status.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace mirelto {

class ContentRepository;
class ProgressRepository;

// What the browser shows: a level (1 to 5), a study status and the search text as typed.
struct KanjiBrowseFilter {
    std::optional<int> level;
    std::optional<KanjiStudyStatus> status;
    QString query;  // untrimmed; the content store trims it

    // The query holds something besides white space.
    bool hasQuery() const;
    bool operator==(const KanjiBrowseFilter &) const = default;
};
size_t qHash(const KanjiBrowseFilter &f, size_t seed = 0);

struct KanjiBrowsePage {
    QList<KanjiData> items;
    bool hasMore = false;  // the page is full: a further page may follow
};

struct KanjiBrowseResults {
    QList<KanjiData> items;
    bool hasMore = false;
    bool loadingMore = false;
    std::exception_ptr loadMoreError;  // the last further page failed

    // Starting a further page: the same items, loading, no error.
    KanjiBrowseResults startingMore() const;
};

// Turns a filter and an offset into one page: the learner's statuses (read afresh for every
// page) become a set of literals to keep or to leave out, then the content store is asked.
class KanjiBrowseService {
public:
    using StatusReader = std::function<QFuture<QHash<QString, KanjiStudyStatus>>()>;
    using PageReader = std::function<QList<KanjiData>(const std::optional<QSet<QString>> &exclude,
                                                      const std::optional<QSet<QString>> &only,
                                                      std::optional<int> level, int offset,
                                                      const QString &query)>;
    static constexpr int kPageSize = 60;

    KanjiBrowseService(StatusReader statuses, PageReader pages);
    KanjiBrowseService(std::shared_ptr<ContentRepository> content, std::shared_ptr<ProgressRepository> progress);

    // Fails with ArgumentError "offset" for a negative offset, before anything is read.
    QCoro::Task<KanjiBrowsePage> page(KanjiBrowseFilter filter, int offset = 0) const;

private:
    StatusReader statuses_;
    PageReader pages_;
};

extern const rx::FutureProvider<std::shared_ptr<KanjiBrowseService>> browseServiceProvider;

// The browser's results. States: loading (first page of a filter), data (results, possibly
// loading a further page or holding its failure) or error (the first page failed). A result is
// applied only while the controller lives and no filter change happened since it was asked for.
class BrowseController {
public:
    enum class Phase { loading, data, error };
    using ServiceSource = std::function<QFuture<std::shared_ptr<KanjiBrowseService>>()>;

    explicit BrowseController(ServiceSource service);
    ~BrowseController();
    BrowseController(const BrowseController &) = delete;
    BrowseController &operator=(const BrowseController &) = delete;

    // Called after every state change.
    void setOnChange(std::function<void()> f) { onChange_ = std::move(f); }

    Phase phase() const { return phase_; }
    const KanjiBrowseResults &results() const { return results_; }
    std::exception_ptr error() const { return error_; }
    const KanjiBrowseFilter &filter() const { return filter_; }
    int generation() const { return generation_; }

    // The first page of the current filter (also after the service was rebuilt).
    QFuture<void> build();
    // Always reloads, even for an equal filter.
    QFuture<void> updateFilter(KanjiBrowseFilter filter);
    // Does nothing unless the state holds results with a further page and none is loading.
    QFuture<void> loadMore();

private:
    QCoro::Task<void> loadFirst(int generation, int serial);
    QCoro::Task<void> loadNext(int generation, int serial, KanjiBrowseResults held);
    void emitChange();

    ServiceSource service_;
    std::function<void()> onChange_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Phase phase_ = Phase::loading;
    KanjiBrowseResults results_;
    std::exception_ptr error_;
    KanjiBrowseFilter filter_;
    int generation_ = 0;
    int buildSerial_ = 0;  // grows at every build: a rebuild makes older requests stale
};

}  // namespace mirelto
