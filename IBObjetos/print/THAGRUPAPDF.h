// "Reconstituye PFD": replays the PDF command file that listings record into one PDF in the
// user's documents folder, and opens it. Never shown: callers create it, may set NombrePDF and
// call GeneraPDF.
#pragma once

#include <QDialog>

class THAGRUPAPDF : public QDialog {
    Q_OBJECT
public:
    explicit THAGRUPAPDF(QWidget* parent = nullptr);

    QString NombrePDF;  // empty: "NombrePDF"

    // Renders the command file; false when it wrote nothing (empty file, no file, unfinished
    // document, unwritable PDF; the reason is logged or shown).
    Q_INVOKABLE bool GeneraPDF();
};
