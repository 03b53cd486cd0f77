#pragma once

// The writer of a backup document's text, shared by the export (rows straight from each
// statement) and by a document already in memory.

#include "data/progress/time_encoding.h"
#include "data/sql/sqlite.h"
#include "domain/instant.h"
#include "features/settings/backup/backup_service.h"

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

namespace mirelto::backup_detail {

using ordered_json = nlohmann::ordered_json;

ordered_json jsonOf(const sql::Value &v);

// The document's text is written piece by piece, each scalar through the JSON library so strings
// are escaped and reals printed exactly as the library does (shortest round trip, "1.0"). No
// tree of the whole document is built: the export holds the rows of one statement at a time.
class DocumentWriter {
public:
    void begin(int version, Instant exportedAt) {
        out_ += "{\n  \"format\": ";
        scalar(ordered_json(kBackupFormat));
        out_ += ",\n  \"schema_version\": " + std::to_string(version);
        out_ += ",\n  \"exported_at\": ";
        scalar(ordered_json(isoUtcString(exportedAt).toStdString()));
        out_ += ",\n  \"tables\": ";
    }
    void beginTables(bool any) { out_ += any ? "{" : "{}"; }
    void beginTable(const QString &name, bool first) {
        out_ += first ? "\n    " : ",\n    ";
        scalar(ordered_json(name.toStdString()));
        out_ += ": [";
        rows_ = 0;
    }
    void setColumns(const QStringList &columns) {
        keys_.clear();
        for (const QString &c : columns) {
            std::string key = ordered_json(c.toStdString()).dump();
            keys_.push_back(std::move(key));
        }
    }
    void row(const std::function<const sql::Value &(std::size_t)> &value) {
        out_ += rows_++ == 0 ? "\n      {" : ",\n      {";
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            out_ += i == 0 ? "\n        " : ",\n        ";
            out_ += keys_[i];
            out_ += ": ";
            scalar(jsonOf(value(i)));
        }
        out_ += keys_.empty() ? "}" : "\n      }";
    }
    void endTable() { out_ += rows_ == 0 ? "]" : "\n    ]"; }
    void endTables(bool any) {
        if (any) out_ += "\n  }";
        out_ += "\n}";
    }
    QByteArray take() { return QByteArray(out_.data(), static_cast<qsizetype>(out_.size())); }

private:
    void scalar(const ordered_json &v) { out_ += v.dump(-1, ' ', false); }
    std::string out_;
    std::vector<std::string> keys_;
    int rows_ = 0;
};

template <class Tables>
QByteArray writeDocument(int version, Instant exportedAt, const Tables &forEachTable) {
    DocumentWriter w;
    w.begin(version, exportedAt);
    const bool any = !backupTables().empty();
    w.beginTables(any);
    forEachTable(w);
    w.endTables(any);
    return w.take();
}

}  // namespace mirelto::backup_detail
