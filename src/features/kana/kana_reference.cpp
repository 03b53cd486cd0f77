/*
 * Supplies the data of the kana table and the rules screen and shapes it into the nested lists and
 * maps that the view models publish. Study infos come from the progress repository, strokes and
 * example words from the content repository. kanaTableSections() joins the fixed kana grids with
 * the study infos, and kanaRuleSections() joins the rule texts with the picked words.
 * kanaRuleExampleForms() is the list both ends share: it decides which words are queried, which
 * rules appear and in what order.
 */
#include "features/kana/kana_reference.h"

#include "app/providers/app_providers.h"
#include "data/content/content_repository.h"
#include "data/progress/progress_repository.h"
#include "domain/kana_table.h"
#include "domain/kana_text.h"
#include "domain/meaning_display.h"
#include "features/kanji_detail/kanji_detail_data.h"

#include <QVariantMap>

#include <QCoro/QCoroFuture>

#include <algorithm>

namespace mirelto {

namespace {

// The switch has no default, so a compiler that warns about unhandled enumerators can point to a
// missing label; the empty text after it covers a value outside the cases.
QString statusLabel(KanjiStudyStatus s) {
    switch (s) {
    case KanjiStudyStatus::newCard: return QStringLiteral("Nuovo");
    case KanjiStudyStatus::learning: return QStringLiteral("In studio");
    case KanjiStudyStatus::consolidated: return QStringLiteral("Consolidato");
    }
    return {};
}

QString sectionTitle(KanaSection s) {
    switch (s) {
    case KanaSection::base: return QStringLiteral("Kana di base");
    case KanaSection::voiced: return QStringLiteral("Dakuten e handakuten");
    case KanaSection::composed: return QStringLiteral("Sillabe composte");
    }
    return {};
}

// A kana missing from infos still gets a cell, built from a default KanjiStudyInfo. The number and
// the label of the status are taken from that one info, so they can't disagree. The fallback texts
// keep the other fields from being blank: alternatives a and b give "a, b", none gives "Nessuna".
QVariantMap cellModel(const KanaEntry &e, const QHash<QString, KanjiStudyInfo> &infos) {
    const auto it = infos.constFind(e.literal);
    const KanjiStudyInfo info = it == infos.cend() ? KanjiStudyInfo{} : *it;
    return {{QStringLiteral("literal"), e.literal},
            {QStringLiteral("romaji"), e.romaji},
            {QStringLiteral("alternatives"),
             e.alternatives.isEmpty() ? QStringLiteral("Nessuna") : e.alternatives.join(QStringLiteral(", "))},
            {QStringLiteral("status"), int(info.status)},
            {QStringLiteral("statusLabel"), statusLabel(info.status)},
            {QStringLiteral("nextReview"),
             info.nextDue ? mediumDateText(*info.nextDue) : QStringLiteral("Nessun ripasso programmato")}};
}

// Points at UTF-16 literals, which live as long as the program, so the table owns nothing and
// builds no QString at startup.
struct RuleText {
    KanaRuleTopic topic;
    const char16_t *title;
    const char16_t *body;
};

// Entries are looked up by topic, so their order here has no effect on the screen. A topic listed
// in kanaRuleExampleForms() needs an entry here, or its section has an empty title and body.
const RuleText kRuleTexts[] = {
    {KanaRuleTopic::voiced, u"Dakuten e handakuten",
     u"Il dakuten (゛) rende sonora una consonante: か diventa が, さ diventa ざ, た diventa だ, は diventa ば. "
     u"L'handakuten (゜) si usa solo sulla riga di は: は diventa ぱ."},
    {KanaRuleTopic::composed, u"Sillabe composte",
     u"Una ゃ, ゅ o ょ piccola si unisce alla sillaba prima e forma un solo suono: し + ゃ = しゃ, き + ょ = きょ, "
     u"ち + ゃ = ちゃ. La seconda sillaba si scrive più piccola."},
    {KanaRuleTopic::sokuon, u"La っ piccola",
     u"La っ piccola non si pronuncia da sola: raddoppia la consonante che segue. きって si legge kitte, "
     u"がっこう si legge gakkou."},
    {KanaRuleTopic::longVowel, u"Vocali lunghe e ー",
     u"In katakana il segno ー allunga la vocale prima: コーヒー si legge koohii. In hiragana la vocale lunga si "
     u"scrive con un'altra vocale: おかあさん, おおきい, がっこう."},
    {KanaRuleTopic::nasal, u"Il suono ん",
     u"ん ha un suono nasale e forma una sillaba da sola. Si scrive n, ma davanti a una vocale o a y diventa nn "
     u"oppure n': きんようび si scrive kinnyoubi o kin'youbi."},
};

}  // namespace


// The statuses depend on study progress, so they are not kept: with autoDispose a later visit to
// the table reads them again.
const rx::FutureProvider<QHash<QString, KanjiStudyInfo>> kanaStudyInfosProvider(
    QStringLiteral("kanaStudyInfosProvider"),
    [](rx::Ref ref) -> QCoro::Task<QHash<QString, KanjiStudyInfo>> {
        std::shared_ptr<ProgressRepository> progress = co_await ref.watch(progressRepositoryProvider);
        co_return co_await progress->kanaStudyInfos();
    },
    rx::Lifetime::autoDispose);

// Each kana string has its own entry. Strokes come from the content alone and don't change with
// the learner's progress, so a kept result stays right.
const rx::FutureProviderFamily<QString, QList<KanjiStrokeData>> kanaStrokesProvider(
    QStringLiteral("kanaStrokesProvider"),
    [](rx::Ref ref, QString kana) -> QCoro::Task<QList<KanjiStrokeData>> {
        std::shared_ptr<ContentRepository> content = co_await ref.watch(contentRepositoryProvider);
        co_return content->kanaStrokes(kana);
    },
    rx::Lifetime::keepAlive);

// The static list is built on first use, and the reference stays valid afterwards. A form may
// stand under two rules: がっこう is under voiced and sokuon, パン under voiced and nasal.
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

// The rules list 14 forms; がっこう and パン occur twice, which leaves 12. The contains() check keeps
// the order of first appearance, which collecting into a QSet would lose.
QStringList distinctKanaRuleForms() {
    QStringList out;
    for (const auto &[topic, forms] : kanaRuleExampleForms())
        for (const QString &f : forms)
            if (!out.contains(f)) out << f;
    return out;
}

// The smallest pair (rank, id) wins, with rank compared first: 0 for a word written as the form, 1
// for one that is just read that way. For きって, a word written きって with id 90 beats 切手 with id 5,
// since (0, 90) < (1, 5). With unique ids the order of words therefore has no effect on the
// result.
QMap<QString, KanaRuleExampleData> pickKanaRuleExamples(const QStringList &forms, const QList<VocabData> &words) {
    QMap<QString, KanaRuleExampleData> out;
    for (const QString &form : forms) {
        // Points into words, which isn't changed during the loop; the map entry receives a copy,
        // so the result doesn't depend on the list's lifetime.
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
        // One list feeds both the query and the pick, so no form is looked for that wasn't asked
        // of the content. The set serves the query, the list the pick.
        const QSet<QString> set(forms.cbegin(), forms.cend());
        co_return pickKanaRuleExamples(forms, content->vocabN5ByForms(set));
    },
    rx::Lifetime::autoDispose);

QVariantList kanaTableSections(KanaSystem system, const QHash<QString, KanjiStudyInfo> &infos) {
    QVariantList sections;
    for (KanaSection section : kAllKanaSections) {
        QVariantList rows;
        for (const KanaGridRow &row : kanaGridRows(system, section)) {
            QVariantList cells;
            // An empty grid place becomes a null QVariant instead of being dropped, so the cells
            // after it keep their column: や, gap, ゆ gives three cells with null in the middle.
            for (const std::optional<KanaEntry> &cell : row.cells)
                cells << (cell ? QVariant(cellModel(*cell, infos)) : QVariant());
            rows << QVariantMap{{QStringLiteral("cells"), cells}};
        }
        sections << QVariantMap{{QStringLiteral("title"), sectionTitle(section)},
                                {QStringLiteral("key"), kanaSectionName(section)},
                                {QStringLiteral("rows"), rows}};
    }
    return sections;
}

// Every rule keeps its section even when none of its words was found; title and body are then
// shown with an empty examples list.
QVariantList kanaRuleSections(const QMap<QString, KanaRuleExampleData> &examples) {
    QVariantList out;
    for (const auto &[topic, forms] : kanaRuleExampleForms()) {
        QVariantList list;
        for (const QString &form : forms) {
            const auto it = examples.constFind(form);
            if (it == examples.cend()) continue;
            const VocabData &w = it->word;
            const MeaningDisplay md = vocabMeaningDisplay(w.glossesEn, w.glossesIt);
            // The written form is filled in only when it adds something: コーヒー written as such
            // leaves it empty, while 学校 picked for がっこう gives 学校. A form without a romaji
            // conversion gets an empty text.
            list << QVariantMap{{QStringLiteral("form"), form},
                                {QStringLiteral("romaji"), kanaToRomaji(form).value_or(QString())},
                                {QStringLiteral("written"), w.written != form ? w.written : QString()},
                                {QStringLiteral("meanings"), md.meanings},
                                {QStringLiteral("english"), md.language == MeaningLanguage::english}};
        }
        QString title, body;
        // fromUtf16() gets no length, so it copies up to the literal's terminating zero.
        for (const RuleText &t : kRuleTexts)
            if (t.topic == topic) {
                title = QString::fromUtf16(t.title);
                body = QString::fromUtf16(t.body);
            }
        out << QVariantMap{{QStringLiteral("topic"), kanaRuleTopicName(topic)},
                           {QStringLiteral("title"), title},
                           {QStringLiteral("body"), body},
                           {QStringLiteral("examples"), list}};
    }
    return out;
}

}  // namespace mirelto
