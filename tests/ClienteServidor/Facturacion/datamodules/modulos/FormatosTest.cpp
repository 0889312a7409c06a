// Display formats of the numeric fields from the company's masks: the pictures derived from
// them, the decimals of the sales line amount, and what the fields show once loaded.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/FormatosNumericos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "IBObjetos/db/FieldFormat.h"
#include "tests/ClienteServidor/Facturacion/datamodules/modulos/ParametrosPrueba.h"

// Texts in failure messages as text.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

TEST(FormatosTest, PictureDeLaMascaraPorSusDecimales) {
    const std::pair<const char*, TTipoPicture> casos[] = {
        {"###,##0.000", tpDecimal3}, {"#,##0", tpDecimal},     {"", tpDecimal},         {"##0.", tpDecimal},
        {"0.000000", tpDecimal6},    {"##,##0.0", tpDecimal1}, {"0.0000000", tpEntero},  // more than six: the one it
                                                                                         // had
    };
    for (const auto& [mascara, picture] : casos) {
        SCOPED_TRACE(mascara);
        EXPECT_EQ(PictureDeMascara(mascara, tpEntero), picture);
    }
}

class EmpresaFormatosTest : public pruebas::ParametrosPrueba {
protected:
    // What the declared field shows for the value, by the format it was given.
    static QString Muestra(TIBDataGet& conjunto, const QString& campo, double valor) {
        for (int i = 0; i < conjunto.IBCamposGet.Count(); ++i)
            if (conjunto.IBCamposGet[i].NombreCampo.compare(campo, Qt::CaseInsensitive) == 0)
                return fb::formatNumber(valor, conjunto.IBCamposGet[i].Mascara);
        ADD_FAILURE() << "no field " << campo.toStdString();
        return {};
    }
};

TEST_F(EmpresaFormatosTest, MascaraDeUnidadesEnLosCamposYEnSuPicture) {
    Arranca();
    Empresa("MascaraUnidadesLV", "###,##0.000");
    empresa.ejecuta("insert into Articulos (CodigoArticulos, UnidadesI) values ('A1', 1234.5)");
    CargaParametros();
    EXPECT_EQ(Formatos().TipoPictureUnidadesLV, tpDecimal3);
    // On the open dataset, as a grid shows it.
    TIBDataGet& articulos = DMFactu().FArticulos;
    articulos.Abre();
    EXPECT_EQ(articulos.fieldByName("UnidadesI").displayText(), "1.234,500");
    EXPECT_EQ(articulos.fieldByName("UnidadesI").editText(), "1234,500");
    articulos.close();
    EXPECT_EQ(Muestra(DMFactu().FLinVentas, "Cantidad", 1234.5), "1.234,500");
    EXPECT_EQ(Muestra(DMPedidos().FLinPedidosVentas, "Pedidas", 1234.5), "1.234,500");
    // The same field later in the order takes its fixed format.
    EXPECT_EQ(Muestra(DMPedidos().FLinPedidosVentas, "Palets", 1234.5), "1.234,5");
}

TEST_F(EmpresaFormatosTest, PicturesDePreciosYUnidadesDeCompras) {
    Arranca();
    Empresa("MascaraPrecioLV", "#,##0");
    Empresa("MascaraUnidadesLC", "0.0000000");
    Empresa("MascaraPrecioLC", "");
    Formatos().TipoPictureUnidadesLC = tpDecimal5;
    CargaParametros();
    EXPECT_EQ(Formatos().TipoPicturePrecioLV, tpDecimal);
    EXPECT_EQ(Formatos().TipoPictureUnidadesLC, tpDecimal5);  // seven decimals: left as it was
    EXPECT_EQ(Muestra(DMFactu().FLinVentas, "Precio", 1234.5), "1.235");
    // An empty mask: no format, the field shows its plain value.
    EXPECT_EQ(Muestra(DMFactu().FLinCompras, "Precio", 1234.5), "1234,5");
}

TEST_F(EmpresaFormatosTest, DecimalesDelImporteDeVentas) {
    Arranca();
    struct Caso {
        const char* valor;  // nullptr: the item is missing
        int decimales;
        const char* importe;
    };
    const Caso casos[] = {{"4", 4, "1.234,5000"},
                          {"3", 3, "1.234,500"},
                          {"0", 2, "1.234,50"},
                          {nullptr, 2, "1.234,50"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor ? c.valor : "sin item");
        if (c.valor)
            Empresa("DecimalImporteLV", c.valor);
        else
            QuitaItem("DecimalImporteLV");
        CargaParametros();
        EXPECT_EQ(Formatos().DecimalImporteLV, c.decimales);
        EXPECT_EQ(Muestra(DMFactu().FLinVentas, "Importe", 1234.5), c.importe);
        // Only the sales line follows the setting.
        EXPECT_EQ(Muestra(DMFactu().FLinCompras, "Importe", 1234.5), "1.234,50");
    }
}

TEST_F(EmpresaFormatosTest, UnidadesDeLasLineasSiempreConDosDecimales) {
    Arranca();
    Empresa("MascaraUnidadesLV", "###,##0.000");
    Empresa("MascaraUnidadesLC", "#,##0");
    CargaParametros();
    for (TIBDataGet* lineas : {&DMFactu().FLinVentas, &DMFactu().FLinCompras, &DMPedidos().FLinPedidosVentas,
                               &DMPedidos().FLinPedidosCompras}) {
        SCOPED_TRACE(lineas->NombreTabla.toStdString());
        EXPECT_EQ(Muestra(*lineas, "Unidades", 1234.5), "1.234,50");
    }
    EXPECT_EQ(Muestra(DMFactu().FLinCompras, "Cantidad", 1234.5), "1.235");
}

TEST_F(EmpresaFormatosTest, FacturaDeTesoreriaSegunLaNumeracionDeApuntes) {
    Arranca();
    const std::pair<const char*, TTipoPicture> casos[] = {{"Si", tpSerie}, {"No", tpSinPicture}};
    for (const auto& [valor, picture] : casos) {
        SCOPED_TRACE(valor);
        Empresa("FacturaAutomaticaApuntes", valor);
        CargaParametros();
        TIBDataGet& tesoreria = DMTeso().FTesoreria;
        TTipoPicture hallada = tpEurosTalones;
        for (int i = 0; i < tesoreria.IBCamposGet.Count(); ++i)
            if (tesoreria.IBCamposGet[i].NombreCampo.compare("Factura", Qt::CaseInsensitive) == 0)
                hallada = tesoreria.IBCamposGet[i].TipoPicture();
        EXPECT_EQ(hallada, picture);
    }
}

TEST_F(EmpresaFormatosTest, CadaCampoNombradoEstaDeclarado) {
    Arranca();
    CargaParametros();
    // A field missing from a declaration would show one box per start.
    EXPECT_EQ(mensajes->textos(), QStringList{});
}

TEST_F(EmpresaFormatosTest, CampoNoDeclaradoSeAvisaYSigue) {
    Arranca();
    TIBDataGet& lineas = DMFactu().FLinVentas;
    for (int i = 0; i < lineas.IBCamposGet.Count(); ++i)
        if (lineas.IBCamposGet[i].NombreCampo.compare("Peso", Qt::CaseInsensitive) == 0) lineas.IBCamposGet.Delete(i--);
    CargaParametros();
    EXPECT_EQ(mensajes->textos(), QStringList{"Error en Campo " + lineas.objectName() + " Peso"});
    EXPECT_EQ(Muestra(lineas, "Palets", 1234.5), "1.234,5");
}

}  // namespace
