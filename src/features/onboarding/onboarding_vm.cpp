/*
 * Connects the onboarding controller to the application and to QML. On attach it gives the
 * controller its clock, kanji loading and saving as callbacks, then listens for changes, success
 * and failure. Actions from QML pass through one guard into the controller, and the controller's
 * change listener leads back to a refresh that compares the cached lists and emits signals. The
 * remaining getters read the controller's state directly, with fixed fallbacks while there is no
 * controller. A successful finish drops stale providers before it navigates away.
 */
#include "features/onboarding/onboarding_vm.h"

#include "app/providers/app_providers.h"
#include "app/views/date_picker.h"
#include "data/content/content_repository.h"
#include "domain/errors.h"
#include "features/games/game_sources.h"
#include "features/onboarding/onboarding_service.h"
#include "l10n/app_localizations.h"

#include <QCoro/QCoroFuture>
#include <QDebug>

namespace mirelto {

namespace {

// The host is taken by value so that the coroutine frame holds its own QPointer, which turns null
// if the host is destroyed. A missing host or a disposed container surfaces as a StateError when
// the task is awaited. The optional limit goes to the repository unchanged.
QCoro::Task<QList<KanjiData>> loadLevel(QPointer<AppHost> host, int level, std::optional<int> limit) {
    if (!host || host->container().disposed()) throw StateError(QStringLiteral("the window is gone"));
    const auto repo = co_await host->container().future(contentRepositoryProvider);
    co_return repo->kanjiForLevel(level, limit);
}

// Waits until the onboarding service can be had and discards it. Nothing is written here, but a
// failure to build the service reaches the caller at this point, before any answers are handed
// over.
QCoro::Task<void> waitForService(QPointer<AppHost> host) {
    if (!host || host->container().disposed()) throw StateError(QStringLiteral("the window is gone"));
    co_await host->container().future(onboardingServiceProvider);
}

// The local shared pointer stays in the coroutine frame until the save ends, so the service, and
// the repositories its deleter holds, outlive every write. Errors from the service pass through to
// the awaiting controller.
QCoro::Task<void> completeWith(QPointer<AppHost> host, QSet<QString> known, Instant now,
                               std::optional<PlacementResult> placement, AppSettings settings) {
    if (!host || host->container().disposed()) throw StateError(QStringLiteral("the window is gone"));
    const auto service = co_await host->container().future(onboardingServiceProvider);
    co_await service->complete(std::move(known), now, std::move(placement), std::move(settings));
}

QString scopeName(std::optional<KanaScope> s) { return s ? kanaScopeName(*s) : QString(); }

// A null list, meaning there is nothing to show, becomes an empty one, so callers can compare
// results without a null check.
QStringList literalsOf(const QList<KanjiData> *list) {
    QStringList out;
    if (list)
        for (const KanjiData &k : *list) out << k.literal;
    return out;
}

}  // namespace

OnboardingVm::~OnboardingVm() = default;

void OnboardingVm::attach() {
    // The dependency callbacks capture this guarded pointer and not the view model, so a load or
    // save still under way does not reach back into a view model that has been destroyed.
    QPointer<AppHost> host = host_;
    OnboardingController::Deps deps;
    // The provider yields a clock function, which is called anew for each request; without a host
    // the system time stands in.
    deps.clock = [host] { return host ? host->container().read(clockProvider)() : systemNow(); };
    deps.levelKanji = [host](int level, std::optional<int> limit) { return loadLevel(host, level, limit); };
    deps.prepareFinish = [host] { return waitForService(host); };
    deps.complete = [host](QSet<QString> known, Instant now, std::optional<PlacementResult> placement,
                           AppSettings settings) {
        return completeWith(host, std::move(known), now, std::move(placement), std::move(settings));
    };
    controller_ = std::make_unique<OnboardingController>(std::move(deps));
    // The listener and both hooks capture this directly. They are stored in the controller, which
    // this object owns.
    controller_->setChangeListener([this] { refresh(); });
    controller_->setFinishedHook([this] {
        if (!live()) return;
        try {
            // Every later screen reads the settings just written, not those read at start-up.
            container().invalidate(settingsProvider);
            // The cards are new: the games' passes start over them.
            invalidateGameSources(container());
            // Navigation comes last: the invalidations above must already be in place when the
            // next screen starts to read. Anything thrown in this block is logged here and does
            // not travel back into the controller.
            router().go(QStringLiteral("/today"));
        } catch (...) {
            qDebug().noquote() << QStringLiteral("OnboardingVM: finish: ") + describeCurrentException();
        }
    });
    // A failed save only shows a message; there is no navigation and no provider is invalidated.
    controller_->setFinishFailedHook([this] {
        if (live()) host_->snackBar().show(QStringLiteral("Non è stato possibile salvare la configurazione."));
    });
    // Publishes the initial state, since the listener only reports what happens later.
    refresh();
}

// Brings the cached lists up to date and tells QML. Each list has its own signal, sent only when
// its content differs, while the revision and the general signal go out every time. Marking a
// kanji as known, for example, leaves the list of literals equal, so its tiles stay; the revision
// goes from, say, 4 to 5 and bindings that read it ask again which tiles are marked.
void OnboardingVm::refresh() {
    if (!controller_) return;
    const QStringList test = literalsOf(controller_->currentSample());
    if (test != testLiterals_) {
        testLiterals_ = test;
        emit testLiteralsChanged();
    }
    // Without a current question the options become empty, which clears the buttons of the
    // previous one.
    const VerificationQuestion *q = controller_->currentQuestion();
    const QStringList opts = q ? q->options : QStringList();
    // A new question with the same options still gets fresh, enabled buttons.
    if (opts != options_ || controller_->state().questionIndex != shownQuestion_) {
        options_ = opts;
        shownQuestion_ = controller_->state().questionIndex;
        emit optionsChanged();
    }
    // QVariantList is the form QML can use as a model; the levels keep the order they have in the
    // controller's state.
    QVariantList levels;
    for (int l : controller_->state().testLevels) levels << l;
    if (levels != gridLevels_) {
        gridLevels_ = levels;
        emit gridLevelsChanged();
    }
    const QStringList grid = literalsOf(controller_->gridList());
    if (grid != gridLiterals_) {
        gridLiterals_ = grid;
        emit gridLiteralsChanged();
    }
    ++revision_;
    emit changed();
}

bool OnboardingVm::isSelfKnown(const QString &literal) const {
    return controller_ && controller_->state().selfKnown.contains(literal);
}

bool OnboardingVm::isGridKnown(const QString &literal) const {
    return controller_ && controller_->state().gridKnown.contains(literal);
}

// Runs one action on the controller at once, which is why callers may capture their arguments by
// reference. Without a controller the action is dropped. An exception thrown during the call is
// logged with the action's name and stops here, so it never reaches the QML code that invoked the
// action.
template <class F>
void OnboardingVm::guarded(const char *action, F f) {
    if (!controller_) return;
    try {
        f(*controller_);
    } catch (...) {
        qDebug().noquote() << QStringLiteral("OnboardingVM: ") + QString::fromLatin1(action) +
                                  QStringLiteral(": ") + describeCurrentException();
    }
}

// ---- state ----

OnboardingVm::Step OnboardingVm::step() const {
    // The first step is reported until a controller exists.
    return controller_ ? Step(int(controller_->state().step)) : Step::welcome;
}

// The empty string means that no answer has been given yet, or that there is no controller.
QString OnboardingVm::kanaAnswer() const {
    const OnboardingState *s = shown();
    return s ? scopeName(s->kanaAnswer) : QString();
}
bool OnboardingVm::fromZero() const {
    const OnboardingState *s = shown();
    return s ? s->kanaScope == KanaScope::all : false;
}
int OnboardingVm::targetLevel() const {
    const OnboardingState *s = shown();
    return s ? s->targetLevel : 2;
}
bool OnboardingVm::hasExamDate() const {
    const OnboardingState *s = shown();
    return s ? s->examDate.has_value() : false;
}
QString OnboardingVm::examDateText() const {
    const OnboardingState *s = shown();
    return s && s->examDate ? mediumDateText(*s->examDate) : QStringLiteral("Nessuna data");
}
QString OnboardingVm::examPickerInitial() const {
    return controller_ ? isoDateText(controller_->examPickerInitial()) : QString();
}
QString OnboardingVm::examPickerFirst() const {
    return controller_ ? isoDateText(controller_->examPickerFirst()) : QString();
}
QString OnboardingVm::examPickerLast() const {
    return controller_ ? isoDateText(controller_->examPickerLast()) : QString();
}
QString OnboardingVm::todayDate() const {
    // The picker marks the system's own date as today.
    return isoDateText(QDate::currentDate());
}
int OnboardingVm::dailyMinutes() const {
    const OnboardingState *s = shown();
    return s ? s->dailyMinutes : 20;
}
bool OnboardingVm::testBusy() const {
    const OnboardingState *s = shown();
    return s ? s->testBusy : false;
}
bool OnboardingVm::saving() const {
    const OnboardingState *s = shown();
    return s ? s->saving : false;
}
bool OnboardingVm::gridLoading() const {
    const OnboardingState *s = shown();
    return s ? s->gridLoading : false;
}

// The index counts from zero and the text from one: index 1 of 3 levels is passed on as 2 and 3.
QString OnboardingVm::testProgress() const {
    const OnboardingState *s = shown();
    if (!s) return {};
    return AppLocalizations::of().onboardingTestLevelProgress(s->levelIndex + 1, int(s->testLevels.size()));
}
QString OnboardingVm::testLevelTitle() const {
    if (!controller_) return {};
    const OnboardingState &s = controller_->state();
    // The list of levels can be empty or the index past its end, so the range is checked before
    // the lookup.
    if (s.levelIndex < 0 || s.levelIndex >= int(s.testLevels.size())) return {};
    return AppLocalizations::of().onboardingTestLevelTitle(s.testLevels[s.levelIndex]);
}
bool OnboardingVm::lastTestLevel() const { return controller_ && controller_->isLastTestLevel(); }

QString OnboardingVm::verifyProgress() const {
    const OnboardingState *s = shown();
    if (!s) return {};
    return AppLocalizations::of().onboardingVerifyProgress(s->questionIndex + 1, int(s->questions.size()));
}
QString OnboardingVm::questionKanji() const {
    const VerificationQuestion *q = controller_ ? controller_->currentQuestion() : nullptr;
    return q ? q->kanji.literal : QString();
}
// QML has no optional integer here, so -1 stands for no choice made.
int OnboardingVm::selectedOption() const {
    const OnboardingState *s = shown();
    return s ? s->selectedOption.value_or(-1) : -1;
}
// Position of the right answer among the options as shown, comparable with the selected index. It
// is -1 without a question, or if the answer is not among the options.
int OnboardingVm::answerIndex() const {
    const VerificationQuestion *q = controller_ ? controller_->currentQuestion() : nullptr;
    return q ? int(q->options.indexOf(q->answer)) : -1;
}
bool OnboardingVm::lastQuestion() const { return controller_ && controller_->isLastQuestion(); }

// True only when there is neither a result nor any sample, so a test that has begun does not count
// as skipped.
bool OnboardingVm::testSkipped() const {
    const OnboardingState *s = shown();
    return s ? !s->placementResult && s->samples.empty() : false;
}
// One line per tested level, in the order of the result: level 5 marked as known gives "Livello
// N5: segnato come conosciuto." Without a result the list is empty.
QStringList OnboardingVm::resultLines() const {
    QStringList out;
    if (!controller_ || !controller_->state().placementResult) return out;
    for (const PlacementLevelResult &r : controller_->state().placementResult->levels)
        out << QStringLiteral("Livello N") + QString::number(r.jlpt) +
                   (r.levelKnown ? QStringLiteral(": segnato come conosciuto.")
                                 : QStringLiteral(": continueremo a studiarlo."));
    return out;
}
QString OnboardingVm::gridCount() const {
    const OnboardingState *s = shown();
    return s ? AppLocalizations::of().onboardingGridKnown(int(s->gridKnown.size())) : QString();
}
int OnboardingVm::gridLevel() const {
    const OnboardingState *s = shown();
    return s ? s->gridLevel : 5;
}

// ---- actions ----

void OnboardingVm::start() { guarded("start", [](OnboardingController &c) { c.start(); }); }
void OnboardingVm::back() { guarded("back", [](OnboardingController &c) { c.back(); }); }
// Only these three storage names reach the conversion. Any other text, including the empty string
// that stands for no answer, is ignored without a log entry.
void OnboardingVm::chooseKanaScope(const QString &scope) {
    if (scope != QLatin1String("none") && scope != QLatin1String("katakana") && scope != QLatin1String("all"))
        return;
    guarded("chooseKanaScope", [&](OnboardingController &c) { c.chooseKanaScope(kanaScopeFromStorage(scope)); });
}
void OnboardingVm::continueFromKana() {
    guarded("continueFromKana", [](OnboardingController &c) { c.continueFromKana(); });
}
void OnboardingVm::setTargetLevel(int level) {
    guarded("setTargetLevel", [&](OnboardingController &c) { c.setTargetLevel(level); });
}
void OnboardingVm::setExamDate(const QString &isoDate) {
    // The text is parsed inside the guarded call, so an exception from the parser is logged like
    // one from the controller.
    guarded("setExamDate", [&](OnboardingController &c) { c.setExamDate(dateFromIso(isoDate)); });
}
void OnboardingVm::clearExamDate() { guarded("clearExamDate", [](OnboardingController &c) { c.clearExamDate(); }); }
void OnboardingVm::setDailyMinutes(int minutes) {
    guarded("setDailyMinutes", [&](OnboardingController &c) { c.setDailyMinutes(minutes); });
}
void OnboardingVm::startTest() { guarded("startTest", [](OnboardingController &c) { c.startTest(); }); }
void OnboardingVm::skipTest() { guarded("skipTest", [](OnboardingController &c) { c.skipTest(); }); }
void OnboardingVm::togglePlacement(const QString &literal) {
    guarded("togglePlacement", [&](OnboardingController &c) { c.togglePlacement(literal); });
}
void OnboardingVm::nextPlacementLevel() {
    guarded("nextPlacementLevel", [](OnboardingController &c) { c.nextPlacementLevel(); });
}
void OnboardingVm::chooseOption(int index) {
    guarded("chooseOption", [&](OnboardingController &c) { c.chooseOption(index); });
}
void OnboardingVm::nextVerification() {
    guarded("nextVerification", [](OnboardingController &c) { c.nextVerification(); });
}
void OnboardingVm::chooseGridLevel(int level) {
    guarded("chooseGridLevel", [&](OnboardingController &c) { c.chooseGridLevel(level); });
}
void OnboardingVm::toggleGrid(const QString &literal) {
    guarded("toggleGrid", [&](OnboardingController &c) { c.toggleGrid(literal); });
}
void OnboardingVm::finish() { guarded("finish", [](OnboardingController &c) { c.finish(); }); }

}  // namespace mirelto
