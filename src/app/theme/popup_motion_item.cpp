#include "app/theme/popup_motion_item.h"

#include <QMetaProperty>
#include <QVariant>

namespace mirelto {

namespace {

// The pop-up an overlay child shows: the style's background and content are the pop-up's own
// objects (their QObject parent, or its parent), placed inside the pop-up's item.
QObject *popupOf(QQuickItem *popupItem) {
    for (QQuickItem *inner : popupItem->childItems()) {
        QObject *o = inner->parent();
        for (int up = 0; o && up < 4; ++up, o = o->parent())
            if (o->inherits("QQuickPopup")) return o;
    }
    return nullptr;
}

// The style's transitions, kept on the pop-up while they are taken away.
constexpr const char *kTransitions[] = {"enter", "exit"};
QByteArray keptName(const char *property) { return QByteArray("_mireltoKept_") + property; }

}  // namespace

void PopupMotion::setOverlay(QQuickItem *overlay) {
    if (overlay == overlay_) return;
    if (childrenWatch_) disconnect(childrenWatch_);
    overlay_ = overlay;
    if (overlay_) childrenWatch_ = connect(overlay_, &QQuickItem::childrenChanged, this, &PopupMotion::applyToAll);
    emit overlayChanged();
    applyToAll();
}

void PopupMotion::setReduced(bool reduced) {
    if (reduced == reduced_) return;
    reduced_ = reduced;
    emit reducedChanged();
    applyToAll();
}

void PopupMotion::applyToAll() {
    if (!overlay_) return;
    for (QQuickItem *child : overlay_->childItems()) apply(child);
}

void PopupMotion::apply(QQuickItem *child) {
    if (child->inherits("QQuickPopupItem")) {
        // A pop-up's item may stay in the overlay between openings: each showing is met too.
        if (!watched_.contains(child)) {
            watched_.insert(child);
            connect(child, &QQuickItem::visibleChanged, this, [this, child] {
                if (child->isVisible()) apply(child);
            });
            connect(child, &QObject::destroyed, this, [this, child] { watched_.remove(child); });
        }
        if (QObject *popup = popupOf(child)) applyToPopup(popup);
        return;
    }
    // A modal pop-up's dimmer fades in and out through its own behaviours.
    for (QObject *o : child->children())
        if (o->inherits("QQuickBehavior")) o->setProperty("enabled", !reduced_);
}

void PopupMotion::applyToPopup(QObject *popup) {
    // A drawer's transitions also carry its position (open or closed): without them it would
    // stay where it was, so a drawer keeps its slide (the program shows none).
    if (popup->inherits("QQuickDrawer")) return;
    const QMetaObject *mo = popup->metaObject();
    for (const char *name : kTransitions) {
        const int index = mo->indexOfProperty(name);
        if (index < 0) continue;
        const QMetaProperty property = mo->property(index);
        const QByteArray kept = keptName(name);
        const QVariant stored = popup->property(kept.constData());
        if (reduced_) {
            if (!stored.isValid()) popup->setProperty(kept.constData(), property.read(popup));
            property.write(popup, QVariant(property.metaType()));  // no transition
        } else if (stored.isValid()) {
            property.write(popup, stored);
            popup->setProperty(kept.constData(), QVariant());
        }
    }
    if (reduced_) {
        // A closing transition run earlier may have left the pop-up faded and shrunk.
        popup->setProperty("opacity", 1.0);
        popup->setProperty("scale", 1.0);
    }
}

}  // namespace mirelto
