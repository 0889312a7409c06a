// The account, number and plate changes of the utilities window on a copy of the template company:
// a rename carries the new code into every table that names it, a move empties the origin account
// of movements, each destination needs its accepted check (and a number never accepted is left as
// it was), and a change that fails half-way leaves every table as before with the window open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/utilidades/CambiosCodigos.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaCambiaCodigoVelmorg.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaCambioCodigos.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaCambioMatricula.h"
#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// This is the success message that each completed change is expected to show.
const QString kSatisfactoria = "Operación Ocurrida Satisfactoriamente ...";

// Fixture that seeds accounts with their numbers and rows in every table a change touches,
// snapshots those tables, plants a failing trigger and opens the code tab.
class EmpresaCambiosCodigos : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // All seeded rows and snapshots use period 2026, as does CambiosCodigos.
        TAp().Periodo = "2026";
    }

    // The number is written again by an update after the insert, so the row ends with the number
    // given.
    void Cuenta(const QString& cuenta, int codigo) {
        pruebas::InsertaFila(
            empresa.db(), "Cuentas",
            {{"CodigoCuentas", cuenta}, {"Codigo", codigo}, {"Denominacion", "CUENTA " + cuenta}, {"Periodo", "2026"}});
        empresa.ejecuta(QString("update Cuentas set Codigo = %1 where CodigoCuentas = '%2'").arg(codigo).arg(cuenta));
    }
    // Every table the account and number changes touch, with rows of the customer account given
    // (number n) and of a supplier, so that what must stay can be told from what must change.
    void Movimientos(const QString& cliente, int n) {
        // Keys run from 100·n + 1 upward, so account number 1 gets rows 101–108 and number 2 gets
        // rows 201–208. The two sets never clash, and each row can be told apart in the snapshots.
        int clave = 100 * n;
        const auto sql = [&](const QString& s) { empresa.ejecuta(s.arg(++clave)); };
        // The account is written once as Codigo and once as Contrapartida, so a rename must
        // rewrite both columns.
        sql("insert into Apuntes( Primario, Codigo, Contrapartida, Periodo ) values( %1, '" + cliente +
            "', '570000001', '2026' )");
        sql("insert into Apuntes( Primario, Codigo, Contrapartida, Periodo ) values( %1, '570000001', '" + cliente +
            "', '2026' )");
        sql("insert into Tesoreria( Primario, CodigoCuenta, Tercero, EmitidoRecibido ) values( %1, '" + cliente +
            "', " + QString::number(n) + ", 'Emitido' )");
        sql("insert into CabVentas( Documento, Cliente, Codigo, Periodo ) values( %1, '" + cliente + "', " +
            QString::number(n) + ", '2026' )");
        // Periodicos and PreciosEspeciales name only the number, not the account.
        sql("insert into Periodicos( CodigoPeriodicos, Cliente ) values( %1, " + QString::number(n) + " )");
        sql("insert into PreciosEspeciales( CodigoPrecio, Cliente ) values( %1, " + QString::number(n) + " )");
        sql("insert into RecibosTesoreria( Primario, Tercero, EmitidoRecibido, Periodo ) values( %1, " +
            QString::number(n) + ", 'Emitido', '2026' )");
        // A supplier's receipt of the same number is no customer's.
        sql("insert into RecibosTesoreria( Primario, Tercero, EmitidoRecibido, Periodo ) values( %1, " +
            QString::number(n) + ", 'Recibido', '2026' )");
    }
    // What the tables hold of the accounts and numbers, as one text per table.
    QStringList Estado() {
        // Each table becomes one string with rows joined by " ; ", so a failed comparison points
        // at the table that differs.
        QStringList r;
        for (const char* sql :
             {"select CodigoCuentas, Codigo from Cuentas where CodigoCuentas starting with '430' order by 1",
              "select Primario, Codigo, Contrapartida from Apuntes order by 1",
              "select Primario, CodigoCuenta, Tercero from Tesoreria order by 1",
              "select Documento, Cliente, Codigo from CabVentas order by 1",
              "select CodigoPeriodicos, Cliente from Periodicos order by 1",
              "select CodigoPrecio, Cliente from PreciosEspeciales order by 1",
              "select Primario, Tercero, EmitidoRecibido from RecibosTesoreria order by 1"}) {
            QStringList filas;
            for (const std::string& f : pruebas::Textos(empresa.db(), sql)) filas << QString::fromStdString(f);
            r << filas.join(" ; ");
        }
        return r;
    }
    QStringList Textos(const QString& sql) {
        QStringList r;
        for (const std::string& f : pruebas::Textos(empresa.db(), sql)) r << QString::fromStdString(f);
        return r;
    }
    // A trigger of the test's copy that refuses every update of the table: a failure half-way.
    void Falla(const QString& tabla) {
        // The trigger's name is fixed, so it must be dropped before another is created.
        empresa.ejecuta("create trigger TrFallaPrueba for " + tabla +
                        " active before update position 0 as begin exception EControl 'Fallo de prueba'; end");
    }

    // The utilities window on the code-change tab, as the accounts page opens it.
    PestanaCambioCodigos& Codigos(THVARIOSFACTURACION& v, const QString& cuenta, int codigo) {
        v.Muestra(v.TabCambioCodigos);
        // The menu entry is selected as well as the tab shown, which is what sets the window's
        // state for this change.
        v.SeleccionaItem("Cambio Códigos");
        // "CLI" is the kind of account; the test reads it back from TipoCuentaCambio. The account
        // becomes CuentaBusqueda.
        v.TabCambioCodigos->Prepara(cuenta, codigo, "CLI");
        return *v.TabCambioCodigos;
    }
};

}  // namespace

TEST_F(EmpresaCambiosCodigos, CambiarLlevaCuentaYNumeroATodasLasTablas) {
    Cuenta("430000001", 1);
    Cuenta("430000002", 2);
    Movimientos("430000001", 1);
    Movimientos("430000002", 2);
    THVARIOSFACTURACION v;
    PestanaCambioCodigos& p = Codigos(v, "430000001", 1);
    EXPECT_EQ(v.TipoCuentaCambio, "CLI");
    EXPECT_EQ(QString(DMFactu().CuentaBusqueda), "430000001");

    // "Realizar" before any check changes nothing and says nothing.
    p.ECuentaDestino->setText("430000009");
    p.ECodigoDestino->setText("9");
    const QStringList antes = Estado();
    p.BRealizarClick();
    EXPECT_EQ(Estado(), antes);
    EXPECT_TRUE(mensajes->textos().isEmpty());

    // Each destination that passes gives its own message, the account's first.
    p.BComprobarClick();
    EXPECT_EQ(mensajes->textos(),
              (QStringList{"Código Cuenta comprobado, Ejecute Cambio ...", "Código Comprobado, Ejecute Cambio ..."}));
    // Aceptado reads the acceptance mark on an edit; "Realizar" acts only on accepted
    // destinations.
    EXPECT_TRUE(PestanaCambioCodigos::Aceptado(p.ECuentaDestino));
    EXPECT_TRUE(PestanaCambioCodigos::Aceptado(p.ECodigoDestino));
    mensajes->limpia();
    p.BRealizarClick();
    EXPECT_EQ(mensajes->textos(), QStringList{kSatisfactoria});

    // Account 1 becomes 430000009 with number 9 in both Apuntes columns, Tesoreria, CabVentas,
    // Periodicos, PreciosEspeciales and its Emitido receipt 107. Receipt 108, marked Recibido,
    // keeps 1, and every row of account 2 stays as it was.
    EXPECT_EQ(Estado(),
              (QStringList{"430000002|2 ; 430000009|9",
                           "101|430000009|570000001 ; 102|570000001|430000009 ; "
                           "201|430000002|570000001 ; 202|570000001|430000002",
                           "103|430000009|9 ; 203|430000002|2", "104|430000009|9 ; 204|430000002|2", "105|9 ; 205|2",
                           "106|9 ; 206|2", "107|9|Emitido ; 108|1|Recibido ; 207|2|Emitido ; 208|2|Recibido"}));
    EXPECT_EQ(QString(DMFactu().CuentaBusqueda), "430000009");
    // The new values are the origin of the next change.
    EXPECT_EQ(p.ECuentaOrigen->text(), "430000009");
    EXPECT_EQ(p.ECodigoOrigen->text(), "9");
    EXPECT_TRUE(p.ECuentaDestino->text().isEmpty());
    EXPECT_TRUE(p.ECodigoDestino->text().isEmpty());
    EXPECT_FALSE(PestanaCambioCodigos::Aceptado(p.ECuentaDestino));
    EXPECT_FALSE(PestanaCambioCodigos::Aceptado(p.ECodigoDestino));
}

TEST_F(EmpresaCambiosCodigos, ComprobacionesAceptanORechazanSegunLaOpcion) {
    Cuenta("430000001", 1);
    Cuenta("430000002", 2);
    // The checks are called directly for each option, without the window.
    CambiosCodigos r(DMFactu(), "2026");
    using O = CambiosCodigos::Opcion;
    struct Caso {
        O modo;
        QString cuenta;
        bool aceptada;
        QString mensaje;
    } cuentas[] = {
        {O::Cambiar, "430000009", true, "Código Cuenta comprobado, Ejecute Cambio ..."},
        {O::Cambiar, "430000002", false, "Código de Cuenta ya Existe ..."},
        {O::Mover, "430000002", true, "Código Cuenta comprobado, Ejecute Cambio ..."},
        {O::Mover, "430000009", false, "Código de Cuenta No Existe ..."},
        {O::Cambiar, "4300", false, "Código Cuenta InCorrecto ..."},
        {O::Cambiar, "43000000A", false, "Código Cuenta InCorrecto ..."},
    };
    for (const Caso& c : cuentas) {
        mensajes->limpia();
        EXPECT_EQ(r.CompruebaCuenta(c.modo, c.cuenta), c.aceptada) << qPrintable(c.cuenta);
        EXPECT_EQ(mensajes->textos(), QStringList{c.mensaje}) << qPrintable(c.cuenta);
    }
    struct CasoCodigo {
        O modo;
        int codigo;
        QString tipo;
        bool aceptado;
        QString mensaje;
    } codigos[] = {
        {O::Cambiar, 9, "CLI", true, "Código Comprobado, Ejecute Cambio ..."},
        {O::Cambiar, 2, "CLI", false, "Código ya Existe ..."},
        // A number is of its kind: a supplier may have a customer's number.
        {O::Cambiar, 2, "PRO", true, "Código Comprobado, Ejecute Cambio ..."},
        {O::Mover, 2, "CLI", true, "Código Comprobado, Ejecute Cambio ..."},
        {O::Mover, 9, "CLI", false, "Código No Existe ..."},
    };
    for (const CasoCodigo& c : codigos) {
        mensajes->limpia();
        EXPECT_EQ(r.CompruebaCodigo(c.modo, c.codigo, c.tipo), c.aceptado) << c.codigo;
        EXPECT_EQ(mensajes->textos(), QStringList{c.mensaje}) << c.codigo;
    }
    mensajes->limpia();
    // A number of 0 is rejected without any message.
    EXPECT_FALSE(r.CompruebaCodigo(O::Cambiar, 0, "CLI"));
    EXPECT_TRUE(mensajes->textos().isEmpty());
}

TEST_F(EmpresaCambiosCodigos, NumeroSinComprobarOEditadoTrasComprobarNoSeCambia) {
    Cuenta("430000001", 1);
    Movimientos("430000001", 1);
    THVARIOSFACTURACION v;
    PestanaCambioCodigos& p = Codigos(v, "430000001", 1);

    // The number typed after the check (or never checked) is left alone; the account changes.
    p.ECuentaDestino->setText("430000009");
    // Only the account is filled in here, so only the account is accepted.
    p.BComprobarClick();
    QTest::keyClicks(p.ECodigoDestino, "9");
    EXPECT_FALSE(PestanaCambioCodigos::Aceptado(p.ECodigoDestino));
    // The account is renamed while the number keeps its old 1 everywhere, and the typed "9" stays
    // in the edit.
    p.BRealizarClick();
    EXPECT_EQ(Textos("select CodigoCuentas, Codigo from Cuentas where CodigoCuentas starting with '430'"),
              QStringList{"430000009|1"});
    EXPECT_EQ(Textos("select Tercero from Tesoreria"), QStringList{"1"});
    EXPECT_EQ(Textos("select Cliente from Periodicos"), QStringList{"1"});
    EXPECT_EQ(p.ECodigoDestino->text(), "9");

    // An accepted destination edited afterwards needs its check again, and so does another option.
    p.ECuentaDestino->setText("430000008");
    p.BComprobarClick();
    ASSERT_TRUE(PestanaCambioCodigos::Aceptado(p.ECuentaDestino));
    p.ECuentaDestino->setFocus();
    // Any edit of an accepted destination, even one backspace, clears its acceptance.
    QTest::keyClick(p.ECuentaDestino, Qt::Key_Backspace);
    EXPECT_FALSE(PestanaCambioCodigos::Aceptado(p.ECuentaDestino));
    p.ECuentaDestino->setText("430000008");
    p.BComprobarClick();
    ASSERT_TRUE(PestanaCambioCodigos::Aceptado(p.ECuentaDestino));
    // Switching the option also clears acceptance, because the checks differ between Cambiar and
    // Mover.
    p.CCambiar->setCurrentIndex(1);
    EXPECT_FALSE(PestanaCambioCodigos::Aceptado(p.ECuentaDestino));
    mensajes->limpia();
    // With nothing accepted, "Realizar" is silent and the account stays 430000009 instead of
    // becoming 430000008.
    p.BRealizarClick();
    EXPECT_TRUE(mensajes->textos().isEmpty());
    EXPECT_EQ(Textos("select CodigoCuentas from Cuentas where CodigoCuentas starting with '430'"),
              QStringList{"430000009"});
}

TEST_F(EmpresaCambiosCodigos, MoverVaciaLaCuentaOrigenQueSigueExistiendo) {
    Cuenta("430000001", 1);
    Cuenta("430000002", 2);
    Movimientos("430000001", 1);
    // A supplier account with the same number 1 and a purchase header on the customer account show
    // that a move reaches purchases too, and that numbers are kept apart by kind.
    empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, Periodo ) values( '400000001', 1, '2026' )");
    empresa.ejecuta(
        "insert into CabCompras( Documento, Proveedor, Codigo, Periodo ) values( 900, '430000001', 1, '2026' )");
    THVARIOSFACTURACION v;
    PestanaCambioCodigos& p = Codigos(v, "430000001", 1);
    p.CCambiar->setCurrentIndex(p.CCambiar->findText("Mover"));
    p.ECuentaDestino->setText("430000002");
    p.ECodigoDestino->setText("2");
    p.BComprobarClick();
    mensajes->limpia();
    p.BRealizarClick();
    EXPECT_EQ(mensajes->textos(), QStringList{kSatisfactoria});

    // Moving leaves the origin account with its number; only its rows go to 430000002.
    EXPECT_EQ(Textos("select CodigoCuentas, Codigo from Cuentas where CodigoCuentas starting with '430' order by 1"),
              (QStringList{"430000001|1", "430000002|2"}));
    EXPECT_EQ(Textos("select count(*) from Apuntes where Codigo = '430000001' or Contrapartida = '430000001'"),
              QStringList{"0"});
    EXPECT_EQ(Textos("select count(*) from Tesoreria where CodigoCuenta = '430000001'"), QStringList{"0"});
    EXPECT_EQ(Textos("select count(*) from CabVentas where Cliente = '430000001'"), QStringList{"0"});
    EXPECT_EQ(Textos("select count(*) from CabCompras where Proveedor = '430000001'"), QStringList{"0"});
    // The moved rows carry the destination's number.
    EXPECT_EQ(Textos("select Cliente, Codigo from CabVentas"), QStringList{"430000002|2"});
    EXPECT_EQ(Textos("select CodigoCuenta, Tercero from Tesoreria"), QStringList{"430000002|2"});
    EXPECT_EQ(Textos("select Cliente from Periodicos"), QStringList{"2"});
    // Only the Emitido receipt is renumbered to 2; the Recibido receipt of number 1 is left alone.
    EXPECT_EQ(Textos("select Tercero, EmitidoRecibido from RecibosTesoreria order by Primario"),
              (QStringList{"2|Emitido", "1|Recibido"}));
    // The search account and the origin edit switch to the destination after a move.
    EXPECT_EQ(QString(DMFactu().CuentaBusqueda), "430000002");
    EXPECT_EQ(p.ECuentaOrigen->text(), "430000002");
}

TEST_F(EmpresaCambiosCodigos, CambioQueFallaAMitadNoDejaNadaCambiado) {
    Cuenta("430000001", 1);
    Cuenta("430000002", 2);
    Movimientos("430000001", 1);
    empresa.ejecuta(
        "insert into CabCompras( Documento, Proveedor, Codigo, Periodo ) values( 900, '430000001', 1, '2026' )");
    // The receipts are the last table of a rename, the purchase headers the last of a move.
    struct Caso {
        const char* opcion;
        const char* destino;
        const char* numero;
        const char* tabla;
    } casos[] = {{"Cambiar", "430000009", "9", "RecibosTesoreria"}, {"Mover", "430000002", "2", "CabCompras"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.opcion);
        Falla(c.tabla);
        // Estado has no purchase table, so CabCompras is added to the snapshot for the move case.
        const QStringList antes = Estado() << Textos("select Documento, Proveedor from CabCompras");
        // Each case gets a new, shown window, so visibility after the failure can be checked.
        THVARIOSFACTURACION v;
        v.show();
        PestanaCambioCodigos& p = Codigos(v, "430000001", 1);
        p.CCambiar->setCurrentIndex(p.CCambiar->findText(c.opcion));
        p.ECuentaDestino->setText(c.destino);
        p.ECodigoDestino->setText(c.numero);
        p.BComprobarClick();
        mensajes->limpia();
        p.BRealizarClick();
        EXPECT_EQ(Estado() << Textos("select Documento, Proveedor from CabCompras"), antes);
        // The messages were cleared after the check, so the error is the only message.
        ASSERT_EQ(mensajes->mensajes.size(), 1u);
        EXPECT_EQ(mensajes->mensajes.front().tipo, core::TipoMensaje::Error);
        EXPECT_TRUE(mensajes->textos().front().contains("Fallo de prueba"));
        // The window stays open with what was typed, for another try.
        EXPECT_TRUE(v.isVisible());
        EXPECT_EQ(p.ECuentaOrigen->text(), "430000001");
        EXPECT_EQ(p.ECuentaDestino->text(), c.destino);
        EXPECT_EQ(QString(DMFactu().CuentaBusqueda), "430000001");
        // The trigger is dropped so that the next case can create its own.
        empresa.ejecuta("drop trigger TrFallaPrueba");
    }
}

TEST_F(EmpresaCambiosCodigos, TecladoDelCambio) {
    Cuenta("430000001", 1);
    THVARIOSFACTURACION v;
    PestanaCambioCodigos& p = Codigos(v, "430000001", 1);
    v.show();
    QApplication::setActiveWindow(&v);

    // The account typed short is completed by its picture; a letter the picture lets through is
    // refused by the check, with the focus back on it.
    p.ECuentaDestino->setFocus();
    // "43a0.9" gets through the edit; only the check rejects the letter.
    QTest::keyClicks(p.ECuentaDestino, "43a0.9");
    QTest::keyClick(p.ECuentaDestino, Qt::Key_Return);
    // Return moves the focus on to the number edit.
    EXPECT_EQ(QApplication::focusWidget(), p.ECodigoDestino);
    QTest::keyClicks(p.ECodigoDestino, "9x");
    // The number edit refuses the 'x', keeping only "9".
    EXPECT_EQ(p.ECodigoDestino->text(), "9");
    QTest::mouseClick(p.BComprobar, Qt::LeftButton);
    // The account is rejected and the number accepted, each with its own message.
    EXPECT_EQ(mensajes->textos(),
              (QStringList{"Código Cuenta InCorrecto ...", "Código Comprobado, Ejecute Cambio ..."}));
    EXPECT_EQ(QApplication::focusWidget(), p.ECuentaDestino);
    EXPECT_FALSE(PestanaCambioCodigos::Aceptado(p.ECuentaDestino));

    p.ECuentaDestino->clear();
    QTest::keyClicks(p.ECuentaDestino, "430.9");
    QTest::keyClick(p.ECuentaDestino, Qt::Key_Return);
    // The '.' fills zeros so that the account reaches nine digits: "430.9" becomes 430000009.
    EXPECT_EQ(p.ECuentaDestino->text(), "430000009");
    QTest::mouseClick(p.BComprobar, Qt::LeftButton);
    mensajes->limpia();
    QTest::mouseClick(p.BRealizar, Qt::LeftButton);
    EXPECT_EQ(mensajes->textos(), QStringList{kSatisfactoria});
    // Both the account and the number changed, since both were accepted by the second check.
    EXPECT_EQ(Textos("select CodigoCuentas, Codigo from Cuentas where CodigoCuentas starting with '430'"),
              QStringList{"430000009|9"});

    // Esc closes the window with Cancel.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.result(), QDialog::Rejected);
}

TEST_F(EmpresaCambiosCodigos, CuentaSinNumeroOcultaLosNumeros) {
    Cuenta("629900001", 0);
    THVARIOSFACTURACION v;
    PestanaCambioCodigos& p = Codigos(v, "629900001", 0);
    v.show();
    // With number 0, both number edits are hidden, while the account destination stays visible.
    EXPECT_TRUE(p.ECodigoOrigen->isHidden());
    EXPECT_TRUE(p.ECodigoDestino->isHidden());
    EXPECT_FALSE(p.ECuentaDestino->isHidden());
}

TEST_F(EmpresaCambiosCodigos, MatriculaDelVehiculoYDeLasLineasDelPeriodo) {
    // Two vehicles and two sales lines with the origin plate, one in 2026 and one in 2025, so the
    // period filter of the change can be seen.
    empresa.ejecuta("insert into Vehiculo( CodigoFlota, Matricula ) values( 1, '1234ABC' )");
    empresa.ejecuta("insert into Vehiculo( CodigoFlota, Matricula ) values( 2, '9999ZZZ' )");
    empresa.ejecuta("insert into CabVentas( Documento, Periodo ) values( 1, '2026' )");
    empresa.ejecuta(
        "insert into LinVentas( Primario, Documento, Vehiculo, Periodo ) values( 1, 1, '1234ABC', '2026' )");
    empresa.ejecuta(
        "insert into LinVentas( Primario, Documento, Vehiculo, Periodo ) values( 2, 1, '1234ABC', '2025' )");
    const auto estado = [&] {
        return Textos("select CodigoFlota, Matricula from Vehiculo order by 1")
               << Textos("select Primario, Vehiculo from LinVentas order by 1");
    };
    THVARIOSFACTURACION v;
    v.Muestra(v.TabCambioMatricula);
    PestanaCambioMatricula& p = *v.TabCambioMatricula;
    p.EMatriculaOrigen->setText("1234ABC");

    p.EMatriculaDestino->setText("4321CBA");
    const QStringList antes = estado();
    // An unchecked destination changes nothing.
    p.BRealizarClick();
    EXPECT_EQ(estado(), antes);
    p.EMatriculaDestino->setText("9999ZZZ");
    // A plate already used by vehicle 2 is refused.
    p.BComprobarClick();
    EXPECT_EQ(mensajes->textos(), QStringList{"Código ya Existe ..."});
    p.BRealizarClick();
    EXPECT_EQ(estado(), antes);

    // A failure half-way leaves the vehicle as it was.
    p.EMatriculaDestino->setText("4321CBA");
    mensajes->limpia();
    p.BComprobarClick();
    EXPECT_EQ(mensajes->textos(), QStringList{"Matrícula Comprobado, Ejecute Cambio ..."});
    // The trigger fails the sales-line update, so the vehicle's new plate must be undone with it.
    Falla("LinVentas");
    p.BRealizarClick();
    EXPECT_EQ(estado(), antes);
    // The origin edit is only updated after a change succeeds.
    EXPECT_EQ(p.EMatriculaOrigen->text(), "1234ABC");
    empresa.ejecuta("drop trigger TrFallaPrueba");

    mensajes->limpia();
    // Acceptance survives the failed attempt, so "Realizar" works without a new check.
    p.BRealizarClick();
    EXPECT_EQ(mensajes->textos(), QStringList{kSatisfactoria});
    // Sales lines of other periods keep the old plate.
    EXPECT_EQ(estado(), (QStringList{"1|4321CBA", "2|9999ZZZ", "1|4321CBA", "2|1234ABC"}));
    EXPECT_EQ(p.EMatriculaOrigen->text(), "4321CBA");
    EXPECT_TRUE(p.EMatriculaDestino->text().isEmpty());
}

TEST_F(EmpresaCambiosCodigos, NuevosNumerosDeLasCuentasDeClientesYProveedores) {
    // The three accounts carry no number, and their names sort in a different order from their
    // codes.
    for (const auto& [cuenta, nombre] : {std::pair{"430000001", "ZETA"}, {"430000002", "ALFA"}, {"400000001", "PROV"}})
        pruebas::InsertaFila(empresa.db(), "Cuentas",
                             {{"CodigoCuentas", cuenta}, {"Denominacion", nombre}, {"Periodo", "2026"}});
    THVARIOSFACTURACION v;
    // Only the 430 accounts are listed, ordered by name: ALFA (430000002) comes before ZETA
    // (430000001).
    v.AbreCuentasClientes();
    v.show();
    QApplication::setActiveWindow(&v);
    PestanaCambiaCodigoVelmorg& p = *v.TabCambiaCodigoVelmorg;
    TIBDataGet& c = DMFactu().FCuentas;
    EXPECT_EQ(v.PVariosFacturacion->currentWidget(), &p);
    // The accounts dataset is expected to commit with commit-retaining, so posting keeps it open
    // on its row.
    EXPECT_EQ(c.TipoTransaccion, ttCommitRetaining);
    QStringList lista;
    for (c.first(); !c.eof(); c.next()) lista << c.fieldByName("CodigoCuentas").asString().trimmed();
    EXPECT_EQ(lista, (QStringList{"430000002", "430000001"}));

    // The number typed on a row is saved as it is posted, and the list comes back on that row.
    ASSERT_TRUE(c.locate("CodigoCuentas", fb::Value(QString("430000001"))));
    p.BCambioVelmorg->setFocus();
    // The first Return starts editing the focused row, the text is typed, and the second Return
    // posts it.
    const auto teclea = [](const QString& texto) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), texto);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    teclea("77");
    // Only 430000001 has CodigoP set, and it is 77.
    EXPECT_EQ(Textos("select CodigoCuentas, CodigoP from Cuentas where CodigoP is not null"),
              QStringList{"430000001|77"});
    EXPECT_EQ(c.fieldByName("CodigoCuentas").asString().trimmed(), "430000001");
    EXPECT_EQ(QString(DMFactu().CuentaBusqueda), "430000001");

    // What is not a number of up to six digits is refused where it was typed.
    mensajes->limpia();
    ASSERT_TRUE(c.locate("CodigoCuentas", fb::Value(QString("430000002"))));
    // "12A" is refused when posted, so the count of accounts with a number stays at 1.
    teclea("12A");
    EXPECT_EQ(mensajes->textos(), QStringList{"Código InCorrecto ..."});
    EXPECT_EQ(Textos("select count(*) from Cuentas where CodigoP is not null"), QStringList{"1"});
    // Esc drops the typing first, then closes the window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(v.isVisible());
    EXPECT_FALSE(p.BCambioVelmorg->Editando());
    // Valid codes are empty or up to six digits; seven digits, a letter or a sign fails.
    for (const char* codigo : {"", "1", "123456"}) EXPECT_TRUE(PestanaCambiaCodigoVelmorg::CodigoValido(codigo));
    for (const char* codigo : {"1234567", "12A", "-1"}) EXPECT_FALSE(PestanaCambiaCodigoVelmorg::CodigoValido(codigo));

    // The capture's result is not checked here.
    pruebas::Captura(v, "UtilidadesCambiaCodigoVelmorg");
    // Switching to suppliers reloads the list with only the 400 account.
    v.AbreCuentasProveedores();
    c.first();
    EXPECT_EQ(c.recordCount(), 1);
    EXPECT_EQ(c.fieldByName("CodigoCuentas").asString().trimmed(), "400000001");
    // With no editing pending, Esc now closes the window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(v.isVisible());
}

TEST_F(EmpresaCambiosCodigos, CapturaCambioCodigos) {
    Cuenta("430000001", 1);
    THVARIOSFACTURACION v;
    PestanaCambioCodigos& p = Codigos(v, "430000001", 1);
    p.ECuentaDestino->setText("430000009");
    p.ECodigoDestino->setText("9");
    // Only a non-empty capture is required; its content is not compared.
    EXPECT_FALSE(pruebas::Captura(v, "UtilidadesCambioCodigos").isEmpty());
    v.Muestra(v.TabCambioMatricula);
    v.TabCambioMatricula->EMatriculaOrigen->setText("1234ABC");
    EXPECT_FALSE(pruebas::Captura(v, "UtilidadesCambioMatricula").isEmpty());
}
