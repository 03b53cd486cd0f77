// The manifest client against a real HTTP server on 127.0.0.1: statuses, redirects, signatures,
// tampered documents, malformed bodies and the limits on time and size.
#include "data/update/local_http_server.h"
#include "data/update/release_keys.h"
#include "data/update/update_api.h"
#include "support/await.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QNetworkAccessManager>

namespace mirelto {
namespace {

using testing::LocalHttpServer;
using testing::TestKeyPair;

// Signatures cover these exact bytes, so white space and line breaks count. Tests that need a
// variant edit a copy and either sign it again or expect a refusal.
const QByteArray kManifest = R"({
  "schema": 1,
  "app": "mirelto",
  "version": "1.3.0",
  "page": "https://mirelto.app/release/1.3.0",
  "notes": "## Novità\n- **Giochi** più rapidi",
  "files": [{"platform": "android", "kind": "apk", "url": "https://download.mirelto.app/m.apk",
             "size": 48600000, "sha256": "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"}]
})";

// GoogleTest builds a new fixture for each test, so every test starts with an empty request list,
// no routes and new keys.
class UpdateClientTest : public ::testing::Test {
protected:
    // Only first and second are given to the client as accepted keys; stranger is left out so that
    // its valid signatures must be refused. The timeout of one second bounds how long each
    // stalling case takes.
    UpdateClientConfig config() const {
        UpdateClientConfig c;
        c.server = server.baseUrl();
        c.timeout = std::chrono::milliseconds(1000);
        c.publicKeys = {first.publicBase64(), second.publicBase64()};
        return c;
    }
    std::unique_ptr<SablewickUpdateApi> api(const QString &installed = QStringLiteral("1.2.0")) {
        return std::make_unique<SablewickUpdateApi>(installed, http, config());
    }
    // Puts both documents in place without signing anything, so a test can pair a manifest with a
    // signature that does not belong to it.
    void publish(const QByteArray &manifest, const QByteArray &signatureFile) {
        server.set(kManifestPath, LocalHttpServer::ok(manifest));
        server.set(kSignaturePath, LocalHttpServer::ok(signatureFile));
    }
    // Makes a new client for each call and keeps it alive until the wait is over. The result is
    // empty when the server has no release, and errors come out as exceptions.
    std::optional<ReleaseInfo> fetch() {
        auto client = api();
        return testing::await(client->fetchLatestRelease());
    }
    // The failure's text form, or "no failure".
    QString failure() {
        try {
            fetch();
        } catch (const Error &e) {
            return e.toString();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        // Also reached when the fetch ends without a release, because its result is dropped. Tests
        // that care about that difference call fetch() directly.
        return QStringLiteral("no failure");
    }

    LocalHttpServer server;
    std::shared_ptr<QNetworkAccessManager> http = std::make_shared<QNetworkAccessManager>();
    TestKeyPair first, second, stranger;
};

// Either accepted key is enough on its own, so a manifest can be signed with one or the other.
TEST_F(UpdateClientTest, SignedManifestGivesTheReleaseWithEitherKey) {
    for (const TestKeyPair *key : {&first, &second}) {
        SCOPED_TRACE(key == &first ? "first key" : "second key");
        server.clear();
        publish(kManifest, key->signatureFile(kManifest));
        const std::optional<ReleaseInfo> release = fetch();
        ASSERT_TRUE(release);
        EXPECT_EQ(release->version, QStringLiteral("1.3.0"));
        EXPECT_EQ(release->page, QStringLiteral("https://mirelto.app/release/1.3.0"));
        EXPECT_EQ(release->firstNoteLine(), QStringLiteral("Novità"));
        EXPECT_EQ(release->size, 48600000);
        EXPECT_FALSE(release->critical);
    }
    // Two rounds of two requests each; clearing the routes between rounds does not clear this
    // list. The manifest is asked for first and its signature second.
    ASSERT_EQ(server.requests().size(), 4);
    EXPECT_EQ(server.requests()[0].path, QByteArray(kManifestPath));
    EXPECT_EQ(server.requests()[1].path, QByteArray(kSignaturePath));
    EXPECT_EQ(server.requests()[0].userAgent, "Mirelto/1.2.0");
    EXPECT_EQ(server.requests()[1].userAgent, "Mirelto/1.2.0");
}

// A null installed version is sent as "unknown". The manifest's 404 means no release, and the
// single recorded request shows that the signature was not asked for.
TEST_F(UpdateClientTest, UserAgentWithoutAnInstalledVersion) {
    server.set(kManifestPath, LocalHttpServer::status(404));
    auto client = api(QString());
    EXPECT_FALSE(testing::await(client->fetchLatestRelease()));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].userAgent, "Mirelto/unknown");
}

// A 404 on either document means that no release is available and is not an error. Another failing
// status is an error that names the address of the request that got it. The request count shows
// that a failed manifest ends the fetch before the signature.
TEST_F(UpdateClientTest, StatusesOfTheTwoRequests) {
    const QString manifestUrl = server.baseUrl().toString() + kManifestPath;
    const QString signatureUrl = server.baseUrl().toString() + kSignaturePath;
    struct Case {
        const char *name;
        int manifestStatus, signatureStatus;
        QString expected;  // empty: no release
        int requests;
    };
    const Case cases[] = {
        {"manifest 404", 404, 200, {}, 1},
        {"manifest 500", 500, 200, QStringLiteral("UpdateApiException: HTTP 500 per ") + manifestUrl, 1},
        {"manifest 403", 403, 200, QStringLiteral("UpdateApiException: HTTP 403 per ") + manifestUrl, 1},
        {"signature 404", 200, 404, {}, 2},
        {"signature 500", 200, 500, QStringLiteral("UpdateApiException: HTTP 500 per ") + signatureUrl, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer s;
        server.clear();
        // The list keeps growing over the cases, so each one is counted from here. Exactly one
        // fetch may run per case, or the difference would be wrong.
        const int before = server.requests().size();
        server.set(kManifestPath, c.manifestStatus == 200 ? LocalHttpServer::ok(kManifest)
                                                          : LocalHttpServer::status(c.manifestStatus));
        server.set(kSignaturePath, c.signatureStatus == 200
                                       ? LocalHttpServer::ok(first.signatureFile(kManifest))
                                       : LocalHttpServer::status(c.signatureStatus));
        if (c.expected.isEmpty()) {
            EXPECT_FALSE(fetch());
        } else {
            EXPECT_EQ(failure(), c.expected);
        }
        EXPECT_EQ(server.requests().size() - before, c.requests);
    }
}

// Covers both forms of Location: a bare path for the manifest and a full address for the
// signature. The recorded order shows that the manifest's redirect is followed to its end before
// the signature is requested.
TEST_F(UpdateClientTest, RedirectsOnTheSameServerAreFollowed) {
    server.set(kManifestPath, LocalHttpServer::redirect("/mirror/latest.json"));
    server.set("/mirror/latest.json", LocalHttpServer::ok(kManifest));
    server.set(kSignaturePath, LocalHttpServer::redirect(server.baseUrl().toEncoded() + "/mirror/sig"));
    server.set("/mirror/sig", LocalHttpServer::ok(second.signatureFile(kManifest)));
    const std::optional<ReleaseInfo> release = fetch();
    ASSERT_TRUE(release);
    EXPECT_EQ(release->version, QStringLiteral("1.3.0"));
    EXPECT_EQ(server.paths(), (QList<QByteArray>{kManifestPath, "/mirror/latest.json", kSignaturePath,
                                                 "/mirror/sig"}));
}

TEST_F(UpdateClientTest, RedirectThatIsNotFollowedEndsAsAnUnexpectedStatus) {
    // A loop stops at the client's redirect limit; the last answer's status is what counts.
    server.set(kManifestPath, LocalHttpServer::redirect("/loop"));
    // Closes the circle: the manifest path leads to /loop and /loop leads back.
    server.set("/loop", LocalHttpServer::redirect(kManifestPath));
    // The text after << is evaluated only when the check fails, and then it runs a second fetch to
    // get the message.
    EXPECT_TRUE(failure().startsWith(QStringLiteral("UpdateApiException: HTTP 302 per "))) << failure().toStdString();
    EXPECT_FALSE(server.paths().contains(kSignaturePath));
}

TEST_F(UpdateClientTest, TamperedDocumentsAreRejected) {
    QByteArray oneByte = kManifest;
    // Turns the first "1.3.0", the version field, into "2.3.0". The document is still a valid
    // manifest, so nothing but the signature check can refuse it.
    oneByte[oneByte.indexOf("1.3.0")] = '2';
    QByteArray reserialised = kManifest;
    // Deepens the indentation and leaves the JSON content equal, which proves that the signature
    // is checked on the received bytes and not on the parsed values.
    reserialised.replace("\n  ", "\n    ");
    // 64 bytes of signature make 88 Base64 characters, so positions 20 and 44 below fall inside
    // the text, where trimming does not reach.
    const QByteArray good = first.signature(kManifest).toBase64();
    QByteArray innerSpace = good;
    innerSpace.insert(20, ' ');
    QByteArray innerBreak = good;
    innerBreak.insert(44, '\n');
    struct Case {
        const char *name;
        QByteArray manifest, signature;
        QString expected;
    };
    // The messages show the order of the checks: UTF-8, then Base64, then length, then the
    // signature itself. 63 bytes encode to valid Base64, and the first 60 characters decode
    // cleanly to 45 bytes, so both pass the Base64 check and fail on length. The added 0xFF byte
    // is reported as bad UTF-8 before Base64 is looked at.
    const Case cases[] = {
        {"one byte changed in the body", oneByte, first.signatureFile(kManifest),
         QStringLiteral("FormatError: Firma del manifesto non valida")},
        {"same content, other white space", reserialised, first.signatureFile(kManifest),
         QStringLiteral("FormatError: Firma del manifesto non valida")},
        {"signed by a key not built in", kManifest, stranger.signatureFile(kManifest),
         QStringLiteral("FormatError: Firma del manifesto non valida")},
        {"signature of another document", kManifest, first.signatureFile(oneByte),
         QStringLiteral("FormatError: Firma del manifesto non valida")},
        {"63 bytes of signature", kManifest, first.signature(kManifest).left(63).toBase64(),
         QStringLiteral("FormatError: Firma del manifesto con lunghezza errata")},
        {"truncated Base64 text", kManifest, good.left(60),
         QStringLiteral("FormatError: Firma del manifesto con lunghezza errata")},
        {"inner space in the Base64", kManifest, innerSpace,
         QStringLiteral("FormatError: Firma del manifesto non in base64")},
        {"inner line break in the Base64", kManifest, innerBreak,
         QStringLiteral("FormatError: Firma del manifesto non in base64")},
        {"not Base64 at all", kManifest, "firma!", QStringLiteral("FormatError: Firma del manifesto non in base64")},
        {"empty signature file", kManifest, "", QStringLiteral("FormatError: Firma del manifesto con lunghezza errata")},
        {"signature not UTF-8", kManifest, good + "\xff", QStringLiteral("FormatError: Testo non in UTF-8 valido")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        publish(c.manifest, c.signature);
        EXPECT_EQ(failure(), c.expected);
    }
}

// White space is accepted around the signature but not inside it, so line endings added when the
// file is saved do no harm.
TEST_F(UpdateClientTest, SignatureWithSurroundingWhiteSpaceIsAccepted) {
    publish(kManifest, "  \r\n" + first.signature(kManifest).toBase64() + "\r\n\n");
    EXPECT_TRUE(fetch());
    // A signature file saved by an editor that opens it with a byte-order mark: the mark is
    // trimmed with the white space around the text.
    publish(kManifest, "\xEF\xBB\xBF" + first.signature(kManifest).toBase64() + "\n");
    EXPECT_TRUE(fetch());
}

// Each document here carries a valid signature, so the failure has to come from a later step:
// decoding the text, parsing the JSON or checking the manifest.
TEST_F(UpdateClientTest, SignedButMalformedManifestsFailWithTheirErrors) {
    // 5000 opening and 5000 closing brackets balance, so the text is well-formed JSON and only the
    // depth limit can refuse it.
    QByteArray deep = QByteArray(5000, '[') + QByteArray(5000, ']');
    struct Case {
        const char *name;
        QByteArray manifest;
        QString expectedStart;
    };
    const Case cases[] = {
        {"not UTF-8", QByteArray(kManifest).replace("Novità", "Novit\xe0"),
         QStringLiteral("FormatError: Testo non in UTF-8 valido")},
        {"not JSON", "{\"schema\": 1,", QStringLiteral("FormatError: JSON non valido")},
        {"a JSON array", "[1, 2]", QStringLiteral("FormatError: Manifesto non valido")},
        {"a JSON text", "\"mirelto\"", QStringLiteral("FormatError: Manifesto non valido")},
        {"nested past the depth limit", deep, QStringLiteral("FormatError: JSON troppo annidato")},
        {"wrong app", QByteArray(kManifest).replace("\"mirelto\"", "\"Mirelto\""),
         QStringLiteral("FormatError: Manifesto non destinato a Mirelto")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Signs the altered bytes, not kManifest; otherwise every case would stop at the signature
        // error.
        publish(c.manifest, first.signatureFile(c.manifest));
        // Compares only the start, which leaves room for further detail after the fixed part of a
        // message.
        EXPECT_TRUE(failure().startsWith(c.expectedStart)) << failure().toStdString();
    }
}

TEST_F(UpdateClientTest, LimitsOnTimeAndSizeFailAsNetworkErrors) {
    // One byte over the limit, the smallest body that must be refused.
    const QByteArray big(UpdateClientConfig::kManifestCap + 1, ' ');
    struct Case {
        const char *name;
        LocalHttpServer::Route manifest, signature;
        QString expectedStart;
    };
    const LocalHttpServer::Route goodSig = LocalHttpServer::ok(first.signatureFile(kManifest));
    // The endless body has no Content-Length, so its limit can only come from counting received
    // bytes. At 64 KiB every 5 ms, passing 1 MiB takes 17 writes, about 85 ms, well inside the
    // one-second timeout; that is why the size error is expected and not the time error. The
    // stalled cases do deliver their headers, so the timeout has to cover the body as well.
    const Case cases[] = {
        {"manifest body that never ends", {200, {}, {}, LocalHttpServer::Mode::neverEnding}, goodSig,
         QStringLiteral("UpdateNetworkError: Risposta troppo grande per ")},
        {"manifest that stalls after the headers", {200, "{", {}, LocalHttpServer::Mode::stallAfterHeaders},
         goodSig, QStringLiteral("UpdateNetworkError: Tempo scaduto per ")},
        {"signature that stalls after the headers", LocalHttpServer::ok(kManifest),
         {200, "", {}, LocalHttpServer::Mode::stallAfterHeaders}, QStringLiteral("UpdateNetworkError: Tempo scaduto per ")},
        {"manifest over 1 MiB", LocalHttpServer::ok(big), goodSig,
         QStringLiteral("UpdateNetworkError: Risposta troppo grande per ")},
        {"signature over 4 KiB", LocalHttpServer::ok(kManifest),
         LocalHttpServer::ok(QByteArray(UpdateClientConfig::kSignatureCap + 1, 'A')),
         QStringLiteral("UpdateNetworkError: Risposta troppo grande per ")},
        {"signature that never ends", LocalHttpServer::ok(kManifest),
         {200, {}, {}, LocalHttpServer::Mode::neverEnding}, QStringLiteral("UpdateNetworkError: Risposta troppo grande per ")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.set(kManifestPath, c.manifest);
        server.set(kSignaturePath, c.signature);
        EXPECT_TRUE(failure().startsWith(c.expectedStart)) << failure().toStdString();
    }
}

TEST_F(UpdateClientTest, ConnectionRefusedFailsAsANetworkError) {
    UpdateClientConfig c = config();
    {
        // Lives just long enough to be given a real port. Leaving the block closes it, so the
        // client then connects to an address where nothing listens.
        LocalHttpServer gone;
        c.server = gone.baseUrl();
    }
    SablewickUpdateApi client(QStringLiteral("1.2.0"), http, c);
    try {
        testing::await(client.fetchLatestRelease());
        // Records the failure without throwing, so it is not mistaken for the expected exception.
        // An error of another type leaves the test and fails it too.
        ADD_FAILURE() << "no failure";
    } catch (const UpdateNetworkError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Richiesta non riuscita per ")));
    }
}

TEST(UpdateClientKeys, BuiltInKeysDecodeAndBadKeysRefuseConstruction) {
    auto http = std::make_shared<QNetworkAccessManager>();
    // Built without a configuration, so the default address and built-in keys are used. No request
    // is sent.
    SablewickUpdateApi builtIn(QStringLiteral("1.0.0"), http);
    EXPECT_EQ(builtIn.manifestUrl().scheme(), QStringLiteral("https"));
    EXPECT_EQ(UpdateClientConfig::builtInPublicKeys().size(), 2);
    // Three ways to be wrong: "AAAA" is valid Base64 but only 3 bytes, the second is not Base64,
    // and the last decodes to 33 bytes where an Ed25519 public key has 32.
    for (const QString &bad : {QStringLiteral("AAAA"), QStringLiteral("non base64!"),
                               QString::fromLatin1(QByteArray(33, 'k').toBase64())}) {
        SCOPED_TRACE(bad.toStdString());
        UpdateClientConfig c;
        // The bad key comes after a good one, so the check must look at every key and not stop at
        // the first that works.
        c.publicKeys = {UpdateClientConfig::builtInPublicKeys()[0], bad};
        try {
            SablewickUpdateApi api(QStringLiteral("1.0.0"), http, c);
            ADD_FAILURE() << "constructed";
        } catch (const FormatError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Chiave pubblica ed25519 non valida"));
        }
    }
}

}  // namespace
}  // namespace mirelto
