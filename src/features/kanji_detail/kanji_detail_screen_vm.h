#pragma once

#include "app/screen_binding_vm.h"
#include "app/screen_status_vm.h"
#include "features/kanji_detail/kanji_detail_data.h"

#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace mirelto {

// The page of one kanji, as the screen and the browser's pane show it: `status` is loading,
// error, not found or data; `page` holds the displayed values of the data (texts from the
// content and from the learner are handed over as they are, to be shown as plain text).
QVariantMap kanjiDetailPageModel(const KanjiDetailPageData &data);

class KanjiDetailVm : public mirelto::ScreenBinding {
    Q_OBJECT
    QML_NAMED_ELEMENT(KanjiDetailVM)
    Q_PROPERTY(QString literal READ literal WRITE setLiteral NOTIFY changed)
    Q_PROPERTY(mirelto::screen_status::Status status READ status NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QVariantMap page READ page NOTIFY changed)
    // The dialog's first texts: the suggestion, else the displayed meanings; the stored note.
    Q_PROPERTY(QString suggestMeanings READ suggestMeanings NOTIFY changed)
    Q_PROPERTY(QString suggestNote READ suggestNote NOTIFY changed)
public:
    using ScreenBinding::ScreenBinding;
    ~KanjiDetailVm() override;
    QString literal() const { return literal_; }
    void setLiteral(const QString &l);
    ScreenStatus status() const { return status_; }
    QString errorText() const { return errorText_; }
    QVariantMap page() const { return page_; }
    QString suggestMeanings() const;
    QString suggestNote() const;

    // Pops to the page below when there is one, otherwise goes to the day.
    Q_INVOKABLE void back();
    Q_INVOKABLE void retry();
    // The dialog's "Salva": the error text to show under the meanings when nothing is left of
    // them, otherwise "" after starting the write (the dialog closes).
    Q_INVOKABLE QString saveSuggestion(const QString &meanings, const QString &note);

protected:
    void attach() override;

private:
    void subscribe();
    void update();
    QCoro::Task<void> save(SuggestionInput input);

    QString literal_;
    rx::Subscription sub_;
    bool keepOnReload_ = false;  // a reload we asked for keeps the content until it arrives
    std::optional<KanjiDetailPageData> data_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    ScreenStatus status_ = ScreenStatus::Loading;
    QString errorText_;
    QVariantMap page_;
};

}  // namespace mirelto
