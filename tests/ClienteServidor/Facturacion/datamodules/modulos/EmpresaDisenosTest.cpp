// Loading a stored document design into the document printer: the header, line and footer
// items with their geometry, fonts and object kinds, the page and paper items, the design
// options, the parts whose absence makes the design missing, and the tie of header items to an
// extra data source.
#include <gtest/gtest.h>

#include <QMap>
#include <QVariant>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/print/TIBReportDocGet.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using pruebas::Columnas;

// Each test starts from a company database with no design rows. On tear-down it checks that
// loading showed no message and left no auxiliary transaction open.
class EmpresaDisenosTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // Clearing the table here means every design a test loads is one it inserted itself.
        empresa.ejecuta("delete from DisenosDocumentos");
    }
    void TearDown() override {
        EXPECT_TRUE(mensajes->mensajes.empty());  // the loader never shows a box
        // This holds whether the design was found or reported missing.
        EXPECT_FALSE(DMFactu().TransaccionAuxiliar.active());
        ConModulosEmpresa::TearDown();
    }

    // One row of a design; Genero "Ventas" and Formato 1 unless given.
    void Fila(const QString& documento, const QString& parte, const QString& objeto, Columnas extra = {}) {
        // Primario counts up from 1 in each test, so rows get distinct keys in insertion order.
        // Documento, Parte and Objeto are set from the arguments after extra is given, while
        // Genero and Formato only fill gaps that extra leaves.
        extra.insert("Primario", ++primario);
        extra.insert("Documento", documento);
        extra.insert("Parte", parte);
        extra.insert("Objeto", objeto);
        if (!extra.contains("Genero")) extra.insert("Genero", "Ventas");
        if (!extra.contains("Formato")) extra.insert("Formato", 1);
        pruebas::InsertaFila(empresa.db(), "DisenosDocumentos", extra);
    }

    // The smallest complete design of a kind: one item in each part.
    void Minimo(const QString& documento, int formato = 1) {
        // All three rows share the given formato, so Minimo("Factura", 2) builds a format-2 design
        // that a format-1 load must not read.
        Fila(documento, "Cabeceras", "Campo Tabla", {{"NombreCampo", "Nombre"}, {"Formato", formato}});
        Fila(documento, "Lineas", "Campo Tabla", {{"NombreCampo", "Articulo"}, {"Formato", formato}});
        Fila(documento, "Pie", "Campo Tabla", {{"NombreCampo", "Total"}, {"Formato", formato}});
    }

    // existe starts false and is passed to CargaDisenoDocumento by reference; the helper returns
    // whatever the loader leaves in it. formato is narrowed to the qint16 the loader takes.
    bool Carga(quint8 tipo, TIBReportDocGet& r, int formato = 1, const QString& genero = "Ventas") {
        bool existe = false;
        DMFactu().CargaDisenoDocumento(genero, static_cast<qint16>(formato), tipo, r, existe);
        return existe;
    }

    // Row key counter, fresh with each test's fixture.
    int primario = 0;
};

// A full invoice design loaded as kind 0, format 1 and family "Ventas", then checked item by item
// in the printer and in the options.
TEST_F(EmpresaDisenosTest, DisenoCompletoEnLaImpresora) {
    // Header: a field, a text, a graphic, a box; read in the order Linea, Columna.
    Fila("Factura", "Cabeceras", "Texto",
         {{"Linea", 1},
          {"Columna", 40},
          {"Texto", "FACTURA Nº"},
          {"TipoPicture", "Euros"},
          {"FontName", "Arial"},
          {"FontSize", 14},
          {"FontStyle", "Negrita,Italica"},
          {"Color", "255"}});
    // In Linea, Columna order this row at (1, 5) comes before the text at (1, 40), which is why it
    // is header item 0 and the text is item 1.
    Fila("Factura", "Cabeceras", "Campo Tabla",
         {{"Linea", 1},
          {"Columna", 5},
          {"Ancho", 30},
          {"TablaFuente", "TemCabVentas"},
          {"NombreCampo", "Nombre"},
          {"Izquierda", 10},
          {"Arriba", 20},
          {"Derecha", 300},
          {"Abajo", 40},
          {"EpsonAncho", "Comprimido"},
          {"EpsonEstilo", "Negrita"}});
    // Linea 2 puts the box third, and the graphic at Linea 3 comes last.
    Fila("Factura", "Cabeceras", "Cuadro",
         {{"Linea", 2},
          {"Izquierda", 5},
          {"Arriba", 6},
          {"Derecha", 500},
          {"Abajo", 90},
          {"CuadroEstilo", "RedondoConSombra"},
          {"CuadroLapiz", 3},
          {"CuadroSombra", 2}});
    Fila("Factura", "Cabeceras", "GraficoSoloPantalla", {{"Linea", 3}, {"Texto", "logo.bmp"}});
    // Lines: a number right-justified by its picture, one whose row says otherwise, and the
    // description that places the free-text lines.
    Fila("Factura", "Lineas", "Campo Tabla",
         {{"Columna", 60}, {"NombreCampo", "Importe"}, {"TipoPicture", "Euros"}, {"Decimales", "2"}});
    // These line rows have no Linea, so Columna orders them: the description at 12, Precio at 50,
    // Importe at 60 and the graphic at 70.
    Fila("Factura", "Lineas", "Campo Tabla",
         {{"Columna", 50}, {"NombreCampo", "Precio"}, {"TipoPicture", "Decimal3"}, {"Justificado", "Centro"}});
    // This description sets the virtual line: Columna 12, Izquierda 120, and a width of 480 - 120
    // = 360 pixels.
    Fila("Factura", "Lineas", "Campo Tabla",
         {{"Columna", 12}, {"NombreCampo", "DENOMINACION"}, {"Izquierda", 120}, {"Derecha", 480}});
    Fila("Factura", "Lineas", "Grafico", {{"Columna", 70}, {"Texto", "no.bmp"}});  // no graphics among lines
    // Footer: a box with shadow, whose pen and shadow stay at their defaults there.
    Fila("Factura", "Pie", "Cuadro",
         {{"CuadroEstilo", "RectoConSombra"}, {"CuadroLapiz", 4}, {"CuadroSombra", 5}, {"Derecha", 200}});
    // The footer box has no Linea, so it is read before this Linea 60 row.
    Fila("Factura", "Pie", "Campo Tabla", {{"Linea", 60}, {"NombreCampo", "ImporteLetrasA"}});
    // Page and options.
    Fila("Factura", "Configuracion", "AlturaPaginaPixels", {{"Ancho", 3300}});
    Fila("Factura", "Configuracion", "AlturaPaginaFilas", {{"Ancho", 72}});
    Fila("Factura", "Configuracion", "PrimeraLineas", {{"Ancho", 18}});
    Fila("Factura", "Configuracion", "UltimaLineas", {{"Ancho", 55}});
    Fila("Factura", "Configuracion", "AnchuraColumnas", {{"Ancho", 96}});
    Fila("Factura", "Configuracion", "PapelImpresora", {{"Texto", "A5"}});
    // The padded value comes back as "Si", so option texts are trimmed on load.
    Fila("Factura", "Configuracion", "IncluirAlbaranes", {{"Texto", "  Si  "}});
    Fila("Factura", "Configuracion", "Acumular", {{"Texto", "Articulo"}});
    Fila("Factura", "Configuracion", "OrdenarLineas", {{"Texto", "Primario"}});
    Fila("Factura", "Configuracion", "ProteccionDatos", {{"Texto", "Si"}});
    // Another format and another family are other designs.
    Minimo("Factura", 2);
    Fila("Factura", "Cabeceras", "Campo Tabla", {{"Genero", "Compras"}, {"NombreCampo", "Proveedor"}});

    TIBReportDocGet r;
    // Both values are preset before loading to show what the loader leaves alone and what it
    // replaces: Lineas1Pie survives, the old footer item does not.
    r.Lineas1Pie = 61;
    r.GetCamposPie.Add().Nombre = "de antes";
    ASSERT_TRUE(Carga(0, r));

    // Four header items, because neither the format-2 rows nor the "Compras" row is read.
    ASSERT_EQ(r.GetCamposCabecera.Count(), 4);
    const TGetCampoCabecera& campo = r.GetCamposCabecera[0];
    EXPECT_EQ(campo.Columna, 5);
    EXPECT_EQ(campo.TipoObjeto, toCampo);
    EXPECT_EQ(campo.Ancho, 30);
    EXPECT_EQ(campo.Nombre, "Nombre");
    // For a field the name appears in both Nombre and ListaCamposCabecera, and TablaFuente lands
    // in ListaNombreFuente.
    EXPECT_EQ(campo.ListaCamposCabecera, "Nombre");
    EXPECT_EQ(campo.ListaNombreFuente, "TemCabVentas");
    EXPECT_EQ(campo.Coordenadas.Izquierda, 10);
    EXPECT_EQ(campo.Coordenadas.Arriba, 20);
    EXPECT_EQ(campo.Coordenadas.Derecha, 300);
    EXPECT_EQ(campo.Coordenadas.Abajo, 40);
    EXPECT_EQ(campo.EpsonAncho, eaComprimido);
    EXPECT_EQ(campo.EpsonEstilo, esNegrita);
    const TGetCampoCabecera& texto = r.GetCamposCabecera[1];
    EXPECT_EQ(texto.TipoObjeto, toTexto);
    EXPECT_EQ(texto.Textos, "FACTURA Nº");
    // A text item drops the row's "Euros" picture.
    EXPECT_EQ(texto.TipoPicture(), tpSinPicture);
    EXPECT_EQ(texto.Justificado, tjIzquierda);  // the row names none: its own wins over the picture's
    EXPECT_EQ(texto.Fuente.Name, "Arial");
    EXPECT_EQ(texto.Fuente.Size, 14);
    EXPECT_EQ(texto.Fuente.Color, 255);
    // "Negrita,Italica" is read as a comma-separated set of style flags.
    EXPECT_EQ(texto.Fuente.Style, TEstilosFuente(efNegrita | efItalica));
    const TGetCampoCabecera& cuadro = r.GetCamposCabecera[2];
    EXPECT_EQ(cuadro.TipoObjeto, toCuadro);
    EXPECT_EQ(cuadro.Coordenadas.PintaCuadro, tcRedondoConSombra);
    EXPECT_EQ(cuadro.Coordenadas.Lapiz, 3);
    EXPECT_EQ(cuadro.Coordenadas.Sombra, 2);
    // In the header the screen-only graphic keeps its kind and its file name in Textos.
    EXPECT_EQ(r.GetCamposCabecera[3].TipoObjeto, toGraficoSoloPantalla);
    EXPECT_EQ(r.GetCamposCabecera[3].Textos, "logo.bmp");

    ASSERT_EQ(r.GetCamposLinea.Count(), 4);
    const TGetCampoLinea& descripcion = r.GetCamposLinea[0];
    EXPECT_EQ(descripcion.ListaCamposLinea, "DENOMINACION");
    EXPECT_EQ(r.GetCamposLinea[1].Nombre, "Precio");
    EXPECT_EQ(r.GetCamposLinea[1].TipoPicture(), tpDecimal3);
    // Precio's own "Centro" wins over the justification its picture would give.
    EXPECT_EQ(r.GetCamposLinea[1].Justificado, tjCentro);
    EXPECT_EQ(r.GetCamposLinea[2].TipoPicture(), tpEuros);
    // The text "2" in Decimales becomes the number 2.
    EXPECT_EQ(r.GetCamposLinea[2].Decimales, 2);
    // Among lines the "Grafico" row is turned into a field, and its file name is dropped.
    EXPECT_EQ(r.GetCamposLinea[3].TipoObjeto, toCampo);
    EXPECT_EQ(r.GetCamposLinea[3].Textos, "");
    EXPECT_EQ(r.ColumnaLineaVirtual, 12);
    EXPECT_EQ(r.ColumnaLineaVirtualPixels, 120);
    EXPECT_EQ(r.AnchoLineaVirtual, 360);

    ASSERT_EQ(r.GetCamposPie.Count(), 2);  // the earlier item went
    EXPECT_EQ(r.GetCamposPie[0].TipoObjeto, toCuadro);
    EXPECT_EQ(r.GetCamposPie[0].Coordenadas.PintaCuadro, tcRectoConSombra);
    // Lapiz and Sombra of the footer box equal those of a default-built TCoordenadas, so the row's
    // 4 and 5 are not applied there.
    EXPECT_EQ(r.GetCamposPie[0].Coordenadas.Lapiz, TCoordenadas{}.Lapiz);
    EXPECT_EQ(r.GetCamposPie[0].Coordenadas.Sombra, TCoordenadas{}.Sombra);
    EXPECT_EQ(r.GetCamposPie[1].ListaCamposPie, "ImporteLetrasA");

    // Each Configuracion row carries its number in Ancho, while PapelImpresora takes its paper
    // from Texto.
    EXPECT_EQ(r.AltoPaginaPixels, 3300);
    EXPECT_EQ(r.LineasPagina, 72);
    EXPECT_EQ(r.Lineas1Cuerpo, 18);
    EXPECT_EQ(r.LineasUCuerpo, 55);
    EXPECT_EQ(r.ColumnasPagina, 96);
    EXPECT_EQ(r.PapelImpresora, piA5);
    EXPECT_EQ(r.Lineas1Pie, 61);  // no design item sets it

    // Options go to the data modules, not to r: three go to DMFactu, and Acumular goes to the
    // sales options' AcumularLV.
    EXPECT_EQ(DMFactu().IncluirAlbaranes.texto(), "Si");
    EXPECT_EQ(OpVentas().AcumularLV.texto(), "Articulo");
    EXPECT_EQ(DMFactu().OrdenarLineas.texto(), "Primario");
    EXPECT_EQ(DMFactu().ProteccionDatos.texto(), "Si");
    EXPECT_EQ(DMFactu().IncluirContenedores.texto(), "No");  // the design does not have it
}

// Both rows sit on Linea 1, so Columna orders them: "textos" at 8 first and "Denominacion" at 30
// last. The expected values are the last row's, with a width of 400 - 300 = 100. The mixed-case
// "Denominacion" sets the line just as "DENOMINACION" did above.
TEST_F(EmpresaDisenosTest, LaUltimaDescripcionFijaLaLineaVirtual) {
    Fila("Albaran", "Cabeceras", "Campo Tabla", {{"NombreCampo", "Nombre"}});
    Fila("Albaran", "Lineas", "Campo Tabla",
         {{"Linea", 1}, {"Columna", 30}, {"NombreCampo", "Denominacion"}, {"Izquierda", 300}, {"Derecha", 400}});
    Fila("Albaran", "Lineas", "Campo Tabla",
         {{"Linea", 1}, {"Columna", 8}, {"NombreCampo", "textos"}, {"Izquierda", 80}, {"Derecha", 280}});
    Fila("Albaran", "Pie", "Campo Tabla", {{"NombreCampo", "Total"}});
    TIBReportDocGet r;
    // Kind 1 reads the "Albaran" rows.
    ASSERT_TRUE(Carga(1, r));
    EXPECT_EQ(r.ColumnaLineaVirtual, 30);
    EXPECT_EQ(r.ColumnaLineaVirtualPixels, 300);
    EXPECT_EQ(r.AnchoLineaVirtual, 100);
}

TEST_F(EmpresaDisenosTest, PartesQueFaltan) {
    // Header and lines without footer: missing, with what was read kept and no page loaded.
    Fila("Factura", "Cabeceras", "Campo Tabla", {{"NombreCampo", "Nombre"}});
    Fila("Factura", "Lineas", "Campo Tabla", {{"NombreCampo", "Articulo"}});
    // This page row is not applied, because the footer is missing.
    Fila("Factura", "Configuracion", "AlturaPaginaFilas", {{"Ancho", 40}});
    TIBReportDocGet r;
    // The flag reports the design missing, yet the header and line items already read stay in r.
    EXPECT_FALSE(Carga(0, r));
    EXPECT_EQ(r.GetCamposCabecera.Count(), 1);
    EXPECT_EQ(r.GetCamposLinea.Count(), 1);
    EXPECT_EQ(r.LineasPagina, TIBReportDocGet{}.LineasPagina);

    // Header without lines: missing for every kind but cheques and promissory notes.
    Fila("Recibo", "Cabeceras", "Campo Tabla", {{"NombreCampo", "Nombre"}});
    Fila("Recibo", "Pie", "Campo Tabla", {{"NombreCampo", "Total"}});
    Fila("Talón", "Cabeceras", "Campo Tabla", {{"NombreCampo", "Importe"}});
    Fila("Talón", "Pie", "Campo Tabla", {{"NombreCampo", "Total"}});
    // For kind 4 the missing lines make the design missing, and its footer is not read.
    EXPECT_FALSE(Carga(4, r));
    EXPECT_EQ(r.GetCamposPie.Count(), 0);
    // Kind 8 accepts a design with no lines and loads its footer.
    EXPECT_TRUE(Carga(8, r));
    EXPECT_EQ(r.GetCamposLinea.Count(), 0);
    EXPECT_EQ(r.GetCamposPie.Count(), 1);

    // No header: nothing at all; a kind without a name finds no design.
    EXPECT_FALSE(Carga(2, r));
    EXPECT_EQ(r.GetCamposCabecera.Count(), 0);
    // None of these kinds finds a design, even though rows for several documents exist.
    for (quint8 sinNombre : {6, 7, 10, 13, 21, 255}) EXPECT_FALSE(Carga(sinNombre, r)) << int(sinNombre);
}

TEST_F(EmpresaDisenosTest, TiposQueCompartenDiseno) {
    // Kind 3 is the invoice design, page items included.
    Minimo("Factura");
    Fila("Factura", "Configuracion", "AnchuraColumnas", {{"Ancho", 132}});
    TIBReportDocGet r;
    // Kind 3 reads the "Factura" rows, and the 132 columns show that its page items are read too.
    ASSERT_TRUE(Carga(3, r));
    EXPECT_EQ(r.ColumnasPagina, 132);
}

TEST_F(EmpresaDisenosTest, TextoDeTicketSegunElPeriodo) {
    Fila("Ticket", "Cabeceras", "Texto", {{"Linea", 1}, {"Texto", "Ticket de venta"}});
    Fila("Ticket", "Cabeceras", "Texto", {{"Linea", 2}, {"Texto", "TICKET Nº"}});
    Fila("Ticket", "Cabeceras", "Campo Tabla", {{"Linea", 3}, {"NombreCampo", "Ticket"}});
    Fila("Ticket", "Lineas", "Texto", {{"Texto", "Ticket"}});
    Fila("Ticket", "Pie", "Campo Tabla", {{"NombreCampo", "Total"}});
    // Periods 2026 and 2050 keep the stored words. For 2051, "Ticket" and "TICKET" in the two
    // header texts become "Factura" and "FACTURA".
    const struct {
        const char* periodo;
        const char* primero;
        const char* segundo;
    } casos[] = {{"2026", "Ticket de venta", "TICKET Nº"},
                 {"2050", "Ticket de venta", "TICKET Nº"},
                 {"2051", "Factura de venta", "FACTURA Nº"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.periodo);
        // TAp().Periodo is shared state read during the load, so it is set before each load.
        TAp().Periodo = c.periodo;
        TIBReportDocGet r;
        ASSERT_TRUE(Carga(5, r));
        EXPECT_EQ(r.GetCamposCabecera[0].Textos, c.primero);
        EXPECT_EQ(r.GetCamposCabecera[1].Textos, c.segundo);
        // The field named "Ticket" keeps its name; only texts are rewritten.
        EXPECT_EQ(r.GetCamposCabecera[2].Nombre, "Ticket");
        EXPECT_EQ(r.GetCamposLinea[0].Textos, "Ticket");  // only header texts change
    }
}

TEST_F(EmpresaDisenosTest, LasOpcionesQuedanHastaQueOtroDisenoLasTenga) {
    Minimo("Factura");
    // The stored text is longer than 30 characters. AcumularLV keeps the first 30, trailing space
    // included.
    Fila("Factura", "Configuracion", "Acumular", {{"Texto", "Referencia con un texto largo de mas de treinta"}});
    Fila("Factura", "Configuracion", "IncluirContenedores", {{"Texto", "Si"}});
    Minimo("Albaran");
    Fila("Albaran", "Configuracion", "OrdenarLineas", {{"Texto", "Articulo"}});
    // Page and option items of a kind the option loading does not know are not read as options.
    Minimo("Talón");
    Fila("Talón", "Configuracion", "IncluirContenedores", {{"Texto", "No"}});
    Fila("Talón", "Configuracion", "AlturaPaginaFilas", {{"Ancho", 20}});

    TIBReportDocGet r;
    ASSERT_TRUE(Carga(0, r));
    EXPECT_EQ(OpVentas().AcumularLV.texto(), "Referencia con un texto largo ");
    // The "Albaran" design has no Acumular, so the value from the invoice load stays, while its
    // OrdenarLineas replaces the option.
    ASSERT_TRUE(Carga(1, r));
    EXPECT_EQ(OpVentas().AcumularLV.texto(), "Referencia con un texto largo ");
    EXPECT_EQ(DMFactu().OrdenarLineas.texto(), "Articulo");
    // Kind 8 applies the "Talón" page height but not its IncluirContenedores "No", so the
    // invoice's "Si" remains.
    ASSERT_TRUE(Carga(8, r));
    EXPECT_EQ(r.LineasPagina, 20);
    EXPECT_EQ(DMFactu().IncluirContenedores.texto(), "Si");
}

TEST_F(EmpresaDisenosTest, AsignaComponenteCabeceraPorNombreExacto) {
    // Header items come in Linea order: Nif from TemCliente, Total from TemCabVentas, then Nombre
    // from TemCliente.
    Fila("Pedido", "Cabeceras", "Campo Tabla", {{"Linea", 1}, {"TablaFuente", "TemCliente"}, {"NombreCampo", "Nif"}});
    Fila("Pedido", "Cabeceras", "Campo Tabla",
         {{"Linea", 2}, {"TablaFuente", "TemCabVentas"}, {"NombreCampo", "Total"}});
    Fila("Pedido", "Cabeceras", "Campo Tabla",
         {{"Linea", 3}, {"TablaFuente", "TemCliente"}, {"NombreCampo", "Nombre"}});
    Fila("Pedido", "Lineas", "Campo Tabla", {{"NombreCampo", "Articulo"}});
    Fila("Pedido", "Pie", "Campo Tabla", {{"NombreCampo", "Total"}});
    TIBReportDocGet r;
    ASSERT_TRUE(Carga(2, r));

    fb::DataSet otro;
    otro.setObjectName("temcliente");  // differs only in letter case
    FuenteDatos fuenteOtra;
    fuenteOtra.setDataSet(&otro);
    // The table name is compared with the dataset's object name case-sensitively, so "temcliente"
    // ties no item.
    DMFactu().AsignaComponenteCabecera(fuenteOtra, r);
    for (const auto& c : r.GetCamposCabecera) EXPECT_EQ(c->ListaFuente, nullptr);

    fb::DataSet cliente;
    cliente.setObjectName("TemCliente");
    FuenteDatos fuente;
    fuente.setDataSet(&cliente);
    // Only items whose ListaNombreFuente equals "TemCliente" get a pointer to fuente; the Total
    // item stays null.
    DMFactu().AsignaComponenteCabecera(fuente, r);
    EXPECT_EQ(r.GetCamposCabecera[0].ListaFuente, &fuente);
    EXPECT_EQ(r.GetCamposCabecera[1].ListaFuente, nullptr);
    EXPECT_EQ(r.GetCamposCabecera[2].ListaFuente, &fuente);

    // With no header items it does nothing.
    TIBReportDocGet vacio;
    EXPECT_NO_THROW(DMFactu().AsignaComponenteCabecera(fuente, vacio));
}

}  // namespace
