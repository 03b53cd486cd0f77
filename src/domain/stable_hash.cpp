/*
 * Runs text units or bytes through one shared step, so chunks added in order hash like the whole.
 */
#include "domain/stable_hash.h"

namespace mirelto {
namespace {
constexpr std::uint32_t kPrime = 16777619u;
constexpr std::uint32_t kMask = 0x7fffffffu;

inline std::uint32_t step(std::uint32_t h, std::uint32_t unit) {
    return ((h ^ unit) * kPrime) & kMask;
}
}  // namespace

std::uint32_t stableHash(QStringView text) {
    std::uint32_t h = kStableHashOffset;
    for (QChar c : text) h = step(h, c.unicode());
    return h;
}

std::uint32_t stableHashBytes(QByteArrayView bytes) {
    StableHasher hasher;
    hasher.add(bytes);
    return hasher.value();
}

void StableHasher::add(QByteArrayView bytes) {
    std::uint32_t h = h_;
    // Without the cast, 0x80 would sign-extend where char is signed and the hash would differ
    // between platforms.
    for (char b : bytes) h = step(h, static_cast<unsigned char>(b));
    h_ = h;
}

}  // namespace mirelto
