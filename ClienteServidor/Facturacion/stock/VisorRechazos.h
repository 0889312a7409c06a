// The in-program viewer of a text file the stock screens leave behind (the codes a data
// collector's count could not place): read-only, modal, closed with Esc or its button.
#pragma once

#include <QDialog>

class QPlainTextEdit;

class VisorRechazos : public QDialog {
    Q_OBJECT
public:
    VisorRechazos(const QString& Fichero, QWidget* parent = nullptr);
    QPlainTextEdit* Texto;
};
