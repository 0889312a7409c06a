// One header column written by its keys: only the header those keys name changes, a twin of it in
// another period or with another number keeps its value.
#include <gtest/gtest.h>

#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaColumnasCabeceraVentas : public pruebas::ConModulosEmpresa {
protected:
    // A header with ticket and invoice number T00001 in Periodo.
    double Cabecera(const QString& Periodo) {
        // Writes the header in its own guarded transaction and commits it, so empresa's reads,
        // which see committed rows only, find it; returns the key that was drawn.
        DocumentosVentas ventas(*modulos);
        fb::TransactionGuard t(modulos->DMFactu().DataFactu);
        const double doc = ventas.InsertaCabecera(t, {{"Periodo", fb::Value(Periodo)},
                                                      {"Ticket", fb::Value(QStringLiteral("T00001"))},
                                                      {"Factura", fb::Value(QStringLiteral("T00001"))},
                                                      {"Denominacion", fb::Value(QStringLiteral("Antes"))},
                                                      {"Codigo", fb::Value(qint64(1))}});
        t.commit();
        return doc;
    }

    QString Columna(const char* c, double Documento) {
        // Formatting with 'f' and no decimals prints the double key as a whole number, for example
        // 4001.0 as "4001"; trimmed removes the padding of char columns.
        return empresa
            .texto(QStringLiteral("select %1 from CabVentas where Documento = %2")
                       .arg(QLatin1String(c))
                       .arg(Documento, 0, 'f', 0))
            .trimmed();
    }
};

TEST_F(EmpresaColumnasCabeceraVentas, SoloCambiaLaCabeceraDeSusClaves) {
    const QString periodo = TAp().Periodo;
    const QString otro = QStringLiteral("1999");
    struct Caso {
        const char* columna;
        QString valor;
        std::function<void(fb::Transaction&, double)> pon;
    };
    const Caso casos[] = {
        {"Fase", "Cocina", [](fb::Transaction& t, double d) { DocumentosVentas::PonFase(t, d, "Cocina"); }},
        {"Comensales", "4", [](fb::Transaction& t, double d) { DocumentosVentas::PonComensales(t, d, 4); }},
        {"Fideliza", "7", [](fb::Transaction& t, double d) { DocumentosVentas::PonFideliza(t, d, 7); }},
        {"Precinto", "12:30",
         [&](fb::Transaction& t, double) { DocumentosVentas::PonSalidaParque(t, "T00001", periodo, "12:30"); }},
        {"Denominacion", "Después",
         [&](fb::Transaction& t, double) {
             DocumentosVentas::PonDenominacionFactura(t, "T00001", periodo, "Después");
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.columna);
        // The two headers share ticket and invoice number T00001 and differ only in period, so
        // setters found by number must also filter by period, and setters found by document must
        // touch only that key.
        const double doc = Cabecera(periodo);
        const double gemelo = Cabecera(otro);
        // Read before the change, so the twin is checked against its own earlier value, whatever
        // that value is.
        const QString antes = Columna(c.columna, gemelo);
        fb::TransactionGuard t(modulos->DMFactu().DataFactu);
        c.pon(t, doc);
        t.commit();
        EXPECT_EQ(Columna(c.columna, doc), c.valor);
        EXPECT_EQ(Columna(c.columna, gemelo), antes);
        // Leaves no headers behind, so each case works on just its own pair.
        empresa.ejecuta("delete from CabVentas");
    }
}

}  // namespace
