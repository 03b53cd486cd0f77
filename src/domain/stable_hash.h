#pragma once

#include <QByteArrayView>
#include <QStringView>

#include <cstdint>

namespace mirelto {

// 31-bit FNV-1a: offset 2166136261, prime 16777619, cut to the low 31 bits after every unit.
// Stable across runs and platforms; the empty input gives the offset itself (2166136261).
inline constexpr std::uint32_t kStableHashOffset = 2166136261u;

// Over the UTF-16 code units of a text.
std::uint32_t stableHash(QStringView text);
// Over raw bytes (the content asset's fingerprint).
std::uint32_t stableHashBytes(QByteArrayView bytes);

// Incremental form over bytes, for inputs read in chunks.
class StableHasher {
public:
    void add(QByteArrayView bytes);
    std::uint32_t value() const { return h_; }

private:
    std::uint32_t h_ = kStableHashOffset;
};

}  // namespace mirelto
