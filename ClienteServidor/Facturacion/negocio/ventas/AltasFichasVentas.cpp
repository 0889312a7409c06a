/*
 * Puts a TDMFactu dataset on a new record for a typed code, for the customer or article card. Each
 * dataset is opened through PreparaAlta on a select bounded below '1'. A separate check reads
 * whether an article code exists, in a read-only transaction of its own.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/AltasFichasVentas.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/AltaDataGet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace AltasFichasVentas {

void PreparaCliente(TDMFactu& f, qint64 Codigo) {
    SentenciaSQL s;
    s << QStringLiteral("Select * From Cuentas") << QStringLiteral("where CodigoCuentas < :InTope")
      << QStringLiteral("  and TipoCuenta = :InTipoCuenta") << QStringLiteral("Order By CodigoCuentas");
    // The bound '1' keeps the opened list to codes below it, so the dataset gets its columns
    // without loading every customer before PreparaAlta puts it on a new row.
    s.Parametro(QStringLiteral("InTope"), fb::Value(QStringLiteral("1")));
    s.Parametro(QStringLiteral("InTipoCuenta"), fb::Value(QStringLiteral("CLI")));
    PreparaAlta(f.FCuentas, s);
    // A code of 0 or below leaves Codigo as the new row has it.
    if (Codigo > 0) f.FCuentas.fieldByName(QStringLiteral("Codigo")).setInteger(Codigo);
}

QString PreparaArticulo(TDMFactu& f, const QString& Codigo, int RaizArticulo) {
    QString nuevo = Codigo.trimmed();
    // Example: with RaizArticulo 4, "1234" (4 characters after trimming) is a root and is replaced
    // in place by the generated code; "12345", or any code when RaizArticulo is 0, is kept as
    // typed.
    if (RaizArticulo > 0 && nuevo.size() == RaizArticulo) f.GeneraCodigoArticulo(nuevo, nuevo);
    SentenciaSQL s;
    s << QStringLiteral("Select * From Articulos") << QStringLiteral("where CodigoArticulos < :InTope")
      << QStringLiteral("Order By CodigoArticulos");
    s.Parametro(QStringLiteral("InTope"), fb::Value(QStringLiteral("1")));
    PreparaAlta(f.FArticulos, s);
    // Set after PreparaAlta, on its new row, so the card opens with this code.
    f.FArticulos.fieldByName(QStringLiteral("CodigoArticulos")).setString(nuevo);
    return nuevo;
}

bool ExisteArticulo(TDMFactu& f, const QString& Codigo) {
    fb::TransactionGuard g(f.DataFactu);
    fb::Statement q(&f.DataFactu, &g.transaction());
    q.setSql(QStringLiteral("select CodigoArticulos from Articulos where CodigoArticulos = :InCodigo"));
    q.param(QStringLiteral("InCodigo")).setString(Codigo);
    q.execQuery();
    const bool existe = !q.eof();
    q.close();
    // Nothing was written, so the read is rolled back rather than committed.
    g.rollback();
    return existe;
}

}  // namespace AltasFichasVentas
