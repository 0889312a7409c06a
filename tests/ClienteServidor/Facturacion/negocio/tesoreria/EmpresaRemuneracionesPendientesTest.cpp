// The pending remunerations on a company copy: the named accounts of ledger 465 in code order,
// read again with the accounts saved since, and a failed read thrown with the list left closed.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/negocio/tesoreria/RemuneracionesPendientes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "tests/support/EmpresaPrueba.h"

namespace {

class EmpresaRemuneracionesPendientes : public ::testing::Test {
protected:
    void Cuenta(const char* codigo, const char* nombre) {
        empresa.ejecuta(QStringLiteral("insert into Cuentas( CodigoCuentas, Denominacion ) values( '%1', %2 )")
                            .arg(QLatin1String(codigo),
                                 nombre ? QStringLiteral("'%1'").arg(QLatin1String(nombre)) : QStringLiteral("null")));
    }
    QStringList Codigos(TIBDataGet& l) {
        QStringList r;
        for (l.first(); !l.eof(); l.next()) r << l.fieldByName(QStringLiteral("CodigoCuentas")).asString().trimmed();
        return r;
    }

    pruebas::EmpresaPrueba empresa;
};

TEST_F(EmpresaRemuneracionesPendientes, LasCuentasConNombreDel465EnOrdenYLasNuevasAlReabrir) {
    Cuenta("465000009", "NUEVE");
    Cuenta("465000002", "DOS");
    Cuenta("465000005", nullptr);    // no name: not pending
    Cuenta("430000001", "CLIENTE");  // another ledger
    const auto lista = RemuneracionesPendientes::Lista(empresa.db());
    RemuneracionesPendientes::Abre(*lista);
    ASSERT_TRUE(lista->active());
    EXPECT_EQ(Codigos(*lista), (QStringList{"465000002", "465000009"}));
    for (const char* c : {"CodigoCuentas", "Denominacion", "Nif", "Telefono", "Movil"})
        EXPECT_NE(lista->findField(QLatin1String(c)), nullptr) << c;

    // Saved after the list was read: reading again shows it.
    Cuenta("465000001", "UNO");
    RemuneracionesPendientes::Abre(*lista);
    EXPECT_EQ(Codigos(*lista), (QStringList{"465000001", "465000002", "465000009"}));
}

TEST_F(EmpresaRemuneracionesPendientes, UnaLecturaFallidaSeLanzaYLaListaQuedaCerrada) {
    Cuenta("465000002", "DOS");
    const auto lista = RemuneracionesPendientes::Lista(empresa.db());
    {
        fb::FalloPruebaArmado fallo(QStringLiteral("from VRemuneraciones"));
        EXPECT_ANY_THROW(RemuneracionesPendientes::Abre(*lista));
    }
    EXPECT_FALSE(lista->active());
    // The database answering again, the list reads.
    RemuneracionesPendientes::Abre(*lista);
    EXPECT_EQ(Codigos(*lista), QStringList{"465000002"});
}

}  // namespace
