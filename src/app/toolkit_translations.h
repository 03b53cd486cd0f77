#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>

class QTranslator;

namespace mirelto {

// The toolkit's own Italian texts for its components (standard dialog buttons, text-field menus,
// …), installed after the program's catalogue. A catalogue missing from `directory` is skipped:
// the program then shows the toolkit's default texts. Returns the translators installed (owned
// by `app`).
QList<QTranslator *> installToolkitTranslations(QCoreApplication &app, const QString &directory);
// The same from the toolkit's own translations directory.
QList<QTranslator *> installToolkitTranslations(QCoreApplication &app);

}  // namespace mirelto
