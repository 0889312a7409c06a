// Un-posting a sales invoice from the sales screen on a company copy: what goes and what stays, the
// refusals (no right, money in circulation, no invoice, the question declined) and a failure
// half-way that leaves everything as it was.
#include <gtest/gtest.h>

#include <QComboBox>

#include "ClienteServidor/Facturacion/sales/BloqueoVentas.h"
#include "ClienteServidor/Facturacion/sales/DescontabilizaVentas.h"
#include "tests/ClienteServidor/Facturacion/sales/RecalculoVentasPrueba.h"

namespace {

using core::Respuesta;
using pruebas::FilasTexto;

// The refusal text when the invoice has money in circulation. It is stored as UTF-8 and decoded
// with fromUtf8 wherever it is compared.
const char* const kCirculacion = "Imposible Descontabilizar Factura, cobros en circulación ...";

// Fixture with invoice F00001 spread over two delivery notes, each of them posted. Around it sit
// bills, journal lines and self-employed rows, some of which the un-posting must delete while the
// rest must survive.
class EmpresaDescontabilizaVentas : public pruebas::ConRecalculoVentas {
protected:
    void SetUp() override {
        ConRecalculoVentas::SetUp();
        periodo = TAp().Periodo;
        // The year before, as the period read as an integer minus one; the bill dated in it must
        // not count as this period's.
        anterior = QString::number(periodo.toInt() - 1);
        // F00001 gathers two delivery notes; F00002 is another invoice; A02004 is not invoiced.
        Cabecera(2001, "F00001");
        Cabecera(2002, "F00001");
        Cabecera(2003, "F00002");
        Cabecera(2004, QString());
        for (int doc : {2001, 2002, 2003, 2004}) Linea(doc, doc, "AZ01", "2", 21, 1, 100);
        // Only 2001 to 2003 are marked posted, closed and listed; 2004 keeps its unmarked values.
        empresa.ejecuta("update TotVentas set Contabilizada = 'Si', DocumentoCerrado = 'Si', ListadaFactura = 'Si'"
                        " where Documento in ( 2001, 2002, 2003 )");
        // Bills: two open ones of the invoice go; one without amount due, another invoice's, a
        // supplier's of the same number and one of the invoice's number from the year before stay.
        Billete(1, "F00001", "Emitido", 60, 0, fechaFra);
        Billete(2, "F00001", "Emitido", 61, 0, fechaFra);
        Billete(3, "F00001", "Emitido", 0, 0, fechaFra);
        Billete(4, "F00002", "Emitido", 50, 0, fechaFra);
        Billete(5, "F00001", "Recibido", 40, 40, fechaFra);
        Billete(6, "F00001", "Emitido", 10, 10, anterior + "-12-01");
        // Journal lines: both invoice concepts of the period go.
        Apunte(1, "F00001", 1, periodo);
        Apunte(2, "F00001", 2, periodo);
        Apunte(3, "F00001", 5, periodo);
        Apunte(4, "F00002", 1, periodo);
        Apunte(5, "F00001", 1, anterior);
        // Self-employed book: the customer's line goes.
        Autonomo(1, "F00001", periodo, 7);
        Autonomo(2, "F00001", periodo, 0);
        Autonomo(3, "F00002", periodo, 7);
        // This profile may un-post; "Jefe Tienda" is refused in RehusadaSinCambiarNada.
        TAp().PerfilUsuario = QStringLiteral("Jefe Contable");
        // The journal concepts above are only the invoice's own if these options are 1 and 2.
        ASSERT_EQ(TAp().FacturaEmitida, 1);
        ASSERT_EQ(TAp().AbonoEmitido, 2);
    }

    // The fecha goes into FechaFra, which decides the period a bill belongs to.
    void Billete(int primario, const QString& factura, const QString& emitido, double cobro, double cobrado,
                 const QString& fecha) {
        empresa.ejecuta(QString("insert into Tesoreria( Primario, Factura, FechaFra, EmitidoRecibido, Cobro, Cobrado )"
                                " values( %1, '%2', '%3', '%4', %5, %6 )")
                            .arg(primario)
                            .arg(factura, fecha, emitido)
                            .arg(cobro)
                            .arg(cobrado));
    }
    void Apunte(int primario, const char* factura, int concepto, const QString& p) {
        empresa.ejecuta(QString("insert into Apuntes( Primario, Factura, Concepto, Periodo ) values( %1, '%2', %3, '%4' )")
                            .arg(primario)
                            .arg(factura)
                            .arg(concepto)
                            .arg(p));
    }
    void Autonomo(int primario, const QString& factura, const QString& p, int cliente) {
        empresa.ejecuta(
            QString("insert into Autonomos( Primario, Factura, Periodo, CodigoCliente ) values( %1, '%2', '%3', %4 )")
                .arg(primario)
                .arg(factura, p)
                .arg(cliente));
    }

    // Everything the command may touch.
    FilasTexto Estado() {
        // The flags of all four documents plus the keys of every row in the three tables. Each key
        // is tagged with its table name, so any flag change or deleted row makes two snapshots
        // differ.
        FilasTexto e = Filas("select Documento, Contabilizada, DocumentoCerrado, ListadaFactura from TotVentas"
                             " where Documento between 2001 and 2004 order by Documento");
        for (const char* tabla : {"Tesoreria", "Apuntes", "Autonomos"}) {
            const FilasTexto t = Filas(QString("select '%1', Primario from %1 order by Primario").arg(tabla));
            e.insert(e.end(), t.begin(), t.end());
        }
        return e;
    }
    FilasTexto Claves(const char* tabla) { return Filas(QString("select Primario from %1 order by Primario").arg(tabla)); }

    QString periodo, anterior;
};

TEST_F(EmpresaDescontabilizaVentas, BorraAsientoTesoreriaYAutonomosYDesmarcaLaFactura) {
    // Positioned on the second delivery note; both notes of F00001 are expected unmarked, so the
    // command acts on the invoice, not just the current row.
    Situa(2002);
    // The queued answer accepts the confirmation question.
    mensajes->respuestas = {Respuesta::Ok};
    Ejecuta("DesContabiliza Factura");
    EXPECT_EQ(mensajes->textos(),
              (QStringList{"Esta Ud. Seguro de Descontabilizar Factura, Borrar Asiento Contable\ry Anular Tesoreria de la "
                           "Factura: F00001",
                           QString::fromUtf8("Operación Ocurrida Satisfactoriamente ...")}));
    // Invoice F00002 keeps its marks.
    EXPECT_EQ(Filas("select Documento, Contabilizada, DocumentoCerrado, ListadaFactura from TotVentas"
                    " where Documento between 2001 and 2003 order by Documento"),
              (FilasTexto{"2001|No|No|No", "2002|No|No|No", "2003|Si|Si|Si"}));
    EXPECT_EQ(Claves("Tesoreria"), (FilasTexto{"3", "4", "5", "6"}));
    EXPECT_EQ(Claves("Apuntes"), (FilasTexto{"3", "4", "5"}));
    EXPECT_EQ(Claves("Autonomos"), (FilasTexto{"2", "3"}));
    // The browse is back at the invoice and its state shows unposted and open.
    EXPECT_EQ(DMFactu().FCabVentas.fieldByName("Factura").asString().trimmed(), "F00001");
    EXPECT_EQ(DMFactu().FacturaBusqueda.texto(), QStringLiteral("F00001"));
    // Items 2 and 3 of the state combo carry the Cerrado and Contabilizado flags as data.
    EXPECT_EQ(f().CEstadoDocumento->itemData(2, Qt::UserRole).toString(), "No");  // Cerrado
    EXPECT_EQ(f().CEstadoDocumento->itemData(3, Qt::UserRole).toString(), "No");  // Contabilizado
    EXPECT_EQ(ventas::BloqueoDocumento(2001), ventas::BloqueoVentas::Libre);
}

TEST_F(EmpresaDescontabilizaVentas, RehusadaSinCambiarNada) {
    // Estado holds only flags and keys, so the Cobrado and RecibidoDocumento changes made by a
    // case do not alter it. The undo step exists so the next case is not refused for the same
    // reason.
    const FilasTexto inicial = Estado();
    struct Caso {
        const char* nombre;
        int documento;
        const char* perfil;
        const char* prepara;  // what makes it refuse, undone afterwards by deshace
        const char* deshace;
        Respuesta respuesta;
        QStringList textos;
    } casos[] = {
        {"sin derecho", 2001, "Jefe Tienda", nullptr, nullptr, Respuesta::Ok, {"Usuario No Autorizado ..."}},
        {"billete cobrado en parte", 2001, "Jefe Contable", "update Tesoreria set Cobrado = 5 where Primario = 2",
         "update Tesoreria set Cobrado = 0 where Primario = 2", Respuesta::Ok, {QString::fromUtf8(kCirculacion)}},
        {"documento de cobro recibido", 2001, "Jefe Contable",
         "update Tesoreria set RecibidoDocumento = 'Si' where Primario = 1",
         "update Tesoreria set RecibidoDocumento = null where Primario = 1", Respuesta::Ok,
         {QString::fromUtf8(kCirculacion)}},
        {"pregunta declinada", 2001, "Jefe Contable", nullptr, nullptr, Respuesta::Cancel,
         {"Esta Ud. Seguro de Descontabilizar Factura, Borrar Asiento Contable\ry Anular Tesoreria de la Factura: "
          "F00001"}},
        {"albaran sin factura", 2004, "Jefe Contable", nullptr, nullptr, Respuesta::Ok, {}},
    };
    // Each case sets its profile, document and answer, runs the command and compares the messages.
    // It then requires the snapshot to match the initial one.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.prepara) empresa.ejecuta(c.prepara);
        TAp().PerfilUsuario = QLatin1String(c.perfil);
        Situa(c.documento);
        mensajes->respuestas = {c.respuesta};
        Ejecuta("DesContabiliza Factura");
        EXPECT_EQ(mensajes->textos(), c.textos);
        if (c.deshace) empresa.ejecuta(c.deshace);
        EXPECT_EQ(Estado(), inicial);
    }
    // The look at the bills on its own.
    EXPECT_FALSE(ventas::CobrosEnCirculacion("F00001", periodo));
    // A negative collected amount also counts as money in circulation.
    empresa.ejecuta("update Tesoreria set Cobrado = -3 where Primario = 1");
    EXPECT_TRUE(ventas::CobrosEnCirculacion("F00001", periodo));
    // The year before's collected bill is not this period's.
    empresa.ejecuta("update Tesoreria set Cobrado = 0 where Primario = 1");
    EXPECT_FALSE(ventas::CobrosEnCirculacion("F00001", periodo));
    // Bill 6, fully collected and dated the year before, counts only when asking about that
    // earlier period.
    EXPECT_TRUE(ventas::CobrosEnCirculacion("F00001", anterior));
}

TEST_F(EmpresaDescontabilizaVentas, UnFalloAMitadNoDejaNadaCambiado) {
    // The trigger raises this exception on any delete from Autonomos. The command fails at its
    // last step, after the flags, journal lines and bills have been changed.
    empresa.ejecuta("create exception ExPruebaDescontabiliza 'Fallo de prueba'");
    // The self-employed line goes after the flags, the journal lines and the bills.
    empresa.ejecuta("create trigger TrPruebaDescontabiliza for Autonomos before delete as begin"
                    " exception ExPruebaDescontabiliza; end");
    const FilasTexto inicial = Estado();
    Situa(2001);
    mensajes->respuestas = {Respuesta::Ok};
    Ejecuta("DesContabiliza Factura");
    // The snapshot is unchanged, so the earlier deletions and flag changes were undone together
    // with the failed step.
    EXPECT_EQ(Estado(), inicial);
    // The messages are the confirmation question and then the error carrying the exception's text.
    ASSERT_EQ(mensajes->textos().size(), 2);
    EXPECT_TRUE(mensajes->textos().at(1).contains("Fallo de prueba")) << mensajes->textos().join(" | ").toStdString();
    EXPECT_EQ(mensajes->mensajes.at(1).tipo, core::TipoMensaje::Error);
    // The document stays locked as posted after the failure.
    EXPECT_EQ(ventas::BloqueoDocumento(2001), ventas::BloqueoVentas::Contabilizada);
}

}  // namespace
