// The bills window's maintenance actions on a company copy: the copy of a bill, the single-bill
// edits, "Ajusta Cobro", the walks over the list (media, collection dates, card receivables) each
// in one transaction that a failure half-way leaves untouched, the test against the invoices; and
// the window's menu items and F11.
#include <gtest/gtest.h>

#include <QAction>
#include <QPointer>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/AccionesTesoreria.h"
#include "ClienteServidor/Facturacion/treasury/THTESORERIA.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "tests/ClienteServidor/Facturacion/treasury/TesoreriaFilasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using A = AccionesTesoreria;
using pruebas::FilasTexto;

class EmpresaAccionesTesoreria : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        pruebas::CuentasTesoreria(empresa);
        empresa.ejecuta("insert into FormasPago( CodigoFormasPago, Denominacion, MedioPago, RecibeDocumento, Tesoreria ) "
                        "values( 3, 'Visa', 'Tarjeta Crédito', 'No', '572000009' )");
        empresa.ejecuta("insert into FormasPago( CodigoFormasPago, Denominacion, MedioPago ) "
                        "values( 4, 'Sin marca', 'Giro' )");
        TAp().Periodo = QStringLiteral("2026");
        DMTeso().PrimarioBusqueda = 0;
    }
    FilasTexto Sql(const QString& sql) { return pruebas::TextosConPunto(empresa.db(), sql); }
};

// A payable copied has no amount to pay; a receivable keeps its amount, kind and marks, and loses
// its collection, posting and unpaid mark.
TEST_F(EmpresaAccionesTesoreria, DuplicaYEdiciones) {
    pruebas::Vencimiento(empresa, 1, 80, true);
    pruebas::Vencimiento(empresa, 2, 120.5, false, true);
    empresa.ejecuta("update Tesoreria set Impagado = 'Si', NumeroRecibo = 2 where Primario = 2");
    EXPECT_EQ(A::Duplica(1), 5001);
    EXPECT_EQ(A::Duplica(2), 5002);
    EXPECT_THROW(A::Duplica(77), std::exception);
    const QString columnas =
        "select Primario, Tercero, Factura, CodigoCuenta, Vencimiento, coalesce(Cobro, 0), coalesce(Pago, 0), "
        "EmitidoRecibido, FormaPago, MedioPago, RecibidoDocumento, coalesce(NumeroRecibo, 0), "
        "coalesce(Impagado, 'null'), coalesce(Cobrado, 0), coalesce(Tesoreria, 'null'), coalesce(Contabilizado, 'null') "
        "from Tesoreria where Primario > 5000 order by Primario";
    EXPECT_EQ(Sql(columnas),
              FilasTexto({"5001|7|F00001|400000007|01/04/26|0|0|Recibido|2|Recibo|No|0|null|0|null|null",
                          "5002|3|F00001|430000003|01/04/26|120.5|0|Emitido|2|Recibo|Si|2|null|0|null|null"}));

    A::PonReferencia(1, "REF'1");
    A::PonReferenciaCliente(1, 4455);
    A::PonFechaRecepcion(1, QDate(2026, 5, 3));
    A::PonDocumento(1, "PAGARE ADELANTADO");
    EXPECT_EQ(Sql("select Referencia, ReferenciaCliente, FechaRE, Observaciones from Tesoreria where Primario = 1"),
              FilasTexto({"REF'1|4455|03/05/26|PAGARE ADELANTADO"}));
}

// "Ajusta Cobro" on a bill through a "57" account collects it to cents and clears the posting;
// on a bill with no treasury account it does nothing.
TEST_F(EmpresaAccionesTesoreria, AjustaCobro) {
    pruebas::Vencimiento(empresa, 1, 99.999, false, true);
    empresa.ejecuta("update Tesoreria set Cobro = 99.999, Cobrado = 10 where Primario = 1");
    pruebas::Vencimiento(empresa, 2, 50);
    EXPECT_TRUE(A::AjustaCobro(1));
    EXPECT_FALSE(A::AjustaCobro(2));
    EXPECT_EQ(Sql("select Primario, coalesce(Cobrado, 0), coalesce(Contabilizado, 'null') from Tesoreria order by 1"),
              FilasTexto({"1|100|No", "2|0|null"}));
}

// The walks: media and document marks from the payment methods; collection dates of year 20 take
// the due date's year; card receivables without a treasury account collected on their due date.
// A failure at the second bill leaves the first as it was.
TEST_F(EmpresaAccionesTesoreria, RecorridosDeLaLista) {
    pruebas::Vencimiento(empresa, 1, 10);  // method 2: "Recibo", document "Si"
    empresa.ejecuta("update Tesoreria set MedioPago = 'Talón', RecibeDocumento = 'No', RecibidoDocumento = 'Si' "
                    "where Primario = 1");
    pruebas::Vencimiento(empresa, 2, 20);
    empresa.ejecuta("update Tesoreria set RecibidoDocumento = null where Primario = 2");
    pruebas::Vencimiento(empresa, 3, 30);
    empresa.ejecuta("update Tesoreria set FormaPago = 3, RecibidoDocumento = 'Si' where Primario = 3");
    pruebas::Vencimiento(empresa, 4, 40);
    empresa.ejecuta("update Tesoreria set FormaPago = 4 where Primario = 4");
    const QString medios =
        "select Primario, MedioPago, coalesce(RecibeDocumento, 'null'), coalesce(RecibidoDocumento, 'null') "
        "from Tesoreria order by 1";
    const FilasTexto antes = Sql(medios);
    {
        fb::FalloPruebaArmado fallo("update Tesoreria set MedioPago", 1, 1);
        EXPECT_ANY_THROW(A::AjustaMedioPago({1, 2, 3, 4}));
    }
    EXPECT_EQ(Sql(medios), antes);
    EXPECT_EQ(A::AjustaMedioPago({1, 2, 3, 4}), 4);
    EXPECT_EQ(Sql(medios), FilasTexto({"1|Recibo|Si|Si", "2|Recibo|Si|No", "3|Tarjeta Crédito|No|No", "4|Giro|null|No"}));

    empresa.ejecuta("update Tesoreria set FechaCP = '2020-03-15', Vencimiento = '2014-03-31' where Primario = 1");
    empresa.ejecuta("update Tesoreria set FechaCP = '2021-03-15' where Primario = 2");
    EXPECT_EQ(A::CambioPeriodo20({1, 2, 3, 4}), 1);
    EXPECT_EQ(Sql("select Primario, FechaCP from Tesoreria order by 1"),
              FilasTexto({"1|15/03/14", "2|15/03/21", "3|null", "4|null"}));

    // Card receivables: 3 (no account) is settled; a payable, one with an account and other media stay.
    pruebas::Vencimiento(empresa, 5, 60, true);
    empresa.ejecuta("update Tesoreria set FormaPago = 3 where Primario = 5");
    pruebas::Vencimiento(empresa, 6, 70, false, true);
    empresa.ejecuta("update Tesoreria set FormaPago = 3, Cobrado = 0 where Primario = 6");
    EXPECT_EQ(A::AjustaVencimientoNulo(), 1);
    EXPECT_EQ(Sql("select Primario, coalesce(Tesoreria, 'null'), Cobrado, FechaCP "
                  "from Tesoreria where Primario in (3, 4, 5, 6) order by 1"),
              FilasTexto({"3|572000009|30|01/04/26", "4|null|null|null", "5|null|null|null", "6|572000001|0|02/04/26"}));
}

// The test: an invoice collected more than billed is told; up to 0,009 more is silence.
TEST_F(EmpresaAccionesTesoreria, TesteaTesoreria) {
    empresa.ejecuta("insert into CabVentas( Documento, Factura, FechaFra, Cliente ) values( 1, 'F00001', '2026-03-01', '430000003' )");
    empresa.ejecuta("update TotVentas set Totales = 100 where Documento = 1");
    empresa.ejecuta("insert into CabVentas( Documento, Factura, FechaFra, Cliente ) values( 2, 'F00002', '2026-03-01', '430000003' )");
    empresa.ejecuta("update TotVentas set Totales = 50 where Documento = 2");
    pruebas::Vencimiento(empresa, 1, 100, false, false, "F00001");
    empresa.ejecuta("update Tesoreria set Cobrado = 100.5 where Primario = 1");
    pruebas::Vencimiento(empresa, 2, 50, false, false, "F00002");
    empresa.ejecuta("update Tesoreria set Cobrado = 50.009 where Primario = 2");
    const auto avisos = A::TesteaTesoreria({1, 2});
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0].Factura, "F00001");
    EXPECT_TRUE(avisos[0].Texto().startsWith("Factura F00001\rTotal Factura "));
}

// The window: input boxes edit the current bill (a cancel writes nothing); F11 settles it;
// "Duplicar Registro" asks and leaves the list on the copy.
TEST_F(EmpresaAccionesTesoreria, Ventana) {
    pruebas::Vencimiento(empresa, 1, 45.5, false, true);
    empresa.ejecuta("update Tesoreria set Cobrado = 0 where Primario = 1");
    QPointer<THTESORERIA> v = new THTESORERIA;
    v->AnchoPantalla = 1280;
    QStringList pedidos;
    QString respuesta;
    bool acepta = true;
    v->PideTexto = [&](const QString& titulo, const QString& prompt, QString& texto) {
        pedidos << titulo + "/" + prompt + "/" + texto;
        texto = respuesta;
        return acepta;
    };
    respuesta = "R-77";
    v->EjecutaMenu("Aplica Referencia");
    respuesta = "9";
    acepta = false;
    v->EjecutaMenu("Cambiar Referencia Cliente");
    acepta = true;
    respuesta = "030526";
    v->EjecutaMenu(QString::fromUtf8("Ajusta Fecha Recepción"));
    respuesta = "310226";
    v->EjecutaMenu(QString::fromUtf8("Ajusta Fecha Recepción"));
    EXPECT_EQ(pedidos, QStringList({QString::fromUtf8("Datos Tesoreria/Nº de Referencia/"), "Cambio/Referencia /",
                                    QString::fromUtf8("Fecha Recepción/DDMMAA /"),
                                    QString::fromUtf8("Fecha Recepción/DDMMAA /030526")}));
    EXPECT_TRUE(mensajes->textos().contains("Fecha Incorrecta ..."));
    EXPECT_EQ(Sql("select Referencia, coalesce(ReferenciaCliente, 0), FechaRE from Tesoreria"),
              FilasTexto({"R-77|0|03/05/26"}));

    v->AAjustaCobro->trigger();
    EXPECT_EQ(Sql("select Cobrado, Contabilizado from Tesoreria"), FilasTexto({"45.5|No"}));

    mensajes->respuestas = {core::Respuesta::Ok};
    v->Impagados("Duplicar Registro");
    EXPECT_EQ(v->Tesoreria().fieldByName("Primario").asFloat(), 5001);
    EXPECT_EQ(Sql("select count(*) from Tesoreria"), FilasTexto({"2"}));
    delete v.data();
}

}  // namespace
