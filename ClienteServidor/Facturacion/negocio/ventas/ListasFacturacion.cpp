/*
 * Builds the parameterised statements that find a sales header, answers single reads from
 * TotVentas and LinVentas, and lends the shared lines dataset to another header and back. Each
 * read runs in a transaction guard of its own that is never committed. PrestaLineas and
 * DevuelveLineas go as a pair: the TLineasPrestadas that the first returns is the only record of
 * the lines' former master, statement and open state. The caller keeps it and hands it to the
 * second once the lent use is over.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/ListasFacturacion.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace ListasFacturacion {

SentenciaSQL CabeceraDeDocumento(double Documento) {
    SentenciaSQL q;
    q << QStringLiteral("select * from CabVentas") << QStringLiteral(" where Documento = :InDocumento");
    q.Parametro(QStringLiteral("InDocumento"), fb::Value(Documento));
    return q;
}

SentenciaSQL CabeceraDeFactura(const QString& Factura, const QString& Periodo) {
    SentenciaSQL q;
    q << QStringLiteral("select * from CabVentas") << QStringLiteral(" where Factura = :InFactura")
      << QStringLiteral("   and Periodo = :InPeriodo");
    q.Parametro(QStringLiteral("InFactura"), fb::Value(Factura))
        .Parametro(QStringLiteral("InPeriodo"), fb::Value(Periodo));
    return q;
}

bool FacturaListada(fb::Attachment& db, double Documento) {
    fb::TransactionGuard lectura(db);
    fb::Statement s(&db, &lectura.transaction());
    s.setSql(QStringList{QStringLiteral("select ListadaFactura from TotVentas"),
                         QStringLiteral("where Documento = :InDocumento")});
    s.param(QStringLiteral("InDocumento")).setDouble(Documento);
    s.execQuery();
    // No totals row, a null mark or any other text gives false. The mark is trimmed and compared
    // case-sensitively, so "Si  " counts but "SI" does not.
    const bool si = !s.eof() && !s.field(0).isNull() && s.field(0).asString().trimmed() == QLatin1String("Si");
    s.close();
    return si;
}

double SumaLineasFactor(fb::Attachment& db, SumaPie Suma, const QString& Factura, const QString& Periodo,
                        const QString& Factor) {
    // The summed column is the program's own, never a typed one.
    const QString expresion =
        Suma == SumaPie::MetrosCuadrados ? QStringLiteral("L.MetrosCuadrados") : QStringLiteral("L.Piezas");
    fb::TransactionGuard lectura(db);
    fb::Statement s(&db, &lectura.transaction());
    s.setSql(QStringList{QStringLiteral("select Sum( %1 ) from LinVentas L, CabVentas C").arg(expresion),
                         QStringLiteral("where C.Documento = L.Documento"),
                         QStringLiteral("  and C.Factura = :InNumero"), QStringLiteral("  and C.Periodo = :InPeriodo"),
                         QStringLiteral("  and L.Factor = :InFactor")});
    s.param(QStringLiteral("InNumero")).setString(Factura);
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    s.param(QStringLiteral("InFactor")).setString(Factor);
    s.execQuery();
    // SUM over no matching line gives null, so an invoice without lines of that factor sums to 0.
    const double suma = s.eof() || s.field(0).isNull() ? 0.0 : s.field(0).asDouble();
    s.close();
    return suma;
}

TLineasPrestadas PrestaLineas(TIBDataGet& Lineas, fb::DataSet* Cabecera) {
    // The state is taken before the close, or Abiertas would always be false.
    TLineasPrestadas antes{Lineas.master(), Lineas.selectSql, Lineas.active()};
    Lineas.close();
    Lineas.setMaster(nullptr);
    Lineas.selectSql =
        QStringList{QStringLiteral("Select * From LinVentas"), QStringLiteral("where Documento = :Documento"),
                    QStringLiteral("Order By Documento, Primario")};
    // The lines are left closed for the caller to open; a null Cabecera leaves them without a
    // master.
    Lineas.setMaster(Cabecera);
    return antes;
}

void DevuelveLineas(TIBDataGet& Lineas, const TLineasPrestadas& Antes) {
    Lineas.close();
    Lineas.setMaster(nullptr);
    Lineas.selectSql = Antes.Select;
    Lineas.setMaster(Antes.Maestro);
    // Example: lent while open, and their master closed meanwhile, they come back with their
    // statement and master but stay closed.
    if (Antes.Abiertas && (!Antes.Maestro || Antes.Maestro->active())) Lineas.open();
}

}  // namespace ListasFacturacion
