// Build step: writes the fingerprint of a content asset (the same "<size>_<hash>" text the
// install compares) into a file that is compiled into the program next to the asset, so that
// a start never hashes the asset itself.
//   mirelto_asset_fingerprint <asset> <output>
#include "data/content/content_install.h"
#include "data/file_writes.h"

#include <QFile>

#include <cstdio>

int main(int argc, char *argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <asset> <output>\n", argv[0]);
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QByteArray bytes = in.readAll();
    const QByteArray fingerprint = mirelto::contentFingerprint(bytes).toUtf8();
    try {
        mirelto::writeFileAtomically(QString::fromLocal8Bit(argv[2]), fingerprint);
    } catch (const mirelto::FileWriteError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
