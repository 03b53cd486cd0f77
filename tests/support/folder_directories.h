#pragma once

// Application directories inside one folder of the test's own.

#include "app/platform/platform_services.h"

#include <QString>

namespace mirelto::testing {

class FolderDirectories final : public AppDirectories {
public:
    explicit FolderDirectories(QString root) : root_(std::move(root)) {}
    QString applicationSupport() override { return root_; }
    QString cache() override { return root_ + QStringLiteral("/cache"); }
    QString temporary() override { return root_ + QStringLiteral("/tmp"); }

private:
    QString root_;
};

}  // namespace mirelto::testing
