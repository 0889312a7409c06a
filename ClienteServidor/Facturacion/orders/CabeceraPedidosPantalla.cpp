/*
 * Screen-side handling of the sales order header grid. Conecta hooks the grid's events to member
 * handlers, and those handlers read and write the header dataset through Campo, Texto, Entero,
 * Pon, PonEntero and PonReal. Column checks are routed by upper-cased column name to validators.
 * Most of them leave the rule to ReglasCabeceraPedidos and report the outcome through Rechaza,
 * which marks the grid row invalid with a message. Searches go through the replaceable
 * AbreBusqueda function, which by default opens the general search window. The previous numbers,
 * exchange rate and header stage live in the owning screen's Estado: they are filled when editing
 * starts and read by the validators and the post.
 */
#include "ClienteServidor/Facturacion/orders/CabeceraPedidosPantalla.h"

#include <QDebug>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/orders/PantallaPedidos.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/orders/ReglasCabeceraPedidos.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBNavegador.h"

CabeceraPedidosPantalla::CabeceraPedidosPantalla(PantallaPedidos& p) : p_(p) {
    AbreBusqueda = [this](const PeticionBusqueda& peticion, const QString& texto) {
        // The search opens over the screen's window. A non-empty text is preloaded as the search
        // text, and the search's result is returned as it comes. The text is captured by
        // reference, so it is used only during this call.
        return THBUSCARGENERAL::Busca(peticion, p_.Ventana, [&texto](THBUSCARGENERAL& b) {
            if (!texto.isEmpty()) b.TextoBusqueda = texto;
        });
    };
}

CabeceraPedidosPantalla::~CabeceraPedidosPantalla() = default;

void CabeceraPedidosPantalla::Conecta() {
    TIBGridGet* g = p_.BCabPedidosVentas;
    if (!g) return;
    // The real value argument is ignored; the handlers get the column, its integer value and its
    // typed text.
    g->AlValidarCampo = [this](QObject*, const QString& campo, double&, int entero, const QString& texto) {
        // A look-up that could not read is told as such and the column refused with what was typed,
        // never taken for a code that does not exist.
        try {
            BCabPedidosVentasAlValidarCampo(campo, entero, texto);
        } catch (const std::exception& e) {
            qCWarning(lcPedidos) << "Columna" << campo << "de la cabecera del pedido sin validar:" << e.what();
            core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
            Rechaza(TCampoCabecera::Rechazo());
        }
    };
    g->AlCogerColumna = [this](QObject*, const QString& campo) { BCabPedidosVentasAlCogerColumna(campo); };
    g->AlInsertar = [this](QObject*) { BCabPedidosVentasAlInsertar(); };
    g->DespuesInsertar = [this](QObject*) { BCabPedidosVentasDespuesInsertar(); };
    g->AlEditar = [this](QObject*) { BCabPedidosVentasAlEditar(); };
    g->DespuesEditar = [this](QObject*) { BCabPedidosVentasDespuesEditar(); };
    g->AntesValidarRegistro = [this](QObject*) { BCabPedidosVentasAntesValidarRegistro(); };
    g->AlPost = [this](QObject*) { BCabPedidosVentasAlPost(); };
    g->AlValidarRegistro = [this](QObject*) { BCabPedidosVentasAlValidarRegistro(); };
    g->OnEnter = [this](QObject*) { BCabPedidosVentasEnter(); };
    // Delete runs the navigator's delete handler and zeroes the key so the grid does not act on it
    // too. This happens only when the navigator and its handler exist; otherwise the key passes
    // through.
    g->OnKeyDown = [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla != Qt::Key_Delete || !p_.NPedidos || !p_.NPedidos->AlBorrar) return;
        p_.NPedidos->AlBorrar(p_.NPedidos);
        tecla = 0;
    };
}

// ---------------------------------------------------------------------------------------------
// Access to the header

ReglasCabeceraPedidos& CabeceraPedidosPantalla::Reglas() {
    // The rules are built on first use, bound to the Factu context and the orders service, and
    // kept for this object's life.
    if (!reglas_) reglas_ = std::make_unique<ReglasCabeceraPedidos>(p_.Contexto().Factu(), PedidosVentas::DeModulos());
    return *reglas_;
}

fb::DataSet& CabeceraPedidosPantalla::Cabecera() const { return DMPedidos().FCabPedidosVentas; }

fb::Field* CabeceraPedidosPantalla::Campo(const QString& nombre) const { return Cabecera().findField(nombre); }

QString CabeceraPedidosPantalla::Texto(const QString& nombre) const {
    const fb::Field* f = Campo(nombre);
    // A missing field and a null field both give an empty string, so callers cannot tell them
    // apart.
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

qint32 CabeceraPedidosPantalla::Entero(const QString& nombre) const {
    const fb::Field* f = Campo(nombre);
    // A missing field reads as 0, the same as a code of zero.
    return f ? static_cast<qint32>(f->asInteger()) : 0;
}

// The customer is loaded again while the header is only browsed: then only the screen's state
// changes and the stored header stays as it is.
void CabeceraPedidosPantalla::Pon(const QString& nombre, const QString& valor) {
    fb::Field* f = Campo(nombre);
    // Without the field, or outside insert and edit, nothing is written.
    if (!f || !Editando()) return;
    // A number left empty is stored as null, so that no existence check ever matches it.
    if (valor.trimmed().isEmpty())
        f->clear();
    else
        f->setString(valor);
}

void CabeceraPedidosPantalla::PonEntero(const QString& nombre, qint64 valor) {
    if (fb::Field* f = Campo(nombre); f && Editando()) f->setInteger(valor);
}

bool CabeceraPedidosPantalla::Mostrada(const QString& nombre) const {
    // The field name is matched without regard to case, and the column must also be visible. With
    // no grid, this is false.
    if (!p_.BCabPedidosVentas) return false;
    for (const auto& c : p_.BCabPedidosVentas->Columns)
        if (c->FieldName.compare(nombre, Qt::CaseInsensitive) == 0 && c->Visible()) return true;
    return false;
}

// Same match as Mostrada but without the visibility test, so a hidden Reserva column still counts.
bool CabeceraPedidosPantalla::TieneColumna(const QString& nombre) const {
    if (!p_.BCabPedidosVentas) return false;
    for (const auto& c : p_.BCabPedidosVentas->Columns)
        if (c->FieldName.compare(nombre, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool CabeceraPedidosPantalla::Insertando() const { return Cabecera().state() == fb::DataSetState::Insert; }

bool CabeceraPedidosPantalla::Editando() const {
    return Cabecera().state() == fb::DataSetState::Insert || Cabecera().state() == fb::DataSetState::Edit;
}

void CabeceraPedidosPantalla::Rechaza(const TCampoCabecera& r) {
    // Rechaza only ever marks the row invalid. A valid result leaves any earlier refusal in place,
    // and clearing it is up to callers such as AltaCliente.
    if (r.Valido || !p_.BCabPedidosVentas) return;
    p_.BCabPedidosVentas->Valid = false;
    p_.BCabPedidosVentas->MensajeValidacion = r.Texto;
}

std::optional<ResultadoBusqueda> CabeceraPedidosPantalla::Busca(const PeticionBusqueda& peticion,
                                                                const QString& texto) {
    // With no search function, the result is the same as a cancelled search.
    if (!AbreBusqueda) return std::nullopt;
    return AbreBusqueda(peticion, texto);
}

std::optional<ResultadoBusqueda> CabeceraPedidosPantalla::Busca(int tipo, const QString& texto) {
    PeticionBusqueda p;
    // The type is narrowed to quint8, so it must lie in 0–255 to keep its value.
    p.TipoBusqueda = static_cast<quint8>(tipo);
    return Busca(p, texto);
}

// ---------------------------------------------------------------------------------------------
// Row events

void CabeceraPedidosPantalla::BCabPedidosVentasAlInsertar() { p_.Estado.EstadoCabecera = 3; }

void CabeceraPedidosPantalla::BCabPedidosVentasDespuesInsertar() {
    // The user's warehouse is set only when warehouses are configured.
    if (TAp().NumeroAlmacenes > 0)
        PonEntero(QStringLiteral("Almacen"), FuncionesTexto::TextoToEntero(TAp().AlmacenUsuario.texto()));
}

void CabeceraPedidosPantalla::BCabPedidosVentasAlEditar() {
    // The numbers are cut to six characters and kept in TNumerosPedido order. ValidaNumero, the
    // post and AlValidarRegistro compare against this snapshot.
    auto numero = [this](const char* c) { return Texto(QString::fromLatin1(c)).left(6); };
    p_.Estado.NumeroAnteriorPedido = {numero("Pedido"), numero("Presupuesto"), numero("Modelo"),
                                      numero("Orden"),  numero("Proforma"),    numero("Reserva")};
    const fb::Field* cambio = Campo(QStringLiteral("Cambio"));
    // With no Cambio field, the previous rate is taken as 1.
    p_.Estado.CambioAnterior = cambio ? cambio->asFloat() : 1;
    p_.Estado.ClienteAnterior = Texto(QStringLiteral("Cliente"));
    // The stage is 2 while editing and 3 while inserting.
    p_.Estado.EstadoCabecera = 2;
}

void CabeceraPedidosPantalla::BCabPedidosVentasDespuesEditar() {
    // Only when ReparacionCV is yes is the edit confirmed. Cancelling undoes the edit, provided
    // the grid exists.
    if (!FuncionesTexto::EsSi(OpVentas().ReparacionCV.texto())) return;
    if (core::mensaje(core::TipoMensaje::Confirmacion,
                      QStringLiteral("Esta Ud. Seguro de Modificar Orden de Reparación ..."),
                      core::Botones::OkCancel) != core::Respuesta::Ok &&
        p_.BCabPedidosVentas)
        p_.BCabPedidosVentas->CancelaEdicion();
}

void CabeceraPedidosPantalla::BCabPedidosVentasEnter() {
    p_.MuestraStockArticulo();
    if (p_.BCabPedidosVentas) p_.BCabPedidosVentas->ActivaSeleccionFila();
}

void CabeceraPedidosPantalla::BCabPedidosVentasAlCogerColumna(const QString& Columna) {
    // This acts only on a new header entering the Fecha column; other columns and edited rows are
    // left untouched.
    if (!Insertando() || Columna.toUpper() != QLatin1String("FECHA")) return;
    const QDate hoy = core::Reloj::hoy();
    Pon(QStringLiteral("Fecha"), ReglasCabeceraPedidos::FechaInicial(hoy));
    const QString entrega = ReglasCabeceraPedidos::FechaEntregaInicial(hoy, TAp().Periodo, p_.Estado.TipoPedido);
    // An empty delivery date from the rules leaves FechaEntrega as it was.
    if (!entrega.isEmpty()) Pon(QStringLiteral("FechaEntrega"), entrega);
    if (p_.BCabPedidosVentas) p_.BCabPedidosVentas->SeleccionaTextoCelda();
}

// ---------------------------------------------------------------------------------------------
// Column checks

void CabeceraPedidosPantalla::BCabPedidosVentasAlValidarCampo(const QString& Columna, int ValorEntero,
                                                              const QString& ValorString) {
    // The first matching branch wins, so a number column is checked as a number even if the rules
    // would also give it a search type.
    const QString c = Columna.toUpper();
    // numero only receives ColumnaNumero's output here; ValidaNumero works the kind out again from
    // the name.
    TNumeroPedido numero = TNumeroPedido::Pedido;
    if (c == QLatin1String("CODIGO")) {
        ValidaCliente(ValorEntero);
    } else if (ReglasCabeceraPedidos::ColumnaNumero(c, numero)) {
        ValidaNumero(c);
    } else if (c == QLatin1String("FECHA")) {
        ValidaFecha();
    } else if (c == QLatin1String("FECHAENTREGA")) {
        Rechaza(ReglasCabeceraPedidos::ValidaFechaEntrega(Texto(QStringLiteral("FechaEntrega"))));
    } else if (c == QLatin1String("FORMATO")) {
        // Formato takes the typed text, falling back to the stored field when nothing was typed.
        ValidaCodigo(c, ValorString.trimmed().isEmpty() ? Texto(QStringLiteral("Formato")) : ValorString);
    } else if (ReglasCabeceraPedidos::TipoBusquedaColumna(c) >= 0) {
        // The integer is passed as text: 0 becomes "0", which ValidaCodigo takes as empty and
        // answers by opening the search.
        ValidaCodigo(c, QString::number(ValorEntero));
    } else if (c == QLatin1String("REFERENCIACLIENTE")) {
        ValidaReferencia(ValorEntero);
    } else if (c == QLatin1String("VEHICULO")) {
        ValidaVehiculo(ValorEntero);
    } else if (c == QLatin1String("OPERARIO")) {
        Rechaza(ReglasCabeceraPedidos::ValidaOperario(ValorEntero));
    } else if (c == QLatin1String("CAMBIO")) {
        // The stored rate is replaced by whatever the rules return for it.
        if (fb::Field* f = Campo(QStringLiteral("Cambio")); f && Editando())
            f->setFloat(ReglasCabeceraPedidos::ValidaCambio(f->asFloat()));
    }
}

void CabeceraPedidosPantalla::ValidaNumero(const QString& Columna) {
    TNumeroPedido c = TNumeroPedido::Pedido;
    ReglasCabeceraPedidos::ColumnaNumero(Columna, c);
    const TNumerosPedido& a = p_.Estado.NumeroAnteriorPedido;
    // This array is indexed by the enum's value, so its order must match TNumeroPedido.
    const QString anteriores[] = {a.Pedido, a.Presupuesto, a.Modelo, a.Orden, a.Proforma, a.Reserva};
    TContextoNumero x;
    x.Estado = Insertando() ? TEstadoCabecera::Insertando : TEstadoCabecera::Editando;
    x.Anterior = anteriores[static_cast<int>(c)];
    x.Tipo = p_.Estado.TipoPedido;
    x.Pedido = Texto(QStringLiteral("Pedido"));
    x.Presupuesto = Texto(QStringLiteral("Presupuesto"));
    x.Proforma = Texto(QStringLiteral("Proforma"));
    x.ConReserva = TieneColumna(QStringLiteral("Reserva"));
    x.PedidoVisible = Mostrada(QStringLiteral("Pedido"));
    // The field's own name is used when it exists, so Texto and Pon reach the dataset's spelling
    // rather than the upper-cased column.
    const QString nombre = Campo(Columna) ? Campo(Columna)->name() : Columna;
    QString n = Texto(nombre);
    // The rules may rewrite n; it is written back only when it differs from what is stored.
    const TCampoCabecera r = Reglas().ValidaNumero(c, n, x);
    if (n != Texto(nombre)) Pon(nombre, n);
    Rechaza(r);
}

void CabeceraPedidosPantalla::ValidaCodigo(const QString& Columna, const QString& Codigo) {
    const bool formato = Columna == QLatin1String("FORMATO");
    QString codigo = Codigo.trimmed();
    // Empty means blank text for Formato, or a code that converts to 0 for the other columns; only
    // then does the search open.
    const bool vacio = formato ? codigo.isEmpty() : FuncionesTexto::TextoToEntero(codigo) == 0;
    // A chosen entry replaces the code. A cancelled search keeps the typed code, which goes to the
    // rules as it is.
    if (const auto r = vacio ? Busca(ReglasCabeceraPedidos::TipoBusquedaColumna(Columna)) : std::nullopt) {
        codigo = QString::number(r->EnteroBusqueda);
        if (formato)
            Pon(QStringLiteral("Formato"), codigo);
        else if (fb::Field* f = Campo(Columna); f && Editando())
            f->setInteger(r->EnteroBusqueda);
    }
    Rechaza(Reglas().ValidaCodigoColumna(Columna, codigo));
}

void CabeceraPedidosPantalla::ValidaReferencia(qint32 Codigo) {
    const qint32 cliente = Entero(QStringLiteral("Codigo"));
    if (Codigo == 0) {
        // The search lists only the references of the header's customer.
        PeticionBusqueda p;
        // Search type 19 is filtered by the header's customer, whose code is also passed as the
        // search text.
        p.TipoBusqueda = 19;
        p.FiltroClienteBusqueda = cliente;
        if (const auto r = Busca(p, QString::number(cliente))) {
            Codigo = r->EnteroBusqueda;
            PonEntero(QStringLiteral("ReferenciaCliente"), Codigo);
        }
    }
    qint32 formaPago = Entero(QStringLiteral("FormaPago"));
    // The rules may change the payment terms through the reference; the change is written back
    // only when valid and different.
    const TCampoCabecera r = Reglas().ValidaReferenciaCliente(Codigo, formaPago);
    Rechaza(r);
    if (r.Valido && formaPago != Entero(QStringLiteral("FormaPago"))) PonEntero(QStringLiteral("FormaPago"), formaPago);
}

void CabeceraPedidosPantalla::ValidaVehiculo(qint32 Codigo) {
    if (Codigo == 0) {
        // A zero vehicle opens search type 37.
        const auto r = Busca(37);
        // A cancelled search leaves the vehicle, its customer and plate as they were.
        if (!r) {
            if (fb::Field* f = Campo(QStringLiteral("Vehiculo")); f && Editando()) f->setValue(f->oldValue());
            return;
        }
        Codigo = r->EnteroBusqueda;
        PonEntero(QStringLiteral("Vehiculo"), Codigo);
    }
    qint32 cliente = Entero(QStringLiteral("Codigo"));
    QString matricula;
    // The rules may give back another customer and the plate. On success the header's customer is
    // changed if it differs, and the plate is written.
    const TCampoCabecera r = Reglas().ValidaVehiculo(Codigo, cliente, matricula);
    Rechaza(r);
    if (!r.Valido) return;
    if (cliente != Entero(QStringLiteral("Codigo"))) PonEntero(QStringLiteral("Codigo"), cliente);
    Pon(QStringLiteral("Matricula"), matricula);
}

void CabeceraPedidosPantalla::ValidaFecha() {
    const QString fecha = Texto(QStringLiteral("Fecha"));
    // The date is checked against the current period, and a refusal stops here.
    const TCampoCabecera r = ReglasCabeceraPedidos::ValidaFecha(fecha, TAp().Periodo);
    Rechaza(r);
    if (!r.Valido) return;
    fb::Field* entrega = Campo(QStringLiteral("FechaEntregaPedido"));
    // Only an empty delivery date is filled, from the order date in the current period, so a typed
    // delivery date stays.
    if (entrega && entrega->isNull() && Editando())
        entrega->setValue(fb::Value(ReglasCabeceraPedidos::FechaDelPeriodo(fecha, TAp().Periodo)));
}

void CabeceraPedidosPantalla::PonReal(const QString& nombre, double valor) {
    // PonReal follows the same guards as PonEntero: without the field, or outside insert and edit,
    // nothing is written.
    if (fb::Field* f = Campo(nombre); f && Editando()) f->setFloat(valor);
}
