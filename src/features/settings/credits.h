#pragma once

// What the credits and licence pages show. The content sources come from the content asset's
// own record of what it was built from (its `meta` entry "sources": name, version, licence), so
// the pages credit exactly the data the program ships; the fonts and libraries are the parts
// bundled with the program itself.

#include "app/rx/rx.h"

#include <QString>

#include <vector>

namespace mirelto {

struct ContentSource {
    QString name;
    QString version;
    QString licence;
    bool operator==(const ContentSource &) const = default;
};

// Reads the "sources" entry; entries without a name are skipped, malformed text gives none.
std::vector<ContentSource> parseContentSources(const QString &json);

struct CreditSection {
    QString title;
    QString body;
    bool operator==(const CreditSection &) const = default;
};
// One card per source the asset names, in the order of the credits page, then the fonts.
std::vector<CreditSection> creditSections(const std::vector<ContentSource> &sources);

struct LicenceEntry {
    QString name;
    QString licence;
    QString note;
    bool operator==(const LicenceEntry &) const = default;
};
// The bundled software, the fonts and the content sources with their licences.
std::vector<LicenceEntry> licenceEntries(const std::vector<ContentSource> &sources);

inline constexpr const char *kContentLegalese =
    "Il database dei contenuti è un'opera derivata dalle fonti elencate qui e viene distribuito con "
    "licenza CC BY-SA 4.0.";

// The sources of the content asset (kept for the run).
extern const rx::FutureProvider<std::vector<ContentSource>> contentSourcesProvider;

}  // namespace mirelto
