#pragma once

// The onboarding's state machine: welcome, kana, goal, placement test, verification, grid and
// saving. One state value holds every answer; each action changes the step together with the
// fields it touches, and going back never clears an answer. Nothing is stored until the finish,
// whose one write is the injected `complete` (the onboarding service).
//
// Every action runs on the UI thread. Asynchronous actions check after each wait that the
// controller still lives before they touch the state, and catch every failure: a failed test
// load or evaluation writes a debug line and gives the buttons back, a failed grid load leaves
// its level empty (choosing it again retries), a failed finish returns to the grid with every
// mark intact and calls `onFinishFailed`. While the test is being prepared or evaluated, or the
// finish is saving, a second press of the same button does nothing.

#include "data/content/content_models.h"
#include "domain/app_settings.h"
#include "domain/instant.h"
#include "domain/kana_scope.h"
#include "domain/placement.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace mirelto {

enum class OnboardingStep { welcome, kana, goal, placement, verification, grid, saving };

inline constexpr int kPlacementSampleSize = 15;
inline constexpr int kVerifiedPerLevel = 5;

struct VerificationQuestion {
    int level = 5;
    KanjiData kanji;
    QStringList options;  // in the order shown
    QString answer;       // one of the options
    bool operator==(const VerificationQuestion &) const = default;
};

struct OnboardingState {
    OnboardingStep step = OnboardingStep::welcome;
    std::optional<KanaScope> kanaAnswer;
    KanaScope kanaScope = KanaScope::none;
    int targetLevel = 2;
    std::optional<QDate> examDate;
    int dailyMinutes = 20;
    std::vector<int> testLevels;                 // N5 first
    std::map<int, QList<KanjiData>> samples;     // level -> the kanji shown in the test
    QSet<QString> selfKnown;
    int levelIndex = 0;
    QList<VerificationQuestion> questions;
    int questionIndex = 0;
    QHash<QString, bool> answers;                // literal -> answered right
    std::optional<int> selectedOption;
    std::optional<PlacementResult> placementResult;
    std::map<int, QList<KanjiData>> gridKanji;   // level -> every kanji of the level
    int gridLevel = 5;
    QSet<QString> gridKnown;                     // exactly the kanji that are seeded
    bool gridLoading = false;
    bool testBusy = false;
    bool saving = false;
};

// A kanji's meaning text: its display meanings (Italian where usable) joined by ", ".
QString onboardingMeaningText(const KanjiData &kanji);
// The question about `candidate`, its distractors taken in order from `all` (the level's
// list): up to three other distinct non-empty meanings; none when fewer than two options
// result. The options are rotated by the stable hash of the literal.
std::optional<VerificationQuestion> verificationQuestion(int level, const KanjiData &candidate,
                                                         const QList<KanjiData> &all);
// The width of the tiles of a grid `available` pixels wide: as many columns as fit tiles at most
// `maxTile` wide with `spacing` between them, sharing the width evenly.
double onboardingTileWidth(double available, double maxTile, double spacing);

// The evaluation's input of every test level.
std::vector<PlacementLevelInput> placementInputs(const OnboardingState &state);

class OnboardingController {
public:
    using LevelKanji = std::function<QCoro::Task<QList<KanjiData>>(int level, std::optional<int> limit)>;
    using Complete = std::function<QCoro::Task<void>(QSet<QString> known, Instant now,
                                                     std::optional<PlacementResult> placement,
                                                     AppSettings settings)>;
    struct Deps {
        Clock clock;
        // Waited for at the start of the finish, before the clock is read (the service being
        // ready); may be empty.
        std::function<QCoro::Task<void>()> prepareFinish;
        // The kanji of a level in the content's standard order, at most `limit` when given.
        LevelKanji levelKanji;
        Complete complete;
    };

    explicit OnboardingController(Deps deps);
    ~OnboardingController();
    OnboardingController(const OnboardingController &) = delete;
    OnboardingController &operator=(const OnboardingController &) = delete;

    const OnboardingState &state() const { return state_; }
    void setChangeListener(std::function<void()> f) { changed_ = std::move(f); }
    // After the writes of a successful finish (invalidate the settings, go to the day).
    void setFinishedHook(std::function<void()> f) { finished_ = std::move(f); }
    // After a failed finish (the snack bar).
    void setFinishFailedHook(std::function<void()> f) { finishFailed_ = std::move(f); }

    // ---- welcome, kana, goal ----
    void start();
    void back();
    void chooseKanaScope(KanaScope scope);
    void continueFromKana();
    void setTargetLevel(int level);
    void setExamDate(QDate date);
    void clearExamDate();
    void setDailyMinutes(int minutes);
    // The exam picker's bounds, from the day the goal step was shown: the set date or that day
    // plus 30 days; 1 January of its year; 1 January five years on.
    QDate examPickerInitial() const;
    QDate examPickerFirst() const;
    QDate examPickerLast() const;

    // ---- test, verification, grid ----
    QCoro::Task<> startTest();
    QCoro::Task<> skipTest();
    void togglePlacement(const QString &literal);
    QCoro::Task<> nextPlacementLevel();
    void chooseOption(int index);
    QCoro::Task<> nextVerification();
    QCoro::Task<> chooseGridLevel(int level);
    void toggleGrid(const QString &literal);
    QCoro::Task<> finish();

    // Views of the state for the screen.
    bool isLastTestLevel() const;
    bool isLastQuestion() const;
    const QList<KanjiData> *currentSample() const;
    const VerificationQuestion *currentQuestion() const;
    const QList<KanjiData> *gridList() const;

private:
    struct Life {
        bool alive = true;
    };
    QCoro::Task<> loadGridLevel(int level);
    QCoro::Task<> buildVerifications();
    QCoro::Task<> evaluate();
    QCoro::Task<QList<KanjiData>> fullLevel(int level);
    void update(const std::function<void(OnboardingState &)> &change);
    void enterGoal(OnboardingState &s);
    void refreshGridLoading(OnboardingState &s) const;

    Deps deps_;
    OnboardingState state_;
    std::shared_ptr<Life> life_ = std::make_shared<Life>();
    std::optional<QDate> goalDay_;
    std::set<int> gridLoads_;  // levels whose full list is being fetched
    std::function<void()> changed_;
    std::function<void()> finished_;
    std::function<void()> finishFailed_;
};

}  // namespace mirelto
