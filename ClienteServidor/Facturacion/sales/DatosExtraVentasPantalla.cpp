/*
 * Builds and runs the information pages of the sales document screen, and reacts to the header
 * grid's events. The constructor lays out the read-only fields of the "Datos Extra" page,
 * registers four menu actions and hooks the grid's validate, insert, after-insert and enter
 * callbacks to the methods here. The pages are switched to and filled only while header and lines
 * both browse. The reads go through the ventas functions, and a failed read is logged or shown
 * instead of being passed on. After a header save, the saved exchange rate is compared with the
 * one kept in the screen state, and the lines are repriced through RecalculaDivisa when it
 * changed; a new header resets that kept state.
 */
#include "ClienteServidor/Facturacion/sales/DatosExtraVentasPantalla.h"

#include <QAction>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <exception>
#include <utility>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DatosExtraVentas.h"
#include "ClienteServidor/Facturacion/sales/ComandosLineasVentas.h"
#include "ClienteServidor/Facturacion/sales/RecalculoVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// True only in Browse, so a header or line set in Edit or Insert keeps the pages from loading.
bool EnConsultaConjunto(const fb::DataSet& ds) { return ds.state() == fb::DataSetState::Browse; }

// Gives an empty string when the set is closed, has no rows or lacks the column, so a caller gets
// "" instead of an exception; the value is trimmed.
QString Texto(const fb::DataSet& ds, const char* campo) {
    const fb::Field* f = ds.active() && !ds.isEmpty() ? ds.findField(QLatin1String(campo)) : nullptr;
    return f ? f->asString().trimmed() : QString();
}

// A field of the pages: read-only, out of the tab order, bound when a column is given.
struct Pagina {
    QGroupBox* grupo;
    QGridLayout* g;
    // A reference to the screen's map, so each field placed here can later be found by name by
    // CargaDatosExtra and CampoExtra.
    QMap<QString, TIBGet*>& campos;
    // Next free grid row; each Pon moves it on by one, so after the last field it names the row
    // the caller stretches.
    int fila = 0;
    // Label in column 0 and editor in column 1 of the current row; `columna` is read only when
    // `fuente` is given, and the editor is returned.
    TIBGet* Pon(const char* nombre, const char* etiqueta, FuenteDatos* fuente = nullptr, const char* columna = nullptr) {
        auto* l = new QLabel(QString::fromUtf8(etiqueta), grupo);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* e = new TIBGet(grupo);
        e->setObjectName(QLatin1String(nombre));
        e->PintaTitulo = false;
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        if (fuente) {
            e->PonDataSource(fuente);
            e->PonDataField(QLatin1String(columna));
        }
        l->setBuddy(e);
        g->addWidget(l, fila, 0);
        g->addWidget(e, fila++, 1);
        // A second field with the same name would replace the first in the map, so names must be
        // unique across both groups.
        campos.insert(QLatin1String(nombre), e);
        return e;
    }
};

}  // namespace

// The screen is the QObject parent, so this object is deleted with it and p_ stays valid for its
// whole life.
DatosExtraVentasPantalla::DatosExtraVentasPantalla(THALBARANESFACTURAS& p) : QObject(&p), p_(p) {
    setObjectName(QStringLiteral("DatosExtraVentasPantalla"));
    // The default repricing; a test may assign its own before a header is saved.
    RecalculaDivisa = [](double documento, double cambio) { ventas::RecalculaPreciosDivisa(documento, cambio); };
    // The page's fields must exist before any action can fill them.
    CreaPaginaExtra();
    p.AnadeAccion(QStringLiteral("Ver Lineas"), [this] { VerLineasExecute(); });
    p.AnadeAccion(QStringLiteral("Extras Cabeceras"), [this] { ExtrasCabecerasExecute(); });
    p.AnadeAccion(QStringLiteral("Extras Forma Pago"), [this] { ExtrasFormaPagoExecute(); });
    p.AnadeAccion(QStringLiteral("Ver Puntero Linea"), [this] { VerPunteroLineaExecute(); });
    TIBGridGet* g = p.BCabVentas;
    g->AlValidarRegistro = [this](QObject*) { BCabVentasAlValidarRegistro(); };
    // A refusal from BCabVentasAlInsertar reaches the grid only through its CancelaAccion flag.
    g->AlInsertar = [this, g](QObject*) {
        if (!BCabVentasAlInsertar()) g->CancelaAccion = true;
    };
    g->DespuesInsertar = [this](QObject*) { BCabVentasDespuesInsertar(); };
    g->OnEnter = [this](QObject*) { BCabVentasEnter(); };
}

// The page as the screen lays it out: names of the header's codes and three of its columns on the
// left, the customer on the right.
void DatosExtraVentasPantalla::CreaPaginaExtra() {
    QWidget* pagina = p_.TExtra;
    auto* l = new QHBoxLayout(pagina);

    auto* cabecera = new QGroupBox(QStringLiteral(" Extras Cabecera "), pagina);
    cabecera->setObjectName(QStringLiteral("GExtrasCabecera"));
    // Both groups write into the same campos_, the one CargaDatosExtra looks names up in.
    Pagina c{cabecera, new QGridLayout(cabecera), campos_, 0};
    c.Pon("ENombreRepresentante", "Representante");
    c.Pon("ENombreColaborador", "Colaborador");
    c.Pon("ENombreDivisa", "Divisa");
    c.Pon("ENombreZonaVenta", "Zona Venta");
    c.Pon("EFormaPago", "Forma Pago");
    c.Pon("ENombreAgenciaTTe", "Agencia TTe");
    c.Pon("ENombreAlmacen", "Almacen");
    c.Pon("ENombreCentroCoste", "Centro Coste");
    c.Pon("ENombreReferenciaCliente", "Referencia Cliente");
    // Only these three fields are bound to SCabVentas and follow the current header by themselves;
    // the rest show only what CargaDatosExtra last set.
    c.Pon("EFechaFactura", "Fecha Factura", p_.SCabVentas, "FECHAFRA");
    c.Pon("EFechaAlbaran", "Fecha Albarán", p_.SCabVentas, "FECHAALB");
    c.Pon("EPedido", "Pedido", p_.SCabVentas, "PEDIDO");
    // Stretching the row after the last field (row 12 here) keeps the fields packed at the top of
    // the group.
    c.g->setRowStretch(c.fila, 1);

    auto* cliente = new QGroupBox(QStringLiteral(" Extras Cliente "), pagina);
    cliente->setObjectName(QStringLiteral("GExtrasCliente"));
    Pagina k{cliente, new QGridLayout(cliente), campos_, 0};
    k.Pon("EDireccion", "Dirección");
    k.Pon("EPoblacion", "Población");
    k.Pon("EProvincia", "Provincia");
    k.Pon("ETelefonos", "Teléfonos");
    k.Pon("EContacto", "Contacto");
    k.Pon("ENombreComercial", "Nombre Comercial");
    k.Pon("EDireccionEnvio", "Dirección Envio");
    k.Pon("EPoblacionEnvio", "Población Envio");
    k.Pon("EBanco", "Banco");
    k.Pon("ECtaCte", "Cuenta Cte.");
    k.Pon("ECodigoCuentas", "Nombre Comercial");
    k.g->setRowStretch(k.fila, 1);

    // Equal stretch factors give the two groups equal width.
    l->addWidget(cabecera, 1);
    l->addWidget(cliente, 1);
}

// Both FCabVentas and FLinVentas must be browsing; while either is edited or inserting, the extras
// and receipts actions do nothing.
bool DatosExtraVentasPantalla::EnConsulta() const {
    const TDMFactu& f = p_.Contexto().Factu();
    return EnConsultaConjunto(f.FCabVentas) && EnConsultaConjunto(f.FLinVentas);
}

void DatosExtraVentasPantalla::VerLineasExecute() {
    // Unlike the other two page actions, this one works in any state.
    p_.PLineas->setCurrentWidget(p_.TLineas);
    p_.BLinVentas->setFocus();
}

void DatosExtraVentasPantalla::ExtrasCabecerasExecute() {
    if (!EnConsulta()) return;
    p_.PLineas->setCurrentWidget(p_.TExtra);
    // The page is switched before loading, so a failed load still shows it, with the values it
    // had.
    CargaDatosExtra();
}

void DatosExtraVentasPantalla::ExtrasFormaPagoExecute() {
    if (!EnConsulta()) return;
    p_.PLineas->setCurrentWidget(p_.TRecibos);
    CargaRecibos();
    p_.BRecibos->setFocus();
}

void DatosExtraVentasPantalla::CargaDatosExtra() {
    TDMFactu& f = p_.Contexto().Factu();
    ventas::TDatosExtra d;
    try {
        d = ventas::LeeDatosExtra(f.DataFactu, ventas::TCodigosCabecera::De(f.FCabVentas));
    } catch (const std::exception& e) {
        // The page keeps what it showed.
        qCWarning(lcVentas) << "Datos extra sin leer:" << e.what();
        return;
    }
    // Pairs of field name and member of d; a name must match one given to Pon in CreaPaginaExtra,
    // or its value is skipped below.
    const std::pair<const char*, const QString*> textos[] = {
        {"ENombreRepresentante", &d.NombreRepresentante},
        {"ENombreColaborador", &d.NombreColaborador},
        {"ENombreDivisa", &d.NombreDivisa},
        {"ENombreZonaVenta", &d.NombreZonaVenta},
        {"EFormaPago", &d.FormaPago},
        {"ENombreAgenciaTTe", &d.NombreAgenciaTTe},
        {"ENombreAlmacen", &d.NombreAlmacen},
        {"ENombreCentroCoste", &d.NombreCentroCoste},
        {"ENombreReferenciaCliente", &d.NombreReferenciaCliente},
        {"EDireccion", &d.Direccion},
        {"EPoblacion", &d.Poblacion},
        {"EProvincia", &d.Provincia},
        {"ETelefonos", &d.Telefonos},
        {"EContacto", &d.Contacto},
        {"ENombreComercial", &d.NombreComercial},
        {"EDireccionEnvio", &d.DireccionEnvio},
        {"EPoblacionEnvio", &d.PoblacionEnvio},
        {"EBanco", &d.Banco},
        {"ECtaCte", &d.CtaCte},
        {"ECodigoCuentas", &d.CodigoCuentas}};
    // A name missing from campos_ yields null and is passed over.
    for (const auto& [nombre, texto] : textos)
        if (TIBGet* e = campos_.value(QLatin1String(nombre))) e->setText(*texto);
}

void DatosExtraVentasPantalla::CargaRecibos() {
    try {
        // The receipts are selected by the current header's invoice number (empty when there is no
        // row) and the application's period.
        ventas::AbreRecibos(p_.Contexto().Conjuntos().FRecibosTesoreria,
                            Texto(p_.Contexto().Conjuntos().FCabVentas, "Factura"), TAp().Periodo);
    } catch (const std::exception& e) {
        // An empty list would read as an invoice without receipts.
        qCWarning(lcVentas) << "Recibos sin leer:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}

// Totals are refreshed first, even when the header set turns out closed or empty.
void DatosExtraVentasPantalla::BCabVentasAlValidarRegistro() {
    TDMFactu& f = p_.Contexto().Factu();
    const fb::DataSet& cab = f.FCabVentas;
    p_.RefrescaTotales();
    if (!cab.active() || cab.isEmpty()) return;
    const OpcionesVentas& op = OpVentas();
    // The vehicle screen opens only when the option PantallaVehiculoCV is yes, and it opens before
    // the payment-form check.
    if (FuncionesTexto::EsSi(op.PantallaVehiculoCV)) AbreVehiculo();
    try {
        // The customer's payment form is read by the header's Codigo; AvisaFormaPago weighs it,
        // the document's form and the option FormaPagoCV to decide on the reminder.
        const qint32 delCliente =
            ventas::FormaPagoCliente(f.DataFactu, cab.fieldByName(QStringLiteral("Codigo")).asInteger());
        if (ventas::AvisaFormaPago(op.FormaPagoCV, cab.fieldByName(QStringLiteral("FormaPago")).asInteger(), delCliente))
            core::mensaje(core::TipoMensaje::Aviso,
                          QStringLiteral("Recuerde que las Formas de Pago del Cliente es diferente a la del Documento ..."));
    } catch (const std::exception& e) {
        // Only a reminder after the header is saved: the save stands, the log keeps why it was not given.
        qCWarning(lcVentas) << "Forma de pago del cliente sin leer:" << e.what();
    }
    const double cambio = cab.fieldByName(QStringLiteral("Cambio")).asFloat();
    // Example: a header created at rate 1.10 (kept by BCabVentasDespuesInsertar) and saved at 1.12
    // has its lines repriced and 1.12 kept; saving again at 1.12 reprices nothing.
    if (ventas::CambioModificado(p_.Estado.Anteriores.Cambio, cambio)) {
        try {
            if (RecalculaDivisa) RecalculaDivisa(cab.fieldByName(QStringLiteral("Documento")).asFloat(), cambio);
            // The new rate is kept only after the repricing succeeds, so after a failure the next
            // save tries again.
            p_.Estado.Anteriores.Cambio = cambio;
            // The lines are re-read so the grid shows the new prices before the totals are
            // refreshed.
            if (f.FLinVentas.active()) f.FLinVentas.refresh();
            p_.RefrescaTotales();
        } catch (const std::exception& e) {
            // The lines keep their prices: the user must know they do not follow the new rate.
            qCWarning(lcVentas) << "Precios sin recalcular al cambio:" << e.what();
            core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
        }
    }
}

// The vehicle screen on the first vehicle whose fleet code is at least the header's, its row in
// edit for the user to complete.
void DatosExtraVentasPantalla::AbreVehiculo() {
    TIBDataGet& v = DMTablas().FVehiculo;
    try {
        // The vehicle set is opened by the header's Vehiculo code; if that fails, the vehicle
        // screen is not shown.
        ventas::AbreVehiculos(v,
                              p_.Contexto().Conjuntos().FCabVentas.fieldByName(QStringLiteral("Vehiculo")).asInteger());
    } catch (const std::exception& e) {
        qCWarning(lcVentas) << "Vehículos sin abrir:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
        return;
    }
    // The callback gets the THVEHICULO dialog from EjecutaModal, titles it and sets up the page
    // and fields before the user works in it.
    RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THVEHICULO"), &p_, [&v](QDialog& d) {
        d.setWindowTitle(QStringLiteral("Datos Vehiculos ..."));
        // Walks up from the TCarrocerias page to its nearest QTabWidget ancestor and makes the
        // page current; with no such page or ancestor the tabs stay as they are.
        if (auto* pagina = d.findChild<QWidget*>(QStringLiteral("TCarrocerias")))
            for (QWidget* w = pagina->parentWidget(); w; w = w->parentWidget())
                if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
                    tabs->setCurrentWidget(pagina);
                    break;
                }
        // Registration, name and trailer registration are disabled so they cannot be changed from
        // here; names not found are skipped.
        for (const char* nombre : {"EMatricula", "EDenominacion", "EMatriculaRemolque"})
            if (auto* w = d.findChild<QWidget*>(QLatin1String(nombre))) w->setEnabled(false);
        try {
            // Edit is entered only on an open set with rows.
            if (v.active() && !v.isEmpty()) v.edit();
        } catch (const std::exception& e) {
            // The vehicle screen opens on the row in browse; the user takes it into edit there.
            qCWarning(lcVentas) << "Vehículo sin editar:" << e.what();
        }
    });
    // Closed without saving: the row is not left half-edited.
    if (v.state() != fb::DataSetState::Browse && v.active()) v.cancel();
}

bool DatosExtraVentasPantalla::BCabVentasAlInsertar() {
    // The insert is allowed unless the state's CierreContable is yes; a refusal shows a warning
    // and returns false.
    if (!FuncionesTexto::EsSi(p_.Estado.CierreContable)) return true;
    core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Contabilidad CERRADA ..."));
    return false;
}

void DatosExtraVentasPantalla::BCabVentasDespuesInsertar() {
    fb::DataSet& cab = p_.Contexto().Conjuntos().FCabVentas;
    const TRegistroAp& ap = TAp();
    // Only when the application has warehouses does the new header get the user's warehouse,
    // converted from its text.
    if (ap.NumeroAlmacenes != 0)
        if (fb::Field* a = cab.findField(QStringLiteral("Almacen")))
            a->setInteger(FuncionesTexto::TextoToEntero(ap.AlmacenUsuario));
    // A new header starts from nothing: its rate is the one it is created with.
    TNumerosAnteriores& ant = p_.Estado.Anteriores;
    // Every kept previous number is reset before the rate is set from the new row.
    ant = TNumerosAnteriores{};
    if (const fb::Field* c = cab.findField(QStringLiteral("Cambio"))) ant.Cambio = c->asFloat();
    // The customer data of the previous document is cleared so it does not carry over to the new
    // one.
    p_.Estado.Cliente = TClienteDocumento{};
}

void DatosExtraVentasPantalla::BCabVentasEnter() {
    // The stock display is refreshed only if the screen has a ComandosLineasVentas child; then the
    // line grid's row selection is turned off and redrawn.
    if (auto* c = p_.findChild<ComandosLineasVentas*>()) c->MuestraStockArticulo();
    p_.BLinVentas->DesactivaSeleccionFila();
    p_.BLinVentas->viewport()->update();
}

void DatosExtraVentasPantalla::VerPunteroLineaExecute() {
    const fb::DataSet& l = p_.Contexto().Conjuntos().FLinVentas;
    if (!l.active() || l.isEmpty()) return;
    // The current line's Primario with no decimals, e.g. 1234 shows as "1234"; with no lines
    // nothing is shown.
    core::mensaje(core::TipoMensaje::Informacion,
                  QString::number(l.fieldByName(QStringLiteral("Primario")).asFloat(), 'f', 0));
}
