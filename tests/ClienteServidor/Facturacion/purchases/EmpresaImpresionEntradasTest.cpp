// A purchase day on a company copy: two suppliers' delivery notes, the invoicing run with and
// without receipts, one supplier's notes invoiced under one entry with an adjustment, the entry
// printed from the goods-receipt screen with the shipped design (a cancelled output marks
// nothing), closed into the payables, marked paid and un-posted; plain SQL checks at each step and
// the PDF read back. The invoicing of one supplier opens the receipts form on its entry. Also the
// receipts form on its own: a row saved on leaving it, Esc throwing an
// edit away, a bad date refused with the typing kept.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/compras/FacturacionCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/ImpresionEntradasCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/MarcasEntradasCompras.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/AnulacionEfectos.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/purchases/THALBARANESENTRADAS.h"
#include "ClienteServidor/Facturacion/purchases/THFACTURARALBARANESCOMPRAS.h"
#include "ClienteServidor/Facturacion/purchases/THRECIBOSCOMPRAS.h"
#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ImpresionPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaImpresionEntradasTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        RegistraFormasCompras();
        TAp().Iva1 = 10;
        TAp().Iva2 = 21;
        Proveedor(1, "Suministros Norte SL", "B11111111");
        Proveedor(2, "Maderas Sur SA", "A22222222");
        empresa.ejecuta(
            "insert into FormasPago (CodigoFormasPago, Denominacion, ListaRecibo, MedioPago, RecibeDocumento, "
            "Contabiliza, Tanto01, Dia01, Tanto02, Dia02) values (21, 'Forma 21', 'Si', 'Recibo', 'No', 'Si', "
            "50, 0, 50, 30)");
        Articulo("T1", "Tornillo Inox");
        Articulo("P2", "Pletina Acero");
        // Supplier 1: two notes for one entry and one note left pending; supplier 2: one note.
        Nota(101, "A00001", 1, "03-01");
        Linea(101, 1011, "T1", 4, 25, 21);
        Linea(101, 1012, "P2", 2, 10, 10);
        Nota(102, "A00002", 1, "03-02");
        Linea(102, 1021, "T1", 6, 25, 21);
        Nota(103, "A00003", 1, "03-03");
        Linea(103, 1031, "P2", 1, 40, 21);
        Nota(104, "A00004", 2, "03-04");
        Linea(104, 1041, "P2", 3, 20, 21);
        OpCompras().ListaCierraCC = QString("Si");
    }
    void TearDown() override {
        EntornoImpresion::reinicia();
        ConModulosEmpresa::TearDown();
    }

    void Proveedor(int codigo, const QString& nombre, const QString& nif) {
        empresa.ejecuta(QString("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, Nif, "
                                "Direccion, Poblacion, Postal, Periodo, CuentaPago, FormaPago) values ('40000000%1', "
                                "%1, 'PRO', '%2', '%3', 'Calle Mayor', 'Valencia', '46001', '%4', '572000001', 21)")
                            .arg(codigo)
                            .arg(nombre, nif, periodo));
    }
    void Articulo(const QString& codigo, const QString& nombre) {
        empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Stock, Periodo ) values( "
                                "'%1', '%2', 'Si', '%3' )")
                            .arg(codigo, nombre, periodo));
        if (empresa.numero(QString("select count(*) from Stocks where CodigoStocks = '%1'").arg(codigo)) == 0)
            empresa.ejecuta(
                QString("insert into Stocks( CodigoStocks, Periodo ) values( '%1', '%2' )").arg(codigo, periodo));
    }
    void Nota(int doc, const QString& albaran, int proveedor, const QString& dia) {
        empresa.ejecuta(QString("insert into CabCompras (Documento, Periodo, Albaran, FechaAlb, Codigo, Proveedor, "
                                "Denominacion, FormaPago, Almacen) values (%1, '%2', '%3', '%2-%4', %5, "
                                "'40000000%5', (select Denominacion from Cuentas where Codigo = %5 and "
                                "CodigoCuentas starting with '4'), 21, 1)")
                            .arg(doc)
                            .arg(periodo, albaran, dia)
                            .arg(proveedor));
    }
    void Linea(int doc, int primario, const QString& articulo, double unidades, double precio, double iva) {
        empresa.ejecuta(QString("insert into LinCompras (Primario, Documento, Periodo, Articulo, Denominacion, "
                                "Unidades, TotalUnidades, Precio, Importe, Iva, TipoIva) values (%1, %2, '%3', '%4', "
                                "(select Denominacion from Articulos where CodigoArticulos = '%4'), %5, %5, %6, %7, "
                                "%8, '%9')")
                            .arg(primario)
                            .arg(doc)
                            .arg(periodo, articulo)
                            .arg(unidades)
                            .arg(precio)
                            .arg(unidades * precio)
                            .arg(iva)
                            .arg(iva == 21  ? "2"
                                 : iva == 0 ? "0"
                                            : "1"));
    }
    QString Lista(const QString& sql) {
        QStringList l;
        for (const std::string& f : pruebas::TextosConPunto(empresa.db(), sql)) l << QString::fromStdString(f);
        return l.join(' ');
    }
    QString Marcas(int doc) {
        // "Si" or "-" each: a mark not set is null or "No".
        QStringList m;
        for (const char* c : {"ListadaFactura", "ListadoAlbaran", "DocumentoCerrado", "Cobrada"})
            m << QString("iif( TrimM( coalesce( %1, '' ) ) = 'Si', 'Si', '-' )").arg(c);
        return Lista(QString("select %1 from TotCompras where Documento = %2").arg(m.join(", ")).arg(doc));
    }
    static int Fila(THALBARANESENTRADAS& f, const QString& albaran) {
        for (int r = 0; r < f.BCabCompras->rowCount(); ++r)
            if (f.BCabCompras->item(r, f.ColumnaCabecera("Albaran"))->text() == albaran) return r;
        return -1;
    }
    // Esc in the lines in browse, as the user leaves a document's lines.
    static void EscEnLineas(THALBARANESENTRADAS& f, const QString& albaran) {
        const int r = Fila(f, albaran);
        ASSERT_GE(r, 0) << albaran.toStdString();
        f.BCabCompras->setCurrentCell(r, 0);
        f.BLinCompras->setFocus();
        QTest::keyClick(f.BLinCompras, Qt::Key_Escape);
    }

    // The receipts form, once it is up, handed to que (which closes it).
    static void CuandoRecibos(std::function<void(THRECIBOSCOMPRAS&)> que) {
        auto* t = new QTimer;
        t->setInterval(20);
        QObject::connect(t, &QTimer::timeout, [t, que] {
            auto* d = qobject_cast<THRECIBOSCOMPRAS*>(QApplication::activeModalWidget());
            if (!d) return;
            t->stop();
            t->deleteLater();
            que(*d);
        });
        t->start();
    }

    QString periodo;
};

TEST_F(EmpresaImpresionEntradasTest, DeLosAlbaranesAlPdfDeLaEntradaYSuDescontabilizacion) {
    const std::string stock = Lista("select CodigoStocks, UnidadesC from Stocks order by CodigoStocks").toStdString();
    EXPECT_EQ(stock, "P2|6 T1|10");

    // The run by ranges without receipts: supplier 2's note gets its entry and no payable.
    OpCompras().FormaPagoCC = QString("No");
    TFiltroFacturacionCompras filtro;
    filtro.Serie = "E";
    filtro.FechaEntrada = "15/03";
    filtro.CodigoD = 2;
    filtro.CodigoH = 2;
    const TResultadoFacturacionCompras run = FacturacionCompras(*modulos).FacturaAlbaranesBloque(filtro);
    ASSERT_EQ(run.Entradas.size(), 1);
    const QString entrada2 = run.Entradas.front();
    EXPECT_EQ(empresa.texto("select Entrada from CabCompras where Documento = 104"), entrada2);
    EXPECT_EQ(empresa.numero("select count(*) from RecibosTesoreria"), 0);

    // Supplier 1's first two notes under one entry, with receipts and an adjustment of the net.
    OpCompras().FormaPagoCC = QString("Si");
    TFacturaProveedor fp;
    fp.Documentos = {101, 102};
    fp.Serie = "E";
    fp.FechaEntrada = "15/03";
    fp.SuFecha = "10/03/" + periodo.right(2);
    fp.SuFactura = "FN-501";
    fp.Ajuste = 300;
    const TResultadoFacturaProveedor r = FacturacionCompras(*modulos).FacturaAlbaranesProveedor(fp);
    const QString entrada = r.Entrada;
    EXPECT_EQ(Lista("select Documento, Entrada, SuFactura from CabCompras where Documento in (101, 102, 103) "
                    "order by Documento")
                  .toStdString(),
              QString("101|%1|FN-501 102|%1|FN-501 103|null|null").arg(entrada).toStdString());
    // Lines 100 + 20 + 150: bases 250 at 21 % and 20 at 10 %; the receipts split the adjusted net.
    EXPECT_EQ(Lista("select sum( Totales ) from TotCompras where Documento in (101, 102)").toStdString(), "324.5");
    EXPECT_EQ(Lista(QString("select NumeroRecibo, Importe from RecibosTesoreria where Factura = '%1' "
                            "order by NumeroRecibo")
                        .arg(entrada))
                  .toStdString(),
              "1|150 2|150");

    // The screen, the pending note and the entry. A cancelled output marks nothing.
    int dialogos = 0, aceptar = QDialog::Rejected;
    pruebas::ImpresionPrueba("EntradaCompras", [&](TSETUPIMPRESORA& d) {
        ++dialogos;
        d.KPdf->setChecked(true);
        return aceptar;
    });
    const QString pdf = FuncionesFicheros::MisDocumentos() + "/EntradaCompras.pdf";
    QFile::remove(pdf);
    THALBARANESENTRADAS f;
    f.resize(1000, 640);
    f.show();
    EscEnLineas(f, "A00003");
    EXPECT_EQ(dialogos, 1);
    EXPECT_EQ(Marcas(103), "-|-|-|-");

    // The receipts form follows the rebuild; it shows the entry's receipts and is closed with Esc.
    QStringList recibosVistos;
    CuandoRecibos([&](THRECIBOSCOMPRAS& d) {
        for (const TReciboCompras& x : d.Recibos()) recibosVistos << x.Factura + "/" + QString::number(x.Importe);
        pruebas::Captura(d, "THRECIBOSCOMPRAS_Impresion");
        QTest::keyClick(d.BIntroduccion, Qt::Key_Escape);
    });
    EscEnLineas(f, "A00001");
    EXPECT_EQ(recibosVistos, QStringList({entrada + "/150", entrada + "/150"}));
    EXPECT_EQ(dialogos, 2);
    // The grouped totals' box came first: two headers make the entry.
    EXPECT_TRUE(mensajes->textos().contains(ImpresionEntradasCompras::kFacturaConTotales))
        << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(Marcas(101), "Si|-|-|-");  // listed by the invoicing, not closed by a cancelled print
    EXPECT_EQ(empresa.numero("select count(*) from Tesoreria"), 0);
    EXPECT_FALSE(QFile::exists(pdf));

    // Printed: the pending note is marked by its own procedure; the entry is closed and its
    // receipts reach the payables.
    aceptar = QDialog::Accepted;
    mensajes->limpia();
    EscEnLineas(f, "A00003");
    EXPECT_EQ(Marcas(103), "-|Si|-|-");
    QFile::remove(pdf);
    CuandoRecibos([](THRECIBOSCOMPRAS& d) { QTest::keyClick(d.BIntroduccion, Qt::Key_Escape); });
    EscEnLineas(f, "A00001");
    ASSERT_TRUE(QFile::exists(pdf)) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(Marcas(101), "Si|-|Si|-");
    EXPECT_EQ(Marcas(102), "Si|-|Si|-");
    EXPECT_EQ(
        Lista(QString("select count(*), sum( Pago ) from Tesoreria where Factura = '%1'").arg(entrada)).toStdString(),
        "2|300");
    // A closed entry printed again keeps its receipts as they are.
    empresa.ejecuta(
        QString("update RecibosTesoreria set Importe = 140 where Factura = '%1' and NumeroRecibo = 1").arg(entrada));
    EscEnLineas(f, "A00001");
    EXPECT_EQ(
        Lista(QString("select sum( Importe ) from RecibosTesoreria where Factura = '%1'").arg(entrada)).toStdString(),
        "290");

    // The receipts page of the entry.
    f.BCabCompras->setCurrentCell(Fila(f, "A00001"), 0);
    f.CargaRecibosEntrada();
    EXPECT_EQ(f.PLineas->currentWidget(), f.TRecibos);
    ASSERT_EQ(f.BRecibos->rowCount(), 2);
    EXPECT_EQ(f.BRecibos->item(0, 1)->text(), "140,00");
    pruebas::Captura(f, "THALBARANESENTRADAS_Recibos");
    QTest::keyClick(f.BRecibos, Qt::Key_Escape);
    EXPECT_EQ(f.PLineas->currentWidget(), f.TLineas);

    // Paid, then un-posted: the payables of the entry go, the marks come back.
    MarcasEntradasCompras::MarcaCobrada(101, true);
    EXPECT_EQ(Marcas(101), "Si|-|Si|Si");
    EXPECT_EQ(MarcasEntradasCompras::Descontabiliza(entrada, periodo, {}, AnulacionEfectos::Pagos), "");
    EXPECT_EQ(empresa.numero(QString("select count(*) from Tesoreria where Factura = '%1'").arg(entrada)), 0);
    EXPECT_EQ(empresa.numero(QString("select count(*) from Apuntes where Factura = '%1'").arg(entrada)), 0);
    EXPECT_EQ(Lista("select CodigoStocks, UnidadesC from Stocks order by CodigoStocks").toStdString(), stock);

    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    const QString texto = pruebas::PdfATexto(pdf, true);
    std::printf("%s\n", qPrintable(texto));
    for (const QString& que :
         {QString("ENTRADA COMPRAS"), entrada, QString("Suministros Norte SL"), QString("B11111111"), QString("FN-501"),
          QString("Tornillo Inox"), QString("Pletina Acero"), QString("250,00"), QString("52,50"), QString("20,00"),
          QString("2,00"), QString("324,50")})
        EXPECT_TRUE(texto.contains(que)) << "falta " << que.toStdString();
    // The three lines of the two notes, and nothing of the pending note.
    EXPECT_EQ(texto.count("Tornillo Inox"), 2);
    EXPECT_FALSE(texto.contains("A00003"));
    QTemporaryDir carpeta;
    const QStringList paginas = pruebas::PdfAPng(pdf, carpeta.path(), 80);
    ASSERT_EQ(paginas.size(), 1);
    QDir().mkpath(pruebas::CarpetaCapturas());
    const QString captura = QDir(pruebas::CarpetaCapturas()).filePath("EntradaComprasPdf.png");
    QFile::remove(captura);
    EXPECT_TRUE(QFile::copy(paginas.first(), captura));
}

TEST_F(EmpresaImpresionEntradasTest, FormaDeRecibosGrabaAlSalirDeLaFilaYEscDescarta) {
    OpCompras().FormaPagoCC = QString("Si");
    TFacturaProveedor fp;
    fp.Documentos = {101};
    fp.Serie = "E";
    fp.FechaEntrada = "15/03";
    fp.SuFecha = "10/03/" + periodo.right(2);
    const TResultadoFacturaProveedor r = FacturacionCompras(*modulos).FacturaAlbaranesProveedor(fp);
    const QString recibos = QString(
                                "select NumeroRecibo, Importe, coalesce( SuFactura, '-' ), Vencimiento from "
                                "RecibosTesoreria where Factura = '%1' order by NumeroRecibo")
                                .arg(r.Entrada);
    const QString antes = Lista(recibos);

    THRECIBOSCOMPRAS d;
    d.CargaRecibosEntrada(r.Entrada);
    d.show();
    QTableWidget* g = d.BIntroduccion;
    ASSERT_EQ(g->rowCount(), 2);
    // Columns the user may not type stay read-only.
    EXPECT_FALSE(g->item(0, d.Columna("FACTURA"))->flags().testFlag(Qt::ItemIsEditable));
    EXPECT_TRUE(g->item(0, d.Columna("IMPORTE"))->flags().testFlag(Qt::ItemIsEditable));

    const auto teclea = [&](int fila, const char* campo, const QString& texto) {
        g->setFocus();
        g->setCurrentCell(fila, d.Columna(campo));
        QTest::keyClicks(g, texto.left(1));
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) editor = e;
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, texto.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    };

    // A bad due date: refused on leaving the row, the typing stays.
    teclea(0, "VENCIMIENTO", "31/02/" + periodo.right(2));
    g->setCurrentCell(1, 0);
    EXPECT_EQ(mensajes->textos(), QStringList{"Fecha No Correcta ..."});
    EXPECT_EQ(g->currentRow(), 0);
    EXPECT_EQ(g->item(0, d.Columna("VENCIMIENTO"))->text(), "31/02/" + periodo.right(2));
    EXPECT_EQ(Lista(recibos), antes);

    // Amount with the decimal comma and a date: saved when the row is left; the other receipt
    // keeps its amount.
    mensajes->limpia();
    teclea(0, "VENCIMIENTO", "3004" + periodo.right(2));
    teclea(0, "IMPORTE", "99,5");
    teclea(0, "SUFACTURA", "FX-1");
    g->setCurrentCell(1, 0);
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    const QString guardado = Lista(recibos);
    EXPECT_TRUE(guardado.startsWith(QString("1|99.5|FX-1|30/04/%1").arg(periodo.right(2)))) << guardado.toStdString();
    EXPECT_EQ(guardado.section(' ', 1), antes.section(' ', 1));
    pruebas::Captura(d, "THRECIBOSCOMPRAS");

    // Esc during an edit throws it away and leaves the form open; a second Esc closes it.
    teclea(1, "IMPORTE", "7");
    QTest::keyClick(g, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.EnEdicion());
    EXPECT_EQ(Lista(recibos), guardado);
    QTest::keyClick(g, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(Lista(recibos), guardado);
}

// With receipts, invoicing one supplier's ticked note ends in the receipts form of its entry.
TEST_F(EmpresaImpresionEntradasTest, FacturarUnProveedorAbreLosRecibosDeSuEntrada) {
    OpCompras().FormaPagoCC = QString("Si");
    THFACTURARALBARANESCOMPRAS f;
    f.show();
    QTest::mouseClick(f.BParticulares, Qt::LeftButton);
    f.BProveedores->selectRow(0);
    QTest::keyClick(f.BProveedores, Qt::Key_Return);
    f.BAlbaranesPendientes->setFocus();
    f.BAlbaranesPendientes->selectRow(0);
    QTest::keyClick(f.BAlbaranesPendientes, Qt::Key_Space);
    ASSERT_EQ(f.Marcados(), std::vector<double>{101});
    const auto escribe = [](TIBEditGet* e, const QString& texto) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, texto);
    };
    escribe(f.Serie2, "E");
    escribe(f.EFechaEntrada2, "1503");
    QTest::keyClick(f.EFechaEntrada2, Qt::Key_Return);
    QStringList vistos;
    CuandoRecibos([&](THRECIBOSCOMPRAS& d) {
        for (const TReciboCompras& x : d.Recibos()) vistos << x.Factura + "/" + QString::number(x.Importe);
        QTest::keyClick(d.BIntroduccion, Qt::Key_Escape);
    });
    mensajes->limpia();
    QTest::mouseClick(f.BFacturar, Qt::LeftButton);
    const QString entrada = empresa.texto("select Entrada from CabCompras where Documento = 101");
    ASSERT_FALSE(entrada.isEmpty()) << mensajes->textos().join('|').toStdString();
    // 100 at 21 % and 20 at 10 %: 143, half now and half at 30 days.
    EXPECT_EQ(vistos, QStringList({entrada + "/71.5", entrada + "/71.5"}));
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
}

// With "AridosCV", only an entry outside the series X with an exempt base is warned about.
TEST_F(EmpresaImpresionEntradasTest, AvisoDeLaSerieXParaEntradasSinIva) {
    Linea(103, 1032, "T1", 1, 30, 0);  // an exempt line: TotCompras.Importe0
    struct Caso {
        const char* aridos;
        double documento;
        const char* entrada;
        bool aviso;
    };
    const Caso casos[] = {
        {"Si", 103, "A00007", true},  {"Si", 103, "X00007", false}, {"Si", 101, "A00007", false},
        {"No", 103, "A00007", false}, {"Si", 103, "", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.aridos) + " " + c.entrada);
        OpVentas().AridosCV = QString(c.aridos);
        TDocumentoImpresionCompras d;
        d.Documento = c.documento;
        d.Periodo = periodo;
        d.Entrada = c.entrada;
        EXPECT_EQ(ImpresionEntradasCompras(*modulos).AvisaSerieX(d), c.aviso);
    }
}

}  // namespace
