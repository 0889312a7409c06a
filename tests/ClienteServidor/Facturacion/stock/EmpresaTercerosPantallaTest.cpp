// The goods-out screen and its listing form on a company copy, driven through their grids and
// methods: a new document numbered from its series letter, its lines checked and keyed, the
// returns of a whole document, the cut of lines, Escape on each grid, the Enter defaults of the
// listing's ranges, and pictures of both forms.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProdu.h"
#include "ClienteServidor/Facturacion/negocio/stock/ImpresionTerceros.h"
#include "ClienteServidor/Facturacion/negocio/compras/ListadoLotesSoloCompras.h"
#include "ClienteServidor/Facturacion/negocio/stock/SalidasTerceros.h"
#include "ClienteServidor/Facturacion/stock/ListaSoloCompras.h"
#include "ClienteServidor/Facturacion/stock/PaginaNumerosSerie.h"
#include "ClienteServidor/Facturacion/stock/THTERCEROS.h"
#include "ClienteServidor/Facturacion/stock/TLSALIDASTERCEROS.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TRolePDF.h"
#include "IBObjetos/ui/TBuscar.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ModulosPrueba.h"
#include "tests/support/RejillaPrueba.h"

namespace {

using S = SalidasTerceros;

// Fixture with supplier 7, customer 3, articles AZ01 to AZ03 and the wildcard article "$". Ventana
// opens the goods-out screen and Documento keys a three-line document through its grids.
class EmpresaTercerosPantalla : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        empresa.ejecuta(
            "insert into Cuentas( CodigoCuentas, Codigo, Denominacion ) values( '400000007', 7, 'Talleres Siete' )");
        empresa.ejecuta(
            "insert into Cuentas( CodigoCuentas, Codigo, Denominacion ) values( '430000003', 3, 'Cliente Tres' )");
        for (const char* a : {"AZ01", "AZ02", "AZ03"})
            empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Periodo ) values( '%1', "
                                    "'Azulejo %1', '%2' )")
                                .arg(QLatin1String(a), periodo));
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion, Periodo ) values( '$', 'Varios', '" +
                        periodo + "' )");
        // The generators start at 100 and 1000, so the first header and line numbers are 101 and
        // 1001, as the first test expects.
        empresa.ejecuta("set generator GeCabTerceros to 100");
        empresa.ejecuta("set generator GeLinTerceros to 1000");
        // Cleared so the screen opens without a chosen Salida; CabecerasPorPaginas sets one.
        DMProdu().SalidaBusqueda.clear();
    }
    void TearDown() override {
        // The QPointer is null when the window has already deleted itself, as in the Escape test,
        // and deleting null does nothing.
        delete ventana.data();
        ConModulosEmpresa::TearDown();
    }
    // Each call makes a new screen. Its search hook records the search type and returns no result,
    // like a cancelled search.
    THTERCEROS& Ventana() {
        ventana = new THTERCEROS;
        ventana->Busca = [this](const PeticionBusqueda& p) -> std::optional<ResultadoBusqueda> {
            busquedas << p.TipoBusqueda;
            return std::nullopt;
        };
        return *ventana;
    }
    // A document with three lines typed through the grids.
    void Documento(THTERCEROS& v) {
        TIBDataGet& c = v.Cabeceras();
        // "S" draws the next number of the series, and code 7 brings the supplier's name.
        v.BCabTerceros->InsertaLinea();
        ASSERT_TRUE(pruebas::TecleaColumna(*v.BCabTerceros, c, "Salida", "S"))
            << v.BCabTerceros->MensajeValidacion.toStdString();
        ASSERT_TRUE(pruebas::TecleaColumna(*v.BCabTerceros, c, "Codigo", "7"));
        // The row is saved through the grid. Browse afterwards means the save went through;
        // otherwise the messages are printed.
        v.BCabTerceros->GuardaValoresFila();
        v.BCabTerceros->GrabaRegistro();
        ASSERT_EQ(c.state(), fb::DataSetState::Browse) << mensajes->textos().join('|').toStdString();
        TIBDataGet& l = v.Lineas();
        for (const char* a : {"AZ01", "AZ02", "AZ03"}) {
            // A new row is inserted only when the grid is not already editing one.
            if (l.state() == fb::DataSetState::Browse) v.BLinTerceros->InsertaLinea();
            ASSERT_TRUE(pruebas::TecleaColumna(*v.BLinTerceros, l, "Articulo", a));
            ASSERT_TRUE(pruebas::TecleaColumna(*v.BLinTerceros, l, "Cliente", "3"));
            // Units are set on the field directly, not keyed through the grid.
            l.fieldByName("Unidades").setValue(4.0);
            v.BLinTerceros->GuardaValoresFila();
            v.BLinTerceros->GrabaRegistro();
        }
        // Any row still pending is cancelled, so the lines end in Browse.
        if (l.state() != fb::DataSetState::Browse) v.BLinTerceros->CancelaEdicion();
    }

    QString periodo;
    QPointer<THTERCEROS> ventana;
    // TipoBusqueda of each search the screen asked for, in order.
    QList<int> busquedas;
};

TEST_F(EmpresaTercerosPantalla, DocumentoNuevoConSusLineas) {
    THTERCEROS& v = Ventana();
    Documento(v);
    // The document takes 101 from the generator. Fecha holds the short ddMM form of FechaSalida,
    // as FechaCorta gives, and Denominacion holds account 7's name.
    EXPECT_EQ(pruebas::Textos(empresa.db(),
                              "select Documento, Salida, Fecha, Codigo, Denominacion, FechaSalida, "
                              "Periodo from CabTerceros"),
              (pruebas::FilasTexto{"101|S00001|0503|7|Talleres Siete|05/03/26|" + periodo.toStdString()}));
    // Lines take 1001 to 1003, the article names and the customer name of account 3.
    EXPECT_EQ(pruebas::Textos(empresa.db(),
                              "select Primario, Documento, Articulo, Denominacion, Cliente, Nombre, "
                              "Unidades from LinTerceros order by Primario"),
              (pruebas::FilasTexto{"1001|101|AZ01|Azulejo AZ01|3|Cliente Tres|4",
                                   "1002|101|AZ02|Azulejo AZ02|3|Cliente Tres|4",
                                   "1003|101|AZ03|Azulejo AZ03|3|Cliente Tres|4"}));

    // The next document of the series; its Salida kept on an edit.
    TIBDataGet& c = v.Cabeceras();
    v.BCabTerceros->setFocus();
    // A new header draws S00002. Typing S00001 on it is refused as taken, but the same value is
    // accepted when editing the first document, which already holds it.
    v.BCabTerceros->InsertaLinea();
    EXPECT_TRUE(pruebas::TecleaColumna(*v.BCabTerceros, c, "Salida", "S"));
    EXPECT_EQ(c.fieldByName("Salida").asString().trimmed(), "S00002");
    EXPECT_FALSE(pruebas::TecleaColumna(*v.BCabTerceros, c, "Salida", "S00001"));
    EXPECT_EQ(v.BCabTerceros->MensajeValidacion, S::kSalidaExiste);
    // Cancelled so the draft header is never saved.
    v.BCabTerceros->CancelaEdicion();
    c.first();
    v.BCabTerceros->EditaLinea();
    EXPECT_TRUE(pruebas::TecleaColumna(*v.BCabTerceros, c, "Salida", "S00001"));
    v.BCabTerceros->CancelaEdicion();
    v.show();
    pruebas::Captura(v, "THTERCEROS");
}

// More documents than a page: the screen opens on the page of the latest ones, and the navigator
// reaches the first of the period and comes back to the last; a chosen Salida opens from it.
TEST_F(EmpresaTercerosPantalla, CabecerasPorPaginas) {
    // 130 headers, S00001 to S00130, with the number padded to five digits.
    for (int i = 1; i <= 130; ++i)
        empresa.ejecuta(QStringLiteral("insert into CabTerceros( Documento, Salida, Fecha, Codigo, Denominacion, "
                                       "Periodo ) values( %1, 'S%2', '0101', 7, 'Talleres Siete', '%3' )")
                            .arg(i)
                            .arg(i, 5, 10, QLatin1Char('0'))
                            .arg(periodo));
    // Another period's documents never show.
    empresa.ejecuta("insert into CabTerceros( Documento, Salida, Fecha, Codigo, Periodo ) values( 500, 'S00999', "
                    "'0101', 7, '1999' )");
    THTERCEROS& v = Ventana();
    TIBDataGet& c = v.Cabeceras();
    ASSERT_TRUE(c.active()) << mensajes->textos().join('|').toStdString();
    // The screen opens on the latest document.
    EXPECT_EQ(c.fieldByName("Salida").asString().trimmed(), "S00130");
    // At most 101 headers are loaded at once.
    EXPECT_LE(c.recordCount(), 101) << "one page of headers, not the whole period";
    EXPECT_EQ(c.TopePrimero.trimmed(), "S00130") << "the page boundary is kept";
    v.BCabTerceros->setFocus();
    // The navigator fetches the other pages for the first and last records.
    v.NDocumentos->AlPrimero(v.NDocumentos);
    EXPECT_EQ(c.fieldByName("Salida").asString().trimmed(), "S00001");
    v.NDocumentos->AlUltimo(v.NDocumentos);
    EXPECT_EQ(c.fieldByName("Salida").asString().trimmed(), "S00130");
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('|').toStdString();

    delete ventana.data();
    // With SalidaBusqueda set, a new screen opens on that document.
    DMProdu().SalidaBusqueda = QStringLiteral("S00120");
    THTERCEROS& w = Ventana();
    EXPECT_EQ(w.Cabeceras().fieldByName("Salida").asString().trimmed(), "S00120");
}

TEST_F(EmpresaTercerosPantalla, ChequeosDeLineas) {
    THTERCEROS& v = Ventana();
    Documento(v);
    TIBDataGet& l = v.Lineas();
    v.BLinTerceros->InsertaLinea();
    mensajes->limpia();
    // Customer 77 has no account, so it is refused; the messages were cleared first, so its
    // warning is the only one.
    EXPECT_FALSE(pruebas::TecleaColumna(*v.BLinTerceros, l, "Cliente", "77"));
    EXPECT_EQ(mensajes->textos(), QStringList{S::kCodigoNoCorrecto});
    EXPECT_FALSE(pruebas::TecleaColumna(*v.BLinTerceros, l, "Articulo", "NOEXISTE"));
    // A blank article opens the article search; cancelled, the field is refused.
    EXPECT_FALSE(pruebas::TecleaColumna(*v.BLinTerceros, l, "Articulo", ""));
    // Only the blank article asked for a search, of type 2; the unknown customer and article did
    // not.
    EXPECT_EQ(busquedas, QList<int>{2});
    // Reads the Denominacion column's ReadOnly flag: the "$" article lets the name be typed, and a
    // real article locks it.
    const auto editable = [&] {
        return !v.BLinTerceros->Columns.Items(v.BLinTerceros->IndiceColumna("Denominacion"))->ReadOnly;
    };
    EXPECT_TRUE(pruebas::TecleaColumna(*v.BLinTerceros, l, "Articulo", "$"));
    EXPECT_TRUE(editable());
    EXPECT_TRUE(pruebas::TecleaColumna(*v.BLinTerceros, l, "Articulo", "AZ01"));
    EXPECT_FALSE(editable());
    v.BLinTerceros->CancelaEdicion();
}

TEST_F(EmpresaTercerosPantalla, EntradasYCorteDeLineas) {
    THTERCEROS& v = Ventana();
    Documento(v);
    TAp().FechaTrabajo = QStringLiteral("09/03/26");
    // With the work date set, the whole document is returned: each line's Entradas becomes its 4
    // units.
    v.SBEntrarSalidaClick();
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select Entradas, FechaEntrada from LinTerceros order by Primario"),
              (pruebas::FilasTexto{"4|09/03/26", "4|09/03/26", "4|09/03/26"}));

    TIBDataGet& l = v.Lineas();
    v.BLinTerceros->setFocus();
    l.first();
    // Rows 0 and 1 are selected as whole rows.
    for (int fila : {0, 1})
        v.BLinTerceros->selectionModel()->select(v.BLinTerceros->model()->index(fila, 0),
                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_EQ(v.BLinTerceros->SelectedRows().size(), 2);
    // The cut puts two rows on the clipboard, each with 14 fields like TextoLinea, and deletes
    // them, leaving only AZ03.
    v.BLinTercerosAlCortarLineas();
    EXPECT_EQ(TAp().PortapapelesFilas.size(), 2);
    for (const QString& t : TAp().PortapapelesFilas) EXPECT_EQ(t.count('|'), 13) << t.toStdString();
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select Articulo from LinTerceros"), (pruebas::FilasTexto{"AZ03"}));
}

TEST_F(EmpresaTercerosPantalla, EscapeImprimeDesdeLineasYCierraDesdeCabeceras) {
    THTERCEROS& v = Ventana();
    Documento(v);
    int impresos = 0;
    // Prints are counted, but the count is never checked.
    v.ImprimeDiseno = [&](ImpresionTerceros&) {
        ++impresos;
        return true;
    };
    v.show();
    // Escape on the lines grid is handled.
    EXPECT_TRUE(v.Escape(v.BLinTerceros));
    // The template company ships no third-party design: nothing is printed, and nothing fails.
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('|').toStdString();
    // Escape on the headers grid closes the screen. The posted deferred delete is run so the
    // QPointer and Instancia can be checked as null.
    EXPECT_TRUE(v.Escape(v.BCabTerceros));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ventana.isNull());
    EXPECT_EQ(THTERCEROS::Instancia(), nullptr);
    (void)impresos;
}

TEST_F(EmpresaTercerosPantalla, ListadoDesdeElFormulario) {
    TLSALIDASTERCEROS f;
    f.show();
    // Return on an empty field writes its default: 000001, Z99999, or 15 'Z's.
    for (TIBEditGet* e : {f.ESalidaD, f.ESalidaH, f.EArticuloH}) {
        e->setFocus();
        QTest::keyClick(e, Qt::Key_Return);
    }
    EXPECT_EQ(f.ESalidaD->text(), "000001");
    EXPECT_EQ(f.ESalidaH->text(), "Z99999");
    EXPECT_EQ(f.EArticuloH->text(), QString(15, 'Z'));
    f.EFechaD->setText("01/01/26");
    f.EFechaH->setText("31/12/26");
    f.ECodigoProveedorD->setText("0");
    f.ECodigoProveedorH->setText("999999999");
    f.ECodigoClienteD->setText("0");
    f.ECodigoClienteH->setText("999999999");
    // The picture is taken before any data is inserted.
    pruebas::Captura(f, "TLSALIDASTERCEROS");
    empresa.ejecuta(
        "insert into CabTerceros( Documento, Salida, Codigo, Denominacion, FechaSalida, Periodo ) values( "
        "1, 'S00001', 7, 'Talleres Siete', '2026-03-01', '" +
        periodo + "' )");
    empresa.ejecuta(
        "insert into LinTerceros( Primario, Documento, Articulo, Cliente, Unidades ) values( 1, 1, "
        "'AZ01', 3, 5 )");
    QString pdf;
    // Sends the listing to a PDF in the company folder, without opening it.
    f.EligeSalida = [&](IBQReportGet& l) {
        pdf = empresa.carpeta().fichero("salidas.pdf");
        l.TipoImpresora = tiWindows;
        l.TipoSalidaImpresora = tsPDF;
        l.Pdf().FileName = pdf;
        l.Pdf().AutoLaunch = false;
        return true;
    };
    f.FBProcesarClick();
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('|').toStdString();
    // The run is checked for messages even without pdftotext; only the PDF text check is skipped.
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    const QString texto = pruebas::PdfATexto(pdf);
    EXPECT_TRUE(texto.contains(S::kTituloListado)) << texto.toStdString();
    EXPECT_TRUE(texto.contains("AZ01"));

    // A date that does not exist stops the run with the warning.
    pdf.clear();
    f.EFechaH->setText("31/02/26");
    f.FBProcesarClick();
    // The warning is the last message, and pdf stays empty because the output hook never ran.
    EXPECT_EQ(mensajes->textos().last(), S::kFechaIncorrecta);
    EXPECT_TRUE(pdf.isEmpty());
}

TEST_F(EmpresaTercerosPantalla, PaginaNumerosSerie) {
    PaginaNumerosSerie p;
    p.show();
    for (TIBEditGet* e : {p.NArticuloH, p.NClienteH, p.NProveedorH}) {
        e->setFocus();
        QTest::keyClick(e, Qt::Key_Return);
    }
    // Return gives 12 'Z's for the article and 999999999 for customer and supplier.
    EXPECT_EQ(p.NArticuloH->text(), QString(12, 'Z'));
    EXPECT_EQ(p.NClienteH->text(), "999999999");
    EXPECT_EQ(p.NProveedorH->text(), "999999999");
    p.NNumeroSerieD->setText("SN-1");
    p.NNumeroSerieD->setFocus();
    QTest::keyClick(p.NNumeroSerieD, Qt::Key_Return);
    // Return on the "from" serial copies it into the "to" serial.
    EXPECT_EQ(p.NNumeroSerieH->text(), "SN-1");
    // A cancelled serial search empties the field; the search lists purchase lines only.
    QStringList select;
    // Keeps the search's select and returns an empty string, as a cancelled search does.
    p.BuscaSerie = [&](TBuscar& b) {
        select = b.Select1;
        return QString();
    };
    p.NNumeroSerieAlBuscar(p.NNumeroSerieH);
    EXPECT_TRUE(p.NNumeroSerieH->text().isEmpty());
    EXPECT_TRUE(select.join(' ').contains("from LinCompras"));
    // The page offers a single order.
    EXPECT_EQ(p.NOrden->count(), 1);
    pruebas::Captura(p, "TabNumerosSerie");
}

TEST_F(EmpresaTercerosPantalla, SoloComprasAvisaYCompruebaFechas) {
    int salidas = 0;
    const auto elige = [&](IBQReportGet&) {
        ++salidas;
        return false;  // cancelled: nothing printed
    };
    // Eight strings of ranges and dates. The warning shows on each run, and the valid dates reach
    // the output hook once.
    ListaSoloCompras({"0", "999999999", "", "ZZZZ", "", "ZZZZ", "01/01/26", "31/12/26"}, elige);
    EXPECT_EQ(mensajes->textos(), QStringList{ListadoLotesSoloCompras::kAviso});
    EXPECT_EQ(salidas, 1);
    mensajes->limpia();
    ListaSoloCompras({"0", "999999999", "", "ZZZZ", "", "ZZZZ", "01/01/26", "32/12/26"}, elige);
    // Day 32 adds the date warning and never reaches the output hook, so the count stays at 1.
    EXPECT_EQ(mensajes->textos(), (QStringList{ListadoLotesSoloCompras::kAviso, S::kFechaIncorrecta}));
    EXPECT_EQ(salidas, 1);
}

}  // namespace
