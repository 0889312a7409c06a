// The lookups' shared statement and the listed mark of a printed ticket. Every value goes into the
// statements as a parameter; a failed read reaches the caller.
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/NumeracionFactu.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ConjuntosFactu.h"
#include "IBObjetos/db/TransactionGuard.h"

NumeracionFactu::NumeracionFactu(fb::Transaction& TransaccionAuxiliar, fb::Statement& SQLAuxiliar,
                                 ConjuntosFactu& Conjuntos, ModulosDatos& Aplicacion)
    : transaccionAuxiliar_(TransaccionAuxiliar), sqlAuxiliar_(SQLAuxiliar), conjuntos_(Conjuntos),
      aplicacion_(Aplicacion) {}

bool NumeracionFactu::ConsultaUnaFila(fb::Statement& Consulta, const QStringList& Lineas,
                               const ParametrosConsulta& Parametros, fb::Value& Valor,
                               std::vector<fb::Value>* Fila) {
    // A read: the statement's transaction ends rolled back whichever way this returns.
    std::optional<fb::TransactionGuard> lectura;
    if (fb::Transaction* tr = Consulta.transaction()) lectura.emplace(*tr);
    Consulta.setSql(Lineas);
    for (const auto& [nombre, valor] : Parametros) Consulta.param(nombre).setValue(valor);
    Consulta.execQuery();
    const bool hay = !Consulta.eof();
    Valor = hay ? Consulta.field(0) : fb::Value();
    if (Fila) *Fila = hay ? Consulta.row() : std::vector<fb::Value>();
    Consulta.close();
    return hay;
}

void NumeracionFactu::IniciaAuxiliar(PendienteAuxiliar Pendiente) {
    if (transaccionAuxiliar_.active()) {
        if (Pendiente == PendienteAuxiliar::Confirma) transaccionAuxiliar_.commit();
        // Otherwise the start below refuses it: the work on it is someone else's.
    }
    transaccionAuxiliar_.start();
}

bool NumeracionFactu::ConsultaAuxiliar(PendienteAuxiliar Pendiente, const QStringList& Lineas,
                                const ParametrosConsulta& Parametros, fb::Value& Valor,
                                std::vector<fb::Value>* Fila) {
    IniciaAuxiliar(Pendiente);
    return ConsultaUnaFila(sqlAuxiliar_, Lineas, Parametros, Valor, Fila);
}

// ---------------------------------------------------------------------------------------------
// Listed tickets

void NumeracionFactu::MarcaTicketListado(const QString& Ticket, const QString& Periodo) {
    conjuntos_.FTickets.PreparaSQL();
    fb::Statement& sql = conjuntos_.FTickets.IBSQLInterno;
    fb::TransactionGuard tr(*sql.transaction());
    sql.setSql(QStringLiteral("execute procedure PrListadoTicketCabVentas( :InPeriodo, :InTicket )"));
    sql.param(QStringLiteral("InTicket")).setString(Ticket);
    sql.param(QStringLiteral("InPeriodo")).setString(Periodo);
    sql.execQuery();
    tr.commit();
}
