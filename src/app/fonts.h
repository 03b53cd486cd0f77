#pragma once

#include <QString>
#include <QStringList>

namespace mirelto {

// Registers the bundled fonts (":/assets/fonts/*.ttf" and "*.otf") and makes sure the families
// "NotoSansJP" (interface) and "NotoSerifJP" (kanji) resolve: when one is not bundled, the
// system's Noto CJK JP stands in for it; "NotoSansJP" becomes the application's default font
// family. Returns the families that were registered.
QStringList registerAppFonts(const QString &directory = QStringLiteral(":/assets/fonts"));

}  // namespace mirelto
