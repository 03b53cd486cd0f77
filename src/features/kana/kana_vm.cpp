#include "features/kana/kana_vm.h"

#include "app/router/router.h"
#include "domain/kana_table.h"
#include "domain/kana_text.h"
#include "domain/meaning_display.h"
#include "features/kanji_detail/kanji_detail_data.h"
#include "features/strokes/kanji_strokes.h"

namespace mirelto {

namespace {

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

QVariantMap cellModel(const KanaEntry &e, const QHash<QString, KanjiStudyInfo> &infos) {
    const auto it = infos.constFind(e.literal);
    const KanjiStudyInfo info = it == infos.cend() ? KanjiStudyInfo{} : *it;
    return {{QStringLiteral("literal"), e.literal},
            {QStringLiteral("romaji"), e.romaji},
            {QStringLiteral("alternatives"),
             e.alternatives.isEmpty() ? QStringLiteral("Nessuna") : e.alternatives.join(QStringLiteral(", "))},
            {QStringLiteral("status"), kanjiStudyStatusName(info.status)},
            {QStringLiteral("statusLabel"), statusLabel(info.status)},
            {QStringLiteral("nextReview"),
             info.nextDue ? mediumDateText(*info.nextDue) : QStringLiteral("Nessun ripasso programmato")}};
}

struct RuleText {
    KanaRuleTopic topic;
    const char16_t *title;
    const char16_t *body;
};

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

QVariantList kanaTableSections(KanaSystem system, const QHash<QString, KanjiStudyInfo> &infos) {
    QVariantList sections;
    for (KanaSection section : kAllKanaSections) {
        QVariantList rows;
        for (const KanaGridRow &row : kanaGridRows(system, section)) {
            QVariantList cells;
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

void KanaTableVm::setSystem(const QString &s) {
    const QString next = s == QLatin1String("katakana") ? s : QStringLiteral("hiragana");
    if (next == system_) return;
    system_ = next;
    if (live()) update();
    else emit changed();
}

void KanaTableVm::attach() {
    follow(kanaStudyInfosProvider, [this] { update(); });
    update();
}

void KanaTableVm::update() {
    const auto s = container().state(kanaStudyInfosProvider);
    if (s.isLoading) {
        status_ = QStringLiteral("loading");
    } else if (s.hasError()) {
        status_ = QStringLiteral("error");
        errorText_ = s.errorText();
    } else {
        status_ = QStringLiteral("data");
        sections_ = kanaTableSections(system_ == QLatin1String("katakana") ? KanaSystem::katakana : KanaSystem::hiragana,
                                      s.value.value_or(QHash<QString, KanjiStudyInfo>{}));
    }
    emit changed();
}

void KanaTableVm::retry() {
    if (live()) container().invalidate(kanaStudyInfosProvider);
}

void KanaTableVm::back() {
    if (live()) router().back(QStringLiteral("/today"));
}

void KanaTableVm::openRules() {
    if (live()) router().push(QStringLiteral("/kana/rules"));
}

void KanaStrokesVm::setCharacter(const QString &c) {
    if (c == character_) return;
    character_ = c;
    if (live()) subscribe();
    else emit changed();
}

void KanaStrokesVm::attach() { subscribe(); }

void KanaStrokesVm::subscribe() {
    if (character_.isEmpty()) return;
    sub_ = container().listen(kanaStrokesProvider(character_), [this] {
        if (live()) update();
    });
    update();
}

void KanaStrokesVm::update() {
    const auto s = container().state(kanaStrokesProvider(character_));
    if (s.isLoading && !s.hasValue()) {
        status_ = QStringLiteral("loading");
    } else if (s.hasError() || !s.value || s.value->isEmpty()) {
        status_ = QStringLiteral("none");
        strokes_.clear();
    } else {
        status_ = QStringLiteral("data");
        strokes_ = strokeDataToVariantList(*s.value);
    }
    emit changed();
}

QVariantList kanaRuleSections(const QMap<QString, KanaRuleExampleData> &examples) {
    QVariantList out;
    for (const auto &[topic, forms] : kanaRuleExampleForms()) {
        QVariantList list;
        for (const QString &form : forms) {
            const auto it = examples.constFind(form);
            if (it == examples.cend()) continue;
            const VocabData &w = it->word;
            const MeaningDisplay md = vocabMeaningDisplay(w.glossesEn, w.glossesIt);
            list << QVariantMap{{QStringLiteral("form"), form},
                                {QStringLiteral("romaji"), kanaToRomaji(form).value_or(QString())},
                                {QStringLiteral("written"), w.written != form ? w.written : QString()},
                                {QStringLiteral("meanings"), md.meanings},
                                {QStringLiteral("english"), md.language == MeaningLanguage::english}};
        }
        QString title, body;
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

void KanaRulesVm::attach() {
    follow(kanaRuleExamplesProvider, [this] { update(); });
    update();
}

void KanaRulesVm::update() {
    const auto s = container().state(kanaRuleExamplesProvider);
    if (s.isLoading && !s.hasValue()) {
        status_ = QStringLiteral("loading");
    } else if (s.hasError() && !s.isLoading) {
        status_ = QStringLiteral("error");
        errorText_ = s.errorText();
    } else if (s.value) {
        status_ = QStringLiteral("data");
        sections_ = kanaRuleSections(*s.value);
    }
    emit changed();
}

void KanaRulesVm::retry() {
    if (live()) container().invalidate(kanaRuleExamplesProvider);
}

void KanaRulesVm::back() {
    if (live()) router().back(QStringLiteral("/kana"));
}

void KanaRulesVm::openReadWord() {
    if (live()) router().push(QStringLiteral("/games/read-word"));
}

}  // namespace mirelto
