// Loading a stored label design into the label printer: one item per row with its geometry,
// font and object kind, the sheet settings the design has (and only those), and the designs
// that are missing.
#include <gtest/gtest.h>

#include <QMap>
#include <QVariant>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/print/TIBReportEtiGet.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using pruebas::Columnas;

// Same start as the document designs, but the tear-down checks the design dataset's internal
// transaction instead.
class EmpresaEtiquetasTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        empresa.ejecuta("delete from DisenosDocumentos");
    }
    void TearDown() override {
        EXPECT_TRUE(mensajes->mensajes.empty());  // the loader never shows a box
        EXPECT_FALSE(DMFactu().FDisenosDocumentos.TRSQLInterno.active());
        ConModulosEmpresa::TearDown();
    }

    // One row of a label design; Genero "Compras", Formato 1 and the article label unless given.
    void Fila(const QString& objeto, Columnas extra = {}) {
        // Linea defaults to the row's Primario, so rows given no Linea keep their insertion order.
        extra.insert("Primario", ++primario);
        extra.insert("Objeto", objeto);
        if (!extra.contains("Documento")) extra.insert("Documento", "EtiArticulo");
        if (!extra.contains("Genero")) extra.insert("Genero", "Compras");
        if (!extra.contains("Formato")) extra.insert("Formato", 1);
        if (!extra.contains("Linea")) extra.insert("Linea", primario);
        pruebas::InsertaFila(empresa.db(), "DisenosDocumentos", extra);
    }

    int primario = 0;
};

TEST_F(EmpresaEtiquetasTest, CargaLosElementosYLosAjustesDeLaHoja) {
    Fila("Campo Tabla", {{"Linea", 1},
                         {"Columna", 4},
                         {"Ancho", 20},
                         {"Izquierda", 10},
                         {"Derecha", 90},
                         {"TablaFuente", "QEtiquetas"},
                         {"NombreCampo", "PVP1"},
                         {"TipoPicture", "Euros"},
                         {"Justificado", "Centro"},
                         {"FontName", "Arial"},
                         {"FontSize", 9},
                         {"FontStyle", "Negrita"},
                         {"Color", "255"},
                         {"EpsonAncho", "Comprimido"}});
    Fila("Texto", {{"Linea", 2}, {"Texto", "Ticket PVP"}, {"TipoPicture", "Euros"}});
    Fila("Cuadro", {{"Linea", 3}, {"CuadroEstilo", "RedondoConSombra"}, {"CuadroLapiz", 3}, {"CuadroSombra", 2}});
    Fila("GraficoSoloPantalla", {{"Linea", 4}, {"Texto", "logo.bmp"}});
    // Each sheet setting is a row whose Objeto names the setting and whose Texto holds the value
    // as text; NombreCampo repeats the name.
    for (const auto& [objeto, valor] : {std::pair{"EtiquetaHorizontal", "3"},
                                        {"EtiquetaVertical", "8"},
                                        {"EtiquetaLinea", "200"},
                                        {"EtiquetaColumna", "-5"},
                                        {"PapelImpresora", "A5"},
                                        {"CodigoBarras", "EAN13"},
                                        {"Margen", "7"}})
        Fila(objeto, {{"Texto", valor}, {"NombreCampo", objeto}});
    // Another kind, genre and format of design: never read.
    Fila("Campo Tabla", {{"Documento", "EtiCliente"}});
    Fila("Campo Tabla", {{"Genero", "Ventas"}});
    Fila("Campo Tabla", {{"Formato", 2}});

    TIBReportEtiGet r;
    r.GetCamposEtiqueta.Add();  // a previous design's item goes
    bool existe = false;
    // Kind 6 reads "EtiArticulo" rows under "Compras", format 1.
    DMFactu().CargaDisenoEtiqueta("Compras", 1, 6, r, existe);
    // Four object rows plus seven setting rows make the 11 items. The EtiCliente, Ventas and
    // format-2 rows add none.
    EXPECT_TRUE(existe);
    ASSERT_EQ(r.GetCamposEtiqueta.Count(), 11);  // the settings are items too

    const TGetCampoEtiqueta& campo = r.GetCamposEtiqueta[0];
    EXPECT_EQ(campo.TipoObjeto, toCampo);
    EXPECT_EQ(campo.Linea, 1);
    EXPECT_EQ(campo.Columna, 4);
    EXPECT_EQ(campo.Ancho, 20);
    EXPECT_EQ(campo.Coordenadas.Izquierda, 10);
    EXPECT_EQ(campo.Coordenadas.Derecha, 90);
    EXPECT_EQ(campo.ListaNombreFuente, "QEtiquetas");
    EXPECT_EQ(campo.Nombre, "PVP1");
    // As with document headers, the field name is in both Nombre and ListaCamposEtiqueta.
    EXPECT_EQ(campo.ListaCamposEtiqueta, "PVP1");
    EXPECT_EQ(campo.TipoPicture(), tpEuros);
    EXPECT_EQ(campo.Justificado, tjCentro);  // the row's justification wins over the picture's
    EXPECT_EQ(campo.Fuente.Name, "Arial");
    EXPECT_EQ(campo.Fuente.Size, 9);
    EXPECT_EQ(campo.Fuente.Color, 255);
    EXPECT_TRUE(campo.Fuente.Style.testFlag(efNegrita));
    EXPECT_EQ(campo.EpsonAncho, eaComprimido);

    // Label texts keep their words whatever the period.
    const TGetCampoEtiqueta& texto = r.GetCamposEtiqueta[1];
    EXPECT_EQ(texto.TipoObjeto, toTexto);
    EXPECT_EQ(texto.Texto, "Ticket PVP");
    // The text drops the row's "Euros" picture.
    EXPECT_EQ(texto.TipoPicture(), tpSinPicture);

    const TGetCampoEtiqueta& cuadro = r.GetCamposEtiqueta[2];
    EXPECT_EQ(cuadro.TipoObjeto, toCuadro);
    // The box style is checked here as a number.
    EXPECT_EQ(cuadro.Coordenadas.PintaCuadro, 4);
    EXPECT_EQ(cuadro.Coordenadas.Lapiz, 3);
    EXPECT_EQ(cuadro.Coordenadas.Sombra, 2);

    // A picture shown on screen only is no label object: it stays a field.
    EXPECT_EQ(r.GetCamposEtiqueta[3].TipoObjeto, toCampo);
    EXPECT_TRUE(r.GetCamposEtiqueta[3].Texto.isEmpty());
    // Setting rows stay in the list as plain fields named after their setting.
    EXPECT_EQ(r.GetCamposEtiqueta[4].TipoObjeto, toCampo);
    EXPECT_EQ(r.GetCamposEtiqueta[4].Nombre, "EtiquetaHorizontal");

    EXPECT_EQ(r.EtiquetaHorizontal, 3);
    EXPECT_EQ(r.EtiquetaVertical, 8);
    EXPECT_EQ(r.EtiquetaLinea, 200);  // not wrapped into one signed byte
    // A negative offset comes through with its sign.
    EXPECT_EQ(r.EtiquetaColumna, -5);
    EXPECT_EQ(r.PapelImpresora, piA5);
    EXPECT_EQ(r.CodigoBarras, "EAN13");
    EXPECT_EQ(r.Margen, 7);
}

TEST_F(EmpresaEtiquetasTest, SinAjustesLaHojaQuedaComoEstaba) {
    Fila("Campo Tabla", {{"Documento", "EtiCliente"}, {"Genero", "Ventas"}, {"NombreCampo", "Denominacion"}});
    Fila("Campo Tabla", {{"Documento", "EtiCliente"}, {"Genero", "Ventas"}, {"NombreCampo", "Direccion"}});
    TIBReportEtiGet r;
    // Sheet values are preset before loading. The design has no setting rows, so all five must
    // come back unchanged.
    r.EtiquetaHorizontal = 2;
    r.EtiquetaLinea = 9;
    r.PapelImpresora = piFolio;
    r.CodigoBarras = "CODE39";
    r.Margen = 4;
    bool existe = false;
    // Kind 13 reads "EtiCliente" rows under "Ventas".
    DMFactu().CargaDisenoEtiqueta("Ventas", 1, 13, r, existe);
    EXPECT_TRUE(existe);
    ASSERT_EQ(r.GetCamposEtiqueta.Count(), 2);
    EXPECT_EQ(r.GetCamposEtiqueta[1].Nombre, "Direccion");
    EXPECT_EQ(r.EtiquetaHorizontal, 2);
    EXPECT_EQ(r.EtiquetaLinea, 9);
    EXPECT_EQ(r.PapelImpresora, piFolio);
    EXPECT_EQ(r.CodigoBarras, "CODE39");
    EXPECT_EQ(r.Margen, 4);
}

TEST_F(EmpresaEtiquetasTest, DisenoQueFalta) {
    Fila("Campo Tabla");  // an article label among the purchase designs
    Fila("Campo Tabla", {{"Documento", "Factura"}, {"Genero", "Ventas"}});
    struct Caso {
        const char* genero;
        quint8 tipo;
    };
    // Articles among the sales designs, customers with none, and kinds that name no label.
    for (const Caso& c : {Caso{"Ventas", 6}, Caso{"Compras", 13}, Caso{"Ventas", 0}, Caso{"Compras", 7}}) {
        SCOPED_TRACE(int(c.tipo));
        TIBReportEtiGet r;
        r.GetCamposEtiqueta.Add();
        // existe starts true, so the check shows the loader clears it. The preset item shows the
        // list is emptied even when nothing is found. Ventas 6 misses because the article label is
        // under Compras. Compras 13 has no customer rows. Kind 0 reads nothing, though a "Factura"
        // row exists under "Ventas".
        bool existe = true;
        DMFactu().CargaDisenoEtiqueta(c.genero, 1, c.tipo, r, existe);
        EXPECT_FALSE(existe);
        EXPECT_EQ(r.GetCamposEtiqueta.Count(), 0);
    }
}

}  // namespace
