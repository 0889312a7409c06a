// The numbering the data modules still do on a company database: the last number of the invoices
// (within the working period) and of the order series, whether an order number is taken, and the
// listed mark of a ticket. A lookup that fails throws and leaves no transaction open.
#include <gtest/gtest.h>

#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaNumeracionTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        ASSERT_EQ(TAp().Periodo, "2026");
    }
    void TearDown() override {
        EXPECT_TRUE(mensajes->mensajes.empty());  // lookups never show a box
        ConModulosEmpresa::TearDown();
    }

    // One row of a numbered table; Periodo empty for the tables that have none.
    void Fila(const QString& tabla, const QString& columna, const QString& numero, const QString& periodo = QString(),
              int codigo = 0) {
        ++documento;
        const QString clave = tabla == "Traspases" || tabla == "RegulaStocks" ? "Primario" : "Documento";
        QString columnas = clave + ", " + columna;
        QString valores = QString::number(documento) + ", '" + numero + "'";
        if (!periodo.isEmpty()) {
            columnas += ", Periodo";
            valores += ", '" + periodo + "'";
        }
        if (codigo != 0) {
            columnas += ", Codigo";
            valores += ", " + QString::number(codigo);
        }
        empresa.ejecuta("insert into " + tabla + " (" + columnas + ") values (" + valores + ")");
    }

    QString Texto(const QString& sql) {
        fb::Transaction tr(&empresa.db());
        tr.start();
        fb::Statement st(&empresa.db(), &tr);
        st.setSql(sql);
        st.execQuery();
        const QString t = st.eof() ? QString() : st.field(0).asString();
        tr.commit();
        return t;
    }

    int documento = 900000;
};

using Ultimo = void (TDMFactu::*)(const QString&, QString&);
using Existe = bool (TDMFactu::*)(const QString&);

struct Numerado {
    const char* tabla;
    const char* columna;
    bool conPeriodo;  // the table keeps a period and the members look only at the working one
    Ultimo ultimo;    // null where the column has no last-number member
    Existe existe;    // null where it has no existence member
};

const Numerado kNumerados[] = {
    {"CabVentas", "Factura", true, &TDMFactu::UltimaFactura, nullptr},
    {"CabPedidosVentas", "Pedido", false, &TDMFactu::UltimoPedidoVentas, &TDMFactu::ExistePedidoVentas},
    {"CabPedidosVentas", "Presupuesto", false, &TDMFactu::UltimoPresupuestoVentas, &TDMFactu::ExistePresupuestoVentas},
    {"CabPedidosVentas", "Modelo", false, &TDMFactu::UltimoModelo, &TDMFactu::ExisteModelo},
    {"CabPedidosVentas", "Orden", false, &TDMFactu::UltimaOrdenVentas, &TDMFactu::ExisteOrdenVentas},
    {"CabPedidosVentas", "Proforma", false, &TDMFactu::UltimaProforma, &TDMFactu::ExisteProforma},
    {"CabPedidosVentas", "Reserva", false, &TDMFactu::UltimaReserva, &TDMFactu::ExisteReserva},
    {"CabPedidosCompras", "Pedido", false, &TDMFactu::UltimoPedidoCompras, nullptr},
    {"CabPedidosCompras", "Presupuesto", false, &TDMFactu::UltimoPresupuestoCompras, nullptr},
};

// Every member reads its own column of its own table, and the period-bound ones the working
// period only.
TEST_F(EmpresaNumeracionTest, CadaMiembroLeeSuColumnaYSuPeriodo) {
    for (const Numerado& n : kNumerados) {
        const bool tienePeriodo = n.conPeriodo;
        // An older period with higher numbers, and a lower number of the working period.
        Fila(n.tabla, n.columna, "P00090", tienePeriodo ? "2025" : QString());
        Fila(n.tabla, n.columna, "P00020", tienePeriodo ? "2026" : QString());
    }
    for (const Numerado& n : kNumerados) {
        SCOPED_TRACE(std::string(n.tabla) + "." + n.columna);
        const bool soloTrabajo = n.conPeriodo;
        QString ultimo = "sin tocar";
        (DMFactu().*n.ultimo)("P", ultimo);
        EXPECT_EQ(ultimo, soloTrabajo ? "P00020" : "P00090");
        (DMFactu().*n.ultimo)("Q", ultimo);
        EXPECT_EQ(ultimo, "Q00000");
        if (n.existe) {
            EXPECT_TRUE((DMFactu().*n.existe)("P00020"));
            EXPECT_EQ((DMFactu().*n.existe)("P00090"), !soloTrabajo);
            EXPECT_FALSE((DMFactu().*n.existe)("P00021"));
            EXPECT_FALSE((DMFactu().*n.existe)("P"));  // exactly the number, not a prefix
        }
        EXPECT_FALSE(DMFactu().TransaccionAuxiliar.active());
    }
}

TEST_F(EmpresaNumeracionTest, MarcaTicketListadoDelPeriodoDado) {
    Fila("CabVentas", "Ticket", "T00001", "2026");
    const int del2026 = documento;
    Fila("CabVentas", "Ticket", "T00001", "2025");
    const int del2025 = documento;
    auto listado = [&](int doc) {
        return Texto("select ListadoTicket from TotVentas where Documento = " + QString::number(doc));
    };
    DMFactu().MarcaTicketListado("T00001", "2026");
    EXPECT_EQ(listado(del2026), "Si");
    EXPECT_NE(listado(del2025), "Si");
    EXPECT_FALSE(DMFactu().FTickets.IBSQLInterno.transaction()->active());

    // A database error reaches the caller, with the work rolled back.
    EXPECT_THROW(DMFactu().MarcaTicketListado("T000001", "2025"), fb::Error);
    EXPECT_FALSE(DMFactu().FTickets.IBSQLInterno.transaction()->active());
    EXPECT_NE(listado(del2025), "Si");
}

// A number longer than the column makes the server refuse the statement: the lookup throws (no
// empty series, no free number) with its transaction ended, so the next lookup works.
TEST_F(EmpresaNumeracionTest, ConsultaFallidaLanzaYCierraTransaccion) {
    Fila("CabVentas", "Factura", "A00005", "2026");
    const QString largo = "A0000001";
    struct Caso {
        const char* que;
        std::function<void()> lee;
    };
    QString u;
    const Caso casos[] = {
        {"UltimaFactura", [&] { DMFactu().UltimaFactura(largo, u); }},
        {"UltimaProforma", [&] { DMFactu().UltimaProforma(largo, u); }},
        {"ExisteModelo", [&] { DMFactu().ExisteModelo(largo); }},
        {"ExistePedidoVentas", [&] { DMFactu().ExistePedidoVentas(largo); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        u = "previo";
        EXPECT_THROW(c.lee(), fb::Error);
        EXPECT_EQ(u, "previo");
        EXPECT_FALSE(DMFactu().TransaccionAuxiliar.active());
        DMFactu().UltimaFactura("A", u);
        EXPECT_EQ(u, "A00005");
    }
}

TEST_F(EmpresaNumeracionTest, TransaccionPendienteDeOtro) {
    Fila("CabVentas", "Factura", "A00005", "2026");
    Fila("CabPedidosVentas", "Proforma", "R00008");
    QString u;
    // The members that check for it end a leftover transaction and go on.
    DMFactu().TransaccionAuxiliar.start();
    DMFactu().UltimaProforma("R", u);
    EXPECT_EQ(u, "R00008");
    EXPECT_FALSE(DMFactu().TransaccionAuxiliar.active());
    // The others refuse to start over someone else's work, and say so.
    DMFactu().TransaccionAuxiliar.start();
    EXPECT_THROW(DMFactu().UltimaFactura("A", u), fb::Error);
    EXPECT_THROW(DMFactu().ExistePedidoVentas("A00005"), fb::Error);
    EXPECT_TRUE(DMFactu().TransaccionAuxiliar.active());
    DMFactu().TransaccionAuxiliar.rollback();
}

}  // namespace
