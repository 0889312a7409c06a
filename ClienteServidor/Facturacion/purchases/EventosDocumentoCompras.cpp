/*
 * Hooks the goods-receipt printer's header, footer and line callbacks to PintadoCompras, which
 * turns a field's value into the text to print. Header and footer share CabeceraOPie, which passes
 * the current time. The line callback reads the current row of Lineas, which it captures by
 * reference, so the dataset must outlive the printer's use of it.
 */
#include "ClienteServidor/Facturacion/purchases/EventosDocumentoCompras.h"

#include <QVariant>

#include "ClienteServidor/Facturacion/negocio/compras/PintadoCompras.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/print/TIBReportDocGet.h"

namespace {

// A missing field or a null value gives an empty text, so a dataset without Articulo, Denominacion
// or Textos still prints.
QString Texto(const fb::DataSet& d, const char* Campo) {
    const fb::Field* f = d.findField(QString::fromLatin1(Campo));
    return f && !f->isNull() ? f->asString() : QString();
}

void CabeceraOPie(TIBReportDocGet&, const QString& Campo, QVariant& Valor) {
    const QString v = PintadoCompras::CampoCabeceraDocumento(Campo, Valor.toString(), core::Reloj::ahora());
    // Valor is replaced only when the text differs, so an unchanged field keeps its original type.
    if (v != Valor.toString()) Valor = v;
}

}  // namespace

void ConectaEventosDocumentoCompras(TIBReportDocGet& RDocumento, const fb::DataSet& Lineas) {
    RDocumento.AlPintarCabecera = CabeceraOPie;
    RDocumento.AlPintarPie = CabeceraOPie;
    RDocumento.AlPintarLineas = [&Lineas](TIBReportDocGet&, const QString& Campo, QVariant& Valor) {
        // A closed dataset, or one past its last row, leaves the printer's value untouched.
        if (!Lineas.active() || Lineas.eof()) return;
        const fb::Field* f = Lineas.findField(Campo.trimmed());
        // The dataset's own field, when present and not null, takes precedence over the value the
        // printer passed in.
        const QString propio = f && !f->isNull() ? f->asString() : Valor.toString();
        const QString v = PintadoCompras::CampoLineaDocumento(Campo, propio, Texto(Lineas, "Articulo"),
                                                              Texto(Lineas, "Denominacion"), Texto(Lineas, "Textos"));
        // Only a changed text is handed back: the rest keeps the printer's own formatting.
        if (v != propio) Valor = v;
    };
}
