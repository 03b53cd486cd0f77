#pragma once

// The pop-ups' own opening and closing animations (the style's enter and exit transitions of
// every Popup, Dialog, Menu and ToolTip, and the fade of a modal pop-up's dimmer) follow
// the reduce-animations choice. Placed once in the window over its overlay: every pop-up is moved
// into the overlay when it opens, before its enter transition starts, so each opening is met
// there. With `reduced` set the transitions are taken away (and kept aside, so they come back when
// the choice is undone) and the pop-up opens and closes at once.

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <QSet>

namespace mirelto {

class PopupMotion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *overlay READ overlay WRITE setOverlay NOTIFY overlayChanged)
    Q_PROPERTY(bool reduced READ reduced WRITE setReduced NOTIFY reducedChanged)
public:
    using QObject::QObject;

    QQuickItem *overlay() const { return overlay_; }
    void setOverlay(QQuickItem *overlay);
    bool reduced() const { return reduced_; }
    void setReduced(bool reduced);

signals:
    void overlayChanged();
    void reducedChanged();

private:
    void applyToAll();
    void apply(QQuickItem *child);
    void applyToPopup(QObject *popup);

    QPointer<QQuickItem> overlay_;
    QMetaObject::Connection childrenWatch_;
    QSet<QQuickItem *> watched_;
    bool reduced_ = false;
};

}  // namespace mirelto
