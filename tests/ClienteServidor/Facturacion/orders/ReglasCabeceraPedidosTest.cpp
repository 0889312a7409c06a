// The order header rules on a copy of the template company: numbers per series over all periods,
// the number each kind needs, the
// coded columns with their messages, the customer as its load reads it, dates and the kind that
// follows the saved numbers.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/orders/ReglasCabeceraPedidos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using E = TEstadoCabecera;
using N = TNumeroPedido;
using T = TTipoPedido;

// Adds 41 old orders of series B and one header that holds a budget, a model, a reservation and a
// repair-order number. These rows give ValidaNumero both existing numbers and a next free number
// in each series.
class EmpresaReglasCabeceraPedidos : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        // Runs first because modulos and empresa, used below, come from the base fixture.
        ConModulosEmpresa::SetUp();
        // Orders B00001 to B00041 from earlier years: order numbers run over all periods.
        for (int i = 1; i <= 41; ++i)
            Cabecera(QString("Pedido, FechaPedido ) values( %1, 'B%2', '2019-05-01' )")
                         .arg(100 + i)
                         .arg(i, 5, 10, QChar('0')));
        // Document 200 holds P00007, M00003, R00002 and O00009. The cases below expect these to be
        // reported as existing, and expect the next free numbers to be P00008, M00004 and O00010.
        Cabecera("Presupuesto, Modelo, Reserva, Orden ) values( 200, 'P00007', 'M00003', 'R00002', 'O00009' )");
        // Built after the seed rows are inserted, from the base fixture's data modules.
        reglas = std::make_unique<ReglasCabeceraPedidos>(modulos->DMFactu(), PedidosVentas(*modulos));
    }

    // The caller's text supplies the rest of the column list, the closing parenthesis and the
    // values.
    void Cabecera(const QString& resto) { empresa.ejecuta("insert into CabPedidosVentas( Documento, " + resto); }

    std::unique_ptr<ReglasCabeceraPedidos> reglas;
};

// Each case types a number into one header column under an edit state, a previous value and an
// order kind. It then checks validity, the rewritten cell, the grid text and any message box.
TEST_F(EmpresaReglasCabeceraPedidos, NumerosPorSerieYTipo) {
    struct Caso {
        N columna;
        E estado;
        T tipo;
        const char* tecleado;
        const char* anterior;
        bool valido;
        const char* numero;  // the cell afterwards
        const char* texto;   // the grid's text
        const char* aviso;   // a box of its own
    };
    // Traced cases: 'B' becomes B00042 because B00041 is the highest B over all years. 'B00000' is
    // also renumbered. 'C' starts at C00001. Typing the existing B00041 is valid only when editing
    // with B00041 as the previous value. An empty Pedido is mandatory for kind Pedido but allowed
    // for kind Presupuesto.
    const Caso casos[] = {
        {N::Pedido, E::Insertando, T::Pedido, "B", "", true, "B00042", "", ""},
        {N::Pedido, E::Insertando, T::Pedido, "B00000", "", true, "B00042", "", ""},
        {N::Pedido, E::Insertando, T::Pedido, "C", "", true, "C00001", "", ""},
        {N::Pedido, E::Insertando, T::Pedido, "B00041", "", false, "B00041", "Pedido ya Existe ...", ""},
        {N::Pedido, E::Editando, T::Pedido, "B00041", "B00041", true, "B00041", "", ""},
        {N::Pedido, E::Editando, T::Pedido, "B00040", "B00041", false, "B00040", "Pedido ya Existe ...", ""},
        {N::Pedido, E::Insertando, T::Pedido, "", "", false, "", "", "Pedido OBLIGATORIO ..."},
        {N::Pedido, E::Insertando, T::Presupuesto, "", "", true, "", "", ""},
        {N::Presupuesto, E::Insertando, T::Presupuesto, "P", "", true, "P00008", "", ""},
        {N::Presupuesto, E::Insertando, T::Presupuesto, "", "", false, "", "", "Presupuesto OBLIGATORIA ..."},
        {N::Presupuesto, E::Insertando, T::Pedido, "P00007", "", false, "P00007", "Presupuesto ya Existe ...", ""},
        {N::Modelo, E::Insertando, T::Modelo, "M00003", "", false, "M00003", "Modelo ya Existe ...", ""},
        {N::Modelo, E::Insertando, T::Modelo, "M", "", true, "M00004", "", ""},
        {N::Modelo, E::Insertando, T::Modelo, "", "", false, "", "", ""},
        {N::Orden, E::Insertando, T::OrdenReparacion, "O", "", true, "O00010", "", ""},
        {N::Orden, E::Insertando, T::OrdenReparacion, "O00009", "", false, "O00009", "Orden ya Existe ...", ""},
        {N::Reserva, E::Insertando, T::Reserva, "R00002", "", false, "R00002", "Reserva ya Existe ...", ""},
        {N::Reserva, E::Insertando, T::Reserva, "", "", false, "", "", ""},  // no other number: no box
        {N::Proforma, E::Insertando, T::Proforma, "", "", false, "", "", "Proforma OBLIGATORIA ..."},
        {N::Proforma, E::Insertando, T::Pedido, "F", "", true, "F00001", "", ""},
    };
    // i numbers the cases so a failure trace names which one broke.
    int i = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(i++) + " " + c.tecleado);
        // The messages are cleared before each case, so textos() holds only the box that case
        // raised.
        mensajes->limpia();
        TContextoNumero x;
        x.Estado = c.estado;
        x.Anterior = c.anterior;
        x.Tipo = c.tipo;
        // ValidaNumero takes the number by reference and may rewrite it, for example 'P' becomes
        // P00008.
        QString numero = c.tecleado;
        const TCampoCabecera r = reglas->ValidaNumero(c.columna, numero, x);
        EXPECT_EQ(r.Valido, c.valido);
        EXPECT_EQ(numero, QString(c.numero));
        EXPECT_EQ(r.Texto, QString(c.texto));
        // An empty aviso means the case expects no box at all.
        EXPECT_EQ(mensajes->textos(), *c.aviso ? QStringList{c.aviso} : QStringList{});
    }

    // A reservation may stay empty once the header has another number; a proforma may not when
    // nothing else can carry the document.
    mensajes->limpia();
    // One context is reused across the three checks that follow; each check changes one field
    // before it runs.
    TContextoNumero x;
    x.Tipo = T::Pedido;
    // With an order number present, an empty reservation is accepted.
    x.Pedido = "B00042";
    QString vacio;
    EXPECT_TRUE(reglas->ValidaNumero(N::Reserva, vacio, x).Valido);
    x.Pedido.clear();
    // With no order number and the order hidden, an empty proforma is refused with the generic
    // mandatory message.
    x.PedidoVisible = false;
    EXPECT_FALSE(reglas->ValidaNumero(N::Proforma, vacio, x).Valido);
    EXPECT_EQ(mensajes->textos(), QStringList{"Datos Obligatorios ... "});
    // A reservation flag lets the empty proforma through again.
    x.ConReserva = true;
    EXPECT_TRUE(reglas->ValidaNumero(N::Proforma, vacio, x).Valido);
}

// Seeds payment method 77, format '12', reference 5 (customer 7, payment 77) and vehicle 4
// (customer 7).
TEST_F(EmpresaReglasCabeceraPedidos, ColumnasConCodigo) {
    empresa.ejecuta("insert into FormasPago( CodigoFormasPago, Denominacion ) values( 77, 'Contado' )");
    empresa.ejecuta("insert into FormatosPro( CodigoFormato, Denominacion ) values( '12', 'Doce' )");
    empresa.ejecuta(
        "insert into ReferenciasClientes( CodigoReferenciasClientes, Cliente, FormaPago ) values( 5, 7, 77 )");
    empresa.ejecuta("insert into Vehiculo( CodigoFlota, Cliente, Matricula ) values( 4, 7, '1234BCD' )");

    // The lowercase name maps to the same value as the uppercase column. A column with no search
    // maps to -1.
    EXPECT_EQ(ReglasCabeceraPedidos::TipoBusquedaColumna("formapago"), 1);
    EXPECT_EQ(ReglasCabeceraPedidos::TipoBusquedaColumna("FORMATO"), 78);
    EXPECT_EQ(ReglasCabeceraPedidos::TipoBusquedaColumna("CODIGO"), -1);
    struct Caso {
        const char* columna;
        const char* codigo;
        const char* texto;
    };
    // Unknown codes such as 0 or 991 give each column's own message. An empty format is refused.
    const Caso casos[] = {
        {"FORMAPAGO", "77", ""},
        {"FORMAPAGO", "0", "Forma de Pago No Valida"},
        {"COLABORADOR", "991", "Colaborador No Valido"},
        {"REPRESENTANTE", "991", "Representante No Valido"},
        {"ZONAVENTA", "991", "Zona de Venta No Valido"},
        {"FORMATO", "12", ""},
        {"FORMATO", "", "Formato No Valida"},
        // Typed text is a value, never SQL; one longer than the column is an unknown code, not a failed read.
        {"FORMATO", "1' or 1=1--", "Formato No Valida"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.columna) + " " + c.codigo);
        const TCampoCabecera r = reglas->ValidaCodigoColumna(c.columna, c.codigo);
        // A case is valid exactly when it expects no text.
        EXPECT_EQ(r.Valido, !*c.texto);
        EXPECT_EQ(r.Texto, QString(c.texto));
    }

    // Starts at 1 so the check shows that reference 5 overwrites it with its payment method 77.
    qint32 formaPago = 1;
    EXPECT_TRUE(reglas->ValidaReferenciaCliente(5, formaPago).Valido);
    EXPECT_EQ(formaPago, 77);
    EXPECT_EQ(reglas->ValidaReferenciaCliente(6, formaPago).Texto, "Referencia Cliente No Valida");

    // Starts at 8 so the check shows the vehicle's customer 7 replaces it, along with the plate.
    qint32 codigo = 8;
    QString matricula;
    EXPECT_TRUE(reglas->ValidaVehiculo(4, codigo, matricula).Valido);
    EXPECT_EQ(codigo, 7);
    EXPECT_EQ(matricula, "1234BCD");
    EXPECT_EQ(reglas->ValidaVehiculo(5, codigo, matricula).Texto, "Vehiculo No Valido");

    // Cleared so that only the operator box raised below is counted.
    mensajes->limpia();
    EXPECT_TRUE(ReglasCabeceraPedidos::ValidaOperario(3).Valido);
    EXPECT_FALSE(ReglasCabeceraPedidos::ValidaOperario(0).Valido);
    EXPECT_EQ(mensajes->textos(), QStringList{"Operario NO CORRECTO ..."});
    // A rate of 0 is expected to come back as 1.
    EXPECT_EQ(ReglasCabeceraPedidos::ValidaCambio(0), 1);
}

// Customer 77 stores the format columns as mixed text and numbers. The loader is expected to
// return them as the integers {2,5,0,0,0,7}, with unset slots read as 0.
TEST_F(EmpresaReglasCabeceraPedidos, ElClienteComoSuCargaLoLee) {
    empresa.ejecuta(
        "insert into Cuentas( CodigoCuentas, Codigo, Denominacion, FormaPago, Tarifa, DtoProntoPago, DtoComercial,"
        " FormatoFactura, FormatoPedido, FormatoAlbaran, Idioma, VerObservaciones, Obs1, Obs2 )"
        " values( '430000077', 77, 'Cliente Setenta', 3, 'B2', 1.5, 4, '2', 5, '7', 1, 'Si', 'Paga tarde', 'Sin IVA' "
        ")");
    const auto c = pedidos::LecturasPedidos(empresa.db()).LeeCliente(77);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Cuenta, "430000077");
    EXPECT_EQ(c->Denominacion, "Cliente Setenta");
    EXPECT_EQ(c->FormaPago, 3);
    EXPECT_EQ(c->Tarifa, "B2");
    EXPECT_EQ(c->DtoProntoPago, 1.5);
    EXPECT_EQ(c->DtoComercial, 4);
    const int formatos[6] = {2, 5, 0, 0, 0, 7};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(c->Formatos[i], formatos[i]) << i;
    EXPECT_EQ(c->Idioma, 1);
    // The two notes come back joined by \r and followed by empty ones. Setting VerObservaciones to
    // 'No' suppresses the text entirely.
    EXPECT_EQ(ReglasCabeceraPedidos::Observaciones(*c), "Paga tarde\rSin IVA\r\r");
    TClientePedido callado = *c;
    callado.VerObservaciones = "No";
    EXPECT_EQ(ReglasCabeceraPedidos::Observaciones(callado), "");
    // An unknown customer code yields an empty optional.
    EXPECT_FALSE(pedidos::LecturasPedidos(empresa.db()).LeeCliente(78));
}

// Dates are typed as ddmm or dd/mm and checked against the period's year. 3102 fails because
// February has no 31st. 2902 fails in 2026 but passes in the leap year 2028. Empty text, two
// digits and month 13 all fail.
TEST(ReglasCabeceraPedidos, Fechas) {
    struct Caso {
        const char* fecha;
        const char* periodo;
        bool valida;
    };
    const Caso casos[] = {{"0503", "2026", true},  {"05/03", "2026", true}, {"3102", "2026", false},
                          {"2902", "2026", false}, {"2902", "2028", true},  {"", "2026", false},
                          {"12", "2026", false},   {"0013", "2026", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fecha);
        const TCampoCabecera r = ReglasCabeceraPedidos::ValidaFecha(c.fecha, c.periodo);
        EXPECT_EQ(r.Valido, c.valida);
        EXPECT_EQ(r.Texto, c.valida ? "" : "Fecha Incorrecta ...");
    }
    // A delivery date may be empty or six digits ddmmyy. Day 32 and a four-digit entry are
    // refused.
    EXPECT_TRUE(ReglasCabeceraPedidos::ValidaFechaEntrega("").Valido);
    EXPECT_TRUE(ReglasCabeceraPedidos::ValidaFechaEntrega("150426").Valido);
    EXPECT_EQ(ReglasCabeceraPedidos::ValidaFechaEntrega("320426").Texto, "Fecha Incorrecta ...");
    EXPECT_FALSE(ReglasCabeceraPedidos::ValidaFechaEntrega("1504").Valido);

    EXPECT_EQ(ReglasCabeceraPedidos::FechaDelPeriodo("0503", "2026"), QDate(2026, 3, 5));
    // A six-digit date keeps its own year: 27 gives 2027, whatever the period.
    EXPECT_EQ(ReglasCabeceraPedidos::FechaDelPeriodo("150427", "2026"), QDate(2027, 4, 15));
    EXPECT_FALSE(ReglasCabeceraPedidos::FechaDelPeriodo("2902", "2026").isValid());
    const QDate hoy(2026, 3, 9);
    EXPECT_EQ(ReglasCabeceraPedidos::FechaInicial(hoy), "0903");
    // The default delivery date is today as ddmmyy, except for a repair order, which gets none.
    EXPECT_EQ(ReglasCabeceraPedidos::FechaEntregaInicial(hoy, "2026", T::Pedido), "090326");
    EXPECT_EQ(ReglasCabeceraPedidos::FechaEntregaInicial(hoy, "2026", T::OrdenReparacion), "");
}

// Per these cases, the saved numbers move the kind forward: an order number turns a budget into an
// order, a proforma turns an order into a proforma, and a reservation turns a proforma into a
// reservation.
TEST(ReglasCabeceraPedidos, ElTipoSigueALosNumerosGrabados) {
    struct Caso {
        T tipo;
        TNumerosPedido n;
        T tras;
    };
    auto Con = [](const char* pedido, const char* presupuesto, const char* proforma, const char* reserva) {
        TNumerosPedido n;
        n.Pedido = pedido;
        n.Presupuesto = presupuesto;
        n.Proforma = proforma;
        n.Reserva = reserva;
        return n;
    };
    const Caso casos[] = {
        {T::Presupuesto, Con("B00001", "P00001", "", ""), T::Pedido},
        {T::Presupuesto, Con("", "P00001", "", ""), T::Presupuesto},
        {T::Pedido, Con("", "P00001", "F00001", ""), T::Proforma},
        {T::Proforma, Con("B00001", "", "F00001", "R00001"), T::Reserva},
        {T::Pedido, Con("", "", "", ""), T::Pedido},
        // The other kinds stay whatever the numbers.
        {T::Modelo, Con("B00001", "", "", ""), T::Modelo},
        {T::OrdenReparacion, Con("B00001", "", "", ""), T::OrdenReparacion},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ReglasCabeceraPedidos::TipoTrasGrabar(c.tipo, c.n), c.tras) << static_cast<int>(c.tipo);

    TNumerosPedido antes = Con("B00001", "", "", "");
    TNumerosPedido ahora = antes;
    ahora.Modelo = "M00001";  // not a stage of the lines
    // Only changes to the line stages count: a new model number does not, a new reservation does.
    EXPECT_FALSE(ReglasCabeceraPedidos::NumerosCambiados(antes, ahora));
    ahora.Reserva = "R00001";
    EXPECT_TRUE(ReglasCabeceraPedidos::NumerosCambiados(antes, ahora));
}

}  // namespace
