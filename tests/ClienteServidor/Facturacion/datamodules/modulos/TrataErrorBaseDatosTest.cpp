// Translation of database errors: constraint violations become "Error de Relación " with the table
// that owns the constraint; anything else is shown as is. The failed work never survives.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "tests/support/BaseDatosPrueba.h"

namespace {

using core::TipoMensaje;

class TrataErrorBaseDatosTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::Reloj::fija(QDateTime(QDate(2026, 3, 5), QTime(12, 0)));
        auto registro = std::make_unique<core::RegistroMensajes>();
        mensajes = registro.get();
        core::ServicioMensajes::instala(std::move(registro));
        modulos = std::make_unique<ModulosDatos>();
        bd.ejecuta("create table FAMILIAS (CODIGO integer not null, constraint PK_FAMILIAS primary key (CODIGO))");
        bd.ejecuta(
            "create table ARTICULOS (CODIGO integer not null, FAMILIA integer,"
            " constraint PK_ARTICULOS primary key (CODIGO),"
            " constraint FK_ARTICULOS_FAMILIA foreign key (FAMILIA) references FAMILIAS (CODIGO))");
        bd.ejecuta("insert into FAMILIAS (CODIGO) values (1)");
        bd.ejecuta("insert into ARTICULOS (CODIGO, FAMILIA) values (1, 1)");
    }
    void TearDown() override {
        modulos.reset();
        core::Reloj::libera();
    }

    // Inserts a good row and then the given one in tr, and gives the error of the second insert.
    QString FallaInsercion(fb::Transaction& tr, const QString& valores) {
        tr.startIfNeeded();
        fb::Statement st(&bd.db(), &tr);
        st.setSql("insert into ARTICULOS (CODIGO, FAMILIA) values (50, 1)");
        st.execQuery();
        try {
            st.setSql("insert into ARTICULOS (CODIGO, FAMILIA) values " + valores);
            st.execQuery();
        } catch (const fb::Error& e) {
            return e.message();
        }
        ADD_FAILURE() << "the insert did not fail";
        return {};
    }

    int Filas(const QString& where) {
        fb::Transaction tr(&bd.db());
        tr.start();
        fb::Statement st(&bd.db(), &tr);
        st.setSql("select count(*) from ARTICULOS where " + where);
        st.execQuery();
        const int n = st.field(0).asInteger();
        tr.commit();
        return n;
    }

    using Caja = std::pair<TipoMensaje, QString>;
    std::vector<Caja> Cajas() const {
        std::vector<Caja> r;
        for (const auto& m : mensajes->mensajes) r.emplace_back(m.tipo, m.texto);
        return r;
    }

    pruebas::BaseDatosPrueba bd;
    core::RegistroMensajes* mensajes = nullptr;
    std::unique_ptr<ModulosDatos> modulos;
};

TEST_F(TrataErrorBaseDatosTest, ViolacionRealPorDataSetYPorConsulta) {
    struct Caso {
        const char* valores;
        const char* tabla;
    };
    // The primary key's name is the eighth word; the foreign key's is not, and still is found.
    const Caso casos[] = {{"(1, 1)", "ARTICULOS"}, {"(2, 99)", "ARTICULOS"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valores);
        for (bool porDataSet : {true, false}) {
            SCOPED_TRACE(porDataSet ? "dataset" : "consulta");
            mensajes->limpia();
            fb::Transaction tr(&bd.db());
            TIBDataGet ds(&bd.db(), &tr);
            fb::Statement consulta(&bd.db(), &tr);
            const QString texto = FallaInsercion(tr, c.valores);
            ASSERT_TRUE(texto.contains("constraint")) << texto.toStdString();
            DMFactu().TrataErrorBaseDatos(texto, porDataSet ? &ds : nullptr, porDataSet ? nullptr : &consulta);
            const TipoMensaje tipo = porDataSet ? TipoMensaje::Aviso : TipoMensaje::Error;
            EXPECT_EQ(Cajas(), std::vector<Caja>({{tipo, QString("Error de Relación ") + c.tabla}}));
            EXPECT_FALSE(tr.active());
            EXPECT_EQ(Filas("CODIGO = 50"), 0);  // the good row of the failed work went too
        }
    }
}

TEST_F(TrataErrorBaseDatosTest, AmbosCaminosYDosPalabrasDeRestriccion) {
    fb::Transaction trDs(&bd.db());
    fb::Transaction trSql(&bd.db());
    TIBDataGet ds(&bd.db(), &trDs);
    fb::Statement consulta(&bd.db(), &trSql);
    FallaInsercion(trDs, "(1, 1)");
    trSql.start();
    // Two constraint words: one box per word and path; a name that owns nothing gives an empty table.
    DMFactu().TrataErrorBaseDatos(
        "violation of PRIMARY or UNIQUE KEY constraint \"PK_FAMILIAS\" on table \"FAMILIAS\" CONSTRAINT NADA", &ds,
        &consulta);
    EXPECT_EQ(Cajas(), std::vector<Caja>({{TipoMensaje::Aviso, "Error de Relación FAMILIAS"},
                                          {TipoMensaje::Aviso, "Error de Relación "},
                                          {TipoMensaje::Error, "Error de Relación FAMILIAS"},
                                          {TipoMensaje::Error, "Error de Relación "}}));
    EXPECT_FALSE(trDs.active());
    EXPECT_FALSE(trSql.active());
    EXPECT_EQ(Filas("CODIGO = 50"), 0);
    // The dataset is left closed on the lookup; a new select serves it again.
    EXPECT_FALSE(ds.active());
    ds.NuevaSelect();
    ds.selectSql = QStringList{"select CODIGO from ARTICULOS"};
    ds.Abre();
    EXPECT_TRUE(ds.active());
}

TEST_F(TrataErrorBaseDatosTest, SinRestriccionSeMuestraTalCual) {
    struct Caso {
        const char* texto;
        bool conDataSet;
    };
    const Caso casos[] = {
        {"lock conflict on no wait transaction", true},
        {"Error en Vista", false},
        // A constraint word with nothing after it names no constraint.
        {"violation of constraint", true},
        {"constraint", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        mensajes->limpia();
        fb::Transaction tr(&bd.db());
        TIBDataGet ds(&bd.db(), &tr);
        if (c.conDataSet) FallaInsercion(tr, "(1, 1)");
        DMFactu().TrataErrorBaseDatos(c.texto, c.conDataSet ? &ds : nullptr, nullptr);
        EXPECT_EQ(Cajas(), std::vector<Caja>({{TipoMensaje::Error, c.texto}}));
        EXPECT_FALSE(tr.active());
        EXPECT_EQ(Filas("CODIGO = 50"), 0);
    }
    // A short message whose constraint word has a follower is looked up by it.
    mensajes->limpia();
    fb::Transaction tr(&bd.db());
    fb::Statement consulta(&bd.db(), &tr);
    DMFactu().TrataErrorBaseDatos("constraint PK_FAMILIAS violated", nullptr, &consulta);
    EXPECT_EQ(Cajas(), std::vector<Caja>({{TipoMensaje::Error, "Error de Relación FAMILIAS"}}));
    EXPECT_FALSE(tr.active());
    // The box keeps at most 255 characters.
    mensajes->limpia();
    DMFactu().TrataErrorBaseDatos(QString(300, u'x'), nullptr, nullptr);
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes[0].texto, QString(255, u'x'));
}

TEST_F(TrataErrorBaseDatosTest, ErroresDelScriptMuestranLaSentencia) {
    bool ignora = true;
    DMFactu().ScriptFactuParseError("Token unknown", "selec * from X", 3);
    DMFactu().ScriptFactuExecuteError("Table unknown", "drop table NOEXISTE", 7, ignora);
    EXPECT_TRUE(ignora);
    EXPECT_EQ(Cajas(), std::vector<Caja>({{TipoMensaje::Informacion, "selec * from X"},
                                          {TipoMensaje::Informacion, "drop table NOEXISTE"}}));
}

}  // namespace
