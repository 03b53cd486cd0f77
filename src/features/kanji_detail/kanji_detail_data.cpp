/*
 * Loads what the detail page of one kanji shows and converts its texts. The page provider waits
 * for both repositories and the settings, then readKanjiDetailPage() looks up the kanji first and
 * the rest after it. Suggested meanings have two forms: parseSuggestionInput() joins them with ";"
 * for storage, and initialSuggestionText() turns that into ", " for editing.
 */
#include "features/kanji_detail/kanji_detail_data.h"

#include "app/providers/app_providers.h"
#include "data/content/content_repository.h"
#include "data/progress/progress_repository.h"
#include "domain/meaning_display.h"
#include "l10n/date_formats.h"

#include <QCoro/QCoroFuture>
#include <QLocale>
#include <QRegularExpression>

namespace mirelto {

// Computed from the cards at each call and not stored, so it can't drift from them.
KanjiStudyInfo KanjiDetailPageData::studyInfo() const {
    QList<CardState> states;
    states.reserve(cards.size());
    for (const CardRecord &c : cards) states << c.state;
    return kanjiStudyInfo(states);
}

// The parameters are taken by value because a coroutine can outlive its caller's arguments; the
// copies stay in its frame across every co_await.
QCoro::Task<std::optional<KanjiDetailPageData>> readKanjiDetailPage(std::shared_ptr<ContentRepository> content,
                                                                    std::shared_ptr<ProgressRepository> progress,
                                                                    QString literal, int targetLevel) {
    std::optional<KanjiData> kanji = content->kanji(literal);
    // An unknown literal ends here without a value and before any progress is read, which keeps it
    // distinct from a failed load.
    if (!kanji) co_return std::nullopt;
    KanjiDetailPageData data;
    data.kanji = std::move(*kanji);
    data.strokes = content->strokes(literal);
    data.vocabulary = content->vocabWithExampleForKanji(literal, targetLevel);
    data.cards = co_await progress->cardsForKanji(literal);
    data.suggestion = co_await progress->suggestedMeaning(literal);
    data.stamp = co_await progress->stamp(literal);
    co_return data;
}

const rx::FutureProviderFamily<QString, std::optional<KanjiDetailPageData>> kanjiDetailPageProvider(
    QStringLiteral("kanjiDetailPageProvider"),
    [](rx::Ref ref, QString literal) -> QCoro::Task<std::optional<KanjiDetailPageData>> {
        // All three are watched before the first co_await, so their loads can overlap; watching
        // each just before awaiting it would run them in turn.
        auto contentFuture = ref.watch(contentRepositoryProvider);
        auto progressFuture = ref.watch(progressRepositoryProvider);
        auto settingsFuture = ref.watch(settingsProvider);
        std::shared_ptr<ContentRepository> content = co_await contentFuture;
        std::shared_ptr<ProgressRepository> progress = co_await progressFuture;
        const AppSettings settings = co_await settingsFuture;
        co_return co_await readKanjiDetailPage(content, progress, literal, settings.targetLevel);
    },
    rx::Lifetime::autoDispose);

// Splits at commas and semicolons, trims and drops empty parts: "sole, ; giorno" becomes
// "sole;giorno", while " , ;" leaves nothing and returns no value. A blank note isn't set.
std::optional<SuggestionInput> parseSuggestionInput(const QString &meanings, const QString &note) {
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    QStringList parts;
    for (const QString &part : meanings.split(separators)) {
        const QString t = part.trimmed();
        if (!t.isEmpty()) parts << t;
    }
    if (parts.isEmpty()) return std::nullopt;
    SuggestionInput input;
    input.meanings = parts.join(QLatin1Char(';'));
    const QString n = note.trimmed();
    if (!n.isEmpty()) input.note = n;
    return input;
}

QString initialSuggestionText(const KanjiDetailPageData &data) {
    // A saved suggestion goes before the dictionary meanings. replace() works in place, hence the
    // copy of the const data: "sole;giorno" becomes "sole, giorno", which parses back to the same
    // parts.
    if (data.suggestion) return QString(data.suggestion->meanings).replace(QLatin1Char(';'), QStringLiteral(", "));
    const MeaningDisplay md =
        kanjiMeaningDisplay(data.kanji.meaningsEn, data.kanji.meaningsIt, data.kanji.meaningsItStatus);
    return md.meanings.join(QStringLiteral(", "));
}

// The instant is converted to local time before its date is taken, since near midnight the date
// depends on the zone. The fixed locale gives Italian names whatever the system language, as in
// "lun 3 mar".
QString mediumDateText(Instant t) {
    return QLocale(QLocale::Italian, QLocale::Italy).toString(toLocalDateTime(t).date(), QStringLiteral("ddd d MMM"));
}

QString compactDateText(Instant t) { return italianCompactDate(t); }

}  // namespace mirelto
