// Purchase invoicing on a company copy, two suppliers' delivery notes inserted by plain SQL: the
// run by ranges with and without the payment method in the break, the invoicing of one supplier's
// ticked notes with an adjustment and receipts, the confirmation's give-back, closing into payables,
// the paid mark, un-posting, the totals repairs and the move to another period; a failure injected
// half-way through each writing action leaves the database as it was.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <cstdio>
#include <functional>
#include <map>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/compras/FacturacionCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/MarcasEntradasCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/RecalculoCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/ReubicacionCompras.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/AnulacionEfectos.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ReubicacionAlbaranes.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "tests/ClienteServidor/Facturacion/negocio/FalloRunPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Two suppliers, codes 1 and 2 with accounts 400000001/2. Two payment methods. Five March notes of
// the current period, each with one line, so each note totals 121. FormaPagoCC starts as "No".
class EmpresaFacturacionComprasTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // Nota builds FechaAlb as period plus "-MM-DD", for example "2026-03-01", so the period
        // must read as a year.
        periodo = TAp().Periodo;
        Proveedor("400000001", 1);
        Proveedor("400000002", 2);
        // 20: all at 30 days; 21: half now, half at 30 days.
        Forma(20, "Tanto01, Dia01", "100, 30");
        // Method 21 splits in two: 50 % at 0 days and 50 % at 30 days.
        Forma(21, "Tanto01, Dia01, Tanto02, Dia02", "50, 0, 50, 30");
        // Supplier 1: two notes paid by method 20 and one by 21; supplier 2: two by 21.
        Nota(101, "A00001", 1, 20, "03-01");
        Nota(105, "A00005", 1, 20, "03-03");
        Nota(102, "A00002", 1, 21, "03-02");
        Nota(103, "A00003", 2, 21, "03-01");
        Nota(104, "A00004", 2, 21, "03-05");
        OpCompras().FormaPagoCC = QString("No");
    }
    void TearDown() override {
        // Clears any test failure still armed before the base teardown, so it cannot fire in the
        // next test.
        fb::FallosPrueba::desarma();
        ConModulosEmpresa::TearDown();
    }

    // A supplier account of the current period whose payment account is 572000001.
    void Proveedor(const QString& cuenta, int codigo) {
        empresa.ejecuta(QString("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, Periodo, "
                                "CuentaPago) values ('%1', %2, 'PRO', 'Proveedor %2', '%3', '572000001')")
                            .arg(cuenta)
                            .arg(codigo)
                            .arg(periodo));
    }
    // The column list and the value list are pasted into the statement as they come, so both must
    // have the same number of items.
    void Forma(int codigo, const QString& columnas, const QString& valores) {
        empresa.ejecuta(
            QString("insert into FormasPago (CodigoFormasPago, Denominacion, ListaRecibo, MedioPago, "
                    "RecibeDocumento, Contabiliza, %2) values (%1, 'Forma %1', 'Si', 'Recibo', 'No', 'Si', %3)")
                .arg(codigo)
                .arg(columnas, valores));
    }
    // A delivery note with one line of 100 at 21 %.
    void Nota(int doc, const QString& albaran, int proveedor, int formaPago, const QString& dia, int almacen = 1) {
        // Proveedor is '40000000' plus the code. Codes 1 and 2 give the fixture's accounts
        // 400000001 and 400000002.
        empresa.ejecuta(QString("insert into CabCompras (Documento, Periodo, Albaran, FechaAlb, Codigo, Proveedor, "
                                "Denominacion, FormaPago, Almacen) values (%1, '%2', '%3', '%2-%4', %5, '40000000%5', "
                                "'Proveedor %5', %6, %7)")
                            .arg(doc)
                            .arg(periodo, albaran, dia)
                            .arg(proveedor)
                            .arg(formaPago)
                            .arg(almacen));
        // The line key is ten times the document, for example 1010 for note 101. Class "2" at 21 %
        // on 100 makes the note total 121.
        Linea(doc, doc * 10, 100, 21, "2");
    }
    void Linea(int doc, int primario, double importe, double iva, const QString& tipo) {
        empresa.ejecuta(
            QString("insert into LinCompras (Primario, Documento, Periodo, Unidades, TotalUnidades, Precio, "
                    "Importe, Iva, TipoIva) values (%1, %2, '%3', 1, 1, %4, %4, %5, '%6')")
                .arg(primario)
                .arg(doc)
                .arg(periodo)
                .arg(importe)
                .arg(iva)
                .arg(tipo));
    }

    // The tests expect "" here for a note without an entry.
    QString Entrada(int doc) {
        return empresa.texto(QString("select Entrada from CabCompras where Documento = %1").arg(doc));
    }
    // Always the five fixture notes, keyed by document.
    std::map<int, QString> Entradas() {
        std::map<int, QString> r;
        for (int doc : {101, 102, 103, 104, 105}) r[doc] = Entrada(doc);
        return r;
    }
    // The rows of a query as the program shows them, "a|b" each, joined by blanks.
    QString Lista(const QString& sql) {
        // TextosConPunto gives each row as "a|b" text, with null written as "null" as the
        // expectations show. Rows are joined by blanks.
        QStringList l;
        for (const std::string& f : pruebas::TextosConPunto(empresa.db(), sql)) l << QString::fromStdString(f);
        return l.join(' ');
    }
    // What an action that fails must leave as it was.
    QString Foto() {
        // Snapshot of headers, totals, lines, receipts, payables, journal lines, Autonomos rows
        // and the CE counters, separated by " # ". Equal snapshots before and after a refused or
        // failed action show that nothing was written.
        return Lista(
                   "select Documento, Entrada, Periodo, SuFactura, Seleccion, FormaPago from CabCompras order by "
                   "Documento") +
               " # " +
               Lista(
                   "select Documento, Ajuste, ListadaFactura, DocumentoCerrado, Contabilizada, Totales, Cobrada "
                   "from TotCompras order by Documento") +
               " # " + Lista("select Primario, Documento, Periodo, TipoIva, Iva from LinCompras order by Primario") +
               " # " + Lista("select count(*), sum( Importe ) from RecibosTesoreria") + " # " +
               Lista("select count(*), sum( Pago ) from Tesoreria") + " # " + Lista("select count(*) from Apuntes") +
               " # " + Lista("select count(*) from Autonomos") + " # " +
               Lista("select count(*) from NumerosCuentas where Clase starting with 'CE'");
    }

    // Series E and entry date "15/03", given without a year.
    TFiltroFacturacionCompras Filtro() const {
        TFiltroFacturacionCompras f;
        f.Serie = "E";
        f.FechaEntrada = "15/03";
        return f;
    }
    // SuFecha takes the period's last two digits: period 2026 gives "10/03/26".
    TFacturaProveedor Factura(std::vector<double> docs) const {
        TFacturaProveedor f;
        f.Documentos = std::move(docs);
        f.Serie = "E";
        f.FechaEntrada = "15/03";
        f.SuFecha = "10/03/" + periodo.right(2);
        f.SuFactura = "FRA-77";
        return f;
    }

    QString periodo;
};

TEST_F(EmpresaFacturacionComprasTest, EntradasPorProveedorYFormaDePago) {
    struct Caso {
        // "Si" puts the payment method in the break key and "No" leaves it out. Empty makes every
        // note an entry of its own.
        const char* formaPagoCC;
        std::map<int, QString> entradas;
    };
    const Caso casos[] = {
        // The notes come by payment method first: supplier 1's notes stay together only while
        // the method is not part of the key.
        {"No", {{101, "E00001"}, {105, "E00001"}, {102, "E00001"}, {103, "E00002"}, {104, "E00002"}}},
        {"Si", {{101, "E00001"}, {105, "E00001"}, {102, "E00002"}, {103, "E00003"}, {104, "E00003"}}},
        // Neither: every note an entry of its own.
        {"", {{101, "E00001"}, {105, "E00002"}, {102, "E00003"}, {103, "E00004"}, {104, "E00005"}}},
    };
    // Each case clears entries, invoice dates and the CE counters, so numbering starts again at
    // E00001.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.formaPagoCC);
        empresa.ejecuta("update CabCompras set Entrada = null, FechaFra = null");
        empresa.ejecuta("delete from NumerosCuentas where Clase starting with 'CE'");
        OpCompras().FormaPagoCC = QString(c.formaPagoCC);
        const TResultadoFacturacionCompras r = FacturacionCompras(*modulos).FacturaAlbaranesBloque(Filtro());
        EXPECT_EQ(Entradas(), c.entradas);
        QStringList distintas;
        // The distinct entries, sorted, must equal the run's list. The "No" case gives E00001 and
        // E00002.
        for (const auto& [doc, e] : c.entradas)
            if (!distintas.contains(e)) distintas << e;
        distintas.sort();
        EXPECT_EQ(r.Entradas, distintas);
        // The message carries the count and ends in a blank, for example "2 Entradas Creadas ".
        EXPECT_EQ(r.Aviso(), QString("%1 Entradas Creadas ").arg(distintas.size()));
    }
    // The entry's dates and the listed mark on every note.
    EXPECT_EQ(empresa.texto("select list( distinct FechaDocumento ) from CabCompras"), "1503");
    // FechaFra is the entry date with the period's year, day 15 of March.
    EXPECT_EQ(empresa.texto(
                  "select list( distinct extract( day from FechaFra ) || '/' || extract( month from FechaFra )"
                  " || '/' || extract( year from FechaFra ) ) from CabCompras"),
              "15/3/" + periodo);
    EXPECT_EQ(empresa.texto("select list( distinct ListadaFactura ) from TotCompras"), "Si");
    // Nothing left: no entry, no number taken.
    const TResultadoFacturacionCompras otra = FacturacionCompras(*modulos).FacturaAlbaranesBloque(Filtro());
    // Every note already has an entry, so a second run creates none and takes no number.
    EXPECT_TRUE(otra.Entradas.isEmpty());
    EXPECT_EQ(otra.Aviso(), "0 Entradas Creadas ");
}

TEST_F(EmpresaFacturacionComprasTest, RangosYNumeracion) {
    // Only note 104 moves to warehouse 2, for the warehouse case.
    empresa.ejecuta("update CabCompras set Almacen = 2 where Documento = 104");
    // E00041 in this period; a higher one of another period does not count.
    empresa.ejecuta(QString("insert into CabCompras (Documento, Periodo, Albaran, Entrada, Codigo, Proveedor) "
                            "values (90, '%1', 'B00001', 'E00041', 1, '400000001')")
                        .arg(periodo));
    // Note 91, of period 2000, holds E00090 and does not raise the count. Numbering follows E00041
    // of this period, so the first new entry is E00042.
    empresa.ejecuta(
        "insert into CabCompras (Documento, Periodo, Albaran, Entrada) values (91, '2000', 'B00001', 'E00090')");
    struct Caso {
        const char* nombre;
        std::function<void(TFiltroFacturacionCompras&)> pon;
        std::map<int, QString> entradas;
    };
    const Caso casos[] = {
        {"codigos",
         [](TFiltroFacturacionCompras& f) { f.CodigoD = f.CodigoH = 2; },
         {{101, ""}, {102, ""}, {103, "E00042"}, {104, "E00042"}, {105, ""}}},
        {"almacen",
         [](TFiltroFacturacionCompras& f) { f.Almacen = 2; },
         {{101, ""}, {102, ""}, {103, ""}, {104, "E00042"}, {105, ""}}},
        {"albaranes y fechas",
         [](TFiltroFacturacionCompras& f) {
             // From A00002 drops 101. Up to 2 March drops 104 (5 March) and 105 (3 March). 102 and
             // 103 remain, each with a different supplier, so two entries.
             f.AlbaranD = "A00002";
             f.FechaH = "02/03";
         },
         {{101, ""}, {102, "E00042"}, {103, "E00043"}, {104, ""}, {105, ""}}},
        {"otra serie",
         [](TFiltroFacturacionCompras& f) { f.Serie = "X"; },
         {{101, "X00001"}, {102, "X00001"}, {103, "X00002"}, {104, "X00002"}, {105, "X00001"}}},
        // Typed text is a value, never part of the statement.
        {"comillas",
         [](TFiltroFacturacionCompras& f) {
             // Bounds holding quotes and SQL text match no note, so no note gets an entry.
             f.AlbaranD = "A' or ";
             f.AlbaranH = "A'--";
         },
         {{101, ""}, {102, ""}, {103, ""}, {104, ""}, {105, ""}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Only notes above 100 are cleared, so note 90 keeps E00041 as the base in every case.
        empresa.ejecuta("update CabCompras set Entrada = null where Documento > 100");
        empresa.ejecuta("delete from NumerosCuentas where Clase starting with 'CE'");
        TFiltroFacturacionCompras f = Filtro();
        c.pon(f);
        const TResultadoFacturacionCompras r = FacturacionCompras(*modulos).FacturaAlbaranesBloque(f);
        EXPECT_EQ(Entradas(), c.entradas);
    }
}

TEST_F(EmpresaFacturacionComprasTest, RechazosAntesDeEmpezar) {
    struct Caso {
        const char* serie;
        const char* fecha;
        const char* fechaD;
        QString texto;
    };
    // One or two letters in the series, an empty, 01/01 or 31/02 entry date, or a 32/01 lower
    // bound: each is refused with its own message.
    const Caso casos[] = {
        {"", "15/03", "", FacturacionCompras::kSerieIncorrecta},
        {"EA", "15/03", "", FacturacionCompras::kSerieIncorrecta},
        {"E", "", "", FacturacionCompras::kFechaEntradaIncorrecta},
        {"E", "01/01", "", FacturacionCompras::kFechaEntradaIncorrecta},
        {"E", "31/02", "", FacturacionCompras::kFechaEntradaIncorrecta},
        {"E", "15/03", "32/01", FacturacionCompras::kFechaNoCorrecta},
    };
    // None of the refusals may write anything, checked once after all cases.
    const QString antes = Foto();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.serie) + "|" + c.fecha + "|" + c.fechaD);
        TFiltroFacturacionCompras f = Filtro();
        f.Serie = c.serie;
        f.FechaEntrada = c.fecha;
        f.FechaD = c.fechaD;
        // Falla runs the action and reports whether it ended as a refusal (Rechazo) or a failure
        // (Fallo), with its message.
        const pruebas::TFalloRun r = pruebas::Falla([&] { FacturacionCompras(*modulos).FacturaAlbaranesBloque(f); });
        EXPECT_TRUE(r.Rechazo);
        EXPECT_EQ(r.Mensaje, c.texto);
    }
    EXPECT_EQ(Foto(), antes);

    // The confirmation modes, in any mix of capitals.
    EXPECT_EQ(FacturacionCompras::Confirmacion("ENTRADA A ENTRADA"), ConfirmacionCompras::EntradaAEntrada);
    EXPECT_EQ(FacturacionCompras::Confirmacion("solo al final"), ConfirmacionCompras::SoloAlFinal);
    EXPECT_EQ(FacturacionCompras::Confirmacion("Sin Confirmación"), ConfirmacionCompras::Ninguna);
    // Both items are deleted without regard to case first, so only the two inserted rows remain.
    // Their users are written 'sysdba' and 'SYSDBA', and both are still read.
    empresa.ejecuta("delete from Configuracion where upper( CodigoItem ) in ('CONFIRMACIONCC', 'SERIEFACTURACIONCC')");
    empresa.ejecuta(
        "insert into Configuracion (CodigoItem, Usuario, ValorItem) values ('ConfirmacionCC', 'sysdba', "
        "'Solo al Final')");
    empresa.ejecuta(
        "insert into Configuracion (CodigoItem, Usuario, ValorItem) values ('SerieFacturacionCC', 'SYSDBA', 'E')");
    const TOpcionesFacturacionCompras o = FacturacionCompras(*modulos).Opciones();
    EXPECT_EQ(o.Serie, "E");
    EXPECT_EQ(o.Confirmacion, ConfirmacionCompras::SoloAlFinal);
}

TEST_F(EmpresaFacturacionComprasTest, UnFalloAMitadNoDejaNada) {
    // The database refuses the third note's entry; then the listed marks, after every note.
    empresa.ejecuta("create exception EPRUEBACOMPRAS 'fallo inyectado'");
    // The trigger raises the exception as soon as note 102 is given an entry. Supplier 1's block
    // includes 102, so the run stops in mid-course.
    empresa.ejecuta(
        "create trigger TRPRUEBACOMPRAS for CabCompras active before update position 99 as begin "
        "if (new.Documento = 102 and new.Entrada is not null) then exception EPRUEBACOMPRAS; end");
    // After Conecta the FormaPagoCC option is set again before the snapshot and the run.
    Conecta();
    OpCompras().FormaPagoCC = QString("No");
    const QString antes = Foto();
    const pruebas::TFalloRun f =
        pruebas::Falla([this] { FacturacionCompras(*modulos).FacturaAlbaranesBloque(Filtro()); });
    // A database error is a failure, not a refusal. The message is the block error, and the
    // database's reason is kept in Motivo.
    EXPECT_TRUE(f.Fallo);
    EXPECT_FALSE(f.Rechazo);
    EXPECT_EQ(f.Mensaje, FacturacionCompras::kErrorBloque);
    EXPECT_TRUE(f.Motivo.contains("fallo inyectado")) << f.Motivo.toStdString();
    EXPECT_EQ(Foto(), antes);
    empresa.ejecuta("drop trigger TRPRUEBACOMPRAS");
    Conecta();
    OpCompras().FormaPagoCC = QString("No");
    {
        // The listed-mark procedure runs after every note has its entry. A failure there must
        // still undo the entries already given. The guard disarms at the end of the block.
        fb::FalloPruebaArmado fallo("prListadaFacturaCabCompras");
        EXPECT_TRUE(pruebas::Falla([this] { FacturacionCompras(*modulos).FacturaAlbaranesBloque(Filtro()); }).Fallo);
        EXPECT_EQ(Foto(), antes);
    }
    // Mended, the run starts again from the first number.
    const TResultadoFacturacionCompras r = FacturacionCompras(*modulos).FacturaAlbaranesBloque(Filtro());
    EXPECT_EQ(r.Entradas, (QStringList{"E00001", "E00002"}));
}

TEST_F(EmpresaFacturacionComprasTest, FacturaDeUnProveedorConAjusteYRecibos) {
    OpCompras().FormaPagoCC = QString("Si");
    // With 0 both suppliers are listed, and supplier 2 comes second. With 2 only one is listed.
    const std::vector<TProveedorPendiente> proveedores = FacturacionCompras(*modulos).ProveedoresPendientes(0);
    ASSERT_EQ(proveedores.size(), 2u);
    EXPECT_EQ(proveedores[1].CodigoCuentas, "400000002");
    EXPECT_EQ(FacturacionCompras(*modulos).ProveedoresPendientes(2).size(), 1u);
    const std::vector<TAlbaranPendiente> pendientes = FacturacionCompras(*modulos).AlbaranesProveedor("400000001");
    ASSERT_EQ(pendientes.size(), 3u);
    // 100 plus 21 % IVA gives 121.
    EXPECT_DOUBLE_EQ(pendientes[0].Totales, 121);

    // Notes 101 and 105 share method 20. The 250 adjustment replaces their 242 of totals as the
    // entry's amount.
    TFacturaProveedor f = Factura({101, 105});
    f.Ajuste = 250;
    TResultadoFacturaProveedor r = FacturacionCompras(*modulos).FacturaAlbaranesProveedor(f);
    EXPECT_EQ(r.Entrada, "E00001");
    EXPECT_TRUE(r.Ajustado);
    EXPECT_TRUE(r.Recibos);
    // SuFactura, the entry date as "1503", the supplier's date and a null Parada go to both notes.
    EXPECT_EQ(Lista(
                  "select Documento, Entrada, SuFactura, FechaDocumento, extract( day from SuFecha ),"
                  " extract( month from SuFecha ), Parada from CabCompras where Entrada = 'E00001' order by Documento"),
              "101|E00001|FRA-77|1503|10|3|null 105|E00001|FRA-77|1503|10|3|null");
    EXPECT_EQ(Lista("select distinct Ajuste from TotCompras where Documento in (101, 105)"), "250");
    EXPECT_EQ(empresa.texto("select list( distinct ListadaFactura ) from TotCompras where Documento in (101, 105)"),
              "Si");
    // The receipts come from the adjusted amount, 30 days after the supplier's date.
    EXPECT_EQ(Lista("select NumeroRecibo, Importe, extract( day from Vencimiento ), extract( month from Vencimiento ),"
                    " SuFactura from RecibosTesoreria where Factura = 'E00001' and EmitidoRecibido = 'Recibido'"),
              "1|250|9|4|FRA-77");

    // A typed entry of the period: the note joins it, with the payment method chosen for it, and
    // the adjustment reaches the notes that carried the entry before.
    f = Factura({102});
    // Series cleared and entry typed: the note joins existing entry E00001 instead of drawing a
    // number.
    f.Serie.clear();
    f.Entrada = "E00001";
    f.FormaPago = 20;
    f.Ajuste = 300;
    r = FacturacionCompras(*modulos).FacturaAlbaranesProveedor(f);
    EXPECT_EQ(Entrada(102), "E00001");
    EXPECT_EQ(empresa.texto("select FormaPago from CabCompras where Documento = 102"), "20");
    EXPECT_EQ(Lista("select distinct Ajuste from TotCompras where Documento in (101, 102, 105)"), "300");
    // The receipts are rebuilt from the new adjustment, so they now sum 300, not 250 plus the new
    // note.
    EXPECT_EQ(empresa.texto("select sum( Importe ) from RecibosTesoreria where Factura = 'E00001'"), "300");

    // Refused, nothing changed: another supplier's entry, a note already invoiced, bad input.
    const QString antes = Foto();
    struct Caso {
        const char* nombre;
        std::function<void(TFacturaProveedor&)> pon;
        QString texto;
    };
    // Every case starts from Factura({103}), which carries series E. Setting Entrada as well
    // therefore gives both, and clearing Serie gives neither.
    const Caso casos[] = {
        {"entrada de otro proveedor",
         [](TFacturaProveedor& x) {
             x.Documentos = {103};
             x.Serie.clear();
             x.Entrada = "E00001";
         },
         FacturacionCompras::kSerieOEntrada},
        {"albaran ya facturado",
         [](TFacturaProveedor& x) {
             // 101 already belongs to E00001.
             x.Documentos = {103, 101};
         },
         FacturacionCompras::kAccionCancelada},
        {"dos proveedores",
         [](TFacturaProveedor& x) {
             // 103 is supplier 2's and 102 is supplier 1's.
             x.Documentos = {103, 102};
         },
         FacturacionCompras::kAccionCancelada},
        {"serie y entrada", [](TFacturaProveedor& x) { x.Entrada = "E00009"; }, FacturacionCompras::kSerieOEntrada},
        {"ni serie ni entrada", [](TFacturaProveedor& x) { x.Serie.clear(); }, FacturacionCompras::kSerieOEntrada},
        {"fecha", [](TFacturaProveedor& x) { x.FechaEntrada = "31/02"; }, FacturacionCompras::kFechaNoCorrecta},
        {"su fecha vacia", [](TFacturaProveedor& x) { x.SuFecha.clear(); }, FacturacionCompras::kFechaNoCorrecta},
        {"nada marcado", [](TFacturaProveedor& x) { x.Documentos.clear(); }, FacturacionCompras::kAccionCancelada},
    };
    // Each refusal is checked against the same snapshot, so no case may leave a trace.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TFacturaProveedor x = Factura({103});
        c.pon(x);
        const pruebas::TFalloRun rr =
            pruebas::Falla([&] { FacturacionCompras(*modulos).FacturaAlbaranesProveedor(x); });
        EXPECT_TRUE(rr.Rechazo);
        EXPECT_EQ(rr.Mensaje, c.texto);
        EXPECT_EQ(Foto(), antes);
    }
    // A failure in the receipts, the last step, leaves the notes pending and the old receipts.
    {
        // Armed on the receipts procedure. The call ends as a failure with the cancel message, and
        // the snapshot shows 103 and 104 still without an entry.
        fb::FalloPruebaArmado fallo("PrActualizaRecibosCompras");
        TFacturaProveedor x = Factura({103, 104});
        x.Ajuste = 10;
        const pruebas::TFalloRun rr =
            pruebas::Falla([&] { FacturacionCompras(*modulos).FacturaAlbaranesProveedor(x); });
        EXPECT_TRUE(rr.Fallo);
        EXPECT_FALSE(rr.Rechazo);
        EXPECT_EQ(rr.Mensaje, FacturacionCompras::kAccionCancelada);
        EXPECT_EQ(Foto(), antes);
    }
    // Without payment methods on the headers no receipt is touched and the box names the entry.
    OpCompras().FormaPagoCC = QString("No");
    // E00002 is the next number after E00001. No receipt is written, and the message holds two
    // blanks after the entry.
    r = FacturacionCompras(*modulos).FacturaAlbaranesProveedor(Factura({103, 104}));
    EXPECT_FALSE(r.Recibos);
    EXPECT_EQ(r.Aviso(), "E00002  Entrada Asignada Correctamente ...");
    EXPECT_EQ(empresa.texto("select count(*) from RecibosTesoreria where Factura = 'E00002'"), "0");
}

TEST_F(EmpresaFacturacionComprasTest, ConfirmacionDevuelveAlbaranes) {
    ASSERT_NO_THROW(FacturacionCompras(*modulos).FacturaAlbaranesBloque(Filtro()));
    // From E00001 to E00001: supplier 1's three notes, in note-number order.
    std::vector<TAlbaranConfirmacion> filas = FacturacionCompras(*modulos).Confirmacion("E00001", "E00001");
    QStringList albaranes;
    for (const TAlbaranConfirmacion& a : filas) albaranes << a.Albaran;
    EXPECT_EQ(albaranes, (QStringList{"A00001", "A00002", "A00005"}));
    // The range up to E00002 covers all five notes.
    EXPECT_EQ(FacturacionCompras(*modulos).Confirmacion("E00001", "E00002").size(), 5u);
    EXPECT_DOUBLE_EQ(filas[0].Totales, 121);

    // Giving back note 102 clears its entry, so it is pending again.
    FacturacionCompras(*modulos).RecuperaAlbaranes({102});
    EXPECT_EQ(Entrada(102), "");
    // Pending again: the next run takes it.
    const TResultadoFacturacionCompras r = FacturacionCompras(*modulos).FacturaAlbaranesBloque(Filtro());
    // 101 and 105 still hold E00001 and E00002 is taken, so 102 gets the new E00003.
    EXPECT_EQ(r.Entradas, QStringList{"E00003"});
    EXPECT_EQ(Entrada(102), "E00003");
    // Every note of the highest entry given back: its number is drawn again.
    FacturacionCompras(*modulos).RecuperaAlbaranes({102});
    EXPECT_EQ(FacturacionCompras(*modulos).FacturaAlbaranesBloque(Filtro()).Entradas, QStringList{"E00003"});
    EXPECT_EQ(FacturacionCompras::PreguntaRecuperaAlbaran("A00002"), "Esta Ud. seguro de Recuperar el Albarán A00002");
}

TEST_F(EmpresaFacturacionComprasTest, CierrePagadaYDescontabilizacion) {
    OpCompras().FormaPagoCC = QString("Si");
    TFacturaProveedor f = Factura({103, 104});
    ASSERT_NO_THROW(FacturacionCompras(*modulos).FacturaAlbaranesProveedor(f));  // E00001, method 21: two receipts

    // Closing marks both notes closed. It writes one payable per receipt, two of 121 making 242,
    // and marks the receipts posted.
    MarcasEntradasCompras::CierraEntrada("E00001", periodo);
    EXPECT_EQ(empresa.texto("select list( distinct DocumentoCerrado ) from TotCompras where Documento in (103, 104)"),
              "Si");
    EXPECT_EQ(
        Lista("select count(*), sum( Pago ) from Tesoreria where Factura = 'E00001' and EmitidoRecibido = 'Recibido'"),
        "2|242");
    EXPECT_EQ(empresa.texto("select list( distinct Contabilizado ) from RecibosTesoreria where Factura = 'E00001'"),
              "Si");

    // The paid mark goes on and off again to null.
    EXPECT_FALSE(MarcasEntradasCompras::Cobrada(103));
    MarcasEntradasCompras::MarcaCobrada(103, true);
    EXPECT_TRUE(MarcasEntradasCompras::Cobrada(103));
    MarcasEntradasCompras::MarcaCobrada(103, false);
    // Unmarking stores null, not "No".
    EXPECT_EQ(empresa.texto("select coalesce( Cobrada, 'nulo' ) from TotCompras where Documento = 103"), "nulo");
    // The unpaid list: one row per period and entry, whatever the period; a paid entry leaves it.
    empresa.ejecuta(
        "insert into CabCompras (Documento, Periodo, Albaran, Entrada, Codigo, Proveedor) "
        "values (400, '2000', 'A00001', 'E00001', 1, '400000001')");
    // The statement's lines joined into text and used as a subquery.
    const QString pendientes = MarcasEntradasCompras::SentenciaPendientesPago().Lineas.join('\n');
    EXPECT_EQ(Lista("select Periodo, Entrada, Codigo, Totales from (" + pendientes + ")"),
              "2000|E00001|1|0 " + periodo + "|E00001|2|242");
    empresa.ejecuta("update TotCompras set Cobrada = 'Si' where Documento in (103, 104)");
    EXPECT_EQ(Lista("select Periodo from (" + pendientes + ")"), "2000");
    empresa.ejecuta("update TotCompras set Cobrada = null where Documento in (103, 104)");
    EXPECT_EQ(MarcasEntradasCompras::PreguntaCobrada("E00001", true),
              "Esta Ud. Seguro de MARCAR el Documento E00001 Como Cobrado ...");

    // Posted elsewhere: journal lines of both purchase concepts and one of another, a book row.
    empresa.ejecuta("update TotCompras set Contabilizada = 'Si' where Documento in (103, 104)");
    for (int c : {1, 2, 9})
        empresa.ejecuta(QString("insert into Apuntes (Primario, Asiento, Codigo, Concepto, Factura, Periodo, Debe) "
                                "values (%1, 'A00001', '400000002', %1, 'E00001', '%2', 10)")
                            .arg(c)
                            .arg(periodo));
    empresa.ejecuta(
        QString("insert into Autonomos (Primario, Orden, Periodo, CodigoProveedor) values (1, 'E00001', '%1', 2)")
            .arg(periodo));
    const MarcasEntradasCompras::TConceptos conceptos{1, 2};

    // A payable paid in part, even the second one, stops it; so does a received document.
    for (const char* marca : {"Pagado = 5", "RecibidoDocumento = 'Si'"}) {
        SCOPED_TRACE(marca);
        empresa.ejecuta(QString("update Tesoreria set %1 where NumeroRecibo = 2").arg(marca));
        const QString antes = Foto();
        EXPECT_EQ(MarcasEntradasCompras::ImpideDescontabilizar("E00001", periodo),
                  MarcasEntradasCompras::kCobrosEnCirculacion);
        EXPECT_EQ(MarcasEntradasCompras::Descontabiliza("E00001", periodo, conceptos, AnulacionEfectos::Pagos),
                  MarcasEntradasCompras::kCobrosEnCirculacion);
        EXPECT_EQ(Foto(), antes);
        empresa.ejecuta("update Tesoreria set Pagado = 0, RecibidoDocumento = 'No'");
    }
    // An entry of one blank is refused as blank before anything is read.
    EXPECT_EQ(MarcasEntradasCompras::Descontabiliza(" ", periodo, conceptos, AnulacionEfectos::Pagos),
              MarcasEntradasCompras::kEntradaEnBlanco);

    // A failure on the last delete leaves everything posted.
    const QString antes = Foto();
    {
        // Armed on the delete from Autonomos, the last step. Descontabiliza throws fb::Error and
        // every earlier delete is undone.
        fb::FalloPruebaArmado fallo("delete from Autonomos");
        EXPECT_THROW(MarcasEntradasCompras::Descontabiliza("E00001", periodo, conceptos, AnulacionEfectos::Pagos),
                     fb::Error);
    }
    EXPECT_EQ(Foto(), antes);

    // An empty return means done. The three marks go to "No", only concept 9's journal line stays,
    // and the payables and book rows go.
    EXPECT_EQ(MarcasEntradasCompras::Descontabiliza("E00001", periodo, conceptos, AnulacionEfectos::Pagos), "");
    EXPECT_EQ(empresa.texto(
                  "select list( distinct DocumentoCerrado || Contabilizada || ListadaFactura ) from TotCompras"
                  " where Documento in (103, 104)"),
              "NoNoNo");
    EXPECT_EQ(empresa.texto("select list( Concepto ) from Apuntes"), "9");
    EXPECT_EQ(empresa.texto("select count(*) from Tesoreria where Factura = 'E00001'"), "0");
    EXPECT_EQ(empresa.texto("select count(*) from Autonomos"), "0");
}

TEST_F(EmpresaFacturacionComprasTest, ReaperturaSinPagosYSuRechazoConPagos) {
    OpCompras().FormaPagoCC = QString("Si");
    ASSERT_NO_THROW(FacturacionCompras(*modulos).FacturaAlbaranesProveedor(Factura({103, 104})));  // E00001
    // Closed and listed but neither posted nor paid: the marks that Marcas reports.
    empresa.ejecuta("update TotCompras set ListadaFactura = 'Si' where Documento in (103, 104)");
    MarcasEntradasCompras::CierraEntrada("E00001", periodo);
    const auto parte = [&](const char* p) {
        return empresa.numero(
            QString("select extract( %1 from FechaFra ) from CabCompras where Documento = 103").arg(p));
    };
    // The invoice date rebuilt from FechaFra's parts, since TienePagos and AbreEntrada take a
    // QDate.
    const QDate fecha(parte("year"), parte("month"), parte("day"));
    ASSERT_TRUE(fecha.isValid());
    const MarcasEntradasCompras::TMarcas m = MarcasEntradasCompras::Marcas(103);
    EXPECT_TRUE(m.Listada && m.Cerrado);
    EXPECT_FALSE(m.Contabilizada || m.Cobrada);

    // Something paid: the payments test says so and the database refuses, changing nothing.
    empresa.ejecuta("update Tesoreria set Pagado = 5 where NumeroRecibo = 2");
    // With a part payment, the invoice's own date answers true and the next day answers false.
    EXPECT_TRUE(MarcasEntradasCompras::TienePagos("E00001", fecha));
    EXPECT_FALSE(MarcasEntradasCompras::TienePagos("E00001", fecha.addDays(1)));
    const QString antes = Foto();
    // The database refuses the reopening with fb::Error, and the snapshot stays equal.
    EXPECT_THROW(MarcasEntradasCompras::AbreEntrada("E00001", fecha), fb::Error);
    EXPECT_EQ(Foto(), antes);

    empresa.ejecuta("update Tesoreria set Pagado = 0");
    EXPECT_FALSE(MarcasEntradasCompras::TienePagos("E00001", fecha));
    // Nothing paid: reopening removes the closed mark, the payables and the receipts of E00001.
    MarcasEntradasCompras::AbreEntrada("E00001", fecha);
    EXPECT_FALSE(MarcasEntradasCompras::Marcas(104).Cerrado);
    EXPECT_EQ(empresa.numero("select count(*) from Tesoreria where Factura = 'E00001'"), 0);
    EXPECT_EQ(empresa.numero("select count(*) from RecibosTesoreria where Factura = 'E00001'"), 0);
}

TEST_F(EmpresaFacturacionComprasTest, RecalculoYAjustes) {
    // A document whose classes and totals went wrong: 21 % filed as class 1, 10 % as class 2, a
    // 4 % line of class 3 and an exempt one.
    empresa.ejecuta(QString("insert into CabCompras (Documento, Periodo, Albaran, Codigo, Proveedor) "
                            "values (200, '%1', 'R00001', 1, '400000001')")
                        .arg(periodo));
    Linea(200, 2001, 100, 21, "1");
    Linea(200, 2002, 50, 10, "2");
    Linea(200, 2003, 10, 4, "3");
    Linea(200, 2004, 7, 0, "0");
    empresa.ejecuta("update TotCompras set Importes = 999, Importe1 = 5, Totales = 0 where Documento = 200");
    // Rates per class, one place per class: 10 in class 1, 21 in class 2 and so on. Rate 0 is
    // class 0 and an unlisted rate gives -1.
    const std::array<double, 5> tasas{10, 21, 4, 2, 3};
    EXPECT_EQ(RecalculoCompras::ClaseDeTasa(0, tasas), 0);
    EXPECT_EQ(RecalculoCompras::ClaseDeTasa(99, tasas), -1);
    // With 21 in both of the first two places, class 2 is returned.
    EXPECT_EQ(RecalculoCompras::ClaseDeTasa(21, {21, 21, 4, 2, 3}), 2);
    EXPECT_EQ(RecalculoCompras::ClaseDeTasa(0, {10, 21, 4, 0, 0}), 0);  // classes 4 and 5 not configured

    // Lines are refiled by rate: 21 becomes class 2, 10 class 1, 4 class 3 and 0 class 0. Bases
    // are 100 + 50 + 10 + 7 = 167 and IVA is 21 + 5 + 0.4 = 26.4, so the total is 193.4.
    RecalculoCompras(*modulos).RecalculaTotales(200, tasas);
    EXPECT_EQ(Lista("select Iva, TipoIva from LinCompras where Documento = 200 order by Primario"),
              "21|2 10|1 4|3 0|0");
    EXPECT_EQ(Lista("select Importes, Importe0, Importe1, Importe2, Importe3, TIva3, Totales from TotCompras"
                    " where Documento = 200"),
              "167|7|50|100|10|4|193.4");

    // Class 1 becomes 8 % and class 2 becomes 18 %. IVA is 18 + 4 + 0.4, so the total is 167 +
    // 22.4 = 189.4.
    RecalculoCompras(*modulos).AjustaIva(200, 8, 18);
    EXPECT_EQ(Lista("select Iva from LinCompras where Documento = 200 order by Primario"), "18 8 4 0");
    EXPECT_EQ(Lista("select TIva1, TIva2, Totales from TotCompras where Documento = 200"), "8|18|189.4");
    // Putting back 10 and 21 restores 193.4.
    RecalculoCompras(*modulos).AjustaIva(200, 10, 21);
    EXPECT_EQ(Lista("select Totales from TotCompras where Documento = 200"), "193.4");

    // The adjustment of a grouped entry reaches every one of its notes.
    ASSERT_NO_THROW(FacturacionCompras(*modulos).FacturaAlbaranesBloque(Filtro()));  // E00001: 101, 102, 105
    // Asked through note A00001, the adjustment is written on all three notes of E00001.
    RecalculoCompras(*modulos).AjustaImporte("A00001", "E00001", periodo, 333);
    EXPECT_EQ(Lista("select Ajuste from TotCompras where Documento in (101, 102, 105) order by Documento"),
              "333 333 333");
    EXPECT_DOUBLE_EQ(RecalculoCompras(*modulos).AjusteActual("A00002", "E00001", periodo), 333);
    // Without an entry only that note, R00001, is adjusted.
    RecalculoCompras(*modulos).AjustaImporte("R00001", "", periodo, 12.5);
    EXPECT_DOUBLE_EQ(RecalculoCompras(*modulos).AjusteActual("R00001", "", periodo), 12.5);
    EXPECT_EQ(RecalculoCompras::PromptAjuste("A00001", "E00001"), "A00001 E00001");

    // A failure in the totals procedure leaves the lines' classes as they were.
    empresa.ejecuta("update LinCompras set TipoIva = '1' where Primario = 2001");
    const QString antes = empresa.texto("select list( TipoIva ) from LinCompras where Documento = 200");
    {
        fb::FalloPruebaArmado fallo("PrCalculaTotalesCompras");
        EXPECT_THROW(RecalculoCompras(*modulos).RecalculaTotales(200, tasas), fb::Error);
    }
    EXPECT_EQ(empresa.texto("select list( TipoIva ) from LinCompras where Documento = 200"), antes);
}

TEST_F(EmpresaFacturacionComprasTest, ReubicacionAOtroPeriodo) {
    const QString siguiente = ReubicacionAlbaranes::PeriodoSiguiente(periodo);
    // Notes 101, 103 and 104 get selection 3. Marking 104 again clears it, and 105 gets selection
    // 5.
    ReubicacionCompras::CambiaMarcas(DMFactu().DataFactu, {101, 103, 104}, 3);
    ReubicacionCompras::CambiaMarcas(DMFactu().DataFactu, {104}, 3);  // unmarked again
    ReubicacionCompras::CambiaMarcas(DMFactu().DataFactu, {105}, 5);
    EXPECT_EQ(Lista("select Documento, coalesce( Seleccion, 0 ) from CabCompras order by Documento"),
              "101|3 102|0 103|3 104|0 105|5");

    // Period 1990 is refused before anything moves.
    EXPECT_EQ(ReubicacionCompras::MueveAlbaranes(DMFactu().DataFactu, periodo, "1990", 3),
              ReubicacionAlbaranes::kPeriodoIncorrecto);
    // A failure on the second note leaves the first one where it was, lines and all.
    const QString antes = Foto();
    {
        fb::FalloPruebaArmado fallo("update CabCompras", -1, 1);
        EXPECT_THROW(ReubicacionCompras::MueveAlbaranes(DMFactu().DataFactu, periodo, siguiente, 3), fb::Error);
    }
    EXPECT_EQ(Foto(), antes);

    int movidos = 0;
    // Moves only the notes selected with 3, namely 101 and 103, and counts them in movidos. It
    // moves their lines too and clears their selection.
    EXPECT_EQ(ReubicacionCompras::MueveAlbaranes(DMFactu().DataFactu, periodo, siguiente, 3, &movidos), "");
    EXPECT_EQ(movidos, 2);
    EXPECT_EQ(Lista("select Documento, Periodo, Seleccion from CabCompras where Periodo <> '" + periodo +
                    "' order by Documento"),
              "101|" + siguiente + "|0 103|" + siguiente + "|0");
    EXPECT_EQ(empresa.texto("select list( distinct Periodo ) from LinCompras where Documento in (101, 103)"),
              siguiente);
    EXPECT_EQ(empresa.texto("select Periodo from LinCompras where Documento = 105"), periodo);

    // The target period has a note A00005 already: user 5's note stays.
    empresa.ejecuta(
        QString("insert into CabCompras (Documento, Periodo, Albaran) values (300, '%1', 'A00005')").arg(siguiente));
    // The target period already has an A00005, so the move of 105 is refused with that number
    // named and 105 stays.
    EXPECT_EQ(ReubicacionCompras::MueveAlbaranes(DMFactu().DataFactu, periodo, siguiente, 5),
              ReubicacionAlbaranes::AlbaranExistente("A00005"));
    EXPECT_EQ(empresa.texto("select Periodo from CabCompras where Documento = 105"), periodo);
}

// Not a timed test: the figure is printed for the notes on speed.
TEST_F(EmpresaFacturacionComprasTest, MilAlbaranesDeVeinteLineas) {
    // The fixture's notes go, so only the generated ones are invoiced.
    empresa.ejecuta("delete from CabCompras");
    // Adds suppliers 3 to 50 beside the fixture's 1 and 2. Note d goes to supplier d mod 50 + 1,
    // with method 20 when d mod 100 is below 50 and 21 otherwise. Each note gets 20 lines of 10 at
    // 21 %.
    empresa.ejecuta(
        QString("execute block as declare c integer; declare d integer; declare l integer; declare k integer; begin "
                "c = 3; while (c <= 50) do begin "
                "  insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion) "
                "  values ('4000000' || lpad(:c, 2, '0'), :c, 'PRO', 'Proveedor'); c = c + 1; end "
                "d = 0; while (d < 1000) do begin k = mod(:d, 50) + 1; "
                "  insert into CabCompras (Documento, Periodo, Albaran, FechaAlb, Codigo, Proveedor, FormaPago) "
                "  values (100000 + :d, '%1', 'A' || lpad(:d + 1, 5, '0'), '%1-03-01', "
                "          :k, '4000000' || lpad(:k, 2, '0'), iif(mod(:d, 100) < 50, 20, 21)); "
                "  l = 0; while (l < 20) do begin "
                "    insert into LinCompras (Documento, Primario, Periodo, Unidades, TotalUnidades, Precio, Importe, "
                "    Iva, TipoIva) values (100000 + :d, (100000 + :d) * 100 + :l, '%1', 1, 1, 10, 10, 21, '2'); "
                "    l = l + 1; end "
                "  d = d + 1; end end")
            .arg(periodo));
    OpCompras().FormaPagoCC = QString("Si");
    QElapsedTimer reloj;
    reloj.start();
    // Only the block run is timed, not the loading.
    const TResultadoFacturacionCompras r = FacturacionCompras(*modulos).FacturaAlbaranesBloque(Filtro());
    const qint64 ms = reloj.elapsed();
    // Each supplier gets d = k−1 + 50j. Even j gives method 20 and odd j gives method 21, so with
    // the method in the key it is 50 × 2 = 100 entries.
    EXPECT_EQ(r.Entradas.size(), 100);
    EXPECT_EQ(empresa.texto("select count(*) from CabCompras where Entrada is null"), "0");
    // The time is only printed, never asserted.
    std::printf("Facturación de compras, 1000 albaranes de 20 líneas: %lld ms\n", static_cast<long long>(ms));
}

}  // namespace
