/*
 * Downloads a release manifest and its signature, and lets the manifest be parsed only once one of
 * the configured keys has confirmed it. The constructor decodes the keys, and fetchLatestRelease
 * then drives the rest in sequence: two bounded downloads through get, signature decoding,
 * verification, parsing. The raw manifest bytes travel unchanged from get to both verify and
 * decodeManifest, so what is parsed is exactly what was signed. Failures leave as exceptions from
 * whichever step meets them, while a 404 ends the sequence early with an empty result.
 */
#include "data/update/update_api.h"

#include <QCoro/QCoroSignal>
#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringDecoder>
#include <QTimer>

#include <sodium.h>

namespace mirelto {

namespace {

// Public halves of the two release keys; the private halves stay with the people who publish.
constexpr const char *kReleaseKeyPrimary = "0tU0gunoc26GTTnu9Yp6THoQb/zodxMGUPi7aGRZGwU=";
constexpr const char *kReleaseKeySpare = "A987GMgA2nRi0Aq4Imu1o/bU8kVZNktUHsxVpgFITTI=";

// Compared with > in the parser callback: an event reported at depth 64 passes, one at 65 throws.
constexpr int kMaxJsonDepth = 64;

}  // namespace

QStringList UpdateClientConfig::builtInPublicKeys() {
    return {QString::fromLatin1(kReleaseKeyPrimary), QString::fromLatin1(kReleaseKeySpare)};
}

QString decodeUtf8Strict(const QByteArray &bytes) {
    // Stateless treats the bytes as a complete text, so a sequence cut off at the end is an error.
    // ConvertInitialBom keeps a leading byte-order mark as a character, which is why
    // decodeSignature has to strip it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    // decode does its work only on conversion to QString, so the result must be stored as one
    // before hasError is asked.
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) throw FormatError(QStringLiteral("Testo non in UTF-8 valido"));
    return text;
}

void logUpdateError(const QString &error) {
    qDebug().noquote() << QStringLiteral("UpdateClient: controllo aggiornamenti fallito: ") + error;
}

SablewickUpdateApi::SablewickUpdateApi(QString installedVersion,
                                       std::shared_ptr<QNetworkAccessManager> http,
                                       UpdateClientConfig config)
    : http_(std::move(http)), config_(std::move(config)), installedVersion_(std::move(installedVersion)) {
    // A negative result alone means failure; sodium_init gives 1 when the library was already
    // initialised, so building several clients is fine.
    if (sodium_init() < 0) throw StateError(QStringLiteral("libsodium non inizializzabile"));
    userAgent_ = QStringLiteral("Mirelto/") +
                 (installedVersion_.isEmpty() ? QStringLiteral("unknown") : installedVersion_);
    for (const QString &text : config_.publicKeys) {
        const auto decoded = QByteArray::fromBase64Encoding(
            text.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        // One bad key fails the whole construction. As a result keys_ holds only entries of full
        // length, which verify relies on.
        if (!decoded || decoded.decoded.size() != crypto_sign_PUBLICKEYBYTES)
            throw FormatError(QStringLiteral("Chiave pubblica ed25519 non valida"));
        keys_.push_back(*decoded);
    }
}

QUrl SablewickUpdateApi::manifestUrl() const {
    QUrl u = config_.server;
    u.setPath(QString::fromLatin1(kManifestPath));
    return u;
}

QUrl SablewickUpdateApi::signatureUrl() const {
    QUrl u = config_.server;
    u.setPath(QString::fromLatin1(kSignaturePath));
    return u;
}

// The address is taken by value so that the coroutine owns its copy across the suspension.
QCoro::Task<SablewickUpdateApi::Response> SablewickUpdateApi::get(QUrl url, qint64 cap) {
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent_);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    // Nothing is cached or stored between checks.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);

    QPointer<QNetworkReply> reply = http_->get(request);
    Response response;
    bool timedOut = false, tooBig = false;
    // Aborted on the next turn of the event loop, never from inside the reply's own signal.
    auto stop = [&](bool &flag) {
        // The first reason to stop wins, so at most one flag is ever set and the abort is queued
        // once.
        if (timedOut || tooBig) return;
        flag = true;
        QMetaObject::invokeMethod(reply.data(), &QNetworkReply::abort, Qt::QueuedConnection);
    };
    // Qt's own transfer time-out only measures inactivity; this bounds the whole exchange.
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, reply, [&] { stop(timedOut); });
    // Refuses a declared length over the cap early. When the header is missing or too low, the
    // count in readyRead still applies.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > cap) stop(tooBig);
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        if (tooBig || timedOut) return;
        // Asks for at most one byte beyond the cap, enough to detect an excess. With a cap of 4096
        // and 4000 bytes held, it reads up to 97: a total of 4096 passes, 4097 stops the transfer.
        response.body += reply->read(cap + 1 - response.body.size());
        if (response.body.size() > cap) stop(tooBig);
    });
    limit.start(config_.timeout);
    // A reply that has already finished won't emit the signal again, and waiting for it would
    // never end.
    if (reply->isRunning()) co_await qCoro(reply.data(), &QNetworkReply::finished);
    limit.stop();
    // The handlers refer to locals of this coroutine while the reply outlives it until its
    // deferred deletion, so they must be disconnected before returning.
    reply->disconnect();
    // Deletion waits for the event loop, so the reply can still be read below. A co_await added
    // before its last use would break that.
    reply->deleteLater();

    const QString where = url.toString();
    // The flags are checked before the reply's own error, since an abort of ours would otherwise
    // show up as a plain cancellation.
    if (timedOut) {
        throw UpdateNetworkError(QStringLiteral("Tempo scaduto per ") + where);
    }
    if (tooBig) {
        throw UpdateNetworkError(QStringLiteral("Risposta troppo grande per ") + where);
    }
    // Takes what was still buffered when the reply finished, under the same cap. The body is at
    // most `cap` long here, so the amount asked for is at least one byte.
    if (reply->bytesAvailable() > 0) {
        response.body += reply->read(cap + 1 - response.body.size());
        if (response.body.size() > cap)
            throw UpdateNetworkError(QStringLiteral("Risposta troppo grande per ") + where);
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply->error();
    const QString errorText = reply->errorString();
    // A status received counts even when Qt flags it as an error (404, 500): the caller decides.
    if (!status.isValid()) {
        throw UpdateNetworkError(QStringLiteral("Richiesta non riuscita per ") + where +
                                 QStringLiteral(": ") + errorText);
    }
    response.status = status.toInt();
    if (response.status == 200 && error != QNetworkReply::NoError) {
        // The body broke off after a good status.
        throw UpdateNetworkError(QStringLiteral("Risposta interrotta per ") + where +
                                 QStringLiteral(": ") + errorText);
    }
    co_return response;
}

QByteArray SablewickUpdateApi::decodeSignature(const QByteArray &body) {
    // Trimming takes a byte-order mark (U+FEFF) with the white space, as an editor may open a
    // saved text file with one.
    QString text = decodeUtf8Strict(body);
    // Repeats because removing a mark can expose more white space or another mark. For mark,
    // space, mark, text, the first two passes each drop a mark and the third finds nothing left to
    // strip.
    for (;;) {
        const QString trimmed = text.trimmed();
        if (trimmed.startsWith(QChar(0xFEFF))) text = trimmed.mid(1);
        else if (trimmed.endsWith(QChar(0xFEFF))) text = trimmed.chopped(1);
        else { text = trimmed; break; }
    }
    const auto decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Latin-1 would hide characters outside it; such a text is not Base64 anyway.
    bool latin = true;
    for (QChar c : text)
        if (c.unicode() > 0x7f) latin = false;
    if (!latin || !decoded)
        throw FormatError(QStringLiteral("Firma del manifesto non in base64"));
    // The libsodium call in verify takes no signature length and reads this many bytes, so a
    // shorter buffer must not get through.
    if (decoded.decoded.size() != crypto_sign_BYTES)
        throw FormatError(QStringLiteral("Firma del manifesto con lunghezza errata"));
    return *decoded;
}

// Returns at the first key that matches, so any one of them suffices; an empty key list always
// throws. The caller must pass a signature and keys of full length, as their sizes aren't checked
// here.
void SablewickUpdateApi::verify(const QByteArray &manifest, const QByteArray &signature,
                                const std::vector<QByteArray> &keys) {
    for (const QByteArray &key : keys) {
        if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(signature.constData()),
                                        reinterpret_cast<const unsigned char *>(manifest.constData()),
                                        static_cast<unsigned long long>(manifest.size()),
                                        reinterpret_cast<const unsigned char *>(key.constData())) == 0)
            return;
    }
    throw FormatError(QStringLiteral("Firma del manifesto non valida"));
}

ReleaseInfo SablewickUpdateApi::decodeManifest(const QByteArray &body, const QString &installedVersion) {
    // The round trip through QString serves to reject malformed UTF-8 before the parser runs.
    const QByteArray utf8 = decodeUtf8Strict(body).toUtf8();
    nlohmann::json doc;
    try {
        // A depth limit, so that a deeply nested document cannot exhaust the stack.
        doc = nlohmann::json::parse(utf8.constData(), utf8.constData() + utf8.size(),
                                    [](int depth, nlohmann::json::parse_event_t, nlohmann::json &) {
                                        // Throws because returning false would only discard the
                                        // value and let parsing go on.
                                        if (depth > kMaxJsonDepth)
                                            throw FormatError(QStringLiteral("JSON troppo annidato"));
                                        return true;
                                    });
    } catch (const nlohmann::json::exception &e) {
        throw FormatError(QStringLiteral("JSON non valido: ") + QString::fromUtf8(e.what()));
    }
    // A bare array, text or number is valid JSON too, but has no fields to read.
    if (!doc.is_object()) throw FormatError(QStringLiteral("Manifesto non valido"));
    return parseManifest(doc, installedVersion);
}

QCoro::Task<std::optional<ReleaseInfo>> SablewickUpdateApi::fetchLatestRelease() {
    const Response manifest = co_await get(manifestUrl(), config_.manifestCap);
    // Ends here without requesting the signature.
    if (manifest.status == 404) co_return std::nullopt;
    if (manifest.status != 200)
        throw UpdateApiException(QStringLiteral("HTTP ") + QString::number(manifest.status) +
                                 QStringLiteral(" per ") + manifestUrl().toString());
    const Response signature = co_await get(signatureUrl(), config_.signatureCap);
    // A manifest whose signature isn't there counts as unpublished, and the body already
    // downloaded is dropped unread.
    if (signature.status == 404) co_return std::nullopt;
    if (signature.status != 200)
        throw UpdateApiException(QStringLiteral("HTTP ") + QString::number(signature.status) +
                                 QStringLiteral(" per ") + signatureUrl().toString());
    // Nothing of the manifest is read before its signature holds.
    verify(manifest.body, decodeSignature(signature.body), keys_);
    co_return decodeManifest(manifest.body, installedVersion_);
}

}  // namespace mirelto
