#pragma once

#include "features/progress/screen_binding_vm.h"

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace mirelto {

// The kanji page: "loading", "error", "notFound" or "data" with the glyph, readings and meanings.
class KanjiDetailVm : public ScreenBinding {
    Q_OBJECT
    QML_NAMED_ELEMENT(KanjiDetailVM)
    Q_PROPERTY(QString literal READ literal WRITE setLiteral NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QVariantMap kanji READ kanji NOTIFY changed)
public:
    using ScreenBinding::ScreenBinding;
    QString literal() const { return literal_; }
    void setLiteral(const QString &l);
    QString status() const { return status_; }
    QString errorText() const { return errorText_; }
    QVariantMap kanji() const { return kanji_; }
    // Pops to the page below when there is one, otherwise goes to the day.
    Q_INVOKABLE void back();
    Q_INVOKABLE void retry();

protected:
    void attach() override;

private:
    void update();
    QString literal_;
    QString status_ = QStringLiteral("loading");
    QString errorText_;
    QVariantMap kanji_;
};

}  // namespace mirelto
