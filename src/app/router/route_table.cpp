/*
 * Turns a location string into the stack of pages it stands for, parents first.
 * RouteTable::resolve checks the location, splits its path into decoded segments and tries the
 * top-level routes in order; matchRoute consumes segments and descends into children until none
 * are left. For example, "/today/summary/final-round" gives the pages "/today", "/today/summary"
 * and "/today/summary/final-round". The first full match wins, so the order of the table matters
 * where patterns overlap. The table itself is plain nested data and is not changed after
 * construction.
 */
#include "app/router/route_table.h"

#include <QUrl>
#include <QUrlQuery>

namespace mirelto {

namespace {

// Split first, then decode each segment, so an encoded "/" stays inside its segment.
QStringList segmentsOf(const QString &path) {
    QStringList out;
    // Empty parts are skipped, so "/today/" and "/today" give the same list and "/" gives an empty
    // one. "/kanji/a%2Fb" gives "kanji" and "a/b".
    for (const QString &s : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        out << QUrl::fromPercentEncoding(s.toUtf8());
    return out;
}

QString joinLocation(const QStringList &segments) {
    return QStringLiteral("/") + segments.join(QLatin1Char('/'));
}

// Matches `route` against the segments starting at `from`; fills `pages` on success.
bool matchRoute(const RouteDef &route, const QStringList &segs, qsizetype from,
                QStringList consumed, QVariantMap params, const QUrlQuery &query,
                std::vector<PageSpec> &pages) {
    // `consumed` and `params` are passed by value, so what a failed branch added never reaches its
    // siblings. `pages` is written only on the paths that return true.
    const QStringList own = segmentsOf(route.path);
    // Also guards the indexing below: past this point `from + i` stays inside `segs`.
    if (from + own.size() > segs.size()) return false;
    for (qsizetype i = 0; i < own.size(); ++i) {
        const QString &pattern = own[i];
        const QString &actual = segs[from + i];
        // A parameter accepts whatever segment stands in its place and is stored without the
        // colon: ":literal" against "a" sets "literal" to "a".
        if (pattern.startsWith(QLatin1Char(':'))) {
            params.insert(pattern.mid(1), actual);
        } else if (pattern != actual) {
            return false;
        }
        consumed << actual;
    }
    const qsizetype next = from + own.size();
    const bool isLeaf = next == segs.size();
    // The root route "/" matches only the root location itself.
    if (own.isEmpty() && !isLeaf) return false;

    PageSpec page;
    page.routeId = route.id;
    page.location = joinLocation(consumed);
    // The key is taken before the query is appended further down, so "/kana" and
    // "/kana?system=hiragana" have the same identity in the stack.
    page.pageKey = page.location;
    page.qmlFile = route.qmlFile;
    page.title = route.title;
    page.fallback = route.fallback;
    page.params = params;
    // Inserted after the path parameters, so a fixed argument replaces a path parameter of the
    // same name.
    for (auto it = route.arguments.cbegin(); it != route.arguments.cend(); ++it)
        page.params.insert(it.key(), it.value());

    if (isLeaf) {
        // Only the last page sees the query; parent pages get neither its values nor its text in
        // their location. An unknown "system" value sets no parameter but stays in the location.
        if (route.id == QLatin1String("kana")) {
            const QString system = kanaSystemParameter(query.queryItemValue(
                QStringLiteral("system"), QUrl::FullyDecoded));
            if (!system.isEmpty()) page.params.insert(QStringLiteral("system"), system);
        }
        if (!query.isEmpty()) page.location += QStringLiteral("?") + query.toString(QUrl::FullyEncoded);
        pages.push_back(page);
        return true;
    }
    // Segments are left over, so this route counts only as the parent of a child that uses up the
    // rest. "/today/other" matches "today" but none of its children, and the whole attempt fails.
    for (const RouteDef &child : route.children) {
        std::vector<PageSpec> below;
        if (matchRoute(child, segs, next, consumed, params, query, below)) {
            pages.push_back(page);
            pages.insert(pages.end(), below.begin(), below.end());
            return true;
        }
    }
    return false;
}

// Lists parents before children and extends the prefix on the way down: "rules" below "/kana"
// becomes "/kana/rules".
void collectPaths(const RouteDef &r, const QString &prefix, std::vector<QString> &out) {
    QString full = r.path.startsWith(QLatin1Char('/')) ? r.path : prefix + QStringLiteral("/") + r.path;
    out.push_back(full);
    for (const RouteDef &c : r.children) collectPaths(c, full, out);
}

}  // namespace

QString kanjiDetailLocation(const QString &literal) {
    // The encoded bytes are plain ASCII, so the Latin-1 conversion loses nothing. "a/b" becomes
    // "/kanji/a%2Fb", which segmentsOf later turns back into one segment.
    return QStringLiteral("/kanji/") + QString::fromLatin1(QUrl::toPercentEncoding(literal));
}

QString kanaSystemParameter(const QString &value) {
    // The comparison is exact and case-sensitive, so "Hiragana" gives an empty string.
    if (value == QLatin1String("hiragana") || value == QLatin1String("katakana")) return value;
    return {};
}

RouteTable::RouteTable(std::vector<RouteDef> routes) : routes_(std::move(routes)) {}

std::optional<std::vector<PageSpec>> RouteTable::resolve(const QString &location) const {
    const QUrl url(location, QUrl::StrictMode);
    // Only paths within the application pass. A leading "//" is refused separately because a URL
    // reads what follows it as a host, not as a path.
    if (!url.isValid() || !url.isRelative() || !location.startsWith(QLatin1Char('/')) ||
        location.startsWith(QStringLiteral("//")))
        return std::nullopt;
    // The path is requested still encoded, because a "/" decoded here could no longer be told from
    // a separator.
    const QStringList segs = segmentsOf(url.path(QUrl::FullyEncoded));
    const QUrlQuery query(url);
    for (const RouteDef &r : routes_) {
        std::vector<PageSpec> pages;
        if (matchRoute(r, segs, 0, {}, {}, query, pages)) return pages;
    }
    return std::nullopt;
}

PageSpec RouteTable::notFoundPage(const QString &location) {
    PageSpec p;
    p.routeId = QStringLiteral("notFound");
    p.location = location;
    // Resolved pages have keys starting with "/", so this prefix keeps a not-found page from being
    // taken for one of them.
    p.pageKey = QStringLiteral("notFound:") + location;
    p.qmlFile = QStringLiteral("NotFoundScreen.qml");
    p.title = QStringLiteral("Pagina non trovata");
    p.fallback = QStringLiteral("/");
    p.params.insert(QStringLiteral("location"), location);
    return p;
}

std::vector<QString> RouteTable::fullPaths() const {
    std::vector<QString> out;
    for (const RouteDef &r : routes_) collectPaths(r, {}, out);
    return out;
}

const RouteTable &RouteTable::app() {
    const QString ph = QString::fromLatin1(kPlaceholderQml);
    const QString today = QStringLiteral("/today");
    // Built on the first call and kept until the program ends, so references to it, such as the
    // one a Router stores, stay valid. Children inherit nothing from their parent: each entry
    // names its own fallback. The two routes that show IntrusionScreen.qml are told apart by their
    // `finalRound` argument.
    static const RouteTable table({
        {"bootstrap", "/", "BootstrapScreen.qml", "Mirelto", "/", {}},
        {"onboarding", "/onboarding", "OnboardingScreen.qml", "Benvenuto in Mirelto", "/onboarding", {}},
        {"today", "/today", "TodayScreen.qml", "Oggi", today,
         {
             {"session", "session", "ReviewSessionScreen.qml", "Sessione di ripasso", today, {}},
             {"summary", "summary", "SummaryScreen.qml", "Riepilogo della giornata", today,
              {{"finalRound", "final-round", "IntrusionScreen.qml", "Round finale", "/today/summary", {},
                {{"finalRound", true}}}}},
         }},
        {"intrusion", "/games/intrusion", "IntrusionScreen.qml", "L'intruso tra i kanji", today, {}, {{"finalRound", false}}},
        {"compose", "/games/compose", "ComposeScreen.qml", "Componi il kanji", today, {}},
        {"kanaIntrusion", "/games/kana-intrusion", "KanaIntrusionScreen.qml", "Caccia ai kana", today, {}},
        {"readWord", "/games/read-word", "ReadWordScreen.qml", "Leggi la parola", today, {}},
        {"readingRace", "/games/reading-race", "ReadingRaceScreen.qml", "Corsa delle letture", today, {}},
        {"browse", "/browse", "BrowseScreen.qml", "Esplora i kanji", today, {}},
        {"kana", "/kana", "KanaTableScreen.qml", "Tabella dei kana", today,
         {{"kanaRules", "rules", "KanaRulesScreen.qml", "Regole di lettura dei kana", "/kana", {}}}},
        {"stamps", "/stamps", "StampsScreen.qml", "Timbri", today, {}},
        {"kanjiDetail", "/kanji/:literal", "KanjiDetailScreen.qml", "Scheda del kanji", today, {}},
        {"settings", "/settings", "SettingsScreen.qml", "Impostazioni", today,
         {
             {"credits", "credits", "CreditsScreen.qml", "Crediti e licenze", "/settings", {}},
             {"about", "about", "AboutScreen.qml", "Informazioni", "/settings", {}},
         }},
    });
    return table;
}

}  // namespace mirelto
