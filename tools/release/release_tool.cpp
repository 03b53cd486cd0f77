// The release key tool, for the people who publish releases.
//
//   mirelto_release keygen <secret-key-file>
//       makes a new Ed25519 key pair, writes the secret key (Base64, readable by its owner only)
//       and prints the public key as the 44-character Base64 text the program holds;
//   mirelto_release public <secret-key-file>
//       prints the public key of a secret key file;
//   mirelto_release sign <secret-key-file> <manifest> <signature-file>
//       signs the manifest's exact bytes and writes the detached signature as Base64 and a
//       line break (publish both files unchanged: any byte changed in the manifest, even white
//       space, breaks the signature);
//   mirelto_release verify <public-key> <manifest> <signature-file>
//       checks a signature as the program does; exit status 0 when it holds.
//
// Secret keys never go into the repository; only their public halves do.
#include <sodium.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

std::optional<Bytes> readFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string toBase64(const unsigned char *data, size_t size) {
    std::string out(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), data, size, sodium_base64_VARIANT_ORIGINAL);
    out.resize(out.size() - 1);  // the terminating zero
    return out;
}

std::optional<Bytes> fromBase64(std::string text, size_t expected) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.erase(0, 1);
    Bytes out(expected);
    size_t len = 0;
    if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &len, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        len != expected)
        return std::nullopt;
    return out;
}

std::optional<Bytes> readSecret(const std::string &path) {
    auto raw = readFile(path);
    if (!raw) return std::nullopt;
    auto key = fromBase64(std::string(raw->begin(), raw->end()), crypto_sign_SECRETKEYBYTES);
    sodium_memzero(raw->data(), raw->size());
    return key;
}

int usage() {
    std::cerr << "uso: mirelto_release keygen <chiave-segreta>\n"
                 "     mirelto_release public <chiave-segreta>\n"
                 "     mirelto_release sign <chiave-segreta> <manifesto> <firma>\n"
                 "     mirelto_release verify <chiave-pubblica> <manifesto> <firma>\n";
    return 2;
}

int keygen(const std::string &path) {
    unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(pk, sk);
    const mode_t old = umask(077);
    std::FILE *f = std::fopen(path.c_str(), "wx");  // never overwrites an existing key
    umask(old);
    if (!f) {
        std::cerr << "impossibile creare " << path << " (esiste già?)\n";
        return 1;
    }
    const std::string secret = toBase64(sk, sizeof sk) + "\n";
    sodium_memzero(sk, sizeof sk);
    const bool ok = std::fwrite(secret.data(), 1, secret.size(), f) == secret.size();
    if (std::fclose(f) != 0 || !ok) {
        std::cerr << "scrittura di " << path << " non riuscita\n";
        return 1;
    }
    std::cout << toBase64(pk, sizeof pk) << "\n";
    return 0;
}

int printPublic(const std::string &path) {
    auto sk = readSecret(path);
    if (!sk) {
        std::cerr << "chiave segreta non leggibile: " << path << "\n";
        return 1;
    }
    unsigned char pk[crypto_sign_PUBLICKEYBYTES];
    crypto_sign_ed25519_sk_to_pk(pk, sk->data());
    sodium_memzero(sk->data(), sk->size());
    std::cout << toBase64(pk, sizeof pk) << "\n";
    return 0;
}

int sign(const std::string &keyPath, const std::string &manifestPath, const std::string &sigPath) {
    auto sk = readSecret(keyPath);
    auto manifest = readFile(manifestPath);
    if (!sk || !manifest) {
        std::cerr << "chiave o manifesto non leggibili\n";
        return 1;
    }
    unsigned char sig[crypto_sign_BYTES];
    crypto_sign_detached(sig, nullptr, manifest->data(), manifest->size(), sk->data());
    sodium_memzero(sk->data(), sk->size());
    std::ofstream out(sigPath, std::ios::binary | std::ios::trunc);
    out << toBase64(sig, sizeof sig) << "\n";
    if (!out) {
        std::cerr << "scrittura della firma non riuscita\n";
        return 1;
    }
    return 0;
}

int verify(const std::string &publicText, const std::string &manifestPath, const std::string &sigPath) {
    auto pk = fromBase64(publicText, crypto_sign_PUBLICKEYBYTES);
    auto manifest = readFile(manifestPath);
    auto sigText = readFile(sigPath);
    if (!pk || !manifest || !sigText) {
        std::cerr << "chiave, manifesto o firma non leggibili\n";
        return 1;
    }
    auto sig = fromBase64(std::string(sigText->begin(), sigText->end()), crypto_sign_BYTES);
    if (!sig || crypto_sign_verify_detached(sig->data(), manifest->data(), manifest->size(), pk->data()) != 0) {
        std::cerr << "firma non valida\n";
        return 1;
    }
    std::cout << "firma valida\n";
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    if (sodium_init() < 0) return 1;
    const std::vector<std::string> a(argv + 1, argv + argc);
    if (a.size() == 2 && a[0] == "keygen") return keygen(a[1]);
    if (a.size() == 2 && a[0] == "public") return printPublic(a[1]);
    if (a.size() == 4 && a[0] == "sign") return sign(a[1], a[2], a[3]);
    if (a.size() == 4 && a[0] == "verify") return verify(a[1], a[2], a[3]);
    return usage();
}
