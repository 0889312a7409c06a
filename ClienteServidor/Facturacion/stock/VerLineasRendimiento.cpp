/*
 * Opens the wildcard-article lines viewer modally through the form registry. It passes the yield
 * page's dates only when the "from" date is not blank, then loads the lines.
 */
#include "ClienteServidor/Facturacion/stock/VerLineasRendimiento.h"

#include <QDialog>

#include "ClienteServidor/Facturacion/sales/THVERLINEASARTICULOCOMODIN.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"

void VerLineasRendimiento(QWidget* padre, const QString& RFechaD, const QString& RFechaH) {
    RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THVERLINEASARTICULOCOMODIN"), padre, [&](QDialog& d) {
        auto* v = qobject_cast<THVERLINEASARTICULOCOMODIN*>(&d);
        // A registered dialog of another class gets nothing set or loaded.
        if (!v) return;
        if (!RFechaD.trimmed().isEmpty()) {
            v->FechaD = RFechaD;
            v->FechaH = RFechaH;
        }
        v->CargaLineasComodin();
    });
}
