#pragma once

#include <QString>

namespace mirelto {

// The platform's application-support directory (where both databases live). Throws an Error
// when the platform has none.
QString applicationSupportDirectory();
// The platform's cache and temporary directories.
QString cacheDirectory();
QString temporaryDirectory();

QString contentDatabasePath(const QString &directory);     // <dir>/content.sqlite
QString contentFingerprintPath(const QString &directory);  // <dir>/content.fingerprint
QString progressDatabasePath(const QString &directory);    // <dir>/mirelto_progress.sqlite

}  // namespace mirelto
