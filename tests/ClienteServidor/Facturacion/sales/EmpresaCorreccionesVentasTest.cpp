// The corrections of the sales screen on a copy of the template company: invoicing to origin, the
// repair-order link, the customer's name and the delivery-note date; each all or nothing, the
// last two refused on a locked document.
#include <gtest/gtest.h>

#include <QAction>
#include <QCalendarWidget>
#include <QDialog>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/sales/ComandosVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/CorreccionesVentas.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "tests/ClienteServidor/Facturacion/sales/DocumentoVentasPrueba.h"
#include "tests/support/FilasPrueba.h"

namespace {

using pruebas::FilasTexto;

// The date picker as a user answers it: what it was opened on is noted, then the day is chosen.
class FechaPrueba : public THBUSCARFECHA {
public:
    // Stands in for the date picker. exec records the calendar's selected date and the typed text
    // it opened with. An empty elegida_ rejects; otherwise the answer is stored in EntornoUI's
    // FechaBusqueda and the dialog accepts.
    explicit FechaPrueba(QString elegida) : elegida_(std::move(elegida)) {}
    int exec() override {
        calendario = Calendario->selectedDate();
        tecleado = EFecha->text();
        if (elegida_.isEmpty()) return QDialog::Rejected;
        EntornoUI::instancia().FechaBusqueda = elegida_;
        return QDialog::Accepted;
    }
    // Static members so the test can read them after the picker is gone; they keep the last
    // opening's values.
    static inline QDate calendario;
    static inline QString tecleado;

private:
    QString elegida_;
};

class EmpresaCorreccionesVentas : public pruebas::ConDocumentoVentas {
protected:
    // Sets up customer 7 "Siete", articles AZ01 and CERT (priced 0), and header 2001 with delivery
    // note A00001, invoice F00001 and one line. Setting GeLinVentas to 100 gives lines added
    // afterwards Primario values above 100, which the Factura Origen query filters on. The screen
    // is then opened on F00001.
    void SetUp() override {
        ConDocumentoVentas::SetUp();
        InsertaCliente(7, "Siete");
        InsertaArticulo("AZ01", "Azulejo blanco", 12.5);
        InsertaArticulo("CERT", "Certificacion", 0);
        InsertaArticuloTextos();
        InsertaCabecera(2001, "A00001", "F00001", 7);
        InsertaLinea(2001, 1, "AZ01", 2, 12.5);
        empresa.ejecuta("set generator GeLinVentas to 100");
        Abre("F00001");
    }
    // Marks the totals row as posted and refreshes FTotVentas so the open screen sees the lock.
    void Contabiliza(int documento) {
        empresa.ejecuta(QString("update TotVentas set Contabilizada = 'Si' where Documento = %1").arg(documento));
        m().FTotVentas.refresh();
    }
    // The input box answered with `texto` (false: cancelled); what it was asked is noted.
    void Responde(const QString& texto, bool acepta = true) {
        // Records "title|prompt|initial value" before overwriting the value with the reply;
        // returning false acts as a cancel.
        f().Comandos().PideTexto = [this, texto, acepta](const QString& t, const QString& p, QString& v) {
            preguntado << t + "|" + p + "|" + v;
            v = texto;
            return acepta;
        };
    }
    // A trigger that makes one statement fail half-way.
    void Falla(const QString& tabla, const QString& cuando, const QString& condicion) {
        // The exception and trigger names are fixed, so Falla can be used once per test; the
        // condition chooses which rows fail.
        empresa.ejecuta("create exception ExPruebaCorreccion 'Fallo de prueba'");
        empresa.ejecuta(QString("create trigger TrPruebaCorreccion for %1 before %2 as begin if (%3) then "
                                "exception ExPruebaCorreccion; end")
                            .arg(tabla, cuando, condicion));
    }
    // Builds up across calls until a test clears it.
    QStringList preguntado;
};

TEST_F(EmpresaCorreccionesVentas, CadaOrdenTieneSuEntrada) {
    for (const char* caption :
         {"Factura Origen", "Aplicar Orden Origen", "Abonar Factura", "Cambiar Nombre Factura", "Cambiar Fecha Albarán"})
        EXPECT_NE(Accion(QString::fromUtf8(caption)), nullptr) << caption;
}

// Every result is six characters: the first letter, then the digits padded with zeros or cut to
// five. "A12" gives "A00012", "A1234567" gives "A12345", "C" gives "C00000", and " A5 " is trimmed
// to give "A00005".
TEST_F(EmpresaCorreccionesVentas, NumeroDeOrdenNormalizado) {
    const std::pair<const char*, const char*> casos[] = {
        {"A12", "A00012"}, {"A1234567", "A12345"}, {"B00077", "B00077"}, {"C", "C00000"}, {" A5 ", "A00005"}};
    for (const auto& [tecleado, guardado] : casos)
        EXPECT_EQ(ventas::NormalizaOrdenOrigen(tecleado), guardado) << tecleado;
}

// Invoicing to origin: the order's lines without quantities, then what earlier invoices of the
// reference took, class 2 before class 1, each after two blank lines.
TEST_F(EmpresaCorreccionesVentas, FacturaOrigen) {
    // These rates are the ones the deduction lines carry: 10 for class 1 and 21 for class 2.
    TAp().Iva1 = 10;
    TAp().Iva2 = 21;
    // CERT is the article code the deduction lines are expected to use.
    OpVentas().ArticuloCertificacionLV = QStringLiteral("CERT");
    const std::string p = TAp().Periodo.toStdString();
    // Primario > 100 selects only the lines added after the generator was set, leaving out the
    // header's original line.
    const QString lineas = "select Articulo, coalesce( Denominacion, '' ), coalesce( Texto, '' ), "
                           "coalesce( Unidades, 0 ), Precio, coalesce( Descuento, 0 ), Iva, TipoIva, "
                           "coalesce( Importe, 0 ), Periodo from LinVentas where Documento = 2001 and Primario > 100 "
                           "order by Primario";

    // No reference: nothing.
    Accion("Factura Origen")->trigger();
    // The header has no ReferenciaCliente yet, so nothing is added and the single original line
    // remains.
    EXPECT_EQ(Texto("select count(*) from LinVentas where Documento = 2001"), "1");

    empresa.ejecuta("insert into CabPedidosVentas (Documento, ReferenciaCliente) values (501, 5)");
    // Primario 2 is inserted before 1, yet the copies come out Alicatado first, in the order's key
    // order. Their units and amounts are 0, so quantities are not copied.
    empresa.ejecuta("insert into LinPedidosVentas (Primario, Documento, Articulo, Denominacion, Texto, Precio, "
                    "Descuento, Iva, TipoIva) values (2, 501, 'AZ01', 'Solado', 'planta baja', 30, 5, 21, '2')");
    empresa.ejecuta("insert into LinPedidosVentas (Primario, Documento, Articulo, Denominacion, Precio, Iva, TipoIva) "
                    "values (1, 501, '$', 'Alicatado', 12, 10, '1')");
    empresa.ejecuta("update CabVentas set ReferenciaCliente = 5, FechaFra = '2026-03-20' where Documento = 2001");
    m().FCabVentas.refresh();

    // The first invoice of the reference: only the order's lines, in the order's order.
    Accion("Factura Origen")->trigger();
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
    const FilasTexto deLaOrden{"$|Alicatado||0|12|0|10|1|0|" + p, "AZ01|Solado|planta baja|0|30|5|21|2|0|" + p};
    EXPECT_EQ(Filas(lineas), deLaOrden);
    // The open dataset shows the original line plus the two copies without a manual refresh.
    EXPECT_EQ(m().FLinVentas.recordCount(), 3);

    // Earlier invoices of the reference with both classes; one of the same day is not deducted.
    empresa.ejecuta("delete from LinVentas where Primario > 100");
    InsertaCabecera(1990, "A00090", "F00090", 7);
    InsertaCabecera(1991, "A00091", "F00091", 7);
    InsertaCabecera(1992, "A00092", "F00092", 7);
    empresa.ejecuta("update CabVentas set ReferenciaCliente = 5, FechaFra = '2026-01-10' where Documento = 1990");
    empresa.ejecuta("update CabVentas set ReferenciaCliente = 5, FechaFra = '2026-02-10' where Documento = 1991");
    // Document 1992 has the same date as 2001 (2026-03-20), so its 1000/1000 must not be deducted.
    empresa.ejecuta("update CabVentas set ReferenciaCliente = 5, FechaFra = '2026-03-20' where Documento = 1992");
    empresa.ejecuta("update TotVentas set Base1 = 100, Base2 = 200 where Documento = 1990");
    empresa.ejecuta("update TotVentas set Base1 = 50, Base2 = 0 where Documento = 1991");
    empresa.ejecuta("update TotVentas set Base1 = 1000, Base2 = 1000 where Documento = 1992");
    // Only 1990 and 1991 count. Base1 is 100 + 50 = 150 and Base2 is 200 + 0 = 200, giving the
    // -200 class 2 line at 21 and the -150 class 1 line at 10, each one unit negative.
    ASSERT_EQ(Texto("select cast( sum( Base1 ) as integer ) || '/' || cast( sum( Base2 ) as integer ) "
                    "from TotVentas where Documento in (1990, 1991)"),
              "150/200");
    m().FLinVentas.refresh();
    Accion("Factura Origen")->trigger();
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
    FilasTexto esperadas = deLaOrden;
    const std::string blanco = "$||||0||0|null|null|0|" + p;
    for (const std::string& l : {blanco, blanco, "CERT|Facturado a Origen||-1|200|0|21|2|-200|" + p, blanco, blanco,
                                 "CERT|Facturado a Origen||-1|150|0|10|1|-150|" + p})
        esperadas.push_back(l);
    const FilasTexto hechas = Filas(lineas);
    ASSERT_EQ(hechas.size(), esperadas.size());
    for (size_t i = 0; i < hechas.size(); ++i) {
        // The blank lines' price and rate are whatever the line calculation leaves: only what the
        // rule sets is compared.
        if (esperadas[i] == blanco) {
            // For blank lines only the "$" article and the empty name and text are compared.
            EXPECT_EQ(hechas[i].substr(0, 4), "$|||") << i;
            continue;
        }
        EXPECT_EQ(hechas[i], esperadas[i]) << i;
    }
}

TEST_F(EmpresaCorreccionesVentas, FacturaOrigenQueFallaNoDejaNada) {
    empresa.ejecuta("insert into CabPedidosVentas (Documento, ReferenciaCliente) values (501, 5)");
    empresa.ejecuta("insert into LinPedidosVentas (Primario, Documento, Articulo, Denominacion, Precio, Iva, TipoIva) "
                    "values (1, 501, 'AZ01', 'Solado', 30, 21, '2')");
    InsertaCabecera(1990, "A00090", "F00090", 7);
    empresa.ejecuta("update CabVentas set ReferenciaCliente = 5, FechaFra = '2026-01-10' where Documento = 1990");
    empresa.ejecuta("update TotVentas set Base1 = 0, Base2 = 200 where Documento = 1990");
    empresa.ejecuta("update CabVentas set ReferenciaCliente = 5, FechaFra = '2026-03-20' where Documento = 2001");
    m().FCabVentas.refresh();
    // The deduction line, the last one, fails: the order's lines and the blank ones go too.
    Falla("LinVentas", "insert", "new.Denominacion = 'Facturado a Origen'");
    Accion("Factura Origen")->trigger();
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes[0].tipo, core::TipoMensaje::Error);
    EXPECT_EQ(Texto("select count(*) from LinVentas where Documento = 2001"), "1");
    // The dataset is back to the single original line, matching the table.
    EXPECT_EQ(m().FLinVentas.recordCount(), 1);
}

TEST_F(EmpresaCorreccionesVentas, AplicarOrdenOrigen) {
    empresa.ejecuta("insert into CabPedidosVentas (Documento, Orden) values (501, 'A00012')");
    empresa.ejecuta("insert into CabPedidosVentas (Documento, Orden) values (502, 'A00012')");
    empresa.ejecuta("insert into CabPedidosVentas (Documento, Orden, Factura) values (503, 'A00013', 'X')");
    // "A12" is stored normalized as A00012. Both orders with that number get this invoice, while
    // 503 keeps its own.
    Responde("A12");
    Accion("Aplicar Orden Origen")->trigger();
    // The prompt starts empty because Pedido is still null.
    EXPECT_EQ(preguntado, QStringList{"Orden Reparación|Introduce Orden Reparación|"});
    EXPECT_EQ(Texto("select Pedido from CabVentas where Documento = 2001"), "A00012");
    // The open header shows the new Pedido without a refresh.
    EXPECT_EQ(m().FCabVentas.fieldByName("Pedido").asString(), "A00012");
    EXPECT_EQ(Filas("select Documento, coalesce( Factura, '' ) from CabPedidosVentas order by Documento"),
              (FilasTexto{"501|F00001", "502|F00001", "503|X"}));
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();

    // The box opens on the stored number; a long answer is cut, a cancelled one changes nothing.
    preguntado.clear();
    Responde("A1234567");
    Accion("Aplicar Orden Origen")->trigger();
    // The second prompt opens on the stored A00012, and the long answer is cut to A12345.
    EXPECT_EQ(preguntado, QStringList{"Orden Reparación|Introduce Orden Reparación|A00012"});
    EXPECT_EQ(Texto("select Pedido from CabVentas where Documento = 2001"), "A12345");
    for (bool acepta : {false, true}) {
        // First a cancelled "B9", then an accepted empty answer; neither changes Pedido.
        Responde(acepta ? "" : "B9", acepta);
        Accion("Aplicar Orden Origen")->trigger();
        EXPECT_EQ(Texto("select Pedido from CabVentas where Documento = 2001"), "A12345");
    }
    EXPECT_EQ(Texto("select count(*) from CabPedidosVentas where Orden = '00000' or Orden like 'B%'"), "0");

    // A header being edited is refused.
    m().FCabVentas.edit();
    Responde("A13");
    Accion("Aplicar Orden Origen")->trigger();
    EXPECT_EQ(mensajes->textos(), QStringList{"Cancele EDICION ..."});
    m().FCabVentas.cancel();
    EXPECT_EQ(Texto("select Pedido from CabVentas where Documento = 2001"), "A12345");
}

TEST_F(EmpresaCorreccionesVentas, AplicarOrdenOrigenQueFallaNoDejaNada) {
    empresa.ejecuta("insert into CabPedidosVentas (Documento, Orden) values (501, 'A00012')");
    // Every CabPedidosVentas update fails, so the header's Pedido write is rolled back in both the
    // table and the dataset.
    Falla("CabPedidosVentas", "update", "1 = 1");
    Responde("A12");
    Accion("Aplicar Orden Origen")->trigger();
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes[0].tipo, core::TipoMensaje::Error);
    EXPECT_EQ(Texto("select coalesce( Pedido, '-' ) from CabVentas where Documento = 2001"), "-");
    EXPECT_TRUE(m().FCabVentas.fieldByName("Pedido").isNull());
    EXPECT_EQ(Texto("select coalesce( Factura, '-' ) from CabPedidosVentas"), "-");
}

TEST_F(EmpresaCorreccionesVentas, CambiarNombreFactura) {
    Responde("Construcciones Siete");
    Accion("Cambiar Nombre Factura")->trigger();
    // The prompt opens on the header's own name "Cliente 7", not the account name "Siete".
    EXPECT_EQ(preguntado, QStringList{"Denominación|Denominación|Cliente 7"});
    EXPECT_EQ(Texto("select Denominacion from CabVentas where Documento = 2001"), "Construcciones Siete");
    // Only this document: the customer keeps its name.
    EXPECT_EQ(Texto("select Denominacion from Cuentas where Codigo = 7"), "Siete");
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();

    // Cancelled or blank: the name stays.
    Responde("Otro", false);
    // The cancel gives no message and the blank answer gives one, which is why exactly one message
    // is expected.
    Accion("Cambiar Nombre Factura")->trigger();
    Responde("  ");
    Accion("Cambiar Nombre Factura")->trigger();
    EXPECT_EQ(mensajes->textos(), QStringList{"Denominación en Blanco ..."});
    EXPECT_EQ(Texto("select Denominacion from CabVentas where Documento = 2001"), "Construcciones Siete");

    // A posted invoice is refused before anything is asked.
    mensajes->limpia();
    preguntado.clear();
    // On a posted invoice the prompt is never opened and one message is shown.
    Contabiliza(2001);
    Responde("Nadie");
    Accion("Cambiar Nombre Factura")->trigger();
    EXPECT_TRUE(preguntado.isEmpty());
    EXPECT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(Texto("select Denominacion from CabVentas where Documento = 2001"), "Construcciones Siete");
}

TEST_F(EmpresaCorreccionesVentas, CambiarFechaAlbaran) {
    // The year is the first four characters of Periodo; delivery and invoice dates are set to 5
    // and 6 March of it.
    const int anio = TAp().Periodo.left(4).toInt();
    empresa.ejecuta(QString("update CabVentas set FechaAlb = '%1-03-05', FechaFra = '%1-03-06' where Documento = 2001")
                        .arg(anio));
    m().FCabVentas.refresh();
    RegistroFormularios::Temporal fecha("THBUSCARFECHA", [](QWidget*) { return new FechaPrueba("2004"); });
    Accion("Cambiar Fecha Albarán")->trigger();
    EXPECT_EQ(FechaPrueba::calendario, QDate(anio, 3, 5));
    // The picker opens on the stored delivery date, with its text in ddMMyy form.
    EXPECT_EQ(FechaPrueba::tecleado, QDate(anio, 3, 5).toString("ddMMyy"));
    EXPECT_EQ(mensajes->textos(), QStringList{"Fecha Albarán Cambiada Satisfactoriamente ..."});
    EXPECT_EQ(m().FCabVentas.fieldByName("FechaAlb").asDateTime().date(), QDate(anio, 4, 20));
    // The invoice date is not moved.
    EXPECT_EQ(Filas("select extract( day from FechaAlb ) || '/' || extract( month from FechaAlb ) || '/' || "
                    "extract( year from FechaAlb ), extract( day from FechaFra ) from CabVentas where Documento = 2001"),
              FilasTexto{"20/4/" + std::to_string(anio) + "|6"});

    // Cancelled, with a line being typed, or on a posted document: nothing.
    mensajes->limpia();
    RegistroFormularios::Temporal cancelada("THBUSCARFECHA", [](QWidget*) { return new FechaPrueba(""); });
    Accion("Cambiar Fecha Albarán")->trigger();
    // With a line in edit mode, even a picker answering "0101" changes nothing and shows no
    // message.
    m().FLinVentas.edit();
    RegistroFormularios::Temporal otra("THBUSCARFECHA", [](QWidget*) { return new FechaPrueba("0101"); });
    Accion("Cambiar Fecha Albarán")->trigger();
    m().FLinVentas.cancel();
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
    Contabiliza(2001);
    // On a posted document one message is shown and the month stays at 4.
    Accion("Cambiar Fecha Albarán")->trigger();
    EXPECT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(Texto("select extract( month from FechaAlb ) from CabVentas where Documento = 2001"), "4");
}

// The sales side of the credit note; the serving window's page is tested with the orders.
TEST_F(EmpresaCorreccionesVentas, AbonarFacturaPideFacturaYConfirmacion) {
    int abiertas = 0;
    // The serving window is replaced by a plain dialog that counts openings; it must never open
    // here.
    RegistroFormularios::Temporal servir("THALBARANARPEDIDOS", [&abiertas](QWidget*) {
        ++abiertas;
        return new QDialog;
    });
    // Answering the confirmation with Cancel stops the credit note after the question.
    mensajes->respuestas = {core::Respuesta::Cancel};
    Accion("Abonar Factura")->trigger();
    EXPECT_EQ(mensajes->textos(), QStringList{"Esta Ud. Seguro de Generar Abono de la Factura F00001"});
    EXPECT_EQ(abiertas, 0);

    // Header 2002 has a delivery note but no invoice. The screen is reopened on it through
    // AlbaranActual, and the command refuses without asking for confirmation.
    InsertaCabecera(2002, "A00002", "", 7);
    m().AlbaranActual = QStringLiteral("A00002");
    m().FacturaActual = QString();
    f().AbreCabecerasFactura();
    ASSERT_EQ(m().FCabVentas.fieldByName("Albaran").asString().trimmed(), "A00002");
    mensajes->limpia();
    Accion("Abonar Factura")->trigger();
    EXPECT_EQ(mensajes->textos(), QStringList{"Abonar solo Facturas ..."});
    EXPECT_EQ(abiertas, 0);
}

}  // namespace
