/*
 * Builds the collaborators' stock listing. Colaboradores fills the choice list from Representantes
 * in a read that is committed. Sentencia binds the filter to the PrStockColaboradores procedure,
 * and Prepara hands that statement to ConsultaListado, then sets the columns, conditions and the
 * subtotal per collaborator. Prepara has to run before the output is chosen and printed.
 */
#include "ClienteServidor/Facturacion/negocio/stock/StockColaboradores.h"

#include "ClienteServidor/Facturacion/negocio/stock/FechasListadosStock.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/IBQReportGet.h"

#include "ClienteServidor/Facturacion/negocio/comun/ConsultaListado.h"
namespace StockColaboradores {

std::vector<std::pair<qint32, QString>> Colaboradores(fb::Attachment& Db) {
    fb::TransactionGuard lectura(Db);
    std::vector<std::pair<qint32, QString>> r;
    for (const filas::Fila& f : filas::Consulta(lectura.transaction(),
                                                {QStringLiteral("select * from Representantes"),
                                                 QStringLiteral(" order by CodigoRepresentantes")},
                                                {}))
        r.emplace_back(static_cast<qint32>(f.N("CODIGOREPRESENTANTES")), f.T("DENOMINACION"));
    lectura.commit();
    return r;
}

SentenciaSQL Sentencia(const TFiltro& f) {
    SentenciaSQL s;
    s << QStringLiteral("select * from PrStockColaboradores( :InArticuloD, :InArticuloH,  :InFamiliaD, :InFamiliaH,  "
                        ":InBarras2D, :InBarras2H,  :InFechaD, :InFechaH,  :InColaboradorD, :InColaboradorH )")
      << QStringLiteral("where z(ExUnidades) <> 0 ");
    // Colaborador 0 widens the range to 1..999999. Any other code is used for both bounds, e.g. 7
    // gives 7..7.
    const bool todos = f.Colaborador == 0;
    s.Parametro(QStringLiteral("InArticuloD"), fb::Value(f.ArticuloD))
        .Parametro(QStringLiteral("InArticuloH"), fb::Value(f.ArticuloH))
        .Parametro(QStringLiteral("InFamiliaD"), fb::Value(f.FamiliaD))
        .Parametro(QStringLiteral("InFamiliaH"), fb::Value(f.FamiliaH))
        .Parametro(QStringLiteral("InBarras2D"), fb::Value(f.Barras2D))
        .Parametro(QStringLiteral("InBarras2H"), fb::Value(f.Barras2H))
        .Parametro(QStringLiteral("InFechaD"), fb::Value(FechasListadosStock::FechaCompleta(f.FechaD)))
        .Parametro(QStringLiteral("InFechaH"), fb::Value(FechasListadosStock::DiaMesPeriodo(f.FechaH, f.Periodo, true)))
        .Parametro(QStringLiteral("InColaboradorD"), fb::Value(todos ? 1 : f.Colaborador))
        .Parametro(QStringLiteral("InColaboradorH"), fb::Value(todos ? 999999 : f.Colaborador));
    return s;
}

void Prepara(IBQReportGet& Listado, fb::Attachment& Db, const TFiltro& f, const QString& Empresa) {
    ConsultaListado::Prepara(Listado, Db, Sentencia(f));
    Listado.OrientacionPapel = opPortrait;
    Listado.TamanoLetra = 7;
    Listado.AnadeColumna(QStringLiteral("ExColaborador"), QStringLiteral("Col."), tpEntero, 6, false, false, false);
    Listado.AnadeColumna(QStringLiteral("ExArticulo"), QStringLiteral("Articulo"), tpSinPicture, 10, false, false, true);
    Listado.AnadeColumna(QStringLiteral("ExDenominacion"), QStringLiteral("Denominacion"), tpSinPicture, 40, false, false,
                         true);
    Listado.AnadeColumna(QStringLiteral("ExUnidades"), QStringLiteral("Unid."), tpEuros, 10, false, true, true);
    Listado.CondicionesA = QStringList{QStringLiteral("Articulos:"), f.ArticuloD, f.ArticuloH,
                                       QStringLiteral("Fechas:"),    f.FechaD,    f.FechaH};
    Listado.CondicionesB = QStringList{QStringLiteral("Colaboradores:"), f.NombreColaborador};
    Listado.Empresa = Empresa;
    Listado.Periodo = f.Periodo;
    Listado.TituloListado = QStringLiteral("LISTADO STOCKS COLABORADORES");
    Listado.PintaSubTotales = true;
    IBQReportGet* l = &Listado;
    // The lambda keeps the listing's address, so Listado must outlive every print. It reads
    // EXCOLABORADOR from the current row and gives "0" when there is no query, no such field or a
    // null value.
    Listado.SubTotal = [l](QObject*) {
        const fb::Field* c = l->Consulta ? l->Consulta->findField(QStringLiteral("EXCOLABORADOR")) : nullptr;
        l->ValorSubTotal = c && !c->isNull() ? QString::number(c->asInt64()) : QStringLiteral("0");
    };
}

}  // namespace StockColaboradores
