#pragma once

// `StampSealPainter`: the painted square of a seal (see stamp_seal.h). Screens use the `StampSeal`
// view, which sets the colours from the theme and the accessibility label.

#include "features/stamps/stamp_seal.h"

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace mirelto {

class StampSealItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(StampSealPainter)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QColor sealColor READ sealColor WRITE setSealColor NOTIFY sealColorChanged)
    Q_PROPERTY(QColor glyphColor READ glyphColor WRITE setGlyphColor NOTIFY glyphColorChanged)
public:
    explicit StampSealItem(QQuickItem *parent = nullptr);

    QString text() const { return seal_.text; }
    void setText(const QString &text);
    QColor sealColor() const { return seal_.sealColor; }
    void setSealColor(const QColor &c);
    QColor glyphColor() const { return seal_.glyphColor; }
    void setGlyphColor(const QColor &c);

    void paint(QPainter *painter) override;

signals:
    void textChanged();
    void sealColorChanged();
    void glyphColorChanged();

private:
    StampSealPaint seal_;
};

}  // namespace mirelto
