/*
 * Turns the collection from stampsCollectionProvider into the strings and tile models the stamps
 * screen binds to. StampsScreenVm::attach() follows the provider, and update() maps its state to a
 * status, a progress text and two group lists, replaced together under one signal. The group
 * builders go through tilesOf() and stampTileModel(), so dates and labels reach QML as finished
 * strings. User actions go back out as a route or as an invalidation of the provider.
 */
#include "features/stamps/stamps_screen_vm.h"

#include "app/router/route_table.h"
#include "features/stamps/stamp_labels.h"
#include "l10n/date_formats.h"

namespace mirelto {

namespace {

QList<StampTileModel> tilesOf(const QList<StampRecord> &stamps) {
    QList<StampTileModel> out;
    out.reserve(stamps.size());
    for (const StampRecord &s : stamps) out << stampTileModel(s);
    return out;
}

}  // namespace

StampTileModel stampTileModel(const StampRecord &stamp) {
    const AppLocalizations &l10n = AppLocalizations::of();
    const QString date = italianCompactDate(stamp.obtainedAt);
    return {stamp.literal, stampGlyph(stamp), stampObtainedSemanticLabel(l10n, stamp, date),
            l10n.stampsItemTooltip(stampName(l10n, stamp), date)};
}

QList<StampGroupModel> stampKanaGroupModels(const StampsCollection &c) {
    const AppLocalizations &l10n = AppLocalizations::of();
    QList<StampGroupModel> out;
    for (const StampsKanaGroup &g : c.kanaGroups)
        out << StampGroupModel{QStringLiteral("stamps.kana.") + kanaSystemName(g.system),
                               kanaSystemLabel(l10n, g.system),
                               l10n.stampsLevelCount(static_cast<int>(g.stamps.size()), g.total),
                               QStringLiteral("Nessun timbro ancora per queste righe."),
                               tilesOf(g.stamps)};
    return out;
}

QList<StampGroupModel> stampLevelGroupModels(const StampsCollection &c) {
    const AppLocalizations &l10n = AppLocalizations::of();
    QList<StampGroupModel> out;
    for (const StampsLevelGroup &g : c.levelGroups)
        out << StampGroupModel{QStringLiteral("stamps.level.") + QString::number(g.level),
                               QStringLiteral("N") + QString::number(g.level),
                               l10n.stampsLevelCount(static_cast<int>(g.stamps.size()), g.total),
                               QStringLiteral("Nessun timbro ancora in questo livello."),
                               tilesOf(g.stamps)};
    return out;
}

QString stampLocation(const QString &literal) {
    // Kana row keys are tried first; any other literal is taken as a kanji, so none is rejected
    // here.
    if (const auto row = kanaRowStampInfoForKey(literal))
        return QStringLiteral("/kana?system=") + kanaSystemName(row->system);
    return kanjiDetailLocation(literal);
}

void StampsScreenVm::attach() {
    follow(stampsCollectionProvider, [this] { update(); });
    update();
}

void StampsScreenVm::update() {
    const rx::AsyncValue<StampsCollection> s = container().state(stampsCollectionProvider);
    ScreenStatus status = ScreenStatus::Loading;
    QString error;
    QString total;
    QList<StampGroupModel> kana, levels;
    // An error counts only once loading has ended, so a retry can leave the error state while the
    // provider loads. A value still held during a reload stays on show; with neither, the status
    // remains Loading.
    if (s.hasError() && !s.isLoading) {
        status = ScreenStatus::Error;
        error = s.errorText();
    } else if (s.value) {
        const StampsCollection &c = *s.value;
        // With kana groups present the cards are shown even at zero stamps, each with its own
        // emptyText.
        if (c.obtained() == 0 && !c.showKana()) {
            status = ScreenStatus::Empty;
        } else {
            status = ScreenStatus::Data;
            total = AppLocalizations::of().stampsProgress(c.obtained(), c.total());
            kana = stampKanaGroupModels(c);
            levels = stampLevelGroupModels(c);
        }
    }
    // All five fields share changed(), so an unchanged result returns here to spare every binding
    // a needless evaluation.
    if (status == status_ && error == errorText_ && total == totalText_ && kana == kanaGroups_ &&
        levels == levelGroups_)
        return;
    status_ = status;
    errorText_ = error;
    totalText_ = total;
    kanaGroups_ = kana;
    levelGroups_ = levels;
    emit changed();
}

void StampsScreenVm::open(const QString &literal) {
    if (live()) router().push(stampLocation(literal));
}

void StampsScreenVm::back() {
    if (live()) router().back(QStringLiteral("/today"));
}

void StampsScreenVm::retry() {
    if (live()) container().invalidate(stampsCollectionProvider);
}

}  // namespace mirelto
