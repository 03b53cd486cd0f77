#pragma once

// `KeyboardGroup`: makes the focusable controls laid out inside an item (a Flow, a Row, a Column,
// a layout, a table of rows) one stop of the Tab chain, moved through with the arrow keys:
//   Flow { KeyboardGroup.enabled: true; Repeater { delegate: SomeButton { ... } } }
// The stop is the control holding the focus, else the one whose `selected` is true, else the
// last one that held it, else the first. Arrows, Home and End move the focus (with the keyboard
// reason, so the control shows it); Space and Enter stay with the control, which acts on them.

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace mirelto {

class KeyboardGroupAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
public:
    explicit KeyboardGroupAttached(QObject *owner);

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);

signals:
    void enabledChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void refreshStop() { refresh(); }

private:
    std::vector<QQuickItem *> members() const;
    QQuickItem *memberHolding(QQuickItem *focus) const;
    void refresh();
    void watchWindow();
    void watchMembers();

    QQuickItem *container_ = nullptr;
    bool enabled_ = false;
    QPointer<QQuickItem> last_;
    QPointer<QQuickWindow> window_;
    QMetaObject::Connection focusConnection_;
    std::vector<QPointer<QQuickItem>> watched_;
};

class KeyboardGroup : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("KeyboardGroup is an attached behaviour")
    QML_ATTACHED(mirelto::KeyboardGroupAttached)
public:
    static KeyboardGroupAttached *qmlAttachedProperties(QObject *object) {
        return new KeyboardGroupAttached(object);
    }
};

}  // namespace mirelto
