// A real print of the shipped invoice design through the sales document's print answers: an
// invoice of two delivery notes printed with delivery-note headings and "Totales Albarán" closing
// lines, on paper and to PDF, read back as text; and an option the print cannot build stopping
// the print with its message before the output is chosen; the order, customer-reference and
// container headings, the container subtotals, family names and the bold section article.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/designs/DisenosEstandar.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ConsultasImpresionVentas.h"
#include "ClienteServidor/Facturacion/sales/ImpresionDocumentoVentas.h"
#include "ClienteServidor/Facturacion/sales/ImpresionVentas.h"
#include "ClienteServidor/Facturacion/schema/AlmacenDisenos.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TIBReportDocGet.h"
#include "IBObjetos/print/TSETUPIMPRESORA.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ModulosPrueba.h"
#include "tests/support/RutasPrueba.h"

namespace {

class EmpresaImpresionDocumento : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        auto imp = std::make_unique<ImpresorasPrueba>(QStringList{"Laser Oficina"}, 0);
        impresoras = imp.get();
        EntornoImpresion::reinicia(std::move(imp));
        EntornoImp().EjecutaDialogo = [this](TSETUPIMPRESORA& d) {
            ++dialogos;
            if (aPdf) d.KPdf->setChecked(true);
            d.PulsaOk();
            return d.result();
        };
        EntornoImp().PideTexto = [](const QString&, const QString&, QString& valor) {
            valor = QStringLiteral("FacturaImpresion");
            return true;
        };
        EntornoImp().AbreFichero = [](const QString&) { return true; };

        const QString periodo = TAp().Periodo;
        empresa.ejecuta(
            "insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, FormatoFactura) values "
            "('430000001', 1, 'CLI', 'Distribuciones Norte SL', 1)");
        empresa.ejecuta("insert into Articulos (CodigoArticulos, Denominacion) values ('ART1', 'Tornillo de 1 mm')");
        empresa.ejecuta("insert into Articulos (CodigoArticulos, Denominacion) values ('ART3', 'Tornillo de 3 mm')");
        int primario = 0;
        for (int d : {1, 2}) {
            empresa.ejecuta(
                QString("insert into CabVentas (Documento, Periodo, Factura, Albaran, Cliente, Codigo, "
                        "Denominacion, FechaFra, FechaAlb, FormaPago) values (%1, '%2', 'A00001', 'B0000%1', "
                        "'430000001', 1, 'Distribuciones Norte SL', '%2-03-05', '%2-03-0%1', 0)")
                    .arg(d)
                    .arg(periodo));
            for (double importe : d == 1 ? QList<double>{30, 50} : QList<double>{42}) {
                const QString art = importe == 50 ? "ART3" : "ART1";
                empresa.ejecuta(
                    QString("insert into LinVentas (Primario, Documento, Periodo, Albaran, Articulo, "
                            "Denominacion, Unidades, TotalUnidades, Precio, Importe, TipoIva, Iva, Visible) "
                            "values (%1, %2, '%3', 'B0000%2', '%4', '%5', 1, 1, %6, %6, '2', 21, 'Si')")
                        .arg(++primario)
                        .arg(d)
                        .arg(periodo, art, art == "ART1" ? "Tornillo de 1 mm" : "Tornillo de 3 mm")
                        .arg(importe));
            }
        }
        AlmacenDisenos almacen(DMFactu().DataFactu);
        for (const DisenoEstandar& d : DisenosEstandar::Todos()) {
            if (d.Genero != QLatin1String("Ventas") || d.Documento != "Factura") continue;
            AlmacenDisenos::Importacion r;
            QString error;
            ASSERT_TRUE(
                almacen.Importa({d.Genero, d.Documento, d.Formato}, pruebas::DatosPrueba() + d.Fichero, r, &error))
                << error.toStdString();
        }

        TDMFactu& dm = DMFactu();
        cabecera.setDataSet(&dm.FTemCabVentas);
        lineas.setDataSet(&dm.FTemLinVentas);
        documento.TablaCabecera = documento.TablaPie = &cabecera;
        documento.TablaLinea = &lineas;
        impresion = std::make_unique<ImpresionDocumentoVentas>(documento);
        impresion->Conecta();
        dm.FTemCabVentas.close();
        AsignaSentencia(dm.FTemCabVentas, ConsultasImpresionVentas::Cabecera(dm, true, "A00001", periodo));
        dm.FTemCabVentas.open();
    }
    void TearDown() override {
        for (TIBDataGet* d : {&DMFactu().FTemCabVentas, &DMFactu().FTemLinVentas}) {
            d->close();
            if (d->transaction() && d->transaction()->active()) d->transaction()->commit();
        }
        impresion.reset();
        EntornoImpresion::reinicia();
        ConModulosEmpresa::TearDown();
    }

    // The print entry's steps: the design, its options checked, the output, the print.
    bool Imprime(const QString& incluirAlbaranes, const QString& acumular = QString(),
                 const QString& incluirContenedores = QStringLiteral("Si")) {
        bool existe = false;
        DMFactu().CargaDisenoDocumento(QStringLiteral("Ventas"), 1, 0, documento, existe);
        EXPECT_TRUE(existe);
        DMFactu().IncluirAlbaranes = incluirAlbaranes;
        DMFactu().IncluirContenedores = incluirContenedores;
        if (!acumular.isEmpty()) OpVentas().AcumularLV = acumular;
        if (!impresion->CompruebaOpciones()) return false;
        impresion->AlCambioCabecera();
        impresion->Reinicia();
        documento.SeleccionaSalida();
        if (documento.Cancelado) return false;
        documento.Imprime();
        return true;
    }

    // The text of the last job, one string.
    QString Impreso() const {
        return impresoras->Trabajos.empty() ? QString() : impresoras->Trabajos.back().textos.join('\n');
    }

    ImpresorasPrueba* impresoras = nullptr;
    int dialogos = 0;
    bool aPdf = false;
    FuenteDatos cabecera, lineas;
    TIBReportDocGet documento;
    std::unique_ptr<ImpresionDocumentoVentas> impresion;
};

// Each delivery note gets its heading before its first line and its totals after its last.
TEST_F(EmpresaImpresionDocumento, FacturaDeDosAlbaranesConTotales) {
    ASSERT_TRUE(Imprime("Pi"));
    ASSERT_EQ(impresoras->Trabajos.size(), 1u);
    const QStringList t = impresoras->Trabajos.back().textos;
    const QString todo = t.join('\n');
    const auto pos = [&](const QString& s, int desde = 0) { return todo.indexOf(s, desde); };
    const int cab1 = pos("Albaran B00001 de Fecha");
    const int lin1 = pos("Tornillo de 3 mm");
    const int tot1 = pos("Totales Albarán");
    const int cab2 = pos("Albaran B00002 de Fecha");
    const int tot2 = pos("Totales Albarán", tot1 + 1);
    ASSERT_GE(cab1, 0) << todo.toStdString();
    EXPECT_LT(cab1, lin1);
    EXPECT_LT(lin1, tot1);
    EXPECT_LT(tot1, cab2);
    EXPECT_LT(cab2, tot2);
    EXPECT_EQ(pos("Totales Albarán", tot2 + 1), -1);
    // Each note's own amount under Importe.
    EXPECT_TRUE(todo.mid(tot1, cab2 - tot1).contains("80,00")) << todo.mid(tot1, cab2 - tot1).toStdString();
    EXPECT_TRUE(todo.mid(tot2).contains("42,00")) << todo.mid(tot2).toStdString();
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();

    // "Si": the headings without the closing lines, again in the PDF.
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    aPdf = true;
    ASSERT_TRUE(Imprime("Si"));
    const QString pdf = TIBFunciones::MisDocumentos() + "/FacturaImpresion.pdf";
    ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
    const QString texto = pruebas::PdfATexto(pdf, true);
    EXPECT_TRUE(texto.contains("Distribuciones Norte SL")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Albaran B00002 de Fecha")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Tornillo de 3 mm"));
    EXPECT_FALSE(texto.contains("Totales Albarán"));
    // The VAT breakdown and totals; the classes without VAT print no rate.
    EXPECT_TRUE(texto.contains("122,00")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("147,62")) << texto.toStdString();
    EXPECT_FALSE(QRegularExpression("(^|\\s)0,00(\\s|$)", QRegularExpression::MultilineOption).match(texto).hasMatch())
        << texto.toStdString();

    // The page as a picture, for a look.
    QTemporaryDir paginas;
    const QStringList pngs = pruebas::PdfAPng(pdf, paginas.path(), 80);
    ASSERT_EQ(pngs.size(), 1);
    QDir().mkpath(pruebas::CarpetaCapturas());
    const QString captura = QDir(pruebas::CarpetaCapturas()).filePath("ImpresionDocumentoVentasFactura.png");
    QFile::remove(captura);
    EXPECT_TRUE(QFile::copy(pngs.first(), captura));
}

// An accumulation the print cannot build says so and asks for no output.
TEST_F(EmpresaImpresionDocumento, OpcionNoValidaNoImprime) {
    EXPECT_FALSE(Imprime("No", "Por Mes"));
    EXPECT_EQ(dialogos, 0);
    EXPECT_TRUE(impresoras->Trabajos.empty());
    ASSERT_EQ(mensajes->textos().size(), 1);
    EXPECT_TRUE(mensajes->textos().first().startsWith("Opción de Diseño No Valida ..."))
        << mensajes->textos().first().toStdString();
}

// "Or" heads each note as an order where the variant keeps that heading; the variants without it
// print the lines bare.
TEST_F(EmpresaImpresionDocumento, EpigrafesDeOrden) {
    for (const bool orden : {true, false}) {
        SCOPED_TRACE(orden);
        impresion->Reglas.EpigrafeOrden = orden;
        ASSERT_TRUE(Imprime("Or", QString(), "No"));
        const QString todo = Impreso();
        EXPECT_EQ(todo.contains("Orden B00001 de Fecha"), orden) << todo.toStdString();
        EXPECT_EQ(todo.contains("Orden B00002 de Fecha"), orden);
        EXPECT_FALSE(todo.contains("Albaran B0000"));
        EXPECT_TRUE(todo.contains("Tornillo de 3 mm"));
    }
}

// "Re": the reference's name heads the first line of each reference, once; a note without one
// prints no heading.
TEST_F(EmpresaImpresionDocumento, EpigrafesDeReferencia) {
    empresa.ejecuta(
        "insert into ReferenciasClientes (CodigoReferenciasClientes, Denominacion) "
        "values (5, 'Obra Calle Mayor')");
    empresa.ejecuta("update CabVentas set ReferenciaCliente = 5 where Documento = 1");
    // The line query carries the note's reference only where references are kept.
    OpVentas().ReferenciaClienteCV = QStringLiteral("Si");
    ASSERT_TRUE(Imprime("Re", QString(), "No"));
    OpVentas().ReferenciaClienteCV = QStringLiteral("No");
    const QString todo = Impreso();
    const int ref = todo.indexOf("Obra Calle Mayor");
    ASSERT_GE(ref, 0) << todo.toStdString();
    EXPECT_EQ(todo.indexOf("Obra Calle Mayor", ref + 1), -1) << todo.toStdString();
    EXPECT_LT(ref, todo.indexOf("Tornillo de 1 mm"));
    EXPECT_FALSE(todo.contains("Albaran B0000"));
}

// Containers: a heading with container and seal (and one with the plate) before the note's lines,
// and with "Pi" the note's subtotal block after them, weights in the order of the variant.
TEST_F(EmpresaImpresionDocumento, ContenedoresYSubtotales) {
    empresa.ejecuta(
        "update CabVentas set Contenedor = 'MSKU1234', Precinto = 'P77', Matricula = '1234BCD', "
        "PesoBruto = 120.5, PesoNeto = 100.25 where Documento = 1");
    ASSERT_TRUE(Imprime("No", QString(), "Si"));
    QString todo = Impreso();
    const int cab = todo.indexOf("Albaran B00001 de Fecha");
    ASSERT_GE(cab, 0) << todo.toStdString();
    EXPECT_TRUE(todo.contains(QString::fromUtf8("Contenedor nº  MSKU1234 Precinto nº P77"))) << todo.toStdString();
    EXPECT_TRUE(todo.contains(QString::fromUtf8("matrícula 1234BCD"))) << todo.toStdString();
    EXPECT_LT(cab, todo.indexOf("Tornillo de 1 mm"));
    EXPECT_FALSE(todo.contains("P.Bruto:"));

    for (const bool netoPrimero : {false, true}) {
        SCOPED_TRACE(netoPrimero);
        impresion->Reglas.NetoAntesBruto = netoPrimero;
        ASSERT_TRUE(Imprime("No", QString(), "Pi"));
        todo = Impreso();
        const int bruto = todo.indexOf("P.Bruto:");
        const int neto = todo.indexOf("P.Neto:");
        ASSERT_GE(bruto, 0) << todo.toStdString();
        ASSERT_GE(neto, 0);
        EXPECT_EQ(neto < bruto, netoPrimero) << todo.toStdString();
        EXPECT_TRUE(QRegularExpression("P\\.Bruto:\\s*120[.,]5").match(todo).hasMatch()) << todo.toStdString();
        EXPECT_TRUE(QRegularExpression("P\\.Neto:\\s*100[.,]25").match(todo).hasMatch()) << todo.toStdString();
        // The first note's block closes it: after its last line, before the second note's line.
        EXPECT_LT(todo.indexOf("Tornillo de 3 mm"), bruto);
        EXPECT_LT(bruto, todo.lastIndexOf("Tornillo de 1 mm"));
    }
}

// A "*#*" line prints its family's name, or the article's own name when the family has none; the
// section article prints its description in bold and every other line plain.
TEST_F(EmpresaImpresionDocumento, FamiliaYArticuloEpigrafe) {
    empresa.ejecuta("update LinVentas set Denominacion = '*#* familia' where Articulo = 'ART3'");
    OpVentas().ArticuloEpigrafeLV = QStringLiteral("ART3");
    QStringList negritas;
    const auto pinta = documento.AlPintarLineas;
    documento.AlPintarLineas = [&](TIBReportDocGet& r, const QString& c, QVariant& v) {
        pinta(r, c, v);
        if (c != QLatin1String("DENOMINACION")) return;
        const int i = r.IndiceCampoLinea(QStringLiteral("Denominacion"));
        if (i >= 0 && (r.GetCamposLinea[i].Fuente.Style & efNegrita))
            negritas << DMFactu().FTemLinVentas.fieldByName("Articulo").asString().trimmed();
    };
    ASSERT_TRUE(Imprime("No", QString(), "No"));
    const QString todo = Impreso();
    EXPECT_TRUE(todo.contains("Tornillo de 3 mm")) << todo.toStdString();
    EXPECT_FALSE(todo.contains("*#*")) << todo.toStdString();
    EXPECT_FALSE(negritas.isEmpty());
    EXPECT_EQ(negritas.filter("ART1").size(), 0) << negritas.join(',').toStdString();
    OpVentas().ArticuloEpigrafeLV = QString();
}

// The variants that take the design field's own font leave it plain after the first heading;
// the screen prints its headings in a copy and the field keeps its style.
TEST_F(EmpresaImpresionDocumento, FuenteDeEpigrafesSinCopia) {
    for (const bool sinCopia : {false, true}) {
        SCOPED_TRACE(sinCopia);
        impresion->Reglas.FuentesSinCopia = sinCopia;
        TEstilosFuente tras;
        const auto antes = documento.LineaVirtualAntesLineas;
        documento.LineaVirtualAntesLineas = [&](TIBReportDocGet& r) {
            const int i = r.IndiceCampoLinea(QStringLiteral("Denominacion"));
            // The design's own style, as the first heading finds it.
            if (i >= 0 && r.GetCamposLinea[i].Fuente.Style == TEstilosFuente() &&
                impresion->UltimoAlbaranImpreso == QLatin1String("x"))
                r.GetCamposLinea[i].Fuente.Style = efItalica;
            antes(r);
            if (i >= 0) tras = r.GetCamposLinea[i].Fuente.Style;
        };
        ASSERT_TRUE(Imprime("Si", QString(), "No"));
        EXPECT_TRUE(Impreso().contains("Albaran B00002 de Fecha"));
        EXPECT_EQ(tras == TEstilosFuente(), sinCopia) << int(tras);
        documento.LineaVirtualAntesLineas = antes;
    }
}

}  // namespace
