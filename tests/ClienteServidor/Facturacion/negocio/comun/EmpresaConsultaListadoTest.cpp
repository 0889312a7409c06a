// The own query every family's listings set up: the statement's text and parameters on the given
// database, and a listing run again with another statement reads the new one, no column left over.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/negocio/comun/ConsultaListado.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "tests/support/EmpresaPrueba.h"

namespace {

QStringList Lee(TIBDataGet& d) {
    QStringList r;
    d.open();
    for (; !d.eof(); d.next()) r << d.fieldByName(QStringLiteral("Denominacion")).asString().trimmed();
    d.close();
    return r;
}

TEST(EmpresaConsultaListado, CadaPreparacionLeeSuSentenciaConSusParametros) {
    pruebas::EmpresaPrueba empresa;
    for (const char* f : {"'71', 'Uno'", "'72', 'Dos'", "'73', 'Tres'"})
        empresa.ejecuta(QStringLiteral("insert into FormatosPro( CodigoFormato, Denominacion ) values( %1 )")
                            .arg(QLatin1String(f)));
    struct Caso {
        SentenciaSQL sentencia;
        QStringList esperadas;
    };
    const QStringList base{QStringLiteral("Select Denominacion From FormatosPro"),
                           QStringLiteral("Where CodigoFormato between :InDesde and :InHasta")};
    const Caso casos[] = {
        {SentenciaSQL{base, {}}
             .Parametro(QStringLiteral("InDesde"), fb::Value(QStringLiteral("71")))
             .Parametro(QStringLiteral("InHasta"), fb::Value(QStringLiteral("72"))),
         {"Uno", "Dos"}},
        {SentenciaSQL{base, {}}
             .Parametro(QStringLiteral("InDesde"), fb::Value(QStringLiteral("73")))
             .Parametro(QStringLiteral("InHasta"), fb::Value(QStringLiteral("79"))),
         {"Tres"}},
        {SentenciaSQL{{QStringLiteral("Select Denominacion From FormatosPro Where CodigoFormato = '99'")}, {}}, {}},
    };
    // One listing for every case, as a screen reuses its own from run to run.
    IBQReportGet l;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sentencia.Lineas.join(' ').toStdString());
        ConsultaListado::Prepara(l, empresa.db(), c.sentencia);
        EXPECT_EQ(l.DataBase, "DataFactu");
        EXPECT_EQ(l.GetCamposReport.Count(), 0);
        ASSERT_NE(l.Consulta, nullptr);
        EXPECT_EQ(Lee(*l.Consulta), c.esperadas);
        l.AnadeColumna(QStringLiteral("Denominacion"), QStringLiteral("Nombre"), tpSinPicture, 20, false, false, false);
    }
}

}  // namespace
