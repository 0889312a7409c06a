// The supplier delivery-notes tab on a copy of the template company: the invoice data refused with
// the window kept, the marks, one entry for every marked note with the listing mark and the
// payables, the payment method chosen or the supplier's own, and a failure half-way that leaves
// every note as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaAlbaranesProveedoresCostes.h"
#include "ClienteServidor/Facturacion/negocio/compras/ReglasAlbaranesProveedoresCostes.h"
#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using Reglas = ReglasAlbaranesProveedoresCostes;

// Fixture on a copy of the template company. Supplier 7's own payment method is 92 and supplier
// 8's is 91, while every note is inserted with method 91. This lets each test tell a method
// written from the supplier's record apart from the one the note already had.
class EmpresaAlbaranesProveedores : public pruebas::ConModulosEmpresa {
protected:
    // The base SetUp runs first so that empresa.db() exists before any row is inserted. The
    // printer environment is replaced before any window is built.
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // The window's agenda listing asks for a printer when it is made.
        EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
        // The period 2026 matches the Periodo written into Cuentas and CabCompras, so the supplier
        // and note lookups find these rows.
        TAp().Periodo = "2026";
        // Each method pays 100 percent in a single term, Dia01 days on. This is why the test with
        // method 92 expects one payable due 30 days after the supplier's date.
        for (auto [codigo, nombre, dias] : {std::tuple{91, "CONTADO PRUEBA", 0}, std::tuple{92, "A 30 DIAS", 30}})
            pruebas::InsertaFila(empresa.db(), "FormasPago",
                                 {{"CodigoFormasPago", codigo},
                                  {"Denominacion", nombre},
                                  {"Tanto01", 100},
                                  {"Dia01", dias},
                                  {"MedioPago", "Recibo"}});
        // Supplier 7 defaults to method 92 and supplier 8 to 91. Only method 92 differs from the
        // 91 that every note carries.
        Proveedor("400000007", 7, "PROVEEDOR SIETE", 92);
        Proveedor("400000008", 8, "PROVEEDOR OCHO", 91);
        pruebas::InsertaFila(empresa.db(), "Articulos", {{"CodigoArticulos", "A"}, {"Denominacion", "ARTICULO A"}});
        // Three notes of supplier 7 and one of supplier 8, none invoiced; an old entry of series E.
        Albaran(1, "A00001", 7, "2026-02-01", 100);
        Albaran(2, "A00002", 7, "2026-02-03", 50);
        Albaran(3, "A00003", 7, "2026-02-05", 25);
        Albaran(4, "A00004", 8, "2026-02-02", 10);
        // Note 5 is dated January and then given entry E00004. It is therefore already invoiced
        // and stays out of the window's list, and E00004 is the last entry of series E, so the
        // next one expected is E00005.
        Albaran(5, "A00005", 7, "2026-01-10", 5);
        empresa.ejecuta("update CabCompras set Entrada = 'E00004' where Documento = 5");
    }
    // The base teardown runs before the printer environment is reset, the reverse of SetUp.
    void TearDown() override {
        ConModulosEmpresa::TearDown();
        EntornoImpresion::reinicia();
    }

    // Inserts a supplier account of type PRO that is visible and not obsolete, in period 2026,
    // with its default payment method.
    void Proveedor(const QString& cuenta, int codigo, const QString& nombre, int forma) {
        pruebas::InsertaFila(empresa.db(), "Cuentas",
                             {{"CodigoCuentas", cuenta},
                              {"Codigo", codigo},
                              {"Denominacion", nombre},
                              {"TipoCuenta", "PRO"},
                              {"FormaPago", forma},
                              {"Visible", "Si"},
                              {"Obsoleto", "No"},
                              {"Periodo", "2026"}});
    }

    // The header's Proveedor is '40000000' followed by the code. For the one-digit codes 7 and 8
    // this equals the accounts made by Proveedor. Every header is written with method 91 and no
    // entry.
    void Albaran(int documento, const QString& numero, int codigo, const QString& fecha, int importe) {
        empresa.ejecuta(
            QString(
                "insert into CabCompras( Documento, Periodo, Albaran, Codigo, Proveedor, FechaAlb,"
                " FormaPago, Almacen, Portes, ACuenta, RecEquivalencia ) values( %1, '2026', '%2', %3, '40000000%3', "
                "'%4', 91, 1, 0, 0, 0 )")
                .arg(documento)
                .arg(numero)
                .arg(codigo)
                .arg(fecha));
        // One line per note, with its Primario equal to the document number, one unit, and price
        // and amount both equal to importe at zero VAT. The note's total is therefore importe.
        empresa.ejecuta(QString("insert into LinCompras( Primario, Documento, Periodo, Articulo, TipoIva, Iva,"
                                " Unidades, TotalUnidades, Precio, Importe ) values( %1, %1, '2026', 'A', '1', 0, 1,"
                                " 1, %2, %2 )")
                            .arg(documento)
                            .arg(importe));
    }

    // Parada = '1' is the mark that Marcados and the window read. After invoicing, Notas shows it
    // cleared as null.
    void Marca(std::initializer_list<int> documentos) {
        for (int d : documentos)
            empresa.ejecuta(QString("update CabCompras set Parada = '1' where Documento = %1").arg(d));
    }

    // Entry, payment method, supplier's invoice and mark of each note of supplier 7.
    pruebas::FilasTexto Notas() {
        // Each row comes back as Documento|Entrada|FormaPago|SuFactura|Parada, with null where a
        // column is empty. Note 4 of supplier 8 is never listed.
        return pruebas::Textos(empresa.db(),
                               "select Documento, Entrada, FormaPago, SuFactura, Parada from CabCompras"
                               " where Codigo = 7 order by Documento");
    }

    // The entry date is the short day-month text "2002", which the rules read in the period's year
    // as 20/02/26. An empty but present FormaPago asks for the supplier's own method.
    static TFacturaAlbaranes Datos(const QString& serie, const QString& entrada) {
        TFacturaAlbaranes d;
        d.Proveedor = 7;
        d.Serie = serie;
        d.Entrada = entrada;
        d.FechaEntrada = "2002";
        d.SuFecha = "18/02/26";
        d.FormaPago = QString();
        d.SuFactura = "F-77";
        return d;
    }

    // The window opened as the purchase notes form opens it, on supplier 7.
    PestanaAlbaranesProveedoresCostes& Abre(THVARIOSFACTURACION& v) {
        // The tab reads ProveedorBusqueda when the view opens, so it must be set before
        // AbreVistaProveedores.
        DMFactu().ProveedorBusqueda = 7;
        v.SeleccionaItem("Albaranes Proveedores Costes");
        v.AbreVistaProveedores();
        return *v.TabAlbaranesProveedoresCostes;
    }
};

// Valida returns an empty text when the data is accepted. Exactly one of series or entry must be
// given. The entry date may be "2002" or "20/02" but must be a real day of the period year, and
// the supplier's date may be empty but must be real when given.
TEST(ReglasAlbaranesProveedoresCostes, DatosDeLaFactura) {
    struct Caso {
        const char* serie;
        const char* entrada;
        const char* fecha;
        const char* suFecha;
        QString error;
    };
    for (const Caso& c :
         {Caso{"E", "", "2002", "", ""}, Caso{"", "E00009", "20/02", "18/02/26", ""},
          Caso{"E", "E00009", "2002", "", Reglas::kSerieOEntrada}, Caso{"", "", "2002", "", Reglas::kSerieOEntrada},
          Caso{"E", "", "3202", "", Reglas::kFecha}, Caso{"E", "", "", "", Reglas::kFecha},
          Caso{"E", "", "2902", "", Reglas::kFecha},  // 2026 has no 29 February
          Caso{"E", "", "2002", "31/02/26", Reglas::kFecha}}) {
        TFacturaAlbaranes d;
        d.Serie = c.serie;
        d.Entrada = c.entrada;
        d.FechaEntrada = c.fecha;
        d.SuFecha = c.suFecha;
        EXPECT_EQ(Reglas::Valida(d, "2026"), c.error) << c.serie << "|" << c.entrada << "|" << c.fecha;
    }
    // A day-month text takes the two-digit year of the period, so "20/02" in 2026 becomes
    // "20/02/26".
    EXPECT_EQ(Reglas::SuFechaDeEntrada("20/02", "2026"), "20/02/26");
}

// Series E with no entry given takes the next number after E00004, and all three marked notes
// share that same entry.
TEST_F(EmpresaAlbaranesProveedores, TresMarcadosConSerieTomanLaMismaEntradaSiguiente) {
    Marca({1, 2, 3});
    Reglas r(*ModulosDatos::instancia());
    // Marcados lists the marked document numbers of the supplier in ascending order, as doubles.
    EXPECT_EQ(r.Marcados(7), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(r.Factura(Datos("E", "")), "E00005");
    // The supplier's own method (92), the entry date of the period, the marks gone.
    EXPECT_EQ(Notas(), (pruebas::FilasTexto{"1|E00005|92|F-77|null", "2|E00005|92|F-77|null", "3|E00005|92|F-77|null",
                                            "5|E00004|91|null|null"}));
    // FechaDocumento keeps the date as typed ("2002"), FechaFra holds the expanded date 20/02/26,
    // and SuFecha is stored as given.
    EXPECT_EQ(pruebas::Textos(empresa.db(),
                              "select distinct FechaDocumento, FechaFra, SuFecha from CabCompras"
                              " where Entrada = 'E00005'"),
              pruebas::FilasTexto{"2002|20/02/26|18/02/26"});
    EXPECT_EQ(pruebas::Textos(empresa.db(),
                              "select distinct T.ListadaFactura from TotCompras T"
                              " join CabCompras C on C.Documento = T.Documento where C.Entrada = 'E00005'"),
              pruebas::FilasTexto{"Si"});
    // One payable of the whole entry, due 30 days after the supplier's date.
    EXPECT_EQ(pruebas::TextosConPunto(empresa.db(),
                                      "select NumeroRecibo, Importe, Vencimiento, Tercero, FormaPago"
                                      " from RecibosTesoreria where Factura = 'E00005'"
                                      " and EmitidoRecibido = 'Recibido' and Periodo = '2026'"),
              pruebas::FilasTexto{"1|175|20/03/26|7|92"});
    // Invoicing clears the marks, so nothing is left to invoice again.
    EXPECT_TRUE(r.Marcados(7).empty());
}

// An empty QString picks the supplier's method 92, "91" is written as chosen, and no value at all
// leaves the notes' own 91 as it is.
TEST_F(EmpresaAlbaranesProveedores, LaFormaDePagoElegidaOLaDelProveedor) {
    struct Caso {
        std::optional<QString> forma;
        const char* escrita;
    };
    // The supplier's own (92), a chosen one, none chosen (the notes keep 91).
    for (const Caso& c : {Caso{QString(), "92"}, Caso{QString("91"), "91"}, Caso{std::nullopt, "91"}}) {
        // Each case first undoes the previous one: the entry is removed and method 91 restored.
        // The marks are set again because invoicing cleared them.
        empresa.ejecuta("update CabCompras set Entrada = null, FormaPago = 91 where Documento in ( 1, 2 )");
        Marca({1, 2});
        // An explicit entry with no series is taken as given, so every case lands on E00050.
        TFacturaAlbaranes d = Datos("", "E00050");
        d.FormaPago = c.forma;
        Reglas r(*ModulosDatos::instancia());
        EXPECT_EQ(r.Factura(d), "E00050");
        EXPECT_EQ(pruebas::Textos(empresa.db(), "select distinct FormaPago from CabCompras where Entrada = 'E00050'"),
                  pruebas::FilasTexto{c.escrita});
    }
}

TEST_F(EmpresaAlbaranesProveedores, UnFalloAMitadDejaTodasLasNotasComoEstaban) {
    Marca({1, 2, 3});
    const pruebas::FilasTexto antes = Notas();
    // Another workstation holds the third note: the first two are already written when it fails.
    fb::Attachment otro;
    otro.setDatabaseName(empresa.ruta());
    pruebas::credencialesPrueba(otro);
    otro.connect();
    {
        // The other transaction stays open for the whole invoicing attempt, until the closing
        // brace, which comes before the disconnect.
        fb::TransactionGuard suya(otro);
        fb::Statement s(&otro, &suya.transaction());
        s.setSql("update CabCompras set SuAlbaran = 'OTRO' where Documento = 3");
        s.execQuery();

        THVARIOSFACTURACION v;
        PestanaAlbaranesProveedoresCostes& t = Abre(v);
        t.Serie2->setText("E");
        t.EFechaEntrada2->setText("2002");
        v.show();
        t.BFacturarClick();
        // Only the cancellation message is shown and the window stays open. Notes 1 and 2, already
        // written when note 3 failed, are back to what they were, marks included, and no payable
        // or listing mark remains.
        EXPECT_EQ(mensajes->textos(), QStringList{Reglas::kCancelada});
        EXPECT_TRUE(v.isVisible());
        EXPECT_EQ(Notas(), antes);
        EXPECT_EQ(empresa.texto("select count(*) from RecibosTesoreria where Factura = 'E00005'"), "0");
        EXPECT_EQ(empresa.texto("select count(*) from TotCompras where ListadaFactura = 'Si'"), "0");
    }
    otro.disconnect();
}

TEST_F(EmpresaAlbaranesProveedores, LaVentanaMarcaFacturaYDiceLaEntrada) {
    THVARIOSFACTURACION v;
    PestanaAlbaranesProveedoresCostes& t = Abre(v);
    EXPECT_EQ(t.ProveedorActual(), 7);
    // The tab shows its notes through DMFactu's FCabCompras, so the test walks that dataset as the
    // grid sees it.
    TIBDataGet& notas = DMFactu().FCabCompras;
    ASSERT_TRUE(notas.active());
    // Only supplier 7's notes without entry, by date, with their amount.
    QStringList albaranes;
    for (notas.first(); !notas.eof(); notas.next())
        albaranes << notas.fieldByName("ALBARAN").asString().trimmed() + "=" +
                         notas.fieldByName("TOTALES").displayText();
    // Note 4 belongs to supplier 8 and note 5 already has an entry, so only notes 1 to 3 appear.
    // Amounts are shown with a comma decimal.
    EXPECT_EQ(albaranes, QStringList({"A00001=100,00", "A00002=50,00", "A00003=25,00"}));

    // Nothing marked: refused, the window stays.
    t.Serie2->setText("E");
    t.EFechaEntrada2->setText("20/02");
    v.show();
    // Series and date are valid here, so the refusal can only come from having no marked note.
    t.BFacturarClick();
    EXPECT_EQ(mensajes->textos(), QStringList{Reglas::kSinMarcados});
    EXPECT_TRUE(v.isVisible());

    // Refused input says why and keeps the window and what was typed.
    mensajes->limpia();
    // Series and entry together give kSerieOEntrada. With the entry cleared, the date 3202 gives
    // kFecha. Both messages arrive in that order and the typed series survives.
    t.EEntrada->setText("E00009");
    t.BFacturarClick();
    t.EEntrada->clear();
    t.EFechaEntrada2->setText("3202");
    t.BFacturarClick();
    EXPECT_EQ(mensajes->textos(), QStringList({Reglas::kSerieOEntrada, Reglas::kFecha}));
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(t.Serie2->text(), "E");

    // A double-click marks the current note; Space marks the selected ones, and again unmarks.
    notas.first();
    // MarcaActual writes the mark to the database and to the current row of the dataset, and the
    // row keeps its displayed total.
    t.MarcaActual();
    EXPECT_EQ(empresa.texto("select Parada from CabCompras where Documento = 1"), "1");
    EXPECT_EQ(notas.fieldByName("PARADA").asString(), "1");
    EXPECT_EQ(notas.fieldByName("TOTALES").displayText(), "100,00");
    // Rows 1 and 2, notes 2 and 3 in date order, are selected as whole rows before Space is
    // pressed. Together with note 1 already marked, that makes three.
    t.BAlbaranesPendientes->selectionModel()->select(t.BAlbaranesPendientes->model()->index(1, 0),
                                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    t.BAlbaranesPendientes->selectionModel()->select(t.BAlbaranesPendientes->model()->index(2, 0),
                                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(t.BAlbaranesPendientes, Qt::Key_Space);
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select Documento from CabCompras where Parada = '1' order by Documento"),
              (pruebas::FilasTexto{"1", "2", "3"}));

    // Enter on the entry date fills the supplier's date; the supplier's method is preselected.
    t.EFechaEntrada2->setText("2002");
    // Return on the entry date expands "2002" into the supplier's date 20/02/26.
    QTest::keyClick(t.EFechaEntrada2, Qt::Key_Return);
    EXPECT_EQ(t.ESuFecha->text(), "20/02/26");
    // EntraAlbaranes preselects supplier 7's method, "A 30 DIAS". Index 0 is "La del Proveedor",
    // which Notas below shows ends up as 92.
    t.EntraAlbaranes();
    EXPECT_EQ(t.CFormaPago->currentText(), "A 30 DIAS");
    t.CFormaPago->setCurrentIndex(0);
    EXPECT_EQ(t.CFormaPago->currentText(), "La del Proveedor");

    // Done: the receipts window is not there (the registry says so), the entry is told and
    // handed back, and the window closes with OK.
    mensajes->limpia();
    t.ESuFactura->setText("F-77");
    // The registry has no THRECIBOSCOMPRAS here, so its unavailable text comes first, then the
    // entry message. The entry is then handed back through EntradaBusqueda and the dialog closes
    // as accepted.
    t.BFacturarClick();
    EXPECT_EQ(mensajes->textos(), QStringList({RegistroFormularios::TextoNoDisponible("THRECIBOSCOMPRAS"),
                                               "E00005  Entrada Asignada Correctamente ..."}));
    EXPECT_EQ(QString(DMFactu().EntradaBusqueda), "E00005");
    EXPECT_EQ(v.result(), int(QDialog::Accepted));
    EXPECT_EQ(Notas(), (pruebas::FilasTexto{"1|E00005|92|F-77|null", "2|E00005|92|F-77|null", "3|E00005|92|F-77|null",
                                            "5|E00004|91|null|null"}));
}

TEST_F(EmpresaAlbaranesProveedores, LosRecibosSeAbrenSobreLaEntrada) {
    Marca({1});
    int abiertas = 0;
    // Registers a plain dialog as THRECIBOSCOMPRAS for this test only. EjecutaDialogo takes its
    // modal run, counts it and checks that FRecibosTesoreria holds rows of entry E00040 only.
    const RegistroFormularios::Temporal recibos("THRECIBOSCOMPRAS", [](QWidget* p) { return new QDialog(p); });
    THVARIOSFACTURACION v;
    v.EjecutaDialogo = [&](QDialog&) {
        ++abiertas;
        TIBDataGet& r = DMFactu().FRecibosTesoreria;
        EXPECT_TRUE(r.active());
        EXPECT_FALSE(r.isEmpty());
        for (r.first(); !r.eof(); r.next()) EXPECT_EQ(r.fieldByName("FACTURA").asString().trimmed(), "E00040");
        return int(QDialog::Accepted);
    };
    PestanaAlbaranesProveedoresCostes& t = Abre(v);
    t.EEntrada->setText("E00040");
    t.EFechaEntrada2->setText("2002");
    // The supplier's date typed without separators, "180226", is accepted, since the only message
    // is the entry one.
    t.ESuFecha->setText("180226");
    t.BFacturarClick();
    EXPECT_EQ(abiertas, 1);
    EXPECT_EQ(mensajes->textos(), QStringList{"E00040  Entrada Asignada Correctamente ..."});
}

TEST_F(EmpresaAlbaranesProveedores, Captura) {
    Marca({2});
    THVARIOSFACTURACION v;
    PestanaAlbaranesProveedoresCostes& t = Abre(v);
    t.Serie2->setText("E");
    t.EFechaEntrada2->setText("20/02");
    t.ESuFecha->setText("18/02/26");
    t.ESuFactura->setText("F-77");
    // A fixed size keeps the picture comparable from run to run.
    v.resize(980, 560);
    EXPECT_FALSE(pruebas::Captura(v, "THVARIOSFACTURACION_AlbaranesProveedoresCostes").isEmpty());
}

}  // namespace
