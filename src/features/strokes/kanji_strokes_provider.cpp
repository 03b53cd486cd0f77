/*
 * Fetches the strokes of one literal from the content repository, waiting first for the repository
 * itself to be ready; the literal is both the family key and the lookup key.
 */
#include "features/strokes/kanji_strokes_provider.h"

#include "app/providers/app_providers.h"
#include "data/content/content_repository.h"

namespace mirelto {

const rx::FutureProviderFamily<QString, QList<KanjiStrokeData>> kanjiStrokesProvider(
    QStringLiteral("kanjiStrokesProvider"),
    [](rx::Ref ref, QString literal) -> QCoro::Task<QList<KanjiStrokeData>> {
        std::shared_ptr<ContentRepository> content = co_await ref.watch(contentRepositoryProvider);
        co_return content->strokes(literal);
    },
    rx::Lifetime::autoDispose);

}  // namespace mirelto
