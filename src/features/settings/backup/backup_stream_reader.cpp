/*
 * Reads a backup text through JSON parser events, keeping its position as a depth and the latest
 * keys. The depth is 1 inside the document, 2 inside "tables", 3 in a table's list and 4 in a row;
 * ignored values are counted apart. In a row, a key picks the column, the scalar after it is
 * checked and stored, and the row's end appends it to the open table. A handler that returns false
 * stops the parser, and the caller then gets nothing rather than a half-read document.
 */
#include "features/settings/backup/backup_stream_reader.h"

#include "data/progress/progress_tables.h"
#include "data/progress/time_encoding.h"
#include "features/settings/backup/backup_value_checks.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace mirelto::backup_detail {

namespace {

// The common case read in one pass: a document the program wrote, with its version before its
// tables. Each row is checked and turned into SQL values as soon as it ends, so no tree of the
// whole document is ever built. Anything unusual (an error, a duplicate member, the tables before
// the version) stops this reader, and the full analysis below decides, with its own message.
class FastReader final : public nlohmann::json_sax<ordered_json> {
public:
    // Checks what no single event can: that each required member was seen. The format and the
    // export time may therefore follow the tables. It moves the preview out, so it serves one
    // call.
    std::optional<BackupPreview> result() {
        if (failed_ || !rootDone_ || !format_ || !version_ || !exportedAt_ || !tablesDone_) return std::nullopt;
        preview_.document.schemaVersion = *version_;
        preview_.document.exportedAt = *exportedAt_;
        return std::move(preview_);
    }

    // Scalars are wrapped as JSON values so that checkedValue, shared with the full analysis, can
    // judge them.
    bool null() override { return scalar(ordered_json(nullptr)); }
    bool boolean(bool v) override { return scalar(ordered_json(v)); }
    bool number_integer(number_integer_t v) override { return scalar(ordered_json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return scalar(ordered_json(v)); }
    bool number_float(number_float_t v, const string_t &) override { return scalar(ordered_json(v)); }
    bool string(string_t &v) override { return scalar(ordered_json(std::move(v))); }
    bool binary(binary_t &) override { return fail(); }

    bool start_object(std::size_t) override {
        // Inside an ignored value only the nesting is counted.
        if (skip_ > 0) return ++skip_, true;
        // The old depth picks the case. In {"tables":{"cards":[{ the four openers arrive at depths
        // 0, 1, 2 and 3.
        switch (depth_++) {
        case 0: return true;                               // the document
        case 1:                                            // a top-level member's value
            if (topKey_ != "tables") return startSkip();
            // Code further down reads *version_ without a test, which holds because no table
            // starts before this check has passed.
            if (!version_ || tablesSeen_) return fail();
            tablesSeen_ = true;
            return true;
        case 3: return startRow();                         // a row of a table
        default: return fail();                            // a table that is an object, a value...
        }
    }
    bool start_array(std::size_t) override {
        if (skip_ > 0) return ++skip_, true;
        switch (depth_++) {
        case 1: return topKey_ == "tables" ? fail() : startSkip();
        case 2: return startTable();
        default: return fail();
        }
    }
    bool end_object() override {
        if (skip_ > 0) return endSkip();
        // Mirrors start_object with the depth already lowered: 0 leaves the document, 1 the tables
        // object, 3 a row.
        switch (--depth_) {
        case 0: rootDone_ = true; return true;
        case 1: return endTables();
        case 3: return endRow();
        default: return fail();
        }
    }
    bool end_array() override {
        if (skip_ > 0) return endSkip();
        // Only a known table's list gets here, as other arrays were skipped or failed, so the
        // depth goes from 3 to 2. The pointer is dropped because adding the next table may move
        // the vector's elements.
        --depth_;
        table_ = nullptr;
        return true;
    }
    bool key(string_t &k) override {
        if (skip_ > 0) return true;
        if (depth_ == 1) {
            if (!topKeys_.insert(k).second) return fail();
            topKey_ = k;
        } else if (depth_ == 2) {
            tableKey_ = k;
            if (!tableKeys_.insert(k).second) return fail();
        } else if (depth_ == 4) {
            // An unknown name leaves -1, and a slot already filled means a repeated column; either
            // one stops the reader.
            column_ = -1;
            for (std::size_t i = 0; i < keys_.size(); ++i)
                if (keys_[i] == k) column_ = static_cast<int>(i);
            if (column_ < 0 || row_[std::size_t(column_)]) return fail();
        }
        return true;
    }
    // Returns false instead of throwing, so a syntax error also ends as an empty result.
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) override { return fail(); }

private:
    bool fail() {
        failed_ = true;
        return false;
    }
    // The opener has already raised depth_, and the matching closer goes through endSkip, which
    // doesn't lower it, so the step is taken back here. For a member "x":[[1]] skip_ goes 1, 2, 1,
    // 0 while depth_ ends up at 1 again.
    bool startSkip() {
        skip_ = 1;
        --depth_;
        return true;
    }
    bool endSkip() {
        --skip_;
        return true;
    }
    bool scalar(ordered_json v) {
        if (skip_ > 0) return true;
        if (depth_ == 1) {
            if (topKey_ == "format") {
                if (!v.is_string() || v.get_ref<const std::string &>() != kBackupFormat) return fail();
                format_ = true;
            } else if (topKey_ == "schema_version") {
                if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<std::uint64_t>() > 4)) return fail();
                const std::int64_t n = v.get<std::int64_t>();
                // A newer version stops this reader too; the full analysis then reports it as
                // futureSchema.
                if (n < 1 || n > kBackupSchemaVersion) return fail();
                version_ = static_cast<int>(n);
            } else if (topKey_ == "exported_at") {
                if (!v.is_string()) return fail();
                try {
                    exportedAt_ = parseIsoUtc(QString::fromStdString(v.get_ref<const std::string &>()));
                } catch (const FormatError &) {
                    return fail();
                }
            } else if (topKey_ == "tables") {
                return fail();
            }
            return true;
        }
        if (depth_ == 2) {  // a table member that is no list
            const BackupTableShape *shape = shapeNamed(tableKey_);
            // A scalar under an unknown table name is ignored. Among the known tables only stamps
            // may be null, and only before version 3, the same exception that analyzeTable makes.
            if (!shape) return true;
            return v.is_null() && shape->name == QLatin1String("stamps") && *version_ < 3 ? true : fail();
        }
        if (depth_ == 4 && table_) {
            try {
                // The parser reports a key before its value, so column_ is the slot that key() has
                // just chosen.
                row_[std::size_t(column_)] = checkedValue(table_->name, *columns_[std::size_t(column_)], v);
            } catch (const BackupException &) {
                return fail();
            }
            return true;
        }
        return fail();
    }
    static const BackupTableShape *shapeNamed(const std::string &name) {
        for (const BackupTableShape &t : backupTables())
            if (name == t.name.toStdString()) return &t;
        return nullptr;
    }
    bool startTable() {
        const BackupTableShape *shape = shapeNamed(tableKey_);
        if (!shape) return startSkip();
        // Tables are added in the order of the text; endTables puts them in the program's order.
        preview_.document.tables.push_back({shape->name, backupColumnsForVersion(*shape, *version_), {}});
        table_ = &preview_.document.tables.back();
        const TableLayout &layout = layoutOf(shape->name);
        // keys_, columns_ and row_ run parallel to the table's columns, so one index means the
        // same column in all of them.
        keys_.clear();
        columns_.clear();
        for (const QString &c : table_->columns) {
            keys_.push_back(c.toStdString());
            columns_.push_back(&columnSpec(layout, c));
        }
        return true;
    }
    bool startRow() {
        if (!table_) return fail();
        // An empty slot is a column not seen yet, which differs from a slot filled with an SQL
        // null.
        row_.assign(keys_.size(), std::nullopt);
        return true;
    }
    bool endRow() {
        sql::Values values;
        values.reserve(row_.size());
        for (auto &v : row_) {
            // A slot still empty is a missing column. As key() stops at unknown and repeated
            // names, a row that passes has exactly the expected columns.
            if (!v) return fail();
            values.push_back(std::move(*v));
        }
        table_->rows.push_back(std::move(values));
        if (table_->name == QLatin1String("settings") && table_->rows.size() > 1) return fail();
        return true;
    }
    bool endTables() {
        // Every table must be there (stamps may be missing before version 3), in table order.
        std::vector<BackupTable> ordered;
        for (const BackupTableShape &shape : backupTables()) {
            auto it = std::find_if(preview_.document.tables.begin(), preview_.document.tables.end(),
                                   [&](const BackupTable &t) { return t.name == shape.name; });
            if (it != preview_.document.tables.end()) {
                // key() stops at a repeated table name, so no table is looked for again after it
                // was moved out.
                ordered.push_back(std::move(*it));
            } else if (shape.name == QLatin1String("stamps") && *version_ < 3) {
                ordered.push_back({shape.name, backupColumnsForVersion(shape, *version_), {}});
            } else {
                return fail();
            }
        }
        preview_.document.tables = std::move(ordered);
        tablesDone_ = true;
        return true;
    }

    BackupPreview preview_;
    int depth_ = 0;
    // Open containers inside an ignored value; 0 while reading normally.
    int skip_ = 0;
    bool failed_ = false;
    bool rootDone_ = false;
    bool format_ = false;
    bool tablesSeen_ = false;
    bool tablesDone_ = false;
    std::optional<int> version_;
    std::optional<Instant> exportedAt_;
    std::string topKey_;
    std::string tableKey_;
    std::set<std::string> topKeys_;
    std::set<std::string> tableKeys_;
    // The table whose list is open, null between tables.
    BackupTable *table_ = nullptr;
    std::vector<std::string> keys_;
    std::vector<const ColumnSpec *> columns_;
    std::vector<std::optional<sql::Value>> row_;
    int column_ = -1;
};

}  // namespace

std::optional<BackupPreview> readWrittenDocument(std::string_view text) {
    FastReader reader;
    // The parse also fails when text other than white space follows the document.
    if (!ordered_json::sax_parse(text.begin(), text.end(), &reader)) return std::nullopt;
    return reader.result();
}

}  // namespace mirelto::backup_detail
