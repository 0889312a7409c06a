/*
 * Connects the sales screen's header grid to the handlers of this class and runs them against the
 * header dataset FCabVentas. Each handler reads the header's fields and asks ReglasCabeceraVentas
 * for a verdict. Rechaza then writes any refusal into the grid's Valid and MensajeValidacion.
 * Values are written back through Pon, PonEntero and PonReal, which change nothing unless the
 * header is in edit or insert. Searches and the VAT nature choice go through the replaceable
 * AbreBusqueda and EligeNaturaleza. Conecta must run once the grid exists; it does nothing while
 * BCabVentas is null.
 */
#include "ClienteServidor/Facturacion/sales/CabeceraVentasPantalla.h"

#include <QDebug>
#include <QInputDialog>
#include <QStyle>
#include <QStyleOptionViewItem>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/sales/PantallaVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/sales/ReglasCabeceraVentas.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/core/FuncionesTexto.h"

namespace {
// Whitespace alone counts as empty, so "  " is taken as no number.
bool Vacio(const QString& t) { return t.trimmed().isEmpty(); }
}  // namespace

CabeceraVentasPantalla::CabeceraVentasPantalla(PantallaVentas& p) : p_(p) {
    AbreBusqueda = [this](const PeticionBusqueda& peticion, const QString& texto) {
        // The search text is only set when one is given, so an empty text leaves the search dialog
        // with its own starting text.
        return THBUSCARGENERAL::Busca(peticion, p_.Ventana, [&texto](THBUSCARGENERAL& b) {
            if (!texto.isEmpty()) b.TextoBusqueda = texto;
        });
    };
    EligeNaturaleza = [this] {
        QStringList naturalezas;
        // The items are the texts "1" to "9". The first is preselected and the list cannot be
        // typed into.
        for (int i = 1; i <= 9; ++i) naturalezas << QString::number(i);
        bool ok = false;
        const QString elegida =
            QInputDialog::getItem(p_.Ventana, QStringLiteral("Exportación"), QStringLiteral("Naturaleza Iva"),
                                  naturalezas, 0, false, &ok);
        // A cancel gives an empty string, which EligeNaturalezaIva takes as no choice.
        return ok ? elegida : QString();
    };
}

CabeceraVentasPantalla::~CabeceraVentasPantalla() = default;

void CabeceraVentasPantalla::Conecta() {
    TIBGridGet* g = p_.BCabVentas;
    // Without a grid no event is assigned, and the grid's handlers stay as they were.
    if (!g) return;
    g->AlEditar = [this](QObject*) {
        // Setting CancelaAccion keeps the grid from entering edit when PermiteEditar refuses.
        if (!BCabVentasAlEditar()) p_.BCabVentas->CancelaAccion = true;
    };
    g->AlValidarCampo = [this](QObject*, const QString& campo, double&, int entero, const QString& texto) {
        // A look-up that could not read is told as such and the column refused with what was typed,
        // never taken for a code that does not exist.
        try {
            BCabVentasAlValidarCampo(campo, entero, texto);
        } catch (const std::exception& e) {
            qCWarning(lcVentas) << "Columna" << campo << "de la cabecera sin validar:" << e.what();
            core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
            Rechaza(TCampoCabecera::Rechazo());
        }
    };
    g->AntesValidarRegistro = [this](QObject*) { BCabVentasAntesValidarRegistro(); };
    g->AlCogerColumna = [this](QObject*, const QString& campo) { BCabVentasAlCogerColumna(campo); };
    g->AlPost = [this](QObject*) { GrabaCabecera(); };
    // Browsing, the grid selects no row of its own: the current cell is drawn as selected, so that
    // the user sees which header Enter edits and which one the lines below belong to.
    g->OnDrawColumnCell = [g](QObject* s, QPainter* c, const QRect& r, int col, TColumn* columna,
                              const QStyleOptionViewItem& estado) {
        QStyleOptionViewItem o(estado);
        // The option is copied so the grid's own state is not altered. Only the current cell is
        // marked, and only while the grid is browsing.
        if (estado.index.isValid() && estado.index == g->currentIndex() && g->EnConsulta())
            o.state |= QStyle::State_Selected;
        g->PintaCelda(s, c, r, col, columna, o);
    };
}

// ---------------------------------------------------------------------------------------------
// Access to the header

ReglasCabeceraVentas& CabeceraVentasPantalla::Reglas() {
    // The rules object is built on first use from the context's Factu and Procesos, and then kept
    // for the life of this object.
    if (!reglas_) reglas_ = std::make_unique<ReglasCabeceraVentas>(p_.Contexto().Factu(), p_.Contexto().Procesos());
    return *reglas_;
}

fb::DataSet& CabeceraVentasPantalla::Cabecera() const { return p_.Contexto().Conjuntos().FCabVentas; }

fb::Field* CabeceraVentasPantalla::Campo(const QString& nombre) const { return Cabecera().findField(nombre); }

QString CabeceraVentasPantalla::Texto(const QString& nombre) const {
    const fb::Field* f = Campo(nombre);
    // A missing field gives an empty string, and values are trimmed, so "  A12 " reads as "A12".
    return f ? f->asString().trimmed() : QString();
}

qint32 CabeceraVentasPantalla::Entero(const QString& nombre) const {
    const fb::Field* f = Campo(nombre);
    // A missing field reads as 0, the same as a stored zero.
    return f ? f->asInteger() : 0;
}

// The customer is loaded again whenever the lines are entered, with the header only browsed: then
// it fills the screen's state and the header's columns stay as stored.
static bool EnEdicion(const fb::DataSet& ds) {
    // Only Edit and Insert count; a browsed header is never written.
    return ds.state() == fb::DataSetState::Edit || ds.state() == fb::DataSetState::Insert;
}

void CabeceraVentasPantalla::Pon(const QString& nombre, const QString& valor) {
    // When the field is missing or the header is only browsed, the write is dropped with no error.
    if (fb::Field* f = Campo(nombre); f && EnEdicion(Cabecera())) f->setString(valor);
}

void CabeceraVentasPantalla::PonEntero(const QString& nombre, qint64 valor) {
    if (fb::Field* f = Campo(nombre); f && EnEdicion(Cabecera())) f->setInteger(valor);
}

void CabeceraVentasPantalla::PonReal(const QString& nombre, double valor) {
    if (fb::Field* f = Campo(nombre); f && EnEdicion(Cabecera())) f->setFloat(valor);
}

// Field names are matched ignoring case, and the column must also be visible. With no grid,
// nothing counts as shown.
bool CabeceraVentasPantalla::Mostrada(const QString& nombre) const {
    if (!p_.BCabVentas) return false;
    for (const auto& c : p_.BCabVentas->Columns)
        if (c->FieldName.compare(nombre, Qt::CaseInsensitive) == 0 && c->Visible()) return true;
    return false;
}

// This is true only for a new row; editing an existing header is not included.
bool CabeceraVentasPantalla::Insertando() const { return Cabecera().state() == fb::DataSetState::Insert; }

void CabeceraVentasPantalla::Rechaza(const TCampoCabecera& r) {
    // A valid verdict never sets Valid back to true, so an earlier refusal in the same check stays
    // in place.
    if (r.Valido || !p_.BCabVentas) return;
    p_.BCabVentas->Valid = false;
    p_.BCabVentas->MensajeValidacion = r.Texto;
}

std::optional<ResultadoBusqueda> CabeceraVentasPantalla::Busca(int tipo, const QString& texto) {
    // With no search function the result is the same as a cancelled search.
    if (!AbreBusqueda) return std::nullopt;
    PeticionBusqueda p;
    p.TipoBusqueda = static_cast<quint8>(tipo);
    return AbreBusqueda(p, texto);
}

// ---------------------------------------------------------------------------------------------
// Edit guard

bool CabeceraVentasPantalla::BCabVentasAlEditar() {
    TEdicionCabecera e;
    e.CierreContable = p_.Estado.CierreContable;
    e.Albaran = Texto(QStringLiteral("Albaran"));
    e.Factura = Texto(QStringLiteral("Factura"));
    e.Ticket = Texto(QStringLiteral("Ticket"));
    const fb::DataSet& tot = p_.Contexto().Conjuntos().FTotVentas;
    // The totals are read only when open and holding a row. Otherwise Contabilizada and
    // DocumentoCerrado keep their defaults.
    if (tot.active() && !tot.isEmpty()) {
        if (const fb::Field* f = tot.findField(QStringLiteral("Contabilizada"))) e.Contabilizada = f->asString();
        if (const fb::Field* f = tot.findField(QStringLiteral("DocumentoCerrado"))) e.DocumentoCerrado = f->asString();
    }
    // A delivery note has no receivables of its own to look up.
    if (!Vacio(e.Factura)) {
        const fb::Field* fecha = Campo(QStringLiteral("FechaFra"));
        // With no FechaFra field, an invalid QDate is passed to the receivables check.
        e.ConCobros = Reglas().FacturaConCobros(fecha ? fecha->asDateTime().date() : QDate(), e.Factura);
    }
    // Editing a closed document needs both the profile's access and the screen's own permission.
    e.DerechoCerrada =
        p_.Contexto().Accesos().TieneAcceso(TAp().PerfilUsuario, QStringLiteral("ModificaVentasCerrada")) &&
        PantallaVentas::PermiteModificarCerrado();
    TNumerosAnteriores& a = p_.Estado.Anteriores;
    // The numbers and customer from before the edit are stored before the verdict, even when
    // editing is then refused. ValidaNumero compares against them.
    a = {e.Albaran, e.Factura, e.Ticket, Texto(QStringLiteral("Cliente")), 1};
    if (const fb::Field* f = Campo(QStringLiteral("Cambio"))) a.Cambio = f->asFloat();
    return ReglasCabeceraVentas::PermiteEditar(e);
}

// ---------------------------------------------------------------------------------------------
// Entering a column

void CabeceraVentasPantalla::BCabVentasAlCogerColumna(const QString& Campo) {
    // Defaults are offered only on a new header; existing headers keep their stored values.
    if (!Insertando()) return;
    const QString c = Campo.toUpper();
    if (c == QLatin1String("FECHADOCUMENTO")) {
        // Today is written as day and month, so 5 March gives "0503".
        Pon(QStringLiteral("FechaDocumento"), core::Reloj::hoy().toString(QStringLiteral("ddMM")));
    } else if (c == QLatin1String("CAJA")) {
        PonEntero(QStringLiteral("Caja"), TAp().CajaUsuario);
    } else {
        // Other columns get no default, and their text is not selected.
        return;
    }
    // The cell's text is selected so that typing replaces the default just written.
    if (p_.BCabVentas) p_.BCabVentas->SeleccionaTextoCelda();
}

// ---------------------------------------------------------------------------------------------
// Column checks

void CabeceraVentasPantalla::BCabVentasAlValidarCampo(const QString& Columna, int ValorEntero, const QString&) {
    // Columns are compared in upper case, so "Albaran" and "ALBARAN" take the same branch.
    const QString c = Columna.toUpper();
    const bool peluqueria = FuncionesTexto::EsSi(TAp().Peluqueria);
    const OpcionesVentas& op = OpVentas();
    TIBGridGet* g = p_.BCabVentas;
    // With no grid every check counts as passed, so the later checks still run.
    auto valido = [g] { return !g || g->Valid; };

    if (c == QLatin1String("CODIGO")) {
        ValidaCliente(ValorEntero);
    } else if (c == QLatin1String("ALBARAN") || c == QLatin1String("FACTURA") || c == QLatin1String("TICKET")) {
        // A number is checked only when typed. The required-numbers rule runs for FACTURA and
        // TICKET only when that check did not refuse, so its message does not replace the first
        // one.
        if (!Vacio(Texto(Columna))) ValidaNumero(c);
        if (valido() && c != QLatin1String("ALBARAN"))
            Rechaza(ReglasCabeceraVentas::NumerosObligatorios(c, Texto(QStringLiteral("Albaran")),
                                                              Texto(QStringLiteral("Factura")),
                                                              Texto(QStringLiteral("Ticket")), peluqueria));
    } else if (c == QLatin1String("FECHADOCUMENTO")) {
        Rechaza(Reglas().ValidaFechaDocumento(Texto(QStringLiteral("FechaDocumento")), TAp().Periodo,
                                              Texto(QStringLiteral("Factura")), FuncionesTexto::EsSi(TAp().NoControlaIva),
                                              FuncionesTexto::EsSi(op.NavieraCV)));
    } else if (ReglasCabeceraVentas::TipoBusquedaColumna(c) >= 0) {
        ValidaCodigo(c, ValorEntero);
    } else if (c == QLatin1String("REFERENCIACLIENTE")) {
        ValidaReferencia(ValorEntero);
    } else if (c == QLatin1String("VEHICULO")) {
        ValidaVehiculo(ValorEntero);
    } else if (c == QLatin1String("CAMBIO")) {
        if (const fb::Field* f = Campo(QStringLiteral("Cambio")))
            PonReal(QStringLiteral("Cambio"), ReglasCabeceraVentas::ValidaCambio(f->asFloat()));
    } else if (c == QLatin1String("SHIPPER") || c == QLatin1String("CONSIGNEE")) {
        ValidaShipper(c, ValorEntero);
    } else if (c == QLatin1String("EXPORTACION")) {
        ValidaExportacion();
    } else if (c == QLatin1String("PEDIDO")) {
        Rechaza(Reglas().ValidaPedido(Texto(QStringLiteral("Pedido"))));
    }
}

void CabeceraVentasPantalla::ValidaNumero(const QString& Columna) {
    // The rules are told whether the header is new or being edited, and they compare with the
    // numbers stored before the edit.
    const TEstadoCabecera estado = Insertando() ? TEstadoCabecera::Insertando : TEstadoCabecera::Editando;
    const TNumerosAnteriores& a = p_.Estado.Anteriores;
    QString numero = Texto(Columna);
    TCampoCabecera r;
    if (Columna == QLatin1String("ALBARAN"))
        r = Reglas().ValidaAlbaran(numero, estado, a.Albaran, p_.Estado.SerieAlbaranUsuario);
    else if (Columna == QLatin1String("FACTURA"))
        r = Reglas().ValidaFactura(numero, estado, a.Factura, p_.Estado.SerieFacturaUsuario,
                                   Entero(QStringLiteral("Codigo")), Texto(QStringLiteral("Albaran")));
    else
        r = Reglas().ValidaTicket(numero, estado, a.Ticket);
    // The text is written back after the check, whether or not it was refused.
    Pon(Columna, numero);
    Rechaza(r);
}

void CabeceraVentasPantalla::ValidaCodigo(const QString& Columna, qint32 Codigo) {
    // A code of 0 opens the column's search. On a cancel the code stays 0 and is still checked.
    if (const auto r = Codigo == 0 ? Busca(ReglasCabeceraVentas::TipoBusquedaColumna(Columna)) : std::nullopt) {
        Codigo = r->EnteroBusqueda;
        PonEntero(Columna, Codigo);
    }
    const TCampoCabecera r = Reglas().ValidaCodigoColumna(Columna, Codigo);
    Rechaza(r);
    // The payment method is reloaded into the screen's state only when its code is accepted.
    if (r.Valido && Columna == QLatin1String("FORMAPAGO")) CargaFormaPago();
}

void CabeceraVentasPantalla::ValidaReferencia(qint32 Codigo) {
    const qint32 cliente = Entero(QStringLiteral("Codigo"));
    if (Codigo == 0) {
        // The customer is handed to Factu before search 19 opens, and the search text is that
        // code; customer 1200 gives "1200".
        p_.Contexto().Factu().ClienteReferencias = cliente;
        if (const auto r = Busca(19, QString::number(cliente))) {
            Codigo = r->EnteroBusqueda;
            PonEntero(QStringLiteral("ReferenciaCliente"), Codigo);
        }
    }
    TCabeceraVentas c;
    c.FormaPago = Entero(QStringLiteral("FormaPago"));
    const fb::Field* general = Campo(QStringLiteral("TantoGeneral"));
    const fb::Field* retencion = Campo(QStringLiteral("TantoRetencion"));
    c.TantoGeneral = general ? general->asFloat() : 0;
    // Missing rate fields are taken as 0.
    double tantoRetencion = retencion ? retencion->asFloat() : 0;
    QString ivaReducido = p_.Estado.Cliente.IvaReducido;
    const TCampoCabecera r =
        Reglas().ValidaReferenciaCliente(Codigo, TAp().RetencionConstruccion, c, tantoRetencion, ivaReducido);
    Rechaza(r);
    // On a refusal nothing is written, and the customer's IvaReducido stays as it was.
    if (!r.Valido) return;
    // Each value is written only where it differs from the header after the rule, so unchanged
    // columns are left alone.
    if (retencion && retencion->asFloat() != tantoRetencion) PonReal(QStringLiteral("TantoRetencion"), tantoRetencion);
    if (general && general->asFloat() != c.TantoGeneral) PonReal(QStringLiteral("TantoGeneral"), c.TantoGeneral);
    if (c.FormaPago != Entero(QStringLiteral("FormaPago"))) PonEntero(QStringLiteral("FormaPago"), c.FormaPago);
    p_.Estado.Cliente.IvaReducido = ivaReducido;
}

void CabeceraVentasPantalla::ValidaVehiculo(qint32 Codigo) {
    // A vehicle code of 0 opens search 37. A cancel leaves 0 to be checked.
    if (const auto r = Codigo == 0 ? Busca(37) : std::nullopt) {
        Codigo = r->EnteroBusqueda;
        PonEntero(QStringLiteral("Vehiculo"), Codigo);
    }
    qint32 cliente = Entero(QStringLiteral("Codigo"));
    QString suPedido = Texto(QStringLiteral("SuPedido"));
    // The vehicle fills SuPedido only when VehiculoCV is yes and SuPedidoCV is not.
    const bool matricula = FuncionesTexto::EsSi(OpVentas().VehiculoCV) && !FuncionesTexto::EsSi(OpVentas().SuPedidoCV);
    const TCampoCabecera r = Reglas().ValidaVehiculo(Codigo, matricula, cliente, suPedido);
    Rechaza(r);
    if (!r.Valido) return;
    // The customer is written back only when the rule changed it.
    if (cliente != Entero(QStringLiteral("Codigo"))) PonEntero(QStringLiteral("Codigo"), cliente);
    if (matricula) Pon(QStringLiteral("SuPedido"), suPedido);
}

void CabeceraVentasPantalla::ValidaShipper(const QString& Columna, qint32 Codigo) {
    if (Codigo == 0) {
        const auto r = Busca(0);
        // A cancelled search empties the column and refuses it instead of checking code 0.
        if (!r) {
            Pon(Columna, QString());
            Rechaza(TCampoCabecera::Rechazo());
            return;
        }
        // This search answers with ClienteBusqueda, not EnteroBusqueda.
        Codigo = r->ClienteBusqueda;
        PonEntero(Columna, Codigo);
    }
    Rechaza(Reglas().ValidaShipper(Codigo, Columna == QLatin1String("CONSIGNEE")));
}

void CabeceraVentasPantalla::EligeNaturalezaIva() {
    // With no chooser, or after a cancel, Exportacion is left untouched.
    const QString n = EligeNaturaleza ? EligeNaturaleza() : QString();
    if (!n.isEmpty()) Pon(QStringLiteral("Exportacion"), n);
}

void CabeceraVentasPantalla::ValidaExportacion() {
    // An empty column prompts for a nature first. Whatever is then in the column, empty after a
    // cancel, goes to the rule.
    if (Vacio(Texto(QStringLiteral("Exportacion")))) EligeNaturalezaIva();
    Rechaza(ReglasCabeceraVentas::ValidaExportacion(Texto(QStringLiteral("Exportacion"))));
}
