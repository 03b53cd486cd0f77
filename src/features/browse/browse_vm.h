#pragma once

#include "app/screen_binding_vm.h"
#include "app/screen_status_vm.h"
#include "app/study_status_vm.h"
#include "features/browse/kanji_browse.h"

#include <QAbstractListModel>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace mirelto {

// One tile of the browser's grid.
struct BrowseTile {
    QString literal;
    QString meanings;  // the displayed meanings joined with ", ", or "—"
    int level = 5;
    bool operator==(const BrowseTile &) const = default;
};
BrowseTile browseTile(const KanjiData &kanji);

// The loaded tiles; further pages are appended, so the grid keeps its scroll position.
class BrowseTilesModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { literalRole = Qt::UserRole + 1, meaningsRole, levelRole };
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    // Appends when `tiles` starts with the tiles held, otherwise resets.
    void assign(const QList<BrowseTile> &tiles);
    const QList<BrowseTile> &tiles() const { return tiles_; }

private:
    QList<BrowseTile> tiles_;
};

// The kanji browser: search (applied 250 ms after the last edit), level and status chips, the
// paged tiles, and the kanji selected for the wide layout's detail pane.
class BrowseVm : public mirelto::ScreenBinding {
    Q_OBJECT
    QML_NAMED_ELEMENT(BrowseVM)
    Q_PROPERTY(mirelto::screen_status::Status status READ status NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QAbstractItemModel *tiles READ tiles CONSTANT)
    Q_PROPERTY(int tileCount READ tileCount NOTIFY changed)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY changed)
    Q_PROPERTY(bool loadMoreFailed READ loadMoreFailed NOTIFY changed)
    Q_PROPERTY(QString query READ query NOTIFY changed)
    Q_PROPERTY(bool hasQuery READ hasQuery NOTIFY changed)
    Q_PROPERTY(int level READ level NOTIFY changed)          // 0: every level
    Q_PROPERTY(bool hasStudyStatus READ hasStudyStatus NOTIFY changed)  // false: every status
    Q_PROPERTY(mirelto::study_status::Status studyStatus READ studyStatus NOTIFY changed)
    Q_PROPERTY(QString selectedLiteral READ selectedLiteral NOTIFY changed)
public:
    static constexpr int kDebounceMs = 250;

    explicit BrowseVm(QObject *parent = nullptr);
    ~BrowseVm() override;

    ScreenStatus status() const { return status_; }
    QString errorText() const { return errorText_; }
    QAbstractItemModel *tiles() const { return tiles_; }
    int tileCount() const { return int(tiles_->tiles().size()); }
    bool hasMore() const;
    bool loadingMore() const;
    bool loadMoreFailed() const;
    QString query() const { return query_; }
    bool hasQuery() const;
    int level() const { return level_.value_or(0); }
    bool hasStudyStatus() const { return studyStatus_.has_value(); }
    // The status chosen; NewCard while every status is shown.
    StudyStatus studyStatus() const;
    QString selectedLiteral() const { return selected_; }
    // The literal of the tile at `index` of the loaded tiles; empty outside them.
    Q_INVOKABLE QString literalAt(int index) const;

    // Every edit of the search field; the text reaches the results after the pause.
    Q_INVOKABLE void setSearch(const QString &text);
    Q_INVOKABLE void clearSearch();
    Q_INVOKABLE void setLevel(int level);                // 0 for "Tutti"
    Q_INVOKABLE void setStudyStatus(mirelto::study_status::Status status);
    Q_INVOKABLE void clearStudyStatus();  // "Tutti"
    Q_INVOKABLE void retry();
    Q_INVOKABLE void loadMore();
    // After a frame of the grid: loads a further page while the tiles cannot scroll yet.
    Q_INVOKABLE void fillViewport(bool canScroll);
    Q_INVOKABLE void openKanji(const QString &literal, bool wide);
    Q_INVOKABLE void back();
    Q_INVOKABLE void openKanaTable();

protected:
    void attach() override;

private:
    void pushFilter();
    void update();
    KanjiBrowseFilter currentFilter() const;

    std::unique_ptr<BrowseController> controller_;
    BrowseTilesModel *tiles_;
    QTimer debounce_;
    ScreenStatus status_ = ScreenStatus::Loading;
    QString errorText_;
    QString query_;
    std::optional<int> level_;
    std::optional<KanjiStudyStatus> studyStatus_;
    QString selected_;
    bool serviceSeen_ = false;
};

}  // namespace mirelto
