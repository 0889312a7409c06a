// Document numbering on a company database: the last number of a series (within the working
// period where the document is period-bound), whether a number is taken, the header code behind
// a number, the first gap of the delivery notes and the listed mark of a ticket. A lookup that
// fails gives its safe answer and leaves no transaction open.
#include <gtest/gtest.h>

#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/FuncionesTexto.h"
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
    {"CabVentas", "Albaran", true, &TDMFactu::UltimoAlbaran, &TDMFactu::ExisteAlbaran},
    {"CabVentas", "Factura", true, &TDMFactu::UltimaFactura, &TDMFactu::ExisteFactura},
    {"CabVentas", "Ticket", true, &TDMFactu::UltimoTicket, &TDMFactu::ExisteTicket},
    {"CabVentas", "Oferta", true, &TDMFactu::UltimaOferta, &TDMFactu::ExisteOferta},
    {"CabCompras", "Albaran", true, &TDMFactu::UltimoAlbaranCompras, &TDMFactu::ExisteAlbaranCompras},
    {"CabCompras", "Entrada", true, &TDMFactu::UltimaEntrada, &TDMFactu::ExisteEntrada},
    {"CabPedidosVentas", "Pedido", false, &TDMFactu::UltimoPedidoVentas, &TDMFactu::ExistePedidoVentas},
    {"CabPedidosVentas", "Presupuesto", false, &TDMFactu::UltimoPresupuestoVentas, &TDMFactu::ExistePresupuestoVentas},
    {"CabPedidosVentas", "Modelo", false, &TDMFactu::UltimoModelo, &TDMFactu::ExisteModelo},
    {"CabPedidosVentas", "Orden", false, &TDMFactu::UltimaOrdenVentas, &TDMFactu::ExisteOrdenVentas},
    {"CabPedidosVentas", "Proforma", false, &TDMFactu::UltimaProforma, &TDMFactu::ExisteProforma},
    {"CabPedidosVentas", "Reserva", false, &TDMFactu::UltimaReserva, &TDMFactu::ExisteReserva},
    {"CabPedidosCompras", "Pedido", false, &TDMFactu::UltimoPedidoCompras, &TDMFactu::ExistePedidoCompras},
    {"CabPedidosCompras", "Presupuesto", false, &TDMFactu::UltimoPresupuestoCompras,
     &TDMFactu::ExistePresupuestoCompras},
    {"CabOrdenPro", "Orden", false, &TDMFactu::UltimaOrdenProduccion, nullptr},
    {"Traspases", "Traspase", true, &TDMFactu::UltimoTraspase, nullptr},
    {"RegulaStocks", "Documento", true, &TDMFactu::UltimaRegulacion, nullptr},
};

// Every member reads its own column of its own table, and the period-bound ones the working
// period only. The offer is kept per period but numbered and checked across all periods.
TEST_F(EmpresaNumeracionTest, CadaMiembroLeeSuColumnaYSuPeriodo) {
    for (const Numerado& n : kNumerados) {
        const bool tienePeriodo = n.conPeriodo;
        // An older period with higher numbers, and a lower number of the working period.
        Fila(n.tabla, n.columna, "P00090", tienePeriodo ? "2025" : QString());
        Fila(n.tabla, n.columna, "P00020", tienePeriodo ? "2026" : QString());
    }
    for (const Numerado& n : kNumerados) {
        SCOPED_TRACE(std::string(n.tabla) + "." + n.columna);
        const bool soloTrabajo = n.conPeriodo && QString(n.columna) != "Oferta";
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

TEST_F(EmpresaNumeracionTest, SeriesVaciaLargaYSiguienteNumero) {
    Fila("CabVentas", "Albaran", "A00007", "2026");
    Fila("CabVentas", "Albaran", "A00041", "2026");
    Fila("CabVentas", "Albaran", "A00099", "2025");
    Fila("CabVentas", "Albaran", "B00003", "2025");
    Fila("CabVentas", "Albaran", "CD0012", "2026");
    Fila("CabVentas", "Albaran", "CD0003", "2026");
    Fila("CabVentas", "Albaran", "C00500", "2026");
    struct Caso {
        const char* serie;
        const char* ultimo;
        const char* siguiente;
    };
    const Caso casos[] = {
        {"A", "A00041", "A00042"}, {"B", "B00000", "B00001"},  // numbers only in another period
        {"CD", "CD0012", ""},                                  // a longer series matches on all its characters
        {"C", "CD0012", ""},                                   // "D" sorts after every digit
        {"", "CD0012", ""},                                    // no series: the highest of the period
        {"Z", "Z00000", "Z00001"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.serie);
        QString ultimo;
        DMFactu().UltimoAlbaran(c.serie, ultimo);
        EXPECT_EQ(ultimo, c.ultimo);
        if (*c.siguiente) {
            EXPECT_EQ(FuncionesTexto::SiguienteDocumento(ultimo), c.siguiente);
        }
    }
}

TEST_F(EmpresaNumeracionTest, TicketConYSinPeriodoYCodigoDeCabecera) {
    Fila("CabVentas", "Ticket", "T00005", "2025");
    EXPECT_TRUE(DMFactu().ExisteTicketSinPeriodo("T00005"));
    EXPECT_FALSE(DMFactu().ExisteTicket("T00005"));
    EXPECT_FALSE(DMFactu().ExisteTicketSinPeriodo("T00006"));

    Fila("CabVentas", "Factura", "F00001", "2026", 77);
    Fila("CabVentas", "Factura", "F00002", "2025", 78);
    Fila("CabCompras", "Entrada", "E00001", "2026", 91);
    EXPECT_EQ(DMFactu().SacaCodigoFactura("F00001"), 77);
    EXPECT_EQ(DMFactu().SacaCodigoFactura("F00002"), 0);  // another period
    EXPECT_EQ(DMFactu().SacaCodigoFactura("F00009"), 0);
    EXPECT_EQ(DMFactu().SacaCodigoEntrada("E00001"), 91);
    EXPECT_EQ(DMFactu().SacaCodigoEntrada("F00001"), 0);
    EXPECT_FALSE(DMFactu().TransaccionAuxiliar.active());
}

TEST_F(EmpresaNumeracionTest, PrimerHuecoDeAlbaranesDelPeriodo) {
    for (const char* n : {"A00001", "A00002", "A00004", "A00006"}) Fila("CabVentas", "Albaran", n, "2026");
    Fila("CabVentas", "Albaran", "B00003", "2026");
    Fila("CabVentas", "Albaran", "B00004", "2026");
    Fila("CabVentas", "Albaran", "B00005", "2025");  // the gap is sought in the working period
    Fila("CabVentas", "Albaran", "B00007", "2025");
    struct Caso {
        const char* serie;
        const char* hueco;
    };
    const Caso casos[] = {
        {"A", "A00003"},  // only the first gap
        {"B", ""},        // no gap from the lowest one up
        {"Z", ""},        // no delivery notes at all
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.serie);
        QString numero = "previo";
        DMFactu().BuscaHuecoVentas(c.serie, numero);
        EXPECT_EQ(numero, c.hueco);
        EXPECT_FALSE(DMFactu().FCabVentas.IBSQLInterno.transaction()->active());
    }
    // The procedure takes one series character: the failure leaves Numero as it was.
    QString numero = "previo";
    DMFactu().BuscaHuecoVentas("AB", numero);
    EXPECT_EQ(numero, "previo");
    EXPECT_FALSE(DMFactu().FCabVentas.IBSQLInterno.transaction()->active());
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

// A number longer than the column makes the server refuse the statement: the last number is
// the empty series, the existence checks answer "taken", the header code 0, and nothing is left
// open, so the next lookup works.
TEST_F(EmpresaNumeracionTest, ConsultaFallidaDaRespuestaSeguraYCierraTransaccion) {
    Fila("CabVentas", "Albaran", "A00005", "2026");
    const QString largo = "A0000001";
    struct Caso {
        const char* que;
        std::function<bool()> seguro;
    };
    const Caso casos[] = {
        {"UltimoAlbaran",
         [&] {
             QString u;
             DMFactu().UltimoAlbaran(largo, u);
             return u == largo + "00000";
         }},
        {"UltimaProforma",
         [&] {
             QString u;
             DMFactu().UltimaProforma(largo, u);
             return u == largo + "00000";
         }},
        {"ExisteAlbaran", [&] { return DMFactu().ExisteAlbaran(largo); }},
        {"ExisteModelo", [&] { return DMFactu().ExisteModelo(largo); }},
        {"ExistePedidoCompras", [&] { return DMFactu().ExistePedidoCompras(largo); }},
        {"SacaCodigoFactura", [&] { return DMFactu().SacaCodigoFactura(largo) == 0; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        EXPECT_TRUE(c.seguro());
        EXPECT_FALSE(DMFactu().TransaccionAuxiliar.active());
        QString u;
        DMFactu().UltimoAlbaran("A", u);
        EXPECT_EQ(u, "A00005");
    }
}

TEST_F(EmpresaNumeracionTest, TransaccionPendienteDeOtro) {
    Fila("CabVentas", "Albaran", "A00005", "2026");
    Fila("CabPedidosVentas", "Proforma", "R00008");
    QString u;
    // The members that check for it end a leftover transaction and go on.
    DMFactu().TransaccionAuxiliar.start();
    DMFactu().UltimoAlbaran("A", u);
    EXPECT_EQ(u, "A00005");
    DMFactu().TransaccionAuxiliar.start();
    DMFactu().UltimaProforma("R", u);
    EXPECT_EQ(u, "R00008");
    EXPECT_FALSE(DMFactu().TransaccionAuxiliar.active());
    // The others refuse to start over someone else's work, and say so.
    DMFactu().TransaccionAuxiliar.start();
    EXPECT_THROW(DMFactu().UltimaFactura("A", u), fb::Error);
    EXPECT_THROW(DMFactu().ExisteAlbaran("A00005"), fb::Error);
    EXPECT_TRUE(DMFactu().TransaccionAuxiliar.active());
    DMFactu().TransaccionAuxiliar.rollback();
}

}  // namespace
