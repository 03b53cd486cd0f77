#pragma once

// Helpers shared by the progress store's tests: waiting for worker futures, temporary files and
// files built from the schemas of earlier program versions.

#include "data/progress/progress_database.h"

#include <QFile>
#include <QFuture>
#include <QTemporaryDir>

#include "support/await.h"

#include <gtest/gtest.h>

#include <memory>

namespace progress_test {

using mirelto::testing::await;

// Runs a job on the database's worker and waits for it.
template <typename F>
auto onWorker(mirelto::ProgressDatabase &db, F &&job) {
    return await(db.run(std::forward<F>(job)));
}

inline std::unique_ptr<mirelto::ProgressDatabase> openInMemory(mirelto::KanjiJlptLookup lookup = {}) {
    auto db = mirelto::ProgressDatabase::open(std::move(lookup), QStringLiteral(":memory:"));
    await(db->opened());
    return db;
}

inline QString fixtureSql(const QString &name) {
    QFile file(QStringLiteral(MIRELTO_TEST_DATA_DIR "/progress/fixtures/") + name);
    if (!file.open(QIODevice::ReadOnly)) ADD_FAILURE() << "fixture missing: " << name.toStdString();
    return QString::fromUtf8(file.readAll());
}

// Builds a database file by running the given SQL (e.g. an earlier version's schema).
inline void buildFile(const QString &path, const QString &sql) {
    auto db = mirelto::sql::Database::open(path);
    db->exec(sql);
}

inline std::int64_t integer(const mirelto::sql::Value &v) { return std::get<std::int64_t>(v); }

}  // namespace progress_test
