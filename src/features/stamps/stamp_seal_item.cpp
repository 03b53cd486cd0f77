/*
 * A Qt Quick item that keeps the text, colours and geometry of one seal and hands them to
 * `paintStampSeal` at its current size. The setters change that state, notify QML and schedule a
 * repaint.
 */
#include "features/stamps/stamp_seal_item.h"

#include <QPainter>

namespace mirelto {

StampSealItem::StampSealItem(QQuickItem *parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    // `setText` returns early for an unchanged text, so the geometry of the initial one has to be
    // computed here.
    seal_.geometry = StampGeometry::forLiteral(seal_.text);
}

// Each setter repaints only when the value really changes, so a rebuild with the same stamp
// costs nothing.
void StampSealItem::setText(const QString &text) {
    if (text == seal_.text) return;
    seal_.text = text;
    // The geometry follows the text before the signal goes out, so a handler never meets a new
    // text with the old shape.
    seal_.geometry = StampGeometry::forLiteral(text);
    emit textChanged();
    update();
}

void StampSealItem::setSealColor(const QColor &c) {
    if (c == seal_.sealColor) return;
    seal_.sealColor = c;
    emit sealColorChanged();
    update();
}

void StampSealItem::setGlyphColor(const QColor &c) {
    if (c == seal_.glyphColor) return;
    seal_.glyphColor = c;
    emit glyphColorChanged();
    update();
}

void StampSealItem::paint(QPainter *painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    paintStampSeal(*painter, width(), height(), seal_);
}

}  // namespace mirelto
