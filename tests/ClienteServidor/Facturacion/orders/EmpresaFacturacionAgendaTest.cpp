// The service-agenda run of periodic invoicing on a company copy: contract items of the month
// followed by the pending services in one invoice per customer, the without-contract mode, what
// is never invoiced, the refusals before the run, a failure half-way, and the page with the keys.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionAgenda.h"
#include "ClienteServidor/Facturacion/orders/PaginaAgendaPeriodica.h"
#include "ClienteServidor/Facturacion/orders/THFACTURACIONPERIODICA.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBAplicacion.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/ClienteServidor/Facturacion/orders/EmpresaFacturacionPeriodicaPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/ClienteServidor/Facturacion/negocio/FalloRunPrueba.h"

namespace {

// Fixture for the agenda run, built on the periodic-invoicing fixture. It adds helpers that write
// service rows into Produccion, read rows back as text, load one shared data set, build a valid
// March filter, and list the services no run has stamped yet.
class EmpresaFacturacionAgendaTest : public pruebas::PeriodicosPrueba {
protected:
    // A service record of Produccion; fecha "mm-dd" of the period.
    void Servicio(int primario, int cliente, const QString& material, const QString& nombre, double unidades,
                  double precio, const QString& fecha, const QString& fechaDocumento,
                  const QString& inOrden = "000010", const QString& exOrden = "") {
        // The chained arg calls fill %1 to %11 in turn, with the four-string call taking %7 to
        // %10. An empty material or ExOrden is written as SQL null, while an empty inOrden is
        // stored as ''. FechaPro becomes the period followed by the given "mm-dd", for example the
        // period joined to "03-10".
        empresa.ejecuta(QString("insert into Produccion (Primario, Cliente, Material, Denominacion, InUnidades, "
                                "PrecioCoste, FechaPro, FechaDocumento, InOrden, ExOrden) "
                                "values (%1, %2, %3, '%4', %5, %6, '%7-%8', '%9', '%10', %11)")
                            .arg(primario)
                            .arg(cliente)
                            .arg(material.isEmpty() ? QString("null") : "'" + material + "'")
                            .arg(nombre)
                            .arg(unidades)
                            .arg(precio)
                            .arg(periodo, fecha, fechaDocumento, inOrden)
                            .arg(exOrden.isEmpty() ? QString("null") : "'" + exOrden + "'"));
    }

    // Rows of a select, columns joined by "|", rows by new lines.
    std::string Filas(const QString& sql) {
        // Reads run in their own transaction, which is rolled back afterwards because nothing here
        // needs committing.
        fb::TransactionGuard g(empresa.db());
        fb::Statement s(&empresa.db(), &g.transaction());
        s.setSql(sql);
        s.execQuery();
        QStringList filas;
        for (; !s.eof(); s.next()) {
            QStringList c;
            // A null shows as "-" and other values are trimmed. Numbers come out in the asString
            // form, so the expected strings below use decimal commas such as "33,33".
            for (int i = 0; i < s.fieldCount(); ++i) c << (s.field(i).isNull() ? "-" : s.field(i).asString().trimmed());
            filas << c.join('|');
        }
        s.close();
        g.rollback();
        return filas.join('\n').toStdString();
    }

    // Customers 1 and 2 with contracts, 4 without; the service articles; services of all three.
    void Datos() {
        Cliente("430000001", 1, "CLIENTE UNO");
        Cliente("430000002", 2, "CLIENTE DOS");
        Cliente("430000004", 4, "CLIENTE CUATRO");
        Articulo("CUOTA", "CUOTA MANTENIMIENTO");
        Articulo("SOPORTE", "SOPORTE ANUAL");
        Articulo("HORA", "HORA TECNICO", "10");
        Articulo("VIAJE", "DESPLAZAMIENTO", "10");
        // March is month 3.
        Periodico(1, 1, "CUOTA", "", "001000000000", "Mensual", 2, 15);
        // Every month is set. The line is 3 × 33.33 = 99.99, less 10%, which is 89.99.
        Periodico(2, 1, "SOPORTE", "SOPORTE MARZO", "111111111111", "Mensual", 3, 33.33, 10);
        // The third flag is '0', so customer 2 has no item in March.
        Periodico(3, 2, "CUOTA", "", "110111111111", "Mensual", 1, 50);
        Servicio(101, 1, "HORA", "REVISION", 2, 30, "03-10", "1003");
        Servicio(102, 1, "VIAJE", "KM", 40, 0.25, "03-02", "0203");
        Servicio(103, 1, "HORA", "AVERIA", 1.5, 30, "03-05", "0503");
        // Services 104 to 107 each test one exclusion. 104 is dated after the 20/03 cut-off, 105
        // has no material, 106 has order code "000000", and 107 already carries invoice F00099.
        Servicio(104, 1, "HORA", "DESPUES", 1, 30, "03-25", "2503");         // after "Servicios Hasta"
        Servicio(105, 1, "", "SIN MATERIAL", 1, 30, "03-01", "0103");        // blank material
        Servicio(106, 1, "HORA", "ORDEN CERO", 1, 30, "03-01", "0103", "000000");
        Servicio(107, 1, "HORA", "YA FACTURADO", 1, 30, "03-01", "0103", "000010", "F00099");
        Servicio(201, 2, "HORA", "CLIENTE DOS", 1, 30, "03-03", "0303");
        Servicio(401, 4, "HORA", "SIN CONTRATO", 3, 30, "03-04", "0403");
        Servicio(402, 4, "VIAJE", "SIN CONTRATO KM", 10, 0.25, "03-01", "0103");
    }

    static TFiltroAgenda Filtro(int mes) {
        TFiltroAgenda f;
        f.Mes = mes;
        f.FechaDocumento = "31/03";
        f.Serie = "F";
        // The cut-off year takes the last two characters of the period.
        f.FechaCierre = "20/03/" + TAp().Periodo.right(2);
        return f;
    }

    std::string Pendientes() {
        // Pending means no invoice number has been stamped in ExOrden. Rows with null ExOrden are
        // listed here too, as the expected lists show.
        return Filas("select Primario from Produccion where TrimM(ExOrden) = '' order by Primario");
    }
};

TEST_F(EmpresaFacturacionAgendaTest, ContratosDelMesYServiciosEnUnaFactura) {
    Datos();
    // Month 3 invoices customers that have a March contract item. Customer 1 gets one invoice
    // holding 3 services: 102, 103 and 101. Services 104 to 107 are excluded as set up in Datos.
    const TResultadoAgenda r = FacturacionAgenda::FacturaAgenda(Filtro(3));
    // Customer 2's items are not of March: no invoice, its service stays pending.
    ASSERT_EQ(r.Documentos.size(), 1u);
    EXPECT_EQ(r.Documentos[0].Cliente, 1);
    EXPECT_EQ(r.Documentos[0].Factura, "F00001");
    EXPECT_EQ(r.Servicios, 3);
    EXPECT_EQ(FacturacionAgenda::DocumentoAgenda(r.Documentos, 1)->Factura, "F00001");
    EXPECT_EQ(FacturacionAgenda::DocumentoAgenda(r.Documentos, 2), nullptr);

    // FechaFra reads dd/mm/yy, and FechaDocumento holds the compact "3103".
    EXPECT_EQ(Filas("select Codigo, Cliente, Denominacion, FormaPago, Factura, FechaDocumento, FechaFra, Periodo "
                    "from CabVentas"),
              ("1|430000001|CLIENTE UNO|2|F00001|3103|31/03/" + periodo.right(2) + "|" + periodo).toStdString());
    // Two contract lines, then the services by date; the discount is taken off the amount.
    EXPECT_EQ(Filas("select Articulo, Denominacion, Unidades, TotalUnidades, Precio, Descuento, Importe, Iva, "
                    "TipoIva, Fecha from LinVentas order by Primario"),
              "CUOTA|CUOTA MANTENIMIENTO|2|2|15|0|30|21|1|-\n"
              "SOPORTE|SOPORTE MARZO|3|3|33,33|10|89,99|21|1|-\n"
              "VIAJE|KM|40|40|0,25|-|10|10|2|0203\n"
              "HORA|AVERIA|1,5|1,5|30|-|45|10|2|0503\n"
              "HORA|REVISION|2|2|30|-|60|10|2|1003");
    // Each invoiced service is stamped with its invoice number in ExOrden. That stamp is what
    // removes it from Pendientes.
    EXPECT_EQ(Filas("select Primario, ExOrden from Produccion where ExOrden = 'F00001' order by Primario"),
              "101|F00001\n102|F00001\n103|F00001");
    EXPECT_EQ(Pendientes(), "104\n105\n106\n201\n401\n402");
}

TEST_F(EmpresaFacturacionAgendaTest, SinContratoSoloClientesSinPeriodicos) {
    Datos();
    // A customer whose only service has no valid order code gets no empty invoice.
    Cliente("430000005", 5, "CLIENTE CINCO");
    Servicio(501, 5, "HORA", "SIN ORDEN", 1, 30, "03-01", "0103", "");
    // Month 0 is the "Sin Contrato" mode. Only customer 4, who has no periodic items, is invoiced:
    // 10 × 0.25 = 2.5 for VIAJE and 3 × 30 = 90 for HORA, in date order.
    const TResultadoAgenda r = FacturacionAgenda::FacturaAgenda(Filtro(0));
    ASSERT_EQ(r.Documentos.size(), 1u);
    EXPECT_EQ(r.Documentos[0].Cliente, 4);
    EXPECT_EQ(Filas("select Codigo, Factura from CabVentas"), "4|F00001");
    EXPECT_EQ(Filas("select Articulo, Denominacion, Importe, TipoIva from LinVentas order by Primario"),
              "VIAJE|SIN CONTRATO KM|2,5|2\nHORA|SIN CONTRATO|90|2");
    // Service 501 has an empty order code, so customer 5 gets no invoice and 501 stays pending.
    EXPECT_EQ(Pendientes(), "101\n102\n103\n104\n105\n106\n201\n501");
}

TEST_F(EmpresaFacturacionAgendaTest, OcultosYObsoletosNoSeFacturan) {
    Datos();
    empresa.ejecuta("update Cuentas set Obsoleto = 'Si' where Codigo = 4");
    empresa.ejecuta("update Articulos set Visible = 'No' where CodigoArticulos = 'SOPORTE'");
    // With customer 4 obsolete, the without-contract mode finds no one to invoice.
    TResultadoAgenda r = FacturacionAgenda::FacturaAgenda(Filtro(0));
    EXPECT_TRUE(r.Documentos.empty());
    r = FacturacionAgenda::FacturaAgenda(Filtro(3));
    // Contract lines have a null Fecha. With SOPORTE hidden, only CUOTA remains among them.
    EXPECT_EQ(Filas("select Articulo from LinVentas where Fecha is null"), "CUOTA");
    empresa.ejecuta("update Cuentas set Visible = 'No' where Codigo = 1");
    // These three statements undo the previous run: its notes are deleted and its services
    // unstamped. The next run therefore sees the same pending services, now for a hidden customer
    // 1.
    empresa.ejecuta("delete from LinVentas");
    empresa.ejecuta("delete from CabVentas");
    empresa.ejecuta("update Produccion set ExOrden = null where ExOrden = 'F00001'");
    r = FacturacionAgenda::FacturaAgenda(Filtro(3));
    EXPECT_TRUE(r.Documentos.empty());
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas"), 0);
}

TEST_F(EmpresaFacturacionAgendaTest, RechazosAntesDeEmpezar) {
    Datos();
    struct Caso {
        const char* fecha;
        const char* serie;
        const char* cierre;
        const char* mensaje;
    };
    const QString anio = TAp().Periodo.right(2);
    // Each case breaks exactly one field: an empty or impossible document date, an empty or
    // impossible cut-off, or a blank series.
    const Caso casos[] = {
        {"", "F", "20/03/26", "Formato Fecha Incorrecto ... "},
        {"31/02", "F", "20/03/26", "Formato Fecha Incorrecto ... "},
        {"31/03", "F", "", "Fecha Servicios Hasta Incorrecta ... "},
        {"31/03", "F", "32/03/26", "Fecha Servicios Hasta Incorrecta ... "},
        {"31/03", " ", "20/03/26", "Obligatorio Serie Factura ... "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        TFiltroAgenda f = Filtro(3);
        f.FechaDocumento = c.fecha;
        f.Serie = c.serie;
        // The year "26" is swapped for the period's own two digits. That way a valid cut-off date
        // stays valid and only the intended field is wrong.
        f.FechaCierre = QString(c.cierre).replace("26", anio);
        const pruebas::TFalloRun r = pruebas::Falla([&] { FacturacionAgenda::FacturaAgenda(f); });
        EXPECT_TRUE(r.Rechazo);
        EXPECT_EQ(r.Mensaje, c.mensaje);
    }
    // Refusals come before any writing: no notes exist and all nine services are still pending.
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas"), 0);
    EXPECT_EQ(Pendientes(), "101\n102\n103\n104\n105\n106\n201\n401\n402");
}

TEST_F(EmpresaFacturacionAgendaTest, FalloAMitadNoDejaNada) {
    Datos();
    empresa.ejecuta("create exception EPRUEBAAGENDA 'fallo inyectado'");
    // The trigger fails only on the insert of the 2-unit HORA line, which is service 101 and the
    // last line of customer 1's invoice. The run has therefore already written its earlier lines
    // when it fails.
    empresa.ejecuta(
        "create trigger TRPRUEBAAGENDA for LinVentas active before insert position 99 as begin "
        "if (new.Articulo = 'HORA' and new.Unidades = 2) then exception EPRUEBAAGENDA; end");
    Conecta();
    PreparaParametros();
    const pruebas::TFalloRun r = pruebas::Falla([&] { FacturacionAgenda::FacturaAgenda(Filtro(3)); });
    EXPECT_TRUE(r.Fallo);
    EXPECT_FALSE(r.Rechazo);
    // The failure message starts with the article of the failing line, followed by the exception's
    // text.
    EXPECT_TRUE(r.Mensaje.startsWith("HORA\n")) << r.Mensaje.toStdString();
    EXPECT_TRUE(r.Mensaje.contains("fallo inyectado")) << r.Mensaje.toStdString();
    // The whole run is undone: no header, no lines, and no service stamped.
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas"), 0);
    EXPECT_EQ(empresa.numero("select count(*) from LinVentas"), 0);
    EXPECT_EQ(Pendientes(), "101\n102\n103\n104\n105\n106\n201\n401\n402");
    // The number was not spent.
    empresa.ejecuta("drop trigger TRPRUEBAAGENDA");
    Conecta();
    PreparaParametros();
    // Once the trigger is dropped, the rerun still gets F00001, so the failed run did not use up a
    // number.
    const TResultadoAgenda otra = FacturacionAgenda::FacturaAgenda(Filtro(3));
    EXPECT_EQ(otra.Documentos.at(0).Factura, "F00001");
}

TEST_F(EmpresaFacturacionAgendaTest, PaginaConLasTeclas) {
    Datos();
    THFACTURACIONPERIODICA f;
    // AbreFecha is replaced with a function that always returns false.
    f.AbreFecha = [] { return false; };
    auto* pagina = f.findChild<PaginaAgendaPeriodica*>();
    ASSERT_NE(pagina, nullptr);
    EXPECT_EQ(f.TabAgenda->objectName(), "TabAgenda");
    EXPECT_EQ(pagina->CMesesFacturacionA->currentText(), "Sin Contrato");
    // The combo holds "Sin Contrato" plus the twelve months, so each index equals the month number
    // used by Filtro; index 3 is "Marzo".
    EXPECT_EQ(pagina->CMesesFacturacionA->count(), 13);
    f.show();
    f.PFacturacionPeriodica->setCurrentWidget(f.TabAgenda);
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));

    // Enter in an empty date warns and keeps the cursor there.
    for (TIBEditGet* fecha : {pagina->EFechaDocumentoA, pagina->EFechaCierreA}) {
        mensajes->limpia();
        fecha->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(fecha, Qt::Key_Return);
        // Enter on an empty date shows the notice and leaves the focus on that field.
        EXPECT_EQ(mensajes->textos(), QStringList{"Error Fecha ..."});
        EXPECT_TRUE(fecha->hasFocus());
    }
    pagina->EArticuloAH->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(pagina->EArticuloAH, Qt::Key_Return);
    // Enter on this empty field fills it with the run of z's shown.
    EXPECT_EQ(pagina->EArticuloAH->text(), "zzzzzzzzzzzzzzzzz");

    // A run refused: the cursor goes to the field.
    mensajes->limpia();
    // With the document date still empty, the run is refused and the focus moves to that date
    // field.
    pagina->BProcesarA->click();
    EXPECT_EQ(mensajes->textos(), QStringList{"Formato Fecha Incorrecto ... "});
    EXPECT_TRUE(pagina->EFechaDocumentoA->hasFocus());

    // Types the text into a field and confirms it with Enter, as a user would.
    const auto teclea = [](QWidget* w, const QString& t) {
        w->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(w, t);
        QTest::keyClick(w, Qt::Key_Return);
    };
    teclea(pagina->EClienteAD, "1");
    teclea(pagina->EClienteAH, "9");
    // The typed "3103" is shown back formatted as "31/03".
    teclea(pagina->EFechaDocumentoA, "3103");
    EXPECT_EQ(pagina->EFechaDocumentoA->text(), "31/03");
    teclea(pagina->ESerieDocumentoA, "F");
    teclea(pagina->EFechaCierreA, "2003" + TAp().Periodo.right(2));
    pagina->CMesesFacturacionA->setCurrentIndex(3);
    EXPECT_EQ(pagina->CMesesFacturacionA->currentText(), "Marzo");

    // Cancelling the confirmation does nothing.
    mensajes->limpia();
    // The queued Cancel answers the confirmation question, so nothing is written.
    mensajes->respuestas = {core::Respuesta::Cancel};
    pagina->BProcesarA->click();
    EXPECT_EQ(mensajes->textos(), QStringList{"Esta Ud. Seguro de Ejecutar esta Facturación ..."});
    EXPECT_EQ(empresa.numero("select count(*) from CabVentas"), 0);

    mensajes->limpia();
    // With no Cancel queued this time, the confirmation goes through and the success notice
    // follows.
    pagina->BProcesarA->click();
    EXPECT_EQ(mensajes->textos(), (QStringList{"Esta Ud. Seguro de Ejecutar esta Facturación ...",
                                               "Facturación Relaizada Satisfactoriamente ..."}));
    ASSERT_EQ(pagina->DocumentosAgenda.size(), 1u);
    EXPECT_EQ(pagina->DocumentosAgenda[0].Factura, "F00001");
    // Customers 1 to 9 in March yield the same five lines as the first test: two contract lines
    // and three services of customer 1.
    EXPECT_EQ(empresa.numero("select count(*) from LinVentas"), 5);
    pruebas::Captura(f, "THFACTURACIONPERIODICA_Agenda");
}

}  // namespace
