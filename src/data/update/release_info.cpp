/*
 * Turns a decoded JSON manifest into a checked release record, and reads and compares version
 * texts. The small field readers give nothing for an absent or mistyped field, and parseManifest
 * decides which gaps throw and which only leave a default. Its checks run in a fixed order, so the
 * first bad required field determines the error. Package entries that don't qualify are skipped
 * without an error, so a release can come out with no package.
 */
#include "data/update/release_info.h"

#include "domain/errors.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include <limits>

namespace mirelto {

namespace {

using nlohmann::json;

// A decimal number of digits 0-9 only (no sign, no white space), as long as it fits.
std::optional<std::int64_t> decimal(const QString &text) {
    if (text.isEmpty()) return std::nullopt;
    // This test must come before toLongLong, which would accept a sign or surrounding spaces.
    // After it, the conversion can fail only on overflow, as with 9223372036854775808.
    for (QChar c : text)
        if (c < u'0' || c > u'9') return std::nullopt;
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return v;
}

std::optional<QString> text(const json &object, const char *key) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

// A positive JSON integer that fits in 64 signed bits (a number with a fraction is not one).
std::optional<std::int64_t> positiveInteger(const json &object, const char *key) {
    auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    // The unsigned case goes first because is_number_integer is also true for unsigned values, and
    // reading one above the signed maximum as int64 would not keep its value.
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        if (v == 0 || v > std::uint64_t(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return std::int64_t(v);
    }
    if (it->is_number_integer()) {
        const auto v = it->get<std::int64_t>();
        if (v <= 0) return std::nullopt;
        return v;
    }
    return std::nullopt;
}

bool isHttpsAddress(const QString &trimmed) {
    if (trimmed.isEmpty()) return false;
    // StrictMode refuses malformed input instead of repairing it. The host test rejects texts that
    // have the scheme but name no server.
    const QUrl url(trimmed, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

bool isLowerHexDigest(const QString &s) {
    if (s.size() != 64) return false;
    for (QChar c : s)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) return false;
    return true;
}

bool passesPackage(const json &entry, ApkAsset &out) {
    if (!entry.is_object()) return false;
    // An absent or non-string field comes back as nullopt, which compares unequal to any text, so
    // one comparison covers both cases.
    if (text(entry, "platform") != QStringLiteral("android")) return false;
    if (text(entry, "kind") != QStringLiteral("apk")) return false;
    const std::optional<QString> url = text(entry, "url");
    if (!url || !isHttpsAddress(url->trimmed())) return false;
    const std::optional<std::int64_t> size = positiveInteger(entry, "size");
    if (!size) return false;
    const std::optional<QString> sha = text(entry, "sha256");
    if (!sha || !isLowerHexDigest(*sha)) return false;
    // Written only after every check has passed, so a rejected entry leaves `out` as it was.
    out = ApkAsset{url->trimmed(), *size, *sha};
    return true;
}

}  // namespace

std::optional<ApkAsset> ReleaseInfo::apk() const {
    // parseManifest sets the three package fields together, so `url` alone tells whether there is
    // a package.
    if (!url) return std::nullopt;
    return ApkAsset{*url, size.value_or(0), sha256.value_or(QString())};
}

std::optional<QString> ReleaseInfo::firstNoteLine() const { return firstUsefulLine(notes); }

std::optional<VersionNumbers> parseVersion(const QString &input) {
    QString t = input.trimmed();
    if (t.startsWith(u'v') || t.startsWith(u'V')) t.remove(0, 1);
    // Position of the first '+' or '-', or -1 when there is neither. In "1.4.2-beta+7" they stand
    // at 10 and 5, so the cut is at 5 and "1.4.2" remains.
    const qsizetype cut = [&] {
        const qsizetype plus = t.indexOf(u'+'), minus = t.indexOf(u'-');
        if (plus < 0) return minus;
        if (minus < 0) return plus;
        return std::min(plus, minus);
    }();
    if (cut >= 0) t.truncate(cut);
    t = t.trimmed();
    // split keeps empty parts, so "1..2" also gives three; decimal then rejects the empty one.
    const QStringList parts = t.split(u'.');
    if (parts.size() != 3) return std::nullopt;
    VersionNumbers v{};
    for (int i = 0; i < 3; ++i) {
        const std::optional<std::int64_t> n = decimal(parts[i]);
        if (!n) return std::nullopt;
        v[i] = *n;
    }
    return v;
}

bool isNewer(const QString &candidate, const QString &current) {
    const auto a = parseVersion(candidate), b = parseVersion(current);
    if (!a || !b) return false;
    // The first differing number decides, compared as a number and not as text: 1.10.0 is newer
    // than 1.9.9 because 10 > 9.
    for (int i = 0; i < 3; ++i)
        if ((*a)[i] != (*b)[i]) return (*a)[i] > (*b)[i];
    return false;
}

std::optional<QString> firstUsefulLine(const QString &notes) {
    static const QRegularExpression heading(QStringLiteral("^#{1,6}\\s*"));
    // The white space after the marker is required, so "**Bold**" is not taken for a bullet here,
    // nor "1.4.2" for a numbered item by the next pattern.
    static const QRegularExpression bullet(QStringLiteral("^[-*+]\\s+"));
    static const QRegularExpression number(QStringLiteral("^[0-9]+[.)]\\s+"));
    static const QRegularExpression link(QStringLiteral("\\[([^\\]]*)\\]\\([^)]*\\)"));
    static const QRegularExpression marks(QStringLiteral("\\*\\*|__|\\*|_|`"));
    static const QRegularExpression rule(QStringLiteral("^[-=*_\\s]*$"));
    for (QString line : notes.split(u'\n')) {
        if (line.endsWith(u'\r')) line.chop(1);
        line = line.trimmed();
        if (line.isEmpty()) continue;
        line.remove(heading);
        line.remove(bullet);
        line.remove(number);
        // Keeps the link's label and drops its target: "- **Fixed** [sync](a)" has lost its bullet
        // by now, becomes "**Fixed** sync" here and "Fixed sync" once the marks go.
        line.replace(link, QStringLiteral("\\1"));
        line.remove(marks);
        line = line.trimmed();
        // Separators such as "---" or "===" survive the removals above and are dropped here; "***"
        // is already empty.
        if (line.isEmpty() || rule.match(line).hasMatch()) continue;
        return line;
    }
    return std::nullopt;
}

ReleaseInfo parseManifest(const json &m, const QString &installedVersion) {
    // 1. The schema: an integer of at least 1.
    std::int64_t schema = 0;
    if (auto it = m.find("schema"); it != m.end()) {
        // Values beyond the signed range are clamped to its maximum, so they count as a later
        // schema instead of turning negative. A text or a fraction leaves 0 and fails below.
        if (it->is_number_unsigned())
            schema = it->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max())
                         ? std::numeric_limits<std::int64_t>::max()
                         : std::int64_t(it->get<std::uint64_t>());
        else if (it->is_number_integer())
            schema = it->get<std::int64_t>();
    }
    if (schema < 1) throw FormatError(QStringLiteral("Manifesto senza \"schema\" valido"));

    // 2. Meant for this program, exactly.
    if (text(m, "app") != QStringLiteral("mirelto"))
        throw FormatError(QStringLiteral("Manifesto non destinato a Mirelto"));

    // 3. The version, strictly three groups of digits (unlike parseVersion).
    static const QRegularExpression strictVersion(QStringLiteral("^[0-9]+\\.[0-9]+\\.[0-9]+$"));
    const QString version = text(m, "version").value_or(QString()).trimmed();
    if (!strictVersion.match(version).hasMatch())
        throw FormatError(QStringLiteral("Manifesto senza \"version\" valida"));

    // 4. The release page, https only.
    const QString page = text(m, "page").value_or(QString()).trimmed();
    if (!isHttpsAddress(page)) throw FormatError(QStringLiteral("Manifesto senza \"page\" https"));

    ReleaseInfo release;
    release.version = version;
    release.page = page;
    // 5. Notes of another type count as none.
    release.notes = text(m, "notes").value_or(QString());
    // 6. Critical by flag (the JSON value true, not a text) or by a minimum version.
    auto critical = m.find("critical");
    const bool flagged = critical != m.end() && critical->is_boolean() && critical->get<bool>();
    const std::optional<QString> minVersion = text(m, "min_version");
    // With 1.4.2 installed, a minimum of 1.5.0 makes the release critical and 1.4.2 does not. If
    // either text can't be parsed, isNewer is false and only the flag counts.
    release.critical = flagged || (minVersion && isNewer(*minVersion, installedVersion));

    // 7. The package, read only by the first schema.
    if (schema == 1) {
        auto files = m.find("files");
        if (files != m.end() && files->is_array()) {
            for (const json &entry : *files) {
                ApkAsset asset;
                // The first entry that passes wins, so the order of the manifest's list matters
                // when several would qualify.
                if (!passesPackage(entry, asset)) continue;
                release.url = asset.url;
                release.size = asset.size;
                release.sha256 = asset.sha256;
                break;
            }
        }
    }
    return release;
}

}  // namespace mirelto
