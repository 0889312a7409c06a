// A line grid on a small table of document lines in a private database, shown in a window between
// two plain fields, with the message boxes recorded.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/support/BaseDatosPrueba.h"

// Readable texts in the failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Fixture that rebuilds everything for each test: a three-row Lineas table in a fresh database, a
// TIBDataGet over it with select, insert, update and delete statements, and a shown window holding
// the grid between two line edits. TearDown takes it apart in reverse.
class TIBGridGetPrueba : public ::testing::Test {
protected:
    void SetUp() override {
        // Ownership of the recorder passes to ServicioMensajes, while msg keeps a raw pointer to
        // it. TearDown installs nullptr, so msg must not be used after that.
        auto r = std::make_unique<core::RegistroMensajes>();
        msg = r.get();
        core::ServicioMensajes::instala(std::move(r));
        EntornoUI::reinicia();
        // Articulo may not be empty: a line without it fails to post.
        b.ejecuta("create table Lineas (Id integer not null primary key, Orden integer, "
                  "Articulo varchar(20) not null, Cantidad double precision, Cliente varchar(6), "
                  "Fecha varchar(6), Cuenta varchar(9))");
        // Orden values 10, 20 and 30 leave gaps for a line inserted between two others. Ids 1 to 3
        // stay below ultimoId, so keyed-in lines, which start at 101, never collide with them.
        b.ejecuta("insert into Lineas values (1, 10, 'TORNILLO', 1, '000001', '010126', '430000001')");
        b.ejecuta("insert into Lineas values (2, 20, 'TUERCA', 2, '000002', '020126', '430000002')");
        b.ejecuta("insert into Lineas values (3, 30, 'ARANDELA', 3, '000003', '030126', '430000003')");

        d = std::make_unique<TIBDataGet>(&b.db());
        d->setObjectName("FLineas");
        d->Loaded();
        d->NombreTabla = "Lineas";
        d->TipoTransaccion = ttCommitRetaining;
        d->IBCamposGet.Declara("Id", tpEntero, 10, "Id", true);
        d->IBCamposGet.Declara("Orden", tpEntero, 10, "Orden");
        d->IBCamposGet.Declara("Articulo", tpSinPicture, 20, "Artículo");
        d->IBCamposGet.Declara("Cantidad", tpDecimal2, 10, "Cantidad");
        d->IBCamposGet.Declara("Cliente", tpCliPro, 6, "Cliente");
        d->IBCamposGet.Declara("Fecha", tpFecha6, 6, "Fecha");
        d->IBCamposGet.Declara("Cuenta", tpCtaDetalle, 9, "Cuenta");
        d->NuevaSelect();
        d->selectSql << "Select * From Lineas" << "Order By Orden";
        d->MontaInsert();
        d->MontaUpdate();
        // The update statement built by MontaUpdate only gets its where clause here, keyed on the
        // old Id, the same key the hand-written delete uses.
        d->modifySql << "where Id = :Old_Id";
        d->deleteSql = QStringList{"delete from Lineas where Id = :Old_Id"};
        // New lines get the next number, as a form's new-record handler gives them.
        d->onNewRecord = [this](fb::DataSet& ds) { ds.fieldByName("Id").setInteger(++ultimoId); };
        d->Abre();
        // An ASSERT inside SetUp only leaves SetUp, so a failure here still runs the test body on
        // a closed dataset.
        ASSERT_TRUE(d->active());
        fuente.setDataSet(d.get());

        // All widgets are children of w, so w deletes them. The grid is the exception: TearDown
        // deletes it earlier, while d and fuente still exist.
        antes = new QLineEdit(&w);
        grid = new TIBGridGet(&w);
        despues = new QLineEdit(&w);
        auto* capas = new QVBoxLayout(&w);
        capas->addWidget(antes);
        capas->addWidget(grid);
        capas->addWidget(despues);
        // Column indices used by the tests follow this order: Articulo 0, Cantidad 1, Cliente 2,
        // Fecha 3, Cuenta 4.
        for (const char* campo : {"Articulo", "Cantidad", "Cliente", "Fecha", "Cuenta"}) grid->Columns.Add(campo);
        grid->SetDataSource(&fuente);
        grid->Loaded();
        w.resize(700, 400);
        w.show();
        // The window must be active and the grid focused for QApplication::focusWidget to return
        // the grid, which Teclea and Pulsa rely on.
        QApplication::setActiveWindow(&w);
        w.activateWindow();
        grid->setFocus();
    }

    void TearDown() override {
        // The grid goes first because it still refers to fuente and d. Resetting d then closes the
        // dataset.
        delete grid;
        grid = nullptr;
        d.reset();
        core::ServicioMensajes::instala(nullptr);
        EntornoUI::reinicia();
    }

    // Types into the grid's focused editor (or the grid) as a user would.
    void Teclea(const QString& texto) { QTest::keyClicks(QApplication::focusWidget(), texto); }
    void Pulsa(Qt::Key tecla, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // Keys go to whatever has focus: the cell editor while one is open, otherwise the grid
        // itself.
        QTest::keyClick(QApplication::focusWidget(), tecla, mods);
    }

    // What another workstation sees.
    QStringList Filas(const QString& columna = "Articulo") {
        // A separate transaction and statement read only what has been committed, so unposted
        // edits in d never show here.
        fb::Transaction t(&b.db());
        fb::Statement s(&b.db(), &t);
        s.setSql("select " + columna + " from Lineas order by Orden, Id");
        QStringList r;
        // Trimming drops any padding the database returns with the text.
        for (s.execQuery(); !s.eof(); s.next()) r << s.field(0).asString().trimmed();
        t.commit();
        return r;
    }

    // Reads the dataset's current buffer, so it includes values not yet posted.
    QString Actual(const char* campo) const { return d->fieldByName(campo).asString(); }
    // Returns the upper-cased field name of the selected column, or an empty string when no column
    // is selected; tests compare it with names such as "CANTIDAD".
    QString Cabecera() const { return grid->SelectedField() ? grid->SelectedField()->name().toUpper() : QString(); }

    pruebas::BaseDatosPrueba b;
    core::RegistroMensajes* msg = nullptr;
    std::unique_ptr<TIBDataGet> d;
    FuenteDatos fuente;
    QWidget w;
    QLineEdit* antes = nullptr;
    TIBGridGet* grid = nullptr;
    QLineEdit* despues = nullptr;
    // Incremented before use by onNewRecord, so the first new line gets Id 101.
    int ultimoId = 100;
};
