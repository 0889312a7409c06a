// The sales header's customer read and its edits through the sales service, on a company: the
// customer by column name (with and without its payment method, which a customer whose method is
// missing lacks), a failed read that is never "no customer"; each edit writing its own columns of
// its own header only, empty texts as null as the grid stores them, and the repair-order link kept
// whole or not at all.
#include <gtest/gtest.h>

#include <functional>

#include "ClienteServidor/Facturacion/negocio/ventas/ClientesVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/EdicionCabeceraVentas.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/FilasPrueba.h"

namespace {

class EmpresaCabeceraVentasServicio : public ::testing::Test {
protected:
    void SetUp() override {
        // Customer 77 pays by transfer; 78's method is not in FormasPago.
        empresa.ejecuta(
            "insert into FormasPago( CodigoFormasPago, Denominacion, MedioPago ) values( 3, 'Giro', "
            "'Transferencia' )");
        empresa.ejecuta(
            "insert into Cuentas( CodigoCuentas, Codigo, Denominacion, FormaPago, Colaborador, Divisa, Tarifa,"
            " DtoProntoPago, DtoComercial, FormatoFactura, FormatoAlbaran, FormatoPedido, Idioma, VerObservaciones,"
            " Obs1, PermitirAlbaran, RecEquivalencia, Riesgo, EMail )"
            " values( '430000077', 77, 'Cliente Setenta', 3, 6, 2, 'B2', 1.5, 4, 2, 7, 5, 1, 'Si', 'Paga tarde',"
            " 'No', 'Si', 2500, 'setenta@correo.es' )");
        empresa.ejecuta(
            "insert into Cuentas( CodigoCuentas, Codigo, Denominacion, FormaPago )"
            " values( '430000078', 78, 'Cliente Setenta y Ocho', 55 )");
        for (int doc : {4001, 4002})
            empresa.ejecuta(QString("insert into CabVentas( Documento, Periodo, Albaran, Factura, Codigo, "
                                    "Denominacion, Cambio, ImporteFlete, FleteDivisa ) values( %1, '2026', 'A%1', "
                                    "'F00001', 77, 'Cliente Setenta', 1, 32, 40 )")
                                .arg(doc));
    }
    pruebas::FilasTexto Filas(const QString& sql) { return pruebas::TextosConPunto(empresa.db(), sql); }

    pruebas::EmpresaPrueba empresa;
};

TEST_F(EmpresaCabeceraVentasServicio, ElClientePorSusColumnasConYSinFormaDePago) {
    struct Caso {
        qint32 codigo;
        bool conFormaPago;
        bool hallado;
        const char* medio;
    };
    const Caso casos[] = {
        {77, true, true, "Transferencia"},
        {77, false, true, ""},
        // A customer whose method is missing is found all the same, with no medium.
        {78, true, true, ""},
        {78, false, true, ""},
        {79, false, false, ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(testing::Message() << k.codigo << (k.conFormaPago ? " con forma de pago" : ""));
        const auto c = ClientesVentas::LeeCliente(empresa.db(), k.codigo, k.conFormaPago);
        ASSERT_EQ(c.has_value(), k.hallado);
        if (c) {
            EXPECT_EQ(c->Codigo, k.codigo);
            EXPECT_EQ(c->MedioPago, QString::fromLatin1(k.medio));
        }
    }

    // Every column read by its name, the ones a new header takes over as stored.
    const auto c = ClientesVentas::LeeCliente(empresa.db(), 77, true);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Cuenta, "430000077");
    EXPECT_EQ(c->Denominacion, "Cliente Setenta");
    EXPECT_EQ(c->FormaPago.asInteger(), 3);
    EXPECT_TRUE(c->Representante.isNull());
    EXPECT_EQ(c->Colaborador.asInteger(), 6);
    EXPECT_EQ(c->Divisa.asInteger(), 2);
    EXPECT_EQ(c->Tarifa, "B2");
    EXPECT_DOUBLE_EQ(c->DtoProntoPago.asDouble(), 1.5);
    EXPECT_DOUBLE_EQ(c->DtoComercial.asDouble(), 4);
    EXPECT_EQ(c->FormatoFactura, 2);
    EXPECT_EQ(c->FormatoAlbaran, 7);
    EXPECT_EQ(c->FormatoPedido, 5);
    EXPECT_EQ(c->FormatoPresupuesto, 0);
    EXPECT_EQ(c->Idioma, 1);
    EXPECT_EQ(c->VerObservaciones, "Si");
    EXPECT_EQ(c->Obs1, "Paga tarde");
    EXPECT_EQ(c->PermitirAlbaran, "No");
    EXPECT_EQ(c->RecEquivalencia, "Si");
    EXPECT_DOUBLE_EQ(c->Riesgo, 2500);
    EXPECT_EQ(c->EMail, "setenta@correo.es");

    // The payment methods the header looks up, by medium and by code.
    const auto transferencia = ClientesVentas::FormaPagoDeMedio(empresa.db(), "Transferencia");
    ASSERT_TRUE(transferencia);
    EXPECT_EQ(transferencia->Codigo, 3);
    const auto giro = ClientesVentas::FormaPagoDeCodigo(empresa.db(), 3);
    ASSERT_TRUE(giro);
    EXPECT_EQ(giro->Medio, "Transferencia");
    EXPECT_FALSE(ClientesVentas::FormaPagoDeCodigo(empresa.db(), 55));
}

TEST_F(EmpresaCabeceraVentasServicio, UnaLecturaQueFallaNoEsUnClienteQueNoExiste) {
    {
        fb::FalloPruebaArmado fallo("VClientes");
        EXPECT_THROW(ClientesVentas::LeeCliente(empresa.db(), 77, true), fb::Error);
    }
    {
        fb::FalloPruebaArmado fallo("FormasPago");
        EXPECT_THROW(ClientesVentas::FormaPagoDeMedio(empresa.db(), "Transferencia"), fb::Error);
    }
    EXPECT_TRUE(ClientesVentas::LeeCliente(empresa.db(), 77, true));
}

TEST_F(EmpresaCabeceraVentasServicio, CadaCambioEscribeSusColumnasEnSuCabecera) {
    const QString otra = "select * from CabVentas where Documento = 4002";
    const pruebas::FilasTexto antes = Filas(otra);
    fb::Attachment& db = empresa.db();
    using E = EdicionCabeceraVentas::TExportacion;
    E exportacion;
    exportacion.FormaEnvio = "Maritimo";
    exportacion.PesoBruto = 1234.5;
    exportacion.Flete = 100;
    exportacion.Bultos = 12;
    exportacion.Terapeutica = "Azulejos";
    struct Caso {
        const char* nombre;
        std::function<void()> cambio;
        const char* columnas;
        const char* esperado;
    };
    const Caso casos[] = {
        {"denominación", [&] { EdicionCabeceraVentas::CambiaDenominacion(db, 4001, "Construcciones Siete"); },
         "Denominacion", "Construcciones Siete"},
        {"fecha de albarán", [&] { EdicionCabeceraVentas::CambiaFechaAlbaran(db, 4001, QDate(2026, 4, 20)); },
         "extract( day from FechaAlb ) || '/' || extract( month from FechaAlb )", "20/4"},
        {"observaciones: las vacías nulas",
         [&] {
             EdicionCabeceraVentas::GrabaObservaciones(db, 4001, {"Llamar antes", "", "", "Muelle 3"});
         },
         "Obs1, Obs2, Obs3, Obs4", "Llamar antes|null|null|Muelle 3"},
        // With a rate the costs are in the currency and the home amounts divided by it.
        {"exportación a 1,25", [&] { EdicionCabeceraVentas::GrabaExportacion(db, 4001, exportacion, 1.25); },
         "ImporteFlete, FleteDivisa, FormaEnvio, PesoBruto, SumaBultos, Terapeutica, CondicionVenta",
         "80|100|Maritimo|1234.5|12|Azulejos|null"},
        // In the home currency the currency columns are left as they were.
        {"exportación a 1", [&] { EdicionCabeceraVentas::GrabaExportacion(db, 4001, exportacion, 1); },
         "ImporteFlete, FleteDivisa", "100|100"},
        {"representante", [&] { EdicionCabeceraVentas::CambiaRepresentante(db, 4001, 4); }, "Representante", "4"},
        {"formato recortado", [&] { EdicionCabeceraVentas::CambiaFormatoFactura(db, 4001, " 7 "); }, "FormatoFactura",
         "7"},
        {"formato vacío", [&] { EdicionCabeceraVentas::CambiaFormatoFactura(db, 4001, "  "); }, "FormatoFactura",
         "null"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        k.cambio();
        EXPECT_EQ(Filas(QString("select %1 from CabVentas where Documento = 4001").arg(k.columnas)),
                  pruebas::FilasTexto{k.esperado});
    }
    EXPECT_EQ(Filas(otra), antes);
}

TEST_F(EmpresaCabeceraVentasServicio, LaOrdenDeReparacionEnlazadaEnteraONada) {
    empresa.ejecuta("insert into CabPedidosVentas( Documento, Orden ) values( 501, 'A00012' )");
    empresa.ejecuta("insert into CabPedidosVentas( Documento, Orden ) values( 502, 'A00013' )");
    {
        // The repair order cannot be written: the header keeps no order either.
        fb::FalloPruebaArmado fallo("CabPedidosVentas");
        EXPECT_THROW(EdicionCabeceraVentas::AplicaOrdenOrigen(empresa.db(), 4001, "A00012", "F00001"), fb::Error);
    }
    const QString estado =
        "select C.Documento, coalesce( C.Pedido, '-' ), coalesce( P.Factura, '-' ) from CabVentas C"
        " left join CabPedidosVentas P on P.Orden = C.Pedido order by C.Documento";
    EXPECT_EQ(Filas(estado), (pruebas::FilasTexto{"4001|-|-", "4002|-|-"}));

    EdicionCabeceraVentas::AplicaOrdenOrigen(empresa.db(), 4001, "A00012", "F00001");
    EXPECT_EQ(Filas(estado), (pruebas::FilasTexto{"4001|A00012|F00001", "4002|-|-"}));
    EXPECT_EQ(Filas("select Documento, coalesce( Factura, '-' ) from CabPedidosVentas order by Documento"),
              (pruebas::FilasTexto{"501|F00001", "502|-"}));
}

}  // namespace
