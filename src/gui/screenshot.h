#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include "framework/forms/form.h"

namespace qev::gui {

class MirrorSet;

// Pictures of a screen for documentation and review: each visible page of
// its page control (pgcPadrao, else the first one) is chosen as a user would
// (a page the user cannot choose is shown from code), the forms are re-read
// and the window is saved as DIR/NN-<page>.png. The page active before comes
// back at the end. Gives the files written.
QStringList SaveScreenPages(fw::Form& form, QWidget& window, MirrorSet& mirrors, const QString& dir);

// Saves a widget as DIR/<name>.png; false when it could not be written.
bool SaveWidgetPicture(QWidget& widget, const QString& dir, const QString& name);

}  // namespace qev::gui
