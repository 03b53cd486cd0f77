/*
 * Turns the asynchronous state of one kanji's page into the values a screen binds to, and writes
 * the learner's suggested meanings. A literal and a live host lead to a subscription. Each
 * notification runs `update`, which maps the provider's state to loading, error, not found or data
 * and rebuilds the page map from the data. A save runs as a detached coroutine that may outlive
 * the page, then invalidates the provider, so the new suggestion comes back along the same reading
 * path. `keepOnReload_` links the two: it is set before an invalidation the page asked for, and
 * cleared once a result is in.
 */
#include "features/kanji_detail/kanji_detail_screen_vm.h"

#include "app/providers/app_providers.h"
#include "app/snack_bar.h"
#include "data/progress/progress_repository.h"
#include "domain/meaning_display.h"
#include "features/strokes/kanji_strokes.h"

#include <QCoro/QCoroFuture>
#include <QDebug>

namespace mirelto {

namespace {

QString statusLabel(KanjiStudyStatus s) {
    switch (s) {
    case KanjiStudyStatus::newCard: return QStringLiteral("Nuovo");
    case KanjiStudyStatus::learning: return QStringLiteral("In studio");
    case KanjiStudyStatus::consolidated: return QStringLiteral("Consolidato");
    }
    // Reached only by a value outside the three cases, which gives an empty label.
    return {};
}

QString readingsLine(const QStringList &readings) {
    return readings.isEmpty() ? QStringLiteral("Nessuna lettura") : readings.join(QStringLiteral("・"));
}

QVariantMap vocabModel(const VocabExample &v) {
    const MeaningDisplay md = vocabMeaningDisplay(v.vocab.glossesEn, v.vocab.glossesIt);
    QVariantMap m{{QStringLiteral("id"), v.vocab.id},
                  {QStringLiteral("written"), v.vocab.written},
                  {QStringLiteral("reading"), v.vocab.reading},
                  {QStringLiteral("level"), v.vocab.jlpt},
                  {QStringLiteral("meanings"), md.meanings},
                  {QStringLiteral("english"), md.language == MeaningLanguage::english},
                  {QStringLiteral("hasSentence"), v.sentence.has_value()}};
    // The four sentence keys exist only when there is a sentence, so a reader of the map has to
    // look at `hasSentence` first. A reading made only of blanks becomes an empty string.
    if (v.sentence) {
        const SentenceData &s = *v.sentence;
        m.insert(QStringLiteral("sentence"), s.ja);
        m.insert(QStringLiteral("sentenceReading"),
                 s.reading && !s.reading->trimmed().isEmpty() ? *s.reading : QString());
        m.insert(QStringLiteral("sentenceEnglish"), !s.hasItalian());
        m.insert(QStringLiteral("translation"), s.translation());
    }
    return m;
}

}  // namespace

QVariantMap kanjiDetailPageModel(const KanjiDetailPageData &d) {
    const KanjiData &k = d.kanji;
    const MeaningDisplay md = kanjiMeaningDisplay(k.meaningsEn, k.meaningsIt, k.meaningsItStatus);
    const KanjiStudyInfo info = d.studyInfo();
    QVariantList vocab;
    for (const VocabExample &v : d.vocabulary) vocab << vocabModel(v);
    QVariantMap m{{QStringLiteral("literal"), k.literal},
                  {QStringLiteral("strokes"), strokeDataToVariantList(d.strokes)},
                  {QStringLiteral("hasStrokes"), !d.strokes.isEmpty()},
                  {QStringLiteral("meanings"), md.meanings},
                  {QStringLiteral("english"), md.language == MeaningLanguage::english},
                  {QStringLiteral("draft"), md.isDraft},
                  {QStringLiteral("level"), k.jlpt},
                  {QStringLiteral("strokeCount"), k.strokes},
                  {QStringLiteral("on"), readingsLine(k.onReadings)},
                  {QStringLiteral("kun"), readingsLine(k.kunReadings)},
                  {QStringLiteral("components"), k.components},
                  {QStringLiteral("hasSuggestion"), d.suggestion.has_value()},
                  {QStringLiteral("statusLabel"), statusLabel(info.status)},
                  {QStringLiteral("consolidated"), info.status == KanjiStudyStatus::consolidated},
                  {QStringLiteral("nextReview"), info.nextDue ? mediumDateText(*info.nextDue) : QString()},
                  {QStringLiteral("hasStamp"), d.stamp.has_value()},
                  {QStringLiteral("vocabulary"), vocab}};
    if (d.suggestion) {
        // Works on a copy, as the record is const: a stored "acqua;fiume" is shown as "acqua,
        // fiume".
        m.insert(QStringLiteral("suggestion"), QString(d.suggestion->meanings).replace(QLatin1Char(';'), QStringLiteral(", ")));
        const QString note = d.suggestion->note.value_or(QString());
        m.insert(QStringLiteral("suggestionNote"), note.trimmed().isEmpty() ? QString() : note);
    }
    if (d.stamp) {
        m.insert(QStringLiteral("stampLiteral"), d.stamp->literal);
        m.insert(QStringLiteral("stampDate"), compactDateText(d.stamp->obtainedAt));
    }
    return m;
}

// `save` holds its own reference to this flag, so a write still running can learn that the page is
// gone without touching the object.
KanjiDetailVm::~KanjiDetailVm() { *alive_ = false; }

// The old data is dropped at once, so the dialog's texts can't come from the previous kanji.
// Without a live host only the change is announced, and the subscription waits for `attach`.
void KanjiDetailVm::setLiteral(const QString &l) {
    if (l == literal_) return;
    literal_ = l;
    data_.reset();
    if (live()) subscribe();
    else emit changed();
}

void KanjiDetailVm::attach() { subscribe(); }

void KanjiDetailVm::subscribe() {
    // A keep request made for the previous literal must not hold its page on screen while the new
    // one loads.
    keepOnReload_ = false;
    sub_ = container().listen(kanjiDetailPageProvider(literal_), [this] {
        if (live()) update();
    });
    // The state may already hold a result, so it is read now instead of waiting for the first
    // notification.
    update();
}

// Reads the state afresh, so it can run at any time. After a retry from the error view, the
// loading state returns early and the error stays until the result arrives; with the flag unset,
// the same state switches to the loading view.
void KanjiDetailVm::update() {
    const auto s = container().state(kanjiDetailPageProvider(literal_));
    if (s.isLoading) {
        // A reload we asked for (retry, a saved suggestion) keeps what is shown; any other
        // (a changed setting) shows the loading view again.
        if (keepOnReload_ && status_ != ScreenStatus::Loading) return;
        status_ = ScreenStatus::Loading;
        emit changed();
        return;
    }
    keepOnReload_ = false;
    if (s.hasError()) {
        status_ = ScreenStatus::Error;
        errorText_ = s.errorText();
    } else if (s.value && *s.value) {
        status_ = ScreenStatus::Data;
        errorText_.clear();
        data_ = **s.value;
        page_ = kanjiDetailPageModel(*data_);
    } else {
        status_ = ScreenStatus::NotFound;
        data_.reset();
    }
    emit changed();
}

QString KanjiDetailVm::suggestMeanings() const { return data_ ? initialSuggestionText(*data_) : QString(); }

QString KanjiDetailVm::suggestNote() const {
    return data_ && data_->suggestion ? data_->suggestion->note.value_or(QString()) : QString();
}

void KanjiDetailVm::back() {
    if (live()) router().back(QStringLiteral("/today"));
}

void KanjiDetailVm::retry() {
    if (!live()) return;
    keepOnReload_ = true;
    container().invalidate(kanjiDetailPageProvider(literal_));
}

// An empty return means only that the input was accepted. The outcome of the write is told later
// by the snack bar.
QString KanjiDetailVm::saveSuggestion(const QString &meanings, const QString &note) {
    const std::optional<SuggestionInput> input = parseSuggestionInput(meanings, note);
    if (!input) return QStringLiteral("Scrivi almeno un significato.");
    if (live()) save(*input);
    return {};
}

// The task is started and dropped by `saveSuggestion`, so it catches its own failures: no caller
// is left to receive them.
QCoro::Task<void> KanjiDetailVm::save(SuggestionInput input) {
    // Everything the write needs is copied: the page may close while it runs.
    std::shared_ptr<bool> alive = alive_;
    const QString literal = literal_;
    QPointer<AppHost> host = host_;
    try {
        rx::Container &c = host->container();
        std::shared_ptr<ProgressRepository> repo = co_await c.future(progressRepositoryProvider);
        // The host may have gone during the wait, so it is tested again after each one before it
        // is used.
        if (!host || c.disposed()) co_return;
        const Instant now = host->container().read(clockProvider)();
        co_await repo->saveSuggestedMeaning(literal, input.meanings, input.note, now);
        if (!host || host->container().disposed()) co_return;
        // The flag is raised before the invalidation, so the reload already finds it. If the page
        // has moved on to another literal it stays untouched, while the kanji that was saved is
        // still invalidated.
        if (*alive && literal == literal_) keepOnReload_ = true;
        host->container().invalidate(kanjiDetailPageProvider(literal));
        if (*alive) host->snackBar().show(QStringLiteral("Suggerimento salvato."), 4000);
    } catch (...) {
        qDebug().noquote() << QStringLiteral("Suggerimento non salvato per ") + literal + QStringLiteral(": ") +
                                  rx::exceptionText(std::current_exception());
        if (*alive && host) host->snackBar().show(QStringLiteral("Qualcosa è andato storto."), 4000);
    }
}

}  // namespace mirelto
