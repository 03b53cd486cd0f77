#pragma once

#include "app/rx/rx.h"
#include "data/content/content_models.h"

#include <QList>
#include <QString>

namespace mirelto {

// The stroke paths of one kanji, keyed by its literal, for the views that only draw its strokes;
// an empty list when the content has none. Disposed when no view watches it.
extern const rx::FutureProviderFamily<QString, QList<KanjiStrokeData>> kanjiStrokesProvider;

}  // namespace mirelto
