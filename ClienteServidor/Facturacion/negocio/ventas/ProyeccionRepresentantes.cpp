/*
 * Backs the agent projection and the contract-end listing. Valida checks the two typed dates
 * through Fecha. Calcula runs procedure PrProyeccionRepresentante for the user and commits,
 * filling the rows of Inventario that Consulta's query reads and that Borra deletes and commits,
 * all keyed by the user number. FinContratos builds the query of periodic contracts whose end
 * falls in the date range. Queries come back as SentenciaSQL with their parameters attached and
 * are not run here.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/ProyeccionRepresentantes.h"

#include <QDateTime>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/ValorConsulta.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FechasTecleadas.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

const QString kFechaIncorrecta = QStringLiteral("Formato Fecha Incorrecto ... ");
// The procedure's whole range of agent codes.
constexpr qint64 kRepresentanteD = 1;
// Calcula passes 1 to 999999 when the filter's agent is 0, so every agent code in that range is
// projected; any other code becomes both ends of the range.
constexpr qint64 kRepresentanteH = 999999;

// Each call gets its own transaction and commits it only after the statement has run; an exception
// skips the commit.
void Ejecuta(fb::Attachment& db, const SentenciaSQL& q) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    AsignaSentencia(s, q);
    s.execQuery();
    g.commit();
}

}  // namespace

QDate ProyeccionRepresentantes::Fecha(const QString& Texto) {
    const QString t = ventas::fechas::Cifras(Texto, 6);
    // An empty result from Cifras gives a null QDate, which Valida counts as invalid.
    if (t.isEmpty()) return {};
    // Characters 1 and 2 are the day, 3 and 4 the month, and 5 and 6 the year in the 2000s; a
    // month of 13 makes the QDate invalid rather than rolling over.
    return QDate(2000 + t.mid(4, 2).toInt(), t.mid(2, 2).toInt(), t.left(2).toInt());
}

QString ProyeccionRepresentantes::Valida(const TFiltroProyeccion& Filtro) {
    if (!Fecha(Filtro.FechaD).isValid() || !Fecha(Filtro.FechaH).isValid()) return kFechaIncorrecta;
    return QString();
}

void ProyeccionRepresentantes::Calcula(fb::Attachment& db, qint32 Usuario, const TFiltroProyeccion& Filtro) {
    const qint64 d = Filtro.Representante == 0 ? kRepresentanteD : Filtro.Representante;
    const qint64 h = Filtro.Representante == 0 ? kRepresentanteH : Filtro.Representante;
    SentenciaSQL q;
    q << QStringLiteral("execute procedure PrProyeccionRepresentante( :InUsuario, :InFechaD, :InFechaH,")
      << QStringLiteral(
             "  :InRepresentanteD, :InRepresentanteH, :InClienteD, :InClienteH, :InArticuloD, :InArticuloH )");
    // The user number is widened to qint64 for fb::Value; the article bounds are trimmed, while
    // the customer bounds go as given.
    q.Parametro(QStringLiteral("InUsuario"), fb::Value(qint64(Usuario)))
        .Parametro(QStringLiteral("InFechaD"), fb::Value(Fecha(Filtro.FechaD)))
        .Parametro(QStringLiteral("InFechaH"), fb::Value(Fecha(Filtro.FechaH)))
        .Parametro(QStringLiteral("InRepresentanteD"), fb::Value(d))
        .Parametro(QStringLiteral("InRepresentanteH"), fb::Value(h))
        .Parametro(QStringLiteral("InClienteD"), fb::Value(Filtro.ClienteD))
        .Parametro(QStringLiteral("InClienteH"), fb::Value(Filtro.ClienteH))
        .Parametro(QStringLiteral("InArticuloD"), fb::Value(Filtro.ArticuloD.trimmed()))
        .Parametro(QStringLiteral("InArticuloH"), fb::Value(Filtro.ArticuloH.trimmed()));
    Ejecuta(db, q);
}

SentenciaSQL ProyeccionRepresentantes::Consulta(qint32 Usuario) {
    SentenciaSQL q;
    q << QStringLiteral("select * from Inventario") << QStringLiteral("where Usuario = :InUsuario")
      << QStringLiteral("  and z(PrecioA) <> 0") << QStringLiteral("  Order By Representante, UltimaFV");
    q.Parametro(QStringLiteral("InUsuario"), fb::Value(qint64(Usuario)));
    return q;
}

void ProyeccionRepresentantes::Borra(fb::Attachment& db, qint32 Usuario) {
    SentenciaSQL q;
    // Deletes every Inventario row of the user, whichever projection wrote it, in a committed
    // transaction of its own.
    q << QStringLiteral("delete from Inventario") << QStringLiteral("where Usuario = :InUsuario");
    q.Parametro(QStringLiteral("InUsuario"), fb::Value(qint64(Usuario)));
    Ejecuta(db, q);
}

QString ProyeccionRepresentantes::NombreRepresentante(fb::Attachment& db, qint64 Codigo) {
    return filas::LeeTexto(db,
                           {QStringLiteral("select Denominacion from Representantes"),
                            QStringLiteral("where CodigoRepresentantes = :InCodigo")},
                           {{QStringLiteral("InCodigo"), fb::Value(Codigo)}});
}

SentenciaSQL ProyeccionRepresentantes::FinContratos(const TFiltroProyeccion& Filtro) {
    SentenciaSQL q;
    q << QStringLiteral("select PE.Principio, PE.Fin, PE.Articulo, PE.Cliente,")
      << QStringLiteral("       AR.Denominacion as NombreArt, VC.Denominacion as NombreCli ")
      << QStringLiteral("  from Periodicos PE, Articulos AR, VClientes VC")
      << QStringLiteral(" where AR.CodigoArticulos = PE.Articulo") << QStringLiteral("   and VC.Codigo = PE.Cliente")
      << QStringLiteral("   and PE.Fin >= :InFinD") << QStringLiteral("   and PE.Fin <= :InFinH")
      << QStringLiteral("   and PE.Articulo >= :InArticuloD") << QStringLiteral("   and PE.Articulo <= :InArticuloH")
      << QStringLiteral("   and PE.Cliente >= :InClienteD") << QStringLiteral("   and PE.Cliente <= :InClienteH")
      << QStringLiteral("order by PE.Fin, PE.Cliente");
    // Every range is inclusive at both ends, and the end-date bounds are parsed by Fecha in the
    // same day, month and year form as the projection.
    q.Parametro(QStringLiteral("InFinD"), fb::Value(Fecha(Filtro.FechaD)))
        .Parametro(QStringLiteral("InFinH"), fb::Value(Fecha(Filtro.FechaH)))
        .Parametro(QStringLiteral("InArticuloD"), fb::Value(Filtro.ArticuloD.trimmed()))
        .Parametro(QStringLiteral("InArticuloH"), fb::Value(Filtro.ArticuloH.trimmed()))
        .Parametro(QStringLiteral("InClienteD"), fb::Value(Filtro.ClienteD))
        .Parametro(QStringLiteral("InClienteH"), fb::Value(Filtro.ClienteH));
    return q;
}
