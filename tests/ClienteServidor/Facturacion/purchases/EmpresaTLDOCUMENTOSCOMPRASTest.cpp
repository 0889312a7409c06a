// Purchase documents printed in batches on a company copy with the shipped "Compras" designs: a
// cancelled output marks nothing, a print that went out marks every entry listed and, with
// "ListaCierraCC", closes it; delivery notes get their own mark. The promissory notes of the
// received receipts print with the shipped design, the amount in words checked against a table
// written by hand. Also the temporary-article rule of the lines and the form's picture.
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
#include "ClienteServidor/Facturacion/negocio/compras/ImpresionDocumentosCompras.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/purchases/TLDOCUMENTOSCOMPRAS.h"
#include "ClienteServidor/Facturacion/schema/AlmacenDisenos.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/core/ImporteEnLetras.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ImpresionPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Fixture on a company copy: two suppliers, article T1, and three purchase documents: 101 and 102
// with entries E00001 and E00002, and 103, a delivery note only. The print dialog is replaced by a
// hook that counts its runs and answers with `aceptar`. The PDF these runs write is deleted first,
// so `QFile::exists` reports only the current test's output.
class EmpresaTLDOCUMENTOSCOMPRAS : public pruebas::ConModulosEmpresa {
protected:
    // The base SetUp runs first and `periodo` is read right after it, because every insert below
    // writes that period into its rows.
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        RegistraFormasCompras();
        // "ListaCierraCC" = "Si" makes a printed entry run also set DocumentoCerrado; the first
        // test's "Si|-|Si" marks rely on it.
        OpCompras().FormaPagoCC = QString("No");
        OpCompras().ListaCierraCC = QString("Si");
        // Suppliers must exist before `Documento`, whose header copies the supplier's name from
        // Cuentas with a subselect.
        Proveedor(1, "Suministros Norte SL");
        Proveedor(2, "Maderas Sur SA");
        empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Periodo ) values( 'T1', "
                                "'Tornillo Inox', '%1' )")
                            .arg(periodo));
        Documento(101, "A00001", "E00001", 1, "03-02", 100);
        Documento(102, "A00002", "E00002", 2, "03-04", 250);
        // An empty entry number leaves Entrada and FechaFra null, so 103 is a note with no entry
        // and stays outside every entry-kind run.
        Documento(103, "A00003", "", 2, "03-06", 30);
        // Each dialog run adds one to `dialogos`, ticks the PDF box and returns `aceptar`. That
        // value starts as Rejected, so a test must set Accepted before it expects a file.
        pruebas::ImpresionPrueba("DocumentosCompras", [this](TSETUPIMPRESORA& d) {
            ++dialogos;
            d.KPdf->setChecked(true);
            return aceptar;
        });
        pdf = FuncionesFicheros::MisDocumentos() + "/DocumentosCompras.pdf";
        QFile::remove(pdf);
    }
    void TearDown() override {
        // Print environment reset before the base TearDown, the reverse of the order SetUp used.
        EntornoImpresion::reinicia();
        ConModulosEmpresa::TearDown();
    }

    // Supplier account built from the code: code 1 gives CodigoCuentas '400000001', Nif
    // 'B00000001' and postal '27001'. `arg(codigo)` fills every %1, and `arg(nombre, periodo)`
    // then fills %2 and %3.
    void Proveedor(int codigo, const QString& nombre) {
        empresa.ejecuta(QString("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, Nif, "
                                "Direccion, Poblacion, Postal, Periodo) values ('40000000%1', %1, 'PRO', '%2', "
                                "'B0000000%1', 'Calle %1', 'Lugo', '2700%1', '%3')")
                            .arg(codigo)
                            .arg(nombre, periodo));
    }
    // Inserts one header and one line per document. `Documento(101, "A00001", "E00001", 1,
    // "03-02", 100)` gives FechaAlb and FechaFra '<periodo>-03-02', supplier '400000001', and a
    // line of one unit at 100 with amount 100 and VAT 21.
    void Documento(int doc, const QString& albaran, const QString& entrada, int proveedor, const QString& dia,
                   double importe) {
        // Quoted only when present, which is why %4 in the insert below has no quotes of its own.
        const QString e = entrada.isEmpty() ? QString("null") : "'" + entrada + "'";
        const QString fra = entrada.isEmpty() ? QString("null") : QString("'%1-%2'").arg(periodo, dia);
        // The chained `arg` calls fill the lowest numbers left: `doc` takes %1, the five strings
        // take %2 to %6, and `proveedor` takes %7.
        empresa.ejecuta(QString("insert into CabCompras (Documento, Periodo, Albaran, Entrada, FechaAlb, FechaFra, "
                                "Codigo, Proveedor, Denominacion, Almacen) values (%1, '%2', '%3', %4, '%2-%5', %6, "
                                "%7, '40000000%7', (select Denominacion from Cuentas where Codigo = %7), 1)")
                            .arg(doc)
                            .arg(periodo, albaran, e, dia, fra)
                            .arg(proveedor));
        empresa.ejecuta(
            QString("insert into LinCompras (Primario, Documento, Periodo, Articulo, Denominacion, Unidades, "
                    "TotalUnidades, Precio, Importe, Iva, TipoIva) values (%1, %1, '%2', 'T1', "
                    "'Tornillo Inox', 1, 1, %3, %3, 21, '2')")
                .arg(doc)
                .arg(periodo)
                .arg(importe));
    }
    // Reads three flags of one document from TotCompras in the order ListadaFactura,
    // ListadoAlbaran, DocumentoCerrado. Each shows 'Si' only when the trimmed value is 'Si'; null
    // and any other value show '-'. The expected strings below, such as "Si|-|Si", are read in
    // that column order.
    QString Marcas(int doc) {
        QStringList m;
        for (const char* c : {"ListadaFactura", "ListadoAlbaran", "DocumentoCerrado"})
            m << QString("iif( TrimM( coalesce( %1, '' ) ) = 'Si', 'Si', '-' )").arg(c);
        QStringList r;
        for (const std::string& f : pruebas::TextosConPunto(
                 empresa.db(), QString("select %1 from TotCompras where Documento = %2").arg(m.join(", ")).arg(doc)))
            r << QString::fromStdString(f);
        return r.join(' ');
    }
    // Collapses every whitespace run to one space, so layout gaps and line breaks from pdftotext
    // compare as single spaces.
    static QString Normaliza(QString t) { return t.replace(QRegularExpression("\\s+"), " "); }

    QString periodo, pdf;
    int dialogos = 0, aceptar = QDialog::Rejected;
};

TEST_F(EmpresaTLDOCUMENTOSCOMPRAS, EntradasMarcadasYCerradasSoloSiSalen) {
    TLDOCUMENTOSCOMPRAS f;
    // Kind 2 is entries: the order and note ranges are disabled and the first sort choice is
    // "Entrada".
    f.PonTipoDocumento(2);
    EXPECT_FALSE(f.EPedidoD->isEnabled());
    EXPECT_FALSE(f.EAlbaranD->isEnabled());
    EXPECT_EQ(f.COrden->itemText(0), "Entrada");
    f.ECodigoD->setText("1");
    f.ECodigoH->setText("2");

    // Cancelled: nothing marked, no file.
    f.FBProcesarClick();
    // The dialog is shown even when it is then cancelled.
    EXPECT_EQ(dialogos, 1);
    EXPECT_EQ(Marcas(101), "-|-|-");
    EXPECT_EQ(Marcas(102), "-|-|-");
    EXPECT_FALSE(QFile::exists(pdf));

    // Printed: both entries in one output, listed and closed; the note without entry untouched.
    aceptar = QDialog::Accepted;
    f.FBProcesarClick();
    ASSERT_TRUE(QFile::exists(pdf)) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(dialogos, 2);
    // Listed as invoice and closed because of "ListaCierraCC"; the note flag stays '-'.
    EXPECT_EQ(Marcas(101), "Si|-|Si");
    EXPECT_EQ(Marcas(102), "Si|-|Si");
    // 103 lies inside suppliers 1–2 but has no entry, so an entry run never touches it.
    EXPECT_EQ(Marcas(103), "-|-|-");
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('|').toStdString();
    // The marks are already checked; only the PDF text check needs pdftotext.
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    const QString texto = pruebas::PdfATexto(pdf);
    for (const char* c : {"E00001", "E00002", "Suministros Norte SL", "Maderas Sur SA", "Tornillo Inox"})
        EXPECT_TRUE(texto.contains(c)) << c << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("A00003"));

    // Only the pending to list: nothing is left, no dialog.
    f.CListado->setCurrentIndex(1);
    f.FBProcesarClick();
    // Still two dialogs: with every entry already listed there is nothing to print and no dialog
    // opens.
    EXPECT_EQ(dialogos, 2);
}

TEST_F(EmpresaTLDOCUMENTOSCOMPRAS, AlbaranesConSuMarca) {
    aceptar = QDialog::Accepted;
    TLDOCUMENTOSCOMPRAS f;
    // Kind 1 is delivery notes; the range A00002–A00003 takes 102 and 103, whether they have an
    // entry or not.
    f.PonTipoDocumento(1);
    EXPECT_FALSE(f.EEntradaD->isEnabled());
    f.EAlbaranD->setText("A00002");
    f.EAlbaranH->setText("A00003");
    f.FBProcesarClick();
    ASSERT_TRUE(QFile::exists(pdf)) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(Marcas(101), "-|-|-");
    // A note run sets only ListadoAlbaran. Neither invoice listing nor closing happens, even with
    // "ListaCierraCC" on.
    EXPECT_EQ(Marcas(102), "-|Si|-");
    EXPECT_EQ(Marcas(103), "-|Si|-");
}

// A note without lines prints its header and is marked; each note, with or without an entry,
// prints as a document of its own with its own lines.
TEST_F(EmpresaTLDOCUMENTOSCOMPRAS, CadaAlbaranConSusLineasTambienSinLineas) {
    // Note 104 has a header and no lines, and no entry.
    empresa.ejecuta(QString("insert into CabCompras (Documento, Periodo, Albaran, FechaAlb, Codigo, Proveedor, "
                            "Denominacion, Almacen) values (104, '%1', 'A00004', '%1-03-08', 1, '400000001', "
                            "'Suministros Norte SL', 1)")
                        .arg(periodo));
    // Gives 103's line a name of its own, so each page can be told apart by its lines.
    empresa.ejecuta(QString("update LinCompras set Denominacion = 'Arandela Zincada' where Documento = 103"));
    aceptar = QDialog::Accepted;
    TLDOCUMENTOSCOMPRAS f;
    f.PonTipoDocumento(1);
    f.EAlbaranD->setText("A00003");
    f.EAlbaranH->setText("A00004");
    f.FBProcesarClick();
    ASSERT_TRUE(QFile::exists(pdf)) << mensajes->textos().join('|').toStdString();
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(Marcas(103), "-|Si|-");
    EXPECT_EQ(Marcas(104), "-|Si|-");
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    // One page per note, as many as plain SQL counts.
    const int notas = static_cast<int>(
        empresa.numero(QString("select count(*) from CabCompras where Periodo = '%1' and Albaran between 'A00003' and "
                               "'A00004'")
                           .arg(periodo)));
    EXPECT_EQ(pruebas::PaginasPdf(pdf), notas);
    const QString texto = pruebas::PdfATexto(pdf);
    // pdftotext separates pages with form feeds; empty pieces are dropped.
    const QStringList paginas = texto.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(paginas.size(), 2) << texto.toStdString();
    EXPECT_TRUE(paginas[0].contains("A00003") && paginas[0].contains("Arandela Zincada")) << paginas[0].toStdString();
    EXPECT_TRUE(paginas[1].contains("A00004")) << paginas[1].toStdString();
    // The note without lines must not show the previous note's line.
    EXPECT_FALSE(paginas[1].contains("Arandela Zincada")) << paginas[1].toStdString();
}

// With "AcumularLV" other than "No Acumular" the lines of one article and price print as one,
// summed; a free-text line stays alone. Checked against plain SQL and the printed page.
TEST_F(EmpresaTLDOCUMENTOSCOMPRAS, LineasAcumuladasPorArticuloYPrecio) {
    // Article '$' is the free-text article; its lines carry their wording in Texto.
    empresa.ejecuta(
        QString("insert into Articulos( CodigoArticulos, Denominacion, Periodo ) values( '$', 'Texto', '%1' )")
            .arg(periodo));
    // With the line from SetUp, document 101 has T1 at price 100 (1+2 units, 100+200 = 300) and T1
    // at price 90 (4 units, 360). So accumulating gives two T1 rows, 3 units for 300 and 4 units
    // for 360, plus the two '$' lines unmerged.
    const char* lineas[] = {
        "(201, 101, '%1', 'T1', 'Tornillo Inox', null, 2, 2, 100, 200, 21, '2')",
        "(202, 101, '%1', 'T1', 'Tornillo Inox', null, 4, 4, 90, 360, 21, '2')",
        "(203, 101, '%1', '$', 'Texto', 'Portes incluidos', 0, 0, 0, 0, 21, '2')",
        "(204, 101, '%1', '$', 'Texto', 'Entrega en obra', 0, 0, 0, 0, 21, '2')",
    };
    for (const char* l : lineas)
        empresa.ejecuta(QString("insert into LinCompras (Primario, Documento, Periodo, Articulo, Denominacion, Texto, "
                                "Unidades, TotalUnidades, Precio, Importe, Iva, TipoIva) values ") +
                        QString::fromLatin1(l).arg(periodo));
    // article|price|units|amount of every printed line, in the order printed
    const auto filas = [&](const SentenciaSQL& q) {
        // A transaction of its own, rolled back, so reading the statement changes nothing.
        fb::Attachment& db = DMFactu().DataFactu;
        fb::Transaction tr(&db);
        tr.start();
        fb::DataSet d(&db, &tr);
        AsignaSentencia(d, q);
        d.open();
        QStringList r;
        for (d.first(); !d.eof(); d.next())
            r << QString("%1|%2|%3|%4")
                     .arg(d.findField("Articulo")->asString().trimmed())
                     .arg(d.findField("Precio")->asFloat())
                     .arg(d.findField("Unidades")->asFloat())
                     .arg(d.findField("Importe")->asFloat());
        d.close();
        tr.rollback();
        return r;
    };
    // Only "No Acumular" and an empty choice turn accumulation off.
    EXPECT_TRUE(ImpresionDocumentosCompras::Acumula("Por Articulo"));
    EXPECT_FALSE(ImpresionDocumentosCompras::Acumula("No Acumular"));
    EXPECT_FALSE(ImpresionDocumentosCompras::Acumula(""));
    const QStringList acumuladas =
        filas(ImpresionDocumentosCompras(*modulos).SentenciaLineasAcumuladas("E00001", "", "Articulo"));
    QStringList esperadas;
    // The same sums computed with plain SQL, free text excluded.
    for (const std::string& f : pruebas::TextosConPunto(
             empresa.db(),
             "select TrimM(Articulo), Precio, Sum(Unidades), Sum(Importe) from LinCompras where "
             "Documento = 101 and Articulo <> '$' group by Articulo, Precio order by Articulo, Precio"))
        esperadas << QString::fromStdString(f);
    QStringList articulos;
    for (const QString& a : acumuladas)
        if (!a.startsWith(u'$')) articulos << a;
    ASSERT_EQ(articulos.size(), esperadas.size()) << acumuladas.join('\n').toStdString();
    // Both ordered by article: the rows match once the price order within an article is set.
    articulos.sort();
    esperadas.sort();
    for (int i = 0; i < esperadas.size(); ++i) {
        const QStringList a = articulos[i].split(u'|'), e = esperadas[i].split(u'|');
        EXPECT_EQ(a[0], e[0]);
        // Compared as numbers, not text, since the two sides format their values separately.
        for (int c = 1; c < 4; ++c) EXPECT_DOUBLE_EQ(a[c].toDouble(), e[c].toDouble()) << articulos[i].toStdString();
    }
    // The two '$' lines share article and price 0, yet stay two rows.
    EXPECT_EQ(acumuladas.filter(QRegularExpression("^\\$")).size(), 2) << acumuladas.join('\n').toStdString();

    aceptar = QDialog::Accepted;
    TLDOCUMENTOSCOMPRAS f;
    f.PonTipoDocumento(2);
    f.Impresion.AcumularLineas = "Por Articulo";
    // Supplier 1 only, so the run prints document 101 alone.
    f.ECodigoD->setText("1");
    f.ECodigoH->setText("1");
    f.FBProcesarClick();
    ASSERT_TRUE(QFile::exists(pdf)) << mensajes->textos().join('|').toStdString();
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    const QString texto = pruebas::PdfATexto(pdf);
    // Two rows for T1, one per price, which shows they were summed.
    EXPECT_EQ(texto.count("Tornillo Inox"), 2) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Portes incluidos") && texto.contains("Entrega en obra")) << texto.toStdString();
    // 300,00 is the price-100 group, 100 + 200.
    EXPECT_TRUE(texto.contains("300,00")) << texto.toStdString();
}

// The receipts kind prints one page per received receipt of the entries in range with the
// "Compras" receipt design; without that design nothing prints and nothing is said.
TEST_F(EmpresaTLDOCUMENTOSCOMPRAS, RecibosDeLasEntradas) {
    // Receipts 801 and 802 belong to E00001 and 803 to E00002; 804 names E00009, outside the range
    // E00001–E00002.
    const struct {
        int primario;
        const char* factura;
        int proveedor;
        double importe;
    } recibos[] = {{801, "E00001", 1, 60}, {802, "E00001", 1, 61.21}, {803, "E00002", 2, 302.5}, {804, "E00009", 2, 9}};
    for (const auto& r : recibos)
        empresa.ejecuta(
            QString("insert into RecibosTesoreria( Primario, Periodo, Factura, FechaFra, MedioPago, Tercero, "
                    "EmitidoRecibido, NumeroRecibo, Vencimiento, Importe ) values( %1, '%2', '%3', "
                    "'%2-03-02', 'Recibo', %4, 'Recibido', %1, '%2-05-02', %5 )")
                .arg(r.primario)
                .arg(periodo, r.factura)
                .arg(r.proveedor)
                .arg(r.importe));
    aceptar = QDialog::Accepted;
    TLDOCUMENTOSCOMPRAS f;
    f.PonTipoDocumento(3);
    f.EEntradaD->setText("E00001");
    f.EEntradaH->setText("E00002");
    f.FBProcesarClick();
    // With no receipt design stored, the run opens no dialog, writes no file and shows no message.
    EXPECT_EQ(dialogos, 0);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('|').toStdString();

    // A receipt design of format 1: the promissory note's layout serves.
    AlmacenDisenos(DMFactu().DataFactu)
        .Graba({"Compras", "Recibo", 1}, DisenosEstandar::Filas(*DisenosEstandar::Busca("PagareCompras.for")));
    f.FBProcesarClick();
    ASSERT_TRUE(QFile::exists(pdf)) << mensajes->textos().join('|').toStdString();
    // One dialog for the whole run, whatever the number of pages.
    EXPECT_EQ(dialogos, 1);
    const int esperados = static_cast<int>(empresa.numero(
        "select count(*) from RecibosTesoreria where EmitidoRecibido = 'Recibido' and Factura between 'E00001' and "
        "'E00002'"));
    // Three: 801, 802 and 803.
    EXPECT_EQ(esperados, 3);
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    EXPECT_EQ(pruebas::PaginasPdf(pdf), esperados);
    const QString texto = pruebas::PdfATexto(pdf);
    for (const char* c : {"60,00", "61,21", "302,50", "Suministros Norte SL", "Maderas Sur SA"})
        EXPECT_TRUE(texto.contains(c)) << c << "\n" << texto.toStdString();
    // 804's amount of 9 must not appear.
    EXPECT_FALSE(texto.contains("9,00")) << texto.toStdString();
}

TEST_F(EmpresaTLDOCUMENTOSCOMPRAS, ArticuloTemporalEnLasLineas) {
    // article, name, text, field, value before -> value after
    struct Caso {
        const char *articulo, *nombre, *campo, *antes, *despues;
    };
    const Caso casos[] = {
        {"T1", "Tornillo", "Denominacion", "Tornillo", "Tornillo"},
        {"$T", "Tornillo", "Denominacion", "Tornillo", "Hecho a mano"},
        {"T1", "Pieza $", "denominacion", "Pieza $", "Hecho a mano"},
        {"$T", "Tornillo", "Articulo", "$T", ""},
        {"T1", "Pieza $", "Articulo", "T1", "T1"},
        {"$T", "Tornillo", "", "x", "x"},
    };
    fb::Attachment& db = DMFactu().DataFactu;
    for (const Caso& c : casos) {
        // A fresh transaction per case, rolled back, so no case sees another's state.
        fb::Transaction tr(&db);
        tr.start();
        fb::DataSet linea(&db, &tr);
        SentenciaSQL q;
        // Built from rdb$database, the line needs no table row: the parameters become its Articulo
        // and Denominacion.
        q << "select cast( :InArticulo as varchar( 20 ) ) as Articulo,"
          << "       cast( :InNombre as varchar( 40 ) ) as Denominacion,"
          << "       cast( 'Hecho a mano' as varchar( 40 ) ) as Textos from rdb$database";
        q.Parametro("InArticulo", QString::fromUtf8(c.articulo)).Parametro("InNombre", QString::fromUtf8(c.nombre));
        AsignaSentencia(linea, q);
        linea.open();
        QVariant v = QString::fromUtf8(c.antes);
        ImpresionDocumentosCompras::TextoLinea(linea, QString::fromUtf8(c.campo), v);
        EXPECT_EQ(v.toString(), QString::fromUtf8(c.despues)) << c.articulo << " " << c.campo;
        linea.close();
        tr.rollback();
    }
}

TEST_F(EmpresaTLDOCUMENTOSCOMPRAS, PagaresConElImporteEnLetras) {
    // Upsert so the bank account exists once whatever the company already held, ready for CBancos
    // to pick.
    empresa.ejecuta(QString("update or insert into Cuentas (CodigoCuentas, Denominacion, Periodo) values "
                            "('572000001', 'Banco del Valle', '%1') matching (CodigoCuentas)")
                        .arg(periodo));
    // The company must already hold a shipped cheque or promissory-note design for purchases;
    // without one there is nothing to print.
    ASSERT_EQ(empresa.numero("select count(*) from DisenosDocumentos where Genero = 'Compras' and "
                             "Documento in ('Talón', 'Pagaré')") > 0,
              true);
    // amount -> its words as printed (the two parts joined)
    const std::pair<double, const char*> importes[] = {
        {1234.56, "MIL DOSCIENTOS TREINTA Y CUATRO EUROS CON CINCUENTA Y SEIS CENTIMOS."},
        {100, "CIEN EUROS."},
        {21.5, "VEINTIUN EUROS CON CINCUENTA CENTIMOS."},
        {15016, "QUINCE MIL DIECISEIS EUROS."},
    };
    // n runs 1 to 4: Primario and receipt number 901 to 904, due dates 11 to 14 April, one
    // promissory note per amount.
    int n = 0;
    for (const auto& [importe, letras] : importes) {
        ++n;
        empresa.ejecuta(
            QString("insert into RecibosTesoreria( Primario, Periodo, Factura, FechaFra, MedioPago, Tercero, "
                    "EmitidoRecibido, NumeroRecibo, Vencimiento, Importe ) values( %1, '%2', 'E00001', "
                    "'%2-03-02', 'Pagaré', 1, 'Recibido', %1, '%2-04-%3', %4 )")
                .arg(900 + n)
                .arg(periodo)
                .arg(10 + n)
                .arg(importe));
    }
    // A receipt of another supplier, outside the range.
    empresa.ejecuta(QString("insert into RecibosTesoreria( Primario, Periodo, Factura, FechaFra, MedioPago, Tercero, "
                            "EmitidoRecibido, NumeroRecibo, Vencimiento, Importe ) values( 999, '%1', 'E00002', "
                            "'%1-03-04', 'Pagaré', 2, 'Recibido', 1, '%1-04-30', 777 )")
                        .arg(periodo));

    aceptar = QDialog::Accepted;
    TLDOCUMENTOSCOMPRAS f;
    // Switches to the receipts page before its fields are set.
    f.PListaDocumentosCompras->setCurrentWidget(f.TRecibos);
    ASSERT_GE(f.CBancos->count(), 1);
    // Picks the bank by account code, through the code list kept alongside the combo's items.
    f.CBancos->setCurrentIndex(f.CBancos->ListaCodigos.indexOf("572000001"));
    // Runs each entry bound's exit handler, as leaving the field would, before the supplier and
    // date bounds are filled.
    for (TIBEditGet* e : {f.CEntradaD, f.CEntradaH}) e->OnExit(e);
    f.CCodigoD->setText("1");
    f.CCodigoH->setText("1");
    // Dates typed as dd/mm/yy, using the period's last two digits.
    f.CFechaD->setText("01/03/" + periodo.right(2));
    f.CFechaH->setText("31/03/" + periodo.right(2));
    // Four notes of supplier 1 in March; 999 belongs to supplier 2 and is left out.
    EXPECT_EQ(f.Impresion.ImprimePagares(f.FiltroPagares()), 4) << mensajes->textos().join('|').toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    pruebas::Captura(f, "TLDOCUMENTOSCOMPRAS_Pagares");
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    const QString texto = Normaliza(pruebas::PdfATexto(pdf, false));
    EXPECT_TRUE(texto.contains("PAGARÉ")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Suministros Norte SL")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Maderas Sur SA"));
    // Each amount's words, printed on the design's two lines, with its first and second part.
    for (const auto& [importe, letras] : importes) {
        // The full words in upper case must hold the hand-written text from the table.
        EXPECT_TRUE(Normaliza(ImporteEnLetras::CifraEnLetras(importe).toUpper()).contains(QString::fromUtf8(letras)))
            << letras;
        for (const char* parte : {"A", "B"}) {
            const QString p = Normaliza(ImporteEnLetras::SacaImporteEnLetras(parte, importe)).trimmed();
            // The part's words in their order; the page's other fields may fall between them.
            const QStringList palabras = p.split(u' ', Qt::SkipEmptyParts);
            // An ordered search: each word is looked for after the previous one. Any missing word
            // leaves `desde` at -1 and stops the loop, which the check below reports.
            qsizetype desde = 0;
            for (const QString& w : palabras) {
                desde = texto.indexOf(w, desde);
                if (desde < 0) break;
                desde += w.size();
            }
            EXPECT_GE(desde, 0) << p.toStdString() << "\n" << texto.toStdString();
        }
    }
    // The figure printed with a thousands dot and a decimal comma.
    EXPECT_TRUE(texto.contains("1.234,56")) << texto.toStdString();
    QTemporaryDir carpeta;
    const QStringList paginas = pruebas::PdfAPng(pdf, carpeta.path(), 80);
    // One image per promissory note.
    ASSERT_EQ(paginas.size(), 4);
    QDir().mkpath(pruebas::CarpetaCapturas());
    const QString captura = QDir(pruebas::CarpetaCapturas()).filePath("PagareComprasPdf.png");
    QFile::remove(captura);
    EXPECT_TRUE(QFile::copy(paginas.first(), captura));

    // Receipts paid by plain receipt have no design: nothing prints.
    empresa.ejecuta("update RecibosTesoreria set MedioPago = 'Recibo'");
    QFile::remove(pdf);
    EXPECT_EQ(f.Impresion.ImprimePagares(f.FiltroPagares()), 0);
    EXPECT_FALSE(QFile::exists(pdf));
}

// The amount in words is cut by the width of its first line: neither line is wider than its
// field, and no word is lost.
TEST_F(EmpresaTLDOCUMENTOSCOMPRAS, ImporteEnLetrasPartidoPorAncho) {
    // The set runs from amounts in the hundreds of millions down to 0.5, which has no euros.
    const double importes[] = {777777.77, 777777777.77, 454454.54, 1234.56, 100, 0.5};
    for (const double importe : importes) {
        const QString todo =
            ImporteEnLetras::SacaImporteEnLetras("A", importe) + ImporteEnLetras::SacaImporteEnLetras("B", importe);
        const QStringList palabras = todo.split(u' ', Qt::SkipEmptyParts);
        for (const int ancho : {20, 40, 62, 65}) {
            SCOPED_TRACE(QString("%1 en %2").arg(importe).arg(ancho).toStdString());
            // The width rule is passed in as a check on text length, so the split sees only the
            // character widths listed.
            const auto [a, b] =
                ImporteEnLetras::PartesPorAncho(importe, [ancho](const QString& t) { return t.size() <= ancho; });
            EXPECT_LE(a.size(), ancho);
            EXPECT_FALSE(a.endsWith(u' ') || b.startsWith(u' '));
            // Joined again, the two lines hold exactly the same words in the same order, with none
            // lost or added.
            EXPECT_EQ((a + u' ' + b).split(u' ', Qt::SkipEmptyParts), palabras);
            // The first line takes every word that fits.
            if (!b.isEmpty()) {
                // Greedy split: if the second line's first word fit after a space, the first line
                // would have taken it. With width 20 and an 18-character first line, that word
                // must be at least two characters.
                EXPECT_GT(a.size() + 1 + b.section(u' ', 0, 0).size(), ancho);
            }
        }
    }
}

// On the cheque's own paper, a dot-matrix form of 80 columns, the shipped design prints the
// longest amounts whole on its two lines, each inside the paper.
TEST_F(EmpresaTLDOCUMENTOSCOMPRAS, TalonConImportesLargosEnSuPapel) {
    empresa.ejecuta(QString("update or insert into Cuentas (CodigoCuentas, Denominacion, Periodo) values "
                            "('572000001', 'Banco del Valle', '%1') matching (CodigoCuentas)")
                        .arg(periodo));
    const double importes[] = {777777.77, 777777777.77};
    for (int i = 0; i < 2; ++i)
        empresa.ejecuta(
            QString("insert into RecibosTesoreria( Primario, Periodo, Factura, FechaFra, MedioPago, Tercero, "
                    "EmitidoRecibido, NumeroRecibo, Vencimiento, Importe ) values( %1, '%2', 'E00001', "
                    "'%2-03-02', 'Talón', 1, 'Recibido', %1, '%2-04-10', %3 )")
                .arg(950 + i)
                .arg(periodo)
                .arg(importes[i], 0, 'f', 2));
    // The design as the program ships it now, whatever the company was built with.
    AlmacenDisenos(DMFactu().DataFactu)
        .Graba({"Compras", "Talón", 1}, DisenosEstandar::Filas(*DisenosEstandar::Busca("TalonCompras.for")));
    // The test printer set keeps every job's bytes in `Envios`, which the checks below read.
    auto* impresoras = dynamic_cast<ImpresorasPrueba*>(&EntornoImp().Impresoras());
    ASSERT_NE(impresoras, nullptr);
    // The paper picks the dot-matrix printer; the dialog is only accepted.
    EntornoImp().EjecutaDialogo = [](TSETUPIMPRESORA& d) {
        EXPECT_TRUE(d.KMatriciales->isChecked());
        return int(QDialog::Accepted);
    };
    TLDOCUMENTOSCOMPRAS f;
    f.CBancos->setCurrentIndex(f.CBancos->ListaCodigos.indexOf("572000001"));
    for (TIBEditGet* e : {f.CEntradaD, f.CEntradaH}) e->OnExit(e);
    f.CCodigoD->setText("1");
    f.CCodigoH->setText("1");
    f.CFechaD->setText("01/03/" + periodo.right(2));
    f.CFechaH->setText("31/03/" + periodo.right(2));
    ASSERT_EQ(f.Impresion.ImprimePagares(f.FiltroPagares()), 2) << mensajes->textos().join('|').toStdString();
    ASSERT_FALSE(impresoras->Envios.empty());
    QString salida;
    // Each job's bytes read as Latin-1, one character per byte, so column counts match the bytes
    // sent.
    for (const auto& e : impresoras->Envios) salida += QString::fromLatin1(e.datos);
    // The rows as the paper shows them: the printer's escape sequences take no column.
    salida.remove(QRegularExpression("\\x1B[A-Za-z@]"));
    QStringList filas = salida.split(QRegularExpression("\\r?\\n|\\f"));
    // Other control bytes left in a row take no column either.
    for (QString& fila : filas) fila.remove(QRegularExpression("[\\x00-\\x1F]"));
    // No row may be wider than the 80-column form.
    for (const QString& fila : filas) EXPECT_LE(fila.size(), 80) << fila.toStdString();
    for (const double importe : importes) {
        const QString todo = Normaliza(ImporteEnLetras::SacaImporteEnLetras("A", importe) + " " +
                                       ImporteEnLetras::SacaImporteEnLetras("B", importe))
                                 .trimmed();
        // Two printed lines that together hold the whole amount in words.
        bool entero = false;
        // Each amount's words must appear whole across one pair of adjacent rows.
        for (int i = 0; i + 1 < filas.size() && !entero; ++i)
            entero = Normaliza(filas[i] + " " + filas[i + 1]).contains(todo);
        EXPECT_TRUE(entero) << todo.toStdString() << "\n" << salida.toStdString();
    }
}

TEST_F(EmpresaTLDOCUMENTOSCOMPRAS, RegistradoYSuPagina) {
    // Created by its registered name, as the program's shell would create it.
    std::unique_ptr<QWidget> w(RegistroFormularios::instancia().Crea("TLDOCUMENTOSCOMPRAS"));
    auto* f = qobject_cast<TLDOCUMENTOSCOMPRAS*>(w.get());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(w->windowTitle(), "Listado Documentos Compras");
    // `setProperty` returns true only for a declared property, so this also checks that
    // "TipoDocumento" is one, and that the string "2" becomes kind 2.
    ASSERT_TRUE(w->setProperty("TipoDocumento", QVariant(QString("2"))));
    EXPECT_EQ(f->TipoDocumento(), 2);
    // The receipts page is found by object name, as code that opens the form on that page would
    // look for it.
    EXPECT_NE(w->findChild<QWidget*>("TRecibos"), nullptr);
    f->show();
    pruebas::Captura(*f, "TLDOCUMENTOSCOMPRAS");
}

}  // namespace
