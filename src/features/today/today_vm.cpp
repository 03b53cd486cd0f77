/*
 * Builds the Today page: the challenge card, date and exam lines, and the kanji of the day with
 * its strokes. Changes in the followed providers all lead to one update, which recomputes the
 * whole page and emits a single signal. The strokes depend on the kanji found in that update, so
 * their subscription is swapped whenever the literal changes. A fixed page, when set, fills the
 * same fields instead.
 */
#include "features/today/today_vm.h"

#include "app/providers/app_providers.h"
#include "app/router/route_table.h"
#include "data/content/content_repository.h"
#include "domain/study_days.h"
#include "features/challenge/challenge_providers.h"
#include "features/challenge/kanji_of_the_day.h"
#include "features/games/reading_race/reading_race_providers.h"
#include "features/strokes/kanji_strokes.h"
#include "features/strokes/kanji_strokes_provider.h"
#include "l10n/app_localizations.h"

#include <QLocale>
#include <QTimer>

namespace mirelto {

namespace {
// Counted from the first update that has challenge data.
constexpr int kPrepareReadingsDelayMs = 1500;
}  // namespace

// An active session with no answers yet is offered as a new one, as is any status other than
// completed or active; in that case state and line keep their defaults.
ProgressCardModel progressCardModel(const ChallengeView &challenge) {
    const AppLocalizations &l = AppLocalizations::of();
    ProgressCardModel m;
    const int answered = challenge.answeredCount();
    const int total = challenge.total();
    if (challenge.session.status == SessionStatus::completed) {
        m.state = ProgressCardModel::State::done;
        m.title = QStringLiteral("Sfida completata");
        m.line = QStringLiteral("Ottimo lavoro per oggi. Il resto può aspettare.");
        m.actionLabel = QStringLiteral("Vedi il riepilogo");
    } else if (challenge.session.status == SessionStatus::active && answered > 0) {
        m.state = ProgressCardModel::State::paused;
        m.title = QStringLiteral("Sessione in pausa");
        m.line = QStringLiteral("Riprendi da dove eri rimasta.");
        m.actionLabel = QStringLiteral("Riprendi la sfida");
    } else {
        m.title = QStringLiteral("La sfida di oggi");
        m.actionLabel = QStringLiteral("Inizia la sfida");
    }
    // An empty challenge has nothing to start, so rest is shown instead; a completed one keeps its
    // link to the summary.
    m.restInsteadOfAction = m.state != ProgressCardModel::State::done && total == 0;
    // 3 answers of 12 give 0.25; the test avoids dividing by zero.
    m.progress = total > 0 ? double(answered) / double(total) : 0.0;
    m.progressLabel = l.todayProgressLabel(answered, total);
    m.dueText = l.todayDueCount(challenge.dueCount);
    m.newText = l.todayNewCount(challenge.newCount);
    return m;
}

KanjiOfTheDayModel kanjiOfTheDayModel(const KanjiData &kanji) {
    const MeaningDisplay md = kanjiMeaningDisplay(kanji.meaningsEn, kanji.meaningsIt, kanji.meaningsItStatus);
    KanjiOfTheDayModel m;
    m.literal = kanji.literal;
    m.meanings = md.meanings;
    m.english = md.language == MeaningLanguage::english;
    m.draft = md.isDraft;
    m.level = kanji.jlpt;
    return m;
}

// Counts calendar days in local time, not spans of 24 hours: from 23:30 to an exam at 8:00 the
// next morning is 1 day. Negative once the exam's date has passed.
int examDaysLeft(Instant exam, Instant now) {
    return int(toLocalDateTime(now).date().daysTo(toLocalDateTime(exam).date()));
}

QString examText(std::optional<Instant> exam, Instant now) {
    if (!exam) return QStringLiteral("Nessuna data d'esame impostata");
    const int days = examDaysLeft(*exam, now);
    if (days > 0) return AppLocalizations::of().todayExamCountdown(days);
    if (days == 0) return QStringLiteral("L'esame è oggi");
    return QStringLiteral("La data dell'esame è passata.");
}

// Day and month names are Italian whatever the system locale is.
QString todayDateLine(Instant now) {
    return QLocale(QLocale::Italian, QLocale::Italy)
        .toString(toLocalDateTime(now).date(), QStringLiteral("dddd d MMMM yyyy"));
}

namespace {
// One page shared by all instances, created empty on first use.
std::optional<TodayVm::FixedPage> &fixedPage() {
    static std::optional<TodayVm::FixedPage> page;
    return page;
}
}  // namespace

// Must run before a view model completes, since componentComplete() looks at the page only once.
void TodayVm::showFixedPage(FixedPage page) {
    fixedPage() = std::move(page);
    drawPagesAlone();
}

// With a fixed page the base class's step is skipped and the fields are copied straight from the
// page, every part marked as having data.
void TodayVm::componentComplete() {
    const std::optional<FixedPage> &fixed = fixedPage();
    if (!fixed) {
        ScreenBinding::componentComplete();
        return;
    }
    status_ = ScreenStatus::Data;
    card_ = fixed->card;
    kanaEnabled_ = fixed->kanaEnabled;
    dateLine_ = fixed->dateLine;
    examLine_ = fixed->examLine;
    kanjiStatus_ = ScreenStatus::Data;
    kanji_ = fixed->kanji;
    strokesStatus_ = ScreenStatus::Data;
    strokes_ = fixed->strokes;
    emit changed();
}

void TodayVm::attach() {
    follow(todayChallengeProvider, [this] { update(); });
    follow(settingsProvider, [this] { update(); });
    follow(kanjiOfTheDayProvider, [this] { update(); });
    update();
}

// Works on local values first and stores them together at the end, so listeners to changed see one
// consistent page.
void TodayVm::update() {
    const Instant now = container().read(clockProvider)();
    const rx::AsyncValue<ChallengeView> challenge = container().state(todayChallengeProvider);
    const rx::AsyncValue<AppSettings> settings = container().state(settingsProvider);
    const rx::AsyncValue<std::optional<KanjiData>> kotd = container().state(kanjiOfTheDayProvider);

    ScreenStatus status = ScreenStatus::Loading;
    QString error;
    ProgressCardModel card;
    // Loading wins over both an old error and an old value, so a reload shows as loading.
    if (challenge.hasError() && !challenge.isLoading) {
        status = ScreenStatus::Error;
        error = challenge.errorText();
    } else if (challenge.value && !challenge.isLoading) {
        status = ScreenStatus::Data;
        card = progressCardModel(*challenge.value);
    }

    // Until settings have a value, kana counts as off and the exam as not set.
    const bool kana = settings.value && settings.value->kanaScope != KanaScope::none;
    const std::optional<Instant> exam = settings.value ? settings.value->examDate : std::nullopt;

    ScreenStatus kanjiStatus = ScreenStatus::Loading;
    KanjiOfTheDayModel kanji;
    if (!kotd.isLoading) {
        // The value is an optional inside an optional: the outer one is missing without a result,
        // the inner one when there is no kanji. Both cases, and a failure, show as empty rather
        // than as an error.
        if (kotd.hasError() || !kotd.value || !*kotd.value) {
            kanjiStatus = ScreenStatus::Empty;
        } else {
            kanjiStatus = ScreenStatus::Data;
            kanji = kanjiOfTheDayModel(**kotd.value);
        }
    }

    // Runs before the signal below, which also announces the stroke fields set here. The literal
    // is empty while there is no kanji, and that drops the subscription.
    followStrokes(kanji.literal);
    if (status == ScreenStatus::Data && !readingsPrepared_) {
        // The reading race's table is built on a worker thread once the page has been drawn
        // and settled, so that the game opens on a lookup without slowing the start.
        readingsPrepared_ = true;
        QTimer::singleShot(kPrepareReadingsDelayMs, this, [this] {
            if (live()) prepareUsefulReadings(container());
        });
    }

    status_ = status;
    errorText_ = error;
    card_ = card;
    kanaEnabled_ = kana;
    dateLine_ = todayDateLine(now);
    examLine_ = examText(exam, now);
    kanjiStatus_ = kanjiStatus;
    kanji_ = kanji;
    emit changed();
}

// Subscribes only when the literal changes, but reads the state on every call. The subscription
// comes before the read and keeps the strokes' provider watched, as it is disposed when nobody
// watches it.
void TodayVm::followStrokes(const QString &literal) {
    if (literal != strokesLiteral_) {
        strokesLiteral_ = literal;
        strokesSub_ = literal.isEmpty() ? rx::Subscription()
                                        : container().listen(kanjiStrokesProvider(literal), [this] {
                                              if (live()) update();
                                          });
    }
    // Cleared first, so strokes of the previous kanji never appear beside the new one.
    strokesStatus_ = ScreenStatus::Loading;
    strokes_.clear();
    if (literal.isEmpty()) return;
    const auto s = container().state(kanjiStrokesProvider(literal));
    if (s.isLoading) return;
    if (s.hasError() || !s.value) {
        strokesStatus_ = ScreenStatus::Error;
        return;
    }
    strokesStatus_ = ScreenStatus::Data;
    strokes_ = strokeDataToVariantList(*s.value);
}

void TodayVm::startSession() {
    if (live()) router().go(QStringLiteral("/today/session"));
}

void TodayVm::openSummary() {
    if (live()) router().go(QStringLiteral("/today/summary"));
}

void TodayVm::openKanjiOfTheDay() {
    // The literal is filled in only when the kanji has data.
    if (!live() || kanjiStatus_ != ScreenStatus::Data) return;
    router().push(kanjiDetailLocation(kanji_.literal));
}

void TodayVm::open(const QString &location) {
    if (live()) router().push(location);
}

// Asks again for the challenge and the kanji; the settings are left as they are.
void TodayVm::retry() {
    if (!live()) return;
    container().invalidate(todayChallengeProvider);
    container().invalidate(kanjiOfTheDayProvider);
}

}  // namespace mirelto
