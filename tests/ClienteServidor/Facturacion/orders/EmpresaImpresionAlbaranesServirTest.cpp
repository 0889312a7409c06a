// The serving window's delivery-note printer: a seeded note printed to PDF with the shipped
// delivery-note design of format 1 and read back (a free-text line prints its text and no code,
// copies are the customer's invoice copies), the note marked listed even when the output is
// cancelled, and the delivery-address fallbacks of the header.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ConsultasImpresionVentas.h"
#include "ClienteServidor/Facturacion/orders/ImpresionAlbaranesServir.h"
#include "ClienteServidor/Facturacion/orders/THALBARANARPEDIDOS.h"
#include "ClienteServidor/Facturacion/sales/ImpresionVentas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TSETUPIMPRESORA.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ImpresionPrueba.h"
#include "tests/support/ModulosPrueba.h"
#include "tests/support/RutasPrueba.h"

namespace {

// Company copy with the sales designs imported and one delivery note B00001 seeded, printed
// through the serving window.
class EmpresaImpresionAlbaranesServir : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // Stands in for the printer dialog: rejects it when acepta is false, ticks PDF when aPdf
        // is true, and otherwise presses OK and returns the dialog's result.
        impresoras = pruebas::ImpresionPrueba("AlbaranServido", [this](TSETUPIMPRESORA& d) {
            if (!acepta) return int(QDialog::Rejected);
            if (aPdf) d.KPdf->setChecked(true);
            d.PulsaOk();
            return d.result();
        });
        // Imports the shipped sales designs, which the print tests rely on.
        ASSERT_TRUE(pruebas::ImportaDisenosVentas(pruebas::DatosPrueba()));
        const QString periodo = TAp().Periodo;
        // Two invoice copies, one delivery-note copy and a delivery-note format with no design.
        empresa.ejecuta(
            "insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, CopiasFacturas, "
            "CopiasAlbaranes, FormatoAlbaran) values ('430000001', 1, 'CLI', 'Ferreteria Levante SL', "
            "2, 1, 3)");
        empresa.ejecuta("insert into Articulos (CodigoArticulos, Denominacion) values ('ART1', 'Tornillo de 1 mm')");
        empresa.ejecuta("insert into Articulos (CodigoArticulos, Denominacion) values ('$', 'Texto libre')");
        // The note is document 1 of the current period, dated 5 March.
        empresa.ejecuta(QString("insert into CabVentas (Documento, Periodo, Albaran, Cliente, Codigo, Denominacion, "
                                "FechaAlb) values (1, '%1', 'B00001', '430000001', 1, "
                                "'Ferreteria Levante SL', '%1-03-05')")
                            .arg(periodo));
        // A normal line, a "$" line with a text, and a "$" line with a null text.
        const char* lineas[] = {
            "(1, 1, '%1', 'ART1', 'Tornillo de 1 mm', null, 4, 2.5)",
            "(2, 1, '%1', '$', 'Texto libre', 'Montaje incluido en obra', 0, 0)",
            "(3, 1, '%1', '$', 'Linea sin texto', null, 0, 0)",
        };
        for (const char* l : lineas)
            empresa.ejecuta(QString("insert into LinVentas (Primario, Documento, Periodo, Articulo, Denominacion, "
                                    "Texto, Unidades, Precio) values ") +
                            QString::fromLatin1(l).arg(periodo));
    }
    // Closes both temporary datasets and commits any transaction still active on them before the
    // printing environment is reset and the copy is torn down.
    void TearDown() override {
        for (TIBDataGet* d : {&DMFactu().FTemCabVentas, &DMFactu().FTemLinVentas}) {
            d->close();
            if (d->transaction() && d->transaction()->active()) d->transaction()->commit();
        }
        EntornoImpresion::reinicia();
        ConModulosEmpresa::TearDown();
    }
    // ListadoAlbaran on the totals row is the note's "already listed" flag.
    QString Listado() { return empresa.texto("select ListadoAlbaran from TotVentas where Documento = 1"); }

    ImpresorasPrueba* impresoras = nullptr;
    bool aPdf = false;
    // With acepta false the printer dialog is rejected.
    bool acepta = true;
};

TEST_F(EmpresaImpresionAlbaranesServir, ImprimeElAlbaranConElDisenoUno) {
    // The PDF takes the report name given to the printer hook and is written to the user's
    // documents folder; any earlier file is removed so the check below proves this run wrote it.
    const QString pdf = TIBFunciones::MisDocumentos() + "/AlbaranServido.pdf";
    QFile::remove(pdf);
    aPdf = true;
    THALBARANARPEDIDOS w;
    ASSERT_NE(w.Impresion, nullptr);
    // The window prints through its printer's own document, not a copy of it.
    ASSERT_EQ(w.RDocumento, &w.Impresion->RDocumento);
    EXPECT_FALSE(w.RDocumento->ProteccionDatos);
    EXPECT_TRUE(w.Impresion->ImprimeAlbaran("B00001"));
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('\n').toStdString();
    ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
    // Copies come from CopiasFacturas (2), not CopiasAlbaranes (1).
    EXPECT_EQ(w.RDocumento->Copias, 2);
    const QString texto = pruebas::PdfATexto(pdf, true);
    // The customer's delivery-note format is 3; the note still prints with format 1.
    EXPECT_TRUE(texto.contains(QString::fromUtf8("ALBARÁN"))) << texto.toStdString();
    // One page per invoice copy.
    EXPECT_EQ(pruebas::PaginasPdf(pdf), 2);
    // Two pages, so each printed text appears twice.
    EXPECT_EQ(texto.count("Tornillo de 1 mm"), 2) << texto.toStdString();
    EXPECT_EQ(texto.count("Ferreteria Levante SL"), 2) << texto.toStdString();
    // The free-text line prints its text, not its description nor its code; without a text the
    // description prints as the column holds it.
    EXPECT_EQ(texto.count("Montaje incluido en obra"), 2) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Texto libre")) << texto.toStdString();
    EXPECT_EQ(texto.count("Linea sin texto"), 2) << texto.toStdString();
    // No "$" code appears anywhere on the page.
    EXPECT_FALSE(texto.contains("$")) << texto.toStdString();
    // The note is marked as listed after printing.
    EXPECT_EQ(Listado(), "Si");

    QTemporaryDir paginas;
    // Renders the PDF pages to PNG and keeps the first page as a capture.
    const QStringList pngs = pruebas::PdfAPng(pdf, paginas.path(), 80);
    ASSERT_FALSE(pngs.isEmpty());
    QDir().mkpath(pruebas::CarpetaCapturas());
    const QString captura = QDir(pruebas::CarpetaCapturas()).filePath("ImpresionAlbaranServir.png");
    QFile::remove(captura);
    EXPECT_TRUE(QFile::copy(pngs.first(), captura));
}

// Rejecting the dialog fails the print and sends no job, yet the note is still marked listed and
// no message shows.
TEST_F(EmpresaImpresionAlbaranesServir, CanceladoQuedaListadoSinImprimir) {
    acepta = false;
    THALBARANARPEDIDOS w;
    EXPECT_FALSE(w.Impresion->ImprimeAlbaran("B00001"));
    EXPECT_TRUE(impresoras->Trabajos.empty());
    EXPECT_EQ(Listado(), "Si");
    EXPECT_TRUE(mensajes->mensajes.empty());
}

// The delivery block falls back to the customer's own data; the customer's block then prints
// empty only when the design also has the delivery field.
TEST_F(EmpresaImpresionAlbaranesServir, DireccionDeEnvioVaciaTomaLaDelCliente) {
    THALBARANARPEDIDOS w;
    ImpresionAlbaranesServir& i = *w.Impresion;
    struct Caso {
        const char* envio;
        bool disenoConEnvio;
        const char* enEnvio;
        const char* enCliente;
    };
    // "<columna>" means the handler left the value unchanged: an empty delivery name falls back to
    // the customer's name, and the customer block is blanked only when the design also has
    // DenominacionEnvio.
    for (const Caso& c :
         {Caso{"", false, "Ferreteria Levante SL", "<columna>"}, Caso{"", true, "Ferreteria Levante SL", ""},
          Caso{"Obra del puerto", true, "<columna>", "<columna>"}}) {
        SCOPED_TRACE(std::string(c.envio) + (c.disenoConEnvio ? " con envio" : " sin envio"));
        // Changes the delivery name on the account.
        empresa.ejecuta(QString("update Cuentas set DenEnvio = '%1' where CodigoCuentas = '430000001'").arg(c.envio));
        TIBDataGet& tem = DMFactu().FTemCabVentas;
        // Reopens the header with the print query for B00001, so it reads the account as updated.
        tem.close();
        if (tem.transaction() && tem.transaction()->active()) tem.transaction()->commit();
        AsignaSentencia(tem, ConsultasImpresionVentas::Cabecera(DMFactu(), false, "B00001", TAp().Periodo));
        tem.open();
        // The header change handler runs first, as it does before printing.
        i.RDocumentoAlCambioCabecera();
        // Adds the delivery field to the design's header fields for the cases that need it.
        if (c.disenoConEnvio) i.RDocumento.GetCamposCabecera.Add().Nombre = "DenominacionEnvio";
        QVariant envio = QString("<columna>"), cliente = QString("<columna>");
        i.RDocumentoAlPintarCabecera("DenominacionEnvio", envio);
        i.RDocumentoAlPintarCabecera("Denominacion", cliente);
        EXPECT_EQ(envio.toString(), c.enEnvio);
        EXPECT_EQ(cliente.toString(), c.enCliente);
    }
}

}  // namespace
