#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace mirelto {

// One route of the table. `path` is absolute for a top-level route ("/games/intrusion") and
// relative for a child ("rules"); a segment ":name" is a path parameter. `qmlFile` is the screen
// shown for the route (a file of the QML module), `fallback` where its back action goes when
// nothing can be popped. `arguments` are fixed values handed to the screen with the path
// parameters (the intrusion game's `finalRound`).
struct RouteDef {
    QString id;
    QString path;
    QString qmlFile;
    QString title;
    QString fallback;
    std::vector<RouteDef> children;
    QVariantMap arguments = {};
};

// One page of the stack: the route it shows, the location that built it and its arguments.
struct PageSpec {
    QString routeId;
    QString location;   // the page's own location ("/today" for the Today page under a summary)
    QString pageKey;    // identity in the stack: equal keys keep the same page across a go
    QString qmlFile;
    QString title;
    QString fallback;
    QVariantMap params;  // path parameters and the interpreted query parameters
    bool operator==(const PageSpec &) const = default;
};

class RouteTable {
public:
    explicit RouteTable(std::vector<RouteDef> routes);

    // The pages of a location, parents first; nothing when no route matches.
    std::optional<std::vector<PageSpec>> resolve(const QString &location) const;
    // The page shown for a location that matches nothing.
    static PageSpec notFoundPage(const QString &location);
    const std::vector<RouteDef> &routes() const { return routes_; }
    // Every full location of the table ("/kanji/:literal" with its parameter marker).
    std::vector<QString> fullPaths() const;

    // The application's table.
    static const RouteTable &app();

private:
    std::vector<RouteDef> routes_;
};

// The location of a kanji's page: the literal percent-encoded as one path segment, so that any
// text (one from an imported backup with "/", "?", "#" or "%") opens the page of that literal.
QString kanjiDetailLocation(const QString &literal);

// The interpreted "system" query parameter of "/kana": "hiragana", "katakana" or empty.
QString kanaSystemParameter(const QString &value);

// Shown by every route whose screen has not been built yet.
inline constexpr const char *kPlaceholderQml = "PlaceholderScreen.qml";

}  // namespace mirelto
