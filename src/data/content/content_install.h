#pragma once

// Installation of the content asset into the application-support directory: "content.sqlite"
// (a byte-for-byte copy of the asset) and "content.fingerprint" (the fingerprint of the asset
// it was copied from). The asset is copied again only when the fingerprints differ or a file is
// missing; both files are written through a temporary file and a rename, database first, so an
// interrupted copy never leaves a half-written database behind a matching fingerprint.

#include "data/content/asset_bundle.h"
#include "data/content/content_database.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace mirelto {

// "<byte count in lowercase hex>_<31-bit FNV-1a of the bytes as 8 lowercase hex digits>".
QString contentFingerprint(QByteArrayView bytes);

// The whole content asset from the bundle.
QByteArray loadContentAssetBytes(const AssetBundle &bundle);

// The fingerprint stored in the directory (trimmed), or nothing when the file is missing, can't
// be read or isn't UTF-8 text: such a file counts as no fingerprint, so the asset is copied again.
std::optional<QString> readStoredContentFingerprint(const QString &directory);

struct ContentInstallOptions {
    // Called after each chunk of the database copy with the bytes written so far; throwing
    // from it stops the copy there, as an interruption would.
    std::function<void(qint64 written)> afterChunk;
    // Copies even when the installed copy looks current (it was found damaged).
    bool force = false;
    // The fingerprint of `bytes` when it is already known (compiled in with the asset), so that
    // a normal start reads none of the asset's pages; computed from the bytes when absent.
    std::optional<QString> fingerprint;
};

// Whether SQLite's error says the file is damaged or no database at all.
bool isDamagedDatabaseError(const sql::SqliteError &e);

// Makes sure `directory` (created with its parents when missing) holds a copy of `bytes` with
// its fingerprint, copying only when needed, and returns the database file's path. Throws an
// Error with the file system's reason when a file can't be written.
QString prepareContentDatabase(QByteArrayView bytes, const QString &directory,
                               const ContentInstallOptions &options = {});

// Loads the asset, installs it into `directory` and returns the database over the installed
// file, opened and its schema read. Whenever a statement finds the copy damaged or no database
// (at the opening or later, a damaged page in the middle), the asset is copied again and the
// statement runs once more; a second failure propagates. The overload without a directory uses
// the platform's application-support directory.
std::unique_ptr<ContentDatabase> openContentDatabase(const AssetBundle &bundle, const QString &directory);
std::unique_ptr<ContentDatabase> openContentDatabase(const AssetBundle &bundle);

}  // namespace mirelto
