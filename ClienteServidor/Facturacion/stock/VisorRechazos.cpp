/*
 * Builds a modal, read-only viewer whose title is the file's path. It shows the whole file in a
 * fixed-width font above a Close button that rejects the dialog.
 */
#include "ClienteServidor/Facturacion/stock/VisorRechazos.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

VisorRechazos::VisorRechazos(const QString& Fichero, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("VisorRechazos"));
    setWindowTitle(Fichero);
    Texto = new QPlainTextEdit(this);
    Texto->setObjectName(QStringLiteral("Texto"));
    Texto->setReadOnly(true);
    Texto->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // A file that cannot be opened leaves the text empty, and the dialog still opens.
    QFile f(Fichero);
    // The collector's codes are written as they came, byte for byte (Latin-1).
    if (f.open(QIODevice::ReadOnly)) Texto->setPlainText(QString::fromLatin1(f.readAll()));
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(Texto);
    capa->addWidget(botones);
    resize(420, 480);
}
