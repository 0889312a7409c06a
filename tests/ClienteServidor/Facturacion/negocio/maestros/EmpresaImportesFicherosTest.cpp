// Numbers read from files into the articles' tables that are no amounts: a bill of materials from a
// sheet and the products' rates from a text file. One such number refuses the whole file, naming
// the row, with "Importe Incorrecto ..."; nothing of the file is kept.
#include <gtest/gtest.h>

#include <functional>

#include "ClienteServidor/Facturacion/negocio/maestros/ImportacionEscandallo.h"
#include "ClienteServidor/Facturacion/negocio/maestros/PreciosProductos.h"
#include "IBObjetos/db/Error.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/FilasPrueba.h"

namespace {

class EmpresaImportesFicheros : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* a : {"T100", "ZC01", "ZC02"})
            pruebas::InsertaFila(e.db(), "Articulos",
                                 {{"CodigoArticulos", a}, {"Denominacion", QString("ARTICULO ") + a}});
        pruebas::InsertaFila(e.db(), "Articulos",
                             {{"CodigoArticulos", "ZL01"},
                              {"Denominacion", "PRODUCTO P1"},
                              {"Barras2", "P1"},
                              {"Producto", "Si"},
                              {"Visible", "Si"},
                              {"Obsoleto", "No"},
                              {"Tarifa1", 5}});
    }
    pruebas::FilasTexto Foto() {
        pruebas::FilasTexto f = pruebas::Textos(e.db(), "select Producto, Articulo, Unidades from Escandallos");
        for (const std::string& t : pruebas::Textos(e.db(), "select Tarifa1 from Articulos where Barras2 = 'P1'"))
            f.push_back(t);
        return f;
    }
    static ::testing::AssertionResult Rechaza(const std::function<void()>& accion, const QString& donde) {
        try {
            accion();
        } catch (const fb::Error& e) {
            if (e.message().startsWith(QStringLiteral("Importe Incorrecto ...\n") + donde))
                return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << e.message().toStdString();
        }
        return ::testing::AssertionFailure() << "aceptado";
    }
    pruebas::EmpresaPrueba e;
};

TEST_F(EmpresaImportesFicheros, UnImporteMaloNoDejaNadaDelFichero) {
    const pruebas::FilasTexto antes = Foto();
    // Units as a sheet's cell may hold them; a rate as the system writes a number.
    for (const char* unidades : {"nan", "inf", "-inf", "1e300", "12345678901234567"}) {
        SCOPED_TRACE(unidades);
        EXPECT_TRUE(Rechaza(
            [&] {
                ImportacionEscandallo::Importa(e.db(), "T100", {{3, "ZC01", "2"}, {4, "ZC02", QString(unidades)}});
            },
            QStringLiteral("Fila 4, Unidades")));
        EXPECT_EQ(Foto(), antes);
    }
    for (const char* tarifa : {"99999999999999999", "1.000.000.000.000.000", "-1000000000000000"}) {
        SCOPED_TRACE(tarifa);
        EXPECT_TRUE(Rechaza(
            [&] {
                PreciosProductos::Recupera(e.db(), {"P1;7,5", QString("P1;") + tarifa});
            },
            QString::fromUtf8("Línea 2, Tarifa1")));
        EXPECT_EQ(Foto(), antes);
    }
    // The largest amount a column keeps goes in.
    EXPECT_EQ(PreciosProductos::Recupera(e.db(), {"P1;999.999.999.999,99"}), 1);
    EXPECT_EQ(pruebas::TextosConPunto(e.db(), "select Tarifa1 from Articulos where Barras2 = 'P1'"),
              pruebas::FilasTexto{"999999999999.99"});
}

}  // namespace
