#pragma once

// Files packaged with the program, read whole by their key ("assets/db/content.sqlite").

#include <QByteArray>
#include <QString>

namespace mirelto {

inline constexpr auto kContentAssetKey = "assets/db/content.sqlite";

class AssetBundle {
public:
    virtual ~AssetBundle() = default;
    // The bytes of the asset. Throws an Error naming the key when it is missing or unreadable.
    virtual QByteArray load(const QString &key) const = 0;
};

// Assets compiled into the program as Qt resources: key "a/b" is the resource ":/a/b". An
// uncompressed resource is returned as a view over the program's own data, without a copy.
class ResourceAssetBundle : public AssetBundle {
public:
    QByteArray load(const QString &key) const override;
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
