// "Listar Formato 2" on a company copy: a customer of format 1 gets the invoice printed with the
// format-2 design, its receivables made on the first print; no format-2 design prints nothing and
// says nothing; a rebuild of the receivables that fails stops the print; a delivery note without
// invoice is refused.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/schema/AlmacenDisenos.h"
#include "ClienteServidor/Facturacion/designs/DisenosEstandar.h"
#include "ClienteServidor/Facturacion/sales/ImpresionVentas.h"
#include "ClienteServidor/Facturacion/sales/ComandosVentasPantalla.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TSETUPIMPRESORA.h"
#include "tests/ClienteServidor/Facturacion/sales/DocumentoVentasPrueba.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ImpresionPrueba.h"
#include "tests/support/RutasPrueba.h"

namespace {

class EmpresaFormato2 : public pruebas::ConDocumentoVentas {
protected:
    void SetUp() override {
        ConDocumentoVentas::SetUp();
        auto m = std::make_unique<core::RegistroMensajes>();
        mensajes = m.get();
        core::ServicioMensajes::instala(std::move(m));
        impresoras = pruebas::ImpresionPrueba(QStringLiteral("Formato2"), [this](TSETUPIMPRESORA& d) {
            ++dialogos;
            if (aPdf) d.KPdf->setChecked(true);
            d.PulsaOk();
            return d.result();
        });
        OpVentas().FormaPagoCV = QStringLiteral("Si");
        OpVentas().CtaTpvCV = QStringLiteral("430000099");
        empresa.ejecuta("insert into FormasPago (CodigoFormasPago, Denominacion, MedioPago, Tanto01, Dia01, Tanto02, "
                        "Dia02) values (2, 'Giro 30-60', 'Recibo', 50, 30, 50, 60)");
        InsertaCliente(7, "Azulejos Siete SL");
        empresa.ejecuta("update Cuentas set FormatoFactura = '1', FormatoAlbaran = '1' where Codigo = 7");
        InsertaArticulo("AZ01", "Azulejo gris", 10);
        InsertaCabecera(5001, "B00001", "A00001", 7);
        InsertaCabecera(5002, "B00002", "", 7);
        for (int d : {5001, 5002}) {
            empresa.ejecuta(QString("update CabVentas set FormaPago = 2, FechaFra = '%1-03-05', FechaAlb = "
                                    "'%1-03-05' where Documento = %2")
                                .arg(TAp().Periodo)
                                .arg(d));
            InsertaLinea(d, d * 10, "AZ01", 3, 10);
            empresa.ejecuta(QString("update or insert into TotVentas( Documento, Totales, Liquido ) values( %1, "
                                    "36.3, 36.3 )")
                                .arg(d));
        }
        CreaFormulario();
    }
    void TearDown() override {
        EntornoImpresion::reinicia();
        ConDocumentoVentas::TearDown();
    }

    // The shipped invoice design stored under the format given.
    void DisenoFactura(int formato) {
        AlmacenDisenos almacen(DMFactu().DataFactu);
        for (const DisenoEstandar& d : DisenosEstandar::Todos()) {
            if (d.Genero != QLatin1String("Ventas") || d.Documento != QLatin1String("Factura")) continue;
            AlmacenDisenos::Importacion r;
            QString error;
            ASSERT_TRUE(almacen.Importa({d.Genero, d.Documento, formato}, pruebas::DatosPrueba() + d.Fichero,
                                        r, &error))
                << error.toStdString();
            return;
        }
        FAIL() << "sin diseño de factura entre los estándar";
    }
    void Lista() {
        QAction* a = Accion(QStringLiteral("Listar Formato 2"));
        ASSERT_NE(a, nullptr);
        a->trigger();
    }
    int Recibos() {
        return Texto("select count(*) from RecibosTesoreria where Factura = 'A00001' and EmitidoRecibido = 'Emitido'")
            .toInt();
    }
    QString Listada() { return Texto("select ListadaFactura from TotVentas where Documento = 5001"); }

    core::RegistroMensajes* mensajes = nullptr;
    ImpresorasPrueba* impresoras = nullptr;
    int dialogos = 0;
    bool aPdf = false;
};

// The customer's format is 1 and only format 2 has a design: the action prints the invoice with
// it to PDF, makes the receivables of the first print and marks the invoice printed.
TEST_F(EmpresaFormato2, ClienteDeFormato1ImprimeFormato2) {
    DisenoFactura(2);
    Abre("A00001");
    ASSERT_EQ(Recibos(), 0);
    Lista();
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();
    EXPECT_EQ(dialogos, 1);
    ASSERT_EQ(impresoras->Trabajos.size(), 1u);
    EXPECT_TRUE(impresoras->Trabajos.back().textos.join('\n').contains("Articulo AZ01"));
    EXPECT_EQ(Recibos(), 2);
    EXPECT_EQ(Listada(), "Si");
    EXPECT_EQ(QString(DMFactu().FacturaActual), "A00001");

    // Printed before: the receivables stay as they are. This time to PDF.
    empresa.ejecuta("delete from RecibosTesoreria");
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    aPdf = true;
    const QString pdf = TIBFunciones::MisDocumentos() + "/Formato2.pdf";
    QFile::remove(pdf);
    Lista();
    EXPECT_EQ(Recibos(), 0);
    EXPECT_EQ(dialogos, 2);
    ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
    const QString texto = pruebas::PdfATexto(pdf, true);
    EXPECT_TRUE(texto.contains("Articulo AZ01")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("A00001")) << texto.toStdString();
}

// Without a format-2 design (the customer's format 1 has one) nothing is printed, and the user is
// told which design is missing. A delivery note without invoice is refused with a warning.
TEST_F(EmpresaFormato2, SinDisenoLoDiceYSinFacturaAviso) {
    DisenoFactura(1);
    Abre("A00001");
    Lista();
    EXPECT_EQ(mensajes->textos(), QStringList{ImpresionVentas::SinDiseno(true, 2)});
    EXPECT_EQ(dialogos, 0);
    EXPECT_TRUE(impresoras->Trabajos.empty());
    EXPECT_EQ(Listada(), "No");

    DisenoFactura(2);
    m().AlbaranActual = QStringLiteral("B00002");
    f().AbreCabecerasAlbaran();
    ASSERT_EQ(m().FCabVentas.fieldByName("Albaran").asString().trimmed(), "B00002");
    mensajes->limpia();
    Lista();
    EXPECT_EQ(mensajes->textos(), QStringList{"Documento sin Factura ..."});
    EXPECT_EQ(dialogos, 0);
    EXPECT_TRUE(impresoras->Trabajos.empty());
}

// The receivables of an unprinted invoice cannot be written: the error is shown, nothing is
// printed, nothing is marked and the receivables are as before.
TEST_F(EmpresaFormato2, RecibosFallidosNoImprime) {
    DisenoFactura(2);
    empresa.ejecuta("create exception ExPruebaFormato2 'Recibo rechazado'");
    empresa.ejecuta("create trigger TrPruebaFormato2 for RecibosTesoreria before insert as begin exception "
                    "ExPruebaFormato2; end");
    Abre("A00001");
    Lista();
    ASSERT_EQ(mensajes->mensajes.size(), 1u) << mensajes->textos().join('\n').toStdString();
    EXPECT_EQ(mensajes->mensajes[0].tipo, core::TipoMensaje::Error);
    EXPECT_TRUE(mensajes->textos()[0].contains("Recibo rechazado")) << mensajes->textos()[0].toStdString();
    EXPECT_EQ(dialogos, 0);
    EXPECT_TRUE(impresoras->Trabajos.empty());
    EXPECT_EQ(Recibos(), 0);
    EXPECT_EQ(Listada(), "No");

    // The ordinary print stops the same way.
    mensajes->limpia();
    DisenoFactura(1);
    f().Comandos().ImprimeDocumento(0);
    EXPECT_EQ(mensajes->mensajes.size(), 1u) << mensajes->textos().join('\n').toStdString();
    EXPECT_EQ(dialogos, 0);
    EXPECT_EQ(Listada(), "No");
}

}  // namespace
