#pragma once

// What the kana table and the kana rules screen read: the learner's study status of every kana,
// the stroke paths of one kana character, and the N5 words that illustrate the reading rules.

#include "app/rx/rx.h"
#include "data/content/content_models.h"
#include "domain/kana_policy.h"
#include "domain/kanji_status.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <utility>
#include <vector>

namespace mirelto {

// Kana literal -> status and next due; a kana without kanaReading or soundToKana cards is absent.
extern const rx::FutureProvider<QHash<QString, KanjiStudyInfo>> kanaStudyInfosProvider;
// The strokes of one kana character; once loaded they stay for the program's life.
extern const rx::FutureProviderFamily<QString, QList<KanjiStrokeData>> kanaStrokesProvider;

// The example forms of each rule, in the screen's order.
const std::vector<std::pair<KanaRuleTopic, QStringList>> &kanaRuleExampleForms();
// Every form once, at its first place (12 forms).
QStringList distinctKanaRuleForms();

struct KanaRuleExampleData {
    QString form;
    VocabData word;
    bool operator==(const KanaRuleExampleData &) const = default;
};

// For each form, the loaded word written as the form (else read as it), lowest id first; a form
// without such a word has no entry.
QMap<QString, KanaRuleExampleData> pickKanaRuleExamples(const QStringList &forms, const QList<VocabData> &words);

// Form -> its example, from one query of the content.
extern const rx::FutureProvider<QMap<QString, KanaRuleExampleData>> kanaRuleExamplesProvider;

enum class KanaSystem;
// The three sections of one system for the kana table: each {title, key, rows: [{cells: [cell
// or null]}]}, a cell {literal, romaji, alternatives, status (KanjiStudyStatus as an int),
// statusLabel, nextReview}.
QVariantList kanaTableSections(KanaSystem system, const QHash<QString, KanjiStudyInfo> &infos);
// The five rules in order: {topic, title, body, examples: [{form, romaji, written, meanings,
// english}]}; forms without a word are left out.
QVariantList kanaRuleSections(const QMap<QString, KanaRuleExampleData> &examples);

}  // namespace mirelto
