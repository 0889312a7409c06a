// The document series on a company database: each document reads its own column, within the
// working period where it is numbered per period; the proposal, the existence check, the header
// code behind a number and the first gap of the delivery notes; and a read that fails throws, never
// answering as an empty series or a free number.
#include "ClienteServidor/Facturacion/negocio/ventas/NumeracionSeries.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using NumeracionSeries::DeDocumento;
using NumeracionSeries::Documento;

class EmpresaNumeracionSeries : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        ASSERT_EQ(TAp().Periodo, "2026");
    }
    void TearDown() override {
        EXPECT_TRUE(mensajes->mensajes.empty());  // the service never shows a box
        ConModulosEmpresa::TearDown();
    }

    fb::Attachment& db() { return modulos->DMFactu().DataFactu; }

    // One row of a numbered table; Periodo empty for the tables that have none.
    void Fila(const QString& tabla, const QString& columna, const QString& numero, const QString& periodo = QString(),
              int codigo = 0) {
        ++documento;
        const QString clave =
            tabla == "Traspases" || tabla == "RegulaStocks" || tabla == "Informacion" ? "Primario" : "Documento";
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

    int documento = 900000;
};

struct Numerado {
    Documento documento;
    const char* tabla;
    const char* columna;
    bool tablaConPeriodo;  // the table keeps a period, whether or not the numbers run within it
};

const Numerado kNumerados[] = {
    {Documento::AlbaranVentas, "CabVentas", "Albaran", true},
    {Documento::FacturaVentas, "CabVentas", "Factura", true},
    {Documento::TicketVentas, "CabVentas", "Ticket", true},
    {Documento::OfertaVentas, "CabVentas", "Oferta", true},
    {Documento::AlbaranCompras, "CabCompras", "Albaran", true},
    {Documento::EntradaCompras, "CabCompras", "Entrada", true},
    {Documento::PedidoVentas, "CabPedidosVentas", "Pedido", false},
    {Documento::PresupuestoVentas, "CabPedidosVentas", "Presupuesto", false},
    {Documento::ModeloVentas, "CabPedidosVentas", "Modelo", false},
    {Documento::OrdenVentas, "CabPedidosVentas", "Orden", false},
    {Documento::ProformaVentas, "CabPedidosVentas", "Proforma", false},
    {Documento::ReservaVentas, "CabPedidosVentas", "Reserva", false},
    {Documento::PedidoCompras, "CabPedidosCompras", "Pedido", false},
    {Documento::PresupuestoCompras, "CabPedidosCompras", "Presupuesto", false},
    {Documento::OrdenProduccion, "CabOrdenPro", "Orden", false},
    {Documento::Traspase, "Traspases", "Traspase", true},
    {Documento::Regulacion, "RegulaStocks", "Documento", true},
    {Documento::Informacion, "Informacion", "Orden", false},
};

// Every document reads its own column of its own table, and those numbered per period the
// working period only. The offer is kept per period but numbered and checked across all periods.
// Two documents never share a lock class, so that one series never holds up another's numbers.
TEST_F(EmpresaNumeracionSeries, CadaDocumentoLeeSuColumnaYSuPeriodo) {
    for (const Numerado& n : kNumerados) {
        // An older period with higher numbers, and a lower number of the working period.
        Fila(n.tabla, n.columna, "P00090", n.tablaConPeriodo ? "2025" : QString());
        Fila(n.tabla, n.columna, "P00020", n.tablaConPeriodo ? "2026" : QString());
    }
    std::set<QString> clases;
    for (const Numerado& n : kNumerados) {
        SCOPED_TRACE(std::string(n.tabla) + "." + n.columna);
        const NumeracionSeries::ColumnaNumerada c = DeDocumento(n.documento, "2026");
        EXPECT_EQ(c.Clase.size(), 2);
        EXPECT_TRUE(clases.insert(c.Clase).second) << c.Clase.toStdString();
        const bool soloTrabajo = NumeracionSeries::PorPeriodo(n.documento);
        EXPECT_EQ(soloTrabajo, n.tablaConPeriodo && QString(n.columna) != "Oferta");
        EXPECT_EQ(NumeracionSeries::Ultimo(db(), c, "P"), soloTrabajo ? "P00020" : "P00090");
        EXPECT_EQ(NumeracionSeries::Propuesta(db(), c, "P"), soloTrabajo ? "P00021" : "P00091");
        EXPECT_EQ(NumeracionSeries::Ultimo(db(), c, "Q"), "Q00000");
        EXPECT_TRUE(NumeracionSeries::Existe(db(), c, "P00020"));
        EXPECT_EQ(NumeracionSeries::Existe(db(), c, "P00090"), !soloTrabajo);
        EXPECT_FALSE(NumeracionSeries::Existe(db(), c, "P00021"));
        EXPECT_FALSE(NumeracionSeries::Existe(db(), c, "P"));  // exactly the number, not a prefix
    }
}

TEST_F(EmpresaNumeracionSeries, SerieVaciaLargaYPropuesta) {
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
        const char* propuesta;  // empty: the last has letters where the counter goes
    };
    const Caso casos[] = {
        {"A", "A00041", "A00042"}, {"B", "B00000", "B00001"},  // numbers only in another period
        {"CD", "CD0012", ""},                                  // a longer series matches on all its characters
        {"C", "CD0012", ""},                                   // "D" sorts after every digit
        {"", "CD0012", ""},                                    // no series: the highest of the period
        {"Z", "Z00000", "Z00001"},
    };
    const NumeracionSeries::ColumnaNumerada albaranes = DeDocumento(Documento::AlbaranVentas, "2026");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.serie);
        EXPECT_EQ(NumeracionSeries::Ultimo(db(), albaranes, c.serie), c.ultimo);
        if (*c.propuesta) {
            EXPECT_EQ(NumeracionSeries::Propuesta(db(), albaranes, c.serie), c.propuesta);
        }
    }
}

TEST_F(EmpresaNumeracionSeries, TicketConYSinPeriodoYCodigoDeCabecera) {
    Fila("CabVentas", "Ticket", "T00005", "2025");
    NumeracionSeries::ColumnaNumerada tickets = DeDocumento(Documento::TicketVentas, "2026");
    EXPECT_FALSE(NumeracionSeries::Existe(db(), tickets, "T00005"));
    tickets.Periodo.clear();
    EXPECT_TRUE(NumeracionSeries::Existe(db(), tickets, "T00005"));
    EXPECT_FALSE(NumeracionSeries::Existe(db(), tickets, "T00006"));

    Fila("CabVentas", "Factura", "F00001", "2026", 77);
    Fila("CabVentas", "Factura", "F00002", "2025", 78);
    Fila("CabCompras", "Entrada", "E00001", "2026", 91);
    const auto facturas = DeDocumento(Documento::FacturaVentas, "2026");
    const auto entradas = DeDocumento(Documento::EntradaCompras, "2026");
    EXPECT_EQ(NumeracionSeries::CodigoCabecera(db(), facturas, "F00001"), 77);
    EXPECT_EQ(NumeracionSeries::CodigoCabecera(db(), facturas, "F00002"), 0);  // another period
    EXPECT_EQ(NumeracionSeries::CodigoCabecera(db(), facturas, "F00009"), 0);
    EXPECT_EQ(NumeracionSeries::CodigoCabecera(db(), entradas, "E00001"), 91);
    EXPECT_EQ(NumeracionSeries::CodigoCabecera(db(), entradas, "F00001"), 0);
}

TEST_F(EmpresaNumeracionSeries, PrimerHuecoDeAlbaranesDelPeriodo) {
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
        EXPECT_EQ(NumeracionSeries::HuecoAlbaranes(db(), "2026", c.serie), c.hueco);
    }
}

// A value longer than its column, or a table that is not there, makes the server refuse the read:
// each read throws (no empty series, no free number, no header code 0), and the next read works.
TEST_F(EmpresaNumeracionSeries, LecturaFallidaLanzaYLaSiguienteFunciona) {
    Fila("CabVentas", "Albaran", "A00005", "2026");
    const QString largo = "A0000001";
    const auto albaranes = DeDocumento(Documento::AlbaranVentas, "2026");
    const NumeracionSeries::ColumnaNumerada ausente{"NoHayTabla", "Numero", "NH", QString()};
    struct Caso {
        const char* que;
        std::function<void()> lee;
    };
    const Caso casos[] = {
        {"Ultimo", [&] { NumeracionSeries::Ultimo(db(), albaranes, largo); }},
        {"Propuesta", [&] { NumeracionSeries::Propuesta(db(), DeDocumento(Documento::ProformaVentas, ""), largo); }},
        {"Existe", [&] { NumeracionSeries::Existe(db(), albaranes, largo); }},
        {"CodigoCabecera",
         [&] { NumeracionSeries::CodigoCabecera(db(), DeDocumento(Documento::FacturaVentas, "2026"), largo); }},
        {"HuecoAlbaranes", [&] { NumeracionSeries::HuecoAlbaranes(db(), "2026", "AB"); }},
        {"TablaAusente", [&] { NumeracionSeries::Propuesta(db(), ausente, "A"); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        EXPECT_THROW(c.lee(), fb::Error);
        EXPECT_EQ(NumeracionSeries::Propuesta(db(), albaranes, "A"), "A00006");
    }
}

}  // namespace
