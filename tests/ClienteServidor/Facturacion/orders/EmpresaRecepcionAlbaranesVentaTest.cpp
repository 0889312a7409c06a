// A goods receipt passed on through the serving window: one "S" delivery note per customer
// reference, printed in one run to PDF and read back; lines without a reference passed over;
// a reference without a customer and a failure half-way leave nothing written; and the
// production issue, numbered in series "0", at the lines' unit cost.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/RecepcionAlbaranesVenta.h"
#include "ClienteServidor/Facturacion/orders/THALBARANARPEDIDOS.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TSETUPIMPRESORA.h"
#include "tests/ClienteServidor/Facturacion/negocio/FalloRunPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ImpresionPrueba.h"
#include "tests/support/ModulosPrueba.h"
#include "tests/support/RutasPrueba.h"

namespace {

// Document number of the goods receipt. It is used for its header, its lines and the direct calls
// to the run.
constexpr double kRecepcion = 500;

// Fixture with three customers, four customer references, three stocked articles, an existing "S"
// note and one receipt header. Each test then adds lines to the receipt.
class EmpresaRecepcionAlbaranesVenta : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // Stands in for the printer setup dialog. It counts every time output is asked for. It
        // rejects when acepta is false, and otherwise ticks PDF and presses OK.
        impresoras = pruebas::ImpresionPrueba("AlbaranesRecepcion", [this](TSETUPIMPRESORA& d) {
            ++salidas;
            if (!acepta) return int(QDialog::Rejected);
            d.KPdf->setChecked(true);
            d.PulsaOk();
            return d.result();
        });
        ASSERT_TRUE(pruebas::ImportaDisenosVentas(pruebas::DatosPrueba()));
        periodo = TAp().Periodo;
        // The PDF is removed first, so that finding it later proves this run wrote it.
        pdf = TIBFunciones::MisDocumentos() + "/AlbaranesRecepcion.pdf";
        QFile::remove(pdf);
        // The customers' payment forms are 2, 3 and 2. Ferreteria Levante's 2 reappears on its
        // note.
        const char* clientes[] = {"('430000001', 1, 'CLI', 'Ferreteria Levante SL', 2)",
                                  "('430000002', 2, 'CLI', 'Reformas Ribera SL', 3)",
                                  "('430000003', 3, 'CLI', 'Obras Sierra Norte SA', 2)"};
        for (const char* c : clientes)
            empresa.ejecuta(QString("insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion, "
                                    "FormaPago ) values ") +
                            c);
        // Reference 14 names a customer that does not exist.
        for (const char* r :
             {"(11, 1, 'Obra Puerto')", "(12, 2, 'Obra Ribera')", "(13, 3, 'Obra Sierra')", "(14, 99, 'Obra Perdida')"})
            empresa.ejecuta(QString("insert into ReferenciasClientes( CodigoReferenciasClientes, Cliente, "
                                    "Denominacion ) values ") +
                            r);
        for (const char* a : {"ART1", "ART2", "ART3"})
            empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Periodo, Stock ) "
                                    "values( '%1', 'Articulo %1', '%2', 'Si' )")
                                .arg(QLatin1String(a), periodo));
        // A note of the series already in the period: the new ones follow it.
        empresa.ejecuta(QString("insert into CabVentas( Documento, Periodo, Albaran, Cliente, Codigo, FechaAlb ) "
                                "values( 90001, '%1', 'S00007', '430000001', 1, '%1-01-10' )")
                            .arg(periodo));
        // The receipt is dated '0503', store 1. The notes and issue rows carry 5 March and store 1
        // from it.
        empresa.ejecuta(QString("insert into CabCompras( Documento, Entrada, Periodo, FechaDocumento, Almacen ) "
                                "values( %1, 'E00001', '%2', '0503', 1 )")
                            .arg(kRecepcion)
                            .arg(periodo));
    }
    // Datasets the run may leave open are closed, and any active transaction is committed.
    // Printers are reset before the base teardown.
    void TearDown() override {
        for (TIBDataGet* d : {&DMFactu().FTemCabVentas, &DMFactu().FTemLinVentas, &DMFactu().FCabCompras}) {
            d->close();
            if (d->transaction() && d->transaction()->active()) d->transaction()->commit();
        }
        EntornoImpresion::reinicia();
        ConModulosEmpresa::TearDown();
    }

    // A purchase line of the receipt; ref 0 is written as null.
    void Linea(int primario, int ref, const char* articulo, const QString& nombre, double unidades, double precio,
               double descuento) {
        // Amount after discount. For example, 10×2×(100−10)/100 = 18, which the notes test expects
        // as 1800 hundredths.
        const double importe = unidades * precio * (100 - descuento) / 100;
        empresa.ejecuta(QString("insert into LinCompras( Primario, Documento, Periodo, ReferenciaCliente, Articulo, "
                                "Denominacion, Unidades, TotalUnidades, Precio, Descuento, Importe, Iva, TipoIva ) "
                                "values( %1, %2, '%3', %4, '%5', '%6', %7, %7, %8, %9, %10, 21, '1' )")
                            .arg(primario)
                            .arg(kRecepcion)
                            .arg(periodo)
                            .arg(ref ? QString::number(ref) : QString("null"))
                            .arg(QLatin1String(articulo), nombre)
                            .arg(unidades)
                            .arg(precio)
                            .arg(descuento)
                            .arg(importe));
    }
    // Three references out of order, one of them twice, and a line for no customer between them.
    void LineasTresReferencias() {
        Linea(1, 13, "ART3", "Teja curva", 4, 10, 0);
        Linea(2, 11, "ART1", "Ladrillo macizo", 10, 2, 10);
        Linea(3, 0, "ART2", "Sin cliente", 1, 1, 0);
        Linea(4, 12, "ART2", "Cemento gris", 3, 7.5, 0);
        Linea(5, 11, "ART2", "Cemento gris", 2, 7.5, 0);
    }
    // The receipt screen's current receipt.
    void AbreRecepcion() {
        // Loads the receipt header into the dataset the window reads as its current receipt. The
        // window calls need this first.
        TIBDataGet& c = DMFactu().FCabCompras;
        c.NuevaSelect();
        c.selectSql << QString("select * from CabCompras where Documento = %1").arg(kRecepcion);
        c.Abre();
        ASSERT_TRUE(c.active() && !c.isEmpty());
    }
    QString Texto(const QString& sql) { return empresa.texto(sql); }
    // The period's stock of the articles, each set to 100 the first time.
    QString Existencias() {
        // The first call sets stock to 100, so it must come before the run. Later calls then show
        // what the run took out.
        if (!stockPuesto) empresa.ejecuta("update Stocks set UnidadesA = 100");
        stockPuesto = true;
        return Texto(
            "select list( CodigoStocks || '=' || cast( UnidadesA as integer ), ' ' ) from "
            "( select * from Stocks where Periodo = '" +
            periodo + "' order by CodigoStocks )");
    }
    // Everything a run could write, as one text to compare before and after.
    QString Foto() {
        // Counts of every table a run writes, plus all stock units. Equal snapshots before and
        // after mean nothing was written.
        QStringList partes;
        for (const char* sql :
             {"select count(*) from CabVentas", "select count(*) from LinVentas", "select count(*) from TotVentas",
              "select count(*) from NumerosCuentas", "select count(*) from Produccion",
              "select list( cast( UnidadesA as integer ), ' ' ) from Stocks"})
            partes << Texto(QString::fromLatin1(sql));
        return partes.join('|');
    }
    // Lists only notes after S00007, the one inserted in SetUp, as number=code/account/reference.
    QString Notas() {
        return Texto(
            QString("select list( Albaran || '=' || Codigo || '/' || Cliente || '/' || ReferenciaCliente, ' ' ) "
                    "from ( select Albaran, Codigo, Cliente, ReferenciaCliente from CabVentas "
                    "where Periodo = '%1' and Albaran > 'S00007' order by Albaran )")
                .arg(periodo));
    }

    ImpresorasPrueba* impresoras = nullptr;
    // The number of times the setup dialog was opened.
    int salidas = 0;
    bool acepta = true;
    bool stockPuesto = false;
    QString periodo, pdf;
};

TEST_F(EmpresaRecepcionAlbaranesVenta, UnAlbaranPorReferenciaImpresosDeUnaVez) {
    LineasTresReferencias();
    AbreRecepcion();
    // All three articles start at 100 before the run.
    ASSERT_EQ(Existencias(), "ART1=100 ART2=100 ART3=100");
    THALBARANARPEDIDOS w;
    w.GeneraAlbaranesVenta();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('\n').toStdString();

    // Consecutive after the period's last, one per reference in reference order, each for the
    // reference's customer; the line without a reference stays out.
    EXPECT_EQ(Notas(), "S00008=1/430000001/11 S00009=2/430000002/12 S00010=3/430000003/13");
    // Subquery for the document of the first new note, reference 11's.
    const QString nota = "(select Documento from CabVentas where Albaran = 'S00008' and Periodo = '" + periodo + "')";
    // The name and payment form come from the customer. The document date and store come from the
    // receipt, and the note date is 5 March of the period.
    EXPECT_EQ(Texto("select Denominacion || '/' || FormaPago || '/' || FechaDocumento || '/' || Almacen || '/' || "
                    "extract( day from FechaAlb ) || '-' || extract( month from FechaAlb ) || '-' || "
                    "extract( year from FechaAlb ) from CabVentas where Documento = " +
                    nota),
              "Ferreteria Levante SL/2/0503/1/5-3-" + periodo);
    // The reference's lines, whatever their order in the receipt, at the purchase's own values.
    EXPECT_EQ(Texto("select list( Articulo || '/' || cast( TotalUnidades as integer ) || '/' || "
                    "cast( Precio * 100 as integer ) || '/' || cast( Descuento as integer ) || '/' || "
                    "cast( Importe * 100 as integer ) || '/' || TipoIva, ' ' ) from ( select * from LinVentas "
                    "where Documento = " +
                    nota + " order by Primario )"),
              "ART1/10/200/10/1800/1 ART2/2/750/0/1500/1");
    // Four lines were copied, which is all of the receipt's lines except the one without a
    // reference.
    EXPECT_EQ(Texto("select count(*) from LinVentas L join CabVentas C on C.Documento = L.Documento "
                    "where C.Albaran > 'S00007'"),
              "4");
    // The goods leave the period's stock.
    EXPECT_EQ(Existencias(), "ART1=90 ART2=95 ART3=96");

    // One print run, the output asked once, every note in it.
    EXPECT_EQ(salidas, 1);
    ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
    // One page per note.
    EXPECT_EQ(pruebas::PaginasPdf(pdf), 3);
    const QString texto = pruebas::PdfATexto(pdf, true);
    for (const char* t : {"S00008", "S00009", "S00010", "Ferreteria Levante SL", "Reformas Ribera SL",
                          "Obras Sierra Norte SA", "Ladrillo macizo", "Teja curva"})
        EXPECT_TRUE(texto.contains(t)) << t << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("S00007")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Sin cliente")) << texto.toStdString();
    // All three new notes are marked as listed.
    EXPECT_EQ(Texto("select count(*) from TotVentas T join CabVentas C on C.Documento = T.Documento "
                    "where C.Albaran > 'S00007' and T.ListadoAlbaran = 'Si'"),
              "3");

    QTemporaryDir paginas;
    // The first page image is kept as the screenshot of this run.
    const QStringList pngs = pruebas::PdfAPng(pdf, paginas.path(), 80);
    ASSERT_EQ(pngs.size(), 3);
    QDir().mkpath(pruebas::CarpetaCapturas());
    const QString captura = QDir(pruebas::CarpetaCapturas()).filePath("RecepcionAlbaranesVenta.png");
    QFile::remove(captura);
    EXPECT_TRUE(QFile::copy(pngs.first(), captura));
}

// Nothing for a customer: no note, nothing printed, nothing asked.
TEST_F(EmpresaRecepcionAlbaranesVenta, SinReferenciasNoHaceNiImprimeNada) {
    Linea(1, 0, "ART1", "Ladrillo macizo", 10, 2, 0);
    AbreRecepcion();
    const QString antes = Foto();
    THALBARANARPEDIDOS w;
    w.GeneraAlbaranesVenta();
    // With an empty list, printing reports success without opening the dialog, as salidas stays 0.
    EXPECT_TRUE(w.ImprimeAlbaranesGenerados({}));
    EXPECT_EQ(Foto(), antes);
    EXPECT_EQ(salidas, 0);
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('\n').toStdString();
}

// A refused or failed run is shown, writes nothing and prints nothing.
TEST_F(EmpresaRecepcionAlbaranesVenta, RechazoOFalloNoDejaNada) {
    LineasTresReferencias();
    empresa.ejecuta("create exception ExPruebaRecepcion 'Fallo de prueba'");
    // The third note's line is refused by the database, after two notes were written.
    empresa.ejecuta(
        "create trigger TrPruebaRecepcion for LinVentas before insert as begin "
        "if (new.Articulo = 'ART3') then exception ExPruebaRecepcion; end");
    struct Caso {
        const char* nombre;
        int refExtra;  // a line of this reference added, 0 none
        const char* mensaje;
    };
    for (const Caso& c : {Caso{"referencia sin cliente", 14, "Referencia Cliente 14 Sin Cliente ..."},
                          Caso{"fallo a mitad", 0, "Fallo de prueba"}}) {
        SCOPED_TRACE(c.nombre);
        // The extra line of the first case is removed, so it does not reach the second case.
        empresa.ejecuta("delete from LinCompras where Primario = 9");
        // Reference 14 points to customer 99, who does not exist.
        if (c.refExtra) Linea(9, c.refExtra, "ART1", "Ladrillo macizo", 1, 2, 0);
        AbreRecepcion();
        mensajes->limpia();
        const QString antes = Foto();
        THALBARANARPEDIDOS w;
        w.GeneraAlbaranesVenta();
        // Both cases leave every table and stock as they were, and exactly one error message.
        EXPECT_EQ(Foto(), antes);
        EXPECT_EQ(salidas, 0);
        ASSERT_EQ(mensajes->mensajes.size(), 1u);
        EXPECT_EQ(mensajes->mensajes[0].tipo, core::TipoMensaje::Error);
        EXPECT_TRUE(mensajes->mensajes[0].texto.contains(c.mensaje)) << mensajes->mensajes[0].texto.toStdString();
    }
    // Once the fault is gone the same receipt goes through with the numbers nobody took.
    empresa.ejecuta("drop trigger TrPruebaRecepcion");
    // The window is bypassed here. Getting S00008–S00010 shows that the failed runs used up no
    // note numbers.
    const TResultadoRecepcionVentas r = RecepcionAlbaranesVenta(*modulos).GeneraAlbaranesVenta(kRecepcion);
    EXPECT_EQ(r.Albaranes, QStringList({"S00008", "S00009", "S00010"}));
}

TEST_F(EmpresaRecepcionAlbaranesVenta, SalidaProduccionNumeradaConSuCoste) {
    ASSERT_EQ(Texto("select count(*) from Produccion"), "0");
    Linea(1, 13, "ART3", "Teja curva", 4, 10, 0);
    // A line with zero units still gets an issue row. The row has no reference and no cost, shown
    // as '-'.
    Linea(2, 0, "ART1", "Ladrillo macizo", 0, 2, 0);
    // Longer than an issue row's name: cut, not refused.
    const QString largo = "Bloque de hormigon aligerado de cuarenta centimetros";
    ASSERT_GT(largo.size(), 50);
    // Unit cost after discount: 8×5×0.75 = 30 over 8 units gives 3.75, expected as 375. ART3's
    // 4×10/4 gives 1000.
    Linea(3, 11, "ART2", largo, 8, 5, 25);
    AbreRecepcion();
    ASSERT_EQ(Existencias(), "ART1=100 ART2=100 ART3=100");
    THALBARANARPEDIDOS w;
    w.GeneraSalidaProduccion();
    EXPECT_EQ(mensajes->textos(), QStringList({"Salida de Almacen nº 000001 Generada SATISFACTORIAMENTE"}));
    EXPECT_EQ(Texto("select list( InOrden || '/' || Material || '/' || cast( InUnidades as integer ) || '/' || "
                    "coalesce( ReferenciaCliente, '-' ) || '/' || coalesce( cast( PrecioCoste * 100 as integer ), '-' "
                    ") || '/' || "
                    "FechaDocumento || '/' || extract( day from FechaPro ) || '-' || extract( month from FechaPro ) || "
                    "'/' || Almacen || '/' || coalesce( Operario, '-' ), ' ' ) from "
                    "( select * from Produccion order by Primario )"),
              "000001/ART3/4/13/1000/0503/5-3/1/- "
              "000001/ART1/0/-/-/0503/5-3/1/- "
              "000001/ART2/8/11/375/0503/5-3/1/-");
    // The name is cut to 50 characters and trimmed.
    EXPECT_EQ(Texto("select Denominacion from Produccion where Material = 'ART2'"), largo.left(50).trimmed());
    // The issued goods leave the stock.
    EXPECT_EQ(Existencias(), "ART1=100 ART2=92 ART3=96");

    // A failure half-way: nothing written and the number not used up.
    empresa.ejecuta("create exception ExPruebaSalida 'Fallo de prueba'");
    // ART2 is the third row, so two rows are inserted before the refusal and then rolled back.
    empresa.ejecuta(
        "create trigger TrPruebaSalida for Produccion before insert as begin "
        "if (new.Material = 'ART2') then exception ExPruebaSalida; end");
    mensajes->limpia();
    const QString antes = Foto();
    w.GeneraSalidaProduccion();
    EXPECT_EQ(Foto(), antes);
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes[0].tipo, core::TipoMensaje::Error);
    EXPECT_TRUE(mensajes->mensajes[0].texto.contains("Fallo de prueba"));
    empresa.ejecuta("drop trigger TrPruebaSalida");
    // The next issue takes 000002, right after the successful 000001.
    EXPECT_EQ(RecepcionAlbaranesVenta(*modulos).GeneraSalidaProduccion(kRecepcion).Salida, "000002");
}

// A receipt the run cannot use is refused in words, with nothing written.
TEST_F(EmpresaRecepcionAlbaranesVenta, RecepcionInservibleRechazada) {
    Linea(1, 11, "ART1", "Ladrillo macizo", 1, 2, 0);
    const QString antes = Foto();
    struct Caso {
        double documento;
        const char* fecha;
        const char* mensaje;
    };
    // The two cases are a document that does not exist and a receipt dated 31 February.
    for (const Caso& c : {Caso{999, "0503", "Albarán de Entrada No Existe ..."},
                          Caso{kRecepcion, "3102", "Revise Fecha del Albarán de Entrada ..."}}) {
        SCOPED_TRACE(c.mensaje);
        // The date is changed on every receipt header. In the first case this keeps the existing
        // receipt valid.
        empresa.ejecuta(QString("update CabCompras set FechaDocumento = '%1'").arg(c.fecha));
        // Both the notes run and the issue run refuse with the same message.
        for (const pruebas::TFalloRun& r :
             {pruebas::Falla([&] { RecepcionAlbaranesVenta(*modulos).GeneraAlbaranesVenta(c.documento); }),
              pruebas::Falla([&] { RecepcionAlbaranesVenta(*modulos).GeneraSalidaProduccion(c.documento); })}) {
            EXPECT_TRUE(r.Rechazo);
            EXPECT_EQ(r.Mensaje, c.mensaje);
        }
        EXPECT_EQ(Foto(), antes);
    }
    // The receipt still has the invalid '3102' date from the last case, yet the refusal expected
    // is the one about having no lines.
    empresa.ejecuta("delete from LinCompras");
    const pruebas::TFalloRun r =
        pruebas::Falla([&] { RecepcionAlbaranesVenta(*modulos).GeneraSalidaProduccion(kRecepcion); });
    EXPECT_TRUE(r.Rechazo);
    EXPECT_EQ(r.Mensaje, QString::fromUtf8("Albarán de Entrada Sin Líneas ..."));
}

}  // namespace
