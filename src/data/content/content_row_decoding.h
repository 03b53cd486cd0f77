#pragma once

// The readers behind ContentRepository that turn content rows into models: list columns (the
// plain form read without a JSON document, through a cache of short texts), kanji and word rows
// from a result row or straight from a statement, and the column checks the direct readers rely on.

#include "data/content/content_database.h"
#include "data/content/content_models.h"
#include "data/content/content_repository.h"
#include "data/sql/sqlite.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirelto {

// The texts of short list elements (readings, components, most meanings) repeat from row to row:
// each one is converted once and then shared, instead of being allocated again for every row. A
// text is the same whatever row or file it comes from, so an entry never goes stale. The cache is
// direct-mapped (one entry per slot, a newcomer takes the slot), so its size is fixed.
class ContentRepository::TextCache {
public:
    TextCache() : slots_(kSlots) {}
    QString text(std::string_view utf8) {
        if (utf8.size() > kMaxBytes) return convert(utf8);
        Slot &slot = slots_[hash(utf8) & (kSlots - 1)];
        if (slot.filled && std::string_view(slot.key) == utf8) return slot.text;
        slot.key.assign(utf8);
        slot.text = convert(utf8);
        slot.filled = true;
        return slot.text;
    }

private:
    static constexpr std::size_t kMaxBytes = 32;
    static constexpr std::size_t kSlots = 8192;  // a power of two
    struct Slot {
        std::string key;
        QString text;
        bool filled = false;
    };
    static QString convert(std::string_view utf8) {
        return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    }
    static std::size_t hash(std::string_view s) {
        std::uint32_t h = 2166136261u;  // FNV-1a
        for (const char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        return h;
    }
    std::vector<Slot> slots_;
};

namespace content_rows {

using TextCache = ContentRepository::TextCache;

QStringList decodeOptionalList(const std::optional<QString> &json);
KanjiData kanjiFromRow(const sql::ResultRow &r);
VocabData vocabFromRow(const sql::ResultRow &r, QStringView prefix = {});

// Throws the content's FormatError unless column `col` holds a value of SQLite type `type`
// (a NULL is reported as a missing value).
void requireColumnType(const sql::Statement &st, int col, int type, const char *table);
// The UTF-8 bytes of a text column, as SQLite holds them.
std::string_view columnUtf8(const sql::Statement &st, int col);
// A list column decoded from its bytes (through the cache when there is one).
QStringList listFromColumn(const sql::Statement &st, int col, TextCache *cache);
// A kanji row of the usual shape (text where text belongs, integers or NULL where numbers
// belong, the columns in the table's order) read straight from the statement; anything else
// goes through the general reader, so both give the same data and the same errors.
KanjiData kanjiFromStatement(const sql::Statement &st, bool columnsInOrder, TextCache *cache);
bool hasKanjiColumnsInOrder(const sql::Statement &st);

// The code points of UTF-8 text as SQLite hands it over; a malformed byte yields U+FFFD, which is
// never a kanji, so no kanji the text holds is missed.
template <typename Visit>
void forEachUtf8CodePoint(std::string_view utf8, Visit visit) {
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto *end = p + utf8.size();
    while (p < end) {
        const unsigned char b = *p;
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || end - p <= extra) {
            visit(char32_t(0xFFFD));
            ++p;
            continue;
        }
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if ((p[k] & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (p[k] & 0x3F);
        }
        visit(ok ? c : char32_t(0xFFFD));
        p += ok ? extra + 1 : 1;
    }
}

QString utf8Text(std::string_view utf8);

// The column types a reader straight from the statement relies on; a row of another shape is
// malformed content and fails as the general reader fails on it.
void requireWordColumns(const sql::Statement &st);
void requireReadingColumns(const sql::Statement &st);

}  // namespace content_rows

}  // namespace mirelto
