// The day's challenge is composed only for a learner who finished the onboarding: a Today screen
// still reading it while the data are reset must not store a session chosen with the default
// settings.

#include "app/providers/app_providers.h"
#include "app/providers/settings_controller.h"
#include "data/progress/progress_repository.h"
#include "features/challenge/challenge_providers.h"
#include "screens/support/ui_harness.h"
#include "support/await.h"

#include <gtest/gtest.h>

namespace mirelto::screens {
namespace {

using mirelto::testing::await;
using testing::UiHarness;

std::int64_t rows(UiHarness &ui, const char *table) {
    auto repo = await(ui.host().container().future(progressRepositoryProvider));
    const sql::ResultRow row = await(repo->database().customSelectSingle(
        QStringLiteral("SELECT COUNT(*) AS n FROM ") + QString::fromLatin1(table)));
    return std::get<std::int64_t>(row.values.at(0));
}

TEST(DailyChallengeGate, NothingIsComposedBeforeTheOnboardingAndTheDayComesAfterIt) {
    UiHarness ui;
    ASSERT_TRUE(ui.start());
    rx::Container &c = ui.host().container();
    // A screen watching the challenge, as the Today screen does.
    const rx::Subscription watching = c.listen(todayChallengeProvider, [] {});

    const ChallengeView before = await(c.future(todayChallengeProvider));
    EXPECT_EQ(before.total(), 0);
    EXPECT_EQ(rows(ui, "sessions"), 0);
    EXPECT_EQ(rows(ui, "cards"), 0);

    AppSettings s = await(c.future(settingsProvider));
    s.onboardingCompleted = true;
    await(c.notifier(settingsProvider).save(s));
    c.invalidate(todayChallengeProvider);
    const ChallengeView after = await(c.future(todayChallengeProvider));
    EXPECT_GT(after.total(), 0);
    EXPECT_EQ(rows(ui, "sessions"), 1);
}

}  // namespace
}  // namespace mirelto::screens
