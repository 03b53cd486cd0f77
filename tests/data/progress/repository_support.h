#pragma once

// A progress database on a real file in a temporary folder, with its repository, and the
// helpers to wait for its futures from a test.

#include "data/progress/progress_database.h"
#include "data/progress/progress_repository.h"
#include "data/progress/time_encoding.h"

#include <QCoreApplication>
#include <QFuture>
#include <QHash>
#include <QTemporaryDir>

#include "support/await.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace repository_test {

using namespace mirelto;

using mirelto::testing::await;

// The failure of a future as the exception type E (the test fails when there is none).
template <typename E, typename T>
std::optional<E> failureOf(QFuture<T> future) {
    try {
        await(std::move(future));
    } catch (const E &e) {
        return e;
    }
    ADD_FAILURE() << "the operation did not fail as expected";
    return std::nullopt;
}

class RepositoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        open();
    }
    void TearDown() override {
        if (database) await(database->close());
    }

    // Re-opens the database over the same file.
    void open() {
        if (database) await(database->close());
        database = ProgressDatabase::open(
            [this](const QString &literal) -> std::optional<int> {
                if (failingLookup) throw std::runtime_error("contenuti non disponibili");
                if (auto it = levels.find(literal); it != levels.end()) return *it;
                return std::nullopt;
            },
            dir.filePath(QStringLiteral("mirelto_progress.sqlite")));
        await(database->opened());
        repo = std::make_unique<ProgressRepository>(*database);
    }

    std::vector<sql::ResultRow> query(const QString &sql, sql::Values params = {}) {
        return await(database->customSelect(sql, std::move(params)));
    }
    void exec(const QString &sql, sql::Values params = {}) {
        await(database->customStatement(sql, std::move(params)));
    }
    // The only value of a one-row, one-column query.
    sql::Value scalar(const QString &sql, sql::Values params = {}) {
        const auto rows = query(sql, std::move(params));
        if (rows.size() != 1) {
            ADD_FAILURE() << "expected one row, got " << rows.size();
            return sql::null();
        }
        return rows.front().values.front();
    }

    // Stores a card directly in its stored form.
    void putCard(const QString &type, const QString &key, int state, std::optional<double> stability,
                 const QString &due = QStringLiteral("2026-01-01T00:00:00.000Z"), int reviewCount = 0,
                 std::optional<QString> lastReview = std::nullopt) {
        exec(QStringLiteral("INSERT OR REPLACE INTO cards (item_type, element_key, state, stability, due, "
                            "last_review, review_count, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {type, key, std::int64_t{state}, sql::optionalValue(stability), due, sql::optionalValue(lastReview),
              std::int64_t{reviewCount}, QStringLiteral("2026-01-01T00:00:00.000Z"),
              QStringLiteral("2026-01-01T00:00:00.000Z")});
    }

    QTemporaryDir dir;
    QHash<QString, int> levels;
    bool failingLookup = false;
    std::unique_ptr<ProgressDatabase> database;
    std::unique_ptr<ProgressRepository> repo;
};

}  // namespace repository_test
