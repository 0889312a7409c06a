// The deletions a user asks of the sales documents service: headers with their lines and lines by
// key, each all or none in the service's own transaction. The schema's triggers take back what the
// lines had added to the totals and the stock; a failure injected half-way leaves every row, total
// and stock figure as it was, and one lost once is looked up and run again.
#include <gtest/gtest.h>

#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaBorradoVentas : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        for (const char* a : {"A1", "A2"})
            empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Stock, Periodo )"
                                    " values( '%1', 'Artículo %1', 'Si', '%2' )")
                                .arg(a, periodo));
        politica.maxAttempts = 2;
        politica.pause = [](std::chrono::milliseconds) {};
    }

    // Two documents: 29.5 in three lines (A2, A1, A2) and 20 in two (A1, A2).
    void Documentos() {
        empresa.ejecuta("delete from CabVentas");
        DocumentosVentas ventas(*modulos);
        TDocumentoVentas d;
        d.Periodo = periodo;
        d.Codigo = 1;
        d.FechaAlb = QDate(2026, 3, 5);
        d.Albaran = "A00001";
        d.Lineas = {{"A2", "Uno", "1", 21, 3, 2.5, 0},
                    {"A1", "Dos", "1", 21, 2, 10, 10},
                    {"A2", "Tres", "1", 21, 1, 4, 0}};
        doc[0] = ventas.GrabaDocumento(d).Documento;
        d.Albaran = "A00002";
        d.Lineas = {{"A1", "Cuatro", "1", 21, 1, 10, 0}, {"A2", "Cinco", "1", 21, 2, 5, 0}};
        doc[1] = ventas.GrabaDocumento(d).Documento;
        for (int i = 0; i < 2; ++i) {
            lin[i].clear();
            fb::TransactionGuard t(empresa.db());
            fb::Statement s(&empresa.db(), &t.transaction());
            s.setSql("select Primario from LinVentas where Documento = :Documento order by Primario");
            s.param("Documento").setDouble(doc[i]);
            for (s.execQuery(); !s.eof(); s.next()) lin[i].push_back(s.field(0).asDouble());
        }
    }

    // Each document as "lines:amount" ("-" without its header), then the units sold of each article.
    QString Estado() {
        QStringList e;
        for (const double d : doc) {
            const QString clave = QString::number(d, 'f', 0);
            if (empresa.numero("select count(*) from CabVentas where Documento = " + clave) == 0) {
                e << "-";
                continue;
            }
            e << QString("%1:%2")
                     .arg(empresa.numero("select count(*) from LinVentas where Documento = " + clave))
                     .arg(empresa.numero("select Importes from TotVentas where Documento = " + clave));
        }
        for (const char* a : {"A1", "A2"})
            e << QString("%1=%2")
                     .arg(QString::fromLatin1(a))
                     .arg(empresa.numero(
                         QString("select UnidadesV from Stocks where CodigoStocks = '%1' and Periodo = '%2'")
                             .arg(QString::fromLatin1(a), periodo)));
        return e.join(' ');
    }

    QString periodo;
    double doc[2] = {0, 0};
    std::vector<double> lin[2];
    fb::WritePolicy politica;
};

TEST_F(EmpresaBorradoVentas, CabecerasYLineasPorClaveEnterasONada) {
    const QString intacto = "3:29.5 2:20 A1=3 A2=6";
    using Borrado = std::function<void(DocumentosVentas&)>;
    const struct {
        const char* caso;
        Borrado borra;
        const char* falla;  // the statement made to fail; null: none
        int veces, saltando;
        const char* queda;  // null: as it was, and the caller is told
    } casos[] = {
        {"una cabecera con sus lineas", [&](DocumentosVentas& v) { v.BorraDocumentos({doc[0]}, politica); }, nullptr, 0,
         0, "- 2:20 A1=1 A2=2"},
        {"dos cabeceras",
         [&](DocumentosVentas& v) {
             v.BorraDocumentos({doc[0], doc[1]}, politica);
         },
         nullptr, 0, 0, "- - A1=0 A2=0"},
        {"lineas de dos documentos",
         [&](DocumentosVentas& v) {
             v.BorraLineas({lin[0][0], lin[0][2], lin[1][1]}, politica);
         },
         nullptr, 0, 0, "1:18 1:10 A1=3 A2=0"},
        {"la segunda cabecera falla",
         [&](DocumentosVentas& v) {
             v.BorraDocumentos({doc[0], doc[1]}, politica);
         },
         "delete from CabVentas", -1, 1, nullptr},
        {"la tercera linea falla",
         [&](DocumentosVentas& v) {
             v.BorraLineas({lin[0][0], lin[0][2], lin[1][1]}, politica);
         },
         "delete from LinVentas", -1, 2, nullptr},
        {"la confirmacion falla", [&](DocumentosVentas& v) { v.BorraDocumentos({doc[0]}, politica); }, "commit", -1, 0,
         nullptr},
        // Lost once: looked up, still there, and deleted again whole.
        {"una vez perdida",
         [&](DocumentosVentas& v) {
             v.BorraLineas({lin[0][0], lin[0][2], lin[1][1]}, politica);
         },
         "delete from LinVentas", 1, 1, "1:18 1:10 A1=3 A2=0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Documentos();
        ASSERT_EQ(Estado(), intacto);
        DocumentosVentas ventas(*modulos);
        if (!c.falla) {
            c.borra(ventas);
        } else {
            fb::FalloPruebaArmado fallo(QString::fromLatin1(c.falla), c.veces, c.saltando);
            if (c.queda)
                c.borra(ventas);
            else
                EXPECT_THROW(c.borra(ventas), fb::Error);
            EXPECT_GT(fb::FallosPrueba::disparados(), 0);
        }
        EXPECT_EQ(Estado(), c.queda ? QString::fromLatin1(c.queda) : intacto);
    }
}

}  // namespace
