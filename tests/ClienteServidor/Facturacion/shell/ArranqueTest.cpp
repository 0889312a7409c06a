// The start-up sequence on a company database in the workstation's server folder.
#include <gtest/gtest.h>
#include <QFile>
#include <algorithm>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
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

class EmpresaArranque : public ::testing::Test {
protected:
    void SetUp() override {
        core::Reloj::fija(QDateTime(QDate(2026, 3, 5), QTime(12, 0)));
        auto registro = std::make_unique<core::RegistroMensajes>();
        mensajes = registro.get();
        core::ServicioMensajes::instala(std::move(registro));
    }
    void TearDown() override { core::Reloj::libera(); }
    // The template company as the one database of the server folder.
    void EmpresaEnCarpetaDatos() {
        empresa.db().disconnect();
        ASSERT_TRUE(QFile::copy(empresa.ruta(), core::Carpetas::datos() + "EMPRESA26.FDB"));
    }

    pruebas::EmpresaPrueba empresa;
    core::RegistroMensajes* mensajes = nullptr;
};

TEST_F(EmpresaArranque, EligeConectaYCargaLaEmpresa) {
    EmpresaEnCarpetaDatos();
    ModulosDatos modulos;
    QString titulo;
    ASSERT_TRUE(ConectaEmpresa(modulos.DMFactu(), titulo));
    // Nothing to say: the user's warehouse comes with the login.
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join(" | ").toStdString();

    TDMFactu& dm = modulos.DMFactu();
    EXPECT_TRUE(dm.DataFactu.connected());
    EXPECT_FALSE(dm.FinAplicacion);  // built at this version: nothing to adjust
    EXPECT_EQ(TAp().BaseDatos, "EMPRESA26.FDB");
    EXPECT_TRUE(titulo.startsWith("Menu General ")) << titulo.toStdString();
    EXPECT_TRUE(titulo.endsWith("2026   05/03/26")) << titulo.toStdString();
    // The starting data's parameters and switches reached the record and the option variables.
    EXPECT_DOUBLE_EQ(TAp().Iva1, 10);
    EXPECT_DOUBLE_EQ(TAp().Iva2, 21);
    EXPECT_EQ(OpVentas().NombreArticuloLV.texto(), "Si");
    EXPECT_EQ(OpCompras().AlbaranCC.texto(), "Si");
}

TEST_F(EmpresaArranque, UnCambioDeIva2012QueFallaSeAvisaYNoCambiaNada) {
    // The 2012 period after September, at the old rates, with an article and a design text that
    // the change moves; the design texts, written last, are refused.
    core::Reloj::fija(QDateTime(QDate(2012, 9, 15), QTime(10, 0)));
    empresa.ejecuta("update Configuracion set ValorItem = '8' where Upper(CodigoItem) = 'IVA1'");
    empresa.ejecuta("insert into Articulos (CodigoArticulos, Iva) values ('A1', '8')");
    empresa.ejecuta("delete from DisenosDocumentos");  // only the design text of this test
    empresa.ejecuta("insert into DisenosDocumentos (Primario, Objeto, Texto) values (1, 'Texto', '8%')");
    empresa.ejecuta("create exception EFalloDisenos 'Disenos bloqueados'");
    empresa.ejecuta(
        "create trigger TFalloDisenos for DisenosDocumentos before update as "
        "begin exception EFalloDisenos; end");
    empresa.db().disconnect();
    const QString copia = core::Carpetas::datos() + "EMPRESA12.FDB";
    ASSERT_TRUE(QFile::copy(empresa.ruta(), copia));
    {
        ModulosDatos modulos;
        QString titulo;
        // The start-up goes on at the old rates, and says so.
        EXPECT_TRUE(ConectaEmpresa(modulos.DMFactu(), titulo));
        const auto& m = mensajes->mensajes;
        const auto error = std::find_if(m.begin(), m.end(), [](const core::RegistroMensajes::Mensaje& x) {
            return x.tipo == core::TipoMensaje::Error;
        });
        ASSERT_NE(error, m.end()) << mensajes->textos().join(" | ").toStdString();
        EXPECT_TRUE(error->texto.contains("Disenos bloqueados")) << error->texto.toStdString();
    }

    fb::Attachment db;
    db.setDatabaseName(copia);
    pruebas::credencialesPrueba(db);
    db.connect();
    fb::Transaction t(&db);
    fb::Statement s(&db, &t);
    const auto valor = [&s](const QString& sql) {
        s.setSql(sql);
        s.execQuery();
        const QString v = s.eof() ? QString("<ninguna>") : s.field(0).asString().trimmed();
        s.close();
        return v;
    };
    EXPECT_EQ(valor("select ValorItem from Configuracion where Upper(CodigoItem) = 'IVA1'"), "8");
    EXPECT_EQ(valor("select coalesce(TipoIva, '') || '/' || Iva from Articulos where CodigoArticulos = 'A1'"), "/8");
    EXPECT_EQ(valor("select Objeto || '/' || Texto from DisenosDocumentos where Primario = 1"), "Texto/8%");
    t.rollback();
}

TEST_F(EmpresaArranque, UnaBaseQueNoAbreTerminaElPrograma) {
    QFile roto(core::Carpetas::datos() + "EMPRESA26.FDB");
    ASSERT_TRUE(roto.open(QIODevice::WriteOnly));
    roto.write("no es una base de datos");
    roto.close();
    ModulosDatos modulos;
    QString titulo = "sin cambiar";
    EXPECT_FALSE(ConectaEmpresa(modulos.DMFactu(), titulo));
    EXPECT_TRUE(modulos.DMFactu().FinAplicacion);
    EXPECT_FALSE(modulos.DMFactu().DataFactu.connected());
    EXPECT_EQ(titulo, "sin cambiar");
    ASSERT_FALSE(mensajes->mensajes.empty());
    EXPECT_EQ(mensajes->mensajes.front().tipo, core::TipoMensaje::Error);
}

// A hand-edited ini gone wrong ends the start before anything is read or written: the user is
// told the file and the line, and the file stays as typed.
TEST_F(EmpresaArranque, UnIniMalEditadoLoDiceYTermina) {
    EmpresaEnCarpetaDatos();
    ModulosDatos modulos;
    const QString ini = modulos.DMFactu().FicheroIni();
    const QByteArray malo = "[System]\nServidorInterBase=\"/otra/carpeta\n[Database]\nUser=SYSDBA\n";
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(malo);
    }
    QString titulo = "sin cambiar";
    EXPECT_FALSE(ConectaEmpresa(modulos.DMFactu(), titulo));
    EXPECT_TRUE(modulos.DMFactu().FinAplicacion);
    EXPECT_FALSE(modulos.DMFactu().DataFactu.connected());
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes.front().tipo, core::TipoMensaje::Error);
    EXPECT_EQ(mensajes->mensajes.front().texto, "Error en el Fichero " + ini +
                                                    ", Línea 2: Comillas sin Cerrar\n\n"
                                                    "Corríjalo y Vuelva a Entrar en el Programa ...");
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), malo);
}

}  // namespace
