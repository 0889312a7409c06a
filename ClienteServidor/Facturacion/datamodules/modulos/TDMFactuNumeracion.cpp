// The series the data modules still number themselves (the invoices of the dump reader, the order
// module's), whether an order number is taken, and the listed mark of a printed ticket. Every
// value goes into the statements as a parameter; a failed read reaches the caller.
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// It is appended after a statement that already ends in a where clause, so it can only extend that
// condition; the bound period comes from TAp().
const QString kLineaPeriodo = QStringLiteral("  and Periodo = :InPeriodo");

}  // namespace

// Runs Lineas with each parameter bound by name and keeps the first column of the first row in
// Valor, plus the whole row in Fila when Fila is given. With no row, Valor is an empty value, Fila
// an empty vector and the result false.
bool TDMFactu::ConsultaUnaFila(fb::Statement& Consulta, const QStringList& Lineas,
                               const ParametrosConsulta& Parametros, fb::Value& Valor,
                               std::vector<fb::Value>* Fila) {
    // A read: the statement's transaction ends rolled back whichever way this returns.
    std::optional<fb::TransactionGuard> lectura;
    // The guard is made before the statement runs, so an exception from execQuery still leaves
    // through it; a statement without a transaction gets no guard.
    if (fb::Transaction* tr = Consulta.transaction()) lectura.emplace(*tr);
    Consulta.setSql(Lineas);
    // Values go in through setValue by name, and none is written into the statement text.
    for (const auto& [nombre, valor] : Parametros) Consulta.param(nombre).setValue(valor);
    Consulta.execQuery();
    const bool hay = !Consulta.eof();
    // Only the first row is looked at; any further rows are left unread.
    Valor = hay ? Consulta.field(0) : fb::Value();
    if (Fila) *Fila = hay ? Consulta.row() : std::vector<fb::Value>();
    Consulta.close();
    return hay;
}

// Ends the auxiliary transaction's pending work as told before starting it again: Confirma commits
// it, Deshace rolls it back, and Ninguno leaves it active.
void TDMFactu::IniciaAuxiliar(PendienteAuxiliar Pendiente) {
    if (TransaccionAuxiliar.active()) {
        if (Pendiente == PendienteAuxiliar::Confirma) TransaccionAuxiliar.commit();
        else if (Pendiente == PendienteAuxiliar::Deshace) TransaccionAuxiliar.rollback();
        // Otherwise the start below refuses it: the work on it is someone else's.
    }
    TransaccionAuxiliar.start();
}

bool TDMFactu::ConsultaAuxiliar(PendienteAuxiliar Pendiente, const QStringList& Lineas,
                                const ParametrosConsulta& Parametros, fb::Value& Valor,
                                std::vector<fb::Value>* Fila) {
    IniciaAuxiliar(Pendiente);
    return ConsultaUnaFila(SQLAuxiliar, Lineas, Parametros, Valor, Fila);
}

void TDMFactu::UltimoNumero(PendienteAuxiliar Pendiente, const QStringList& Lineas, bool ConPeriodo,
                            const QString& Serie, QString& Ultimo) {
    QStringList lineas = Lineas;
    // The series is matched as a prefix with starting with, so Serie "A" also takes in numbers of
    // a series "AB", and the maximum is the highest text among them all.
    ParametrosConsulta parametros{{QStringLiteral("InSerie"), Serie}};
    if (ConPeriodo) {
        lineas << kLineaPeriodo;
        parametros.emplace_back(QStringLiteral("InPeriodo"), TAp().Periodo);
    }
    fb::Value valor;
    // An aggregate select without group by always returns one row, so the result is ignored, and a
    // null maximum shows up as an empty text.
    ConsultaAuxiliar(Pendiente, lineas, parametros, valor);
    const QString maximo = valor.asString();
    // With no number yet, Serie is followed by five zeros, so Serie "A" gives "A00000"; an
    // existing maximum such as "A00123" is kept. Either one is cut to
    // FuncionesTexto::LongitudCorta characters.
    Ultimo = (maximo.isEmpty() ? Serie + QStringLiteral("00000") : maximo).left(FuncionesTexto::LongitudCorta);
}

// Returns true when at least one row matches. Parametro must name the placeholder used in Lineas,
// as "InPedido" does for "Where Pedido = :InPedido".
bool TDMFactu::ExisteNumero(PendienteAuxiliar Pendiente, const QStringList& Lineas,
                            const QString& Parametro, bool ConPeriodo, const QString& Numero) {
    QStringList lineas = Lineas;
    ParametrosConsulta parametros{{Parametro, Numero}};
    if (ConPeriodo) {
        lineas << kLineaPeriodo;
        parametros.emplace_back(QStringLiteral("InPeriodo"), TAp().Periodo);
    }
    fb::Value valor;
    return ConsultaAuxiliar(Pendiente, lineas, parametros, valor);
}

// ---------------------------------------------------------------------------------------------
// Last numbers

void TDMFactu::UltimaFactura(const QString& Serie, QString& Ultimo) {
    // Invoices are the only series counted within the current period; the other series below take
    // the maximum over all periods.
    UltimoNumero(PendienteAuxiliar::Ninguno,
                 {"select Max( Factura ) From CabVentas", "where Factura starting with :InSerie"}, true,
                 Serie, Ultimo);
}

void TDMFactu::UltimoPedidoVentas(const QString& Serie, QString& Ultimo) {
    UltimoNumero(PendienteAuxiliar::Ninguno,
                 {"select Max( Pedido ) From CabPedidosVentas", "where Pedido starting with :InSerie"},
                 false, Serie, Ultimo);
}

void TDMFactu::UltimoPresupuestoVentas(const QString& Serie, QString& Ultimo) {
    UltimoNumero(PendienteAuxiliar::Ninguno,
                 {"select Max( Presupuesto ) From CabPedidosVentas",
                  "where Presupuesto starting with :InSerie"},
                 false, Serie, Ultimo);
}

void TDMFactu::UltimoModelo(const QString& Serie, QString& Ultimo) {
    UltimoNumero(PendienteAuxiliar::Ninguno,
                 {"select Max( Modelo ) From CabPedidosVentas", "where Modelo starting with :InSerie"},
                 false, Serie, Ultimo);
}

void TDMFactu::UltimaOrdenVentas(const QString& Serie, QString& Ultimo) {
    UltimoNumero(PendienteAuxiliar::Ninguno,
                 {"select Max( Orden ) From CabPedidosVentas", "where Orden starting with :InSerie"},
                 false, Serie, Ultimo);
}

void TDMFactu::UltimaProforma(const QString& Serie, QString& Ultimo) {
    // Proformas and reservations commit pending auxiliary work first, as do the model, proforma,
    // reservation and order existence checks; the other lookups use Ninguno.
    UltimoNumero(PendienteAuxiliar::Confirma,
                 {"select Max( Proforma  ) From CabPedidosVentas", "where Proforma starting with :InSerie"},
                 false, Serie, Ultimo);
}

void TDMFactu::UltimaReserva(const QString& Serie, QString& Ultimo) {
    UltimoNumero(PendienteAuxiliar::Confirma,
                 {"select Max( Reserva  ) From CabPedidosVentas", "where Reserva starting with :InSerie"},
                 false, Serie, Ultimo);
}

void TDMFactu::UltimoPedidoCompras(const QString& Serie, QString& Ultimo) {
    UltimoNumero(PendienteAuxiliar::Ninguno,
                 {"select Max( Pedido ) From CabPedidosCompras", "where Pedido starting with :InSerie"},
                 false, Serie, Ultimo);
}

void TDMFactu::UltimoPresupuestoCompras(const QString& Serie, QString& Ultimo) {
    UltimoNumero(PendienteAuxiliar::Ninguno,
                 {"select Max( Presupuesto ) From CabPedidosCompras",
                  "where Presupuesto starting with :InSerie"},
                 false, Serie, Ultimo);
}

// ---------------------------------------------------------------------------------------------
// Existence checks

bool TDMFactu::ExistePedidoVentas(const QString& Numero) {
    return ExisteNumero(PendienteAuxiliar::Ninguno,
                        {"Select Pedido From CabPedidosVentas", "Where Pedido = :InPedido"}, "InPedido", false,
                        Numero);
}

bool TDMFactu::ExistePresupuestoVentas(const QString& Numero) {
    return ExisteNumero(PendienteAuxiliar::Ninguno,
                        {"Select Presupuesto From CabPedidosVentas", "Where Presupuesto = :InPresupuesto"},
                        "InPresupuesto", false, Numero);
}

bool TDMFactu::ExisteModelo(const QString& Numero) {
    return ExisteNumero(PendienteAuxiliar::Confirma,
                        {"Select Modelo From CabPedidosVentas", "Where Modelo = :InModelo"}, "InModelo", false,
                        Numero);
}

bool TDMFactu::ExisteProforma(const QString& Numero) {
    return ExisteNumero(PendienteAuxiliar::Confirma,
                        {"Select Proforma From CabPedidosVentas", "Where Proforma = :InProforma"},
                        "InProforma", false, Numero);
}

bool TDMFactu::ExisteReserva(const QString& Numero) {
    return ExisteNumero(PendienteAuxiliar::Confirma,
                        {"Select Reserva From CabPedidosVentas", "Where Reserva = :InReserva"}, "InReserva",
                        false, Numero);
}

bool TDMFactu::ExisteOrdenVentas(const QString& Numero) {
    return ExisteNumero(PendienteAuxiliar::Confirma,
                        {"Select Orden From CabPedidosVentas", "Where Orden = :InOrden"}, "InOrden", false,
                        Numero);
}

// ---------------------------------------------------------------------------------------------
// Listed tickets

void TDMFactu::MarcaTicketListado(const QString& Ticket, const QString& Periodo) {
    // The procedure takes the period first, then the ticket. The guard's commit is reached only
    // when execQuery succeeds; otherwise the guard ends the transaction without it.
    FTickets.PreparaSQL();
    fb::Statement& sql = FTickets.IBSQLInterno;
    fb::TransactionGuard tr(*sql.transaction());
    sql.setSql(QStringLiteral("execute procedure PrListadoTicketCabVentas( :InPeriodo, :InTicket )"));
    sql.param(QStringLiteral("InTicket")).setString(Ticket);
    sql.param(QStringLiteral("InPeriodo")).setString(Periodo);
    sql.execQuery();
    tr.commit();
}
