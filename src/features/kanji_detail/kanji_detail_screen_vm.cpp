#include "features/kanji_detail/kanji_detail_screen_vm.h"

#include "app/providers/app_providers.h"
#include "data/content/content_repository.h"
#include "domain/meaning_display.h"

namespace mirelto {

void KanjiDetailVm::setLiteral(const QString &l) {
    if (l == literal_) return;
    literal_ = l;
    if (live()) update();
    else emit changed();
}

void KanjiDetailVm::attach() {
    follow(contentRepositoryProvider, [this] { update(); });
    update();
}

void KanjiDetailVm::update() {
    const auto repo = container().state(contentRepositoryProvider);
    QString status = QStringLiteral("loading");
    QString error;
    QVariantMap data;
    if (repo.hasError() && !repo.isLoading) {
        status = QStringLiteral("error");
        error = repo.errorText();
    } else if (repo.value && *repo.value) {
        try {
            const std::optional<KanjiData> k = (*repo.value)->kanji(literal_);
            if (!k) {
                status = QStringLiteral("notFound");
            } else {
                const MeaningDisplay md = kanjiMeaningDisplay(k->meaningsEn, k->meaningsIt, k->meaningsItStatus);
                status = QStringLiteral("data");
                data = {{QStringLiteral("literal"), k->literal},
                        {QStringLiteral("on"), k->onReadings.join(QStringLiteral("・"))},
                        {QStringLiteral("kun"), k->kunReadings.join(QStringLiteral("・"))},
                        {QStringLiteral("meanings"), md.meanings},
                        {QStringLiteral("english"), md.language == MeaningLanguage::english},
                        {QStringLiteral("draft"), md.isDraft},
                        {QStringLiteral("level"), k->jlpt},
                        {QStringLiteral("strokes"), k->strokes}};
            }
        } catch (...) {
            status = QStringLiteral("error");
            error = describeCurrentException();
        }
    }
    status_ = status;
    errorText_ = error;
    kanji_ = data;
    emit changed();
}

void KanjiDetailVm::back() {
    if (live()) router().back(QStringLiteral("/today"));
}

void KanjiDetailVm::retry() {
    if (live()) container().invalidate(contentRepositoryProvider);
}

}  // namespace mirelto
