#include "ClienteServidor/Facturacion/negocio/ventas/ListasCabecerasVentas.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/ValorConsulta.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/RestartTransaction.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace ListasCabecerasVentas {

namespace {

// An integer read from the settings, so it can stay in the text that every page keeps.
QStringList Condiciones(const TRestricciones& r) {
    QStringList c;
    if (r.Almacen != 0) c << QStringLiteral("  and Almacen = %1").arg(r.Almacen);
    if (r.SinTickets) c << QStringLiteral("  and TrimM(Ticket) = ''");
    return c;
}

}  // namespace

void EnlazaDetalles(TDMFactu& f) {
    for (TIBDataGet* d : {&f.FLinVentas, &f.FTotVentas}) {
        d->close();
        d->setMaster(nullptr);
    }
    f.FLinVentas.selectSql =
        QStringList{QStringLiteral("Select * From LinVentas"), QStringLiteral("where Documento = :Documento"),
                    QStringLiteral("Order By Documento, Primario")};
    f.FTotVentas.selectSql =
        QStringList{QStringLiteral("Select * From TotVentas"), QStringLiteral("where Documento = :Documento")};
    f.FLinVentas.setMaster(&f.FCabVentas);
    f.FTotVentas.setMaster(&f.FCabVentas);
    f.FLinVentas.TipoTransaccion = ttNone;
    if (f.FCabVentas.active()) {
        f.FLinVentas.open();
        f.FTotVentas.open();
    }
}

// The period and the first number travel as parameters, so that the order's index on
// (Periodo, number) serves the first page whatever the size of the table.
QString AbreCabeceras(TIBDataGet& cab, const QString& columna, const QString& Desde, const TRestricciones& r,
                      const QString& Periodo) {
    QString desde = Desde;
    fb::restartTransaction(cab);
    // Nothing asked for: the list opens on the last document, found first on the descending index,
    // so that it never walks the whole period to reach its end.
    if (desde.isEmpty()) desde = UltimoNumero(cab, columna, r, Periodo);
    SentenciaSQL s;
    s << QStringLiteral("select * from CabVentas") << QStringLiteral("where Documento is not null")
      << QStringLiteral("  and Periodo = :InPeriodo");
    s.Parametro(QStringLiteral("InPeriodo"), fb::Value(Periodo));
    // The pages after the first are rebuilt by the dataset with its own boundary parameters only:
    // the first number is a parameter of the first page, and nothing given needs none.
    if (desde.isEmpty()) {
        s << QStringLiteral("  and %1 is not null").arg(columna);
    } else {
        s << QStringLiteral("  and %1 >= :InDesde").arg(columna);
        s.Parametro(QStringLiteral("InDesde"), fb::Value(desde));
    }
    for (const QString& c : Condiciones(r)) s << c;
    s << QStringLiteral("Order By Periodo, %1").arg(columna);
    AsignaSentencia(cab, s);
    cab.Periodo = Periodo;
    cab.AbrePaginado();
    // Nothing to open at (an empty period): the end of the list.
    if (desde.isEmpty() && cab.active()) cab.Ultimo();
    if (cab.active()) cab.GuardaTope();
    return desde;
}

QString UltimoNumero(fb::DataSet& cab, const QString& columna, const TRestricciones& r, const QString& Periodo) {
    QStringList sql{QStringLiteral("select first 1 %1 from CabVentas").arg(columna),
                    QStringLiteral("where Periodo = :InPeriodo"), QStringLiteral("  and %1 is not null").arg(columna)};
    sql << Condiciones(r) << QStringLiteral("Order By Periodo desc, %1 desc").arg(columna);
    return filas::LeeTexto(*cab.database(), sql, {{QStringLiteral("InPeriodo"), fb::Value(Periodo)}});
}

// The customer's notes are few: the list is read whole, not paged, so that the customer's code
// stays a parameter (the pages rebuild their statement with their own boundaries only).
void AbreAlbaranesCliente(TIBDataGet& cab, qint64 Cliente) {
    fb::restartTransaction(cab);
    SentenciaSQL s;
    s << QStringLiteral("select * from CabVentas") << QStringLiteral("where Documento is not null")
      << QStringLiteral("  and Codigo = :InCodigo") << QStringLiteral("  and TrimM( Factura )  = ''")
      << QStringLiteral("Order By Periodo, Albaran");
    s.Parametro(QStringLiteral("InCodigo"), fb::Value(Cliente));
    AsignaSentencia(cab, s);
    cab.LimpiaPartes();
    cab.open();
    cab.last();
}

void TerminaLectura(fb::DataSet& cab) {
    if (fb::Transaction* tr = cab.transaction(); tr && tr->active()) fb::rollbackQuietly(*tr);
}

QString OrdenLista(const fb::DataSet& cab) {
    for (const QString& linea : cab.selectSql) {
        const QString l = linea.trimmed();
        if (l.compare(QLatin1String("Order By Periodo, Factura"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("Factura");
        if (l.compare(QLatin1String("Order By Periodo, Albaran"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("Albaran");
    }
    return QString();
}

void RefrescaTotales(TIBDataGet& tot, bool ConCabecera) {
    fb::Transaction* tr = tot.transaction();
    if (tr && tr->active()) {
        fb::TransactionGuard g(*tr);
        g.commit();
    }
    if (tr) tr->start();
    if (ConCabecera) {
        tot.close();
        tot.open();
    }
}

}  // namespace ListasCabecerasVentas
