// Validation of a decoded manifest, version reading and comparison, and the notes' summary line.
#include "data/update/release_info.h"
#include "domain/errors.h"

#include <gtest/gtest.h>

namespace mirelto {
namespace {

using nlohmann::json;

// 64 lower-case hex characters. The digest cases below derive their bad values from it by changing
// its case, cutting one character or putting a space in front.
const char *kSha = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

// The smallest manifest that passes every check, so a case that changes one field fails because of
// that field alone.
json base() {
    return json{{"schema", 1}, {"app", "mirelto"}, {"version", "1.3.0"}, {"page", "https://mirelto.app/r"}};
}

// A package entry that is accepted as it stands; the keys in changes replace the defaults. The
// size is written as the integer 10 because 10.0 would be stored as a floating-point number, which
// is refused.
json apk(json changes = json::object()) {
    json e{{"platform", "android"}, {"kind", "apk"}, {"url", "https://x.example/m.apk"}, {"size", 10},
           {"sha256", kSha}};
    e.update(changes);
    return e;
}

// Returns the message of the FormatError, or a null string when the manifest is accepted, which
// cannot equal any of the expected messages. An exception of another type is not caught here and
// fails the test.
QString failureOf(const json &m, const QString &installed = QStringLiteral("1.2.0")) {
    try {
        parseManifest(m, installed);
    } catch (const FormatError &e) {
        return e.message();
    }
    return {};
}

// The order of the checks is schema, app, version, page. Cases with two faults prove it: with the
// schema missing and the app wrong, the schema message must win, and an empty version is reported
// before a page over http.
TEST(ParseManifest, EachCheckFailsWithItsMessageInOrder) {
    const QString schema = QStringLiteral("Manifesto senza \"schema\" valido");
    const QString app = QStringLiteral("Manifesto non destinato a Mirelto");
    const QString version = QStringLiteral("Manifesto senza \"version\" valida");
    const QString page = QStringLiteral("Manifesto senza \"page\" https");
    struct Case {
        const char *name;
        json changes;
        QString expected;
    };
    const Case cases[] = {
        {"schema with a fraction", {{"schema", 1.0}}, schema},
        {"schema zero", {{"schema", 0}}, schema},
        {"schema negative", {{"schema", -3}}, schema},
        {"schema as text", {{"schema", "1"}}, schema},
        {"schema missing, app wrong too", {{"schema", nullptr}, {"app", "x"}}, schema},
        {"app capitalised", {{"app", "Mirelto"}}, app},
        {"app with a space", {{"app", "mirelto "}}, app},
        {"app as number", {{"app", 1}}, app},
        {"version with a v", {{"version", "V1.2.3"}}, version},
        {"version with a tag", {{"version", "1.2.3-rc1"}}, version},
        {"version with two groups", {{"version", "1.2"}}, version},
        {"version as number", {{"version", 1.2}}, version},
        {"version empty, page bad too", {{"version", ""}, {"page", "http://x"}}, version},
        {"page over http", {{"page", "http://mirelto.app/r"}}, page},
        {"page without host", {{"page", "https://"}}, page},
        {"page relative", {{"page", "/release"}}, page},
        {"page as number", {{"page", 5}}, page},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        json m = base();
        for (auto &[k, v] : c.changes.items()) {
            // A null in the table means "remove this key", so a case can test a missing field. A
            // field holding a JSON null cannot be expressed this way.
            if (v.is_null()) {
                m.erase(k);
            } else {
                m[k] = v;
            }
        }
        EXPECT_EQ(failureOf(m), c.expected);
    }
}

// Optional fields are lenient where the required ones are strict: notes given as a number become
// an empty text instead of a failure. Without files there is no package, and the manifest is still
// valid.
TEST(ParseManifest, TrimsVersionAndPageAndReadsOptionalFields) {
    json m = base();
    m["version"] = "  1.2.3 \n";
    m["page"] = " https://mirelto.app/r ";
    m["notes"] = 42;
    const ReleaseInfo r = parseManifest(m, QStringLiteral("1.2.0"));
    EXPECT_EQ(r.version, QStringLiteral("1.2.3"));
    EXPECT_EQ(r.page, QStringLiteral("https://mirelto.app/r"));
    EXPECT_EQ(r.notes, QString());
    EXPECT_FALSE(r.critical);
    EXPECT_FALSE(r.apk());
}

// A release is critical when the flag is the JSON value true, not a text or a 1, or when the
// installed version is below min_version. With a minimum of 2.0.0, 1.9.9 is critical and 2.0.0 is
// not. An installed version that is unknown or cannot be read never makes it critical through the
// minimum.
TEST(ParseManifest, CriticalByFlagOrByMinimumVersion) {
    struct Case {
        const char *name;
        json changes;
        QString installed;
        bool critical;
    };
    const Case cases[] = {
        {"flag true", {{"critical", true}}, QStringLiteral("1.2.0"), true},
        {"flag as text", {{"critical", "true"}}, QStringLiteral("1.2.0"), false},
        {"flag 1", {{"critical", 1}}, QStringLiteral("1.2.0"), false},
        {"minimum above installed", {{"min_version", "2.0.0"}}, QStringLiteral("1.9.9"), true},
        {"minimum equal to installed", {{"min_version", "2.0.0"}}, QStringLiteral("2.0.0"), false},
        {"minimum with unknown installed", {{"min_version", "2.0.0"}}, QString(), false},
        {"minimum with unparsable installed", {{"min_version", "2.0.0"}}, QStringLiteral("dev"), false},
        {"minimum not a text", {{"min_version", 2}}, QStringLiteral("1.0.0"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        json m = base();
        m.update(c.changes);
        EXPECT_EQ(parseManifest(m, c.installed).critical, c.critical);
    }
}

// An entry that fails a test is skipped and the search goes on, so a bad entry neither rejects the
// manifest nor hides a good one after it. If none passes, the release simply has no package.
TEST(ParseManifest, PackageIsTheFirstEntryThatPassesEveryTest) {
    struct Case {
        const char *name;
        json manifestChanges;
        std::optional<QString> url;
    };
    // The braces around apk() build the JSON array; the "files not an array" case leaves them out
    // on purpose. The size 18446744073709551615 is the largest unsigned 64-bit value and does not
    // fit a signed one.
    const Case cases[] = {
        {"one good entry", {{"files", {apk()}}}, QStringLiteral("https://x.example/m.apk")},
        {"upper-case digest skipped",
         {{"files", {apk({{"sha256", QString::fromLatin1(kSha).toUpper().toStdString()}, {"url", "https://a/1"}}),
                     apk({{"url", "https://a/2"}})}}},
         QStringLiteral("https://a/2")},
        {"first of two good ones", {{"files", {apk({{"url", "https://a/1"}}), apk({{"url", "https://a/2"}})}}},
         QStringLiteral("https://a/1")},
        {"url trimmed", {{"files", {apk({{"url", " https://a/1 "}})}}}, QStringLiteral("https://a/1")},
        {"size with a fraction", {{"files", {apk({{"size", 10.0}})}}}, std::nullopt},
        {"size zero", {{"files", {apk({{"size", 0}})}}}, std::nullopt},
        {"size beyond 64 bits", {{"files", {apk({{"size", 18446744073709551615ull}})}}}, std::nullopt},
        {"digest 63 characters", {{"files", {apk({{"sha256", std::string(kSha).substr(1)}})}}}, std::nullopt},
        {"digest with spaces", {{"files", {apk({{"sha256", std::string(" ") + std::string(kSha).substr(1)}})}}},
         std::nullopt},
        {"url over http", {{"files", {apk({{"url", "http://a/1"}})}}}, std::nullopt},
        {"other platform", {{"files", {apk({{"platform", "linux"}})}}}, std::nullopt},
        {"other kind", {{"files", {apk({{"kind", "aab"}})}}}, std::nullopt},
        {"entry not an object", {{"files", {"https://a/1", apk({{"url", "https://a/2"}})}}},
         QStringLiteral("https://a/2")},
        {"files not an array", {{"files", apk()}}, std::nullopt},
        {"schema 2 never reads files", {{"schema", 2}, {"files", {apk()}}}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        json m = base();
        m.update(c.manifestChanges);
        const ReleaseInfo r = parseManifest(m, QStringLiteral("1.0.0"));
        EXPECT_EQ(r.url, c.url);
        // Address, size and digest are present together or absent together; a half-filled package
        // must not come out of the parser.
        EXPECT_EQ(r.size.has_value(), c.url.has_value());
        EXPECT_EQ(r.sha256.has_value(), c.url.has_value());
        if (c.url) {
            EXPECT_EQ(r.apk(), (ApkAsset{*c.url, 10, QString::fromLatin1(kSha)}));
        }
    }
}

// Reading trims the text, allows one leading v or V, needs exactly three numeric groups and drops
// a suffix that starts with + or -. A group of twenty nines is too large for 64 bits and gives no
// version instead of a wrapped number.
TEST(Versions, ParseAndCompare) {
    struct Parse {
        QString text;
        std::optional<VersionNumbers> numbers;
    };
    const Parse parses[] = {
        {QStringLiteral("1.4.2"), VersionNumbers{1, 4, 2}},
        {QStringLiteral(" V1.4.2 "), VersionNumbers{1, 4, 2}},
        {QStringLiteral("v1.4.2+17"), VersionNumbers{1, 4, 2}},
        {QStringLiteral("1.4.2-beta"), VersionNumbers{1, 4, 2}},
        {QStringLiteral("1.4.2 -beta"), VersionNumbers{1, 4, 2}},
        {QStringLiteral("1.4"), std::nullopt},
        {QStringLiteral("1.4.2.1"), std::nullopt},
        {QStringLiteral("1..2"), std::nullopt},
        {QStringLiteral("1.x.2"), std::nullopt},
        {QStringLiteral("vv1.4.2"), std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {QStringLiteral("99999999999999999999.0.0"), std::nullopt},
    };
    for (const Parse &p : parses) {
        SCOPED_TRACE(p.text.toStdString());
        EXPECT_EQ(parseVersion(p.text), p.numbers);
    }
    // Groups compare as numbers: 10 is above 9, although as text "1.10.0" would sort before
    // "1.9.9".
    EXPECT_TRUE(isNewer(QStringLiteral("1.10.0"), QStringLiteral("1.9.9")));
    EXPECT_FALSE(isNewer(QStringLiteral("1.9.9"), QStringLiteral("1.10.0")));
    // The suffix takes no part in the comparison, so 1.2.3 and 1.2.3+5 count as equal.
    EXPECT_FALSE(isNewer(QStringLiteral("1.2.3"), QStringLiteral("1.2.3+5")));
    EXPECT_FALSE(isNewer(QStringLiteral("1.2.3"), QStringLiteral("1.2.3")));
    EXPECT_TRUE(isNewer(QStringLiteral("2.0.0"), QStringLiteral("1.99.99")));
    // If either side cannot be read the answer is false, so an unknown version never announces an
    // update.
    EXPECT_FALSE(isNewer(QStringLiteral("2.0.0"), QString()));
    EXPECT_FALSE(isNewer(QStringLiteral("garbage"), QStringLiteral("1.0.0")));
}

// Lines that are blank, hold only rule characters or are a bare "#" are passed over, and the first
// one with text left is returned without its markup. A heading mark needs no space after it
// ("#Titolo" gives "Titolo"), but a list dash does, so "-nessuno spazio" stays whole. HTML tags
// are kept as plain text.
TEST(FirstUsefulLine, SkipsEmptyLinesAndRulesAndDropsMarkup) {
    struct Case {
        QString notes;
        std::optional<QString> line;
    };
    const Case cases[] = {
        {QStringLiteral("## Novità\n\n- **Giochi** e [link](https://x)"), QStringLiteral("Novità")},
        {QStringLiteral("\r\n   \r\n- **Giochi** e [il sito](https://x) `code`\r\n"),
         QStringLiteral("Giochi e il sito code")},
        {QStringLiteral("---\n===\n* * *\n___"), std::nullopt},
        {QStringLiteral("---\n1. Primo _punto_"), QStringLiteral("Primo punto")},
        {QStringLiteral("#\n#Titolo"), QStringLiteral("Titolo")},
        {QStringLiteral("-nessuno spazio"), QStringLiteral("-nessuno spazio")},
        {QStringLiteral("<img src=https://x/a.png> testo"), QStringLiteral("<img src=https://x/a.png> testo")},
        {QString(), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.notes.toStdString());
        EXPECT_EQ(firstUsefulLine(c.notes), c.line);
    }
}

}  // namespace
}  // namespace mirelto
