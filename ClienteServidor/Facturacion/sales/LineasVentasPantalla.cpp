/*
 * Connects the sales line grid's events to this screen's handlers and reads or writes the current
 * line as plain values. The constructor builds the line, price and container rule objects from the
 * billing data module and the sales options, and stores the search and expiry dialogs as
 * replaceable callbacks. Conecta must run once the grid exists; before that, no handler is called.
 * Inserting and editing are gated by the document's state: accounting closed, invoice posted or
 * with collections, or document closed. Entering the grid reloads the customer and payment method
 * that pricing reads.
 */
#include "ClienteServidor/Facturacion/sales/LineasVentasPantalla.h"

#include <QDialog>
#include <QMetaObject>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <exception>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/sales/BloqueoVentas.h"
#include "ClienteServidor/Facturacion/sales/CabeceraVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/EstadoDocumentoVentas.h"
#include "ClienteServidor/Facturacion/sales/PantallaVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/sales/ReglasCabeceraVentas.h"
#include "ClienteServidor/Facturacion/sales/ReglasEnvasesLinea.h"
#include "ClienteServidor/Facturacion/sales/ReglasPreciosVentas.h"
#include "ClienteServidor/Facturacion/sales/THFECHASCADUCIDAD.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/core/FuncionesTexto.h"

using ventas::TLineaVentas;

// The three rule objects are owned here and live as long as the screen.
LineasVentasPantalla::LineasVentasPantalla(PantallaVentas& p, CabeceraVentasPantalla& cabecera)
    : p_(p),
      cabecera_(cabecera),
      reglas_(std::make_unique<ventas::ReglasLineasVentas>(p_.Contexto().Factu(), OpVentas())),
      precios_(std::make_unique<ventas::ReglasPreciosVentas>(p_.Contexto().Factu(), OpVentas())),
      envases_(std::make_unique<ventas::ReglasEnvasesLinea>(p_.Contexto().Factu(), OpVentas())) {
    // Stored as members so they can be replaced. BuscaReferenciaLinea does nothing when
    // AbreBusqueda is empty.
    AbreBusqueda = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, p_.Ventana); };
    AbreBusquedaCompuesta = [this] {
        return RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THBUSCARCOMPUESTO"), p_.Ventana);
    };
    AbreCaducidades = [this](double primario, const QString& articulo) {
        ModulosDatos* m = ModulosDatos::instancia();
        // With no data module instance, nothing is opened.
        if (!m) return;
        THFECHASCADUCIDAD d(*m, p_.Ventana);
        // The double key is cast to qint32, so any fraction is dropped.
        d.CargaCaducidades(static_cast<qint32>(primario), 1, articulo);
        d.exec();
    };
}
LineasVentasPantalla::~LineasVentasPantalla() = default;

void LineasVentasPantalla::Conecta() {
    TIBGridGet* g = p_.BLinVentas;
    // Without a grid, no handler is connected.
    if (!g) return;
    g->AlValidarCampo = [this](QObject*, const QString& campo, double&, int entero, const QString& texto) {
        // The pricing look-ups let a database error through: the column is refused with it.
        try {
            BLinVentasAlValidarCampo(campo, entero, texto);
        } catch (const std::exception& e) {
            qCWarning(lcVentas) << "Columna" << campo << "de la línea sin validar:" << e.what();
            core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
            // Marks the column invalid. The message shown above remains the grid's earlier
            // validation text.
            Rechaza();
        }
    };
    g->DespuesEditar = [this](QObject*) { BLinVentasDespuesEditar(); };
    g->AntesValidarRegistro = [this](QObject*) { BLinVentasAntesValidarRegistro(); };
    g->AlPost = [this](QObject*) { GrabaLinea(); };
    g->AlValidarRegistro = [this](QObject*) { BLinVentasAlValidarRegistro(); };
    // A handler returning false sets CancelaAccion, so the grid drops the insert.
    g->AlInsertar = [this, g](QObject*) {
        if (!BLinVentasAlInsertar()) g->CancelaAccion = true;
    };
    g->AlEditar = [this, g](QObject*) {
        if (!BLinVentasAlEditar()) g->CancelaAccion = true;
    };
    g->AlCancelar = [this](QObject*) { BLinVentasAlCancelar(); };
    g->OnEnter = [this](QObject*) { BLinVentasEnter(); };
    g->OnDrawColumnCell = [g](QObject* s, QPainter* c, const QRect& r, int col, TColumn* columna,
                              const QStyleOptionViewItem& estado) {
        // A tariff of 0 means none: the cell stays blank.
        // The painted row's text, which need not be the dataset's current row.
        const fb::Field* f = columna ? columna->Field() : nullptr;
        // Uses the painted row's display text when the view index is valid, otherwise the field.
        const QString tarifa =
            estado.index.isValid() ? estado.index.data(Qt::DisplayRole).toString().trimmed() : (f ? f->asString().trimmed() : QString());
        // Only the TARIFA column with text exactly "0" is blanked. A selected cell is filled with
        // the highlight colour so the selection stays visible.
        if (f && columna->FieldName.compare(QLatin1String("TARIFA"), Qt::CaseInsensitive) == 0 &&
            tarifa == QLatin1String("0")) {
            c->fillRect(r, (estado.state & QStyle::State_Selected) ? estado.palette.highlight() : estado.palette.base());
            return;
        }
        // All other cells use the grid's own painting.
        g->PintaCelda(s, c, r, col, columna, estado);
    };
}

// ---------------------------------------------------------------------------------------------
// The line as plain values

TLineaVentas LineasVentasPantalla::Linea() const {
    // Always the current row of FLinVentas.
    return TLineaVentas::DeConjunto(p_.Contexto().Conjuntos().FLinVentas);
}

void LineasVentasPantalla::PonLinea(const TLineaVentas& l, bool recalcula) {
    fb::DataSet& ds = p_.Contexto().Conjuntos().FLinVentas;
    // Outside Insert or Edit nothing is written, and the caller is not told.
    if (ds.state() != fb::DataSetState::Insert && ds.state() != fb::DataSetState::Edit) return;
    l.AlConjunto(ds);
    if (recalcula) p_.Contexto().Lineas().CalculaLineaVentas(ds);
}

void LineasVentasPantalla::Recalcula() {
    p_.Contexto().Lineas().CalculaLineaVentas(p_.Contexto().Conjuntos().FLinVentas);
}

void LineasVentasPantalla::Rechaza(const QString& texto) {
    if (!p_.BLinVentas) return;
    // The grid refuses the value. An empty text leaves the earlier message as it was.
    p_.BLinVentas->Valid = false;
    if (!texto.isEmpty()) p_.BLinVentas->MensajeValidacion = texto;
}

bool LineasVentasPantalla::Nueva() const {
    // True only for a row being inserted; editing an existing row gives false.
    return p_.Contexto().Conjuntos().FLinVentas.state() == fb::DataSetState::Insert;
}

ventas::TClienteLinea LineasVentasPantalla::ClienteLinea() const {
    const TClienteDocumento& c = p_.Estado.Cliente;
    ventas::TClienteLinea l;
    l.Codigo = c.Codigo;
    l.Tarifa = c.Tarifa;
    l.LetraTarifa = c.LetraTarifa;
    l.DtoComercial = c.DtoComercial;
    l.Idioma = c.Idioma;
    const fb::DataSet& cab = p_.Contexto().Conjuntos().FCabVentas;
    // The VAT type of the account is read only when the header is active and CLIENTE is not blank.
    // Otherwise TipoIvaCuenta keeps its default.
    if (const fb::Field* f = cab.active() ? cab.findField(QStringLiteral("CLIENTE")) : nullptr;
        f && !f->asString().trimmed().isEmpty()) {
        // A failed read reaches the command: the line is never priced with no VAT type.
        p_.Contexto().Numeracion().SacaTipoIvaCuenta(f->asString().trimmed(), l.TipoIvaCuenta);
        l.TipoIvaCuenta = l.TipoIvaCuenta.trimmed();
    }
    return l;
}

ventas::TCabeceraLinea LineasVentasPantalla::CabeceraLinea() const {
    ventas::TCabeceraLinea c;
    const fb::DataSet& cab = p_.Contexto().Conjuntos().FCabVentas;
    if (cab.active() && !cab.isEmpty()) {
        auto campo = [&cab](const char* n) { return cab.findField(QLatin1String(n)); };
        const fb::Field* fra = campo("FECHAFRA");
        const fb::Field* alb = campo("FECHAALB");
        // The invoice date is preferred and the delivery-note date is the fallback. With neither,
        // Fecha keeps its default.
        if (fra && !fra->isNull()) c.Fecha = fra->asDateTime().date();
        else if (alb && !alb->isNull()) c.Fecha = alb->asDateTime().date();
        if (const fb::Field* f = campo("ALMACEN")) c.Almacen = f->asInteger();
        if (const fb::Field* f = campo("REFERENCIACLIENTE")) c.Referencia = f->asInteger();
        if (const fb::Field* f = campo("VEHICULO")) c.Vehiculo = f->asInteger();
        if (const fb::Field* f = campo("REPRESENTANTE")) c.Representante = f->asInteger();
        // A rate of 0 counts as absent.
        if (const fb::Field* f = campo("CAMBIO"); f && f->asFloat() != 0) c.Cambio = f->asFloat();
    }
    c.IvaReducido = FuncionesTexto::EsSi(p_.Estado.Cliente.IvaReducido);
    c.CtaVentasUsuario = p_.Estado.CtaVentasUsuario;
    return c;
}

// ---------------------------------------------------------------------------------------------
// New line, cancel, delete, enter

LineasVentasPantalla::Modificacion LineasVentasPantalla::DocumentoModificable() const {
    // A closed accounting period refuses the change before anything else is checked.
    if (FuncionesTexto::EsSi(p_.Estado.CierreContable)) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Contabilidad CERRADA ..."));
        return Modificacion::Rehusada;
    }
    const fb::DataSet& cab = p_.Contexto().Conjuntos().FCabVentas;
    const fb::DataSet& tot = p_.Contexto().Conjuntos().FTotVentas;
    auto texto = [](const fb::DataSet& ds, const char* n) {
        // An inactive or empty dataset, or a missing field, gives empty text.
        const fb::Field* f = ds.active() && !ds.isEmpty() ? ds.findField(QLatin1String(n)) : nullptr;
        return f ? f->asString().trimmed() : QString();
    };
    const QString factura = texto(cab, "FACTURA");
    bool bloqueada = FuncionesTexto::EsSi(texto(tot, "CONTABILIZADA"));
    // Collections are checked only for an invoiced document not already posted. A missing FECHAFRA
    // passes a null date.
    if (!bloqueada && !factura.isEmpty()) {
        const fb::Field* fra = cab.findField(QStringLiteral("FECHAFRA"));
        bloqueada = ReglasCabeceraVentas(p_.Contexto().Factu(), p_.Contexto().Procesos())
                        .FacturaConCobros(fra ? fra->asDateTime().date() : QDate(), factura);
    }
    if (bloqueada) {
        core::mensaje(core::TipoMensaje::Aviso,
                      QStringLiteral("Factura Actualmente Contabilizada, DESCONTABILICELA para Modificarla "));
        return Modificacion::Rehusada;
    }
    if (FuncionesTexto::EsSi(texto(tot, "DOCUMENTOCERRADO")))
        return PantallaVentas::PermiteModificarCerrado() ? Modificacion::Cerrado : Modificacion::Rehusada;
    return Modificacion::Abierto;
}

bool LineasVentasPantalla::AbreEstudios(const char* modo) {
    // modo names a method of the dialog, called by name. An unknown name calls nothing.
    RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THESTUDIOS"), p_.Ventana, [modo](QDialog& d) {
        QMetaObject::invokeMethod(&d, modo, Qt::DirectConnection);
    });
    p_.RefrescaTotales();
    // Always false, so the grid cancels its own insert or edit; the studies form did the work.
    return false;
}

bool LineasVentasPantalla::BLinVentasAlInsertar() {
    const Modificacion m = DocumentoModificable();
    // Refused gives false. A closed but allowed document gives true at once, skipping the studies
    // mode, the column choice and the dimmed footer.
    if (m != Modificacion::Abierto) return m == Modificacion::Cerrado;
    if (p_.Estado.ModoEstudiosActivo) return AbreEstudios("NuevaLinea");
    if (p_.BLinVentas) p_.BLinVentas->SetSelectedIndex(2);
    // The footer stays dimmed while typing. It is restored on cancel or after a new line is
    // validated.
    p_.AtenuaPie();
    return true;
}

bool LineasVentasPantalla::BLinVentasAlEditar() {
    // A posted or collected invoice is never edited here; a closed one only with the right.
    TEstadoBloqueo e;
    try {
        e = ventas::EstadoBloqueo(p_.Contexto().Conjuntos().FCabVentas, p_.Contexto().Conjuntos().FTotVentas,
                                  p_.Estado.CierreContable);
    } catch (const std::exception& ex) {
        qCWarning(lcVentas) << "Estado del documento sin leer, la línea no se edita:" << ex.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(ex));
        // If the document's state cannot be read, the edit is refused.
        return false;
    }
    const TAvisoBloqueo aviso =
        EstadoDocumentoVentas::Aviso(EstadoDocumentoVentas::BloqueoEdicion(e), e.DerechoCerrada);
    // Any warning text refuses the edit.
    if (!aviso.Texto.isEmpty()) {
        core::mensaje(aviso.Tipo, aviso.Texto);
        return false;
    }
    if (p_.Estado.ModoEstudiosActivo) return AbreEstudios("ModificaLinea");
    return true;
}

void LineasVentasPantalla::BLinVentasAlCancelar() {
    // After a cancel, totals and the footer return to the saved document.
    p_.RefrescaTotales();
    p_.RestauraPie();
}

void LineasVentasPantalla::BLinVentasEnter() {
    const fb::DataSet& ds = p_.Contexto().Conjuntos().FLinVentas;
    // Only in browse with rows does the current article become the search code.
    if (ds.state() == fb::DataSetState::Browse && !ds.isEmpty())
        if (const fb::Field* f = ds.findField(QStringLiteral("ARTICULO")))
            p_.Contexto().Factu().CodigoBusqueda = f->asString();
    // Reached from the grid's focus: a failure is shown here, never let out into the event loop; the
    // lines would otherwise be priced for a customer that was not read.
    try {
        cabecera_.CargaCliente();
        cabecera_.CargaFormaPago();
    } catch (const std::exception& e) {
        qCWarning(lcVentas) << "Cliente y forma de pago del documento sin cargar al entrar en las líneas:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}

void LineasVentasPantalla::BuscaLote() {
    TLineaVentas l = Linea();
    envases_->EligeLote(l, p_.Ventana);
    // The chosen lot is written back only while the line is in Insert or Edit.
    PonLinea(l);
}

void LineasVentasPantalla::BuscaReferenciaLinea() {
    // Set before the search, even when no search callback exists.
    p_.Contexto().Factu().ClienteReferencias = p_.Estado.Cliente.Codigo;
    if (!AbreBusqueda) return;
    PeticionBusqueda p;
    p.TipoBusqueda = 19;
    p.FiltroClienteBusqueda = p_.Estado.Cliente.Codigo;
    // Validated only when the search returns a result.
    if (const auto r = AbreBusqueda(p)) ValidaReferenciaLinea(r->EnteroBusqueda);
}

void LineasVentasPantalla::BLinVentasDespuesEditar() {
    TLineaVentas l = Linea();
    const double antes = l.Precio;
    precios_->PrecioParaEditar(l);
    // Only a changed price is written back, so an untouched line is not modified.
    if (l.Precio != antes) PonLinea(l);
}
