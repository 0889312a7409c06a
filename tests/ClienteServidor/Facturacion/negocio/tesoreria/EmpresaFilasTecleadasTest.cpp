// The rows the treasury and third-party screens type, written by their services on a company copy:
// a new row written whole, an edited one keyed by the row as it was read, and a save whose commit
// or statement fails thrown with nothing written and the row still typed, for each table.
#include <gtest/gtest.h>

#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProdu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilaTecleada.h"
#include "ClienteServidor/Facturacion/negocio/stock/SalidasTerceros.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/ExpedientesRiesgo.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/TesoreriaMantenimiento.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "tests/ClienteServidor/Facturacion/treasury/TesoreriaFilasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using Fila = negocio::FilaTecleada;

struct Escritor {
    const char* tabla;
    const char* clave;
    std::function<TIBDataGet&()> conjunto;
    // The columns of a new row, key first, and how the last one reads back; then the column an edit
    // changes, its new value and how it reads back.
    std::vector<std::pair<const char*, fb::Value>> nueva;
    const char* leidaNueva;
    const char* editada;
    fb::Value valorEditado;
    const char* leidaEditada;
    std::function<Fila(TIBDataGet&)> toma;
    std::function<void(const Fila&)> graba;
    // The edit writes only what it changes: a column another station changed meanwhile survives.
    bool soloCambiadas;
    const char* ajena;  // that other column, and what the other station writes there
    const char* valorAjeno;
};

class EmpresaFilasTecleadas : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        pruebas::CuentasTesoreria(empresa);
        empresa.ejecuta(QStringLiteral("insert into Articulos( CodigoArticulos, Denominacion, Periodo ) "
                                       "values( 'AZ01', 'Azulejo', '%1' )")
                            .arg(TAp().Periodo));
    }
    QString Lee(const Escritor& e, const QString& columnas) {
        const pruebas::FilasTexto f = pruebas::TextosConPunto(
            empresa.db(),
            QStringLiteral("select %1 from %2 where %3 = 9001").arg(columnas, QLatin1String(e.tabla), QLatin1String(e.clave)));
        return f.empty() ? QStringLiteral("<nada>") : QString::fromStdString(f.front());
    }
};

TEST_F(EmpresaFilasTecleadas, NuevaEditadaYFallidaPorTabla) {
    SalidasTerceros terceros(DMProdu());
    const Escritor escritores[] = {
        {"Tesoreria", "Primario", []() -> TIBDataGet& { return DMTeso().FTesoreria; },
         {{"Primario", fb::Value(9001.0)},
          {"Factura", fb::Value(QStringLiteral("F00001"))},
          {"CodigoCuenta", fb::Value(QStringLiteral("430000003"))},
          {"Tercero", fb::Value(qint64(3))},
          {"Cobro", fb::Value(10.5)}},
         "10.5", "Cobro", fb::Value(12.25), "12.25", [](TIBDataGet& d) { return TesoreriaMantenimiento::BillTecleado(d); },
         [](const Fila& f) { TesoreriaMantenimiento::GrabaBill(f); }, true, "Observaciones", "Otro puesto"},
        {"RiesgoCliente", "Primario", []() -> TIBDataGet& { return DMTeso().FRiesgoCliente; },
         {{"Primario", fb::Value(9001.0)},
          {"Expediente", fb::Value(QStringLiteral("A00001"))},
          {"Cliente", fb::Value(qint64(3))}},
         "3", "BL", fb::Value(QStringLiteral("BL-77")), "BL-77", [](TIBDataGet& d) { return ExpedientesRiesgo::FicheroTecleado(d); },
         [](const Fila& f) { ExpedientesRiesgo::GrabaFichero(f, false); }, false, "Notas", "Otro puesto"},
        {"CabTerceros", "Documento", []() -> TIBDataGet& { return DMProdu().FCabTerceros; },
         {{"Documento", fb::Value(9001.0)},
          {"Salida", fb::Value(QStringLiteral("S00001"))},
          {"Codigo", fb::Value(qint64(7))}},
         "7", "Entrada", fb::Value(QStringLiteral("E00001")), "E00001", [&](TIBDataGet& d) { return terceros.CabeceraTecleada(d); },
         [](const Fila& f) { SalidasTerceros::GrabaCabecera(f); }, false, nullptr, nullptr},
        {"LinTerceros", "Primario", []() -> TIBDataGet& { return DMProdu().FLinTerceros; },
         {{"Primario", fb::Value(9001.0)},
          {"Documento", fb::Value(9001.0)},
          {"Articulo", fb::Value(QStringLiteral("AZ01"))},
          {"Unidades", fb::Value(4.0)}},
         "4", "Entradas", fb::Value(2.0), "2", [&](TIBDataGet& d) { return terceros.LineaTecleada(d); },
         [](const Fila& f) { SalidasTerceros::GrabaLinea(f); }, false, nullptr, nullptr},
    };
    for (const Escritor& e : escritores) {
        SCOPED_TRACE(e.tabla);
        TIBDataGet& d = e.conjunto();
        d.close();
        d.setMaster(nullptr);
        d.selectSql = QStringList{QStringLiteral("select * from %1 order by %2").arg(e.tabla, e.clave)};
        d.open();
        d.append();
        for (const auto& [columna, valor] : e.nueva) d.fieldByName(QLatin1String(columna)).setValue(valor);
        const Fila nueva = e.toma(d);
        EXPECT_TRUE(nueva.Nueva);
        EXPECT_EQ(nueva.Clave.asDouble(), 9001.0);

        // The commit lost, then the statement itself refused: nothing written, the row still typed.
        for (const QString& punto : {QStringLiteral("commit"), QStringLiteral("insert into ") + QLatin1String(e.tabla)}) {
            fb::FalloPruebaArmado fallo(punto);
            EXPECT_THROW(e.graba(nueva), fb::Error) << punto.toStdString();
            EXPECT_EQ(fb::FallosPrueba::disparados(), 1) << punto.toStdString();
        }
        EXPECT_EQ(Lee(e, QLatin1String(e.clave)), QStringLiteral("<nada>"));
        EXPECT_EQ(d.state(), fb::DataSetState::Insert);

        e.graba(nueva);
        EXPECT_EQ(Lee(e, QLatin1String(e.nueva.back().first)), QLatin1String(e.leidaNueva));
        ASSERT_TRUE(negocio::ReleeEn(d, QString::fromLatin1(e.clave), nueva.Clave));
        EXPECT_EQ(d.state(), fb::DataSetState::Browse);

        // An edit of a list read before another station wrote the row.
        d.edit();
        d.fieldByName(QLatin1String(e.editada)).setValue(e.valorEditado);
        const Fila editada = e.toma(d);
        EXPECT_FALSE(editada.Nueva);
        if (e.soloCambiadas) {
            ASSERT_EQ(editada.Valores.size(), 1u);
            empresa.ejecuta(QStringLiteral("update %1 set %2 = '%3' where %4 = 9001")
                                .arg(QLatin1String(e.tabla), QLatin1String(e.ajena), QLatin1String(e.valorAjeno),
                                     QLatin1String(e.clave)));
        }
        e.graba(editada);
        EXPECT_EQ(Lee(e, QLatin1String(e.editada)), QLatin1String(e.leidaEditada));
        if (e.soloCambiadas) {
            EXPECT_EQ(Lee(e, QLatin1String(e.ajena)), QLatin1String(e.valorAjeno));
        }
        d.cancel();
        d.close();
    }
}

}  // namespace
