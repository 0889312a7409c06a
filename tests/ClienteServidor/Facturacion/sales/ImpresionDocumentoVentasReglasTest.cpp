// The field answers of the sales document print on a company copy, each over a print row made to
// measure: header fields (delivery-address fallbacks, cash customer, table name), the
// data-protection notice, line fields (free text, languages, pieces, tiles) and footer fields
// (masked account, rates of classes without VAT, unit sums of a document with no number), and the
// switches of the printing forms that differ from the screen.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/sales/ImpresionDocumentoVentas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/print/TIBReportDocGet.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaImpresionReglas : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        impresion = std::make_unique<ImpresionDocumentoVentas>(r);
        OpVentas().CtaTpvCV = QStringLiteral("430000099");
        for (auto* o : {&OpVentas().ReferenciaClienteCV, &OpVentas().PrecioPiezaLV, &OpVentas().AzulejoCV,
                        &OpVentas().PantallaTactilCV, &OpVentas().AridosCV})
            *o = QStringLiteral("No");
    }
    void TearDown() override {
        for (TIBDataGet* d : {&DMFactu().FTemCabVentas, &DMFactu().FTemLinVentas}) {
            d->close();
            if (d->transaction() && d->transaction()->active()) d->transaction()->commit();
        }
        impresion.reset();
        ConModulosEmpresa::TearDown();
    }

    // The print row of the dataset: one row of the given columns ("'texto' as Campo, 1 as Otro").
    static void Fila(TIBDataGet& d, const QString& columnas) {
        d.close();
        d.selectSql = QStringList{"select " + columnas + " from rdb$database"};
        d.open();
    }
    QVariant Cabecera(const QString& campo) {
        QVariant v;
        impresion->AlPintarCabecera(campo.toUpper(), v);
        return v;
    }
    QVariant Linea(const QString& campo) {
        QVariant v;
        impresion->AlPintarLineas(campo.toUpper(), v);
        return v;
    }
    QVariant Pie(const QString& campo, const QVariant& inicial = QVariant()) {
        QVariant v = inicial;
        impresion->AlPintarPie(campo.toUpper(), v);
        return v;
    }

    TIBReportDocGet r;
    std::unique_ptr<ImpresionDocumentoVentas> impresion;
};

// Without a delivery address the customer's own prints once, in the delivery block; a design
// without the delivery field keeps the customer's block.
TEST_F(EmpresaImpresionReglas, CabeceraDireccionDeEnvio) {
    const QString comunes =
        "'430000001' as Cliente, '' as Ticket, 'Talleres Paco' as Denominacion, "
        "'C/ Mayor 1' as Direccion, '  28001 Madrid  ' as PoblacionPostal, 'Madrid' as Provincia, 7 as "
        "Documento, 0 as Shipper, 0 as Consignee, ";
    Fila(DMFactu().FTemCabVentas, comunes +
                                      "'' as DenominacionEnvio, '' as DireccionEnvio, '' as PoblacionEnvio, '' "
                                      "as OtroEnvio");
    for (const char* n : {"DenominacionEnvio", "DireccionEnvio"}) r.GetCamposCabecera.Add().Nombre = n;
    struct Caso {
        const char* campo;
        QVariant esperado;
    };
    for (const Caso& c : {Caso{"DenominacionEnvio", "Talleres Paco"}, Caso{"Denominacion", ""},
                          Caso{"DireccionEnvio", "C/ Mayor 1"}, Caso{"Direccion", ""},
                          // The design has no PoblacionEnvio: the customer's town stays, trimmed.
                          Caso{"PoblacionEnvio", "28001 Madrid"}, Caso{"PoblacionPostal", "28001 Madrid"},
                          Caso{"OtroEnvio", "Madrid"}, Caso{"Provincia", QVariant()}}) {
        SCOPED_TRACE(c.campo);
        EXPECT_EQ(Cabecera(c.campo), c.esperado);
    }

    // With a delivery address both blocks print their own.
    Fila(DMFactu().FTemCabVentas, comunes +
                                      "'Obra Norte' as DenominacionEnvio, 'Camino 2' as DireccionEnvio, '' as "
                                      "PoblacionEnvio, '' as OtroEnvio");
    EXPECT_FALSE(Cabecera("DenominacionEnvio").isValid());
    EXPECT_FALSE(Cabecera("Denominacion").isValid());
    EXPECT_FALSE(Cabecera("Direccion").isValid());
}

// The cash customer's own data replaces the header's, unless the document is a ticket; its NIF
// decides the data-protection notice as any customer's does.
TEST_F(EmpresaImpresionReglas, ContadoYProteccionDeDatos) {
    TDMProcesos::TDatosContado d;
    d.Documento = 7;
    d.Tipo = "N";
    d.Nif = "X1234567L";
    d.Denominacion = "Juan Comprador";
    DMProcesos().GrabaContado(d);
    const QString fila = "'430000099' as Cliente, 'Clientes Contado' as Denominacion, 'B1234' as Nif, 7 as Documento, ";
    Fila(DMFactu().FTemCabVentas, fila + "'' as Ticket");
    EXPECT_EQ(Cabecera("Denominacion"), "Juan Comprador");
    EXPECT_EQ(Cabecera("Nif"), "X1234567L");
    Fila(DMFactu().FTemCabVentas, fila + "'T00001' as Ticket");
    EXPECT_FALSE(Cabecera("Denominacion").isValid());

    DMFactu().ProteccionDatos = QStringLiteral("Si");
    impresion->AlProteccionDatos();
    EXPECT_TRUE(r.ImprimeProteccion) << "contado con NIF X";

    struct Caso {
        const char* nif;
        bool particular;
    };
    for (const Caso& c : {Caso{"12345678Z", true}, Caso{"x1234567L", true}, Caso{"01234567A", false},
                          Caso{"B12345678", false}, Caso{"", false}}) {
        SCOPED_TRACE(c.nif);
        EXPECT_EQ(ImpresionDocumentoVentas::NifParticular(c.nif), c.particular);
        Fila(DMFactu().FTemCabVentas, QString("'430000001' as Cliente, '%1' as Nif, 8 as Documento").arg(c.nif));
        r.ImprimeProteccion = false;
        impresion->AlProteccionDatos();
        EXPECT_EQ(r.ImprimeProteccion, c.particular);
    }
    DMFactu().ProteccionDatos = QStringLiteral("No");
    r.ImprimeProteccion = false;
    impresion->AlProteccionDatos();
    EXPECT_FALSE(r.ImprimeProteccion);
}

// The table's name is the seventh piece of its item, read by the two-digit table number.
TEST_F(EmpresaImpresionReglas, NombreMesa) {
    empresa.ejecuta(
        "insert into Configuracion (CodigoItem, ValorItem) values ('MESATACTIL07', '1,2,3,4,5,6, Terraza ')");
    empresa.ejecuta("insert into Configuracion (CodigoItem, ValorItem) values ('MESATACTIL12', '1,2,3,4,5,6,Salon')");
    empresa.ejecuta("insert into Configuracion (CodigoItem, ValorItem) values ('MESATACTIL03', '1,2,3,4,5,6,  ,8')");
    empresa.ejecuta("insert into Configuracion (CodigoItem, ValorItem) values ('MESATACTIL04', '1,2,3')");
    EXPECT_EQ(ImpresionDocumentoVentas::NombreMesa(7), "Terraza");
    EXPECT_EQ(ImpresionDocumentoVentas::NombreMesa(12), "Salon");
    EXPECT_EQ(ImpresionDocumentoVentas::NombreMesa(3), "BARRA");
    EXPECT_EQ(ImpresionDocumentoVentas::NombreMesa(4), "BARRA");
    EXPECT_EQ(ImpresionDocumentoVentas::NombreMesa(9), "BARRA");
    // The print header carries the number under NombreMesa.
    Fila(DMFactu().FTemCabVentas, "'430000001' as Cliente, 7 as NombreMesa, 1 as Documento");
    EXPECT_EQ(Cabecera("NombreMesa"), "Terraza");
}

// Free-text lines, languages, pieces and tiles.
TEST_F(EmpresaImpresionReglas, CamposDeLinea) {
    empresa.ejecuta(
        "insert into Articulos (CodigoArticulos, Denominacion, DenIngles, DenFrances) values ('ART1', "
        "'Tornillo', 'Screw', 'Vis')");
    const auto linea = [](const QString& articulo, const QString& denominacion, const QString& textos, int idioma) {
        Fila(DMFactu().FTemLinVentas,
             QString(
                 "'%1' as Articulo, '%2' as Denominacion, '%3' as Textos, %4 as Idioma, 5 as Unidades, 12 as Piezas, "
                 "2.5 as Precio, 0.75 as PrecioPieza, 3 as UnidadesA, 5 as TotalUnidades, 'Kgs.' as Factor")
                 .arg(articulo, denominacion, textos)
                 .arg(idioma));
    };
    linea("$", "Varios", "Portes del pedido", 0);
    EXPECT_EQ(Linea("Denominacion"), "Portes del pedido");
    EXPECT_EQ(Linea("Articulo"), "");
    linea("$", "Varios $", "", 0);
    EXPECT_EQ(Linea("Denominacion"), "");

    struct Idioma {
        int idioma;
        QVariant esperado;
    };
    for (const Idioma& c : {Idioma{1, "Screw"}, Idioma{2, "Vis"}, Idioma{3, QVariant()}, Idioma{0, QVariant()}}) {
        SCOPED_TRACE(c.idioma);
        linea("ART1", "Tornillo", "", c.idioma);
        EXPECT_EQ(Linea("Denominacion"), c.esperado);
        EXPECT_TRUE(mensajes->textos().isEmpty());
    }
    // The size and tone replace the translated name.
    impresion->ColorLV = true;
    linea("ART1", "Tornillo", "", 1);
    EXPECT_EQ(Linea("Denominacion"), "Tornillo 3 X 0 ");
    impresion->ColorLV = false;

    OpVentas().PrecioPiezaLV = QStringLiteral("Si");
    EXPECT_EQ(Linea("Unidades"), 12.0);
    EXPECT_EQ(Linea("Precio"), 0.75);
    EXPECT_EQ(Linea("TotalUnidades"), 0.0);  // a zero: the picture leaves it blank
    OpVentas().PrecioPiezaLV = QStringLiteral("No");

    OpVentas().AzulejoCV = QStringLiteral("Si");
    EXPECT_EQ(Linea("Kilos"), 5.0);
    EXPECT_EQ(Linea("Otros"), 5.0);
    EXPECT_EQ(Linea("Metros"), 0.0);
    EXPECT_EQ(Linea("Piezas1"), 0.0);
}

// The switches of the printing forms, each against the screen's setting: the language from the
// customer (header) or from the line, PoblacionPostal trimmed or as the column holds it.
TEST_F(EmpresaImpresionReglas, ReglasDeLasVariantes) {
    empresa.ejecuta(
        "insert into Articulos (CodigoArticulos, Denominacion, DenIngles) values ('ART1', 'Tornillo', 'Screw')");
    Fila(DMFactu().FTemCabVentas, "'430000001' as Cliente, '' as Ticket, '  28001 Madrid  ' as PoblacionPostal, "
                                  "'Calle' as PoblacionEnvio, 1 as Idioma, 7 as Documento");
    Fila(DMFactu().FTemLinVentas, "'ART1' as Articulo, 'Tornillo' as Denominacion, '' as Textos, 0 as Idioma");
    struct Caso {
        bool variante;
        QVariant idioma, poblacion;
    };
    for (const Caso& c : {Caso{false, QVariant(), "28001 Madrid"}, Caso{true, "Screw", QVariant()}}) {
        SCOPED_TRACE(c.variante);
        impresion->Reglas.IdiomaCabecera = c.variante;
        impresion->Reglas.PoblacionPostalRecortada = !c.variante;
        EXPECT_EQ(Linea("Denominacion"), c.idioma);
        EXPECT_EQ(Cabecera("PoblacionPostal"), c.poblacion);
    }
    // A customer in Spanish keeps the line's own language out.
    Fila(DMFactu().FTemLinVentas, "'ART1' as Articulo, 'Tornillo' as Denominacion, '' as Textos, 1 as Idioma");
    Fila(DMFactu().FTemCabVentas, "'430000001' as Cliente, 0 as Idioma, 7 as Documento");
    impresion->Reglas.IdiomaCabecera = true;
    EXPECT_EQ(Linea("Denominacion"), QVariant());
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();
}

// Footer: the account masked, a class without VAT prints no rate, sums of a document without
// numbers are 0, the 2012 texts.
TEST_F(EmpresaImpresionReglas, CamposDePie) {
    Fila(DMFactu().FTemCabVentas,
         "'' as Factura, '' as Albaran, '20850001123456789012' as CuentaBanco, 21 as Iva1, 0 as "
         "Iva2, 7 as Documento, 0 as ReferenciaCliente, '' as FechaFra");
    EXPECT_EQ(Pie("CuentaBanco", "20850001123456789012"), "20850***12");
    EXPECT_EQ(Pie("TantoIva1", 21.0), 21.0);
    EXPECT_EQ(Pie("TantoIva2", 10.0), 0.0);
    EXPECT_EQ(Pie("SumaKilos", 7.0), 0.0);
    EXPECT_EQ(Pie("TotalCertificacion", "x"), "");
    EXPECT_EQ(ImpresionDocumentoVentas::CuentaEnmascarada(""), "");

    EXPECT_EQ(ImpresionDocumentoVentas::TextoTramo("16%", 2), "18%");
    EXPECT_EQ(ImpresionDocumentoVentas::TextoTramo("7%", 2), "8%");
    EXPECT_EQ(ImpresionDocumentoVentas::TextoTramo("IVA 16%", 2), "IVA 16%");
    EXPECT_EQ(ImpresionDocumentoVentas::TextoTramo("16%", 1), "16%");
}

}  // namespace
