// The invoice made on the per-customer page printed at once with the shipped invoice design: to
// PDF and read back (header, lines, totals), the invoice marked listed; a warehouse user gets the
// refusal and no print; two copies print the lines twice from a design loaded for each.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/orders/ImpresionFacturas.h"
#include "ClienteServidor/Facturacion/orders/THFACTURARALBARANESVENTAS.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TSETUPIMPRESORA.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ImpresionPrueba.h"
#include "tests/support/ModulosPrueba.h"
#include "tests/support/RutasPrueba.h"

namespace {

// A customer with invoice format 1 gets two delivery notes in the current period with three lines
// of 30, 50 and 42. That makes a base of 122 and, at 21 % VAT, 122 × 1.21 = 147,62.
class EmpresaImpresionFacturasTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // The printer dialog is answered by code: the PDF box is ticked only when aPdf is already
        // set, then OK is pressed. So only the test that sets aPdf expects FacturaParticular.pdf
        // on disk, while the others check the jobs kept in impresoras.
        impresoras = pruebas::ImpresionPrueba("FacturaParticular", [this](TSETUPIMPRESORA& d) {
            if (aPdf) d.KPdf->setChecked(true);
            d.PulsaOk();
            return d.result();
        });
        // The designs must be in the company before the invoice prints; a failed import stops the
        // test here.
        ASSERT_TRUE(pruebas::ImportaDisenosVentas(pruebas::DatosPrueba()));
        // Periodo is read once and used for both the Periodo column and the year of each note's
        // date.
        const QString periodo = TAp().Periodo;
        // User 7 is the same value the notes carry in Seleccion below.
        TAp().CodigoUsuario = 7;
        empresa.ejecuta(
            "insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, FormatoFactura) values "
            "('430000001', 1, 'CLI', 'Distribuciones Norte SL', 1)");
        for (const char* a : {"insert into Articulos (CodigoArticulos, Denominacion) values ('ART1', 'Tornillo de 1 mm')",
                              "insert into Articulos (CodigoArticulos, Denominacion) values ('ART3', 'Tornillo de 3 mm')"})
            empresa.ejecuta(a);
        int primario = 0;
        // For d = 2 this writes Documento 2, Albaran 'B00002' and FechaAlb '<period>-03-02'.
        for (int d : {1, 2}) {
            empresa.ejecuta(QString("insert into CabVentas (Documento, Periodo, Albaran, Cliente, Codigo, "
                                    "Denominacion, FechaAlb, FormaPago, Seleccion) values (%1, '%2', 'B0000%1', "
                                    "'430000001', 1, 'Distribuciones Norte SL', '%2-03-0%1', 0, 7)")
                                .arg(d)
                                .arg(periodo));
            // Note 1 gets lines of 30 and 50, and note 2 one line of 42. The 50 line is ART3, the
            // others ART1, so "Tornillo de 1 mm" is on two lines. Primario runs 1 to 3 across both
            // notes.
            for (double importe : d == 1 ? QList<double>{30, 50} : QList<double>{42}) {
                const QString nombre = importe == 50 ? "Tornillo de 3 mm" : "Tornillo de 1 mm";
                // Each line is one unit whose price equals its amount, VAT class '2' at 21 and
                // visible, so the amounts add straight into the base.
                empresa.ejecuta(
                    QString("insert into LinVentas (Primario, Documento, Periodo, Albaran, Articulo, Denominacion, "
                            "Unidades, TotalUnidades, Precio, Importe, TipoIva, Iva, Visible) values (%1, %2, '%3', "
                            "'B0000%2', '%4', '%5', 1, 1, %6, %6, '2', 21, 'Si')")
                        .arg(++primario)
                        .arg(d)
                        .arg(periodo, QString(importe == 50 ? "ART3" : "ART1"), nombre)
                        .arg(importe));
            }
        }
    }
    void TearDown() override {
        // The temporary header and line sets are closed and any open transaction of theirs is
        // committed before the print environment and company teardown run.
        for (TIBDataGet* d : {&DMFactu().FTemCabVentas, &DMFactu().FTemLinVentas}) {
            d->close();
            if (d->transaction() && d->transaction()->active()) d->transaction()->commit();
        }
        EntornoImpresion::reinicia();
        ConModulosEmpresa::TearDown();
    }

    // Both notes invoiced from the keyboard page.
    void Factura(THFACTURARALBARANESVENTAS& f) {
        // The sequence is: open the keyboard page, find customer code 1, then a double click must
        // land on the pending-notes page. Then series F, an empty invoice number and date "0503"
        // are entered before invoicing.
        f.FacturarParticularExecute();
        ASSERT_TRUE(f.XClientes->locate("CODIGO", fb::Value(qint64(1))));
        f.BClientesDblClick();
        ASSERT_EQ(f.PParticular->currentWidget(), f.TAlbaranesPendientes);
        f.Serie2->setText("F");
        f.EFactura->clear();
        f.EFechaFactura2->setText("0503");
        f.BFacturarClick();
    }
    // Listada reads the flag of the first note's invoice totals.
    QString Listada() { return empresa.texto("select ListadaFactura from TotVentas where Documento = 1"); }

    ImpresorasPrueba* impresoras = nullptr;
    bool aPdf = false;
};

TEST_F(EmpresaImpresionFacturasTest, ImprimeLaFacturaGenerada) {
    const QString pdf = TIBFunciones::MisDocumentos() + "/FacturaParticular.pdf";
    // An old PDF is removed so the existence check below proves this run wrote it.
    QFile::remove(pdf);
    aPdf = true;
    THFACTURARALBARANESVENTAS f;
    ASSERT_NO_FATAL_FAILURE(Factura(f));
    EXPECT_EQ(mensajes->textos(), QStringList{"Factura F00001 Generada Satisfactoriamente ..."});
    ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
    const QString texto = pruebas::PdfATexto(pdf, true);
    EXPECT_TRUE(texto.contains("Distribuciones Norte SL")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("F00001")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Tornillo de 3 mm")) << texto.toStdString();
    // Two, because both ART1 lines print.
    EXPECT_EQ(texto.count("Tornillo de 1 mm"), 2) << texto.toStdString();
    // Base and total with VAT of the three lines.
    EXPECT_TRUE(texto.contains("122,00")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("147,62")) << texto.toStdString();
    EXPECT_EQ(Listada(), "Si");

    // The first page is rendered at 80 to PNG and copied into the captures folder, replacing an
    // earlier capture.
    QTemporaryDir paginas;
    const QStringList pngs = pruebas::PdfAPng(pdf, paginas.path(), 80);
    ASSERT_FALSE(pngs.isEmpty());
    QDir().mkpath(pruebas::CarpetaCapturas());
    const QString captura = QDir(pruebas::CarpetaCapturas()).filePath("ImpresionFacturasParticular.png");
    QFile::remove(captura);
    EXPECT_TRUE(QFile::copy(pngs.first(), captura));
}

TEST_F(EmpresaImpresionFacturasTest, AlmaceneroNoImprime) {
    // The invoice is still made, as the first message and the Factura of note 2 show; only the
    // print is refused, and the invoice is not marked listed.
    TAp().PerfilUsuario = "Almacenero";
    THFACTURARALBARANESVENTAS f;
    ASSERT_NO_FATAL_FAILURE(Factura(f));
    EXPECT_EQ(mensajes->textos(), (QStringList{"Factura F00001 Generada Satisfactoriamente ...",
                                               "Usuario NO AUTORIZADO ..."}));
    EXPECT_TRUE(impresoras->Trabajos.empty());
    EXPECT_NE(Listada(), "Si");
    // Note 2 carries the same F00001 as note 1: both notes went onto one invoice.
    EXPECT_EQ(empresa.texto("select Factura from CabVentas where Documento = 2"), "F00001");
}

TEST_F(EmpresaImpresionFacturasTest, DosCopiasConElDisenoDeNuevo) {
    // Two copies give a single job in which the 50 line and the customer's name each appear twice.
    empresa.ejecuta("update Cuentas set CopiasFacturas = 2 where Codigo = 1");
    THFACTURARALBARANESVENTAS f;
    ASSERT_NO_FATAL_FAILURE(Factura(f));
    ASSERT_EQ(impresoras->Trabajos.size(), 1u);
    const QString texto = impresoras->Trabajos.back().textos.join('\n');
    EXPECT_EQ(texto.count("Tornillo de 3 mm"), 2) << texto.toStdString();
    EXPECT_EQ(texto.count("Distribuciones Norte SL"), texto.count("Tornillo de 3 mm")) << texto.toStdString();
    EXPECT_EQ(Listada(), "Si");
}

}  // namespace
