/*
 * Words a stamp for the screens, as the character on the seal, a visible name or an announced
 * label. Each stamp function looks the literal up as a kana-row key and builds its text from the
 * row found, or from the literal itself when the lookup finds none.
 */
#include "features/stamps/stamp_labels.h"

namespace mirelto {

QString stampGlyph(const StampRecord &stamp) {
    const auto row = kanaRowStampInfoForKey(stamp.literal);
    return row ? row->displayLiteral() : stamp.literal;
}

QString stampName(const AppLocalizations &messages, const StampRecord &stamp) {
    const auto row = kanaRowStampInfoForKey(stamp.literal);
    if (!row) return stamp.literal;
    return row->rowText() + QStringLiteral(" (") + kanaSystemLabel(messages, row->system) +
           QStringLiteral(")");
}

QString stampSemanticLabel(const AppLocalizations &messages, const StampRecord &stamp) {
    const auto row = kanaRowStampInfoForKey(stamp.literal);
    if (!row) return messages.semStamp(stamp.literal);
    return messages.semKanaRowStamp(row->rowText(), kanaSystemLabel(messages, row->system));
}

// The date goes into the sentence exactly as passed, so the caller has to format it first.
QString stampObtainedSemanticLabel(const AppLocalizations &messages, const StampRecord &stamp,
                                   const QString &date) {
    const auto row = kanaRowStampInfoForKey(stamp.literal);
    if (!row) return messages.semStampObtained(stamp.literal, date);
    return messages.semKanaRowStampObtained(row->rowText(), kanaSystemLabel(messages, row->system),
                                            date);
}

// Any value other than hiragana reads as Katakana, so a further system would need a branch of its
// own.
QString kanaSystemLabel(const AppLocalizations &, KanaSystem system) {
    return system == KanaSystem::hiragana ? QStringLiteral("Hiragana") : QStringLiteral("Katakana");
}

}  // namespace mirelto
