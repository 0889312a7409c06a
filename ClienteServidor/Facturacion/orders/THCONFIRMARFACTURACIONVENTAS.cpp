/*
 * Lists, in a read-only grid with a navigator, the delivery notes that an invoicing run put into
 * one invoice or into a range of invoices of the working period, and lets the user take notes back
 * out of their invoice. The constructor builds a private list on the company connection, a data
 * source over it, the navigator's moves and the grid's columns. CargaFacturas, ConfirmaFactura and
 * ConfirmaFacturas store the trimmed range in desde_ and hasta_ and then call Carga, which reopens
 * the list with the confirmation statement. Both recovery actions read DOCUMENTO from one row or
 * from every row and pass it to Recupera, which reloads through Carga with the same stored range,
 * so a range must be set before any reload.
 */
#include "ClienteServidor/Facturacion/orders/THCONFIRMARFACTURACIONVENTAS.h"

#include <algorithm>
#include <initializer_list>
#include <tuple>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/ListasPantalla.h"
#include "ClienteServidor/Facturacion/negocio/comun/TransaccionesPantalla.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DeshacerFacturacion.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBNavegador.h"

namespace {

// A field the list lacks, or a null value, gives an empty string, so the confirmation questions
// can still be built.
QString Texto(const fb::DataSet& d, const char* campo) {
    const fb::Field* f = d.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

}  // namespace

THCONFIRMARFACTURACIONVENTAS::THCONFIRMARFACTURACIONVENTAS(QWidget* parent) : TConfirmacionFacturacion(parent) {
    setObjectName(QStringLiteral("HCONFIRMARFACTURACIONVENTAS"));
    setWindowTitle(QStringLiteral("Confirmar Facturar Albaranes Ventas"));
    FTemFacturasVentas = negocio::ListaPropia(DMFactu().DataFactu);
    FTemFacturasVentas->setObjectName(QStringLiteral("FTemFacturasVentas"));
    STemFacturasVentas = new FuenteDatos(this);
    STemFacturasVentas->setObjectName(QStringLiteral("STemFacturasVentas"));
    STemFacturasVentas->setDataSet(FTemFacturasVentas.get());

    NTemFacturasVentas = CreaNavegador("NTemFacturasVentas");
    fb::DataSet* d = FTemFacturasVentas.get();
    // Each navigator move acts only on an open list, so a button pressed before the first load, or
    // after a failed one, does nothing.
    NTemFacturasVentas->AlPrimero = [d](QObject*) {
        if (d->active()) d->first();
    };
    NTemFacturasVentas->AlAnterior = [d](QObject*) {
        if (d->active()) d->prior();
    };
    NTemFacturasVentas->AlSiguiente = [d](QObject*) {
        if (d->active()) d->next();
    };
    NTemFacturasVentas->AlUltimo = [d](QObject*) {
        if (d->active()) d->last();
    };
    NTemFacturasVentas->SigueA(STemFacturasVentas);
    NTemFacturasVentas->Loaded();
    CreaBoton();

    BAlbaranesFacturados = new TIBGridGet(this);
    BAlbaranesFacturados->setObjectName(QStringLiteral("BAlbaranesFacturados"));
    // The order of these entries fixes the column indexes: TOTALES is the sixth entry, index 5,
    // which is used just below.
    for (const auto& [campo, titulo, ancho] :
         std::initializer_list<std::tuple<const char*, const char*, int>>{{"FACTURA", "Factura", 80},
                                                                          {"ALBARAN", "Albarán", 80},
                                                                          {"FECHAALB", "Fec.Albaran", 90},
                                                                          {"CODIGO", "Código", 80},
                                                                          {"DENOMINACION", "Denominación", 280},
                                                                          {"TOTALES", "Totales", 110}})
        BAlbaranesFacturados->Columns.Add(QLatin1String(campo), QString::fromUtf8(titulo), ancho);
    // Right-aligns "Totales"; if the column list above is reordered, this index must follow it.
    if (TColumn* c = BAlbaranesFacturados->Columns.Items(5)) c->Alignment = Qt::AlignRight | Qt::AlignVCenter;
    BAlbaranesFacturados->SetDataSource(STemFacturasVentas);
    BAlbaranesFacturados->ReadOnly = true;
    BAlbaranesFacturados->SetOptions(TDBGridOptions(dgTitles) | dgIndicator | dgColumnResize | dgColLines | dgRowLines |
                                     dgTabs | dgRowSelect);
    BAlbaranesFacturados->ModoConsulta();
    BAlbaranesFacturados->Loaded();
    BAlbaranesFacturados->RefrescaColumnas();
    Coloca(NTemFacturasVentas, BAlbaranesFacturados);
}

THCONFIRMARFACTURACIONVENTAS::~THCONFIRMARFACTURACIONVENTAS() { negocio::CierraLista(*FTemFacturasVentas); }

void THCONFIRMARFACTURACIONVENTAS::CargaFacturas(const QString& Desde, const QString& Hasta) {
    // The comparison uses trimmed text, so " 12" and "12" count as one invoice; "12" to "15" loads
    // the whole range.
    if (Desde.trimmed() == Hasta.trimmed())
        ConfirmaFactura(Desde);
    else
        ConfirmaFacturas(Desde, Hasta);
}

void THCONFIRMARFACTURACIONVENTAS::ConfirmaFactura(const QString& Factura) {
    desde_ = hasta_ = Factura.trimmed();
    Carga();
}

void THCONFIRMARFACTURACIONVENTAS::ConfirmaFacturas(const QString& Desde, const QString& Hasta) {
    desde_ = Desde.trimmed();
    hasta_ = Hasta.trimmed();
    Carga();
}

void THCONFIRMARFACTURACIONVENTAS::Carga() {
    TIBDataGet& d = *FTemFacturasVentas;
    // Remembers the current row so it can be restored after the reopen; the value is 0 when the
    // list was never open.
    const int fila = d.active() ? d.recNo() : 0;
    try {
        negocio::ReabreLista(d, DeshacerFacturacion::SentenciaConfirmacion(desde_, hasta_, TAp().Periodo),
                             negocio::FinLista::Confirma);
        // The totals format is applied again after each reopen, with thousand grouping and two
        // decimals.
        if (fb::Field* f = d.findField(QStringLiteral("TOTALES"))) f->displayFormat = QStringLiteral("###,###,##0.00");
        // The row is restored only when the user was past the first row. For example, row 7 in a
        // list that now has 5 rows ends on row 5.
        if (fila > 1) {
            // All rows are fetched first so that recordCount is the full count before the row is
            // clamped to it.
            d.fetchAllRows();
            d.setRecNo(std::min(fila, d.recordCount()));
        }
    } catch (const fb::Error& e) {
        // A failed open is logged and shown, and the grid is still repainted below.
        qCWarning(lcPedidos, "Confirmar facturación: lista sin abrir: %s", qUtf8Printable(e.message()));
        core::mensaje(core::TipoMensaje::Error, e.message());
    }
    // Repaints the grid so it shows the reloaded rows, or the list as it stands after a failure.
    BAlbaranesFacturados->viewport()->update();
}

void THCONFIRMARFACTURACIONVENTAS::Recupera(const std::vector<double>& Documentos) {
    try {
        // A database error goes to the data module's handler, and Carga still runs so the list
        // shows what the database now holds.
        DeshacerFacturacion::RecuperaAlbaranes(DMFactu().DataFactu, Documentos);
    } catch (const fb::Error& e) {
        qCWarning(lcPedidos, "Confirmar facturación: albaranes sin recuperar: %s", qUtf8Printable(e.message()));
        DMFactu().TrataErrorBaseDatos(e.message(), nullptr, nullptr);
    }
    Carga();
}

void THCONFIRMARFACTURACIONVENTAS::NTemFacturasVentasAlBorrar() {
    TIBDataGet& d = *FTemFacturasVentas;
    // There is nothing to recover from a closed or empty list.
    if (!d.active() || d.isEmpty()) return;
    if (!Confirma(QStringLiteral("Esta Ud. seguro de Recuperar el Albarán ") + Texto(d, "ALBARAN"))) return;
    // Only the current row's DOCUMENTO, read as a float, is taken out of its invoice.
    Recupera({d.fieldByName(QStringLiteral("DOCUMENTO")).asFloat()});
}

void THCONFIRMARFACTURACIONVENTAS::Button1Click() {
    TIBDataGet& d = *FTemFacturasVentas;
    if (!d.active() || d.isEmpty()) return;
    if (!Confirma(QStringLiteral("Esta Ud. Seguro de Recuperar todos los Albaranes del Documento ") +
                  Texto(d, "FACTURA")))
        return;
    // Every listed row, and only those: the documents as the list holds them.
    d.fetchAllRows();
    std::vector<double> documentos;
    // The bookmark puts the user back on the same row after the walk, before Recupera reloads the
    // list.
    const int actual = d.bookmark();
    for (d.first(); !d.eof(); d.next()) documentos.push_back(d.fieldByName(QStringLiteral("DOCUMENTO")).asFloat());
    d.gotoBookmark(actual);
    Recupera(documentos);
}

// Registers the dialog under its class name, with a factory that creates it under the given
// parent.
void RegistraTHCONFIRMARFACTURACIONVENTAS() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THCONFIRMARFACTURACIONVENTAS"),
                                              [](QWidget* padre) -> QWidget* {
                                                  return new THCONFIRMARFACTURACIONVENTAS(padre);
                                              });
}
