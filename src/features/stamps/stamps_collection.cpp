/*
 * Sorts the earned stamps into groups by JLPT level and by kana system, each with the number that
 * can be earned. The provider gathers stamps, level counts and settings, looks up levels for kanji
 * stamps that lack one, and passes it all to `buildStampsCollection`, which works on its arguments
 * alone. The totals are then summed from the finished groups.
 */
#include "features/stamps/stamps_collection.h"

#include "app/providers/app_providers.h"
#include "app/providers/settings_controller.h"
#include "data/content/content_repository.h"
#include "data/progress/progress_repository.h"

#include <QCoro/QCoroFuture>

namespace mirelto {

int StampsCollection::total() const {
    int sum = 0;
    for (const StampsLevelGroup &g : levelGroups) sum += g.total;
    for (const StampsKanaGroup &g : kanaGroups) sum += g.total;
    return sum;
}

// Counts only stamps that found a group; one with a malformed kana key or no known level is left
// out.
int StampsCollection::obtained() const {
    qsizetype sum = 0;
    for (const StampsLevelGroup &g : levelGroups) sum += g.stamps.size();
    for (const StampsKanaGroup &g : kanaGroups) sum += g.stamps.size();
    return static_cast<int>(sum);
}

// Lists each literal once, in order of first appearance, however many records share it.
QStringList kanjiStampsWithoutLevel(const QList<StampRecord> &stamps) {
    QStringList out;
    for (const StampRecord &s : stamps)
        if (!isKanaStampKey(s.literal) && !s.jlpt && !out.contains(s.literal)) out << s.literal;
    return out;
}

StampsCollection buildStampsCollection(const QList<StampRecord> &stamps,
                                       const QMap<int, int> &countsByLevel,
                                       const QHash<QString, int> &contentLevels, KanaScope scope) {
    QMap<int, QList<StampRecord>> byLevel;
    QList<StampRecord> bySystem[2];
    bool anyKanaStamp = false;
    for (const StampRecord &s : stamps) {
        if (isKanaStampKey(s.literal)) {
            anyKanaStamp = true;
            // A malformed kana key still shows the kana cards but belongs to no group.
            if (const auto row = kanaRowStampInfoForKey(s.literal))
                bySystem[row->system == KanaSystem::hiragana ? 0 : 1] << s;
            continue;
        }
        // The level stored with the stamp wins, and the content's level only fills a gap: a stamp
        // without one whose kanji is level 3 in the content joins group 3. With neither, it is
        // dropped.
        const std::optional<int> level =
            s.jlpt ? s.jlpt
                   : (contentLevels.contains(s.literal) ? std::optional(contentLevels.value(s.literal))
                                                        : std::nullopt);
        if (level) byLevel[*level] << s;
    }

    StampsCollection out;
    // Groups run from level 5 down to 1, so a stamp filed under any other level appears nowhere.
    for (int level = 5; level >= 1; --level) {
        const int count = countsByLevel.value(level, 0);
        // A level without kanji in the content gets no group, even if stamps were filed under it.
        if (count <= 0) continue;
        out.levelGroups << StampsLevelGroup{level, count, byLevel.value(level)};
    }
    // One kana stamp is enough to show both systems, even with the scope set to none, so earned
    // stamps stay visible after the setting changes.
    if (scope != KanaScope::none || anyKanaStamp) {
        out.kanaGroups << StampsKanaGroup{KanaSystem::hiragana, kKanaRowsPerSystem, bySystem[0]};
        out.kanaGroups << StampsKanaGroup{KanaSystem::katakana, kKanaRowsPerSystem, bySystem[1]};
    }
    return out;
}

const rx::FutureProvider<StampsCollection> stampsCollectionProvider(
    QStringLiteral("stampsCollectionProvider"),
    [](rx::Ref ref) -> QCoro::Task<StampsCollection> {
        std::shared_ptr<ProgressRepository> progress = co_await ref.watch(progressRepositoryProvider);
        std::shared_ptr<ContentRepository> content = co_await ref.watch(contentRepositoryProvider);
        const AppSettings settings = co_await ref.watch(settingsProvider);
        const QList<StampRecord> stamps = co_await progress->stamps();
        const QMap<int, int> counts = content->kanjiCountsByLevel();
        QHash<QString, int> levels;
        // The content is queried only for literals whose record has no level, and not at all when
        // there are none.
        const QStringList missing = kanjiStampsWithoutLevel(stamps);
        if (!missing.isEmpty())
            for (const KanjiData &k : content->kanjiByLiterals(missing)) levels.insert(k.literal, k.jlpt);
        co_return buildStampsCollection(stamps, counts, levels, settings.kanaScope);
    },
    rx::Lifetime::autoDispose);

}  // namespace mirelto
