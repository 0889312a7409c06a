// The two small statement helpers every family shares: a statement without rows run with its
// parameters in the caller's transaction (written only when the caller commits, a failure thrown),
// and one value read in a read of its own (the first column of the first row; null, or empty as
// text, without a row; the text trimmed; a failed read thrown, never taken for "no row").
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/ValorConsulta.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/support/EmpresaPrueba.h"

namespace {

const QStringList kInserta{QStringLiteral("insert into FormatosPro( CodigoFormato, Denominacion )"),
                           QStringLiteral(" values( :InCodigo, :InDenominacion )")};

filas::Parametros Formato(const QString& codigo, const fb::Value& denominacion) {
    return {{QStringLiteral("InCodigo"), fb::Value(codigo)}, {QStringLiteral("InDenominacion"), denominacion}};
}

TEST(EmpresaValorConsulta, EjecutaEscribeSoloLoQueElLlamanteConfirma) {
    pruebas::EmpresaPrueba empresa;
    {
        fb::TransactionGuard g(empresa.db());
        filas::Ejecuta(g.transaction(), kInserta, Formato(QStringLiteral("71"), fb::Value(QStringLiteral("Setenta"))));
        filas::Ejecuta(g.transaction(), kInserta, Formato(QStringLiteral("72"), fb::Value()));
        filas::Ejecuta(g.transaction(),
                       {QStringLiteral("update FormatosPro set Denominacion = :InDenominacion"),
                        QStringLiteral(" where CodigoFormato = :InCodigo")},
                       Formato(QStringLiteral("71"), fb::Value(QStringLiteral("Setenta y uno"))));
        g.commit();
    }
    {
        // Not committed: the caller's transaction is rolled back and nothing of it stays.
        fb::TransactionGuard g(empresa.db());
        filas::Ejecuta(g.transaction(), kInserta, Formato(QStringLiteral("73"), fb::Value(QStringLiteral("No"))));
    }
    EXPECT_EQ(empresa.texto("select Denominacion from FormatosPro where CodigoFormato = '71'").trimmed(),
              "Setenta y uno");
    EXPECT_EQ(empresa.numero("select count(*) from FormatosPro where CodigoFormato = '72' and Denominacion is null"),
              1);
    EXPECT_EQ(empresa.numero("select count(*) from FormatosPro where CodigoFormato = '73'"), 0);

    // A failure is the caller's: thrown, with the transaction left for it to roll back.
    fb::TransactionGuard g(empresa.db());
    fb::FalloPruebaArmado fallo(QStringLiteral("insert into FormatosPro"));
    EXPECT_THROW(filas::Ejecuta(g.transaction(), kInserta, Formato(QStringLiteral("74"), fb::Value())), fb::Error);
}

TEST(EmpresaValorConsulta, LeeElPrimerValorONadaSinFila) {
    pruebas::EmpresaPrueba empresa;
    empresa.ejecuta("insert into FormatosPro( CodigoFormato, Denominacion ) values( '81', '  Ochenta  ' )");
    empresa.ejecuta("insert into FormatosPro( CodigoFormato, Denominacion ) values( '82', null )");
    empresa.ejecuta("insert into FormatosPro( CodigoFormato, Denominacion ) values( '83', 'Ochenta y tres' )");
    const QStringList porCodigo{QStringLiteral("select Denominacion from FormatosPro"),
                                QStringLiteral(" where CodigoFormato = :InCodigo")};
    struct Caso {
        QStringList sql;
        QString codigo;
        bool nulo;
        QString texto;
    };
    const Caso casos[] = {
        {porCodigo, QStringLiteral("81"), false, QStringLiteral("Ochenta")},
        {porCodigo, QStringLiteral("82"), true, QString()},
        {porCodigo, QStringLiteral("89"), true, QString()},
        // Several rows: the first one's first column.
        {{QStringLiteral("select Denominacion, CodigoFormato from FormatosPro"),
          QStringLiteral(" where CodigoFormato >= :InCodigo order by CodigoFormato desc")},
         QStringLiteral("82"),
         false,
         QStringLiteral("Ochenta y tres")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo.toStdString());
        const filas::Parametros p{{QStringLiteral("InCodigo"), fb::Value(c.codigo)}};
        EXPECT_EQ(filas::LeeValor(empresa.db(), c.sql, p).isNull(), c.nulo);
        EXPECT_EQ(filas::LeeTexto(empresa.db(), c.sql, p), c.texto);
    }

    // A failed read is a failure, not "no row".
    fb::FalloPruebaArmado fallo(QStringLiteral("from FormatosPro"));
    const filas::Parametros p{{QStringLiteral("InCodigo"), fb::Value(QStringLiteral("81"))}};
    EXPECT_THROW(filas::LeeValor(empresa.db(), porCodigo, p), fb::Error);
    EXPECT_THROW(filas::LeeTexto(empresa.db(), porCodigo, p), fb::Error);
}

}  // namespace
