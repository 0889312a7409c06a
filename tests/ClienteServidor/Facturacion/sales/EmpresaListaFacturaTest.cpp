// The list-form invoice on a company copy: one header over the invoice's delivery notes, the
// lines of all of them grouped per note in note order, empty and hidden lines left out, the
// company from Configuracion, the stored design of a high format kept aside, the preview and its
// PDF; and the ordinary print of a format above 20 reaching it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <stdexcept>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/sales/ComandosVentasPantalla.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ListaFacturaVentas.h"
#include "ClienteServidor/Facturacion/sales/TLDOCUMENTOVENTA.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TLienzo.h"
#include "IBObjetos/print/TREPORTPANTALLA.h"
#include "IBObjetos/print/TVistaPrevia.h"
#include "tests/ClienteServidor/Facturacion/sales/DocumentoVentasPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/HerramientasPdf.h"

namespace {

class EmpresaListaFactura : public pruebas::ConDocumentoVentas {
protected:
    void SetUp() override {
        ConDocumentoVentas::SetUp();
        auto m = std::make_unique<core::RegistroMensajes>();
        mensajes = m.get();
        core::ServicioMensajes::instala(std::move(m));
        EntornoImpresion::reinicia();
        OpVentas().FormaPagoCV = QStringLiteral("No");
        Item("NombreEmpresa", "Cerámicas del Levante SL");
        Item("DireccionEmpresa", "Calle Mayor 12");
        Item("PostalEmpresa", "12001");
        Item("PoblacionEmpresa", "Castellón");
        Item("TelefonoEmpresa", "964000000");
        Item("NifEmpresa", "B12345678");
        empresa.ejecuta("insert into FormasPago( CodigoFormasPago, Denominacion, MedioPago ) values( 2, 'Giro 30', "
                        "'Recibo' )");
        InsertaCliente(7, "Azulejos Siete SL");
        for (int i = 1; i <= 6; ++i) InsertaArticulo(QString("AZ0%1").arg(i), "Azulejo", 10);
        empresa.ejecuta("update Cuentas set Nif = 'A11111111' where Codigo = 7");
        // Invoice A00001 gathers three notes, written out of note order; A00002 is another invoice.
        Cabecera(6003, "B00003", "A00001", "2026-03-09");
        Cabecera(6001, "B00001", "A00001", "2026-03-05");
        Cabecera(6002, "B00002", "A00001", "2026-03-07");
        Cabecera(6004, "B00004", "A00002", "2026-03-10");
        Linea(6001, 2, "AZ02", "Azulejo blanco 20x20", "", 100);
        Linea(6001, 1, "AZ01", "Azulejo gris 30x30", "", 50);
        Linea(6002, 3, "", "", "", 0);                              // neither amount nor text: out
        Linea(6002, 4, "", "", "Entrega en obra", 0);               // text only: in
        Linea(6002, 5, "AZ03", "Rodapie oculto", "", 30, "No");     // hidden: out
        Linea(6002, 6, "AZ04", "Cenefa decorada", "", 25);
        Linea(6003, 7, "AZ05", "Listelo dorado", "", 12.5);
        Linea(6004, 8, "AZ06", "De otra factura", "", 99);
        for (const auto& [d, total] : {std::pair{6001, 181.5}, std::pair{6002, 30.25}, std::pair{6003, 15.125},
                                       std::pair{6004, 119.79}})
            empresa.ejecuta(QString("update or insert into TotVentas( Documento, Totales, Liquido ) values( %1, %2, %2 )")
                                .arg(d)
                                .arg(total));
    }
    void TearDown() override {
        EntornoImpresion::reinicia();
        ConDocumentoVentas::TearDown();
    }

    void Item(const char* codigo, const char* valor) {
        // The item is read whoever's it is: the template's own rows go first.
        empresa.ejecuta(QString("delete from Configuracion where Upper( CodigoItem ) = Upper( '%1' )")
                            .arg(QString::fromUtf8(codigo)));
        empresa.ejecuta(QString("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', '%1', "
                                "'%2')")
                            .arg(QString::fromUtf8(codigo), QString::fromUtf8(valor)));
    }
    void Cabecera(int doc, const QString& albaran, const QString& factura, const QString& fecha) {
        InsertaCabecera(doc, albaran, factura, 7);
        empresa.ejecuta(QString("update CabVentas set FormaPago = 2, FechaFra = '%1', FechaAlb = '%1' where "
                                "Documento = %2")
                            .arg(fecha)
                            .arg(doc));
    }
    void Linea(int doc, int primario, const QString& articulo, const QString& nombre, const QString& texto,
               double importe, const QString& visible = "Si") {
        const auto t = [](const QString& s) { return s.isEmpty() ? QStringLiteral("null") : "'" + s + "'"; };
        empresa.ejecuta(QString("insert into LinVentas (Primario, Documento, Periodo, Articulo, Denominacion, Texto, "
                                "Unidades, TotalUnidades, Precio, Importe, Iva, TipoIva, Visible) values (%1, %2, '%3', "
                                "%4, %5, %6, %7, %7, %8, %8, 21, '2', '%9')")
                            .arg(primario)
                            .arg(doc)
                            .arg(TAp().Periodo, t(articulo), t(nombre), t(texto))
                            .arg(importe ? 1 : 0)
                            .arg(importe)
                            .arg(visible));
    }

    // The pages as a PDF, read back as text.
    QString TextoPdf(const TDocumentoImpreso& paginas, const QString& nombre) {
        const QString pdf = QDir(carpeta.path()).filePath(nombre + ".pdf");
        QString error;
        EXPECT_TRUE(paginas.EscribePdf(pdf, &error)) << error.toStdString();
        return pruebas::PdfATexto(pdf, true);
    }
    // The text lines of the PDF that carry any of the words, in page order.
    static QStringList Filas(const QString& texto, const QStringList& palabras) {
        QStringList filas;
        for (const QString& l : texto.split('\n'))
            for (const QString& p : palabras)
                if (l.contains(p)) {
                    filas << l.simplified();
                    break;
                }
        return filas;
    }

    core::RegistroMensajes* mensajes = nullptr;
    QTemporaryDir carpeta;
};

// One header for the three notes (sums over them), the lines of all three in note order and line
// order, the empty line and the hidden one left out, the company from Configuracion and TOTAL.
TEST_F(EmpresaListaFactura, UnaCabeceraYLasLineasDeSusAlbaranes) {
    TLDOCUMENTOVENTA lista;
    lista.PreparaFactura("A00001", TAp().Periodo);
    const DatosListaFactura& d = lista.Datos();
    EXPECT_EQ(d.Cabecera.Factura, "A00001");
    EXPECT_EQ(d.Cabecera.Documento, 6003);
    EXPECT_EQ(d.Cabecera.Albaran, "B00003");
    EXPECT_EQ(d.Cabecera.Denominacion, "Cliente 7");
    EXPECT_EQ(d.Cabecera.Nif, "A11111111");
    EXPECT_EQ(d.Cabecera.NombreFormaPago, "Giro 30");
    EXPECT_NEAR(d.Cabecera.Totales, 226.875, 1e-6);
    QStringList lineas;
    for (const LineaListaFactura& l : d.Lineas) lineas << l.Albaran + " " + (l.Articulo.isEmpty() ? l.Texto : l.Articulo);
    EXPECT_EQ(lineas, (QStringList{"B00001 AZ01", "B00001 AZ02", "B00002 Entrega en obra", "B00002 AZ04",
                                   "B00003 AZ05"}));
    EXPECT_EQ(d.Empresa.Nombre, "Cerámicas del Levante SL");
    EXPECT_EQ(d.Empresa.Telefono, "Teléfono: 964000000");
    EXPECT_EQ(d.Empresa.PostalPoblacion, "12001 Castellón");

    lista.PreparaInforme();
    ASSERT_EQ(lista.GDocumentoVenta().PageCount(), 1);
    // The page as a picture, for a look.
    QDir().mkpath(pruebas::CarpetaCapturas());
    lista.GDocumentoVenta().Imagen(0, 150).save(QDir(pruebas::CarpetaCapturas()).filePath("ListaFacturaPagina.png"));
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    const QString texto = TextoPdf(lista.GDocumentoVenta(), "Lista");
    EXPECT_TRUE(texto.contains("Cerámicas del Levante SL")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("A11111111"));
    for (const char* titulo : {"Articulo", "Descripción", "Precio", "Dto.", "Importe", "Unid.", "Página"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(titulo))) << titulo;
    EXPECT_FALSE(texto.contains("Rodapie oculto"));
    EXPECT_FALSE(texto.contains("De otra factura"));
    // Groups in note order, each with its lines and its subtotal, then the total.
    const QStringList filas = Filas(texto, {"Albarán:", "AZ0", "Entrega en obra", "TOTAL"});
    ASSERT_EQ(filas.size(), 9) << filas.join('\n').toStdString();
    EXPECT_TRUE(filas[0].contains("B00001") && filas[0].contains("05/03/2026")) << filas[0].toStdString();
    EXPECT_TRUE(filas[1].startsWith("AZ01 Azulejo gris 30x30") && filas[1].endsWith("50,00")) << filas[1].toStdString();
    EXPECT_TRUE(filas[2].startsWith("AZ02"));
    EXPECT_TRUE(filas[3].contains("B00002"));
    EXPECT_EQ(filas[4], "Entrega en obra");
    EXPECT_TRUE(filas[5].startsWith("AZ04"));
    EXPECT_TRUE(filas[6].contains("B00003"));
    EXPECT_TRUE(filas[7].startsWith("AZ05"));
    EXPECT_EQ(filas[8], "TOTAL 226,88");
    // Each note's subtotal stands alone on its row.
    QStringList subtotales;
    for (const QString& l : texto.split('\n'))
        if (QRegularExpression(QStringLiteral("^\\s+[0-9.]+,\\d\\d\\s*$")).match(l).hasMatch()) subtotales << l.trimmed();
    EXPECT_EQ(subtotales, (QStringList{"150,00", "25,00", "12,50"}));
}

// A stored design of a high format cannot be read: found, logged, and the built-in one prints.
// No document with the number: the user's message, nothing prepared.
TEST_F(EmpresaListaFactura, DisenoGuardadoYFacturaInexistente) {
    empresa.ejecuta("insert into DisenosDocumentos( Primario, Genero, Documento, Formato, FastReport ) values( 9001, "
                    "'Ventas', 'Factura', 25, 'xyz' )");
    TLDOCUMENTOVENTA lista;
    EXPECT_TRUE(lista.CargaDisenoFastReport("Ventas", "Factura", 25));
    EXPECT_FALSE(lista.CargaDisenoFastReport("Ventas", "Factura", 26));
    EXPECT_FALSE(lista.CargaDisenoFastReport("Ventas", "Albaran", 25));
    lista.PreparaFactura("A00002", TAp().Periodo);
    lista.PreparaInforme();
    EXPECT_EQ(lista.GDocumentoVenta().PageCount(), 1);
    EXPECT_TRUE(lista.GDocumentoVenta().Pagina(0).Textos().contains("De otra factura"));

    // A quote in the number travels as a value, not as SQL.
    for (const char* numero : {"A00009", "A0'1"}) {
        try {
            lista.PreparaFactura(QString::fromLatin1(numero), TAp().Periodo);
            ADD_FAILURE() << "sin error para " << numero;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), ListaFacturaVentas::TextoSinDocumentos(numero));
        }
    }
}

// Many lines run onto more pages, each with the page header and its number.
TEST_F(EmpresaListaFactura, VariasPaginasNumeradas) {
    for (int i = 0; i < 70; ++i) Linea(6003, 100 + i, "AZ05", QString("Pieza %1").arg(i), "", 1);
    TLDOCUMENTOVENTA lista;
    lista.PreparaFactura("A00001", TAp().Periodo);
    lista.PreparaInforme();
    const TDocumentoImpreso& p = lista.GDocumentoVenta();
    ASSERT_GE(p.PageCount(), 2);
    for (int i = 0; i < p.PageCount(); ++i) {
        const QStringList t = p.Pagina(i).Textos();
        EXPECT_TRUE(t.contains("Descripción")) << i;
        EXPECT_TRUE(t.contains(QString::number(i + 1))) << i;
        EXPECT_EQ(t.contains("TOTAL"), i == p.PageCount() - 1) << i;
    }
    // No line lost between pages.
    int piezas = 0;
    for (int i = 0; i < p.PageCount(); ++i)
        for (const QString& t : p.Pagina(i).Textos()) piezas += t.startsWith("Pieza ");
    EXPECT_EQ(piezas, 70);
}

// The ordinary print of an invoice whose format is 25 prepares the list form and shows it in the
// preview; the preview's PDF button writes the pages to the file the user names.
TEST_F(EmpresaListaFactura, ImpresionOrdinariaDeFormato25) {
    empresa.ejecuta("update Cuentas set FormatoFactura = '25' where Codigo = 7");
    CreaFormulario();
    Abre("A00001");
    RegistroFormularios::Temporal registro("TLDOCUMENTOVENTA",
                                           [](QWidget* padre) -> QWidget* { return new TLDOCUMENTOVENTA(padre); });
    const QString pdf = QDir(carpeta.path()).filePath("Guardada");
    int vistas = 0;
    QStringList textos;
    EntornoImp().PideFichero = [&](const QString&, const QString&, const QString&) { return pdf; };
    EntornoImp().MuestraVentana = [&](QDialog& v) {
        ++vistas;
        auto* vista = qobject_cast<TREPORTPANTALLA*>(&v);
        ASSERT_NE(vista, nullptr);
        ASSERT_EQ(vista->QrPrever->PageCount(), 1);
        textos = vista->QrPrever->Documento().Pagina(0).Textos();
        pruebas::Captura(*vista, "ListaFacturaVista");
        auto* boton = vista->findChild<QToolButton*>("SPdf");
        ASSERT_NE(boton, nullptr);
        boton->click();
    };
    f().Comandos().ImprimeDocumento(0);
    EXPECT_EQ(vistas, 1);
    EXPECT_TRUE(textos.contains("Listelo dorado")) << textos.join('|').toStdString();
    EXPECT_TRUE(textos.contains("Cerámicas del Levante SL"));
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();
    ASSERT_TRUE(QFile::exists(pdf + ".pdf"));
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    EXPECT_TRUE(pruebas::PdfATexto(pdf + ".pdf", true).contains("Entrega en obra"));
}

}  // namespace
