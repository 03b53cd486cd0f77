/*
 * Asks Qt for the platform's standard folders and builds the database and fingerprint paths inside
 * a folder the caller gives.
 */
#include "data/native_paths.h"

#include "domain/errors.h"

#include <QDir>
#include <QStandardPaths>

namespace mirelto {

QString applicationSupportDirectory() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // An empty folder must stop here: join would turn it into "/content.sqlite", at the root of
    // the file system.
    if (dir.isEmpty())
        throw Error(QStringLiteral("La cartella dei dati dell'applicazione non è disponibile"));
    return dir;
}

QString cacheDirectory() { return QStandardPaths::writableLocation(QStandardPaths::CacheLocation); }

QString temporaryDirectory() { return QStandardPaths::writableLocation(QStandardPaths::TempLocation); }

namespace {
// cleanPath removes doubled separators, so "/data/" and "/data" both give "/data/content.sqlite".
QString join(const QString &directory, const char *name) {
    return QDir::cleanPath(directory + QLatin1Char('/') + QLatin1String(name));
}
}  // namespace

QString contentDatabasePath(const QString &directory) { return join(directory, "content.sqlite"); }
QString contentFingerprintPath(const QString &directory) { return join(directory, "content.fingerprint"); }
QString progressDatabasePath(const QString &directory) { return join(directory, "mirelto_progress.sqlite"); }

}  // namespace mirelto
