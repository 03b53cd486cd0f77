#pragma once

// The learner's stamp collection: kanji stamps grouped by JLPT level (with the number of kanji each
// level has in the content) and kana-row stamps grouped by kana system when kana are part of the
// learner's study or a kana stamp was ever earned.

#include "app/rx/rx.h"
#include "data/progress/progress_records.h"
#include "domain/kana_scope.h"
#include "domain/kana_table.h"

#include <QHash>
#include <QList>
#include <QMap>

namespace mirelto {

inline constexpr int kKanaRowsPerSystem = 27;

struct StampsLevelGroup {
    int level = 5;  // 5 (N5) to 1 (N1)
    int total = 0;  // kanji of the level in the content
    QList<StampRecord> stamps;

    bool operator==(const StampsLevelGroup &) const = default;
};

struct StampsKanaGroup {
    KanaSystem system = KanaSystem::hiragana;
    int total = kKanaRowsPerSystem;
    QList<StampRecord> stamps;

    bool operator==(const StampsKanaGroup &) const = default;
};

struct StampsCollection {
    QList<StampsLevelGroup> levelGroups;  // N5 first
    QList<StampsKanaGroup> kanaGroups;    // hiragana first, or none

    int total() const;
    int obtained() const;
    bool showKana() const { return !kanaGroups.isEmpty(); }

    bool operator==(const StampsCollection &) const = default;
};

// Kanji stamps without a stored level: their literals, to be looked up in the content.
QStringList kanjiStampsWithoutLevel(const QList<StampRecord> &stamps);

// Groups the stamps (in the repository's order). `countsByLevel` is the content's number of kanji
// per level; `contentLevels` the content's level of the kanji stamps stored without one.
StampsCollection buildStampsCollection(const QList<StampRecord> &stamps,
                                       const QMap<int, int> &countsByLevel,
                                       const QHash<QString, int> &contentLevels, KanaScope scope);

extern const rx::FutureProvider<StampsCollection> stampsCollectionProvider;

}  // namespace mirelto
