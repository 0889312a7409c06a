// The line grid's keys, mouse and typed text: what Enter, '+', Tab, End and the arrows do by
// edition kind and state, the key filter of formatted columns, and the navigation keys over the
// plain dataset and the two paging data sources.
#include <QCompleter>
#include <QAbstractItemView>

#include "IBObjetos/core/TIBDataSource.h"
#include "IBObjetos/core/TPaginador.h"
#include "tests/IBObjetos/ui/TIBGridGetPrueba.h"

namespace {

class TIBGridGetTeclas : public TIBGridGetPrueba {
protected:
    // A new line standing on the amount column, with nothing typed in it yet.
    void EnCantidad() {
        grid->TipoEdicion = teRapida;
        Pulsa(Qt::Key_Insert);
        Teclea("CLAVO");
        Pulsa(Qt::Key_Return);
        ASSERT_EQ(Cabecera(), "CANTIDAD");
        ASSERT_EQ(grid->TextoEditor(), "");
    }
};

}  // namespace

TEST_F(TIBGridGetTeclas, EnterSoloConfirmaLaColumnaEnLasEdicionesRapidas) {
    struct Caso {
        TTipoEdicion tipo;
        bool confirma;
    };
    for (const Caso& c : {Caso{tePorTabs, false}, Caso{teConsulta, false}, Caso{teMixto, false},
                          Caso{teRapida, true}, Caso{teNavegador, true}}) {
        SCOPED_TRACE(static_cast<int>(c.tipo));
        grid->TipoEdicion = c.tipo;
        grid->EditaLinea();
        ASSERT_EQ(d->state(), fb::DataSetState::Edit);
        Teclea("CLAVO");
        Pulsa(Qt::Key_Return);
        EXPECT_EQ(Cabecera(), c.confirma ? "CANTIDAD" : "ARTICULO");
        EXPECT_EQ(Actual("Articulo"), c.confirma ? "CLAVO" : "TORNILLO");
        Pulsa(Qt::Key_Escape);
        EXPECT_EQ(d->state(), fb::DataSetState::Browse);
        EXPECT_EQ(Filas().first(), "TORNILLO");
    }
}

TEST_F(TIBGridGetTeclas, EnterEnConsultaEditaYElTextoTecleadoSustituyeAlDeLaCelda) {
    grid->TipoEdicion = teRapida;
    grid->selectRow(2);
    Pulsa(Qt::Key_Return);
    ASSERT_EQ(d->state(), fb::DataSetState::Edit);
    EXPECT_EQ(QApplication::focusWidget(), grid->EditorCelda());
    EXPECT_EQ(grid->TextoEdicion, "ARANDELA");
    Teclea("GRAPA");
    EXPECT_EQ(grid->TextoEdicion, "GRAPA");
    Pulsa(Qt::Key_Return);
    Pulsa(Qt::Key_End);  // End posts a line being edited
    EXPECT_EQ(d->state(), fb::DataSetState::Browse);
    EXPECT_EQ(Filas(), (QStringList{"TORNILLO", "TUERCA", "GRAPA"}));
}

TEST_F(TIBGridGetTeclas, MasDevuelveElValorDeLaColumnaYTabElDeLaColumnaYRetrocede) {
    QStringList tabs;
    grid->AlPulsarTab = [&](QObject*, const QString& campo) { tabs << campo; };
    // '+' works in every edition kind.
    grid->TipoEdicion = tePorTabs;
    grid->selectRow(1);
    grid->EditaLinea();
    Teclea("XX");
    Pulsa(Qt::Key_Plus);
    EXPECT_EQ(Actual("Articulo"), "TUERCA");
    EXPECT_EQ(Cabecera(), "CANTIDAD");

    d->fieldByName("Cantidad").setFloat(9);
    Pulsa(Qt::Key_Tab);
    EXPECT_EQ(Actual("Cantidad").toDouble(), 2.0);
    EXPECT_EQ(Cabecera(), "ARTICULO");
    EXPECT_EQ(tabs, QStringList{"CANTIDAD"});
    // On the first column Tab restores it and stays.
    Pulsa(Qt::Key_Tab);
    EXPECT_EQ(Cabecera(), "ARTICULO");
    EXPECT_EQ(grid->UltimaTecla, Qt::Key_Tab);

    // With the key switched off '+' is a plain character.
    grid->AnulaTeclaMas = true;
    Pulsa(Qt::Key_Plus);
    EXPECT_EQ(Cabecera(), "ARTICULO");
    EXPECT_TRUE(grid->TextoEditor().endsWith('+'));
}

TEST_F(TIBGridGetTeclas, MasEnConsultaPasaAlControlSiguiente) {
    ASSERT_EQ(QApplication::focusWidget(), grid);
    Pulsa(Qt::Key_Plus);
    EXPECT_EQ(QApplication::focusWidget(), despues);
    EXPECT_EQ(d->state(), fb::DataSetState::Browse);
}

TEST_F(TIBGridGetTeclas, FinEnUnaLineaNuevaNoGraba) {
    grid->TipoEdicion = teRapida;
    Pulsa(Qt::Key_Insert);
    Teclea("CLAVO");
    Pulsa(Qt::Key_End);
    EXPECT_EQ(d->state(), fb::DataSetState::Insert);
    EXPECT_EQ(Filas().size(), 3);
}

TEST_F(TIBGridGetTeclas, LaTeclaDeInsercionConModificadoresNoEmpiezaLinea) {
    for (Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
                                    Qt::KeyboardModifiers(Qt::AltModifier)}) {
        Pulsa(Qt::Key_Insert, m);
        EXPECT_EQ(d->state(), fb::DataSetState::Browse);
    }
    // In the shell's special mode F12 inserts instead.
    Entorno().TagAplicacion = 11;
    despues->setFocus();
    grid->setFocus();
    EXPECT_EQ(grid->TeclaInsertar, Qt::Key_F12);
    EXPECT_TRUE(w.windowTitle().isEmpty());
    Pulsa(Qt::Key_F12);
    EXPECT_EQ(d->state(), fb::DataSetState::Insert);
    EXPECT_EQ(grid->UltimaTecla, Qt::Key_Plus);
}

TEST_F(TIBGridGetTeclas, LasFlechasSegunElEstado) {
    grid->TipoEdicion = teRapida;
    // Browse: Left and Right do nothing, Down and Up move the record.
    grid->SetSelectedIndex(1);
    Pulsa(Qt::Key_Right);
    Pulsa(Qt::Key_Left);
    EXPECT_EQ(grid->SelectedIndex(), 1);
    Pulsa(Qt::Key_Down);
    EXPECT_EQ(Actual("Articulo"), "TUERCA");
    Pulsa(Qt::Key_Up);
    EXPECT_EQ(Actual("Articulo"), "TORNILLO");

    // Editing: Down and Up do nothing, Left and Right keep the editor open.
    grid->EditaLinea();
    Pulsa(Qt::Key_Down);
    Pulsa(Qt::Key_Up);
    Pulsa(Qt::Key_Left);
    EXPECT_EQ(d->state(), fb::DataSetState::Edit);
    EXPECT_EQ(Actual("Articulo"), "TORNILLO");
    EXPECT_EQ(Cabecera(), "ARTICULO");
    EXPECT_NE(grid->EditorCelda(), nullptr);

    // A column with a pick list drops it with Down.
    grid->Columns[0]->PickList = QStringList{"CLAVO", "GRAPA"};
    Pulsa(Qt::Key_Down);
    auto* lista = grid->findChild<QCompleter*>();
    ASSERT_NE(lista, nullptr);
    EXPECT_TRUE(lista->popup()->isVisible());
    lista->popup()->hide();

    // A read-only column refuses it.
    grid->Columns[0]->ReadOnly = true;
    grid->DesplegarLista();
    EXPECT_EQ(msg->textos(), QStringList{"Columna de Solo Lectura, Imposible Modificar ...     "});
}

TEST_F(TIBGridGetTeclas, UnGuionEnUnaColumnaDeDosDecimalesEsLaComa) {
    struct Caso {
        QString tecleado;
        double guardado;
    };
    for (const Caso& c : {Caso{"-12-5", -12.5}, Caso{"12-5", 12.5}, Caso{"7", 7}}) {
        SCOPED_TRACE(c.tecleado.toStdString());
        EnCantidad();
        grid->AntesReturnColumna = [&](QObject*, const QString& campo, QString& valor) {
            EXPECT_EQ(campo, d->fieldByName("Cantidad").name());  // as the dataset spells it
            EXPECT_FALSE(valor.mid(1).contains('-'));
        };
        grid->TextoEdicion = c.tecleado;  // the filter would drop a second "-" as it is typed
        QSignalBlocker sin(grid->EditorCelda());
        static_cast<QLineEdit*>(grid->EditorCelda())->setText(c.tecleado);
        Pulsa(Qt::Key_Return);
        EXPECT_DOUBLE_EQ(d->fieldByName("Cantidad").asFloat(), c.guardado);
        Pulsa(Qt::Key_Escape);
        grid->AntesReturnColumna = nullptr;
    }
}

TEST_F(TIBGridGetTeclas, ElFiltroDeTeclasDeUnaColumnaConFormato) {
    struct Caso {
        bool puntoComoMenos;
        QString teclas;
        QString queda;
    };
    // The amount column's format is "##,###,##0.00": eight digits, two decimals.
    const Caso casos[] = {
        {false, "123456789", "12345678"},
        {false, "12345678.129", "12345678,12"},
        {false, "1.2.3", "1,23"},
        {false, "12a-", "12-"},
        {true, "5.", "5-"},
        {true, ".5", ",5"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.teclas.toStdString());
        EnCantidad();
        grid->PuntoComoMenos = c.puntoComoMenos;
        Teclea(c.teclas);
        EXPECT_EQ(grid->TextoEditor(), c.queda);
        Pulsa(Qt::Key_Escape);
    }
    // Without the quick edition the characters reach the editor untouched.
    grid->TipoEdicion = tePorTabs;
    grid->EditaLinea();
    grid->SetSelectedIndex(1);
    Teclea("x");
    EXPECT_TRUE(grid->TextoEditor().endsWith('x'));
}

TEST_F(TIBGridGetTeclas, ElDobleClicSoloEditaEnLaEdicionRapida) {
    int dobles = 0;
    grid->OnDblClick = [&](QObject*) { ++dobles; };
    const QPoint celda = grid->visualRect(grid->model()->index(1, 0)).center();
    grid->TipoEdicion = tePorTabs;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, celda);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, celda);
    EXPECT_EQ(d->state(), fb::DataSetState::Browse);
    EXPECT_EQ(dobles, 1);
    grid->TipoEdicion = teRapida;
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, celda);
    EXPECT_EQ(d->state(), fb::DataSetState::Edit);
    EXPECT_EQ(dobles, 2);
    // While editing a click elsewhere is ignored.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      grid->visualRect(grid->model()->index(2, 0)).center());
    EXPECT_EQ(d->state(), fb::DataSetState::Edit);
    EXPECT_EQ(Actual("Articulo"), "TUERCA");
}

TEST_F(TIBGridGetTeclas, LaNavegacionPasaPorLasFuentesPaginadas) {
    // Enough lines for several pages.
    for (int i = 4; i <= 60; ++i)
        b.ejecuta(QString("insert into Lineas values (%1, %2, 'ART%1', 1, '000001', '010126', '430000001')")
                      .arg(i)
                      .arg(i * 10));
    {
        TIBDataSource paginas;
        d->FilasPagina = 10;
        d->NuevaSelect();
        d->selectSql << "select * from Lineas L" << "where L.Id > :InId" << "Order By L.Orden";
        d->param("InId").setInteger(0);
        paginas.setDataSet(d.get());
        grid->SetDataSource(&paginas);
        paginas.Prepara();
        EXPECT_LE(grid->model()->rowCount(), 12);
        Pulsa(Qt::Key_End);
        EXPECT_EQ(Actual("Articulo"), "ART60");
        Pulsa(Qt::Key_Home);
        EXPECT_EQ(Actual("Articulo"), "TORNILLO");
        for (int i = 0; i < 15; ++i) Pulsa(Qt::Key_Down);
        EXPECT_EQ(Actual("Orden"), "160");  // the next page came in on the way
        grid->SetDataSource(nullptr);
    }
    {
        TPaginador paginas;
        paginas.Registros = 10;
        d->NuevaSelect();
        d->selectSql << "select *" << "  from Lineas" << "where Id > 0" << "/*starter at*/ and Orden >= 0"
                     << "Order By Orden";
        paginas.setDataSet(d.get());
        grid->SetDataSource(&paginas);
        paginas.Prepara();
        EXPECT_EQ(grid->model()->rowCount(), 10);
        Pulsa(Qt::Key_PageDown);  // not at the end yet: no page move
        Pulsa(Qt::Key_End);
        EXPECT_EQ(Actual("Articulo"), "ART60");
        Pulsa(Qt::Key_Home);
        EXPECT_EQ(Actual("Articulo"), "TORNILLO");
        for (int i = 0; i < 12; ++i) Pulsa(Qt::Key_Down);
        EXPECT_EQ(Actual("Orden"), "130");
        grid->SetDataSource(nullptr);
    }
}
