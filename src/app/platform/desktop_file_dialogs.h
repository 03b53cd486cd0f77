#pragma once

// The desktop's file dialogs: the toolkit's own widget dialog, never the platform's native one,
// so that it behaves alike on every desktop (with a theme or without) and by keyboard alone. It
// opens in the learner's documents folder; the save dialog holds the suggested name in its
// focused name field, so Enter saves at once. Its texts are Italian (the labels set here, the rest
// from the toolkit's Italian catalogue).

#include "app/platform/platform_services.h"

#include <memory>

namespace mirelto {

// Where the file dialogs open: the documents folder when it exists, else the home folder.
QString fileDialogStartFolder();

// Needs a widget application (QApplication); under a plain GUI application every request
// answers "cancelled" and says why in the log.
std::shared_ptr<FileDialogs> makeDesktopFileDialogs();

}  // namespace mirelto
