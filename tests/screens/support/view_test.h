#pragma once

// Views built on their own inside the harness's window: the item with a key below a view,
// whether it is shown, and a fixture that creates QML snippets and lets them lay out.

#include "screens/support/ui_harness.h"

#include <QByteArray>
#include <QQuickItem>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

namespace mirelto::testing {

// The first item with this key (objectName) at or below `root`, depth-first, shown or not.
inline QQuickItem *itemByKey(QQuickItem *root, const QString &key) {
    if (!root) return nullptr;
    if (root->objectName() == key) return root;
    for (QQuickItem *c : root->childItems())
        if (QQuickItem *f = itemByKey(c, key)) return f;
    return nullptr;
}

// True for an item that is visible together with every item above it.
inline bool isShown(QQuickItem *item) {
    for (QQuickItem *p = item; p; p = p->parentItem())
        if (!p->isVisible()) return false;
    return item != nullptr;
}

class QmlViewTest : public ::testing::Test {
protected:
    // The snippets go over a settled window: no page transition moves the focus meanwhile.
    void SetUp() override {
        ASSERT_TRUE(ui.start());
        ASSERT_TRUE(ui.waitUntilSettled(15000));
    }
    // The snippet (QtQuick and Mirelto imported) created in the window, after a moment to lay out.
    QQuickItem *make(const QByteArray &qml) {
        QQuickItem *item = ui.createInWindow(QByteArray("import QtQuick\nimport Mirelto\n") + qml);
        EXPECT_TRUE(item);
        QTest::qWait(10);
        return item;
    }
    static QQuickItem *child(QQuickItem *root, const QString &key) { return itemByKey(root, key); }
    static bool shown(QQuickItem *item) { return isShown(item); }

    UiHarness ui;
};

}  // namespace mirelto::testing
