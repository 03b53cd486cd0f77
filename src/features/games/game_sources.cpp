/*
 * Drops both kept-alive question sources together, so that neither continues a pass over cards
 * since replaced.
 */
#include "features/games/game_sources.h"

#include "features/games/compose/compose_providers.h"
#include "features/games/intrusion/intrusion_providers.h"

namespace mirelto {

void invalidateGameSources(rx::Container &container) {
    container.invalidate(intrusionSourceProvider);
    container.invalidate(composeSourceProvider);
}

}  // namespace mirelto
