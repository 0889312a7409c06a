// The code-and-name lists the treasury windows offer, read on a company copy: each in the order of
// its query, code and name trimmed and a missing name empty; the bank book offers only the cash and
// bank accounts it keeps, the other lists every bank account.
#include <gtest/gtest.h>

#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/CuentasCorrientes.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/DatosRemesa.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/DiarioCaja.h"
#include "ClienteServidor/Facturacion/negocio/tesoreria/PendientesTesoreria.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using Pares = std::vector<std::pair<QString, QString>>;

template <class T>
Pares ComoPares(const std::vector<T>& filas, QString T::*codigo) {
    Pares r;
    for (const T& f : filas) r.emplace_back(f.*codigo, f.Denominacion);
    return r;
}

// Only the rows the test adds (codes ending in 991): the template company brings its own.
Pares Propias(const Pares& todas) {
    Pares r;
    for (const auto& p : todas)
        if (p.first.endsWith(QLatin1String("991"))) r.push_back(p);
    return r;
}

class EmpresaCodigosTesoreria : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // Out of order, a padded name and one without a name; 5200 and 573 are banks the bank
        // book does not keep, 430 no bank at all.
        for (const char* valores :
             {"'572000991', 'BANCO NORTE'", "'570000991', '  CAJA TIENDA  '", "'573000991', 'BANCO SUR'",
              "'520100991', null", "'520000991', 'PRESTAMO'", "'430000991', 'CLIENTE'"})
            empresa.ejecuta(QStringLiteral("update or insert into Cuentas( CodigoCuentas, Denominacion ) values( %1 ) "
                                           "matching( CodigoCuentas )")
                                .arg(QLatin1String(valores)));
        empresa.ejecuta("insert into FormasPago( CodigoFormasPago, Denominacion ) values( 991, ' CONTADO ' )");
        empresa.ejecuta("insert into Representantes( CodigoRepresentantes, Denominacion ) values( 991, 'Agente' )");
    }
};

TEST_F(EmpresaCodigosTesoreria, CadaListaEnSuOrdenYRecortada) {
    fb::Attachment& db = modulos->DMFactu().DataFactu;
    const Pares bancos{{"520000991", "PRESTAMO"},
                       {"520100991", ""},
                       {"570000991", "CAJA TIENDA"},
                       {"572000991", "BANCO NORTE"},
                       {"573000991", "BANCO SUR"}};
    struct Caso {
        const char* lista;
        std::function<Pares()> lee;
        Pares esperado;
    };
    const Caso casos[] = {
        {"tesorerias del diario de caja",
         [&] { return ComoPares(DiarioCaja(*modulos).Tesorerias(), &DiarioCaja::TTesoreria::CodigoBanco); }, bancos},
        {"bancos de la remesa", [&] { return ComoPares(DatosRemesa::Bancos(db), &DatosRemesa::Banco::Codigo); },
         bancos},
        {"bancos de las cuentas corrientes",
         [&] { return ComoPares(CuentasCorrientes(*modulos).Bancos(), &CuentasCorrientes::TBanco::CodigoBanco); },
         {{"520100991", ""}, {"570000991", "CAJA TIENDA"}, {"572000991", "BANCO NORTE"}}},
        {"formas de pago de los pendientes", [&] { return PendientesTesoreria::FormasPago(db); }, {{"991", "CONTADO"}}},
        {"representantes de los pendientes",
         [&] { return PendientesTesoreria::Representantes(db); },
         {{"991", "Agente"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lista);
        EXPECT_EQ(Propias(c.lee()), c.esperado);
    }
}

}  // namespace
