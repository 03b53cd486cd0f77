/*
 * Feeds the kanji browser screen from a BrowseController. Search, level and status are kept in
 * fields here, and pushFilter() hands them over as one filter. The controller answers through its
 * change callback, which runs update() to copy phase, error text and tiles and then emits
 * changed(). The controller exists only from attach() on, so the code that can run earlier tests
 * for it first.
 */
#include "features/browse/browse_vm.h"

#include "app/router/router.h"
#include "domain/meaning_display.h"

#include <QDebug>

namespace mirelto {

BrowseTile browseTile(const KanjiData &k) {
    const MeaningDisplay md = kanjiMeaningDisplay(k.meaningsEn, k.meaningsIt, k.meaningsItStatus);
    BrowseTile t;
    t.literal = k.literal;
    t.meanings = md.meanings.isEmpty() ? QStringLiteral("—") : md.meanings.join(QStringLiteral(", "));
    t.level = k.jlpt;
    return t;
}

int BrowseTilesModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(tiles_.size());
}

QVariant BrowseTilesModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= tiles_.size()) return {};
    const BrowseTile &t = tiles_[index.row()];
    switch (role) {
    case literalRole: return t.literal;
    case meaningsRole: return t.meanings;
    case levelRole: return t.level;
    default: return {};
    }
}

QHash<int, QByteArray> BrowseTilesModel::roleNames() const {
    return {{literalRole, "literal"}, {meaningsRole, "meanings"}, {levelRole, "level"}};
}

void BrowseTilesModel::assign(const QList<BrowseTile> &tiles) {
    const qsizetype held = tiles_.size();
    // With 60 tiles held and 120 given whose first 60 are equal, only rows 60 to 119 are inserted.
    // An empty model takes the reset path below, as do a shorter list and one that differs in a
    // held tile.
    bool extends = tiles.size() >= held && held > 0;
    for (qsizetype i = 0; extends && i < held; ++i) extends = tiles[i] == tiles_[i];
    if (extends) {
        if (tiles.size() == held) return;
        beginInsertRows({}, int(held), int(tiles.size() - 1));
        tiles_ = tiles;
        endInsertRows();
        return;
    }
    // Equal here means both lists are empty, since equal non-empty lists have already returned
    // above; an empty model is not reset for nothing.
    if (tiles == tiles_) return;
    beginResetModel();
    tiles_ = tiles;
    endResetModel();
}

BrowseVm::BrowseVm(QObject *parent) : ScreenBinding(parent), tiles_(new BrowseTilesModel(this)) {
    debounce_.setSingleShot(true);
    debounce_.setInterval(kDebounceMs);
    // Each edit restarts the single-shot timer, so this runs once per pause in typing. The
    // selected kanji may be absent from the new results and is dropped. pushFilter() leads to
    // update(), which emits changed().
    connect(&debounce_, &QTimer::timeout, this, [this] {
        if (!live()) return;
        selected_.clear();
        pushFilter();
    });
}

BrowseVm::~BrowseVm() = default;

void BrowseVm::attach() {
    // The controller calls this for every load, so a request made after a rebuild gets the new
    // service.
    controller_ = std::make_unique<BrowseController>([this] { return container().future(browseServiceProvider); });
    // Set before build(), whose loading state is reported during the call itself.
    controller_->setOnChange([this] { update(); });
    // A rebuilt service (after a backup import or a reset) reloads the current filter.
    follow(browseServiceProvider, [this] {
        const auto state = container().state(browseServiceProvider);
        // A loading state counts as a rebuild only after the service has been seen not loading.
        // The first load therefore starts no second build, and clearing the flag keeps repeated
        // loading notices down to one build.
        if (!state.isLoading) {
            serviceSeen_ = true;
        } else if (serviceSeen_) {
            serviceSeen_ = false;
            controller_->build();
        }
    });
    controller_->build();
}

// query_ already holds text whose pause is still running, so choosing a level or status meanwhile
// applies that text at once.
KanjiBrowseFilter BrowseVm::currentFilter() const { return {level_, studyStatus_, query_}; }

bool BrowseVm::hasMore() const { return controller_ && controller_->results().hasMore; }
bool BrowseVm::loadingMore() const { return controller_ && controller_->results().loadingMore; }
bool BrowseVm::loadMoreFailed() const { return controller_ && controller_->results().loadMoreError; }
bool BrowseVm::hasQuery() const { return currentFilter().hasQuery(); }

StudyStatus BrowseVm::studyStatus() const {
    return toStudyStatus(studyStatus_.value_or(KanjiStudyStatus::newCard));
}

void BrowseVm::update() {
    if (!controller_) return;
    switch (controller_->phase()) {
    case BrowseController::Phase::loading:
        status_ = ScreenStatus::Loading;
        errorText_.clear();
        // Emptying the model here makes the first page of the next filter arrive as a reset, while
        // further pages extend the list.
        tiles_->assign({});
        break;
    case BrowseController::Phase::error:
        status_ = ScreenStatus::Error;
        errorText_ = rx::exceptionText(controller_->error());
        tiles_->assign({});
        break;
    case BrowseController::Phase::data: {
        status_ = ScreenStatus::Data;
        errorText_.clear();
        QList<BrowseTile> tiles;
        tiles.reserve(controller_->results().items.size());
        for (const KanjiData &k : controller_->results().items) tiles << browseTile(k);
        // While a further page loads, the phase stays data and the items are unchanged: assign()
        // then returns without touching the grid and only the flags reach the screen.
        tiles_->assign(tiles);
        break;
    }
    }
    emit changed();
}

void BrowseVm::pushFilter() {
    if (!controller_) return;
    controller_->updateFilter(currentFilter());
}

void BrowseVm::setSearch(const QString &text) {
    // Repeated text is ignored only when no pause is running; during one it starts the 250 ms
    // again.
    if (text == query_ && !debounce_.isActive()) return;
    query_ = text;
    debounce_.start();
    emit changed();
}

void BrowseVm::clearSearch() {
    // A timeout still pending would load the same filter a second time.
    debounce_.stop();
    query_.clear();
    selected_.clear();
    pushFilter();
    emit changed();
}

void BrowseVm::setLevel(int level) {
    // Numbers outside 1 to 5 remove the level filter: 3 keeps level 3, while 0 and 6 both show
    // every level.
    level_ = (level >= 1 && level <= 5) ? std::optional<int>(level) : std::nullopt;
    selected_.clear();
    pushFilter();
    emit changed();
}

void BrowseVm::setStudyStatus(StudyStatus status) {
    switch (status) {
    case StudyStatus::NewCard:
    case StudyStatus::Learning:
    case StudyStatus::Consolidated:
        studyStatus_ = toKanjiStudyStatus(status);
        break;
    default:  // a number from QML that names no member
        studyStatus_.reset();
        break;
    }
    selected_.clear();
    pushFilter();
    emit changed();
}

void BrowseVm::clearStudyStatus() {
    studyStatus_.reset();
    selected_.clear();
    pushFilter();
    emit changed();
}

// Sends the filter unchanged; the controller reloads even for an equal one.
void BrowseVm::retry() { pushFilter(); }

void BrowseVm::loadMore() {
    if (controller_) controller_->loadMore();
}

void BrowseVm::fillViewport(bool canScroll) {
    if (!controller_ || controller_->phase() != BrowseController::Phase::data) return;
    const KanjiBrowseResults &r = controller_->results();
    // Runs after each frame, so a failed page must stop it, or the request would repeat without
    // end. loadMore() itself ignores the error and can still try again.
    if (r.hasMore && !r.loadingMore && !r.loadMoreError && !canScroll) controller_->loadMore();
}

QString BrowseVm::literalAt(int index) const {
    const QList<BrowseTile> &tiles = tiles_->tiles();
    return index >= 0 && index < tiles.size() ? tiles[index].literal : QString();
}

void BrowseVm::openKanji(const QString &literal, bool wide) {
    if (!live()) return;
    if (wide) {
        selected_ = literal;
        emit changed();
        return;
    }
    // A failed navigation is logged and the browser stays usable, instead of the exception leaving
    // a method called from QML.
    try {
        router().push(kanjiDetailLocation(literal));
    } catch (...) {
        qDebug().noquote() << "BrowseScreen:" << rx::exceptionText(std::current_exception());
    }
}

void BrowseVm::back() {
    if (live()) router().back(QStringLiteral("/today"));
}

void BrowseVm::openKanaTable() {
    if (live()) router().push(QStringLiteral("/kana"));
}

}  // namespace mirelto
