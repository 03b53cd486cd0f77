#include "features/kana/kana_reference.h"

#include "app/providers/app_providers.h"
#include "data/content/content_repository.h"
#include "data/progress/progress_repository.h"

#include <QCoro/QCoroFuture>

#include <algorithm>

namespace mirelto {

const rx::FutureProvider<QHash<QString, KanjiStudyInfo>> kanaStudyInfosProvider(
    QStringLiteral("kanaStudyInfosProvider"),
    [](rx::Ref ref) -> QCoro::Task<QHash<QString, KanjiStudyInfo>> {
        std::shared_ptr<ProgressRepository> progress = co_await ref.watch(progressRepositoryProvider);
        co_return co_await progress->kanaStudyInfos();
    },
    rx::Lifetime::autoDispose);

const rx::FutureProviderFamily<QString, QList<KanjiStrokeData>> kanaStrokesProvider(
    QStringLiteral("kanaStrokesProvider"),
    [](rx::Ref ref, QString kana) -> QCoro::Task<QList<KanjiStrokeData>> {
        std::shared_ptr<ContentRepository> content = co_await ref.watch(contentRepositoryProvider);
        co_return content->kanaStrokes(kana);
    },
    rx::Lifetime::keepAlive);

const std::vector<std::pair<KanaRuleTopic, QStringList>> &kanaRuleExampleForms() {
    static const std::vector<std::pair<KanaRuleTopic, QStringList>> forms = {
        {KanaRuleTopic::voiced, {QStringLiteral("がっこう"), QStringLiteral("バス"), QStringLiteral("パン")}},
        {KanaRuleTopic::composed, {QStringLiteral("しゃしん"), QStringLiteral("きょう"), QStringLiteral("ちゃわん")}},
        {KanaRuleTopic::sokuon, {QStringLiteral("きって"), QStringLiteral("がっこう"), QStringLiteral("ちょっと")}},
        {KanaRuleTopic::longVowel, {QStringLiteral("コーヒー"), QStringLiteral("おかあさん"), QStringLiteral("おおきい")}},
        {KanaRuleTopic::nasal, {QStringLiteral("パン"), QStringLiteral("きんようび")}},
    };
    return forms;
}

QStringList distinctKanaRuleForms() {
    QStringList out;
    for (const auto &[topic, forms] : kanaRuleExampleForms())
        for (const QString &f : forms)
            if (!out.contains(f)) out << f;
    return out;
}

QMap<QString, KanaRuleExampleData> pickKanaRuleExamples(const QStringList &forms, const QList<VocabData> &words) {
    QMap<QString, KanaRuleExampleData> out;
    for (const QString &form : forms) {
        const VocabData *best = nullptr;
        auto rank = [&form](const VocabData &v) { return v.written == form ? 0 : 1; };
        for (const VocabData &v : words) {
            if (v.written != form && v.reading != form) continue;
            if (!best || std::make_pair(rank(v), v.id) < std::make_pair(rank(*best), best->id)) best = &v;
        }
        if (best) out.insert(form, {form, *best});
    }
    return out;
}

const rx::FutureProvider<QMap<QString, KanaRuleExampleData>> kanaRuleExamplesProvider(
    QStringLiteral("kanaRuleExamplesProvider"),
    [](rx::Ref ref) -> QCoro::Task<QMap<QString, KanaRuleExampleData>> {
        std::shared_ptr<ContentRepository> content = co_await ref.watch(contentRepositoryProvider);
        const QStringList forms = distinctKanaRuleForms();
        const QSet<QString> set(forms.cbegin(), forms.cend());
        co_return pickKanaRuleExamples(forms, content->vocabN5ByForms(set));
    },
    rx::Lifetime::autoDispose);

}  // namespace mirelto
