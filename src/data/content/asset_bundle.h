#pragma once

// Files packaged with the program, read whole by their key ("assets/db/content.sqlite").

#include <QByteArray>
#include <QString>

#include <optional>

namespace mirelto {

inline constexpr auto kContentAssetKey = "assets/db/content.sqlite";

class AssetBundle {
public:
    virtual ~AssetBundle() = default;
    // The bytes of the asset. Throws an Error naming the key when it is missing or unreadable.
    virtual QByteArray load(const QString &key) const = 0;
    // The fingerprint of the asset when it is known without reading it (computed when the
    // program was built); nothing otherwise, and the asset is hashed.
    virtual std::optional<QString> knownFingerprint(const QString &key) const {
        Q_UNUSED(key);
        return std::nullopt;
    }
};

// Assets compiled into the program as Qt resources: key "a/b" is the resource ":/a/b". An
// uncompressed resource is returned as a view over the program's own data, without a copy.
class ResourceAssetBundle : public AssetBundle {
public:
    QByteArray load(const QString &key) const override;
    // The resource "<key>.fingerprint" written by the build beside the asset, when present.
    std::optional<QString> knownFingerprint(const QString &key) const override;
};

// Assets read from a directory: key "a/b" is the file "<root>/a/b" (tests, tools).
class DirectoryAssetBundle : public AssetBundle {
public:
    explicit DirectoryAssetBundle(QString root) : root_(std::move(root)) {}
    QByteArray load(const QString &key) const override;
    const QString &root() const { return root_; }

private:
    QString root_;
};

}  // namespace mirelto
