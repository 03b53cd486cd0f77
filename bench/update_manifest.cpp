// The checks after a manifest download: signature text to bytes, Ed25519 verification with the
// second of two keys (the worst case), strict UTF-8, JSON with its depth limit and validation.
// The floor is the verification alone, which no client can skip.
#include "data/update/update_api.h"

#include <benchmark/benchmark.h>
#include <sodium.h>

#include <nlohmann/json.hpp>

using namespace mirelto;

namespace {

// Holds one signed manifest with the inputs both benchmarks read. The constructor works in a fixed
// order: keys, text, signature over the text, then the encoded signature and the key list.
struct Signed {
    QByteArray manifest, signatureFile, signature;
    std::vector<QByteArray> keys;
    unsigned char pk[crypto_sign_PUBLICKEYBYTES];

    Signed() {
        if (sodium_init() < 0) std::abort();
        unsigned char other[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES], otherSk[crypto_sign_SECRETKEYBYTES];
        crypto_sign_keypair(other, otherSk);
        crypto_sign_keypair(pk, sk);
        std::string notes = "## Novità\n";
        for (int i = 0; i < 40; ++i) notes += "- **Voce " + std::to_string(i) + "** con un [link](https://mirelto.app)\n";
        nlohmann::json files = nlohmann::json::array();
        for (int i = 0; i < 4; ++i)
            files.push_back({{"platform", i == 3 ? "android" : "linux"}, {"kind", i == 3 ? "apk" : "appimage"},
                             {"url", "https://download.mirelto.app/m" + std::to_string(i)}, {"size", 48600000},
                             {"sha256", std::string(64, 'a')}});
        const nlohmann::json m{{"schema", 1}, {"app", "mirelto"}, {"version", "1.3.0"},
                               {"page", "https://mirelto.app/release/1.3.0"}, {"notes", notes},
                               {"min_version", "1.0.0"}, {"files", files}};
        // These exact bytes are signed below and verified later; dumping again with another indent
        // would change them and the signature would no longer match.
        manifest = QByteArray::fromStdString(m.dump(2));
        // crypto_sign_detached writes through a raw pointer, so the array must already have its
        // full 64 bytes.
        signature = QByteArray(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char *>(manifest.constData()), manifest.size(), sk);
        signatureFile = signature.toBase64() + "\n";
        // The key that did not sign goes first, so the matching one is second.
        keys = {QByteArray(reinterpret_cast<const char *>(other), sizeof other),
                QByteArray(reinterpret_cast<const char *>(pk), sizeof pk)};
    }
};

// Both benchmarks call this before their timed loop, which keeps key generation and signing out of
// the figures; the static is built at the first call and shared afterwards.
const Signed &sample() {
    static const Signed s;
    return s;
}

void BM_ManifestChecks(benchmark::State &state) {
    const Signed &s = sample();
    for (auto _ : state) {
        const QByteArray sig = SablewickUpdateApi::decodeSignature(s.signatureFile);
        SablewickUpdateApi::verify(s.manifest, sig, s.keys);
        ReleaseInfo r = SablewickUpdateApi::decodeManifest(s.manifest, QStringLiteral("1.2.0"));
        benchmark::DoNotOptimize(r);
    }
    // Counts manifest bytes only, as the floor does, so the two throughputs can be compared
    // directly.
    state.SetBytesProcessed(state.iterations() * s.manifest.size());
}

void BM_Floor_VerifyWithTheRightKey(benchmark::State &state) {
    const Signed &s = sample();
    for (auto _ : state) {
        // Starts from the raw signature and the signing key's public half, so neither Base64
        // decoding nor a failed first key is counted.
        int ok = crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(s.signature.constData()),
                                             reinterpret_cast<const unsigned char *>(s.manifest.constData()),
                                             s.manifest.size(), s.pk);
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(state.iterations() * s.manifest.size());
}

}  // namespace

BENCHMARK(BM_ManifestChecks);
BENCHMARK(BM_Floor_VerifyWithTheRightKey);
BENCHMARK_MAIN();
