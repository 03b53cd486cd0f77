#pragma once

#include "app/rx/rx.h"
#include "data/content/content_models.h"

#include <optional>

namespace mirelto {

// One kanji of the target level per study day, or nothing when the level has none.
extern const rx::FutureProvider<std::optional<KanjiData>> kanjiOfTheDayProvider;

}  // namespace mirelto
