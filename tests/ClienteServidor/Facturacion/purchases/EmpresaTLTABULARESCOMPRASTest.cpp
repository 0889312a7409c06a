// The purchase tabular lists on a company copy, printed to PDF and read back against plain SQL:
// entries with their totals, states and listed marks; delivery notes pending to invoice with
// supplier subtotals; orders pending or served; the rabbit-farm yields and withholdings. Also
// the kinds the menu opens with, range exits, bounds that are no numbers, and the form's picture.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/compras/ListadosTabularesCompras.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/purchases/TLTABULARESCOMPRAS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TRolePDF.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Fixture over a company copy with two suppliers, one article and four purchase documents. Abre
// sends every print to a PDF in a temporary folder, and Imprime turns that PDF back into text for
// the assertions.
class EmpresaTLTABULARESCOMPRAS : public pruebas::ConModulosEmpresa {
protected:
    // The base setup runs first so the company copy exists before the period, the company name and
    // the purchase options are read or written.
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // The period is captured before any insert because every document, account and article row
        // below is stamped with it.
        periodo = TAp().Periodo;
        TAp().NombreEmpresa = QStringLiteral("Granja del Valle");
        OpCompras().RetencionCC = QString("No");
        OpCompras().RepresentanteCC = QString("No");
        // Supplier 1 becomes account '400000001' with Nif 'B00000001', postal '27001' and Obs4
        // 'ES-1'. The withholdings test looks for that 'ES-1'.
        Proveedor(1, "Suministros Norte SL");
        Proveedor(2, "Maderas Sur SA");
        empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Periodo ) values( 'T1', "
                                "'Tornillo', '%1' )")
                            .arg(periodo));
        // Two entries of supplier 1 (one posted), one of supplier 2, one note of supplier 2 pending.
        Documento(101, "A00001", "E00001", 1, "03-02", 100);
        // Documents 101 to 103 have an entry number and so count as invoiced entries. Document 104
        // has none, so it stays a delivery note pending to invoice.
        Documento(102, "A00002", "E00002", 1, "03-05", 40);
        Documento(103, "A00003", "E00003", 2, "03-04", 250);
        Documento(104, "A00004", "", 2, "03-06", 30);
        // Marking 102 as posted removes it from the pending-to-post filter in the entries test.
        empresa.ejecuta("update TotCompras set Contabilizada = 'Si' where Documento = 102");
        // Marking 103 as listed makes it the only match when the listed filter is set to already
        // listed.
        empresa.ejecuta("update TotCompras set ListadaFactura = 'Si' where Documento = 103");
    }

    // .arg(codigo) fills every %1 first, then .arg(nombre, periodo) fills %2 and %3 in one pass.
    void Proveedor(int codigo, const QString& nombre) {
        empresa.ejecuta(QString("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, Nif, "
                                "Direccion, Poblacion, Postal, Periodo, Obs4) values ('40000000%1', %1, 'PRO', '%2', "
                                "'B0000000%1', 'Calle %1', 'Lugo', '2700%1', '%3', 'ES-%1')")
                            .arg(codigo)
                            .arg(nombre, periodo));
    }
    // Writes one header and one line per document, and the document number doubles as the line's
    // Primario. The supplier name comes from a subselect on Cuentas, so Proveedor must run before
    // Documento for that supplier.
    void Documento(int doc, const QString& albaran, const QString& entrada, int proveedor, const QString& dia,
                   double importe) {
        // An empty entry is written as SQL null instead of an empty string, which is what marks
        // the note as not yet entered.
        const QString e = entrada.isEmpty() ? QString("null") : "'" + entrada + "'";
        // The invoice date exists only for entries. For day "03-05" it becomes 'period-03-05',
        // while FechaAlb is always set from the same day.
        const QString fra = entrada.isEmpty() ? QString("null") : QString("'%1-%2'").arg(periodo, dia);
        // The argument order matters: .arg(doc) fills %1, the five-string .arg fills %2 to %6, and
        // .arg(proveedor) fills the remaining %7 in its three places.
        empresa.ejecuta(QString("insert into CabCompras (Documento, Periodo, Albaran, Entrada, FechaAlb, FechaFra, "
                                "Codigo, Proveedor, Denominacion, SuFactura, Almacen) values (%1, '%2', '%3', %4, "
                                "'%2-%5', %6, %7, '40000000%7', (select Denominacion from Cuentas where Codigo = %7), "
                                "'SF%1', 1)")
                            .arg(doc)
                            .arg(periodo, albaran, e, dia, fra)
                            .arg(proveedor));
        // One unit at the given price with VAT 21 and type '2'. The tests read the resulting
        // totals from TotCompras instead of recomputing them here.
        empresa.ejecuta(QString("insert into LinCompras (Primario, Documento, Periodo, Articulo, Denominacion, Unidades, "
                                "TotalUnidades, Precio, Importe, Iva, TipoIva) values (%1, %1, '%2', 'T1', 'Tornillo', "
                                "1, 1, %3, %3, 21, '2')")
                            .arg(doc)
                            .arg(periodo)
                            .arg(importe));
    }

    // The kind is set before the output hook is attached, so the form is configured for that
    // listing before any print. The returned form owns its controls, and the hook captures this,
    // so the fixture must outlive the form.
    std::unique_ptr<TLTABULARESCOMPRAS> Abre(int tipo) {
        auto f = std::make_unique<TLTABULARESCOMPRAS>();
        f->PonTipoDocumento(tipo);
        f->EligeSalida = [this](IBQReportGet& l) {
            // Counts how many times an output was chosen. The impossible-date test relies on it
            // staying zero to prove no print started.
            ++salidas;
            l.TipoSalidaImpresora = tsPDF;
            l.Pdf().FileName = pdf;
            l.Pdf().AutoLaunch = false;
            return true;
        };
        return f;
    }
    // The old PDF is deleted first so a file left by an earlier print cannot pass for this one. No
    // file gives an empty string, which callers treat as a failed print.
    QString Imprime(const std::function<void()>& procesa) {
        QFile::remove(pdf);
        procesa();
        if (!QFile::exists(pdf)) return QString();
        return pruebas::PdfATexto(pdf);
    }
    // An amount as the listing prints it.
    static QString Euros(double v) {
        // Example: 471.9 gives "471.90", then "471,90".
        QString t = QString::number(v, 'f', 2).replace('.', ',');
        // Only one thousands dot is inserted, six characters from the end. For instance 1234.5
        // gives "1.234,50", so the helper covers amounts below one million.
        if (v >= 1000) t.insert(t.size() - 6, '.');
        return t;
    }

    QString periodo;
    int salidas = 0;
    // The temporary folder must be declared before pdf, because members initialise in declaration
    // order and pdf's initialiser calls dir.filePath.
    QTemporaryDir dir;
    const QString pdf = dir.filePath("lista.pdf");
};

TEST_F(EmpresaTLTABULARESCOMPRAS, EntradasConTotalesEstadosYListadas) {
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    auto f = Abre(ListadosTabularesCompras::Entradas);
    f->EEntradaD->setText("E00001");
    f->EEntradaH->setText("E99999");
    f->ECodigoD->setText("1");
    f->ECodigoH->setText("2");
    f->EFechaD->setText("01/03");
    f->EFechaH->setText("31/03");
    const QString todas = Imprime([&] { f->FBProcesarClick(); });
    // On failure the form's messages are printed so the reason a PDF was not produced is visible.
    ASSERT_FALSE(todas.isEmpty()) << mensajes->textos().join('|').toStdString();
    EXPECT_TRUE(todas.contains("LISTADO ENTRADAS COMPRAS")) << todas.toStdString();
    // The names appear because both suppliers have entries within the code range 1 to 2.
    for (const char* c : {"E00001", "E00002", "E00003", "Suministros Norte SL", "Maderas Sur SA", "Importes", "Totales"})
        EXPECT_TRUE(todas.contains(c)) << c;
    EXPECT_FALSE(todas.contains("A00004")) << "una nota sin entrada no es entrada";
    // The grand total of the list is the database's total of the three entries.
    const double total = empresa.numero("select sum( Totales ) from TotCompras where Documento in (101, 102, 103)");
    EXPECT_DOUBLE_EQ(total, 471.9);  // 390 of bases at 21 %
    // Euros(471.9) is "471,90", the grand total text the listing should print.
    EXPECT_TRUE(todas.contains(Euros(total))) << todas.toStdString();

    // Pending to post, not yet listed: only the first entry.
    f->CEstado->setCurrentIndex(1);
    f->CListado->setCurrentIndex(1);
    const QString pendientes = Imprime([&] { f->FBProcesarClick(); });
    EXPECT_TRUE(pendientes.contains("E00001")) << pendientes.toStdString();
    EXPECT_FALSE(pendientes.contains("E00002"));
    EXPECT_FALSE(pendientes.contains("E00003"));
    // Already listed: the third.
    f->CEstado->setCurrentIndex(0);
    f->CListado->setCurrentIndex(2);
    const QString listadas = Imprime([&] { f->FBProcesarClick(); });
    EXPECT_TRUE(listadas.contains("E00003")) << listadas.toStdString();
    // The first entry only in the range the heading repeats.
    EXPECT_EQ(listadas.count("E00001"), 1) << listadas.toStdString();
    // None of the three prints may raise a message.
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('|').toStdString();
}

TEST_F(EmpresaTLTABULARESCOMPRAS, AlbaranesPendientesYSubtotalesPorProveedor) {
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    auto f = Abre(ListadosTabularesCompras::Albaranes);
    // The delivery-notes kind disables the entry and order bounds and leaves only the note bounds
    // editable.
    EXPECT_FALSE(f->EEntradaD->isEnabled());
    EXPECT_FALSE(f->EPedidoD->isEnabled());
    EXPECT_TRUE(f->EAlbaranD->isEnabled());
    EXPECT_EQ(f->COrden->itemText(1), "Fecha Albaran");
    f->EAlbaranD->setText("A00001");
    f->EAlbaranH->setText("A99999");
    // The lower supplier bound stays empty on a new form, and 9 as the upper bound covers both
    // suppliers.
    f->ECodigoH->setText("9");
    // Pending to invoice: the note without entry alone.
    f->CEstado->setCurrentIndex(1);
    const QString pendientes = Imprime([&] { f->FBProcesarClick(); });
    EXPECT_TRUE(pendientes.contains("LISTADO ALBARANES COMPRAS")) << pendientes.toStdString();
    EXPECT_TRUE(pendientes.contains("A00004")) << pendientes.toStdString();
    // The first note only in the range the heading repeats.
    EXPECT_EQ(pendientes.count("A00001"), 1) << pendientes.toStdString();

    // All notes by supplier: a subtotal at the change of supplier, then the grand total.
    f->CEstado->setCurrentIndex(0);
    // Index 2 orders by supplier, which is what produces the subtotal at each change of supplier.
    f->COrden->setCurrentIndex(2);
    const QString todos = Imprime([&] { f->FBProcesarClick(); });
    // Supplier 1 subtotal: (100 + 40) × 1.21 = 169.4, printed as "169,40". The whole total, 104
    // included, is 420 × 1.21 = 508.2.
    const double prov1 = empresa.numero("select sum( Totales ) from TotCompras where Documento in (101, 102)");
    const double todosTotal = empresa.numero("select sum( Totales ) from TotCompras");
    EXPECT_TRUE(todos.contains(Euros(prov1))) << todos.toStdString();
    EXPECT_TRUE(todos.contains(Euros(todosTotal))) << todos.toStdString();
    // With supplier order, supplier 1's notes print before supplier 2's.
    EXPECT_LT(todos.indexOf("A00002"), todos.indexOf("A00003"));
}

TEST_F(EmpresaTLTABULARESCOMPRAS, PedidosPendientesYServidos) {
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    // Only the first order carries a sales order, so "V00007" proves that column is printed.
    empresa.ejecuta(QString("insert into CabPedidosCompras( Documento, Pedido, Codigo, Denominacion, FechaPedido, "
                            "PedidoVentas ) values( 1, 'P00001', 1, 'Suministros Norte SL', '%1-03-01', 'V00007' )")
                        .arg(periodo));
    empresa.ejecuta(QString("insert into CabPedidosCompras( Documento, Pedido, Codigo, Denominacion, FechaPedido ) "
                            "values( 2, 'P00002', 2, 'Maderas Sur SA', '%1-03-02' )")
                        .arg(periodo));
    empresa.ejecuta("insert into LinPedidosCompras( Primario, Documento, Articulo, Unidades, Pedidas, TotalUnidades, "
                    "Importe ) values( 1, 1, 'T1', 5, 5, 5, 50 )");
    empresa.ejecuta("insert into LinPedidosCompras( Primario, Documento, Articulo, Unidades, Pedidas, TotalUnidades, "
                    "Importe ) values( 2, 2, 'T1', 3, 3, 3, 30 )");
    // Setting order 2's units to zero makes it count as served. Order 1 keeps 5 units and stays
    // pending, which the next line guards.
    empresa.ejecuta("update LinPedidosCompras set Unidades = 0 where Documento = 2");
    ASSERT_NE(empresa.numero("select Unidades from LinPedidosCompras where Documento = 1"), 0);

    auto f = Abre(ListadosTabularesCompras::Pedidos);
    f->EjecutaAccion(2);
    EXPECT_TRUE(f->EPedidoD->isEnabled());
    EXPECT_FALSE(f->EAlbaranD->isEnabled());
    EXPECT_EQ(f->CEstado->itemText(1), "Pendientes Servir");
    f->EPedidoD->setText("P00001");
    f->EPedidoH->setText("P99999");
    // The date bounds use the last two characters of the period as the year.
    f->EFechaD->setText("01/03/" + periodo.right(2));
    f->EFechaH->setText("31/03/" + periodo.right(2));
    const QString todos = Imprime([&] { f->FBProcesarClick(); });
    EXPECT_TRUE(todos.contains("LISTADO PEDIDOS COMPRAS")) << todos.toStdString();
    EXPECT_TRUE(todos.contains("V00007")) << todos.toStdString();
    // The two order amounts, 50 + 30, give the "80,00" total.
    EXPECT_TRUE(todos.contains("80,00")) << todos.toStdString();
    f->CEstado->setCurrentIndex(1);
    const QString pendientes = Imprime([&] { f->FBProcesarClick(); });
    EXPECT_TRUE(pendientes.contains("P00001"));
    EXPECT_FALSE(pendientes.contains("P00002"));
    f->CEstado->setCurrentIndex(2);
    const QString servidos = Imprime([&] { f->FBProcesarClick(); });
    EXPECT_TRUE(servidos.contains("P00002"));
    // The first order only in the range the heading repeats.
    EXPECT_EQ(servidos.count("P00001"), 1) << servidos.toStdString();
}

TEST_F(EmpresaTLTABULARESCOMPRAS, RendimientosYRetencionesDelCunicultor) {
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    // Entries 101 and 103 get weighings and 102 gets none, so 102 must not appear in the yields
    // listing.
    empresa.ejecuta("insert into Conejo( Documento, PesoNeto1, PesoCanal, Conejos, Canales ) "
                    "values( 101, 250.5, 140.25, 100, 98 )");
    empresa.ejecuta("insert into Conejo( Documento, PesoNeto1, PesoCanal, Conejos, Canales ) "
                    "values( 103, 100, 60, 40, 40 )");
    // Both withholdings belong to supplier 1's entries: 2.5 + 1.25 = 3.75, the "3,75" expected
    // below.
    empresa.ejecuta("update TotCompras set RetencionCunicultor = 2.5 where Documento = 101");
    empresa.ejecuta("update TotCompras set RetencionCunicultor = 1.25 where Documento = 102");
    auto f = Abre(ListadosTabularesCompras::Entradas);
    f->ModoRendimientos();
    EXPECT_EQ(f->PTabularesCompras->currentWidget(), f->TabRendimientos);
    // Empty bounds left: the whole range.
    for (TIBEditGet* e : {f->REntradaD, f->REntradaH}) e->OnExit(e);
    EXPECT_EQ(f->REntradaD->text(), "000001");
    EXPECT_EQ(f->REntradaH->text(), "Z99999");
    const QString rendimientos = Imprime([&] { f->BProcesarRendimientosClick(); });
    EXPECT_TRUE(rendimientos.contains("LISTADO RENDIMIENTOS")) << rendimientos.toStdString();
    EXPECT_TRUE(rendimientos.contains("E00001"));
    EXPECT_TRUE(rendimientos.contains("E00003"));
    EXPECT_FALSE(rendimientos.contains("E00002")) << "sin pesada no sale";
    // Worked sums: 250.5 + 100 = 350.5 live weight and 98 + 40 = 138 carcasses.
    EXPECT_TRUE(rendimientos.contains("350,50")) << rendimientos.toStdString();  // the live weights
    EXPECT_TRUE(rendimientos.contains("138")) << rendimientos.toStdString();     // the carcasses

    f->ModoRetenciones();
    EXPECT_EQ(f->PTabularesCompras->currentWidget(), f->TabRetenciones);
    const QString retenciones = Imprime([&] { f->BRentencionesClick(); });
    EXPECT_TRUE(retenciones.contains("LISTADO RETENCIONES INTERCUN")) << retenciones.toStdString();
    EXPECT_TRUE(retenciones.contains("ES-1"));
    EXPECT_TRUE(retenciones.contains("3,75")) << retenciones.toStdString();
    // Supplier 2's only entry, 103, has no withholding, so the supplier is left out.
    EXPECT_FALSE(retenciones.contains("Maderas Sur SA")) << "sin retención no sale";
}

TEST_F(EmpresaTLTABULARESCOMPRAS, CotasQueNoSonNumerosYFechaImposible) {
    auto f = Abre(ListadosTabularesCompras::Entradas);
    // A supplier bound that is no number takes the end of the range; a quote in a number is a value.
    f->ECodigoD->setText("1 or 1=1");
    f->EEntradaD->setText("E'0001");
    // The filter is built straight from the controls, so the SQL can be checked without printing.
    const auto filtro = f->Filtro();
    const SentenciaSQL s = ListadosTabularesCompras::SentenciaDocumentos(filtro);
    // The quoted entry bound must not be spliced into the SQL text; it travels only as the
    // InEntradaD parameter.
    EXPECT_FALSE(s.Lineas.join(' ').contains("E'0001"));
    EXPECT_EQ(s.ValorParametro("InCodigoD").asInteger(), 0);
    EXPECT_EQ(s.ValorParametro("InEntradaD").asString(), "E'0001");
    // Ordered by date: the position of the date column, then of the entry.
    f->COrden->setCurrentIndex(1);
    const SentenciaSQL porFecha = ListadosTabularesCompras::SentenciaDocumentos(f->Filtro());
    const QString orden = porFecha.Lineas.last();
    EXPECT_TRUE(orden.startsWith(" Order by ")) << orden.toStdString();
    // " Order by " is 10 characters long, so mid(10) leaves the column positions. Exactly two are
    // expected: date, then entry.
    EXPECT_EQ(orden.mid(10).split(',').size(), 2) << orden.toStdString();
    // The positions are 1-based. For " Order by 4,2" the date column is expected in Lineas[3].
    EXPECT_TRUE(porFecha.Lineas.at(orden.mid(10).split(',').at(0).toInt() - 1).contains("FechaFra"));

    // 31 February is not a date, so processing must stop before choosing an output and raise
    // exactly one message.
    f->EFechaD->setText("31/02");
    salidas = 0;
    f->FBProcesarClick();
    EXPECT_EQ(salidas, 0);
    ASSERT_EQ(mensajes->textos().size(), 1);
    pruebas::Captura(*f, "TLTABULARESCOMPRAS");
}

TEST_F(EmpresaTLTABULARESCOMPRAS, RegistradoYAbiertoPorElMenu) {
    // Registering the purchase forms is what lets the registry create the form by its name.
    RegistraFormasCompras();
    std::unique_ptr<QWidget> w(RegistroFormularios::instancia().Crea("TLTABULARESCOMPRAS"));
    auto* f = qobject_cast<TLTABULARESCOMPRAS*>(w.get());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(w->windowTitle(), "Listados Estadísticos");
    // The menu writes the kind as a property.
    ASSERT_TRUE(w->setProperty("TipoDocumento", QVariant(QString("2"))));
    EXPECT_EQ(f->TipoDocumento(), 2);
    EXPECT_EQ(f->EFechaD->TipoPicture, tpFecha6);
    // The form is shown before switching to the yields page so the capture has a laid-out window.
    f->show();
    f->ModoRendimientos();
    pruebas::Captura(*f, "TLTABULARESCOMPRAS_Rendimientos");
}

}  // namespace
