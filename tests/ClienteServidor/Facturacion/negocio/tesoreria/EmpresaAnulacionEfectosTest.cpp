// The bills an un-posting takes away: only the invoice's own side, with an amount, of the
// period's year, and only when the caller's transaction commits.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/negocio/tesoreria/AnulacionEfectos.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/ClienteServidor/Facturacion/datamodules/modulos/ParametrosPrueba.h"

namespace {

class EmpresaAnulacionEfectosTest : public pruebas::ParametrosPrueba {
protected:
    void SetUp() override {
        ParametrosPrueba::SetUp();
        Arranca();
    }
    void Siembra() {
        empresa.ejecuta("delete from Tesoreria");
        // Invoice F1 on both sides, in two years, with and without an amount; another invoice.
        struct Efecto {
            int primario;
            const char* factura;
            const char* lado;
            int cobro, pago;
            const char* fecha;
        };
        const Efecto efectos[] = {
            {1, "F1", "Emitido", 100, 0, "2026-03-01"},   // the issued bill
            {2, "F1", "Emitido", 50, 0, "2026-04-01"},    // its second due date
            {3, "F1", "Emitido", 0, 0, "2026-03-01"},     // no amount due
            {4, "F1", "Emitido", 100, 0, "2025-03-01"},   // the same number a year before
            {5, "F1", "Recibido", 0, 100, "2026-03-01"},  // a supplier's invoice of that number
            {6, "F2", "Emitido", 100, 0, "2026-03-01"},   // another invoice
        };
        for (const Efecto& e : efectos)
            empresa.ejecuta(QString("insert into Tesoreria( Primario, Factura, EmitidoRecibido, Cobro, Pago, FechaFra )"
                                    " values( %1, '%2', '%3', %4, %5, '%6' )")
                                .arg(e.primario)
                                .arg(e.factura, e.lado)
                                .arg(e.cobro)
                                .arg(e.pago)
                                .arg(e.fecha));
    }
    QString Quedan() { return Columna("select Primario from Tesoreria order by Primario").join(' '); }
};

TEST_F(EmpresaAnulacionEfectosTest, SoloLosEfectosDeLaFacturaDeSuLadoYAno) {
    using Anula = void (*)(fb::Transaction&, const QString&, const QString&);
    const struct {
        const char* nombre;
        Anula anula;
        const char* quedan;
    } casos[] = {{"cobros", &AnulacionEfectos::Cobros, "3 4 5 6"}, {"pagos", &AnulacionEfectos::Pagos, "1 2 3 4 6"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Siembra();
        fb::Attachment& db = modulos->DMFactu().DataFactu;
        {
            // Not committed by its caller: nothing goes.
            fb::TransactionGuard g(db);
            c.anula(g.transaction(), "F1", "2026");
        }
        EXPECT_EQ(Quedan(), "1 2 3 4 5 6");
        fb::TransactionGuard g(db);
        c.anula(g.transaction(), "F1", "2026");
        g.commit();
        EXPECT_EQ(Quedan(), c.quedan);
    }
}

}  // namespace
