// The sales list filter on a copy of the template company with invoices of two periods, orders and
// laboratory jobs: each page's bounds reopen the caller's header dataset on the matches only, with
// every typed value a parameter; the list pages pick one; a date that is no date is refused.
#include <gtest/gtest.h>

#include <QTabBar>
#include <QTest>
#include <algorithm>
#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/ventas/SentenciasFiltro.h"
#include "ClienteServidor/Facturacion/sales/THSALIDASFILTRO.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Seeds four sales documents (three in the current period, 104 in the previous one), three lines
// on two articles and two orders. Each case filters these and checks which document numbers
// remain.
class EmpresaFiltroVentas : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        p = TAp().Periodo;
        // For example, period "2026" gives "2025". Document 104 repeats 101's numbers in that
        // period, to show the period bound.
        const QString anterior = QString::number(p.toInt() - 1);
        // Documento, period, invoice, note, customer, invoice and note dates, total, posted, clinic.
        Venta(101, p, "F00001", "A00001", "7", "02-10", "02-05", 100, "Si", "C1");
        // Document 103 has no invoice, customer 0 and an empty clinic. The cases with an untouched
        // to-bound match it alone.
        Venta(102, p, "F00002", "A00002", "8", "03-15", "03-10", 250, "No", "C2");
        Venta(103, p, "", "A00003", "0", "", "04-01", 50, "No", "");
        Venta(104, anterior, "F00001", "A00001", "7", "02-10", "02-05", 80, "No", "C1");
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion ) values( 'ART1', 'UNO' )");
        empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion ) values( 'ART2', 'DOS' )");
        // ART1 is in documents 101 and 104, ART2 only in 101; the laboratory cases use this.
        Linea(1001, 101, "ART1", 2.5);
        Linea(1002, 101, "ART2", 3);
        Linea(1003, 104, "ART1", 1);
        // Order 201 belongs to customer 7 with a 5-unit line. Order 202 has no customer and a
        // 0-unit line. The pending case expects 201 and the served case expects 202.
        empresa.ejecuta("insert into CabPedidosVentas( Documento, Pedido, Codigo, Total, FechaPedido ) "
                        "values( 201, 'P00001', 7, 100, '" + p + "-02-01' )");
        empresa.ejecuta("insert into CabPedidosVentas( Documento, Pedido, Codigo, Total, FechaPedido ) "
                        "values( 202, 'P00002', null, 300, '" + p + "-02-20' )");
        empresa.ejecuta("insert into LinPedidosVentas( Primario, Documento, Unidades, Peso ) values( 2001, 201, 5, 4 )");
        empresa.ejecuta("insert into LinPedidosVentas( Primario, Documento, Unidades, Peso ) values( 2002, 202, 0, 1 )");
        // Shared dialog for the tests that do not build their own.
        d = std::make_unique<THSALIDASFILTRO>();
    }
    void TearDown() override {
        d.reset();
        ConModulosEmpresa::TearDown();
    }

    void Venta(int doc, const QString& periodo, const char* fra, const char* alb, const char* codigo,
               const char* fechaFra, const char* fechaAlb, double total, const char* contabilizada,
               const char* clinica) {
        // An empty date becomes SQL null. Otherwise the period year is prefixed, so "02-10" in
        // period 2026 gives '2026-02-10'.
        const auto fecha = [&](const char* f) {
            return QString(f).isEmpty() ? QStringLiteral("null") : "'" + periodo + "-" + f + "'";
        };
        // %1 fills both Documento and the name ('CLIENTE 101'). The multi-argument arg fills %2 to
        // %8 in order. The customer goes in unquoted, so "0" is a number.
        empresa.ejecuta(QString("insert into CabVentas( Documento, Periodo, Factura, Albaran, Codigo, FechaFra, "
                                "FechaAlb, Clinica, Doctor, Paciente, Denominacion ) values( %1, '%2', '%3', '%4', "
                                "%5, %6, %7, '%8', 'D1', 'P1', 'CLIENTE %1' )")
                            .arg(doc)
                            .arg(periodo, fra, alb, codigo, fecha(fechaFra), fecha(fechaAlb), clinica));
        // Update-or-insert matching Documento works whether or not a totals row for the document
        // already exists.
        empresa.ejecuta(QString("update or insert into TotVentas( Documento, Totales, Contabilizada, ListadaFactura, "
                                "ListadoAlbaran, DocumentoCerrado, Cobrada ) values( %1, %2, '%3', 'No', 'No', 'No', "
                                "'No' ) matching( Documento )")
                            .arg(doc)
                            .arg(total)
                            .arg(contabilizada));
    }
    void Linea(int primario, int doc, const char* articulo, double peso) {
        // The weight goes in as arg formats it, so 2.5 becomes 2.5 and 3 becomes 3.
        empresa.ejecuta(QString("insert into LinVentas( Primario, Documento, Articulo, Peso ) values( %1, %2, '%3', %4 )")
                            .arg(primario)
                            .arg(doc)
                            .arg(articulo)
                            .arg(peso));
    }

    // The documents the dataset holds, in its order.
    static QString Documentos(TIBDataGet& c) {
        QStringList l;
        if (!c.active()) return QStringLiteral("cerrado");
        for (c.first(); !c.eof(); c.next()) l << QString::number(c.fieldByName("Documento").asInt64());
        return l.join(',');
    }
    // Sorts as text, which matches numeric order for these same-length numbers. An empty result
    // splits to one empty string and joins back to "".
    static QString Ordenados(TIBDataGet& c) {
        QStringList l = Documentos(c).split(',');
        std::sort(l.begin(), l.end());
        return l.join(',');
    }
    TIBDataGet& cab() { return DMFactu().FCabVentas; }
    TIBDataGet& ped() { return DMPedidos().FCabPedidosVentas; }
    static void Pon(TIBEditGet* e, const char* t) { e->setText(QString::fromUtf8(t)); }
    // A text not in the combo gives findText -1, and index -1 leaves no item chosen.
    static void Elige(TIBXComboGet* c, const char* t) { c->setCurrentIndex(c->findText(QString::fromUtf8(t))); }

    QString p;
    std::unique_ptr<THSALIDASFILTRO> d;
};

TEST_F(EmpresaFiltroVentas, PaginaDeVentasDejaSoloLasCoincidencias) {
    struct Caso {
        const char* nombre;
        std::function<void(THSALIDASFILTRO&)> prepara;
        const char* esperados;  // sorted
    };
    // Customers 0 to 99 cover every seeded customer, so the other bounds decide.
    const auto clientes = [](THSALIDASFILTRO& f) {
        Pon(f.ECodigoD, "0");
        Pon(f.ECodigoH, "99");
    };
    // The untouched to-bound acts as customer 0, so only 103 matches. Document 104 never appears
    // because the page keeps to the current period. "1.000,00" is read with thousands dot and
    // decimal comma, so all three totals are under it.
    const std::vector<Caso> casos = {
        {"todos los clientes del periodo", clientes, "101,102,103"},
        {"hasta sin tocar: solo el cliente 0", [](THSALIDASFILTRO&) {}, "103"},
        {"un cliente", [](THSALIDASFILTRO& f) { Pon(f.ECodigoD, "7"); Pon(f.ECodigoH, "7"); }, "101"},
        {"contabilizadas No",
         [&](THSALIDASFILTRO& f) { clientes(f); Elige(f.CContabilizada, "No"); }, "102,103"},
        {"contabilizadas Si",
         [&](THSALIDASFILTRO& f) { clientes(f); Elige(f.CContabilizada, "Si"); }, "101"},
        {"día y mes de factura en el año del periodo",
         [&](THSALIDASFILTRO& f) { clientes(f); Pon(f.EFechaFacturaD, "01/03"); Pon(f.EFechaFacturaH, "31/03"); },
         "102"},
        {"fecha de albarán hasta",
         [&](THSALIDASFILTRO& f) { clientes(f); Pon(f.EFechaAlbaranH, "28/02"); }, "101"},
        {"importe desde", [&](THSALIDASFILTRO& f) { clientes(f); Pon(f.EImporteD, "200,00"); }, "102"},
        {"importe hasta", [&](THSALIDASFILTRO& f) { clientes(f); Pon(f.EImporteH, "1.000,00"); }, "101,102,103"},
        {"facturas", [&](THSALIDASFILTRO& f) { clientes(f); Pon(f.EFacturaD, "F00002"); Pon(f.EFacturaH, "F00002"); },
         "102"},
        {"albaranes", [&](THSALIDASFILTRO& f) { clientes(f); Pon(f.EAlbaranD, "A00002"); }, "102,103"},
        {"un texto con comillas es un valor, no sentencia",
         [&](THSALIDASFILTRO& f) { clientes(f); Pon(f.EFacturaD, "Z' or "); }, ""},
    };
    // Each case gets a fresh dialog, and its FiltraVentas reopens the fixture's header dataset
    // with that case's statement.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        THSALIDASFILTRO f;
        c.prepara(f);
        ASSERT_TRUE(f.FiltraVentas());
        EXPECT_EQ(Ordenados(cab()), QLatin1String(c.esperados));
        EXPECT_TRUE(cab().SoloLectura);
        EXPECT_TRUE(DMFactu().FLinVentas.SoloLectura);
        // A typed quote followed by " or " would appear in the statement only if the text were
        // spliced into it. As a parameter it simply matches no invoice, hence "".
        EXPECT_FALSE(cab().selectSql.join(' ').contains(QLatin1Char('\'') + QStringLiteral(" or ")));
    }
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();
}

// The statement as the page builds it: typed values only as parameters, the state lines and the
// chosen order as they stand.
TEST_F(EmpresaFiltroVentas, SentenciaDeVentasConParametros) {
    // Unset fields add no condition. The empty CodigoH still adds one, with value 0, as the
    // parameter check below shows.
    FiltroVentas f;
    f.FacturaD = QStringLiteral("F00001");
    f.CodigoD = QStringLiteral("7");
    f.CodigoH = QString();
    f.FechaFacturaD = QStringLiteral("15/03");
    f.ImporteH = 99.5;
    f.Listadas = QStringLiteral("No");
    f.Orden = QStringLiteral("Fecha Albarán");
    const SentenciaSQL s = SentenciasFiltro::Ventas(f, QStringLiteral("2026"));
    // The "Fecha Albarán" order becomes Order By FechaAlb, and Listadas "No" becomes the line
    // excluding listed invoices and notes.
    EXPECT_EQ(s.Lineas, (QStringList{
                            "select C.*, T.Totales from CabVentas C, TotVentas T",
                            "where C.Documento is not null",
                            "  and C.Factura >= :InFacturaD",
                            "  and C.Codigo >= :InCodigoD",
                            "  and C.Codigo <= :InCodigoH",
                            "  and C.FechaFra >= :InFechaFacturaD",
                            "  and T.Totales <= :InImporteH",
                            "  and ( TrimM( T.ListadaFactura ) <> 'Si' and TrimM( T.ListadoAlbaran ) <> 'Si' ) ",
                            "  and C.Documento = T.Documento",
                            "  and C.Periodo = :InPeriodo",
                            "  Order By FechaAlb",
                        }));
    EXPECT_EQ(s.ValorParametro("InFacturaD").asString(), "F00001");
    EXPECT_EQ(s.ValorParametro("InCodigoD").asInt64(), 7);
    EXPECT_EQ(s.ValorParametro("InCodigoH").asInt64(), 0);
    EXPECT_EQ(s.ValorParametro("InFechaFacturaD").asDate(), QDate(2026, 3, 15));
    EXPECT_DOUBLE_EQ(s.ValorParametro("InImporteH").asDouble(), 99.5);
    EXPECT_EQ(s.ValorParametro("InPeriodo").asString(), "2026");

    // Dates: day and month in the period's year, a short date in the period's century.
    EXPECT_EQ(SentenciasFiltro::Fecha("0102", "2026"), QDate(2026, 2, 1));
    EXPECT_EQ(SentenciasFiltro::Fecha("01/02/25", "2026"), QDate(2025, 2, 1));
    EXPECT_TRUE(SentenciasFiltro::Fecha("", "2026").isNull());
    // 31 February is no date and throws instead of rolling over. An empty text gives a null date.
    EXPECT_THROW(SentenciasFiltro::Fecha("31/02", "2026"), SentenciasFiltro::FechaIncorrecta);
    // A customer beyond range is clamped to 2147483647, the largest qint32.
    EXPECT_EQ(SentenciasFiltro::Cliente("99999999999"), 2147483647);
}

TEST_F(EmpresaFiltroVentas, FechaQueNoEsFechaSeAvisaYNoFiltra) {
    // The refusal leaves the header dataset's statement exactly as it was, and shows the one
    // message below.
    Pon(d->EFechaFacturaD, "31/02");
    const QStringList antes = cab().selectSql;
    EXPECT_FALSE(d->FiltraVentas());
    EXPECT_EQ(mensajes->textos(), QStringList{"Formato Fecha no Correcto ...,"});
    EXPECT_EQ(cab().selectSql, antes);
}

TEST_F(EmpresaFiltroVentas, PaginaDePedidos) {
    struct Caso {
        const char* nombre;
        std::function<void(THSALIDASFILTRO&)> prepara;
        const char* esperados;
    };
    const auto clientes = [](THSALIDASFILTRO& f) {
        Pon(f.ECodigoPedidoD, "0");
        Pon(f.ECodigoPedidoH, "99");
    };
    // An untouched to-bound leaves only 202, whose customer is null. The date bounds 10/02/26 to
    // 28/02/26 exclude 201 (1 February) and keep 202 (20 February).
    const std::vector<Caso> casos = {
        {"todos", clientes, "201,202"},
        {"hasta sin tocar: sin cliente o cliente 0", [](THSALIDASFILTRO&) {}, "202"},
        {"pendientes", [&](THSALIDASFILTRO& f) { clientes(f); Elige(f.CEstadoPedido, "Pendientes"); }, "201"},
        {"servidos", [&](THSALIDASFILTRO& f) { clientes(f); Elige(f.CEstadoPedido, "Servidos"); }, "202"},
        {"importe", [&](THSALIDASFILTRO& f) { clientes(f); Pon(f.EImportePedidoD, "200"); }, "202"},
        {"fecha del pedido",
         [&](THSALIDASFILTRO& f) {
             clientes(f);
             Pon(f.EFechaPedidoD, "10/02/26");
             Pon(f.EFechaPedidoH, "28/02/26");
         },
         "202"},
        {"pedidos", [&](THSALIDASFILTRO& f) { clientes(f); Pon(f.EPedidoH, "P00001"); }, "201"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        THSALIDASFILTRO f;
        c.prepara(f);
        ASSERT_TRUE(f.FiltraPedidos());
        EXPECT_EQ(Ordenados(ped()), QLatin1String(c.esperados));
        EXPECT_TRUE(ped().SoloLectura);
    }
}

TEST_F(EmpresaFiltroVentas, PaginaDeLaboratorio) {
    struct Caso {
        const char* nombre;
        const char *clinicaD, *clinicaH, *articuloD, *articuloH;
        const char* esperados;
    };
    // Without article bounds both periods match clinic C1, giving 101 and 104. With article bounds
    // only the current period is searched. Clinics C1 to C2 with ART2 still give only 101, since
    // 102 has no lines. Empty clinic bounds match only 103's empty clinic.
    const std::vector<Caso> casos = {
        {"sin artículos: todos los periodos", "C1", "C1", "", "", "101,104"},
        {"con artículos: solo el periodo en curso", "C1", "C1", "ART1", "ART1", "101"},
        {"artículo de otro documento", "C1", "C2", "ART2", "ART2", "101"},
        {"clínica hasta vacía: solo las que no tienen", "", "", "", "", "103"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        THSALIDASFILTRO f;
        Pon(f.PClinicaD, c.clinicaD);
        Pon(f.PClinicaH, c.clinicaH);
        // Doctor and patient bounds A to Z cover every seeded document's D1 and P1, so they
        // exclude nothing.
        Pon(f.PDoctorD, "A");
        Pon(f.PDoctorH, "Z");
        Pon(f.PPacienteD, "A");
        Pon(f.PPacienteH, "Z");
        Pon(f.PArticuloD, c.articuloD);
        Pon(f.PArticuloH, c.articuloH);
        ASSERT_TRUE(f.FiltraLaboratorio());
        EXPECT_EQ(Ordenados(cab()), QLatin1String(c.esperados));
        EXPECT_TRUE(cab().SoloLectura);
    }
}

// "Extracto": the list of the matches; Enter picks a row as the current one, Escape leaves the
// caller's dataset filtered and says Cancel.
TEST_F(EmpresaFiltroVentas, ExtractoEligeUnaFilaOSeCancela) {
    d->PFiltro->setCurrentWidget(d->TSalidas);
    Pon(d->ECodigoD, "0");
    Pon(d->ECodigoH, "99");
    // The list opens on its own page, in the list dataset's order "103,101,102". The third row,
    // reached by first, next, next, is document 102.
    d->BExtractoClick();
    ASSERT_EQ(d->PFiltro->currentWidget(), d->TFiltro);
    EXPECT_EQ(Documentos(*d->XCabVentas), "103,101,102");
    pruebas::Captura(*d, "THSALIDASFILTRO_Extracto");
    d->XCabVentas->first();
    d->XCabVentas->next();
    d->XCabVentas->next();
    // Return on the filter button accepts. The picked invoice becomes the current one, the header
    // dataset moves to 102, and the list dataset is closed.
    QTest::keyClick(d->BFiltro, Qt::Key_Return);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(QString(DMFactu().FacturaActual), "F00002");
    EXPECT_EQ(cab().fieldByName("Documento").asInt64(), 102);
    EXPECT_FALSE(d->XCabVentas->active());

    THSALIDASFILTRO otra;
    Pon(otra.ECodigoD, "7");
    Pon(otra.ECodigoH, "7");
    otra.BExtractoClick();
    // Escape rejects but still leaves the header dataset filtered to customer 7's document 101.
    QTest::keyClick(otra.BFiltro, Qt::Key_Escape);
    EXPECT_EQ(otra.result(), QDialog::Rejected);
    EXPECT_FALSE(otra.XCabVentas->active());
    EXPECT_EQ(Documentos(cab()), "101");

    // The orders' list picks by order number.
    THSALIDASFILTRO pedidos;
    pedidos.PFiltro->setCurrentWidget(pedidos.TPedidos);
    Pon(pedidos.ECodigoPedidoD, "0");
    Pon(pedidos.ECodigoPedidoH, "99");
    pedidos.BExtractoPedidosClick();
    ASSERT_EQ(pedidos.PFiltro->currentWidget(), pedidos.TFiltroPedidos);
    pruebas::Captura(pedidos, "THSALIDASFILTRO_ExtractoPedidos");
    // The last row of the orders list is 202. Enter, like Return above, picks it.
    pedidos.XCabPedidosVentas->last();
    QTest::keyClick(pedidos.BFiltroPedidos, Qt::Key_Enter);
    EXPECT_EQ(pedidos.result(), QDialog::Accepted);
    EXPECT_EQ(QString(DMFactu().PedidoActual), "P00002");
    EXPECT_EQ(ped().fieldByName("Documento").asInt64(), 202);
}

TEST_F(EmpresaFiltroVentas, CerrarPedidosGuardaElPedidoActualYElImporteSeCopia) {
    Pon(d->ECodigoPedidoD, "7");
    Pon(d->ECodigoPedidoH, "7");
    ASSERT_TRUE(d->FiltraPedidos());
    // Cleared first, so P00001, the only order of customer 7, must have been stored by the close
    // button.
    DMFactu().PedidoActual = QString();
    d->FBVolverPedidosClick();
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_EQ(QString(DMFactu().PedidoActual), "P00001");

    // Enter in the from-amount carries a typed amount to the to-amount; an empty one does not.
    THSALIDASFILTRO f;
    f.show();
    f.EImporteD->setFocus();
    QTest::keyClicks(f.EImporteD, "150");
    QTest::keyClick(f.EImporteD, Qt::Key_Return);
    // Return in the from-amount copies 150 into the to-amount. The empty order from-amount leaves
    // its to-amount at the typed 9.
    EXPECT_DOUBLE_EQ(f.EImporteH->Valor(), 150);
    f.EImportePedidoH->setText("9");
    f.EImportePedidoD->setFocus();
    QTest::keyClick(f.EImportePedidoD, Qt::Key_Return);
    EXPECT_EQ(f.EImportePedidoH->text(), "9");
}

// The customer search fills both bounds from the from-field and only itself from the to-field;
// the date picker writes day, month and year on the sales page.
TEST_F(EmpresaFiltroVentas, BusquedasDeClienteYFecha) {
    // Each search asserts type 0 and returns the given customer.
    const auto elige = [](qint32 cliente) {
        return [cliente](const PeticionBusqueda& p) {
            EXPECT_EQ(p.TipoBusqueda, 0);
            ResultadoBusqueda r;
            r.ClienteBusqueda = cliente;
            return std::optional(r);
        };
    };
    d->AbreBusquedaClientes = elige(8);
    // From the from-field both bounds get 8. From the to-field only the to-bound changes, to 12. A
    // search with no result leaves the text as it was.
    d->ECodigoD->AlBuscar(d->ECodigoD);
    EXPECT_EQ(d->ECodigoD->text(), "8");
    EXPECT_EQ(d->ECodigoH->text(), "8");
    d->AbreBusquedaClientes = elige(12);
    d->ECodigoH->AlBuscar(d->ECodigoH);
    EXPECT_EQ(d->ECodigoD->text(), "8");
    EXPECT_EQ(d->ECodigoH->text(), "12");
    d->AbreBusquedaClientes = [](const PeticionBusqueda&) { return std::optional<ResultadoBusqueda>(); };
    d->ECodigoD->AlBuscar(d->ECodigoD);
    EXPECT_EQ(d->ECodigoD->text(), "8");

    d->AbreFecha = [] {
        Entorno().FechaCompletaBusqueda = QStringLiteral("150326");
        Entorno().FechaBusqueda = QStringLiteral("1503");
        return true;
    };
    // The order date takes the full date, "150326". The laboratory invoice date takes day and
    // month, "1503", in both bounds.
    d->EFechaPedidoD->AlBuscar(d->EFechaPedidoD);
    EXPECT_EQ(d->EFechaPedidoD->text().remove('/'), "150326");
    d->PFechaFacturaD->AlBuscar(d->PFechaFacturaD);
    EXPECT_EQ(d->PFechaFacturaD->text().remove('/'), "1503");
    EXPECT_EQ(d->PFechaFacturaH->text().remove('/'), "1503");

    int tipo = 0;
    d->AbreBusquedaLaboratorio = [&](const PeticionBusqueda& p) {
        tipo = p.TipoBusqueda;
        ResultadoBusqueda r;
        r.ClinicaBusqueda = QStringLiteral("C2");
        return std::optional(r);
    };
    Pon(d->PClinicaD, "C");
    // The clinic search asks for type 51 and writes C2 into both bounds.
    d->PClinicaD->AlBuscar(d->PClinicaD);
    EXPECT_EQ(tipo, 51);
    EXPECT_EQ(d->PClinicaD->text(), "C2");
    EXPECT_EQ(d->PClinicaH->text(), "C2");
}

TEST_F(EmpresaFiltroVentas, PaginasYCapturas) {
    EXPECT_EQ(d->windowTitle(), "Albaranes Facturas Filtro");
    // The tab bar is hidden, so the pages are switched only by the dialog's code, as the tests do
    // with setCurrentWidget.
    EXPECT_TRUE(d->PFiltro->tabBar()->isHidden());
    for (QWidget* pagina : {d->TSalidas, d->TPedidos, d->TabFiltroKestrima}) {
        d->PFiltro->setCurrentWidget(pagina);
        EXPECT_FALSE(pruebas::Captura(*d, "THSALIDASFILTRO_" + pagina->objectName()).isEmpty());
    }
    // Quotes the company does not use are no bounds.
    OpVentas().PresupuestoCV = QStringLiteral("No");
    THSALIDASFILTRO f;
    EXPECT_FALSE(f.EPresupuestoD->isEnabled());
    EXPECT_FALSE(f.EPresupuestoH->isEnabled());
    EXPECT_TRUE(f.EProformaD->isEnabled());
}

}  // namespace
