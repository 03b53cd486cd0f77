#pragma once

// The stroke-order view of QML: `KanjiStrokeCanvas`, a square of `size` times `japaneseScale`
// logical pixels that draws a kanji or kana from its stroke paths (guides, then ink stroke after
// stroke, optionally animated and numbered), or the character as text when nothing is drawable.
//
//   KanjiStrokeCanvas {
//       literal: "日"; strokes: vm.strokes; size: 260
//       animate: !MireltoDisplaySettings.reduceAnimations; showNumbers: numbers.checked
//       japaneseScale: MireltoDisplaySettings.japaneseFontScale
//       inkColor: MireltoTheme.onSurface; guideColor: MireltoTheme.outlineVariant
//       numberColor: MireltoTheme.primary; numberBackgroundColor: MireltoTheme.card
//   }
//
// `strokes` takes a list of maps {index, path} (strokeDataToVariantList builds it from the
// content); C++ may hand the content's list directly with setStrokeData. The strokes, the
// animation's duration and the animate flag take effect when the item is complete, as one
// creation; later changes follow the update rules of StrokeAnimation. A caller that shows another
// character in the same place makes a new canvas (a Loader, or a delegate keyed by the literal).
//
// The painted area is a child item with the object name "kanji.strokeCanvas.paint"; the canvas
// itself keeps whatever object name its caller gives it. It is announced as an image named
// "Kanji " followed by the literal.

#include "features/strokes/kanji_strokes.h"

#include <QColor>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace mirelto {

class KanjiStrokeCanvas;

// The paint area of the canvas (not a QML type of its own).
class KanjiStrokePaintArea : public QQuickPaintedItem {
    Q_OBJECT
public:
    explicit KanjiStrokePaintArea(KanjiStrokeCanvas *canvas);
    void paint(QPainter *painter) override;

private:
    KanjiStrokeCanvas *canvas_;
};

class KanjiStrokeCanvas : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(KanjiStrokeCanvas)
    Q_PROPERTY(QString literal READ literal WRITE setLiteral NOTIFY literalChanged)
    Q_PROPERTY(QVariantList strokes READ strokes WRITE setStrokes NOTIFY strokesChanged)
    Q_PROPERTY(bool animate READ animate WRITE setAnimate NOTIFY animateChanged)
    Q_PROPERTY(bool showNumbers READ showNumbers WRITE setShowNumbers NOTIFY showNumbersChanged)
    Q_PROPERTY(qreal size READ side WRITE setSide NOTIFY sizeChanged)
    Q_PROPERTY(qreal japaneseScale READ japaneseScale WRITE setJapaneseScale NOTIFY sizeChanged)
    Q_PROPERTY(QColor inkColor READ inkColor WRITE setInkColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor guideColor READ guideColor WRITE setGuideColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor numberColor READ numberColor WRITE setNumberColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor numberBackgroundColor READ numberBackgroundColor WRITE setNumberBackgroundColor
                   NOTIFY colorsChanged)
    // Read-only state, for views and checks.
    Q_PROPERTY(qreal progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(int duration READ duration NOTIFY progressChanged)
    Q_PROPERTY(bool drawable READ drawable NOTIFY progressChanged)
    Q_PROPERTY(bool running READ running NOTIFY progressChanged)
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY literalChanged)
public:
    explicit KanjiStrokeCanvas(QQuickItem *parent = nullptr);
    ~KanjiStrokeCanvas() override;

    QString literal() const { return literal_; }
    void setLiteral(const QString &literal);
    QVariantList strokes() const { return strokesVariant_; }
    void setStrokes(const QVariantList &strokes);
    // The content's list as it is, for view models in C++.
    void setStrokeData(const QList<KanjiStrokeData> &strokes);
    bool animate() const { return animate_; }
    void setAnimate(bool animate);
    bool showNumbers() const { return showNumbers_; }
    void setShowNumbers(bool on);
    qreal side() const { return side_; }
    void setSide(qreal side);
    qreal japaneseScale() const { return scale_; }
    void setJapaneseScale(qreal scale);
    QColor inkColor() const { return colors_.ink; }
    void setInkColor(const QColor &c);
    QColor guideColor() const { return colors_.guide; }
    void setGuideColor(const QColor &c);
    QColor numberColor() const { return colors_.number; }
    void setNumberColor(const QColor &c);
    QColor numberBackgroundColor() const { return colors_.numberBackground; }
    void setNumberBackgroundColor(const QColor &c);

    qreal progress() const;
    int duration() const;
    bool drawable() const;
    bool running() const;
    QString accessibleName() const { return QStringLiteral("Kanji ") + literal_; }

    // The painter of the current frame.
    KanjiStrokePainter currentPainter() const;
    KanjiStrokePaintArea *paintArea() const { return area_; }

signals:
    void literalChanged();
    void strokesChanged();
    void animateChanged();
    void showNumbersChanged();
    void sizeChanged();
    void colorsChanged();
    void progressChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    friend class KanjiStrokePaintArea;
    void applyStrokes(std::optional<QList<KanjiStrokeData>> strokes, const QString &error);
    void ensureState();
    void updateImplicitSize();
    void updateAccessibility();
    // Repaints only when the frame would differ from the one last painted.
    void refresh();

    QString literal_;
    QVariantList strokesVariant_;
    QList<KanjiStrokeData> strokeData_;
    QString strokesError_;  // why the last list handed in could not be read, if it could not
    bool animate_ = false;
    bool showNumbers_ = false;
    qreal side_ = 0;
    qreal scale_ = 1.0;
    StrokeColors colors_;
    std::unique_ptr<StrokeAnimation> state_;
    KanjiStrokePaintArea *area_ = nullptr;
    std::optional<KanjiStrokePainter> lastPainted_;
};

}  // namespace mirelto
