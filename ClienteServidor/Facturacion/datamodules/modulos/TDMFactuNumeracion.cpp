// Document numbering of the main data module: the last number of a series, whether a number is
// taken, the header code behind a number, the first gap of the delivery notes and the listed
// mark of a printed ticket. Every value goes into the statements as a parameter.
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/RegistroModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

const QString kLineaPeriodo = QStringLiteral("  and Periodo = :InPeriodo");

}  // namespace

bool TDMFactu::ConsultaUnaFila(fb::Statement& Consulta, const QStringList& Lineas,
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
    ParametrosConsulta parametros{{QStringLiteral("InSerie"), Serie}};
    if (ConPeriodo) {
        lineas << kLineaPeriodo;
        parametros.emplace_back(QStringLiteral("InPeriodo"), TAp().Periodo);
    }
    IniciaAuxiliar(Pendiente);
    // A failed lookup answers as an empty series: the existence check still guards the save.
    QString maximo;
    try {
        fb::Value valor;
        ConsultaUnaFila(SQLAuxiliar, lineas, parametros, valor);
        maximo = valor.asString();
    } catch (const std::exception& e) {
        qCWarning(lcModulos) << "Último número de la serie" << Serie << "sin leer:" << e.what();
        maximo.clear();
    }
    Ultimo = maximo.isEmpty() ? Serie + QStringLiteral("00000") : maximo;
    Ultimo = Ultimo.left(FuncionesTexto::LongitudCorta);
}

bool TDMFactu::ExisteNumero(PendienteAuxiliar Pendiente, const QStringList& Lineas,
                            const QString& Parametro, bool ConPeriodo, const QString& Numero) {
    QStringList lineas = Lineas;
    ParametrosConsulta parametros{{Parametro, Numero}};
    if (ConPeriodo) {
        lineas << kLineaPeriodo;
        parametros.emplace_back(QStringLiteral("InPeriodo"), TAp().Periodo);
    }
    IniciaAuxiliar(Pendiente);
    try {
        fb::Value valor;
        return ConsultaUnaFila(SQLAuxiliar, lineas, parametros, valor);
    } catch (const std::exception& e) {
        // Taken, so that a number nobody could check is never saved twice.
        qCWarning(lcModulos) << "Número" << Numero << "sin comprobar, se da por usado:" << e.what();
        return true;
    }
}

qint32 TDMFactu::SacaCodigoCabecera(const QStringList& Lineas, const QString& Parametro,
                                    const QString& Numero) {
    IniciaAuxiliar(PendienteAuxiliar::Ninguno);
    try {
        fb::Value valor;
        ConsultaUnaFila(SQLAuxiliar, QStringList(Lineas) << kLineaPeriodo,
                        {{Parametro, Numero}, {QStringLiteral("InPeriodo"), TAp().Periodo}}, valor);
        return FuncionesTexto::TextoToEntero(valor.asString());
    } catch (const std::exception& e) {
        qCWarning(lcModulos) << "Código de la cabecera" << Numero << "sin leer:" << e.what();
        return 0;
    }
}

// ---------------------------------------------------------------------------------------------
// Last numbers

void TDMFactu::UltimoAlbaran(const QString& Serie, QString& Ultimo) {
    UltimoNumero(PendienteAuxiliar::Deshace,
                 {"select Max( Albaran ) From CabVentas", "where Albaran starting with :InSerie"}, true,
                 Serie, Ultimo);
}

void TDMFactu::UltimaFactura(const QString& Serie, QString& Ultimo) {
    UltimoNumero(PendienteAuxiliar::Ninguno,
                 {"select Max( Factura ) From CabVentas", "where Factura starting with :InSerie"}, true,
                 Serie, Ultimo);
}

void TDMFactu::UltimoTicket(const QString& Serie, QString& Ultimo) {
    UltimoNumero(PendienteAuxiliar::Ninguno,
                 {"select Max( Ticket ) From CabVentas", "where Ticket starting with :InSerie"}, true,
                 Serie, Ultimo);
}

void TDMFactu::UltimaOferta(const QString& Serie, QString& Ultimo) {
    UltimoNumero(PendienteAuxiliar::Confirma,
                 {"select Max( Oferta ) from CabVentas", "where Oferta starting with :InSerie"}, false,
                 Serie, Ultimo);
}

void TDMFactu::UltimoAlbaranCompras(const QString& Serie, QString& Ultimo) {
    UltimoNumero(PendienteAuxiliar::Ninguno,
                 {"select Max( Albaran ) From CabCompras", "where Albaran starting with :InSerie"}, true,
                 Serie, Ultimo);
}

void TDMFactu::UltimaEntrada(const QString& Serie, QString& Ultimo) {
    UltimoNumero(PendienteAuxiliar::Ninguno,
                 {"select Max( Entrada ) From CabCompras", "where Entrada starting with :InSerie"}, true,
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

void TDMFactu::UltimaOrdenProduccion(const QString& Serie, QString& Ultimo) {
    UltimoNumero(PendienteAuxiliar::Confirma,
                 {"select Max( Orden ) From CabOrdenPro", "where Orden starting with :InSerie"}, false,
                 Serie, Ultimo);
}

void TDMFactu::UltimoTraspase(const QString& Serie, QString& Ultimo) {
    UltimoNumero(PendienteAuxiliar::Ninguno,
                 {"select Max( Traspase ) From Traspases", "where Traspase starting with :InSerie"}, true,
                 Serie, Ultimo);
}

void TDMFactu::UltimaRegulacion(const QString& Serie, QString& Ultimo) {
    UltimoNumero(PendienteAuxiliar::Ninguno,
                 {"select Max( Documento ) From RegulaStocks", "where Documento starting with :InSerie"},
                 true, Serie, Ultimo);
}

// ---------------------------------------------------------------------------------------------
// Existence checks

bool TDMFactu::ExisteAlbaran(const QString& Numero) {
    return ExisteNumero(PendienteAuxiliar::Ninguno, {"Select Albaran From CabVentas", "Where Albaran = :InAlbaran"},
                        "InAlbaran", true, Numero);
}

bool TDMFactu::ExisteFactura(const QString& Numero) {
    return ExisteNumero(PendienteAuxiliar::Ninguno, {"Select Factura From CabVentas", "Where Factura = :InFactura"},
                        "InFactura", true, Numero);
}

bool TDMFactu::ExisteTicket(const QString& Numero) {
    return ExisteNumero(PendienteAuxiliar::Ninguno, {"Select Ticket From CabVentas", "Where Ticket = :InTicket"},
                        "InTicket", true, Numero);
}

bool TDMFactu::ExisteTicketSinPeriodo(const QString& Numero) {
    return ExisteNumero(PendienteAuxiliar::Ninguno, {"Select Ticket From CabVentas", "Where Ticket = :InOrden"},
                        "InOrden", false, Numero);
}

bool TDMFactu::ExisteOferta(const QString& Numero) {
    return ExisteNumero(PendienteAuxiliar::Ninguno, {"Select Oferta From CabVentas", "Where Oferta = :InOferta"},
                        "InOferta", false, Numero);
}

bool TDMFactu::ExisteAlbaranCompras(const QString& Numero) {
    return ExisteNumero(PendienteAuxiliar::Ninguno,
                        {"Select Albaran From CabCompras", "Where Albaran = :InAlbaran"}, "InAlbaran", true,
                        Numero);
}

bool TDMFactu::ExisteEntrada(const QString& Numero) {
    return ExisteNumero(PendienteAuxiliar::Ninguno,
                        {"Select Entrada From CabCompras", "Where Entrada = :InEntrada"}, "InEntrada", true,
                        Numero);
}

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

bool TDMFactu::ExistePedidoCompras(const QString& Numero) {
    return ExisteNumero(PendienteAuxiliar::Ninguno,
                        {"Select Pedido From CabPedidosCompras", "Where Pedido = :InPedido"}, "InPedido",
                        false, Numero);
}

bool TDMFactu::ExistePresupuestoCompras(const QString& Numero) {
    return ExisteNumero(PendienteAuxiliar::Ninguno,
                        {"Select Presupuesto From CabPedidosCompras", "Where Presupuesto = :InPresupuesto"},
                        "InPresupuesto", false, Numero);
}

// ---------------------------------------------------------------------------------------------
// Header codes

qint32 TDMFactu::SacaCodigoFactura(const QString& Numero) {
    return SacaCodigoCabecera({"Select Codigo From CabVentas", "Where Factura = :InFactura"}, "InFactura",
                              Numero);
}

qint32 TDMFactu::SacaCodigoEntrada(const QString& Numero) {
    return SacaCodigoCabecera({"Select Codigo From CabCompras", "Where Entrada = :InEntrada"}, "InEntrada",
                              Numero);
}

// ---------------------------------------------------------------------------------------------
// Delivery-note gap and listed tickets

void TDMFactu::BuscaHuecoVentas(const QString& Serie, QString& Numero) {
    FCabVentas.PreparaSQL();
    try {
        fb::Value valor;
        ConsultaUnaFila(FCabVentas.IBSQLInterno, {"Execute procedure PrBuscaHuecoVentas( :InSerie, :InPeriodo )"},
                        {{QStringLiteral("InSerie"), Serie}, {QStringLiteral("InPeriodo"), TAp().Periodo}},
                        valor);
        Numero = valor.asString().left(FuncionesTexto::LongitudCorta);
    } catch (const std::exception& e) {
        // Numero stays as it was; the transaction has already been rolled back.
        qCWarning(lcModulos) << "Hueco de albaranes de la serie" << Serie << "sin buscar:" << e.what();
    }
}

void TDMFactu::MarcaTicketListado(const QString& Ticket, const QString& Periodo) {
    FTickets.PreparaSQL();
    fb::Statement& sql = FTickets.IBSQLInterno;
    fb::TransactionGuard tr(*sql.transaction());
    sql.setSql(QStringLiteral("execute procedure PrListadoTicketCabVentas( :InPeriodo, :InTicket )"));
    sql.param(QStringLiteral("InTicket")).setString(Ticket);
    sql.param(QStringLiteral("InPeriodo")).setString(Periodo);
    sql.execQuery();
    tr.commit();
}
