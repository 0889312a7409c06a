// The start-up and the VAT rates a database holds: a company of an older version keeps the rates it
// was given, and a new company opened in the 2012 period after the change keeps the current ones.
#include <gtest/gtest.h>
#include <QFile>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/shell/Arranque.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/EmpresaPrueba.h"

namespace {

const char* const kTipos =
    "select Upper( CodigoItem ) || '=' || ValorItem from Configuracion where Upper( Usuario ) = 'SYSDBA'"
    " and Upper( CodigoItem ) in ( 'IVA1', 'IVA2', 'IVA3', 'RECARGO1', 'RECARGO2', 'RECARGO3' ) order by 1";
const char* const kVersion = "select ValorItem from Configuracion where Upper( CodigoItem ) = 'VERSION'";

QStringList Columna(const QString& fichero, const char* sql) {
    fb::Attachment db;
    db.setDatabaseName(fichero);
    pruebas::credencialesPrueba(db);
    db.connect();
    fb::Transaction t(&db);
    fb::Statement s(&db, &t);
    s.setSql(QString::fromLatin1(sql));
    QStringList l;
    for (s.execQuery(); !s.eof(); s.next()) l << s.field(0).asString().trimmed();
    s.close();
    t.commit();
    return l;
}

class EmpresaArranqueIva : public ::testing::Test {
protected:
    void TearDown() override {
        core::ServicioMensajes::instala(nullptr);
        core::Reloj::libera();
    }
};

}  // namespace

TEST_F(EmpresaArranqueIva, LaArrancadaNoCambiaLosTiposQueLaBaseTiene) {
    struct Caso {
        const char* fichero;
        QDateTime reloj;
        const char* version;  // null: the template's own
        QStringList tipos;    // empty: the template's own
    };
    const QStringList antiguos{"IVA1=7", "IVA2=16", "IVA3=4", "RECARGO1=1", "RECARGO2=4", "RECARGO3=0.5"};
    const QStringList actuales{"IVA1=10", "IVA2=21", "IVA3=4", "RECARGO1=1.4", "RECARGO2=5.2", "RECARGO3=0.5"};
    const Caso casos[] = {
        // A company of an earlier version at the rates of July 2010: the adjustment leaves them.
        {"EMPRESA26.FDB", QDateTime(QDate(2026, 3, 5), QTime(12, 0)), "622", antiguos},
        // A new company in the 2012 period after the change: the change finds nothing to move.
        {"EMPRESA12.FDB", QDateTime(QDate(2012, 9, 15), QTime(12, 0)), nullptr, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fichero);
        core::Reloj::fija(c.reloj);
        auto registro = std::make_unique<core::RegistroMensajes>();
        core::RegistroMensajes* mensajes = registro.get();
        core::ServicioMensajes::instala(std::move(registro));
        pruebas::EmpresaPrueba empresa;
        for (const QString& t : c.tipos)
            empresa.ejecuta(QStringLiteral("update Configuracion set ValorItem = '%1' where Upper( CodigoItem ) = '%2'")
                                .arg(t.section('=', 1), t.section('=', 0, 0)));
        if (c.version)
            empresa.ejecuta(QStringLiteral("update Configuracion set ValorItem = '%1' where Upper( CodigoItem ) = "
                                           "'VERSION'")
                                .arg(QLatin1String(c.version)));
        const QStringList esperados = c.tipos.isEmpty() ? actuales : c.tipos;
        ASSERT_EQ(Columna(empresa.ruta(), kTipos), esperados);
        empresa.db().disconnect();
        const QString fichero = core::Carpetas::datos() + QLatin1String(c.fichero);
        ASSERT_TRUE(QFile::copy(empresa.ruta(), fichero));
        {
            ModulosDatos modulos;
            QString titulo;
            ConectaEmpresa(modulos.DMFactu(), titulo);
            for (const auto& m : mensajes->mensajes)
                EXPECT_NE(m.tipo, core::TipoMensaje::Error) << m.texto.toStdString();
            if (!c.version) {
                EXPECT_DOUBLE_EQ(TAp().Iva1, 10);
                EXPECT_DOUBLE_EQ(TAp().Iva2, 21);
                EXPECT_DOUBLE_EQ(TAp().Recargo1, 1.4);
                EXPECT_DOUBLE_EQ(TAp().Recargo2, 5.2);
            }
        }
        EXPECT_EQ(Columna(fichero, kTipos), esperados);
        // The older company went through the version adjustment.
        if (c.version) {
            EXPECT_NE(Columna(fichero, kVersion), QStringList{QLatin1String(c.version)});
        }
    }
}
