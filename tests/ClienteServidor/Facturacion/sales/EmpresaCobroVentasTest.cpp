// Collection of a sales document on a company copy: the counter collection of a printed invoice
// (cash, card, split, late) written to the totals, the headers and the receivables, the roads of
// "Cobrar Documento", a failure half-way changing nothing, the undo of a counter collection, what
// was collected, and the pending lists.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <cmath>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/sales/CobroVentas.h"
#include "ClienteServidor/Facturacion/sales/CobroVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/ComandosVentasPantalla.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TRolePDF.h"
#include "tests/ClienteServidor/Facturacion/sales/PantallaVentasPrueba.h"
#include "tests/support/HerramientasPdf.h"

namespace {

// Payment methods by medium.
enum Forma { Contado = 1, Mostrador = 2, Tarjeta = 3, Mixto = 4, Credito = 5, Transferencia = 6 };

// Fixture for collecting invoice F00001, which gathers delivery notes 4001 and 4002, while note
// 4003 stays outside any invoice. The CobroVentas under test has its end-of-ticket screen and its
// treasury hand-off replaced by recorders. Each test steers the answer through respuesta and
// partes and reads back what was asked.
class EmpresaCobroVentas : public pruebas::ConPantallaVentas {
protected:
    void SetUp() override {
        // The base set-up runs first, as the company copy and its modules must exist before the
        // options and rows below are written.
        ConPantallaVentas::SetUp();
        // With "Si" a printed invoice goes through the end-of-ticket screen; SinCobroEnMostrador
        // shows that with "No" no request is made.
        OpVentas().FormaPagoCV = QStringLiteral("Si");
        // Code and medium text for each method except Contado. The text is stored in both
        // Denominacion and MedioPago, and Recibos prints the MedioPago, e.g. "Efectivo Mostrador".
        for (const auto& [codigo, medio] :
             {std::pair{Mostrador, "Efectivo Mostrador"}, std::pair{Tarjeta, "Tarjeta Crédito"},
              std::pair{Mixto, "Mixto"}, std::pair{Credito, "A Crédito"}, std::pair{Transferencia, "Transferencia"}})
            empresa.ejecuta(
                QString("insert into FormasPago( CodigoFormasPago, Denominacion, MedioPago ) values( %1, '%2', '%2' )")
                    .arg(codigo)
                    .arg(QString::fromUtf8(medio)));
        InsertaCliente(7, "Siete");
        InsertaArticulo("AZ01", "Azulejo", 10);
        // Invoice F00001 gathers two delivery notes; A00003 is not invoiced.
        Cabecera(4001, "A00001", "F00001", Mostrador, "2026-03-05");
        Cabecera(4002, "A00002", "F00001", Mostrador, "2026-03-05");
        // An empty invoice number and date: Cabecera then leaves FechaFra unset, so this note is
        // not part of F00001.
        Cabecera(4003, "A00003", "", Mostrador, "");
        // Arguments are document, line key, article, units and price: note 4001 gets 2 × 10, 4002
        // gets 3 × 10 and 4003 gets 1 × 10.
        InsertaLinea(4001, 1, "AZ01", 2, 10);
        InsertaLinea(4002, 2, "AZ01", 3, 10);
        InsertaLinea(4003, 3, "AZ01", 1, 10);
        // Every request is recorded. With respuesta 0 the stub returns false, as a cancelled
        // screen does. Otherwise it stores the chosen method in FormaPagoCobro and a handed amount
        // of 100, and appends partes to ListaCobros, which the tests then expect the collection to
        // have emptied.
        cobro.FinTicket = [this](const TPeticionFinTicket& p) {
            peticiones.push_back(p);
            if (!respuesta) return false;
            DMFactu().FormaPagoCobro = static_cast<quint16>(respuesta);
            DMFactu().EntregaCobro = 100;
            for (const TCobroMixto& c : partes) DMFactu().ListaCobros.push_back(c);
            return true;
        };
        // Records the invoice handed to the treasury road, so CobrarDocumentoSegunLaFactura can
        // tell which road was taken.
        cobro.CobroTesoreria = [this](const QString& factura) { tesoreria << factura; };
    }

    // Makes a note for client 7 with its method and, when fecha is given, its invoice date.
    // Cabecera(4003, "A00003", "", 2, "") runs "update CabVentas set FormaPago = 2 where Documento
    // = 4003".
    void Cabecera(int doc, const QString& albaran, const QString& factura, int forma, const QString& fecha) {
        InsertaCabecera(doc, albaran, factura, 7);
        empresa.ejecuta(QString("update CabVentas set FormaPago = %1%2 where Documento = %3")
                            .arg(forma)
                            .arg(fecha.isEmpty() ? QString() : QString(", FechaFra = '%1'").arg(fecha))
                            .arg(doc));
        // "update or insert" ensures a TotVentas row for the note whether or not one already
        // exists, since Totales and Estado read it.
        empresa.ejecuta(QString("update or insert into TotVentas( Documento ) values( %1 )").arg(doc));
    }

    QString Uno(const QString& sql) { return empresa.texto(sql); }
    double Numero(const QString& sql) { return empresa.numero(sql); }
    // Read from the database rather than computed, so the tests keep no tax or rounding rule of
    // their own.
    double Totales(int doc) { return Numero(QString("select Totales from TotVentas where Documento = %1").arg(doc)); }
    // The invoice as its print header gives it.
    TCabeceraImpresa Impresa(const char* fecha = "2026-03-05") {
        TCabeceraImpresa c;
        c.Factura = QStringLiteral("F00001");
        c.FechaFra = QDate::fromString(QLatin1String(fecha), Qt::ISODate);
        // Totales and Liquido are the sum of both notes, so the whole invoice is pending when
        // collected; the invoice number and date match what Cabecera wrote.
        c.Totales = Totales(4001) + Totales(4002);
        c.Liquido = c.Totales;
        c.MedioPago = QStringLiteral("Efectivo Mostrador");
        return c;
    }
    // Liquido and ACuenta of the totals, Entrega and FormaPago of the header, of both notes.
    QStringList Estado() {
        // One entry per note, 4001 then 4002, as "Liquido|ACuenta|Entrega|FormaPago"; a note paid
        // at the counter reads "0|t|t|2", with t its total.
        QStringList r;
        // The read runs in its own transaction, which is rolled back, as it only reads.
        fb::Transaction t(&empresa.db());
        t.start();
        fb::Statement s(&empresa.db(), &t);
        s.setSql(
            "select T.Liquido, T.ACuenta, C.Entrega, C.FormaPago from TotVentas T"
            " join CabVentas C on C.Documento = T.Documento where T.Documento in (4001, 4002)"
            " order by T.Documento");
        s.execQuery();
        for (; !s.eof(); s.next())
            r << QString("%1|%2|%3|%4")
                     .arg(QString::number(s.field(0).asDouble()), QString::number(s.field(1).asDouble()),
                          QString::number(s.field(2).asDouble()))
                     .arg(s.field(3).asInteger());
        s.close();
        t.rollback();
        return r;
    }
    QStringList Recibos() {
        // Gives "number amount method medium date", with the date as dd/MM/yy. Only F00001's
        // Emitido receivables are listed, in number order, e.g. "1 20 2 Efectivo Mostrador
        // 05/03/26".
        QStringList r;
        fb::Transaction t(&empresa.db());
        t.start();
        fb::Statement s(&empresa.db(), &t);
        s.setSql(
            "select NumeroRecibo, Importe, FormaPago, MedioPago, FechaCP from RecibosTesoreria"
            " where Factura = 'F00001' and EmitidoRecibido = 'Emitido' order by NumeroRecibo");
        s.execQuery();
        for (; !s.eof(); s.next())
            r << QString("%1 %2 %3 %4 %5")
                     .arg(s.field(0).asInteger())
                     .arg(QString::number(s.field(1).asDouble()))
                     .arg(s.field(2).asInteger())
                     .arg(s.field(3).asString().trimmed(), s.field(4).asDate().toString("dd/MM/yy"));
        s.close();
        t.rollback();
        return r;
    }

    CobroVentas cobro;
    int respuesta = 0;  // the method chosen on the end-of-ticket screen; 0: cancelled
    // Parts handed over through ListaCobros when the end-of-ticket screen answers with a split
    // payment.
    std::vector<TCobroMixto> partes;
    // One entry per call to FinTicket; the tests check the amount, the method, the split flag and
    // the invoice it was asked for.
    std::vector<TPeticionFinTicket> peticiones;
    QStringList tesoreria;
};

// A split part; FechaCP is written as dd/MM/yy, the form Recibos prints.
TCobroMixto Parte(int forma, double importe, const char* fecha) {
    TCobroMixto c;
    c.FormaPago = forma;
    c.Importe = importe;
    c.FechaCP = QString::fromLatin1(fecha);
    return c;
}

TEST_F(EmpresaCobroVentas, CobroEnMostradorSegunLaFormaElegida) {
    // t1 and t2 are each note's total; the invoice amount is t1 + t2.
    const double t1 = Totales(4001), t2 = Totales(4002);
    ASSERT_GT(t1, 0);
    const QString total1 = QString::number(t1), total2 = QString::number(t2);
    // Each case gives the header's method, the method answered on the screen, any parts, and the
    // expected Estado and Recibos. Counter cash pays both notes (Liquido 0, ACuenta and Entrega
    // equal to the total). Card leaves them pending and only changes the method to 3. A split
    // writes one receivable per part, the second rounded to cents, e.g. t1 + t2 = 60.5 gives 40.5.
    struct Caso {
        const char* nombre;
        int cabecera;  // the header's method when printed
        int elegida;
        std::vector<TCobroMixto> partes;
        QStringList estado;
        QStringList recibos;
    } casos[] = {
        {"efectivo mostrador: pagada",
         Mostrador,
         Mostrador,
         {},
         {"0|" + total1 + "|" + total1 + "|2", "0|" + total2 + "|" + total2 + "|2"},
         {}},
        {"tarjeta: pendiente, solo cambia la forma",
         Mostrador,
         Tarjeta,
         {},
         {total1 + "|0|0|3", total2 + "|0|0|3"},
         {}},
        {"mixto: un recibo por parte",
         Mixto,
         Mixto,
         {Parte(Mostrador, 20, "05/03/26"), Parte(Tarjeta, t1 + t2 - 20, "10/03/26")},
         {total1 + "|0|0|4", total2 + "|0|0|4"},
         {"1 20 2 Efectivo Mostrador 05/03/26",
          QString("2 %1 3 Tarjeta Crédito 10/03/26").arg(QString::number(std::round((t1 + t2 - 20) * 100) / 100))}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The header, the receivables, the requests and the messages are reset, as the previous
        // case changed them.
        empresa.ejecuta(
            QString("update CabVentas set FormaPago = %1, Entrega = 0, ACuenta = 0 where Factura = 'F00001'")
                .arg(c.cabecera));
        empresa.ejecuta("delete from RecibosTesoreria");
        peticiones.clear();
        mensajes->limpia();
        respuesta = c.elegida;
        partes = c.partes;
        // The header's method, not the chosen one, is passed in, and it is also what the request
        // carries.
        const TResultadoCobro r = cobro.CobraImpreso(Impresa(), c.cabecera);
        EXPECT_TRUE(r.Cobrado);
        // Receivables are regenerated only in the split case, the one case expecting any.
        EXPECT_EQ(r.RecibosRegenerados, !c.recibos.isEmpty());
        ASSERT_EQ(peticiones.size(), 1u);
        // The request is for the whole invoice, both notes together, with the split flag set only
        // when the header's method is Mixto.
        EXPECT_DOUBLE_EQ(peticiones[0].Importe, t1 + t2);
        EXPECT_EQ(peticiones[0].FormaPago, c.cabecera);
        EXPECT_EQ(peticiones[0].Mixto, c.cabecera == Mixto);
        EXPECT_EQ(peticiones[0].Factura, "F00001");
        EXPECT_EQ(Estado(), c.estado);
        EXPECT_EQ(Recibos(), c.recibos);
        // The shared list that the stub filled is left empty after the collection.
        EXPECT_TRUE(DMFactu().ListaCobros.empty());
        EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
        // The note outside the invoice is never touched.
        EXPECT_EQ(Uno("select FormaPago from CabVentas where Documento = 4003"), "2");
    }
}

TEST_F(EmpresaCobroVentas, CobroDeOtroDiaEsUnPagoDeHoy) {
    const double total = Totales(4001) + Totales(4002);
    // The invoice dated the 4th is collected as one receivable dated 05/03/26 for the whole
    // amount, rounded to cents. When a Mixto method exists the headers change to 4 and
    // FormaPagoCobro reads 4; without it the header keeps 2 and FormaPagoCobro reads 0. Either way
    // Liquido reaches 0.
    for (const bool hayMixto : {true, false}) {
        SCOPED_TRACE(hayMixto ? "con forma Mixto" : "sin forma Mixto");
        // Method 4 stays removed for the rest of the test, so the case with Mixto must run first.
        if (!hayMixto) empresa.ejecuta("delete from FormasPago where CodigoFormasPago = 4");
        empresa.ejecuta("update CabVentas set FormaPago = 2, FechaFra = '2026-03-04' where Factura = 'F00001'");
        empresa.ejecuta("delete from RecibosTesoreria");
        respuesta = Mostrador;
        const TResultadoCobro r = cobro.CobraImpreso(Impresa("2026-03-04"), Mostrador);
        EXPECT_TRUE(r.RecibosRegenerados);
        EXPECT_EQ(Recibos(), QStringList{QString("1 %1 2 Efectivo Mostrador 05/03/26")
                                             .arg(QString::number(std::round(total * 100) / 100))});
        EXPECT_EQ(Uno("select FormaPago from CabVentas where Documento = 4002"), hayMixto ? "4" : "2");
        EXPECT_EQ(DMFactu().FormaPagoCobro, hayMixto ? 4 : 0);
        EXPECT_EQ(Numero("select Liquido from TotVentas where Documento = 4001"), 0);
    }
}

TEST_F(EmpresaCobroVentas, SinCobroEnMostrador) {
    // Every case below must leave both notes as they are now.
    const QStringList antes = Estado();
    struct Caso {
        // prepara alters the printed header or the options, pantalla says whether the
        // end-of-ticket screen is reached, and aviso is the only message expected, if any.
        const char* nombre;
        std::function<void(TCabeceraImpresa&)> prepara;
        bool pantalla;
        const char* aviso;
    } casos[] = {
        {"pantalla cancelada", [](TCabeceraImpresa&) {}, true, nullptr},
        {"con ticket", [](TCabeceraImpresa& c) { c.Ticket = "T00001"; }, false, nullptr},
        {"sin formas de pago", [](TCabeceraImpresa&) { OpVentas().FormaPagoCV = QStringLiteral("No"); }, false,
         nullptr},
        {"cerrada por cobrar", [](TCabeceraImpresa& c) { c.DocumentoCerrado = "Si"; }, false,
         "Factura Actualmente Cerrado Gestione el Cobro en Pantalla Cobros ..."},
        {"cerrada y pagada",
         [](TCabeceraImpresa& c) {
             c.DocumentoCerrado = "Si";
             // With Liquido 0 there is nothing left to collect, so unlike the closed invoice still
             // pending, no warning is expected.
             c.Liquido = 0;
         },
         false, nullptr},
    };
    // Only the cancelled-screen case reaches FinTicket, which then returns false.
    respuesta = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Restored each time, as the "sin formas de pago" case sets it to "No".
        OpVentas().FormaPagoCV = QStringLiteral("Si");
        peticiones.clear();
        mensajes->limpia();
        TCabeceraImpresa impresa = Impresa();
        c.prepara(impresa);
        EXPECT_FALSE(cobro.CobraImpreso(impresa, Mostrador).Cobrado);
        EXPECT_EQ(peticiones.size(), c.pantalla ? 1u : 0u);
        EXPECT_EQ(mensajes->textos(), c.aviso ? QStringList{QLatin1String(c.aviso)} : QStringList{});
        EXPECT_EQ(Estado(), antes);
    }
}

// One transaction: a failure at any step leaves the invoice, its headers and its receivables as
// they were, and is shown.
TEST_F(EmpresaCobroVentas, UnFalloAMitadNoCambiaNada) {
    // Created once; each case adds its own trigger raising it.
    empresa.ejecuta("create exception ExPruebaCobro 'Fallo de prueba'");
    // A receivable present before the collection; after each failed attempt Recibos must still
    // return it unchanged.
    empresa.ejecuta(
        "insert into RecibosTesoreria( Primario, Factura, Periodo, EmitidoRecibido, Importe, NumeroRecibo )"
        " values( 900, 'F00001', '2026', 'Emitido', 1, 1 )");
    const QStringList recibos = Recibos();
    // Both cases date the invoice the 4th, the road that changes the headers' method and writes
    // receivables (see CobroDeOtroDiaEsUnPagoDeHoy). The first trigger fails when a header is set
    // to 4, the second on any receivable insert.
    struct Caso {
        const char* nombre;
        const char* trigger;
        const char* fecha;
    } casos[] = {
        {"al cambiar la forma de pago",
         "create trigger TrPruebaCobro for CabVentas before update as begin"
         " if (new.FormaPago = 4) then exception ExPruebaCobro; end",
         "2026-03-04"},
        {"al escribir los recibos",
         "create trigger TrPruebaCobro for RecibosTesoreria before insert as begin exception ExPruebaCobro; end",
         "2026-03-04"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        empresa.ejecuta(QLatin1String(c.trigger));
        // Done before antes is read, so the date change is part of the expected state.
        empresa.ejecuta(QString("update CabVentas set FechaFra = '%1' where Factura = 'F00001'").arg(c.fecha));
        const QStringList antes = Estado();
        mensajes->limpia();
        respuesta = Mostrador;
        const TResultadoCobro r = cobro.CobraImpreso(Impresa(c.fecha), Mostrador);
        EXPECT_FALSE(r.Cobrado);
        EXPECT_EQ(Estado(), antes);
        EXPECT_EQ(Recibos(), recibos);
        EXPECT_TRUE(DMFactu().ListaCobros.empty());
        // Exactly one message, an error carrying the exception's text.
        ASSERT_EQ(mensajes->mensajes.size(), 1u);
        EXPECT_EQ(mensajes->mensajes[0].tipo, core::TipoMensaje::Error);
        EXPECT_TRUE(mensajes->mensajes[0].texto.contains("Fallo de prueba"))
            << mensajes->mensajes[0].texto.toStdString();
        // Dropped so the next case fails only at its own step.
        empresa.ejecuta("drop trigger TrPruebaCobro");
    }
}

TEST_F(EmpresaCobroVentas, CobrarDocumentoSegunLaFactura) {
    using Camino = CobroVentas::Camino;
    // Both notes are marked printed; only the counter road is expected to clear the mark.
    empresa.ejecuta("update TotVentas set ListadaFactura = 'Si' where Documento in (4001, 4002)");
    // Cases run in order and their preparations add up. Contabilizada stays 'Si' from the fourth
    // case on, the treasury row of the fifth is changed by the sixth, and the seventh sets
    // Contabilizada back to 'No'.
    struct Caso {
        const char* nombre;
        std::function<void()> prepara;
        const char* factura;
        bool navegando;
        int forma;
        Camino camino;
        const char* aviso;
    } casos[] = {
        {"albaran sin factura", [] {}, "", true, Mostrador, Camino::Ninguno, "Imposible COBRAR ALBARAN ..."},
        {"cabecera en edicion", [] {}, "F00001", false, Mostrador, Camino::Ninguno, "Acabe Documento ..."},
        {"forma de pago ajena", [] {}, "F00001", true, Transferencia, Camino::Ninguno,
         "Forma de Pago Distinta de A CRÉDITO, EFECTIVO MOSTRADOR, TARJETA ó MIXTO ..."},
        {"contabilizada sin efectos",
         [this] { empresa.ejecuta("update TotVentas set Contabilizada = 'Si' where Documento in (4001, 4002)"); },
         "F00001", true, Mostrador, Camino::Tesoreria, nullptr},
        {"contabilizada con efectos por cobrar",
         [this] {
             // 50 to collect with 20 collected leaves 30 pending, so the treasury road is taken.
             // The next case sets 50.004 and 49.996, a difference of 0.008, which is taken as
             // already collected.
             empresa.ejecuta(
                 "insert into Tesoreria( Primario, Factura, FechaFra, EmitidoRecibido, Cobro, Cobrado )"
                 " values( 1, 'F00001', '2026-03-05', 'Emitido', 50, 20 )");
         },
         "F00001", true, Mostrador, Camino::Tesoreria, nullptr},
        {"contabilizada y cobrada al redondear",
         [this] { empresa.ejecuta("update Tesoreria set Cobro = 50.004, Cobrado = 49.996 where Primario = 1"); },
         "F00001", true, Mostrador, Camino::Ninguno, "Factura F00001 ya COBRADA ..."},
        {"en mostrador",
         [this] { empresa.ejecuta("update TotVentas set Contabilizada = 'No' where Documento in (4001, 4002)"); },
         "F00001", true, Credito, Camino::Mostrador, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.prepara();
        mensajes->limpia();
        tesoreria.clear();
        // Arguments are the invoice, the current note, whether the screen is browsing rather than
        // editing, and the header's method. An empty invoice, or a method other than credit,
        // counter cash, card or split, stops with a warning.
        EXPECT_EQ(cobro.CobraDocumento(QLatin1String(c.factura), 4001, c.navegando, c.forma), c.camino);
        EXPECT_EQ(mensajes->textos(), c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList{});
        // The treasury hook receives the invoice number only on the treasury road.
        EXPECT_EQ(tesoreria, c.camino == Camino::Tesoreria ? QStringList{"F00001"} : QStringList{});
        // Only the counter road takes the printed mark off, from every note of the invoice.
        const QString listada = c.camino == Camino::Mostrador ? "No" : "Si";
        EXPECT_EQ(Uno("select ListadaFactura from TotVentas where Documento = 4001"), listada);
        EXPECT_EQ(Uno("select ListadaFactura from TotVentas where Documento = 4002"), listada);
    }
}

// "Cobrar Documento" on the screen: the invoice is printed again as a reprint, which collects it.
TEST_F(EmpresaCobroVentas, CobrarDocumentoDesdeLaPantalla) {
    // Marked printed, so the check below can see that the screen's collection ran.
    empresa.ejecuta("update TotVentas set ListadaFactura = 'Si' where Documento in (4001, 4002)");
    CreaFormulario();
    TDMFactu& dm = DMFactu();
    dm.FacturaActual = QStringLiteral("F00001");
    f().AbreCabecerasFactura();
    // The current note must be one of the invoice's, here 4001.
    ASSERT_TRUE(dm.FCabVentas.locate("Documento", fb::Value(4001)));
    f().RefrescaTotales();
    CobroVentas& delForm = f().Comandos().Cobro();
    // The screen's own CobroVentas gets the recording stub, so its request lands in peticiones.
    delForm.FinTicket = cobro.FinTicket;
    respuesta = Mostrador;
    mensajes->limpia();
    f().CobroEstado().CobraDocumento();
    ASSERT_EQ(peticiones.size(), 1u);
    EXPECT_DOUBLE_EQ(peticiones[0].Importe, Totales(4001) + Totales(4002));
    // Both notes are paid: Liquido sums to 0 and ACuenta to the invoice total.
    EXPECT_EQ(Numero("select sum(Liquido) from TotVentas where Documento in (4001, 4002)"), 0);
    EXPECT_DOUBLE_EQ(Numero("select sum(ACuenta) from CabVentas where Factura = 'F00001'"),
                     Totales(4001) + Totales(4002));
    // The print's receivables follow the paid invoice.
    EXPECT_GE(Recibos().size(), 1);
    // The headers grid still stands on F00001 after the reprint.
    EXPECT_EQ(dm.FCabVentas.fieldByName("Factura").asString().trimmed(), "F00001");
}

TEST_F(EmpresaCobroVentas, CancelarCobroEnMostrador) {
    // Note 4001 shows 30 collected at till 2; both headers show 12 on account.
    empresa.ejecuta(
        "update TotVentas set Cobrado = 30, FechaCobro = '2026-03-05', CajaCobro = 2 where Documento = 4001");
    empresa.ejecuta("update CabVentas set ACuenta = 12 where Documento in (4001, 4002)");
    // No invoice, and an invoice with "Si" as the second argument, are both refused with one
    // message each and change nothing.
    EXPECT_FALSE(cobro.CancelaCobro("", "No"));
    EXPECT_FALSE(cobro.CancelaCobro("F00001", "Si"));
    EXPECT_EQ(mensajes->textos(), (QStringList{"Operación NO APLICABLE ...", "Descontabilice FACTURA ..."}));
    EXPECT_EQ(Uno("select Cobrado from TotVentas where Documento = 4001"), "30");

    mensajes->limpia();
    // Accepted: Cobrado goes to 0, FechaCobro to null, and ACuenta to 0 in the headers and totals
    // of both notes.
    EXPECT_TRUE(cobro.CancelaCobro("F00001", "No"));
    EXPECT_TRUE(mensajes->textos().isEmpty());
    EXPECT_EQ(Numero("select Cobrado from TotVentas where Documento = 4001"), 0);
    EXPECT_EQ(Uno("select coalesce(FechaCobro, '-') from TotVentas where Documento = 4001"), "-");
    EXPECT_EQ(Numero("select sum(ACuenta) from CabVentas where Factura = 'F00001'"), 0);
    EXPECT_EQ(Numero("select sum(ACuenta) from TotVentas where Documento in (4001, 4002)"), 0);
}

TEST_F(EmpresaCobroVentas, LoCobrado) {
    empresa.ejecuta(
        "update TotVentas set Cobrado = 30.5, FechaCobro = '2026-03-05', CajaCobro = 2 where Documento = 4001");
    empresa.ejecuta(
        "update TotVentas set Cobrado = 10, FechaCobro = '2026-03-04', CajaCobro = 1 where Documento = 4002");
    // With "No", Cobrado is summed over both notes, 30.5 + 10 = 40.5, and written with a decimal
    // comma. Till and date are those of 4001, and the lines are separated by "\r".
    EXPECT_EQ(cobro.TextoCobrado("F00001", "No"), "Factura: F00001\rCaja   : 2\rFecha  : 05/03/26\rCobrado: 40,5");
    empresa.ejecuta(
        "insert into Tesoreria( Primario, Factura, FechaFra, EmitidoRecibido, Cobro, Cobrado )"
        " values( 1, 'F00001', '2026-03-05', 'Emitido', 50, 20 )");
    empresa.ejecuta(
        "insert into Tesoreria( Primario, Factura, FechaFra, EmitidoRecibido, Cobro, Cobrado )"
        " values( 2, 'F00001', '2025-03-05', 'Emitido', 50, 7 )");  // another year's invoice
    // With "Si" only the treasury row of the 2026 invoice counts: 20, not 20 + 7.
    EXPECT_EQ(cobro.TextoCobrado("F00001", "Si"), "Factura: F00001\rCobrado: 20");
}

TEST_F(EmpresaCobroVentas, ListasDePendientesDeCobro) {
    // The reports are checked through their text, which needs pdftotext.
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    // F00002 is marked collected, and A00005, outside any invoice, is marked collected as a note;
    // neither may appear in the lists.
    Cabecera(4004, "A00004", "F00002", Mostrador, "2026-03-05");
    Cabecera(4005, "A00005", "", Mostrador, "");
    InsertaLinea(4004, 4, "AZ01", 1, 10);
    InsertaLinea(4005, 5, "AZ01", 1, 10);
    empresa.ejecuta("update TotVentas set Cobrada = 'Si' where Documento = 4004");
    empresa.ejecuta("update TotVentas set CobradoAlbaran = 'Si' where Documento = 4005");
    QStringList ficheros;
    // Each report goes to a numbered PDF without being opened; returning true lets it print.
    cobro.EligeSalida = [&](IBQReportGet& l) {
        ficheros << empresa.carpeta().fichero(QString("pendientes%1.pdf").arg(ficheros.size()));
        l.TipoImpresora = tiWindows;
        l.TipoSalidaImpresora = tsPDF;
        l.Pdf().FileName = ficheros.last();
        l.Pdf().AutoLaunch = false;
        return true;
    };
    cobro.ListaPendientesCobro(f().STemCabVentas);
    // The invoices list comes first, then the notes list.
    ASSERT_EQ(ficheros.size(), 2);
    const QString facturas = pruebas::PdfATexto(ficheros[0]);
    EXPECT_TRUE(facturas.contains("FACTURAS PENDIENTES COBRO")) << facturas.toStdString();
    EXPECT_TRUE(facturas.contains("F00001"));
    EXPECT_FALSE(facturas.contains("F00002"));
    const QString albaranes = pruebas::PdfATexto(ficheros[1]);
    EXPECT_TRUE(albaranes.contains("ALBARANES PENDIENTES COBRO")) << albaranes.toStdString();
    EXPECT_TRUE(albaranes.contains("A00003"));
    EXPECT_FALSE(albaranes.contains("A00005"));
    // A00001 belongs to invoice F00001, so it is not in the notes list.
    EXPECT_FALSE(albaranes.contains("A00001"));
}

}  // namespace
