// Small pieces shared by the labelled combos, the check box, the list box, the buttons, the page
// control and the process-menu combo: how a key reads as a typed character, the tab sheet a
// control lies on and the buttons' picture files.
#pragma once

#include <QChar>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

class QIcon;
class QKeyEvent;
class QLabel;
class QString;
class QTabWidget;
class QWidget;

// The character a key press types, as a key-press handler sees it: '\r' for Enter (both keys),
// the printable character otherwise, QChar() for keys that type nothing (arrows, Backspace,
// control combinations).
QChar CaracterTecla(const QKeyEvent* e);

// The page control whose tab sheet the control lies on directly, or null.
QTabWidget* PaginaControlDeHoja(const QWidget* control);

// Ctrl+PageDown / Ctrl+PageUp of a control that lies directly on a tab sheet: selects the next
// (siguiente) or previous page, wrapping round like the platform's page stepping. False when the
// control lies on no tab sheet.
bool PasaPaginaHoja(QWidget* control, bool siguiente);

// The folder of the bitmap files of the buttons, which an installation may fill.
QString CarpetaDibujos();
// The picture of a bitmap file of that folder; a null icon when the file is missing or unreadable.
QIcon DibujoBoton(const QString& fichero);

