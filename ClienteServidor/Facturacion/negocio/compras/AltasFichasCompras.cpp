/*
 * Prepares the shared DMFactu datasets that a new supplier or article card opens on, and
 * afterwards checks in the database whether the card saved the record. Each preparation gives
 * PreparaAlta a bounded query on Cuentas or Articulos and then writes the typed code into the
 * dataset's row. Each check opens its own TransactionGuard and only reads, committing nothing.
 */
#include "ClienteServidor/Facturacion/negocio/compras/AltasFichasCompras.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/AltaDataGet.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

void AltasFichasCompras::PreparaProveedor(qint32 Codigo) {
    SentenciaSQL s;
    // The query is limited to supplier accounts (TipoCuenta PRO) whose code sorts below the text
    // bound "1".
    s << QStringLiteral("Select * From Cuentas") << QStringLiteral("where CodigoCuentas < :InTope")
      << QStringLiteral("  and TipoCuenta = :InTipoCuenta") << QStringLiteral("Order By CodigoCuentas");
    s.Parametro(QStringLiteral("InTope"), fb::Value(QStringLiteral("1")));
    s.Parametro(QStringLiteral("InTipoCuenta"), fb::Value(QStringLiteral("PRO")));
    TIBDataGet& d = m_.DMFactu().FCuentas;
    PreparaAlta(d, s);
    // The code is written only when it is positive; 0 or a negative code leaves the field as
    // PreparaAlta set it.
    if (Codigo > 0) d.fieldByName(QStringLiteral("Codigo")).setInteger(Codigo);
}

QString AltasFichasCompras::PreparaArticulo(const QString& Codigo) {
    TDMFactu& f = m_.DMFactu();
    QString codigo = Codigo.trimmed();
    const int raiz = m_.Ap().RaizArticulo;
    // Example: with RaizArticulo 4, a typed "ABCD" is passed to GeneraCodigoArticulo and replaced
    // by the code it generates, while "ABCDE" is kept as typed. A root of 0 turns this off.
    if (raiz > 0 && codigo.size() == raiz) f.GeneraCodigoArticulo(codigo, codigo);
    SentenciaSQL s;
    s << QStringLiteral("Select * From Articulos") << QStringLiteral("where CodigoArticulos < :InTope")
      << QStringLiteral("Order By CodigoArticulos");
    s.Parametro(QStringLiteral("InTope"), fb::Value(QStringLiteral("1")));
    PreparaAlta(f.FArticulos, s);
    // The code is set after PreparaAlta so that it lands on the new row.
    f.FArticulos.fieldByName(QStringLiteral("CodigoArticulos")).setString(codigo);
    // What the card leaves there is read afterwards: an earlier search's code must not count.
    f.CodigoBusqueda = QString();
    return codigo;
}

bool AltasFichasCompras::ExisteProveedor(qint32 Codigo) {
    fb::TransactionGuard lectura(m_.DMFactu().DataFactu);
    // Supplier codes are looked up in the view VProveedores. The guard is never committed, because
    // this is only a read.
    return !filas::Consulta(lectura.transaction(),
                            {QStringLiteral("select Codigo from VProveedores where Codigo = :InCodigo")},
                            {{QStringLiteral("InCodigo"), fb::Value(Codigo)}})
                .empty();
}

QString AltasFichasCompras::ArticuloGrabado(const QString& Codigo) {
    TDMFactu& f = m_.DMFactu();
    // The code the card left in CodigoBusqueda is tried first, then the typed code. The first one
    // found in Articulos is returned; when both are blank or neither exists, the result is empty.
    const QString guardado = f.CodigoBusqueda.texto().trimmed();
    fb::TransactionGuard lectura(f.DataFactu);
    for (const QString& c : {guardado, Codigo.trimmed()}) {
        if (c.isEmpty()) continue;
        if (!filas::Consulta(lectura.transaction(),
                             {QStringLiteral("select CodigoArticulos from Articulos where CodigoArticulos = :InCodigo")},
                             {{QStringLiteral("InCodigo"), fb::Value(c)}})
                 .empty())
            return c;
    }
    return QString();
}
