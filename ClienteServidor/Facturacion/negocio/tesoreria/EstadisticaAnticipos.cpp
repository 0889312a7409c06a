/*
 * Builds the advances statistics listing: the bank movements tied to a customer reference, joined
 * to the reference and the customer's name. Referencias reads the entries of the reference combo
 * in a read transaction of its own. Consulta turns the typed filter into a statement whose values
 * are all bound parameters. Prepara builds that statement, opens the listing on it through
 * ConsultaListadoTesoreria, and then adds the columns and the heading, so a bad date throws before
 * the listing is touched.
 */
#include "ClienteServidor/Facturacion/negocio/tesoreria/EstadisticaAnticipos.h"

#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/ConsultaListadoTesoreria.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/IBQReportGet.h"

namespace EstadisticaAnticipos {

namespace {

// Turns typed text into a date value through fb::Value::parseDateTime. Only an fb::Error is
// caught, and it is thrown again with a message naming the field. Any other exception passes
// through unchanged.
fb::Value Fecha(const QString& texto, const char* campo) {
    try {
        const QDateTime d = fb::Value::parseDateTime(texto);
        return fb::Value(d);
    } catch (const fb::Error&) {
        throw fb::Error(QStringLiteral("Fecha no Válida en ") + QLatin1String(campo) + QStringLiteral(" ..."));
    }
}

}  // namespace

std::vector<TReferencia> Referencias(fb::Attachment& Db, qint32 ClienteD, qint32 ClienteH) {
    std::vector<TReferencia> r{{QStringLiteral("Todas"), QStringLiteral("Todos")}};
    // The guard holds the read's own transaction only until the function returns.
    fb::TransactionGuard lectura(Db);
    const auto filasLeidas = filas::Consulta(
        lectura.transaction(),
        {QStringLiteral("Select * From ReferenciasClientes"), QStringLiteral("where Cliente >= :InCodigoD"),
         QStringLiteral("  and Cliente <= :InCodigoH"), QStringLiteral("order by Denominacion")},
        {{QStringLiteral("InCodigoD"), fb::Value(ClienteD)}, {QStringLiteral("InCodigoH"), fb::Value(ClienteH)}});
    // The caption is the reference's name and the value is its code as text, which Consulta turns
    // back into a whole number.
    for (const filas::Fila& f : filasLeidas) r.push_back({f.T("DENOMINACION"), f.T("CODIGOREFERENCIASCLIENTES")});
    return r;
}

SentenciaSQL Consulta(const TFiltroAnticipos& Filtro) {
    SentenciaSQL s;
    s << QStringLiteral("select Ba.Observaciones, Ba.FechaEmision,")
      << QStringLiteral("       Re.CodigoReferenciasClientes,") << QStringLiteral("       Re.Cliente,")
      << QStringLiteral("       Vc.Denominacion,") << QStringLiteral("       Ba.Importe")
      << QStringLiteral("  from Bancos Ba, ReferenciasClientes Re, Vclientes Vc")
      << QStringLiteral(" where Ba.Referencia = Re.CodigoReferenciasClientes")
      << QStringLiteral("   and Vc.Codigo = Re.Cliente") << QStringLiteral("   and Vc.Codigo >= :InClienteD")
      << QStringLiteral("   and Vc.Codigo <= :InClienteH") << QStringLiteral("   and Ba.FechaEmision >= :InFechaD")
      << QStringLiteral("   and Ba.FechaEmision <= :InFechaH");
    s.Parametro(QStringLiteral("InClienteD"), fb::Value(FuncionesTexto::TextoToEntero(Filtro.ClienteD)));
    s.Parametro(QStringLiteral("InClienteH"), fb::Value(FuncionesTexto::TextoToEntero(Filtro.ClienteH)));
    // Both ends report "Fechas", so the error does not tell the from date from the to date.
    s.Parametro(QStringLiteral("InFechaD"), Fecha(Filtro.FechaD, "Fechas"));
    s.Parametro(QStringLiteral("InFechaH"), Fecha(Filtro.FechaH, "Fechas"));
    const QString referencia = Filtro.Referencia.trimmed();
    if (!referencia.isEmpty() && referencia != QLatin1String("Todos")) {
        s << QStringLiteral("   and Ba.Referencia = :InReferencia");
        s.Parametro(QStringLiteral("InReferencia"), fb::Value(FuncionesTexto::TextoToEntero(referencia)));
    }
    return s;
}

void Prepara(IBQReportGet& Listado, fb::Attachment& Db, const TFiltroAnticipos& Filtro, const QString& Empresa,
             const QString& Periodo) {
    const SentenciaSQL s = Consulta(Filtro);
    // The statement is built, and can throw, before anything is set on the listing. The columns
    // below are added only after the listing is opened on it.
    ConsultaListadoTesoreria::Prepara(Listado, Db, s);
    Listado.AnadeColumna(QStringLiteral("Cliente"), QStringLiteral("Código"), tpEntero, 8, false, false, true);
    Listado.AnadeColumna(QStringLiteral("Denominacion"), QStringLiteral("Denominacion"), tpSinPicture, 30, false, false,
                         true);
    Listado.AnadeColumna(QStringLiteral("CodigoReferenciasClientes"), QStringLiteral("Refer."), tpEntero, 7, false,
                         false, true);
    Listado.AnadeColumna(QStringLiteral("FechaEmision"), QStringLiteral("Fecha"), tpDate, 8, false, false, true);
    Listado.AnadeColumna(QStringLiteral("Observaciones"), QStringLiteral("Observaciones"), tpSinPicture, 30, false,
                         false, true);
    Listado.AnadeColumna(QStringLiteral("Importe"), QStringLiteral("Importe"), tpEuros, 12, false, true, true);
    Listado.Empresa = Empresa;
    Listado.Periodo = Periodo;
    Listado.TituloListado = QStringLiteral("ESTADISTICAS ANTICIPOS");
    // The conditions print the customer and date ranges as they were typed, not as bound. The
    // chosen reference is not shown.
    Listado.CondicionesA = QStringList{QStringLiteral("Clientes: "), Filtro.ClienteD, Filtro.ClienteH,
                                       QStringLiteral("Fecha: "),    Filtro.FechaD,   Filtro.FechaH};
}

}  // namespace EstadisticaAnticipos
