// The system notice the login shows administrators around the VAT change of September 2012: a
// fixed, read-only text; Escape closes it.
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;

class THMONITOR : public QDialog {
    Q_OBJECT
public:
    explicit THMONITOR(QWidget* parent = nullptr);

    QLabel* Titulo = nullptr;
    QPlainTextEdit* Texto = nullptr;

    static QString TextoAviso();
};
