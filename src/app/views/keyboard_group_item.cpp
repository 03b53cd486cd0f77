/*
 * Keeps one member of a container in the Tab chain and moves the focus among the members by key.
 * refresh() picks that member; it runs again when the window's focus item, the container's
 * children or a member's `selected` property changes. The event filter turns a key press into a
 * target through groupMoveTarget() and only moves the focus: the resulting focus change leads back
 * to refresh(), which moves the Tab stop. Members are looked up afresh each time, so no list of
 * them can go stale.
 */
#include "app/views/keyboard_group_item.h"

#include "app/views/keyboard_group.h"

#include <QKeyEvent>
#include <QMetaProperty>
#include <QQuickWindow>

#include <algorithm>
#include <optional>

namespace mirelto {
namespace {

// Controls (they carry a focus policy) and other items that take the focus by Tab.
bool focusable(QQuickItem *item) {
    // Only the presence of the property counts, not its value, so a control whose policy is
    // Qt::NoFocus is a member as well.
    return item->metaObject()->indexOfProperty("focusPolicy") >= 0;
}

std::optional<GroupMove> moveFor(const QKeyEvent *event) {
    // Keypad presses aren't filtered out: KeypadModifier is absent from this mask, so arrows that
    // carry it still move the focus.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::ShiftModifier))
        return std::nullopt;
    switch (event->key()) {
    case Qt::Key_Left: return GroupMove::previous;
    case Qt::Key_Right: return GroupMove::next;
    case Qt::Key_Up: return GroupMove::up;
    case Qt::Key_Down: return GroupMove::down;
    case Qt::Key_Home: return GroupMove::first;
    case Qt::Key_End: return GroupMove::last;
    default: return std::nullopt;
    }
}

}  // namespace

KeyboardGroupAttached::KeyboardGroupAttached(QObject *owner)
    : QObject(owner), container_(qobject_cast<QQuickItem *>(owner)) {
    // On an owner that isn't an item container_ stays null, and setEnabled() then leaves the group
    // off.
    if (!container_) return;
    connect(container_, &QQuickItem::childrenChanged, this, [this] {
        watchMembers();
        refresh();
    });
    connect(container_, &QQuickItem::windowChanged, this, [this] { watchWindow(); });
}

void KeyboardGroupAttached::setEnabled(bool on) {
    if (on == enabled_ || !container_) return;
    // Set before the calls below, which all return at once while it is false. watchWindow() comes
    // before refresh(), which reads the focus from window_.
    enabled_ = on;
    if (on) {
        container_->installEventFilter(this);
        watchWindow();
        watchMembers();
        refresh();
    } else {
        container_->removeEventFilter(this);
        // Without the group each member becomes a Tab stop of its own again.
        for (QQuickItem *m : members()) m->setActiveFocusOnTab(true);
    }
    emit enabledChanged();
}

// The outermost focusable items below the container (a table's cells sit in rows of their own).
static void collectMembers(QQuickItem *item, std::vector<QQuickItem *> &out) {
    for (QQuickItem *child : item->childItems()) {
        if (focusable(child)) out.push_back(child);
        else collectMembers(child, out);
    }
}

std::vector<QQuickItem *> KeyboardGroupAttached::members() const {
    std::vector<QQuickItem *> out;
    if (container_) collectMembers(container_, out);
    return out;
}

QQuickItem *KeyboardGroupAttached::memberHolding(QQuickItem *focus) const {
    QQuickItem *outermost = nullptr;
    for (QQuickItem *p = focus; p; p = p->parentItem()) {
        if (p == container_) return outermost;
        // Overwritten on the way up, so the outermost control wins, in line with collectMembers(),
        // which doesn't look inside a control. Focus on the container itself, or outside it, gives
        // null.
        if (focusable(p)) outermost = p;
    }
    return nullptr;
}

void KeyboardGroupAttached::watchWindow() {
    if (!enabled_ || !container_) return;
    QQuickWindow *w = container_->window();
    if (w == window_) return;
    // The old window's focus changes no longer concern this group. With no new window the
    // connection stays cut until windowChanged brings one.
    disconnect(focusConnection_);
    window_ = w;
    if (w) focusConnection_ = connect(w, &QQuickWindow::activeFocusItemChanged, this, [this] { refresh(); });
}

// A member's `selected` turning true (a choice made elsewhere) moves the stop to it.
void KeyboardGroupAttached::watchMembers() {
    if (!enabled_) return;
    // The notify signal is known only at run time, as a QMetaMethod, and connecting it takes a
    // slot in the same form. The text must match the slot's signature exactly.
    const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("refreshStop()"));
    for (QQuickItem *m : members()) {
        // This runs at every change of the children; a second connection would call refresh()
        // twice for one signal.
        if (std::find(watched_.begin(), watched_.end(), m) != watched_.end()) continue;
        watched_.emplace_back(m);
        const int index = m->metaObject()->indexOfProperty("selected");
        if (index >= 0) {
            const QMetaProperty p = m->metaObject()->property(index);
            if (p.hasNotifySignal())
                connect(m, p.notifySignal(), this, slot);
        }
    }
    // Destroyed members have turned into null pointers; dropping them keeps the list from growing
    // as delegates come and go.
    watched_.erase(std::remove_if(watched_.begin(), watched_.end(), [](const QPointer<QQuickItem> &p) { return p.isNull(); }),
                   watched_.end());
}

void KeyboardGroupAttached::refresh() {
    if (!enabled_ || !container_) return;
    const std::vector<QQuickItem *> items = members();
    if (items.empty()) return;
    QQuickItem *focused = window_ ? memberHolding(window_->activeFocusItem()) : nullptr;
    if (focused) last_ = focused;
    QQuickItem *stop = focused;
    if (!stop) {
        for (QQuickItem *m : items)
            if (m->property("selected").toBool() && m->isVisible() && m->isEnabled()) {
                stop = m;
                break;
            }
    }
    // last_ may be alive but moved out of the container, so it has to be found among the present
    // members.
    if (!stop && last_ && std::find(items.begin(), items.end(), last_.data()) != items.end() && last_->isVisible())
        stop = last_;
    if (!stop) {
        for (QQuickItem *m : items)
            if (m->isVisible() && m->isEnabled()) {
                stop = m;
                break;
            }
    }
    // With every member hidden or disabled the first is still marked, so the loop below always
    // leaves exactly one stop.
    if (!stop) stop = items.front();
    for (QQuickItem *m : items) m->setActiveFocusOnTab(m == stop);
}

bool KeyboardGroupAttached::eventFilter(QObject *watched, QEvent *event) {
    // Qt Quick offers a key to the focused item first and then to its parents, so the container
    // sees only what the control left unaccepted. Returning false lets the key travel on.
    if (watched != container_ || event->type() != QEvent::KeyPress || !window_) return false;
    const auto move = moveFor(static_cast<QKeyEvent *>(event));
    if (!move) return false;
    QQuickItem *current = memberHolding(window_->activeFocusItem());
    if (!current) return false;
    std::vector<QQuickItem *> items;
    std::vector<QRectF> rects;
    int at = -1;
    for (QQuickItem *m : members()) {
        // The current item stays in even when disabled, since the move is measured from it. If it
        // is hidden, `at` remains -1 and groupMoveTarget() finds no target.
        if (!m->isVisible() || (!m->isEnabled() && m != current)) continue;
        if (m == current) at = static_cast<int>(items.size());
        items.push_back(m);
        // Members may sit in rows with coordinates of their own; the container's are common to
        // all, so the rectangles can be compared.
        rects.push_back(m->mapRectToItem(container_, QRectF(0, 0, m->width(), m->height())));
    }
    const int to = groupMoveTarget(rects, at, *move);
    if (to < 0) return false;
    items[to]->forceActiveFocus(Qt::TabFocusReason);
    event->accept();
    return true;
}

}  // namespace mirelto
