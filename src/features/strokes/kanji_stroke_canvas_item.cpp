/*
 * Connects the QML properties of the stroke view to a StrokeAnimation and a child item that
 * paints. Values set before the item is complete are only stored; ensureState() then builds the
 * animation from them in one go, and later setters pass changes on to it. Each progress signal of
 * the animation leads to refresh(), which compares the frame due now with lastPainted_ and asks
 * the paint area for a new one only if they differ. Strokes that cannot be read become an error
 * text and an empty list, which the painter answers with the literal as text.
 */
#include "features/strokes/kanji_stroke_canvas_item.h"

#include "app/theme/theme_tokens.h"
#include "domain/errors.h"

#include <QAccessible>
#include <QPainter>
#include <QQmlContext>
#include <QQmlProperty>

namespace mirelto {

KanjiStrokePaintArea::KanjiStrokePaintArea(KanjiStrokeCanvas *canvas) : QQuickPaintedItem(canvas), canvas_(canvas) {
    setObjectName(QStringLiteral("kanji.strokeCanvas.paint"));
    setAntialiasing(true);
}

void KanjiStrokePaintArea::paint(QPainter *painter) {
    KanjiStrokePainter frame = canvas_->currentPainter();
    frame.paint(*painter, size());
    // Kept for refresh() to compare with; the move comes after painting because it empties the
    // local frame.
    canvas_->lastPainted_ = std::move(frame);
}

KanjiStrokeCanvas::KanjiStrokeCanvas(QQuickItem *parent) : QQuickItem(parent) {
    const ColorScheme &light = lightScheme();
    colors_ = StrokeColors{light.onSurface, light.outlineVariant, light.primary, light.card};
    area_ = new KanjiStrokePaintArea(this);
}

KanjiStrokeCanvas::~KanjiStrokeCanvas() = default;

void KanjiStrokeCanvas::setLiteral(const QString &literal) {
    if (literal == literal_) return;
    literal_ = literal;
    updateAccessibility();
    emit literalChanged();
    refresh();
}

void KanjiStrokeCanvas::setStrokes(const QVariantList &strokes) {
    strokesVariant_ = strokes;
    // A malformed list must not throw into the QML engine, so the failure becomes a description
    // and the canvas falls back to text.
    try {
        applyStrokes(strokeDataFromVariantList(strokes), {});
    } catch (const std::exception &e) {
        applyStrokes(std::nullopt, describeException(e));
    }
    emit strokesChanged();
}

void KanjiStrokeCanvas::setStrokeData(const QList<KanjiStrokeData> &strokes) {
    strokesVariant_ = strokeDataToVariantList(strokes);
    applyStrokes(strokes, {});
    emit strokesChanged();
}

void KanjiStrokeCanvas::applyStrokes(std::optional<QList<KanjiStrokeData>> strokes, const QString &error) {
    strokeData_ = strokes.value_or(QList<KanjiStrokeData>{});
    strokesError_ = error;
    // Until ensureState() runs, the two fields above are the only record of the list or of its
    // error.
    if (!state_) return;  // taken at creation
    if (strokes) state_->setStrokes(literal_, *strokes);
    else state_->setUndrawable(literal_, error);
}

void KanjiStrokeCanvas::setAnimate(bool animate) {
    if (animate == animate_) return;
    animate_ = animate;
    if (state_) state_->setAnimate(animate);
    emit animateChanged();
}

void KanjiStrokeCanvas::setShowNumbers(bool on) {
    if (on == showNumbers_) return;
    showNumbers_ = on;
    emit showNumbersChanged();
    refresh();
}

void KanjiStrokeCanvas::setSide(qreal side) {
    if (side == side_) return;
    side_ = side;
    updateImplicitSize();
    emit sizeChanged();
}

void KanjiStrokeCanvas::setJapaneseScale(qreal scale) {
    if (scale == scale_) return;
    scale_ = scale;
    updateImplicitSize();
    emit sizeChanged();
}

// Each generated setter ignores an equal colour, so a binding that delivers the same value again
// causes neither a signal nor a repaint.
#define MIRELTO_COLOR_SETTER(setter, field)          \
    void KanjiStrokeCanvas::setter(const QColor &c) { \
        if (c == colors_.field) return;               \
        colors_.field = c;                            \
        emit colorsChanged();                         \
        refresh();                                    \
    }
MIRELTO_COLOR_SETTER(setInkColor, ink)
MIRELTO_COLOR_SETTER(setGuideColor, guide)
MIRELTO_COLOR_SETTER(setNumberColor, number)
MIRELTO_COLOR_SETTER(setNumberBackgroundColor, numberBackground)
#undef MIRELTO_COLOR_SETTER

qreal KanjiStrokeCanvas::progress() const { return state_ ? state_->progress() : 0.0; }
int KanjiStrokeCanvas::duration() const { return state_ ? int(state_->duration().count()) : 0; }
bool KanjiStrokeCanvas::drawable() const { return state_ && !state_->strokes().isEmpty(); }
bool KanjiStrokeCanvas::running() const { return state_ && state_->isRunning(); }

KanjiStrokePainter KanjiStrokeCanvas::currentPainter() const {
    return KanjiStrokePainter(literal_, state_ ? state_->strokes() : QList<ParsedStroke>{}, progress(), showNumbers_,
                              colors_);
}

void KanjiStrokeCanvas::componentComplete() {
    QQuickItem::componentComplete();
    ensureState();
    updateAccessibility();
}

void KanjiStrokeCanvas::itemChange(ItemChange change, const ItemChangeData &data) {
    // While QML is still assigning properties the component is not complete, and
    // componentComplete() creates the state instead. A null window means the item is leaving its
    // scene.
    QQuickItem::itemChange(change, data);
    // An item made in C++ is complete from the start: it is created when it joins a window.
    if (change == ItemSceneChange && data.window && isComponentComplete()) ensureState();
}

void KanjiStrokeCanvas::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // The paint area has no layout of its own and must follow the canvas. The repaint bypasses
    // refresh(), because a painter does not hold the size and shouldRepaint() would see no
    // difference.
    area_->setSize(newGeometry.size());
    area_->update();
}

void KanjiStrokeCanvas::ensureState() {
    if (state_) return;
    state_ = std::make_unique<StrokeAnimation>(literal_, strokeData_, animate_);
    // Drops the empty list the animation was just given as its source, so that a valid empty list
    // handed in later is not mistaken for the one already shown.
    if (!strokesError_.isEmpty()) state_->setUndrawable(literal_, strokesError_);
    connect(state_.get(), &StrokeAnimation::progressChanged, this, [this] {
        emit progressChanged();
        refresh();
    });
    // The animation may have signalled from its constructor, before the connection above existed,
    // so the first state is announced by hand.
    emit progressChanged();
    area_->update();
}

void KanjiStrokeCanvas::updateImplicitSize() {
    setImplicitSize(side_ * scale_, side_ * scale_);
}

void KanjiStrokeCanvas::updateAccessibility() {
    // The attached Accessible properties, as a QML file would set them; only reachable once the
    // item lives in a QML context.
    QQmlContext *context = qmlContext(this);
    if (!context) return;
    QQmlProperty role(this, QStringLiteral("Accessible.role"), context);
    if (role.isValid()) role.write(int(QAccessible::Graphic));
    QQmlProperty name(this, QStringLiteral("Accessible.name"), context);
    if (name.isValid()) name.write(accessibleName());
}

void KanjiStrokeCanvas::refresh() {
    // Before the first paint there is nothing to compare with, and the update is always requested.
    if (lastPainted_ && !currentPainter().shouldRepaint(*lastPainted_)) return;
    area_->update();
}

}  // namespace mirelto
