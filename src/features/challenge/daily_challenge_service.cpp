/*
 * Finds or composes the learner's session for the day. Loads queue up behind one another, so a
 * later one finds the session an earlier one stored instead of composing its own. A new session
 * takes due reviews first, then new kana, then new kanji with their words, and is stored with its
 * new cards in one call. view() then reads the stored items back and turns them into cards.
 */
#include "features/challenge/daily_challenge_service.h"

#include "domain/kana_policy.h"
#include "domain/kana_scope.h"
#include "domain/kana_table.h"
#include "domain/kana_text.h"
#include "domain/study_days.h"
#include "features/challenge/daily_limits.h"

#include <QCoro/QCoroFuture>
#include <QPromise>
#include <QSet>

#include <memory>
#include <optional>

namespace mirelto {

namespace {

// Finishes the promise of a load when the load ends, however it ends.
struct LoadDone {
    std::shared_ptr<QPromise<void>> promise;
    ~LoadDone() { promise->finish(); }
};

// ぢ and づ (and their katakana) sound like じ and ず: no sound-to-kana item for them.
bool hasOwnSound(const KanaEntry &kana) {
    const QString folded = normalizeKana(kana.literal);
    return folded != QStringLiteral("ぢ") && folded != QStringLiteral("づ");
}

// Gathers the session in its final order: an item's position is the number of items before it,
// starting at 0. Only addNew() also creates a card; reviews and kana presentations go through
// add() alone.
class ItemList {
public:
    void add(CardType type, const QString &key, SessionOrigin origin) {
        items_.append(NewSessionItem{static_cast<int>(items_.size()), type, key, origin});
    }
    // A new item whose card is created with the session.
    void addNew(CardType type, const QString &key, Instant now) {
        add(type, key, SessionOrigin::newItem);
        cards_.append(DailyChallengeService::newCard(type, key, now));
    }
    QList<NewSessionItem> &items() { return items_; }
    QList<CardRecord> &cards() { return cards_; }

private:
    QList<NewSessionItem> items_;
    QList<CardRecord> cards_;
};

}  // namespace

DailyChallengeService::DailyChallengeService(const ContentRepository &content,
                                             ProgressRepository &progress)
    : content_(&content), progress_(&progress), factory_(content, progress) {}

CardRecord DailyChallengeService::newCard(CardType type, const QString &elementKey, Instant now) {
    return CardRecord{type, elementKey, CardState::newCard(now), now, now};
}

QCoro::Task<ChallengeView> DailyChallengeService::loadOrCompose(Instant now) {
    // Taken before lastLoad_ is replaced, with no suspension in between, so three overlapping
    // calls form a chain: the second waits for the first, the third for the second.
    const QFuture<void> previous = lastLoad_;
    const bool waitForPrevious = hasLastLoad_ && !previous.isFinished();
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    lastLoad_ = promise->future();
    hasLastLoad_ = true;
    // Lives until the inner load has ended, by result or by exception. The promise is merely
    // finished and carries no error, so a failed load does not make the next one fail.
    LoadDone done{promise};
    if (waitForPrevious) co_await previous;
    co_return co_await loadOrComposeNow(now);
}

QCoro::Task<ChallengeView> DailyChallengeService::loadOrComposeNow(Instant now) {
    const AppSettings settings = co_await progress_->ensureSettings(now);
    // An unfinished session wins without a look at its day, so one left from an earlier day is
    // continued before a new one is composed.
    if (auto active = co_await progress_->activeSession()) co_return co_await view(*active);
    // A session completed on Monday evening is still found at 02:00 on Tuesday, because that hour
    // has Monday's key; from 04:00 on a new one can be composed.
    if (auto done = co_await progress_->completedSessionForDay(studyDayKey(now)))
        co_return co_await view(*done);
    co_return co_await compose(now, settings);
}

QCoro::Task<ChallengeView> DailyChallengeService::compose(Instant now, AppSettings settings) {
    const DailyLimits limits = dailyLimitsFor(settings.dailyMinutes);
    const QList<KanaEntry> scopeEntries = kanaScopeEntries(settings.kanaScope);
    const QSet<QString> introducedKana = co_await progress_->introducedKanaKeys();

    std::optional<QSet<QString>> allowedKana;
    // For the full scope the set stays unset, so no list of allowed kana is passed on; otherwise
    // due cards are asked for with the literals in scope.
    if (settings.kanaScope != KanaScope::all) {
        QSet<QString> allowed;
        for (const auto &e : scopeEntries) allowed.insert(e.literal);
        allowedKana = std::move(allowed);
    }
    const QList<CardRecord> due = co_await progress_->dueCards(now, limits.dueCards, allowedKana);

    bool scopeIntroduced = true;
    QList<KanaEntry> newKana;
    for (const auto &e : scopeEntries) {
        if (introducedKana.contains(e.literal)) continue;
        // Set for every kana not yet introduced, even beyond the daily limit. With 8 left and a
        // limit of 5, five are taken and new kanji still wait, since they need the whole scope
        // introduced.
        scopeIntroduced = false;
        if (newKana.size() < limits.newKana) newKana.append(e);
    }

    QList<KanjiData> newKanji;
    QSet<QString> workingVocab;
    if (scopeIntroduced && limits.newKanji > 0) {
        const QSet<QString> introducedKanji = co_await progress_->introducedKanjiLiterals();
        workingVocab = co_await progress_->introducedVocabIds();
        newKanji = content_->newKanjiCandidatesForTarget(introducedKanji, limits.newKanji,
                                                         settings.targetLevel);
    }

    ItemList list;
    for (const auto &card : due) list.add(card.type, card.elementKey, SessionOrigin::review);

    for (qsizetype start = 0; start < newKana.size();) {
        qsizetype end = start + 1;
        // A run is a longest stretch of new kana of one row, whatever their system: the last
        // hiragana left and the first katakana left may share a row and form one run.
        while (end < newKana.size() && newKana[end].row == newKana[start].row) ++end;
        // Presentations of the whole run come before its questions. Three new kana of one row,
        // each with its own sound, give 3 presentations and then 3 × 2 questions, 9 items in all.
        for (qsizetype i = start; i < end; ++i)
            list.add(CardType::kanaPresentation, newKana[i].literal, SessionOrigin::newItem);
        for (qsizetype i = start; i < end; ++i) {
            list.addNew(CardType::kanaReading, newKana[i].literal, now);
            if (hasOwnSound(newKana[i])) list.addNew(CardType::soundToKana, newKana[i].literal, now);
        }
        // The next run begins where this one ended; end is at least start + 1, so the loop always
        // advances.
        start = end;
    }

    for (const auto &kanji : newKanji) {
        list.addNew(CardType::kanjiMeaning, kanji.literal, now);
        list.addNew(CardType::kanjiReading, kanji.literal, now);
        list.addNew(CardType::meaningToKanji, kanji.literal, now);
        const QList<VocabData> words =
            content_->newVocabForKanji(workingVocab, kanji.literal, settings.targetLevel);
        for (const auto &word : words) {
            // Added at once, so a word that also belongs to a later kanji of this session is not
            // introduced twice. A kanji with two new words gives 3 + 2 × 2 = 7 items.
            workingVocab.insert(word.id);
            list.addNew(CardType::vocabReading, word.id, now);
            list.addNew(CardType::vocabMeaning, word.id, now);
        }
    }

    // Must be read before the items are moved into the call below.
    const bool empty = list.items().isEmpty();
    const SessionRecord session = co_await progress_->createSessionWithCards(
        studyDayKey(now), std::move(list.items()), list.cards(), now);
    // With nothing to study the session is closed at once. It does not stay active, and later
    // loads on the same study day find it as the completed one.
    if (empty) co_await progress_->markSessionCompleted(session.id, now);
    co_return co_await view(session);
}

QCoro::Task<ChallengeView> DailyChallengeService::view(SessionRecord session) {
    QList<SessionItemRecord> items = co_await progress_->sessionItems(session.id);
    ChallengeView result;
    // Counted from the stored items before they are moved to the factory, so an item that gets no
    // card still counts.
    for (const auto &item : items) {
        if (item.origin == SessionOrigin::review) ++result.dueCount;
        else if (item.type != CardType::kanaPresentation) ++result.newCount;
    }
    result.cards = co_await factory_.build(std::move(items));
    result.session = std::move(session);
    co_return result;
}

}  // namespace mirelto
