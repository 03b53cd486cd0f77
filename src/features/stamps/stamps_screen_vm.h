#pragma once

#include "app/screen_status_vm.h"
// The stamps screen ("/stamps"): the collection as cards of seals, one card per kana system shown
// and per JLPT level of the content.

#include "app/screen_binding_vm.h"
#include "features/stamps/stamps_collection.h"

#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace mirelto {

struct StampTileModel {
    Q_GADGET
    QML_VALUE_TYPE(stampTile)
    Q_PROPERTY(QString literal MEMBER literal)
    Q_PROPERTY(QString glyph MEMBER glyph)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString tooltip MEMBER tooltip)
public:
    QString literal;
    QString glyph;    // the character on the seal
    QString label;    // announced name, with the date
    QString tooltip;  // "Timbro di … · date"
    bool operator==(const StampTileModel &) const = default;
};

struct StampGroupModel {
    Q_GADGET
    QML_VALUE_TYPE(stampGroup)
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString heading MEMBER heading)
    Q_PROPERTY(QString countText MEMBER countText)
    Q_PROPERTY(QString emptyText MEMBER emptyText)
    Q_PROPERTY(QList<mirelto::StampTileModel> tiles MEMBER tiles)
public:
    QString key;  // "stamps.level.5", "stamps.kana.hiragana"
    QString heading;
    QString countText;
    QString emptyText;
    QList<StampTileModel> tiles;
    bool operator==(const StampGroupModel &) const = default;
};

StampTileModel stampTileModel(const StampRecord &stamp);
QList<StampGroupModel> stampKanaGroupModels(const StampsCollection &c);
QList<StampGroupModel> stampLevelGroupModels(const StampsCollection &c);
// Where a tile leads: the kanji page, or the kana table on the row's system.
QString stampLocation(const QString &literal);

class StampsScreenVm : public mirelto::ScreenBinding {
    Q_OBJECT
    QML_NAMED_ELEMENT(StampsScreenVM)
    // Loading, error, empty or data.
    Q_PROPERTY(mirelto::screen_status::Status status READ status NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(QList<mirelto::StampGroupModel> kanaGroups READ kanaGroups NOTIFY changed)
    Q_PROPERTY(QList<mirelto::StampGroupModel> levelGroups READ levelGroups NOTIFY changed)
public:
    using ScreenBinding::ScreenBinding;
    ScreenStatus status() const { return status_; }
    QString errorText() const { return errorText_; }
    QString totalText() const { return totalText_; }
    QList<StampGroupModel> kanaGroups() const { return kanaGroups_; }
    QList<StampGroupModel> levelGroups() const { return levelGroups_; }

    Q_INVOKABLE void open(const QString &literal);
    Q_INVOKABLE void back();
    Q_INVOKABLE void retry();

protected:
    void attach() override;

private:
    void update();
    ScreenStatus status_ = ScreenStatus::Loading;
    QString errorText_;
    QString totalText_;
    QList<StampGroupModel> kanaGroups_;
    QList<StampGroupModel> levelGroups_;
};

}  // namespace mirelto
