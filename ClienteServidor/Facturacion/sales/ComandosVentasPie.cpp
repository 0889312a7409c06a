// The footer of the sales document screen: bound to the current document, or, for an invoice
// gathered from several delivery-note headers, to the whole invoice until the user has seen it.
#include <QStringList>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ComprobacionesVentas.h"
#include "ClienteServidor/Facturacion/sales/ComandosVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/PantallaVentas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// The footer keys bound to the print header when an invoice gathers several headers.
const QStringList& CamposTotales() {
    static const QStringList campos{"IMPORTES", "BASE0", "BASE1", "BASE2", "BASE3", "IVA1", "IVA2",
                                    "IVA3",     "RE1",   "RE2",   "RE3",   "TOTALES", "LIQUIDO"};
    return campos;
}

// Shown only when the options show them.
const QStringList& CamposOpcionales() {
    static const QStringList campos{"RETENCION", "ACUENTA", "PORTES", "DTOSGENERAL", "DTOSPRONTOPAGO"};
    return campos;
}

// A null field is skipped; a null source unbinds the field and clears its text.
void Enlaza(TIBGet* campo, FuenteDatos* fuente, const QString& nombre) {
    if (!campo) return;
    campo->PonDataSource(fuente);
    campo->PonDataField(fuente ? nombre : QString());
    if (!fuente) campo->clear();
}

// Zero when the dataset is closed or empty, or the field is missing or null.
double Numero(const fb::DataSet& ds, const QString& campo) {
    const fb::Field* f = ds.active() && !ds.isEmpty() ? ds.findField(campo) : nullptr;
    return f && !f->isNull() ? f->asFloat() : 0;
}

}  // namespace

// Only an invoice header is checked: the headers of that invoice in the working period are
// counted, and with one or none the footer stays as it is. Example: three headers bind the footer
// to the whole invoice, show the notice, bring the lines page forward and bind back to the
// document.
void ComandosVentasPantalla::CompruebaFacturaAgrupada() {
    TDMFactu& dm = p_.Contexto().Factu();
    const fb::DataSet& cab = dm.FCabVentas;
    const fb::Field* f = cab.active() && !cab.isEmpty() ? cab.findField(QStringLiteral("Factura")) : nullptr;
    const QString factura = f ? f->asString().trimmed() : QString();
    if (factura.isEmpty()) return;

    int cabeceras = 0;
    try {
        cabeceras = ComprobacionesVentas(dm.DataFactu).CabecerasFactura(factura, TAp().Periodo);
    } catch (const fb::Error& e) {
        core::mensaje(core::TipoMensaje::Error, e.message());
        return;
    }
    if (cabeceras <= 1) return;

    // A failed bind puts the footer back on the document before the error is handled.
    try {
        EnlazaPieFactura();
    } catch (const fb::Error& e) {
        EnlazaPieDocumento();
        dm.TrataErrorBaseDatos(e.message(), &dm.FTemCabVentas, nullptr);
        return;
    }
    core::mensaje(core::TipoMensaje::Aviso, QStringLiteral(" Factura con Totales ..."));
    if (p_.PLineas && p_.TLineas) p_.PLineas->setCurrentWidget(p_.TLineas);
    EnlazaPieDocumento();
}

// Opens the print query of the header's invoice, formats its amounts and binds the footer keys to
// the temporary header source.
void ComandosVentasPantalla::EnlazaPieFactura() {
    TDMFactu& dm = p_.Contexto().Factu();
    const fb::Field* f = dm.FCabVentas.active() && !dm.FCabVentas.isEmpty()
                             ? dm.FCabVentas.findField(QStringLiteral("Factura"))
                             : nullptr;
    const QString factura = f ? f->asString().trimmed() : QString();
    AbreConsultaImpresion(true, factura);
    TIBDataGet& tem = dm.FTemCabVentas;

    // A footer key counts as visible only when its field exists and is not hidden.
    auto visible = [this](const QString& nombre) {
        TIBGet* c = p_.CamposPie.value(nombre);
        return c && !c->isHidden();
    };
    static const QStringList formateados{"Totales", "Liquido", "Importes", "Base0", "Base1", "Base2", "Base3",
                                         "Iva1",    "Iva2",    "Iva3",     "Re1",   "Re2",   "Re3",   "ACuenta",
                                         "Portes",  "DtosGeneral", "DtosProntoPago"};
    for (const QString& nombre : formateados)
        if (fb::Field* campo = tem.findField(nombre)) campo->displayFormat = QStringLiteral("##,###,##0.00");
    // Retention is formatted only when its footer field shows.
    if (visible(QStringLiteral("RETENCION")))
        if (fb::Field* campo = tem.findField(QStringLiteral("Retencion")))
            campo->displayFormat = QStringLiteral("##,###,##0.00");

    for (const QString& nombre : CamposTotales()) Enlaza(p_.CamposPie.value(nombre), p_.STemCabVentas, nombre);
    // Paid in full on account: nothing left to pay shows.
    if (Numero(tem, QStringLiteral("SumaTotalesParciales")) == Numero(tem, QStringLiteral("ACuenta")))
        Enlaza(p_.CamposPie.value(QStringLiteral("LIQUIDO")), nullptr, QString());
    // Optional keys are bound only when their field shows and the print header has that column.
    for (const QString& nombre : CamposOpcionales())
        if (visible(nombre) && tem.findField(nombre)) Enlaza(p_.CamposPie.value(nombre), p_.STemCabVentas, nombre);
}

void ComandosVentasPantalla::EnlazaPieDocumento() {
    // PORTES and ACUENTA come from the header source, every other key from the totals source; a
    // hidden or absent optional field is skipped and keeps its earlier binding.
    for (auto it = p_.CamposPie.cbegin(); it != p_.CamposPie.cend(); ++it) {
        const QString& nombre = it.key();
        const bool deCabecera = nombre == QLatin1String("PORTES") || nombre == QLatin1String("ACUENTA");
        if (CamposOpcionales().contains(nombre) && (!it.value() || it.value()->isHidden())) continue;
        Enlaza(it.value(), deCabecera ? p_.SCabVentas : p_.STotVentas, nombre);
    }
}
