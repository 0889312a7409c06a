// The line grid's editing protocol on a real table: starting, checking, posting, cancelling and
// deleting lines, the vetoes of the form, and the insertion of a line between two others.
#include "tests/IBObjetos/ui/TIBGridGetPrueba.h"

#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Reintentos.h"

namespace {

// Adds to the shared fixture a log of the grid's protocol events. Each entry is either an event
// name or "Coge"/"Deja" followed by the column name, so a test can compare the exact sequence the
// grid produced.
class TIBGridGetEdicion : public TIBGridGetPrueba {
protected:
    // Every event of the protocol, in the order the grid fires them.
    void Registra() {
        // Builds one handler per event name. n points to a string literal, so capturing the
        // pointer stays valid for the whole test.
        auto nota = [this](const char* n) { return [this, n](QObject*) { eventos << n; }; };
        grid->AlInsertar = nota("AlInsertar");
        grid->DespuesInsertar = nota("DespuesInsertar");
        grid->AlEditar = nota("AlEditar");
        grid->DespuesEditar = nota("DespuesEditar");
        grid->AntesValidarRegistro = nota("AntesValidarRegistro");
        grid->AlValidarRegistro = nota("AlValidarRegistro");
        grid->AlCancelar = nota("AlCancelar");
        grid->AlInsertarAutomatic = nota("AlInsertarAutomatic");
        // The grid passes column names upper-cased, which gives entries like "Coge ARTICULO".
        grid->AlCogerColumna = [this](QObject*, const QString& c) { eventos << "Coge " + c; };
        grid->AlDejarColumna = [this](QObject*, const QString& c) { eventos << "Deja " + c; };
    }

    // A whole line typed from the insertion key, column by column.
    void TecleaLinea(const QStringList& valores) {
        // Insert opens the line on the first column, and each Return confirms one column and moves
        // to the next. With teRapida, the Return on the fifth and last column posts the line.
        Pulsa(Qt::Key_Insert);
        for (const QString& v : valores) {
            Teclea(v);
            Pulsa(Qt::Key_Return);
        }
    }

    // Tests clear this between phases so that each expectation sees only its own events.
    QStringList eventos;
};

}  // namespace

TEST_F(TIBGridGetEdicion, LaTeclaDeInsercionEmpiezaUnaLineaQueSeTecleaYSeGraba) {
    grid->TipoEdicion = teRapida;
    Registra();
    Pulsa(Qt::Key_Insert);
    ASSERT_EQ(d->state(), fb::DataSetState::Insert);
    EXPECT_TRUE(d->InsertandoDesdeTeclado);
    EXPECT_EQ(grid->LineasInsertadas, 1);
    EXPECT_EQ(QApplication::focusWidget(), grid->EditorCelda());
    EXPECT_EQ(eventos, (QStringList{"AlInsertar", "DespuesInsertar", "Coge ARTICULO"}));
    // '+' on a new line brings back the value of the line that was current.
    EXPECT_EQ(grid->ValoresFila.value(0), "TORNILLO");

    eventos.clear();
    // One value per column, in column order. "2,5" uses a decimal comma, "42" is a customer code,
    // "150126" is a six-digit date, and the account has nine characters.
    for (const char* v : {"CLAVO", "2,5", "42", "150126", "430000009"}) {
        Teclea(v);
        Pulsa(Qt::Key_Return);
    }
    EXPECT_EQ(d->state(), fb::DataSetState::Browse);
    EXPECT_FALSE(d->InsertandoDesdeTeclado);
    EXPECT_EQ(eventos,
              (QStringList{"Deja ARTICULO", "Coge CANTIDAD", "Deja CANTIDAD", "Coge CLIENTE", "Deja CLIENTE",
                           "Coge FECHA", "Deja FECHA", "Coge CUENTA", "AntesValidarRegistro", "AlValidarRegistro"}));
    EXPECT_TRUE(Filas().contains("CLAVO"));
    EXPECT_TRUE(Filas("Cliente").contains("000042"));  // a customer code is completed to six digits
    // Either decimal separator is accepted in the stored text.
    EXPECT_TRUE(Filas("Cantidad").contains("2.5") || Filas("Cantidad").contains("2,5"));
    // Entry 2 is the Cliente column, which holds the completed code rather than what was typed.
    EXPECT_EQ(grid->ValoresFila.value(2), "000042");
    EXPECT_EQ(msg->mensajes.size(), 0u);
    // Three original rows plus the new one.
    EXPECT_EQ(grid->model()->rowCount(), 4);
}

TEST_F(TIBGridGetEdicion, ElPostFallidoAvisaYConservaLaLineaTecleada) {
    grid->TipoEdicion = teRapida;
    Registra();
    // Without an article the table refuses the line.
    TecleaLinea({"", "7", "5", "150126", "430000009"});
    ASSERT_EQ(msg->textos(), QStringList{"Ha Ocurrido un Error al Grabar Reintentelo"});
    EXPECT_EQ(msg->mensajes[0].tipo, core::TipoMensaje::Error);
    // The dataset stays in Insert, so every column already typed survives the failed post and can
    // be corrected.
    EXPECT_EQ(d->state(), fb::DataSetState::Insert);
    EXPECT_FALSE(eventos.contains("AlValidarRegistro"));
    EXPECT_EQ(Actual("Cantidad").toDouble(), 7.0);
    // The customer typed as "5" was completed to six digits before the post failed.
    EXPECT_EQ(Actual("Cliente"), "000005");
    EXPECT_NE(grid->EditorCelda(), nullptr);

    // Put right, the same line posts.
    grid->SetSelectedIndex(0);
    Teclea("CLAVO");
    Pulsa(Qt::Key_Return);
    // The Return on Articulo only moves to Cantidad, so the line is posted explicitly here.
    grid->GrabaRegistro();
    EXPECT_EQ(d->state(), fb::DataSetState::Browse);
    EXPECT_TRUE(eventos.contains("AlValidarRegistro"));
    EXPECT_TRUE(Filas().contains("CLAVO"));
    EXPECT_TRUE(Filas("Cliente").contains("000005"));
}

// A line the dataset cannot start is not started, and the user is told why.
TEST_F(TIBGridGetEdicion, UnaLineaQueNoPuedeEmpezarSeAvisa) {
    // The exception's text is shown as it is. A row count of 3 means no empty row was left behind
    // in the grid.
    d->beforeInsert = [](fb::DataSet&) { throw fb::Error("Sin permiso para crear líneas"); };
    Pulsa(Qt::Key_Insert);
    EXPECT_EQ(d->state(), fb::DataSetState::Browse);
    EXPECT_EQ(msg->textos(), QStringList{"Sin permiso para crear líneas"});
    EXPECT_EQ(grid->model()->rowCount(), 3);
}

TEST_F(TIBGridGetEdicion, UnPostAbandonadoPorOtroPuestoLoDiceYConservaLaLinea) {
    grid->TipoEdicion = teRapida;
    // The save gave up waiting for another workstation's lock.
    grid->AlPost = [](QObject*) { throw fb::Error(fb::conflictMessage(), -901, {335544345L}); };
    TecleaLinea({"CLAVO", "7", "5", "150126", "430000009"});
    EXPECT_EQ(msg->textos(), QStringList{"Otro puesto está modificando los mismos datos. Vuelva a intentarlo."});
    EXPECT_EQ(d->state(), fb::DataSetState::Insert);
    EXPECT_EQ(Actual("Cantidad").toDouble(), 7.0);
}

TEST_F(TIBGridGetEdicion, LasReglasDeCadaPictureAlConfirmarUnaColumna) {
    grid->TipoEdicion = teRapida;
    struct Caso {
        int columna;
        QString tecleado;
        bool valido;
        QString guardado;  // the field afterwards, when valid
        QString aviso;
    };
    // Columns are 2 Cliente, 3 Fecha and 4 Cuenta. A valid entry in Cuenta, the last column, posts
    // the line instead of moving on.
    const Caso casos[] = {
        {2, "42", true, "000042", ""},
        {4, "43", false, "", ""},  // too short to make an account of nine characters
        {4, "430000009", true, "430000009", ""},
        {3, "311299", true, "311299", ""},
        {3, "320126", false, "", "Fecha No Valida ..."},
        {3, "310426", false, "", "Fecha No Valida ..."},
        {3, "290226", false, "", "Fecha No Valida ..."},  // not a leap year
        {3, "290224", true, "290224", ""},
    };
    // The form's own date check, as the document screens have one: an impossible date is told
    // once, by the grid, and never reaches it.
    const QString fecha = grid->Columns[3]->FieldName.toUpper();
    grid->AlValidarCampo = [&](QObject*, const QString& campo, double&, int, const QString& texto) {
        // Other columns and valid dates pass untouched. The expectations show that only the grid's
        // "Fecha No Valida ..." appears, so an impossible date never reaches this check.
        if (campo != fecha || TIBFunciones::EsFecha(texto)) return;
        core::mensaje(core::TipoMensaje::Aviso, "Fecha Incorrecta ...");
        grid->Valid = false;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado.toStdString());
        // Cleared in every case so that each case's messages are compared alone.
        msg->limpia();
        grid->EditaLinea();
        ASSERT_EQ(d->state(), fb::DataSetState::Edit);
        grid->SetSelectedIndex(c.columna);
        Teclea(c.tecleado);
        Pulsa(Qt::Key_Return);
        if (c.valido) {
            // The last column posts the line; the others move on.
            if (c.columna + 1 == grid->Columns.Count())
                EXPECT_EQ(d->state(), fb::DataSetState::Browse);
            else
                EXPECT_EQ(grid->SelectedIndex(), c.columna + 1);
            EXPECT_EQ(d->fieldByName(grid->Columns[c.columna]->FieldName).asString(), c.guardado);
        } else {
            // A refused entry leaves the selection on the same column, with Valid false.
            EXPECT_EQ(grid->SelectedIndex(), c.columna);
            EXPECT_FALSE(grid->Valid);
        }
        EXPECT_EQ(msg->textos(), c.aviso.isEmpty() ? QStringList() : QStringList{c.aviso});
        // The Enter that follows a wrong date only clears the rejection.
        QCoreApplication::sendPostedEvents(grid);
        if (!c.aviso.isEmpty()) {
            EXPECT_TRUE(grid->Valid);
            EXPECT_EQ(grid->SelectedIndex(), c.columna);
        }
        // Back to Browse, so the next case's EditaLinea starts editing afresh.
        grid->CancelaEdicion();
    }
}

// Typing is held to the picture's width, but a row pasted or worked out can bring a figure past
// what an amount keeps: leaving the cell refuses it, and it never reaches the table.
TEST_F(TIBGridGetEdicion, UnaCifraMayorQueUnImporteSeRechazaEnLaCelda) {
    grid->TipoEdicion = teRapida;
    const double antes = d->fieldByName("Cantidad").asFloat();
    grid->EditaLinea();
    ASSERT_EQ(d->state(), fb::DataSetState::Edit);
    grid->SetSelectedIndex(1);
    // A 17-digit figure, far beyond the column's format, set directly on the field without typing.
    d->fieldByName("Cantidad").setFloat(12345678901234567.0);
    EXPECT_FALSE(grid->ValidaCampo());
    EXPECT_EQ(grid->SelectedIndex(), 1);
    EXPECT_EQ(msg->textos(), QStringList{"Importe Incorrecto ..."});
    grid->CancelaEdicion();
    // Cancelling restores the value read before the edit, so the oversized figure never reaches
    // the table.
    EXPECT_EQ(d->fieldByName("Cantidad").asFloat(), antes);
}

TEST_F(TIBGridGetEdicion, UnaColumnaRechazadaPorElFormularioSeQuedaYMuestraSuMensaje) {
    grid->TipoEdicion = teRapida;
    QStringList vistos;
    // Records what the grid hands over. Text columns come with decimal 0, and Cantidad comes with
    // empty text and the number in decimal, as the final expectation shows: "CANTIDAD=/250".
    grid->AlValidarCampo = [&](QObject*, const QString& campo, double& decimal, int, const QString& texto) {
        vistos << campo + "=" + texto + "/" + QString::number(decimal);
        // With a limit of 100, the first entry of 250 is refused and the later 25 is accepted.
        if (campo == "CANTIDAD" && decimal > 100) {
            grid->Valid = false;
            grid->MensajeValidacion = "Cantidad Excesiva ...";
        }
        if (campo == "ARTICULO" && texto == "NADA") grid->Valid = false;  // rejected without a text
    };
    grid->EditaLinea();
    Teclea("NADA");
    Pulsa(Qt::Key_Return);
    EXPECT_EQ(Cabecera(), "ARTICULO");
    // A rejection without MensajeValidacion leaves the column refused but shows no message.
    EXPECT_TRUE(msg->textos().isEmpty());
    Teclea("CLAVO");
    Pulsa(Qt::Key_Return);
    EXPECT_EQ(Cabecera(), "CANTIDAD");
    Teclea("250");
    Pulsa(Qt::Key_Return);
    EXPECT_EQ(Cabecera(), "CANTIDAD");
    EXPECT_EQ(msg->textos(), QStringList{"Cantidad Excesiva ..."});
    // The editor shows the field again, selected, so that the next typing replaces it.
    EXPECT_TRUE(grid->TextoEditor().startsWith("250"));
    EXPECT_EQ(static_cast<QLineEdit*>(grid->EditorCelda())->selectedText(), grid->TextoEditor());
    Teclea("25");
    Pulsa(Qt::Key_Return);
    EXPECT_EQ(Cabecera(), "CLIENTE");
    EXPECT_EQ(vistos, (QStringList{"ARTICULO=NADA/0", "ARTICULO=CLAVO/0", "CANTIDAD=/250", "CANTIDAD=/25"}));
}

// A form's check whose read fails is shown once, as the database says it; the cell stays refused
// and the line is not posted.
TEST_F(TIBGridGetEdicion, UnaComprobacionQueFallaSeMuestraYLaColumnaSeQueda) {
    grid->TipoEdicion = teRapida;
    // The exception escapes the form's handler; the grid shows its text as an error and keeps the
    // column refused.
    grid->AlValidarCampo = [&](QObject*, const QString& campo, double&, int, const QString&) {
        if (campo == "ARTICULO") throw fb::Error("lectura caída");
    };
    const QStringList antes = Filas();
    grid->EditaLinea();
    Teclea("CLAVO");
    Pulsa(Qt::Key_Return);
    EXPECT_EQ(Cabecera(), "ARTICULO");
    EXPECT_FALSE(grid->Valid);
    ASSERT_EQ(msg->textos(), QStringList{"lectura caída"});
    EXPECT_EQ(msg->mensajes[0].tipo, core::TipoMensaje::Error);
    grid->CancelaEdicion();
    // After the cancel, the committed rows are exactly the ones read before the edit.
    EXPECT_EQ(Filas(), antes);
}

TEST_F(TIBGridGetEdicion, LosVetosDelFormularioYLaTablaDeSoloLectura) {
    struct Caso {
        const char* nombre;
        std::function<void()> prepara;
        std::function<void()> accion;
        QStringList avisos;
        QStringList eventos;
    };
    // Each case sets up a veto, runs one action, then lists the messages and events expected. All
    // cases must end in Browse.
    const Caso casos[] = {
        {"insercion vetada",
         [&] {
             grid->AlInsertar = [&](QObject*) {
                 eventos << "AlInsertar";
                 // Setting CancelaAccion inside the event stops the insert, so DespuesInsertar
                 // never fires.
                 grid->CancelaAccion = true;
             };
         },
         [&] { Pulsa(Qt::Key_Insert); },
         {},
         {"AlInsertar"}},
        {"edicion vetada",
         [&] {
             grid->AlEditar = [&](QObject*) {
                 eventos << "AlEditar";
                 grid->CancelaAccion = true;
             };
         },
         [&] { grid->EditaLinea(); },
         {},
         {"AlEditar"}},
        {"insercion en solo lectura",
         [&] { d->SoloLectura = true; },
         [&] { Pulsa(Qt::Key_Insert); },
         {"Tabla Marcada como Solo Lectura ..."},
         {}},
        {"edicion en solo lectura",
         [&] { d->SoloLectura = true; },
         [&] { grid->EditaLinea(); },
         {"Tabla Marcada como Solo Lectura ..."},
         {}},
        {"insercion intermedia en solo lectura",
         [&] {
             d->SoloLectura = true;
             // InsertaLineaIntermedia needs an order field to shift, so one is given before
             // checking that read-only refuses it.
             grid->CampoOrden = "Orden";
         },
         [&] { grid->InsertaLineaIntermedia(40); },
         {"Tabla Marcada como Solo Lectura ..."},
         {}},
        {"solo edicion", [&] { grid->TipoInsercion = tiSoloEdicion; }, [&] { Pulsa(Qt::Key_Insert); }, {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Registra reinstalls every handler, then AlInsertar and AlEditar are cleared so that only
        // a case's prepara sets them.
        Registra();
        grid->AlInsertar = nullptr;
        grid->AlEditar = nullptr;
        eventos.clear();
        msg->limpia();
        // Earlier cases change SoloLectura and TipoInsercion, so both are reset before each case.
        d->SoloLectura = false;
        grid->TipoInsercion = tiInsert;
        c.prepara();
        c.accion();
        EXPECT_EQ(d->state(), fb::DataSetState::Browse);
        EXPECT_EQ(msg->textos(), c.avisos);
        EXPECT_EQ(eventos, c.eventos);  // no DespuesInsertar nor DespuesEditar after a veto
    }
}

TEST_F(TIBGridGetEdicion, EscapeYLaSalidaDelGridCancelanLaLineaSinGrabar) {
    grid->TipoEdicion = teRapida;
    Registra();
    int salidas = 0;
    grid->OnExit = [&](QObject*) { ++salidas; };

    Pulsa(Qt::Key_Insert);
    Teclea("CLAVO");
    Pulsa(Qt::Key_Return);
    // Escape drops the new line: the dataset returns to Browse on column 0 and focus goes back to
    // the grid, without firing OnExit.
    Pulsa(Qt::Key_Escape);
    EXPECT_EQ(d->state(), fb::DataSetState::Browse);
    EXPECT_FALSE(d->InsertandoDesdeTeclado);
    EXPECT_EQ(grid->SelectedIndex(), 0);
    EXPECT_TRUE(eventos.contains("AlCancelar"));
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(salidas, 0);

    // Leaving the grid drops an unposted line...
    eventos.clear();
    Pulsa(Qt::Key_Insert);
    Teclea("CLAVO");
    // Moving focus out with a Tab reason fires OnExit once and cancels the unposted line.
    despues->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(d->state(), fb::DataSetState::Browse);
    EXPECT_TRUE(eventos.contains("AlCancelar"));
    EXPECT_EQ(salidas, 1);

    // ...unless the form asks to keep it.
    grid->CancelaAlDesenfocar = false;
    // Focus comes back to the grid before Insert. After this, salidas stays at 1 even though focus
    // leaves again.
    grid->setFocus(Qt::TabFocusReason);
    Pulsa(Qt::Key_Insert);
    eventos.clear();
    despues->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(d->state(), fb::DataSetState::Insert);
    EXPECT_FALSE(eventos.contains("AlCancelar"));
    EXPECT_EQ(salidas, 1);
    // Nothing kept in Insert has been committed.
    EXPECT_EQ(Filas(), (QStringList{"TORNILLO", "TUERCA", "ARANDELA"}));
}

TEST_F(TIBGridGetEdicion, ConInsercionAutomaticaUnaLineaNuevaSigueALaGrabada) {
    grid->TipoEdicion = teRapida;
    grid->InsertaAutomatic = true;
    Registra();
    eventos.clear();
    TecleaLinea({"CLAVO", "1", "7", "150126", "430000009"});
    EXPECT_EQ(d->state(), fb::DataSetState::Insert);
    EXPECT_EQ(grid->SelectedIndex(), 0);
    // The posted line and the automatic one that follows it.
    EXPECT_EQ(grid->LineasInsertadas, 2);
    const QStringList tras = eventos.mid(eventos.indexOf("AlValidarRegistro"));
    // After validation, DespuesInsertar fires for the posted line and then AlInsertarAutomatic.
    // AlInsertar fires only for the keyed insert, not for the automatic one.
    EXPECT_EQ(tras, (QStringList{"AlValidarRegistro", "DespuesInsertar", "AlInsertarAutomatic"}));
    EXPECT_EQ(eventos.count("AlInsertar"), 1);
    // Drops the empty automatic line before the edit phase.
    Pulsa(Qt::Key_Escape);

    // An edited line goes back to browse.
    eventos.clear();
    grid->EditaLinea();
    // Jumping straight to the last column, a Return with nothing typed posts the edited line.
    grid->SetSelectedIndex(4);
    Pulsa(Qt::Key_Return);
    EXPECT_EQ(d->state(), fb::DataSetState::Browse);
    EXPECT_FALSE(eventos.contains("AlInsertarAutomatic"));
}

TEST_F(TIBGridGetEdicion, BorrarUnaLineaPreguntaDespuesDelEventoYVariasAntes) {
    QStringList orden;
    grid->AlBorrarFila = [&](QObject*) {
        // Records the current article and how many messages exist at that moment. "tras 0 avisos"
        // proves the event runs before the confirmation question.
        orden << QString("AlBorrarFila %1 tras %2 avisos").arg(Actual("Articulo")).arg(msg->mensajes.size());
    };
    // One line: the event first, then the question.
    grid->selectRow(1);
    ASSERT_EQ(Actual("Articulo"), "TUERCA");
    grid->BorraRegistro();
    EXPECT_EQ(orden, QStringList{"AlBorrarFila TUERCA tras 0 avisos"});
    EXPECT_EQ(msg->textos(), QStringList{"Esta Ud. seguro de Eliminar el Registro Seleccionado ... "});
    EXPECT_EQ(Filas(), (QStringList{"TORNILLO", "ARANDELA"}));

    // Refused: nothing goes.
    msg->limpia();
    // The recorder answers the next question with Cancel. The first deletion went ahead without a
    // set answer.
    msg->respuestas = {core::Respuesta::Cancel};
    grid->TextoBorrar = "¿Borrar?";
    grid->BorraRegistro();
    EXPECT_EQ(msg->textos(), QStringList{"¿Borrar?"});
    // TextoBorrar is used once and then emptied.
    EXPECT_TRUE(grid->TextoBorrar.isEmpty());
    EXPECT_EQ(Filas().size(), 2);

    // Several lines: one question, then the event per line; a vetoed line stays.
    b.ejecuta("insert into Lineas values (4, 40, 'CLAVO', 4, '000004', '040126', '430000004')");
    // The row inserted directly only appears after the refresh, giving TORNILLO, ARANDELA and
    // CLAVO.
    d->refresh();
    ASSERT_EQ(grid->model()->rowCount(), 3);
    orden.clear();
    msg->limpia();
    grid->AlBorrarFila = [&](QObject*) {
        orden << Actual("Articulo");
        // Vetoing one line skips only that line; the other two are still deleted.
        if (Actual("Articulo") == "ARANDELA") grid->CancelaAccion = true;
    };
    grid->selectionModel()->clearSelection();
    for (int fila : {0, 1, 2})
        grid->selectionModel()->select(grid->model()->index(fila, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ASSERT_EQ(grid->SelectedRows().size(), 3);
    grid->BorraRegistro();
    EXPECT_EQ(msg->textos(), QStringList{"Esta Ud. seguro de Eliminar los Registros Seleccionados ... "});
    // With several rows, the single question comes first and then one event per row, in row order.
    EXPECT_EQ(orden, (QStringList{"TORNILLO", "ARANDELA", "CLAVO"}));
    EXPECT_EQ(Filas(), QStringList{"ARANDELA"});
    EXPECT_EQ(grid->model()->rowCount(), 1);

    // Without a delete statement the grid says so and deletes nothing.
    msg->limpia();
    // With no delete statement, the grid refuses before asking anything.
    d->deleteSql.clear();
    grid->BorraRegistro();
    EXPECT_EQ(msg->textos(), QStringList{"Opción No Disponible, Modifique los Datos ..."});
    EXPECT_EQ(Filas(), QStringList{"ARANDELA"});
}

TEST_F(TIBGridGetEdicion, InsertarEntreLineasDesplazaElOrdenYLiberaElDeLaActual) {
    grid->TipoEdicion = teRapida;
    // Names the field that InsertaLineaIntermedia shifts.
    grid->CampoOrden = "Orden";
    QStringList cambios;
    grid->AntesCambiarPuntero = [&](QObject*, QString& origen, QString& destino) { cambios << origen + ">" + destino; };
    // Gives the new line the order freed by the shift, so it sorts between TORNILLO and TUERCA.
    grid->AntesValidarRegistro = [&](QObject*) { d->fieldByName("Orden").setFloat(grid->OrdenLiberado); };
    grid->selectRow(1);
    // Standing on TUERCA (order 20) with 31 as the new top, the shift runs from the end: 30
    // becomes 31, then 20 becomes 30. Order 20 is freed and the rows read 10, 30, 31.
    grid->InsertaLineaIntermedia(31);
    EXPECT_EQ(cambios, (QStringList{"30>31", "20>30"}));
    EXPECT_EQ(grid->OrdenLiberado, 20);
    EXPECT_EQ(Filas("Orden"), (QStringList{"10", "30", "31"}));
    ASSERT_EQ(d->state(), fb::DataSetState::Insert);
    EXPECT_EQ(grid->SelectedIndex(), 0);

    for (const char* v : {"CLAVO", "1", "7", "150126", "430000009"}) {
        Teclea(v);
        Pulsa(Qt::Key_Return);
    }
    EXPECT_EQ(d->state(), fb::DataSetState::Browse);
    EXPECT_EQ(Filas(), (QStringList{"TORNILLO", "CLAVO", "TUERCA", "ARANDELA"}));
    // Posting the line uses up the freed order, and the value returns to 0.
    EXPECT_EQ(grid->OrdenLiberado, 0);
}

TEST_F(TIBGridGetEdicion, UnDesplazamientoQueFallaSeDeshaceEnteroYSeAvisa) {
    b.ejecuta("create exception ENoTreinta 'El orden 30 no se admite'");
    // The trigger refuses any update that sets Orden to 30.
    b.ejecuta(
        "create trigger TLineasOrden for Lineas before update as begin "
        "if (new.Orden = 30) then exception ENoTreinta; end");
    // Reloads the dataset after the schema changes.
    d->refresh();
    grid->CampoOrden = "Orden";
    grid->selectRow(1);
    // 30 becomes 31 first; then 20 cannot become 30, and the first change goes back too.
    grid->InsertaLineaIntermedia(31);
    // The 30-to-31 change that succeeded was undone as well, so the committed orders are
    // unchanged.
    EXPECT_EQ(Filas("Orden"), (QStringList{"10", "20", "30"}));
    ASSERT_EQ(msg->mensajes.size(), 1u);
    // Accepts either the exception's name or its message text in the error shown.
    EXPECT_TRUE(msg->mensajes[0].texto.contains("ENOTREINTA") || msg->mensajes[0].texto.contains("30 no se admite"))
        << msg->mensajes[0].texto.toStdString();
    EXPECT_EQ(d->state(), fb::DataSetState::Browse);
    // The current record is still the line with order 20, where the insertion was asked for.
    EXPECT_EQ(Actual("Orden"), "20");
    EXPECT_EQ(grid->model()->rowCount(), 3);
}
