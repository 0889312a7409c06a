// The counter-collection marks of the sales documents on a company: every header of the period that
// carries the number is marked, unmarked or cleared, and a failure on the second header changes
// none of them.
#include "ClienteServidor/Facturacion/negocio/ventas/CobrosVentas.h"

#include <gtest/gtest.h>

#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaCobrosVentas : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // Invoice F00001 gathers two delivery notes; another period's header has the same numbers.
        Cabecera(4001, "A00001", "F00001", TAp().Periodo);
        Cabecera(4002, "A00001", "F00001", TAp().Periodo);
        Cabecera(4003, "A00001", "F00001", "1999");
        // Runs after the three Cabecera calls because its updates reach only the rows that already
        // exist.
        Cobrados();
    }
    void Cabecera(int doc, const char* albaran, const char* factura, const QString& periodo) {
        // The key is put in with arg(doc) before the three texts, so the texts are filled in one
        // call and their own contents are never read as placeholders.
        empresa.ejecuta(QString("insert into CabVentas( Documento, Periodo, Albaran, Factura, Codigo )"
                                " values( %1, '%2', '%3', '%4', 1 )")
                            .arg(doc)
                            .arg(periodo, albaran, factura));
        // update or insert leaves exactly one TotVentas row per document, whether or not the
        // header insert already created one.
        empresa.ejecuta(QString("update or insert into TotVentas( Documento ) values( %1 )").arg(doc));
    }
    // Every header collected at the counter and marked by hand.
    void Cobrados() {
        // No where clause: every TotVentas row gets the same marks, so each case starts from
        // "Si|Si|2026-03-01|30|2026-03-05|12" on all three headers.
        empresa.ejecuta(
            "update TotVentas set Cobrado = 30, FechaCobro = '2026-03-05', CajaCobro = 2,"
            " Cobrada = 'Si', CobradoAlbaran = 'Si', FechaCobroAlbaran = '2026-03-01'");
        empresa.ejecuta("update CabVentas set ACuenta = 12");
    }
    // Per header: Cobrada, CobradoAlbaran, FechaCobroAlbaran, Cobrado, FechaCobro and ACuenta.
    QStringList Estado() {
        QStringList r;
        // A transaction of its own, rolled back at the end, so reading the state never commits
        // anything or holds anything the service's transaction might need.
        fb::Transaction t(&empresa.db());
        t.start();
        fb::Statement s(&empresa.db(), &t);
        s.setSql(
            "select T.Cobrada, T.CobradoAlbaran, T.FechaCobroAlbaran, T.Cobrado, T.FechaCobro, C.ACuenta"
            " from TotVentas T join CabVentas C on C.Documento = T.Documento"
            " where T.Documento in (4001, 4002, 4003) order by T.Documento");
        // Null becomes "-", so a cleared column differs from an empty text; trimmed removes any
        // padding the stored text keeps.
        const auto texto = [&s](int i) { return s.field(i).isNull() ? QString("-") : s.field(i).asString().trimmed(); };
        const auto fecha = [&s](int i) {
            return s.field(i).isNull() ? QString("-") : s.field(i).asDate().toString(Qt::ISODate);
        };
        for (s.execQuery(); !s.eof(); s.next())
            r << QStringList{texto(0),
                             texto(1),
                             fecha(2),
                             QString::number(s.field(3).asDouble()),
                             fecha(4),
                             QString::number(s.field(5).asDouble())}
                     .join('|');
        s.close();
        t.rollback();
        return r;
    }
    // A new service over the company's DataFactu connection on each call.
    CobrosVentas Cobros() { return CobrosVentas(modulos->DMFactu().DataFactu); }
};

TEST_F(EmpresaCobrosVentas, CadaCabeceraDelPeriodoONinguna) {
    const QDate hoy(2026, 3, 9);
    const QString periodo = TAp().Periodo;
    // Same string as the state Cobrados leaves, so the checks also prove the 1999 header keeps it.
    const QString otro = "Si|Si|2026-03-01|30|2026-03-05|12";  // the other period's header, never touched
    struct Caso {
        const char* nombre;
        std::function<void(CobrosVentas&)> orden;
        const char* fallo;  // the statement whose second run fails
        QString despues;    // both headers of the period afterwards
    } casos[] = {
        {"desmarca la factura",
         [&](CobrosVentas& c) { c.Marca(CobrosVentas::Numero::Factura, "F00001", periodo, false, hoy); },
         "update TotVentas", "-|Si|2026-03-01|30|2026-03-05|12"},
        {"desmarca el albarán",
         [&](CobrosVentas& c) { c.Marca(CobrosVentas::Numero::Albaran, "A00001", periodo, false, hoy); },
         "update TotVentas", "Si|-|-|30|2026-03-05|12"},
        {"cancela el cobro", [&](CobrosVentas& c) { c.CancelaCobro("F00001", periodo); }, "update CabVentas",
         "Si|Si|2026-03-01|0|-|0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Resets the marks, because the previous case's successful run changed both headers of the
        // period.
        Cobrados();
        const QStringList antes = Estado();
        ASSERT_EQ(antes, (QStringList{otro, otro, otro}));
        CobrosVentas cobros = Cobros();
        {
            // Only the second run of the named statement fails: the first header is already
            // written when the error comes.
            fb::FalloPruebaArmado fallo(QString::fromLatin1(c.fallo), 1, 1);
            EXPECT_THROW(c.orden(cobros), fb::Error);
            // Exactly one failure fired, so the throw comes from the armed one and not from some
            // other error.
            EXPECT_EQ(fb::FallosPrueba::disparados(), 1);
        }
        // The first header's change was undone as well: all or none.
        EXPECT_EQ(Estado(), antes);
        // The same service object, run again after its failure, must still work.
        c.orden(cobros);
        EXPECT_EQ(Estado(), (QStringList{c.despues, c.despues, otro}));
    }
}

TEST_F(EmpresaCobrosVentas, MarcaElAlbaranConSuDiaYLeeLoCobrado) {
    // Clears the delivery-note marks, so the 2026-03-09 date below can only come from Marca.
    empresa.ejecuta("update TotVentas set CobradoAlbaran = null, FechaCobroAlbaran = null");
    Cobros().Marca(CobrosVentas::Numero::Albaran, "A00001", TAp().Periodo, true, QDate(2026, 3, 9));
    EXPECT_EQ(Estado(), (QStringList{"Si|Si|2026-03-09|30|2026-03-05|12", "Si|Si|2026-03-09|30|2026-03-05|12",
                                     "Si|-|-|30|2026-03-05|12"}));
    // Adds Cobrado over the period's headers with invoice F00001: 30 + 30 = "60"; the 1999
    // header's 30 is left out.
    const CobrosVentas::TCobrado c = Cobros().Cobrado("F00001", TAp().Periodo, false);
    EXPECT_EQ(c.Cobrado, "60");
    EXPECT_EQ(c.CajaCobro.trimmed(), "2");
}

}  // namespace
