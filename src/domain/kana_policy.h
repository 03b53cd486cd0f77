#pragma once

#include "domain/kana_scope.h"
#include "domain/kana_table.h"
#include "domain/random_source.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>

#include <array>

namespace mirelto {

// Sound group of a kana: plain, voiced or semi-voiced, combined.
enum class KanaSoundGroup { base, dakuten, composed };
KanaSoundGroup kanaSoundGroup(KanaType type);
inline KanaSoundGroup kanaSoundGroup(const KanaEntry &e) { return kanaSoundGroup(e.type); }

// The five reading rules of the kana rules screen; member names are part of its keys.
enum class KanaRuleTopic { voiced, composed, sokuon, longVowel, nasal };
inline constexpr std::array kAllKanaRuleTopics = {KanaRuleTopic::voiced, KanaRuleTopic::composed,
                                                  KanaRuleTopic::sokuon, KanaRuleTopic::longVowel,
                                                  KanaRuleTopic::nasal};
QString kanaRuleTopicName(KanaRuleTopic t);  // "longVowel"

// Two kana that learners confuse by shape; the relation is symmetric.
struct SimilarKanaPair {
    QString a;
    QString b;
    bool operator==(const SimilarKanaPair &) const = default;
};
// The look-alike pairs with their voiced and semi-voiced counterparts (51 pairs, no repeats).
const QList<SimilarKanaPair> &similarKanaPairs();
// The partners of a literal, in kana-table order; empty when it has none.
QList<KanaEntry> similarKanaFor(QStringView literal);

// The options of a sound-to-kana question: the target and up to three distractors of its
// system that share no accepted romaji with it, shuffled with `random`. Distractors come from
// the look-alikes, then the target's row, then its sound group (introduced kana first).
QList<KanaEntry> soundToKanaOptions(const QSet<QString> &introducedKeys, RandomSource &random,
                                    const KanaEntry &target);

// The kana still to learn for a scope: none, the 104 katakana, or all 208 (hiragana first).
QList<KanaEntry> kanaScopeEntries(KanaScope scope);

}  // namespace mirelto
