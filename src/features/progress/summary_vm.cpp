/*
 * Maps the summary provider's asynchronous value to the status, error text and data that the
 * summary screen reads. attach() follows the provider, and update() rebuilds all three from its
 * current state. The actions leave those fields alone: they invalidate providers or navigate, and
 * a fresh value comes back through update().
 */
#include "features/progress/summary_vm.h"

#include "features/challenge/day_invalidation.h"
#include "features/stamps/new_stamp_items.h"

namespace mirelto {

QString kanaCompletedText(KanaScope scope) {
    return scope == KanaScope::katakana
               ? QStringLiteral("Hai visto tutti i katakana: da domani arrivano i primi kanji N5.")
               : QStringLiteral("Hai visto tutti i kana: da domani arrivano i primi kanji N5.");
}

QVariantList stampItems(const QList<StampRecord> &stamps) { return newStampItems(stamps); }

SummaryModel summaryModel(const SummaryData &d) {
    return {.reviewed = d.reviewedCount,
            .newCount = d.newCount,
            .correct = d.correctCount,
            .kanaCompleted = d.kanaCompleted,
            .kanaText = kanaCompletedText(d.kanaScope),
            .stamps = stampItems(d.stamps)};
}

void SummaryVm::attach() {
    follow(summaryProvider, [this] { update(); });
    // Fills the fields from the state the provider holds now, without waiting for its next change.
    update();
}

void SummaryVm::update() {
    const rx::AsyncValue<std::optional<SummaryData>> s = container().state(summaryProvider);
    ScreenStatus status = ScreenStatus::Loading;
    QString error;
    SummaryModel data;
    if (s.isLoading) {
        status = ScreenStatus::Loading;
    } else if (s.hasError()) {
        status = ScreenStatus::Error;
        error = s.errorText();
    } else if (s.value && !*s.value) {
        // The outer optional says whether the provider has a value, the inner one whether there is
        // a summary to show.
        status = ScreenStatus::Empty;
    } else if (s.value) {
        status = ScreenStatus::Data;
        data = summaryModel(**s.value);
    }
    // A report that changes nothing on screen ends here, so the bindings are not evaluated again.
    if (status == status_ && error == errorText_ && data == data_) return;
    status_ = status;
    errorText_ = error;
    data_ = data;
    emit changed();
}

void SummaryVm::retry() {
    if (live()) container().invalidate(summaryProvider);
}

void SummaryVm::playFinalRound() {
    if (live()) router().push(QStringLiteral("/today/summary/final-round"));
}

void SummaryVm::backToToday() {
    if (!live()) return;
    // Comes before the navigation, so the Today screen does not open on the old day's data.
    invalidateTodayData(container());
    router().go(QStringLiteral("/today"));
}

}  // namespace mirelto
