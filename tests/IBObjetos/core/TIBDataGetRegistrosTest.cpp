// Record operations, the statement kit and the field services on a real (embedded) database.
#include <gtest/gtest.h>

#include <QFile>
#include <optional>

#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "IBObjetos/db/Statement.h"
#include "tests/support/BaseDatosPrueba.h"

namespace {

class TIBDataGetRegistros : public ::testing::Test {
protected:
    // The message log goes in before the dataset exists, so anything the dataset reports from here
    // on lands in msg; msg keeps a raw pointer, taken before the move, while the service owns the
    // log.
    void SetUp() override {
        auto p = std::make_unique<core::RegistroMensajes>();
        msg = p.get();
        core::ServicioMensajes::instala(std::move(p));
        d = std::make_unique<TIBDataGet>(&b.db());
        // The object name is the dataset's own name, which its messages quote (as "Error en Campo
        // FZonas Precio" shows in the declaration tests).
        d->setObjectName("FZonas");
        d->Loaded();
        d->NombreTabla = "Zonas";
        // The trailing true marks Primario as the key field, which gives the table its PRIMARY KEY
        // (Primario) clause.
        d->IBCamposGet.Declara("Primario", tpEntero, 10, "", true);
        d->IBCamposGet.Declara("Codigo", tpSerie);
        d->IBCamposGet.Declara("Nombre", tpSinPicture, 50, "Denominación");
        d->IBCamposGet.Declara("Importe", tpEuros);
        d->IBCamposGet.Declara("Fecha", tpFecha6);
        // The table is built from the five declarations; the row inserted next is row 1, with
        // Codigo 'A' and Fecha stored as '240105', and the tests read and change it.
        d->CreaTabla();
        b.ejecuta("insert into Zonas values (1, 'A', 'Norte', 10, '240105')");
        // Each move event adds one to movidas, so the tests can check which operations fire the
        // event and how many times.
        d->AlMover = [this](QObject*) { ++movidas; };
    }
    void TearDown() override {
        // The dataset is destroyed before the log is removed, so the log is still installed while
        // it is torn down.
        d.reset();
        core::ServicioMensajes::instala(nullptr);
    }

    // Opens the table for reading and writing, as a data module declares it.
    void AbreZonas() {
        // NuevaSelect empties selectSql and puts the dataset on its own started transaction, so
        // each call starts again from a clean statement set.
        d->NuevaSelect();
        d->selectSql << "Select * From Zonas" << "Order By Primario";
        d->MontaInsert();
        // MontaUpdate builds only the Set part, with no where, so the next line adds the row
        // condition on the old key value.
        d->MontaUpdate();
        d->modifySql << "where Primario = :Old_Primario";
        d->deleteSql = QStringList{"delete from Zonas where Primario = :Old_Primario"};
        d->Abre();
        ASSERT_TRUE(d->active());
    }

    // What another workstation sees.
    QString Vista(const QString& sql) { return b.primerValor(sql); }

    // Declared first, so the database outlives the dataset, which is reset in TearDown and
    // destroyed with the fixture anyway.
    pruebas::BaseDatosPrueba b;
    core::RegistroMensajes* msg = nullptr;
    std::unique_ptr<TIBDataGet> d;
    int movidas = 0;
};

}  // namespace

// Each case saves an insert or an edit under one transaction type, then checks two things: whether
// another connection sees the row, and whether the dataset's transaction is still open. The
// expected results are: ttCommit ends the transaction, ttCommitRetaining keeps it, and ttNone
// leaves an insert pending but commits an edit retaining.
TEST_F(TIBDataGetRegistros, GrabaTerminaLaTransaccionSegunSuTipo) {
    struct Caso {
        TTipoTransaccion tipo;
        bool editar;
        bool visibleFuera;
        bool transaccionActiva;
    };
    const Caso casos[] = {
        {ttCommit, false, true, false},
        {ttCommitRetaining, false, true, true},
        {ttNone, false, false, true},  // an insert stays pending
        {ttNone, true, true, true},    // an edit is committed retaining
        {ttCommit, true, true, false},
    };
    // n rises once per case, giving inserted keys 11 to 15 and edit texts that differ each time;
    // row 1 is edited twice, so the check has to see the newest text.
    int n = 10;
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("tipo %1 editar %2").arg(int(c.tipo)).arg(c.editar).toStdString());
        d->TipoTransaccion = c.tipo;
        AbreZonas();
        ++n;
        if (c.editar) {
            d->Modifica();
            d->fieldByName("Nombre").setString(QString("Editado %1").arg(n));
        } else {
            d->Nuevo();
            d->fieldByName("Primario").setInteger(n);
            d->fieldByName("Nombre").setString(QString("Nueva %1").arg(n));
        }
        const int antes = movidas;
        d->Graba();
        EXPECT_EQ(movidas, antes);  // saving fires no event
        // Edits always change row 1, and inserts add row n.
        const QString donde = c.editar ? "Primario = 1" : QString("Primario = %1").arg(n);
        const QString esperado = c.editar ? QString("Editado %1").arg(n) : QString("Nueva %1").arg(n);
        EXPECT_EQ(Vista("select Nombre from Zonas where " + donde), c.visibleFuera ? esperado : "<nada>");
        EXPECT_EQ(d->transaction()->active(), c.transaccionActiva);
        // Whatever is still open is committed, so the next case's AbreZonas does not inherit a
        // pending row.
        if (d->transaction()->active()) d->transaction()->commit();
    }
    // Across all five saves nothing was shown to the user.
    EXPECT_TRUE(msg->mensajes.empty());
}

// A commit refused by the engine (a commit trigger) or lost on the way (the fault point): the save
// reaches its caller as the error, with nothing written and nothing shown from below.
TEST_F(TIBDataGetRegistros, GrabaQueNoPuedeConfirmarLanzaYDeshace) {
    // The commit trigger raises EFalla only in a transaction whose USER_TRANSACTION context holds
    // FALLA = '1', so other transactions commit normally.
    b.ejecuta("create exception EFalla 'No se confirma'");
    b.ejecuta("create trigger TFalla on transaction commit as begin "
              "if (rdb$get_context('USER_TRANSACTION', 'FALLA') = '1') then exception EFalla; end");
    struct Caso {
        TTipoTransaccion tipo;
        bool disparador;
        const char* texto;
    };
    // Each transaction type is tried twice: the commit is refused by the trigger, or it fails at
    // the armed "commit" fault point. Each failure is recognised by its message text.
    const Caso casos[] = {{ttCommit, true, "No se confirma"},
                          {ttCommitRetaining, true, "No se confirma"},
                          {ttCommit, false, "fallo de prueba"},
                          {ttCommitRetaining, false, "fallo de prueba"}};
    // The keys used are 51 to 54, one per case, so no case collides with another's row.
    int n = 50;
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("tipo %1 disparador %2").arg(int(c.tipo)).arg(c.disparador).toStdString());
        // The log is cleared, so the empty-log check applies to this case alone.
        msg->limpia();
        d->TipoTransaccion = c.tipo;
        AbreZonas();
        if (c.disparador) {
            // The context variable is set on the dataset's own transaction, which is the one Graba
            // will try to commit.
            fb::Statement marca(&b.db(), d->transaction());
            marca.setSql("select rdb$set_context('USER_TRANSACTION', 'FALLA', '1') from rdb$database");
            marca.execQuery();
            marca.close();
        }
        d->Nuevo();
        d->fieldByName("Primario").setInteger(++n);
        std::optional<fb::FalloPruebaArmado> fallo;
        // The fault point stays armed only while the optional holds it, and it is reset before the
        // view query and the rollback below.
        if (!c.disparador) fallo.emplace("commit");
        try {
            d->Graba();
            // Reached only if Graba returns instead of throwing.
            ADD_FAILURE() << "la grabación no confirmada no llegó a quien graba";
        } catch (const fb::Error& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.texto))) << e.message().toStdString();
        }
        fallo.reset();
        EXPECT_TRUE(msg->mensajes.empty());
        EXPECT_EQ(Vista(QString("select Primario from Zonas where Primario = %1").arg(n)), "<nada>");
        // The rollback discards the failed insert and ends the transaction, and the
        // USER_TRANSACTION flag goes with it, before the next case.
        if (d->transaction()->active()) d->transaction()->rollback();
    }
}

TEST_F(TIBDataGetRegistros, BorraDeshaceYCancela) {
    AbreZonas();
    // Without delete lines nothing happens, not even the event.
    d->deleteSql.clear();
    // With no delete lines, neither delete call does anything: no event fires and the row stays.
    d->Borra();
    d->BorraRetenido();
    EXPECT_EQ(movidas, 0);
    EXPECT_EQ(Vista("select count(*) from Zonas"), "1");

    // In browse state there is nothing to cancel, so no event fires.
    d->Cancela();  // browsing: nothing
    EXPECT_EQ(movidas, 0);

    d->deleteSql = QStringList{"delete from NoExiste where Primario = :Old_Primario"};
    // The delete fails on an unknown table: the user sees the message and the move event still
    // fires once.
    d->Borra();
    EXPECT_EQ(msg->textos(), QStringList{"Imposible Borrar Registro ..."});
    EXPECT_EQ(movidas, 1);

    d->deleteSql = QStringList{"delete from Zonas where Primario = :Old_Primario"};
    d->TipoTransaccion = ttCommitRetaining;
    // With ttCommitRetaining the delete is visible outside at once and the dataset stays open, so
    // the count drops to 0 and movidas reaches 2.
    d->Borra();
    EXPECT_EQ(movidas, 2);
    EXPECT_EQ(Vista("select count(*) from Zonas"), "0");
    EXPECT_TRUE(d->active());

    // A pending insert is cancelled; an undo rolls back what was posted but not saved.
    d->Nuevo();
    d->Cancela();
    EXPECT_EQ(d->state(), fb::DataSetState::Browse);
    // Nuevo and Cancela together raise two move events, taking the count from 2 to 4.
    EXPECT_EQ(movidas, 4);
    d->Anade();
    d->fieldByName("Primario").setInteger(9);
    d->post();
    d->TipoTransaccion = ttCommit;
    // The row posted with key 9 was never saved, so undoing under ttCommit rolls it back and ends
    // the transaction; on reopening, the table is empty, since row 1 was deleted and committed
    // earlier.
    d->Deshace();
    EXPECT_FALSE(d->transaction()->active());
    AbreZonas();
    EXPECT_TRUE(d->isEmpty());
}

TEST_F(TIBDataGetRegistros, AbreQueFallaEscribeElFicheroDeError) {
    // The error file is expected in the temporary folder under this fixed name.
    const QString fichero = core::Carpetas::temporal() + "DalmuroError.Err";
    d->NuevaSelect();
    d->selectSql << "Select * From Zonas" << "where NoHay = 1";
    // The unknown column NoHay makes the open fail: the dataset stays closed, one message names
    // the table, and the file holds each select line followed by a newline.
    d->Abre();
    EXPECT_FALSE(d->active());
    EXPECT_EQ(msg->textos(), QStringList{"Generando Error en Zonas"});
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), "Select * From Zonas\nwhere NoHay = 1\n");

    // The filtered open puts the filter on a line of its own after a one-line select.
    d->NuevaSelect();
    d->selectSql << "Select * From Zonas";
    d->Filtro = "Codigo = 'A'";
    // The filter goes on a new "Where" line after the one-line select, the open succeeds with one
    // move event, and it shows no message, so the log still holds only the earlier one.
    d->AbreFiltrado();
    EXPECT_TRUE(d->active());
    EXPECT_EQ(d->selectSql, QStringList({"Select * From Zonas", "Where Codigo = 'A'"}));
    EXPECT_EQ(movidas, 1);
    EXPECT_EQ(msg->mensajes.size(), 1u);
}

TEST_F(TIBDataGetRegistros, VuelcaSQLSoloSiElFicheroExiste) {
    const QString fichero = core::Carpetas::temporal() + "A.sql";
    d->selectSql = QStringList{"Select * From Zonas", "Order By Codigo"};
    // No A.sql exists yet, so nothing is written and no file is created.
    d->VuelcaSQL();
    EXPECT_FALSE(QFile::exists(fichero));
    {
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // This content is longer than what will be written, so the exact comparison below shows
        // the file is replaced whole, not overwritten in part.
        f.write("antiguo y más largo que lo nuevo\n");
    }
    d->VuelcaSQL();
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), "Select * From Zonas\nOrder By Codigo\n");
}

TEST_F(TIBDataGetRegistros, KitDeSentencias) {
    // NuevaSelect moves the dataset onto its own transaction.
    fb::Transaction delFormulario(&b.db());
    d->setTransaction(&delFormulario);
    d->NuevaSelect();
    EXPECT_EQ(d->transaction(), &d->TRPropia);
    EXPECT_TRUE(d->TRPropia.active());
    EXPECT_TRUE(d->selectSql.isEmpty());
    // One made on the fly keeps the transaction it was given.
    fb::Transaction suya(&b.db());
    // A dataset built with an explicit transaction keeps it through NuevaSelect, which also starts
    // it.
    TIBDataGet alVuelo(&b.db(), &suya);
    alVuelo.NuevaSelect();
    EXPECT_EQ(alVuelo.transaction(), &suya);
    EXPECT_TRUE(suya.active());

    // Parameters from a text of pieces; the apostrophe travels as a value.
    d->PreparaSQL();
    d->IBSQLInterno.setSql("insert into Zonas (Primario, Codigo, Nombre, Importe) values (:Primario, :Codigo, :Nombre, :Importe)");
    // Pieces are separated by '#', each as name|value. Only pieces whose prefix matches, in any
    // case, are used: XX_Nombre is skipped and zn_Nombre fills Nombre. The apostrophe in O'B
    // reaches the parameter as part of the value.
    const QString texto = "ZN_Primario|7#ZN_Codigo|O'B#XX_Nombre|no#zn_Nombre|Sur#ZN_Importe|0";
    d->AsignaParametros("ZN", texto);
    // The prefix and the parameter name match in any case. The text now carries two ZN_Importe
    // pieces, and the first one (0) is the one used.
    d->AsignaParametrosReales("zn", texto + "#ZN_Importe|1.234,5", "IMPORTE");
    EXPECT_DOUBLE_EQ(d->IBSQLInterno.param("Importe").value().asDouble(), 0.0);  // the first Importe piece
    // The value 1.234,5 uses '.' for thousands and ',' for decimals, and is read as 1234.5.
    d->AsignaParametrosReales("ZN", "ZN_Importe|1.234,5", "Importe");
    d->IBSQLInterno.execQuery();
    // The insert ran but was not committed, so another connection sees no row 7 yet.
    EXPECT_EQ(Vista("select Codigo from Zonas where Primario = 7"), "<nada>");
    // ConfirmaSQL commits and ends TRSQLInterno, after which row 7 is visible outside.
    d->ConfirmaSQL();
    EXPECT_FALSE(d->TRSQLInterno.active());
    EXPECT_EQ(Vista("select Codigo || '|' || Nombre from Zonas where Primario = 7"), "O'B|Sur");
    EXPECT_EQ(Vista("select Importe from Zonas where Primario = 7"), "1234,5");

    // Two statements in one transaction.
    d->PreparaSQL();
    d->PreparaSQL2();
    d->TransaccionSQL2();
    d->IBSQLInterno.setSql("update Zonas set Nombre = 'Junto' where Primario = 7");
    d->IBSQLInterno.execQuery();
    d->IBSQLInterno2.setSql("select Nombre from Zonas where Primario = 7");
    d->IBSQLInterno2.execQuery();
    // The second statement reads the first one's update before any commit, so the two share one
    // transaction. Rolling back TRSQLInterno2 then discards the update.
    EXPECT_EQ(d->IBSQLInterno2.field(0).asString(), "Junto");
    d->TRSQLInterno2.rollback();
    d->TransaccionSQL();
    // TransaccionSQL puts the first statement back on TRSQLInterno.
    EXPECT_EQ(d->IBSQLInterno.transaction(), &d->TRSQLInterno);

    d->PreparaQuery();
    d->IBQueryInterno.selectSql << "select count(*) from Zonas";
    d->IBQueryInterno.open();
    // The count of 2 is row 1 plus the committed row 7.
    EXPECT_EQ(d->IBQueryInterno.field(0).asInteger(), 2);
    d->ConfirmaQuery();
    EXPECT_FALSE(d->IBQueryInterno.active());

    QStringList lista;
    d->ListaCamposAlias("Zonas", "Z", lista);
    // Each column gives one line in upper case, in the form ALIAS.COLUMN AS ALIAS_COLUMN followed
    // by a comma; the five columns give five lines.
    EXPECT_EQ(lista.first(), "Z.PRIMARIO AS Z_PRIMARIO,");
    EXPECT_EQ(lista.size(), 5);
    // A table name carrying extra SQL raises fb::Error.
    EXPECT_THROW(d->ListaCamposAlias("Zonas; drop table Zonas", "Z", lista), fb::Error);
}

TEST_F(TIBDataGetRegistros, ServiciosDeCampos) {
    AbreZonas();
    // On an open dataset the field gets the format for display, and the format with every comma
    // removed for editing. The declaration's picture also turns into tpDecimal2 (index 3 is
    // Importe).
    d->PonFormatoCampo("#,##0.00", "Importe");
    fb::Field& importe = d->fieldByName("Importe");
    EXPECT_EQ(importe.displayFormat, "#,##0.00");
    EXPECT_EQ(importe.editFormat, "###0.00");  // every "," removed
    EXPECT_EQ(d->IBCamposGet[3].TipoPicture(), tpDecimal2);
    d->PonFormatoCampo("#,##0.00", "Nombre");  // a text field keeps its own formats
    EXPECT_TRUE(d->fieldByName("Nombre").displayFormat.isEmpty());

    // In browse state the stored '240105' is shown as day/month/year, giving 05/01/24; while
    // editing, the stored text comes back unchanged, and an empty value gives an empty text.
    EXPECT_EQ(d->FechaCampo("Fecha"), "05/01/24");
    d->Modifica();
    EXPECT_EQ(d->FechaCampo("Fecha"), "240105");
    d->fieldByName("Fecha").setString("");
    EXPECT_EQ(d->FechaCampo("Fecha"), "");
    d->Cancela();

    // CargaCampos closes the dataset and rebuilds the declarations from the table's columns: names
    // come back in upper case and the label is the name. Codigo, declared tpSerie, returns as
    // tpSinPicture of length 6.
    d->CargaCampos();
    EXPECT_FALSE(d->active());
    ASSERT_EQ(d->IBCamposGet.Count(), 5);
    EXPECT_EQ(d->IBCamposGet[0].NombreCampo, "PRIMARIO");
    EXPECT_EQ(d->IBCamposGet[0].TipoPicture(), tpEntero);
    EXPECT_EQ(d->IBCamposGet[1].TipoPicture(), tpSinPicture);
    EXPECT_EQ(d->IBCamposGet[1].Longitud, 6);
    EXPECT_EQ(d->IBCamposGet[3].TipoPicture(), tpEuros);
    EXPECT_EQ(d->IBCamposGet[2].Etiqueta(), "NOMBRE");
}
