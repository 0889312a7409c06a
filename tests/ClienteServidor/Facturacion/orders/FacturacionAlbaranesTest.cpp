// The invoicing run on a company copy: the break keys, the notes never invoiced, the counter-sale
// name, the numbering of the series, the refusals, a failure half-way that leaves nothing, a
// second workstation holding the series, and the time for a thousand notes.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <functional>
#include <map>
#include <thread>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionAlbaranes.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/support/ModulosPrueba.h"
#include "tests/ClienteServidor/Facturacion/negocio/FalloRunPrueba.h"

namespace {

// Fixture for the invoicing run. Each helper writes its rows straight into the company copy with
// SQL, so a test starts from exactly the customers and notes it declares.
class EmpresaFacturacionAlbaranesTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // The period is used as the year part of every note's FechaAlb and as the filter in
        // Facturadas, so "03-01" becomes periodo-03-01.
        periodo = TAp().Periodo;
    }

    // PermitirAlbaran defaults to "Si" and TipoFacturacion to "0". The values are pasted into the
    // statement as text, so only the test's own literals go through here. The name repeats the
    // code through %2, as in 'Cliente 3'.
    void Cliente(const QString& cuenta, int codigo, const QString& juntaAlbaranes, const QString& juntaReferencias,
                 const QString& permitir = "Si", const QString& tipo = "0") {
        empresa.ejecuta(QString("insert into Cuentas (CodigoCuentas, Codigo, Denominacion, JuntaAlbaranes, "
                                "JuntaReferencias, PermitirAlbaran, TipoFacturacion) "
                                "values ('%1', %2, 'Cliente %2', '%3', '%4', '%5', '%6')")
                            .arg(cuenta)
                            .arg(codigo)
                            .arg(juntaAlbaranes, juntaReferencias, permitir, tipo));
    }

    // The first arg fills %1. The four-string arg then fills %2 to %5, so FechaAlb becomes
    // periodo-dia. A reference of 0 is written as SQL null, not as 0. Almacen is always 1.
    void Nota(int doc, const QString& albaran, const QString& cuenta, int codigo, int formaPago, int referencia,
              const QString& dia = "03-01", const QString& denominacion = "Nombre") {
        empresa.ejecuta(QString("insert into CabVentas (Documento, Periodo, Albaran, FechaAlb, Codigo, Cliente, "
                                "FormaPago, ReferenciaCliente, Denominacion, Almacen) "
                                "values (%1, '%2', '%3', '%4-%5', %6, '%7', %8, %9, '%10', 1)")
                            .arg(doc)
                            .arg(periodo, albaran, periodo, dia)
                            .arg(codigo)
                            .arg(cuenta)
                            .arg(formaPago)
                            .arg(referencia == 0 ? QString("null") : QString::number(referencia))
                            .arg(denominacion));
    }

    // The cases expect an empty string for a note the run left without an invoice, as with 108.
    QString Factura(int doc) {
        return empresa.texto(QString("select Factura from CabVentas where Documento = %1").arg(doc));
    }
    // Counts only this period, so a row in another period, such as document 91 below, never adds
    // to it.
    int Facturadas() {
        return int(empresa.numero(
            QString("select count(*) from CabVentas where Factura is not null and Periodo = '%1'").arg(periodo)));
    }

    // Three customers and one that may not be invoiced, with seven notes between them.
    void Escenario() {
        // Customer 1 joins its notes but splits by reference. Customer 2 gives each note its own
        // invoice. Customer 3 joins on both keys. Customer 4's PermitirAlbaran is not "Si", so
        // note 108 is expected to stay uninvoiced in every case.
        Cliente("430000001", 1, "Si", "No");
        Cliente("430000002", 2, "No", "Si");
        Cliente("430000003", 3, "Si", "Si");
        Cliente("430000004", 4, "Si", "Si", "Ne");
        Nota(101, "A00001", "430000001", 1, 1, 5);
        Nota(102, "A00002", "430000001", 1, 1, 6);
        // Same reference as 101 but a later day: the expected numbers put 103 with 101 on F00001,
        // ahead of 102.
        Nota(103, "A00003", "430000001", 1, 1, 5, "03-02");
        Nota(104, "A00004", "430000002", 2, 1, 0);
        Nota(105, "A00005", "430000002", 2, 1, 0);
        Nota(106, "A00006", "430000003", 3, 1, 0);
        // The only note with payment method 2; it splits from 106 only when FormaPagoCV is "Si".
        Nota(107, "A00007", "430000003", 3, 2, 0);
        Nota(108, "A00008", "430000004", 4, 1, 0);
    }

    // "15/03" is day and month. The last checks of ClavesDeCorte find it stored as 15 March of the
    // period.
    static TFiltroFacturacion Filtro() {
        TFiltroFacturacion f;
        f.Serie = "F";
        f.FechaFactura = "15/03";
        return f;
    }

    QString periodo;
};

TEST_F(EmpresaFacturacionAlbaranesTest, ClavesDeCorte) {
    struct Caso {
        const char* nombre;
        bool referencias;
        const char* formaPagoCV;
        const char* referencia;  // the references combo
        std::map<int, QString> facturas;
    };
    // Each case maps a document to its expected invoice number, with "" meaning not invoiced.
    const Caso casos[] = {
        // By reference for customer 1, note by note for customer 2; customer 3's two payment
        // methods follow each other in the order and share the invoice.
        {"referencias",
         true,
         "No",
         "Todos",
         {{101, "F00001"},
          {103, "F00001"},
          {102, "F00002"},
          {104, "F00003"},
          {105, "F00004"},
          {106, "F00005"},
          {107, "F00005"},
          {108, ""}}},
        {"forma de pago",
         true,
         "Si",
         "Todos",
         {{101, "F00001"},
          {103, "F00001"},
          {102, "F00002"},
          {104, "F00003"},
          {105, "F00004"},
          {106, "F00005"},
          {107, "F00006"},
          {108, ""}}},
        // References off: they never split, whatever the customer says; JuntaAlbaranes still does.
        {"sin referencias",
         false,
         "No",
         "Todos",
         {{101, "F00001"},
          {102, "F00001"},
          {103, "F00001"},
          {104, "F00002"},
          {105, "F00003"},
          {106, "F00004"},
          {107, "F00004"},
          {108, ""}}},
        {"sin referencias, forma de pago",
         false,
         "Si",
         "Todos",
         {{101, "F00001"},
          {102, "F00001"},
          {103, "F00001"},
          {104, "F00002"},
          {105, "F00003"},
          {106, "F00004"},
          {107, "F00005"},
          {108, ""}}},
        // One reference chosen: only its notes.
        {"una referencia",
         true,
         "No",
         "5",
         {{101, "F00001"}, {103, "F00001"}, {102, ""}, {104, ""}, {106, ""}, {108, ""}}},
    };
    // The cases run in order on the same notes, so "referencias" must stay first: it is the only
    // one that creates the scenario.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Clearing the invoices and every 'V' numbering row makes each case number from F00001
        // again, as the last check of the loop requires.
        empresa.ejecuta("update CabVentas set Factura = null, FechaFra = null");
        empresa.ejecuta("delete from NumerosCuentas where Clase starting with 'V'");
        if (QString(c.nombre) == "referencias") Escenario();
        // With FormaPagoCV "Si", 106 and 107 go from sharing F00005 to F00005 and F00006.
        OpVentas().FormaPagoCV = QString(c.formaPagoCV);
        TFiltroFacturacion f = Filtro();
        f.ReferenciasActivas = c.referencias;
        f.ReferenciaCliente = c.referencia;
        const TResultadoFacturacion r = FacturacionAlbaranes::ProcesaFacturacion(f);
        for (const auto& [doc, factura] : c.facturas) EXPECT_EQ(Factura(doc), factura) << "documento " << doc;
        // One number comes back for each invoice made.
        EXPECT_EQ(r.Facturas, r.Numeros.size());
        EXPECT_EQ(r.Numeros.first(), "F00001");
    }
    // The invoice's own columns.
    EXPECT_EQ(empresa.texto("select FechaDocumento from CabVentas where Documento = 101"), "1503");
    // The date is built from its parts as month/day/year, so the check does not depend on how the
    // connection formats dates.
    EXPECT_EQ(empresa.texto("select extract(month from FechaFra) || '/' || extract(day from FechaFra) || '/' || "
                            "extract(year from FechaFra) from CabVentas where Documento = 101"),
              "3/15/" + periodo);
}

TEST_F(EmpresaFacturacionAlbaranesTest, NumeracionDeLaSerie) {
    // JuntaAlbaranes "No", so each of the two notes takes its own number.
    Cliente("430000001", 1, "No", "Si");
    Nota(101, "A00001", "430000001", 1, 1, 0);
    Nota(102, "A00002", "430000001", 1, 1, 0);
    // F00041 in this period; a higher one in another period does not count.
    empresa.ejecuta(QString("insert into CabVentas (Documento, Periodo, Albaran, Factura) "
                            "values (90, '%1', 'B00001', 'F00041')")
                        .arg(periodo));
    empresa.ejecuta(
        "insert into CabVentas (Documento, Periodo, Albaran, Factura) values (91, '2000', 'B00001', 'F00090')");
    // F00041 is the highest number of this period, so the run continues at F00042. F00090 belongs
    // to period 2000 and is ignored.
    TResultadoFacturacion r = FacturacionAlbaranes::ProcesaFacturacion(Filtro());
    EXPECT_EQ(r.Numeros, (QStringList{"F00042", "F00043"}));
    EXPECT_EQ(r.Facturas, 2);
    // Nothing left to invoice: no invoice and no number taken.
    r = FacturacionAlbaranes::ProcesaFacturacion(Filtro());
    // The notes were all invoiced by the first run.
    EXPECT_EQ(r.Facturas, 0);
}

TEST_F(EmpresaFacturacionAlbaranesTest, FiltrosDelRango) {
    // TipoFacturacion 2 for customer 1 and 3 for customer 2, for the billing-type case.
    Cliente("430000001", 1, "No", "Si", "Si", "2");
    Cliente("430000002", 2, "No", "Si", "Si", "3");
    // Note 101 is in February, the rest on 10 March. Note 104 is the only one outside the A
    // series, and 102 is later moved to warehouse 2.
    Nota(101, "A00001", "430000001", 1, 1, 0, "02-10");
    Nota(102, "A00002", "430000001", 1, 1, 0, "03-10");
    Nota(103, "A00003", "430000002", 2, 1, 0, "03-10");
    Nota(104, "B00001", "430000002", 2, 1, 0, "03-10");
    empresa.ejecuta("update CabVentas set Almacen = 2 where Documento = 102");
    struct Caso {
        const char* nombre;
        std::function<void(TFiltroFacturacion&)> pon;
        QList<int> facturadas;
    };
    const Caso casos[] = {
        {"albaranes",
         [](TFiltroFacturacion& f) {
             // The range is inclusive and compared as text: A00001 is below it and B00001 above
             // it.
             f.AlbaranD = "A00002";
             f.AlbaranH = "A00099";
         },
         {102, 103}},
        {"codigos",
         [](TFiltroFacturacion& f) {
             f.CodigoD = 2;
             f.CodigoH = 2;
         },
         {103, 104}},
        {"fechas",
         [](TFiltroFacturacion& f) {
             // The upper bound 10/03 is inclusive, since the three notes dated that day are
             // invoiced.
             f.FechaD = "01/03";
             f.FechaH = "10/03";
         },
         {102, 103, 104}},
        {"fechas de seis cifras",
         [this](TFiltroFacturacion& f) {
             // DDMMYY with the period's last two digits, 1 to 28 February. Only 101, on 10
             // February, is inside.
             f.FechaD = "0102" + periodo.right(2);
             f.FechaH = "2802" + periodo.right(2);
         },
         {101}},
        {"tipo de facturación", [](TFiltroFacturacion& f) { f.TipoFacturacion = 3; }, {103, 104}},
        {"almacén", [](TFiltroFacturacion& f) { f.Almacen = "2"; }, {102}},
        // Typed text is a value, never part of the statement.
        {"texto con comillas",
         [](TFiltroFacturacion& f) {
             // As text, "A'" sorts below "A0", so no note falls in this range. The case expects no
             // exception and nothing invoiced.
             f.AlbaranD = "A' or ";
             f.AlbaranH = "A'--";
         },
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Numbering rows are not cleared here; these cases check only which notes get an invoice.
        empresa.ejecuta("update CabVentas set Factura = null, FechaFra = null");
        TFiltroFacturacion f = Filtro();
        c.pon(f);
        ASSERT_NO_THROW(FacturacionAlbaranes::ProcesaFacturacion(f));
        QList<int> hechas;
        // Documents are visited in ascending order so the list compares element by element with
        // the expected one.
        for (int doc : {101, 102, 103, 104})
            if (!Factura(doc).isEmpty()) hechas << doc;
        EXPECT_EQ(hechas, c.facturadas);
    }
}

TEST_F(EmpresaFacturacionAlbaranesTest, ContadoConAridos) {
    Cliente("430000009", 9, "No", "Si");
    Cliente("430000001", 1, "No", "Si");
    // Customer 9's account becomes the counter-sale account. Note 101 belongs to it and note 102
    // does not.
    OpVentas().CtaTpvCV = QString("430000009");
    for (const char* aridos : {"Si", "No"}) {
        SCOPED_TRACE(aridos);
        // Emptying CabVentas lets each pass insert both notes again, uninvoiced.
        empresa.ejecuta("delete from CabVentas");
        Nota(101, "A00001", "430000009", 9, 1, 0, "03-01", "Fulano");
        Nota(102, "A00002", "430000001", 1, 1, 0, "03-01", "Mengano");
        // With AridosCV "Si" the counter-sale note's name is replaced by "CONTADO". With "No" it
        // keeps "Fulano". The other customer's note keeps its name in both passes.
        OpVentas().AridosCV = QString(aridos);
        ASSERT_NO_THROW(FacturacionAlbaranes::ProcesaFacturacion(Filtro()));
        EXPECT_EQ(empresa.texto("select Denominacion from CabVentas where Documento = 101"),
                  QString(aridos) == "Si" ? "CONTADO" : "Fulano");
        EXPECT_EQ(empresa.texto("select Denominacion from CabVentas where Documento = 102"), "Mengano");
    }
}

TEST_F(EmpresaFacturacionAlbaranesTest, RechazosAntesDeEmpezar) {
    Cliente("430000001", 1, "No", "Si");
    Nota(101, "A00001", "430000001", 1, 1, 0);
    struct Caso {
        const char* serie;
        const char* fecha;
        const char* fechaD;
        const char* texto;
    };
    // Refused are: a blank or two-letter series, an empty date, "01/01", a date without the slash,
    // the impossible 31/02, and a range start with day 32.
    const Caso casos[] = {
        {"", "15/03", "", "Serie de Facturación InCorrecta ..."},
        {"  ", "15/03", "", "Serie de Facturación InCorrecta ..."},
        {"FA", "15/03", "", "Serie de Facturación InCorrecta ..."},
        {"F", "", "", "Fecha Factura Aparentemente Incorrecta ..."},
        {"F", "01/01", "", "Fecha Factura Aparentemente Incorrecta ..."},
        {"F", "0101", "", "Fecha Factura Aparentemente Incorrecta ..."},
        {"F", "31/02", "", "Fecha Factura Aparentemente Incorrecta ..."},
        {"F", "15/03", "32/01/26", "Fecha No Valida ..."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.serie) + "|" + c.fecha + "|" + c.fechaD);
        TFiltroFacturacion f = Filtro();
        f.Serie = c.serie;
        f.FechaFactura = c.fecha;
        f.FechaD = c.fechaD;
        // Valida returns the same message that ProcesaFacturacion raises as a rejection, so both
        // are checked against one text.
        EXPECT_EQ(FacturacionAlbaranes::Valida(f), c.texto);
        const pruebas::TFalloRun r = pruebas::Falla([&] { FacturacionAlbaranes::ProcesaFacturacion(f); });
        EXPECT_TRUE(r.Rechazo);
        EXPECT_EQ(r.Mensaje, c.texto);
    }
    // No rejected run invoiced anything, and the default filter itself passes validation.
    EXPECT_EQ(Facturadas(), 0);
    EXPECT_TRUE(FacturacionAlbaranes::Valida(Filtro()).isEmpty());
}

TEST_F(EmpresaFacturacionAlbaranesTest, UnFalloAMitadNoDejaNadaFacturado) {
    Cliente("430000001", 1, "No", "Si");
    // Notes 101 to 105, numbered A00001 to A00005. JuntaAlbaranes "No" makes them five separate
    // invoices.
    for (int i = 1; i <= 5; ++i) Nota(100 + i, QString("A0000%1").arg(i), "430000001", 1, 1, 0);
    // The database refuses the fourth note's invoicing.
    empresa.ejecuta("create exception EPRUEBAFACTURAR 'fallo inyectado'");
    // The trigger fires only when 104 receives an invoice number, after 101 to 103 have already
    // been updated in the same run.
    empresa.ejecuta(
        "create trigger TRPRUEBAFACTURAR for CabVentas active before update position 99 as begin "
        "if (new.Documento = 104 and new.Factura is not null) then exception EPRUEBAFACTURAR; end");
    Conecta();
    const pruebas::TFalloRun r = pruebas::Falla([&] { FacturacionAlbaranes::ProcesaFacturacion(Filtro()); });
    // A database failure is reported as a failure, not a rejection. The database's own text is in
    // Motivo.
    EXPECT_TRUE(r.Fallo);
    EXPECT_FALSE(r.Rechazo);
    EXPECT_EQ(r.Mensaje, "Error en Vista");
    EXPECT_TRUE(r.Motivo.contains("fallo inyectado")) << r.Motivo.toStdString();
    // The updates of 101 to 103 are undone with the rest, and no VFF numbering row is left behind.
    EXPECT_EQ(Facturadas(), 0);
    EXPECT_EQ(empresa.numero("select count(*) from NumerosCuentas where Clase = 'VFF'"), 0);

    // Mended, the run starts again from the first number.
    empresa.ejecuta("drop trigger TRPRUEBAFACTURAR");
    Conecta();
    const TResultadoFacturacion bien = FacturacionAlbaranes::ProcesaFacturacion(Filtro());
    // The failed run consumed no numbers.
    EXPECT_EQ(bien.Numeros.first(), "F00001");
    EXPECT_EQ(bien.Numeros.last(), "F00005");
}

TEST_F(EmpresaFacturacionAlbaranesTest, OtroPuestoConLaSerieSeEspera) {
    // Both customers join their notes, so each note is its own invoice only because they belong to
    // different customers.
    Cliente("430000001", 1, "Si", "Si");
    Cliente("430000002", 2, "Si", "Si");
    Nota(101, "A00001", "430000001", 1, 1, 0);
    Nota(102, "A00002", "430000002", 2, 1, 0);
    // The numbering row for the period that the other transaction will lock.
    empresa.ejecuta(QString("insert into NumerosCuentas (Clase, Numero) values ('VLF', %1)").arg(periodo));
    // The other workstation holds the series and invoices note 101 as F00001.
    fb::Transaction otro(&empresa.db());
    otro.setParams(fb::Transaction::defaultParams());
    otro.start();
    fb::Statement s(&empresa.db(), &otro);
    // The no-op update holds a write lock on the series row until that transaction commits.
    s.setSql(QString("update NumerosCuentas set Numero = Numero where Clase = 'VLF' and Numero = %1").arg(periodo));
    s.execQuery();
    // Left uncommitted, so the run sees 101 as uninvoiced until the commit.
    s.setSql("update CabVentas set Factura = 'F00001' where Documento = 101");
    s.execQuery();
    // The commit after 300 ms releases the lock that the run is expected to wait on.
    std::thread termina([&otro] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        otro.commit();
    });
    // Caught, so that the other workstation's thread is always joined.
    TResultadoFacturacion r;
    // Destroying a std::thread that was never joined calls std::terminate. Catching the failure
    // means the join below is always reached.
    const pruebas::TFalloRun fallo = pruebas::Falla([&] { r = FacturacionAlbaranes::ProcesaFacturacion(Filtro()); });
    termina.join();
    ASSERT_FALSE(fallo.Fallo) << fallo.Mensaje.toStdString() << fallo.Motivo.toStdString();
    // It waited, then saw the other's invoice: no number shared, no note taken twice.
    EXPECT_EQ(r.Numeros, QStringList{"F00002"});
    EXPECT_EQ(Factura(101), "F00001");
    EXPECT_EQ(Factura(102), "F00002");
}

// The block creates 50 customers, with even codes splitting by note. It then creates 1000 notes,
// customer mod(d,50)+1 giving each customer 20. Each note has 20 lines keyed (100000+d)*100+l.
TEST_F(EmpresaFacturacionAlbaranesTest, MilAlbaranesDeVeinteLineas) {
    // Fifty customers, twenty notes each, every note its own invoice for half of them.
    empresa.ejecuta(
        QString("execute block as declare c integer; declare d integer; declare l integer; declare k integer; begin "
                "c = 1; while (c <= 50) do begin "
                "  insert into Cuentas (CodigoCuentas, Codigo, Denominacion, JuntaAlbaranes, JuntaReferencias, "
                "PermitirAlbaran) "
                "  values ('4300000' || lpad(:c, 2, '0'), :c, 'Cliente', iif(mod(:c, 2) = 0, 'No', 'Si'), 'Si', 'Si'); "
                "c = c + 1; end "
                "d = 0; while (d < 1000) do begin k = mod(:d, 50) + 1; "
                "  insert into CabVentas (Documento, Periodo, Albaran, FechaAlb, Codigo, Cliente, FormaPago) "
                "  values (100000 + :d, '%1', 'A' || lpad(:d + 1, 5, '0'), '%1-03-01', "
                "          :k, '4300000' || lpad(:k, 2, '0'), 1); "
                "  l = 0; while (l < 20) do begin "
                "    insert into LinVentas (Documento, Primario, Cantidad, Precio) "
                "    values (100000 + :d, (100000 + :d) * 100 + :l, 1, 10); l = l + 1; end "
                "  d = d + 1; end end")
            .arg(periodo));
    QElapsedTimer reloj;
    reloj.start();
    const TResultadoFacturacion r = FacturacionAlbaranes::ProcesaFacturacion(Filtro());
    const qint64 ms = reloj.elapsed();
    // 25 odd customers with one invoice each, plus 25 even customers × 20 notes = 525.
    EXPECT_EQ(r.Facturas, 25 + 25 * 20);
    EXPECT_EQ(Facturadas(), 1000);
    // The whole run must take less than ten seconds.
    EXPECT_LT(ms, 10000);
    std::printf("Facturación de 1000 albaranes de 20 líneas: %lld ms\n", static_cast<long long>(ms));
}

}  // namespace
