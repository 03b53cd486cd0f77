#pragma once

// The reading race's providers: the round's controller and its question source, kept alive across rounds (its pools,
// cursors and irregular credit carry over) and rebuilt with every change of the settings (a new
// target level, a backup import, a reset, a new onboarding).

#include "app/rx/rx.h"
#include "data/content/useful_readings_table.h"
#include "features/games/reading_race/reading_race_controller.h"
#include "features/games/reading_race/reading_race_source.h"
#include "features/games/common/timed_round_notifier.h"

#include <memory>

namespace mirelto {

// The useful readings of the whole content at every level, built once on a worker thread over a
// connection of its own; kept for the life of the program, as the content does not change.
extern const rx::FutureProvider<std::shared_ptr<const UsefulReadingsTable>> usefulReadingsTableProvider;
// Starts building the table, when it isn't built or being built, without waiting for it.
void prepareUsefulReadings(rx::Container &container);

extern const rx::FutureProvider<std::shared_ptr<ReadingRaceQuestionSource>> readingRaceSourceProvider;

class ReadingRaceNotifier final : public TimedRoundNotifier<ReadingRaceQuestion> {
protected:
    QCoro::Task<std::shared_ptr<Controller>> makeController(rx::Ref ref) override;
};
// The round on the reading race's screen; auto-disposed when the screen goes.
extern const rx::AsyncNotifierProvider<ReadingRaceNotifier> readingRaceControllerProvider;

}  // namespace mirelto
