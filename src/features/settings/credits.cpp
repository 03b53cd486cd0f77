/*
 * Turns the source record stored in the content database into the texts of the credits and licence
 * pages. contentSourcesProvider reads the record from the meta table and hands its JSON to
 * parseContentSources; the resulting list is the input of both creditSections and licenceEntries.
 * The first looks each source up in a table of prepared texts and sorts the result, the second
 * appends the sources to a fixed list of bundled software. Neither keeps state, and an empty list
 * still yields the fixed entries.
 */
#include "features/settings/credits.h"

#include "app/providers/app_providers.h"
#include "data/content/content_database.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace mirelto {

// Malformed text gives a null document whose array() is empty, and so does valid JSON with an
// object at its root, so both end as an empty list without an exception.
std::vector<ContentSource> parseContentSources(const QString &json) {
    std::vector<ContentSource> out;
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8());
    for (const QJsonValue &v : doc.array()) {
        const QJsonObject o = v.toObject();
        // toString() turns an absent or non-string member into an empty string: a version written
        // as the number 3 comes out blank, but the entry stays.
        ContentSource s{o.value(QStringLiteral("name")).toString(), o.value(QStringLiteral("version")).toString(),
                        o.value(QStringLiteral("licence")).toString()};
        // An array element that is not an object becomes an empty object, so it has no name and is
        // dropped here too.
        if (!s.name.isEmpty()) out.push_back(std::move(s));
    }
    return out;
}

namespace {

// One prepared credits text. The strings are literals, so an entry owns nothing and pointers into
// the table stay valid for the whole run.
struct KnownSource {
    const char *name;   // as the asset records it
    // Must stay below 100, the place creditSections gives to sources without an entry.
    int order;          // place on the credits page
    const char *title;
    const char *body;   // %1 version, %2 licence
    const char *address;
};

// The sources the content pipeline knows, in the order of the credits page.
const KnownSource kKnown[] = {
    {"kanjidic-xml", 1, "KANJIDIC2",
     "KANJIDIC2 — Electronic Dictionary Research and Development Group (EDRDG), versione %1. Licenza %2. "
     "Uso: caratteri, tratti, letture, significati in inglese, frequenza e grado.",
     "https://www.edrdg.org/wiki/index.php/KANJIDIC_Project"},
    {"edict", 2, "JMdict",
     "JMdict/EDICT — EDRDG, versione %1. Licenza %2. Uso: vocaboli, letture e glossari in inglese.",
     "https://www.edrdg.org/wiki/index.php/JMdict-EDICT_Dictionary_Project"},
    {"kiten", 3, "KRADFILE",
     "RADKFILE/KRADFILE — EDRDG, dal pacchetto kiten %1. Licenza %2. Uso: scomposizione dei kanji nei "
     "componenti.",
     "https://www.edrdg.org/krad/kradinf.html"},
    {"@madcat/kanjivg", 4, "KanjiVG",
     "KanjiVG — Ulrich Apel e collaboratori, pacchetto @madcat/kanjivg %1. Licenza %2. Uso: percorsi SVG dei "
     "tratti, con ordine e direzione.",
     "https://kanjivg.tagaini.net"},
    {"kanji", 5, "Elenchi JLPT (npmjs.com/package/kanji)",
     "Elenchi JLPT del pacchetto kanji %1 (npmjs.com/package/kanji). Licenza %2. Uso: livello JLPT dei kanji. "
     "Gli elenchi non sono ufficiali.",
     "https://www.npmjs.com/package/kanji"},
};

// Exact, case-sensitive match on the recorded name; null tells creditSections to build a generic
// text.
const KnownSource *known(const QString &name) {
    for (const KnownSource &k : kKnown)
        if (name == QLatin1String(k.name)) return &k;
    return nullptr;
}

}  // namespace

// Builds pairs of place and section, sorts them by place, then strips the place. Sources named
// "foo", "edict" and "kanjidic-xml" get 100, 2 and 1 and come out as KANJIDIC2, JMdict, foo.
std::vector<CreditSection> creditSections(const std::vector<ContentSource> &sources) {
    std::vector<std::pair<int, CreditSection>> ordered;
    for (const ContentSource &s : sources) {
        if (const KnownSource *k = known(s.name)) {
            // Both values go into one arg() call, which fills the markers in a single pass: a
            // version containing "%2" is not expanded again. The address is added afterwards, so
            // arg() leaves it alone.
            ordered.push_back({k->order, {QString::fromUtf8(k->title),
                                          QString::fromUtf8(k->body).arg(s.version, s.licence) + QLatin1Char(' ') +
                                              QString::fromLatin1(k->address)}});
        } else {
            ordered.push_back({100, {s.name, s.name + QStringLiteral(", versione ") + s.version +
                                                 QStringLiteral(". Licenza ") + s.licence + QLatin1Char('.')}});
        }
    }
    // The sort must be stable: sources without a prepared text share place 100 and keep the order
    // of the record among themselves.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<CreditSection> out;
    for (auto &[order, section] : ordered) out.push_back(std::move(section));
    // Added after the sort, so the two font cards close the page whatever the sources are.
    out.push_back({QStringLiteral("Noto Sans JP / Noto Serif JP"),
                   QStringLiteral("Font Noto Sans JP e Noto Serif JP. Licenza SIL Open Font License 1.1. I file "
                                  "inclusi sono sottoinsiemi limitati ai caratteri usati dall'app. "
                                  "https://openfontlicense.org")});
    out.push_back({QStringLiteral("Material Icons"),
                   QStringLiteral("Icone Material Icons — Material Design Authors, dal pacchetto Debian "
                                  "fonts-material-design-icons-iconfont 6.7.0. Licenza Apache 2.0. Il file incluso è "
                                  "un sottoinsieme limitato alle icone usate dall'app. "
                                  "https://www.apache.org/licenses/LICENSE-2.0")});
    return out;
}

std::vector<LicenceEntry> licenceEntries(const std::vector<ContentSource> &sources) {
    std::vector<LicenceEntry> out{
        {QStringLiteral("Qt 6"), QStringLiteral("GNU LGPL 3.0"),
         QStringLiteral("Interfaccia, rete e servizi di sistema. Usato come libreria condivisa: puoi sostituirla con "
                        "un'altra versione compatibile. https://www.qt.io/licensing")},
        {QStringLiteral("SQLite"), QStringLiteral("Pubblico dominio"),
         QStringLiteral("Database dei contenuti e dei progressi. https://sqlite.org/copyright.html")},
        {QStringLiteral("libsodium"), QStringLiteral("ISC"),
         QStringLiteral("Verifica della firma degli aggiornamenti. https://libsodium.org")},
        {QStringLiteral("nlohmann/json"), QStringLiteral("MIT"),
         QStringLiteral("Lettura e scrittura dei file JSON. https://github.com/nlohmann/json")},
        {QStringLiteral("QCoro"), QStringLiteral("MIT"),
         QStringLiteral("Operazioni asincrone. https://github.com/qcoro/qcoro")},
        {QStringLiteral("Noto Sans JP, Noto Serif JP"), QStringLiteral("SIL Open Font License 1.1"),
         QStringLiteral("Font del testo giapponese (sottoinsiemi). https://openfontlicense.org")},
        {QStringLiteral("Material Icons"), QStringLiteral("Apache 2.0"),
         QStringLiteral("Font delle icone (sottoinsieme). https://www.apache.org/licenses/LICENSE-2.0")},
    };
    // Sources follow the bundled parts in recorded order; the prepared texts and their places play
    // no part here.
    for (const ContentSource &s : sources)
        out.push_back({s.name + QLatin1Char(' ') + s.version, s.licence, QStringLiteral("Fonte del database dei contenuti.")});
    return out;
}

// A database without the "sources" row, or with a value there that is not text, gives an empty
// list rather than an error. An exception from opening or querying the database is not caught
// here.
const rx::FutureProvider<std::vector<ContentSource>> contentSourcesProvider(
    QStringLiteral("contentSourcesProvider"), [](rx::Ref ref) -> QCoro::Task<std::vector<ContentSource>> {
        std::shared_ptr<ContentDatabase> db = co_await ref.watch(contentDatabaseProvider);
        const auto rows = db->select(QStringLiteral("SELECT value FROM meta WHERE key = ?"),
                                     {QStringLiteral("sources")});
        if (rows.empty()) co_return std::vector<ContentSource>{};
        const auto *text = std::get_if<QString>(&rows.front().values.at(0));
        co_return text ? parseContentSources(*text) : std::vector<ContentSource>{};
    });

}  // namespace mirelto
