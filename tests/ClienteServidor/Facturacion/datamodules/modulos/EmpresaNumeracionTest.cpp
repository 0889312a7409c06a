// The listed mark of a printed ticket on a company database: only the period given, and a
// failure reaches the caller with the work rolled back.
#include <gtest/gtest.h>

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

}  // namespace
