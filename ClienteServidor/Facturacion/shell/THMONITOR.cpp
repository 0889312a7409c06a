/*
 * Builds the system-message dialog: a caption two points larger than the default font and in bold,
 * above a read-only plain-text box that holds the fixed notice from TextoAviso, both stacked in
 * one vertical layout.
 */
#include "ClienteServidor/Facturacion/shell/THMONITOR.h"

#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

THMONITOR::THMONITOR(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HMONITOR"));
    setWindowTitle(QStringLiteral("Mensajes del Sistema"));

    Titulo = new QLabel(QStringLiteral("Explicación cambio de IVA 21 y 10 %"), this);
    Titulo->setObjectName(QStringLiteral("Titulo"));
    QFont f = Titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    Titulo->setFont(f);

    Texto = new QPlainTextEdit(this);
    Texto->setObjectName(QStringLiteral("Texto"));
    Texto->setReadOnly(true);
    Texto->setPlainText(TextoAviso());
    // The layout takes its size from its children, so this minimum is what sets the dialog's
    // starting size.
    Texto->setMinimumSize(520, 260);

    auto* capas = new QVBoxLayout(this);
    capas->addWidget(Titulo);
    capas->addWidget(Texto);
}

// Static, so the notice can be read without building the dialog; the non-breaking spaces keep each
// figure on one line with its percent sign.
QString THMONITOR::TextoAviso() {
    return QStringLiteral(
        "El 1 de septiembre de 2012 cambian los tipos de IVA: el general pasa del 18\u00A0% al 21\u00A0% y el "
        "reducido del 8\u00A0% al 10\u00A0%.\n\n"
        "Artículos: en esa fecha pasan automáticamente al 21\u00A0% y al 10\u00A0%.\n\n"
        "Ventas: los documentos con fecha hasta el 31/08 conservan el 8\u00A0% o el 18\u00A0%.\n\n"
        "Compras: se aplica el tipo que elija el usuario.\n\n"
        "Contabilidad: se conservan los códigos de IVA y el tipo se toma según la fecha del asiento.");
}
