// The purchase rows other runs write through the purchases service: the headers and lines a run
// builds itself (a received order, a spare-part move) and a supplier's account or code renumbered.
// Each is a write of the caller's transaction: it is kept only when the caller commits, and touches
// no other supplier's rows.
#include <gtest/gtest.h>

#include <QString>
#include <tuple>
#include <utility>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/compras/CodigosCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/DocumentosCompras.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaEscrituraComprasTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        for (const auto& [cuenta, codigo] : {std::pair{"400000001", 1}, std::pair{"400000002", 2}, std::pair{"400000009", 9}})
            empresa.ejecuta(QString("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion) "
                                    "values ('%1', %2, 'PRO', 'Proveedor %2')")
                                .arg(QLatin1String(cuenta))
                                .arg(codigo));
        for (const auto& [documento, proveedor, codigo] :
             {std::tuple{101, "400000001", 1}, std::tuple{102, "400000001", 1}, std::tuple{201, "400000002", 2}})
            empresa.ejecuta(QString("insert into CabCompras (Documento, Periodo, Albaran, Codigo, Proveedor) "
                                    "values (%1, '%2', 'A%1', %3, '%4')")
                                .arg(documento)
                                .arg(periodo)
                                .arg(codigo)
                                .arg(QLatin1String(proveedor)));
    }
    QString Cabeceras() {
        return empresa.texto("select list( cast( Documento as integer ) || ':' || Proveedor || ':' || Codigo, ' ' ) from ( select * "
                             "from CabCompras order by Documento )");
    }
    QString periodo;
};

// Each renumbering in a transaction that commits, and the same in one that does not.
TEST_F(EmpresaEscrituraComprasTest, RenumerarUnProveedorSoloTocaSusCabecerasYSeDeshaceConLaTransaccion) {
    struct Caso {
        const char* nombre;
        void (*cambia)(fb::Transaction&);
        const char* despues;
    } casos[] = {
        {"cuenta",
         [](fb::Transaction& t) { CodigosCompras::MueveCuenta(t, QStringLiteral("400000001"), QStringLiteral("400000009")); },
         "101:400000009:1 102:400000009:1 201:400000002:2"},
        {"codigo", [](fb::Transaction& t) { CodigosCompras::CambiaCodigo(t, QStringLiteral("400000001"), 9); },
         "101:400000001:9 102:400000001:9 201:400000002:2"},
    };
    const QString antes = Cabeceras();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        {
            fb::TransactionGuard g(DMFactu().DataFactu);
            c.cambia(g.transaction());
        }
        EXPECT_EQ(Cabeceras(), antes);
        {
            fb::TransactionGuard g(DMFactu().DataFactu);
            c.cambia(g.transaction());
            g.commit();
        }
        EXPECT_EQ(Cabeceras(), QLatin1String(c.despues));
        empresa.ejecuta("update CabCompras set Proveedor = '400000001', Codigo = 1 where Documento in (101, 102)");
    }
}

TEST_F(EmpresaEscrituraComprasTest, FilasDeUnRunConYSinClave) {
    fb::TransactionGuard g(DMFactu().DataFactu);
    // A header without its key is refused before anything is written.
    EXPECT_THROW(DocumentosCompras::InsertaCabecera(
                     g.transaction(), {{QStringLiteral("Albaran"), fb::Value(QStringLiteral("R00001"))}}),
                 fb::Error);
    const double documento = DocumentosCompras::InsertaCabecera(
        g.transaction(), {{QStringLiteral("Documento"), fb::Value(300.0)},
                          {QStringLiteral("Albaran"), fb::Value(QStringLiteral("R00001"))},
                          {QStringLiteral("Periodo"), fb::Value(periodo)}});
    EXPECT_EQ(documento, 300);
    // A line takes the key it is given, or a new one from the key procedure.
    const double dada = DocumentosCompras::InsertaLinea(
        g.transaction(), {{QStringLiteral("Primario"), fb::Value(3001.0)}, {QStringLiteral("Documento"), fb::Value(300.0)}});
    const double nueva = DocumentosCompras::InsertaLinea(g.transaction(), {{QStringLiteral("Documento"), fb::Value(300.0)}});
    EXPECT_EQ(dada, 3001);
    EXPECT_GT(nueva, 0);
    EXPECT_NE(nueva, dada);
    g.commit();
    EXPECT_EQ(empresa.texto("select count(*) from CabCompras where Documento = 300 and Albaran = 'R00001'"), "1");
    EXPECT_EQ(empresa.numero(QString("select count(*) from LinCompras where Documento = 300 and Primario in "
                                     "(3001, %1)")
                                 .arg(nueva, 0, 'f', 0)),
              2);
}

}  // namespace
