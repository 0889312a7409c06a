// New and edit from the search through the form registry: stand-in maintenance forms registered
// for the test see the caption, the code field and the shared dataset the search prepared, save
// or cancel, and the search then shows the record; an absent form is said and touches nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

#include "ClienteServidor/Facturacion/busqueda/RejillaBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProdu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "tests/ClienteServidor/Facturacion/busqueda/BusquedaPrueba.h"

namespace {

// A maintenance form of an area not built yet, as the search sees it: the children it names, and
// what it does once on screen (its result ends it).
class FormularioFalso : public QDialog {
public:
    // Each name in hijos becomes a child owned by the dialog, so the code under test can find it
    // with findChild by that object name; the widget kind is chosen from the name's first letter.
    FormularioFalso(QWidget* padre, const QStringList& hijos, std::function<int(FormularioFalso&)> alMostrar)
        : QDialog(padre), alMostrar_(std::move(alMostrar)) {
        for (const QString& h : hijos) {
            // A name starting with 'C' gets a combo box and any other name a line edit: "CTipoPro"
            // and "CProducto" become combos, while "ECodigo" and "EDenominacion" become line
            // edits.
            QWidget* w = h.startsWith(u'C') ? static_cast<QWidget*>(new QComboBox(this)) : new QLineEdit(this);
            w->setObjectName(h);
            // The three items give the code under test texts to select.
            // ElCompuestoNuevoSigueEnSusEscandallos then reads "Pn" back as the current text.
            if (auto* c = qobject_cast<QComboBox*>(w))
                c->addItems({QStringLiteral("No"), QStringLiteral("Si"), QStringLiteral("Pn")});
        }
    }

protected:
    // The callback is queued with a zero timer rather than run here, so it starts on a later turn
    // of the event loop, after the show has finished. Its return value goes to done, which closes
    // the dialog with that result.
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        QTimer::singleShot(0, this, [this] { done(alMostrar_(*this)); });
    }

private:
    // This callback is called once per show; it receives the dialog and gives back the result
    // code.
    std::function<int(FormularioFalso&)> alMostrar_;
};

// The article form offers the routine that detaches its marked fields.
class ArticuloFalso : public FormularioFalso {
    Q_OBJECT
public:
    using FormularioFalso::FormularioFalso;
    // Q_INVOKABLE makes the routine callable by name through Qt's meta-object system. That needs
    // the Q_OBJECT above and the moc file included at the end of this file.
    Q_INVOKABLE void DesconectaCamposMarcados() { desconectado = true; }
    // Starts false and only turns true through DesconectaCamposMarcados; the form's callback
    // copies it out for the test to check.
    bool desconectado = false;
};

// What the form found when it came on screen.
struct Visto {
    // Incremented by Mira, so it counts how many times a form that reports into this record was
    // shown; a count of 0 means no form came up.
    int veces = 0;
    QString titulo;
    bool codigoHabilitado = false;
    // Left as Inactive when no form was shown, so it can be told apart from an Insert or Edit
    // state.
    fb::DataSetState estado = fb::DataSetState::Inactive;
    QString clave;  // the key column of the shared dataset's row
};

// Each registration made by Falso is kept in registros_ and lives until the fixture ends or a test
// clears the vector between cases.
class EmpresaNuevosTest : public pruebas::ConBusqueda {
protected:
    // Registers the stand-in for the test.
    void Falso(const QString& clase, const QStringList& hijos, std::function<int(FormularioFalso&)> alMostrar) {
        // The factory captures hijos and alMostrar by value, so every form it creates gets its own
        // copies, even after the caller's arguments are gone.
        registros_.push_back(std::make_unique<RegistroFormularios::Temporal>(clase, [hijos, alMostrar](QWidget* p) {
            return new FormularioFalso(p, hijos, alMostrar);
        }));
    }
    // The stand-in that looks and then cancels its record.
    void Mirador(const QString& clase, const QString& codigo, TIBDataGet& d, const QString& clave, Visto& visto,
                 int resultado = QDialog::Rejected) {
        // An empty code name registers a form with no children, so codigoHabilitado stays false in
        // Mira.
        Falso(clase, codigo.isEmpty() ? QStringList() : QStringList{codigo},
              [&d, &visto, codigo, clave, resultado](FormularioFalso& f) {
                  Mira(f, codigo, d, clave, visto);
                  // A pending insert or edit is cancelled so the shared dataset is not left in
                  // Insert or Edit for the next case or check; the result code is still returned
                  // as given.
                  if (d.state() == fb::DataSetState::Insert || d.state() == fb::DataSetState::Edit) d.cancel();
                  return resultado;
              });
    }
    // Mira records what the form sees: its title, whether the named code child is enabled, the
    // dataset's state, and optionally the trimmed key column of the current row.
    static void Mira(QDialog& f, const QString& codigo, TIBDataGet& d, const QString& clave, Visto& visto) {
        ++visto.veces;
        visto.titulo = f.windowTitle();
        // With no code name, or no child by that name, the pointer is null and the enabled flag is
        // recorded as false.
        QWidget* c = codigo.isEmpty() ? nullptr : f.findChild<QWidget*>(codigo);
        visto.codigoHabilitado = c && c->isEnabled();
        visto.estado = d.state();
        // findField gives null for an empty or unknown column name, so callers that pass QString()
        // leave clave empty.
        if (const fb::Field* k = d.findField(clave)) visto.clave = k->asString().trimmed();
    }

    void Articulo(const QString& codigo, const QString& nombre, const QString& producto = QStringLiteral("No"),
                  int cliente = 0) {
        // The three-string arg fills %1 to %3, and the second arg fills %4 with the integer
        // unquoted. For example, ("NUEVOS01", "PRIMERO") gives values ('NUEVOS01', 'PRIMERO',
        // 'No', 'Si', 'No', 0).
        Ejecuta(QStringLiteral("insert into Articulos( CodigoArticulos, Denominacion, Producto, Visible, Obsoleto, "
                               "Cliente ) values ( '%1', '%2', '%3', 'Si', 'No', %4 )")
                    .arg(codigo, nombre, producto)
                    .arg(cliente));
        // The prices list the articles with a stock row of the working year.
        Ejecuta(QStringLiteral("update or insert into Stocks( CodigoStocks, Periodo ) values ( '%1', '%2' ) "
                               "matching ( CodigoStocks, Periodo )")
                    .arg(codigo, TAp().Periodo));
    }

    std::vector<std::unique_ptr<RegistroFormularios::Temporal>> registros_;
};

// The callback fills the record the search put in Insert and saves it with Graba. The search is
// then expected to show 9901 in the box, in the code field, first in the grid, and with the
// customers' grid focused.
TEST_F(EmpresaNuevosTest, ElClienteNuevoQuedaEnLaCajaYEnLaRejilla) {
    Visto visto;
    Falso(QStringLiteral("THCLIENTES"), {QStringLiteral("ECodigo"), QStringLiteral("ECodigoContable")},
          [&visto](FormularioFalso& f) {
              TIBDataGet& c = DMFactu().FCuentas;
              // The state and code field are recorded before the fields are written, so estado
              // reflects what the search prepared.
              Mira(f, QStringLiteral("ECodigo"), c, QStringLiteral("Codigo"), visto);
              c.fieldByName(QStringLiteral("Codigo")).setInteger(9901);
              c.fieldByName(QStringLiteral("CodigoCuentas")).setString(QStringLiteral("430009901"));
              c.fieldByName(QStringLiteral("Denominacion")).setString(QStringLiteral("CLIENTE DESDE LA BUSQUEDA"));
              c.fieldByName(QStringLiteral("TipoCuenta")).setString(QStringLiteral("CLI"));
              c.fieldByName(QStringLiteral("Visible")).setString(QStringLiteral("Si"));
              c.Graba();
              // With ClienteBusqueda set to the new code, the test expects the box to hold "9901"
              // afterwards.
              DMFactu().ClienteBusqueda = 9901;
              return int(QDialog::Accepted);
          });
    THBUSCARGENERAL& v = Abre(0);
    // Earlier messages are cleared so the empty check below only covers what FBNuevoClick raised.
    mensajes->limpia();
    v.FBNuevoClick();

    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join(u'|').toStdString();
    EXPECT_EQ(visto.veces, 1);
    // The customers' caption goes through MontaTitulo, whereas the vehicle's caption in the next
    // test is expected as the raw text.
    EXPECT_EQ(visto.titulo, DMFactu().MontaTitulo(QStringLiteral("Altas Clientes")));
    EXPECT_TRUE(visto.codigoHabilitado);
    EXPECT_EQ(visto.estado, fb::DataSetState::Insert);
    EXPECT_EQ(v.EBuscar->text(), QStringLiteral("9901"));
    EXPECT_EQ(v.TextoCampo(), QStringLiteral("Código"));
    ASSERT_FALSE(Columna(QStringLiteral("Codigo")).isEmpty());
    EXPECT_EQ(Columna(QStringLiteral("Codigo")).first(), QStringLiteral("9901"));
    EXPECT_EQ(v.focusWidget(), v.Rejilla(QStringLiteral("BClientes")));
}

TEST_F(EmpresaNuevosTest, ElVehiculoCanceladoNoTocaLaCaja) {
    Visto visto;
    Mirador(QStringLiteral("THVEHICULO"), QStringLiteral("EMatricula"), DMTablas().FVehiculo,
            QStringLiteral("CodigoFlota"), visto);
    THBUSCARGENERAL& v = Abre(37);
    v.EBuscar->setText(QStringLiteral("1234-ABC"));
    // The plate is set to a value other than the box's text, so a cancelled form that wrongly
    // copied it into the box would fail the last check.
    DMFactu().MatriculaBusqueda = QStringLiteral("9999-ZZZ");
    mensajes->limpia();
    v.FBNuevoClick();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join(u'|').toStdString();
    EXPECT_EQ(visto.veces, 1);
    EXPECT_EQ(visto.titulo, QStringLiteral("Altas Vehiculos"));  // its own caption, not a window title
    EXPECT_TRUE(visto.codigoHabilitado);
    EXPECT_EQ(visto.estado, fb::DataSetState::Insert);
    EXPECT_EQ(v.EBuscar->text(), QStringLiteral("1234-ABC"));
}

// Every new-record routine on the company: its placeholder opens (the server takes every line),
// the row is added, the form gets its caption and its code field enabled; cancelled, the search
// goes on without a word.
TEST_F(EmpresaNuevosTest, CadaAltaPreparaSuConjuntoYSuFormulario) {
    // This builds the expected caption the same way the customer tests do, so each case states
    // only the base text.
    const auto titulo = [](const char* t) { return DMFactu().MontaTitulo(QString::fromUtf8(t)); };
    struct Caso {
        quint8 tipo;
        const char* clase;
        const char* codigo;
        // The dataset is reached through a function, so the data module is looked up when each
        // case runs, not when the table is built.
        std::function<TIBDataGet&()> conjunto;
        QString titulo;
        fb::DataSetState estado;
    };
    const auto ins = fb::DataSetState::Insert;
    const std::vector<Caso> casos = {
        {0, "THCLIENTES", "ECodigo", []() -> TIBDataGet& { return DMFactu().FCuentas; }, titulo("Altas Clientes"), ins},
        {3, "THPROVEEDORES", "ECodigo", []() -> TIBDataGet& { return DMFactu().FCuentas; }, titulo("Altas Proveedores"),
         ins},
        {2, "THARTICULOS", "ECodigo", []() -> TIBDataGet& { return DMFactu().FArticulos; }, titulo("Altas Articulos"),
         ins},
        {1, "THFORMASDEPAGO", "ECodigo", []() -> TIBDataGet& { return DMTablas().FFormasPago; },
         titulo("Altas Formas de Pago"), ins},
        {10, "THREPRESENTANTES", "ECodigo", []() -> TIBDataGet& { return DMTablas().FRepresentantes; },
         titulo("Altas Representantes"), ins},
        {23, "THAGENCIASTTE", "ECodigo", []() -> TIBDataGet& { return DMTablas().FAgenciasTte; },
         titulo("Altas AgenciasTTe"), ins},
        {32, "THFORMATO", "ECodigo", []() -> TIBDataGet& { return DMVistas().VFormato; }, titulo("Altas Formatos"),
         ins},
        {33, "THCALIDAD", "ECodigo", []() -> TIBDataGet& { return DMVistas().VCalidad; }, titulo("Altas Calidad"), ins},
        {34, "THCOLOR", "ECodigo", []() -> TIBDataGet& { return DMVistas().VColor; }, titulo("Altas Colores"), ins},
        {19, "THMREFERENCIASCLIENTES", "ECodigo", []() -> TIBDataGet& { return DMTablas().FReferenciasClientes; },
         QString(), ins},
        {51, "THCLINICAS", "ECodigo", []() -> TIBDataGet& { return DMKestrima().VClinica; },
         QStringLiteral("Altas Clinicas"), ins},
        {52, "THDOCTORES", "ECodigo", []() -> TIBDataGet& { return DMKestrima().VDoctor; },
         QStringLiteral("Altas Doctor"), ins},
        {54, "THMATERIALES", "ECodigo", []() -> TIBDataGet& { return DMKestrima().VMaterial; },
         QStringLiteral("Altas Materiales"), ins},
        {8, "THCUENTAS", "ECodigo", []() -> TIBDataGet& { return DMVistas().VCuentas; },
         QStringLiteral("Altas Cuentas"), ins},
        {37, "THVEHICULO", "EMatricula", []() -> TIBDataGet& { return DMTablas().FVehiculo; },
         QStringLiteral("Altas Vehiculos"), ins},
        {71, "THCHICOS", "", []() -> TIBDataGet& { return DMTablas().FChicos; }, QStringLiteral("Altas Chicos"), ins},
        {78, "THFORMATOPRO", "", []() -> TIBDataGet& { return DMProdu().FFormatosPro; },
         QStringLiteral("Altas FormatosPro"), ins},
        {41, "THGASTOSAUTONOMOS", "", []() -> TIBDataGet& { return DMConta().FGastosAutonomos; },
         QStringLiteral("Altas Gastos Autonomos"), ins},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clase);
        Visto visto;
        // The previous case's registration is dropped before this case registers its own form.
        registros_.clear();
        // QString() as the key column leaves clave empty, since these cases only check the
        // caption, state and code field.
        Mirador(QString::fromLatin1(c.clase), QString::fromLatin1(c.codigo), c.conjunto(), QString(), visto);
        THBUSCARGENERAL& v = Abre(c.tipo);
        mensajes->limpia();
        v.FBNuevoClick();
        EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join(u'|').toStdString();
        EXPECT_EQ(visto.veces, 1);
        // A null title, as for kind 19, skips the caption check. QString() is null, while an empty
        // literal would not be.
        if (!c.titulo.isNull()) {
            EXPECT_EQ(visto.titulo, c.titulo);
        }
        EXPECT_EQ(visto.estado, c.estado);
        // A non-empty code name expects the field enabled: "ECodigo" expects true. The three cases
        // with "" have no child and expect false.
        EXPECT_EQ(visto.codigoHabilitado, *c.codigo != 0);
    }
}

TEST_F(EmpresaNuevosTest, ElArticuloEditadoDesdePreciosSigueEnPrecios) {
    Articulo(QStringLiteral("NUEVOS01"), QStringLiteral("PRIMERO"));
    Articulo(QStringLiteral("NUEVOS02"), QStringLiteral("SEGUNDO"));
    Visto visto;
    // This holds TipoLlamada as it was while the form was on screen, to compare with the value
    // restored afterwards.
    quint8 llamada = 0;
    Falso(QStringLiteral("THARTICULOS"), {QStringLiteral("ECodigo")}, [&](FormularioFalso& f) {
        Mira(f, QStringLiteral("ECodigo"), DMFactu().FArticulos, QStringLiteral("CodigoArticulos"), visto);
        llamada = DMFactu().TipoLlamada;
        DMFactu().FArticulos.cancel();
        return int(QDialog::Accepted);
    });
    DMFactu().CodigoBusqueda = QStringLiteral("NUEVOS");
    // A known value set before opening lets the test check that it is restored to 7 after the
    // edit, while the form saw 2.
    DMFactu().TipoLlamada = 7;
    THBUSCARGENERAL& v = Abre(26);
    TIBDataGet& precios = v.Conjunto(QStringLiteral("XArticulosPrecios"));
    ASSERT_TRUE(precios.active());
    // The prices dataset is moved to the second article, so the edit must target NUEVOS02 and not
    // the first row, NUEVOS01.
    ASSERT_TRUE(precios.locate(QStringLiteral("CodigoArticulos"), fb::Value(QStringLiteral("NUEVOS02"))));
    mensajes->limpia();
    v.FBEditarClick();

    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join(u'|').toStdString();
    EXPECT_EQ(visto.clave, QStringLiteral("NUEVOS02"));
    EXPECT_EQ(visto.estado, fb::DataSetState::Edit);
    EXPECT_FALSE(visto.codigoHabilitado);
    EXPECT_EQ(visto.titulo, DMFactu().MontaTitulo(QStringLiteral("Modificación Articulos")));
    EXPECT_EQ(llamada, 2);
    EXPECT_EQ(DMFactu().TipoLlamada, 7);  // given back
    EXPECT_EQ(DMFactu().TipoBusqueda, 26);
    EXPECT_EQ(v.EBuscar->text(), QStringLiteral("NUEVOS02"));
    EXPECT_EQ(v.TextoCampo(), QStringLiteral("Código"));
    EXPECT_EQ(v.focusWidget(), v.Rejilla(QStringLiteral("BArticulosPrecios")));
}

// The composed and production kinds edit the article of the row chosen in their grid, not the
// first article by code.
TEST_F(EmpresaNuevosTest, ElCompuestoEditadoEsElElegido) {
    Ejecuta(
        QStringLiteral("insert into Cuentas( Codigo, CodigoCuentas, Denominacion, TipoCuenta, Visible ) "
                       "values ( 9902, '430009902', 'CLIENTE DE MOLDES', 'CLI', 'Si' )"));
    // All three articles belong to customer 9902, inserted just above; the third is marked "Pn"
    // instead of "Si".
    Articulo(QStringLiteral("0COMP01"), QStringLiteral("COMPUESTO UNO"), QStringLiteral("Si"), 9902);
    Articulo(QStringLiteral("0COMP02"), QStringLiteral("COMPUESTO DOS"), QStringLiteral("Si"), 9902);
    Articulo(QStringLiteral("0COMP03"), QStringLiteral("COMPUESTO TRES"), QStringLiteral("Pn"), 9902);
    const struct {
        quint8 tipo;
        const char* conjunto;
        const char* elegido;
    } casos[] = {{29, "XArticulos", "0COMP02"}, {76, "XProductoPro", "0COMP02"}, {89, "XProductoPro", "0COMP03"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.tipo));
        Visto visto;
        registros_.clear();
        // The form is registered again each case with an accepted result, and cancels the edit
        // itself through Mirador.
        Mirador(QStringLiteral("THARTICULOS"), QStringLiteral("ECodigo"), DMFactu().FArticulos,
                QStringLiteral("CodigoArticulos"), visto, QDialog::Accepted);
        THBUSCARGENERAL& v = Abre(c.tipo);
        Busca(QString(), QStringLiteral("COMPUESTO"));
        TIBDataGet& x = v.Conjunto(QString::fromLatin1(c.conjunto));
        ASSERT_TRUE(x.active());
        // Locating a row other than the first in that kind's dataset is what distinguishes the
        // chosen article from the first by code.
        ASSERT_TRUE(x.locate(QStringLiteral("CodigoArticulos"), fb::Value(QString::fromLatin1(c.elegido))));
        mensajes->limpia();
        v.FBEditarClick();
        EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join(u'|').toStdString();
        EXPECT_EQ(visto.clave, QString::fromLatin1(c.elegido));
        EXPECT_EQ(visto.estado, fb::DataSetState::Edit);
        EXPECT_EQ(DMFactu().TipoBusqueda, c.tipo);
        EXPECT_EQ(v.EBuscar->text(), QString::fromLatin1(c.elegido));
    }
}

// A composed article: the article form told it is one (kind combo hidden, product chosen, marked
// fields detached), then, confirmed, the bills of materials of the new article; the kind and the
// call are given back and the box holds the new code.
TEST_F(EmpresaNuevosTest, ElCompuestoNuevoSigueEnSusEscandallos) {
    bool tipoOculto = false, desconectado = false;
    QString producto;
    quint8 llamada = 0;
    // This registers an ArticuloFalso directly, because Falso only builds a plain FormularioFalso,
    // which lacks DesconectaCamposMarcados.
    registros_.push_back(
        std::make_unique<RegistroFormularios::Temporal>(QStringLiteral("THARTICULOS"), [&](QWidget* p) {
            auto* a =
                new ArticuloFalso(p,
                                  {QStringLiteral("ECodigo"), QStringLiteral("CTipoPro"), QStringLiteral("CProducto")},
                                  [&](FormularioFalso& f) {
                                      tipoOculto = f.findChild<QWidget*>(QStringLiteral("CTipoPro"))->isHidden();
                                      producto = f.findChild<QComboBox*>(QStringLiteral("CProducto"))->currentText();
                                      desconectado = static_cast<ArticuloFalso&>(f).desconectado;
                                      llamada = DMFactu().TipoLlamada;
                                      DMFactu().FArticulos.cancel();
                                      // The new code is set after cancelling. The
                                      // bills-of-materials form must see it as CompuestoBusqueda,
                                      // and the box must hold it at the end.
                                      DMFactu().CodigoBusqueda = QStringLiteral("0COMPNUEVO");
                                      return int(QDialog::Accepted);
                                  });
            return a;
        }));
    Visto escandallos;
    QString enfocado;
    QString compuesto;
    quint8 escandallo = 0;
    // The second form runs after the article form is accepted and the queued Ok answers the
    // confirmation. It records its title, its focused child and the two values it was handed.
    Falso(QStringLiteral("THESCANDALLOS"), {QStringLiteral("BEscandallos")}, [&](FormularioFalso& f) {
        escandallos.titulo = f.windowTitle();
        enfocado = f.focusWidget() ? f.focusWidget()->objectName() : QString();
        compuesto = DMFactu().CompuestoBusqueda;
        escandallo = DMFactu().EscandalloBusqueda;
        return int(QDialog::Accepted);
    });
    DMFactu().TipoLlamada = 7;
    THBUSCARGENERAL& v = Abre(89);
    mensajes->limpia();
    // One Ok answer is queued for the single confirmation, whose text is checked as the only
    // message.
    mensajes->respuestas = {core::Respuesta::Ok};
    v.FBNuevoClick();
    EXPECT_EQ(mensajes->textos(), QStringList({QStringLiteral("Pantalla Escandallos ...")}));
    EXPECT_TRUE(tipoOculto);
    EXPECT_EQ(producto, QStringLiteral("Pn"));
    EXPECT_TRUE(desconectado);
    EXPECT_EQ(llamada, 29);
    EXPECT_EQ(escandallos.titulo, QStringLiteral("Manteminimiento Escandallos ..."));
    EXPECT_EQ(enfocado, QStringLiteral("BEscandallos"));
    EXPECT_EQ(compuesto, QStringLiteral("0COMPNUEVO"));
    EXPECT_EQ(escandallo, 1);
    EXPECT_EQ(DMFactu().TipoLlamada, 7);
    EXPECT_EQ(DMFactu().TipoBusqueda, 89);
    EXPECT_EQ(v.EBuscar->text(), QStringLiteral("0COMPNUEVO"));
    EXPECT_EQ(v.CampoActual(), 0);
}

// A new account of a customer goes on to the customer's own form on that account; the box then
// holds the account.
TEST_F(EmpresaNuevosTest, LaCuentaNuevaDeUnClienteSigueEnSuFicha) {
    Visto cuenta, cliente;
    Falso(QStringLiteral("THCUENTAS"), {QStringLiteral("ECodigo")}, [&](FormularioFalso& f) {
        // The account form records only its caption, state and code field, so no key column is
        // passed.
        Mira(f, QStringLiteral("ECodigo"), DMVistas().VCuentas, QString(), cuenta);
        DMVistas().VCuentas.cancel();
        // The customer row is inserted while the account form is open, so the customer form that
        // follows can be placed on 9903 in edit.
        Ejecuta(
            QStringLiteral("insert into Cuentas( Codigo, CodigoCuentas, Denominacion, TipoCuenta, Visible ) "
                           "values ( 9903, '430009903', 'CLIENTE DE LA CUENTA', 'CLI', 'Si' )"));
        DMFactu().CuentaBusqueda = QStringLiteral("430009903");
        return int(QDialog::Accepted);
    });
    // The customer form watches ECodigoContable, which must come up disabled because it is opened
    // to edit, not to create.
    Mirador(QStringLiteral("THCLIENTES"), QStringLiteral("ECodigoContable"), DMFactu().FCuentas,
            QStringLiteral("Codigo"), cliente, QDialog::Accepted);
    THBUSCARGENERAL& v = Abre(8);
    mensajes->limpia();
    v.FBNuevoClick();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join(u'|').toStdString();
    EXPECT_EQ(cuenta.titulo, QStringLiteral("Altas Cuentas"));
    EXPECT_EQ(cuenta.estado, fb::DataSetState::Insert);
    EXPECT_TRUE(cuenta.codigoHabilitado);
    EXPECT_EQ(cliente.veces, 1);
    EXPECT_EQ(cliente.clave, QStringLiteral("9903"));
    EXPECT_EQ(cliente.estado, fb::DataSetState::Edit);
    EXPECT_FALSE(cliente.codigoHabilitado);  // the ledger account is not changed on an edit
    EXPECT_EQ(cliente.titulo, DMFactu().MontaTitulo(QStringLiteral("Modificación Clientes")));
    EXPECT_EQ(v.EBuscar->text(), QStringLiteral("430009903"));
    EXPECT_EQ(v.CampoActual(), 1);
}

// The new patient's form starts with the name typed in the search box.
TEST_F(EmpresaNuevosTest, ElPacienteNuevoTraeElNombreBuscado) {
    QString nombre;
    Falso(QStringLiteral("THPACIENTES"), {QStringLiteral("ECodigo"), QStringLiteral("EDenominacion")},
          [&](FormularioFalso& f) {
              nombre = f.findChild<QLineEdit*>(QStringLiteral("EDenominacion"))->text();
              DMKestrima().VPaciente.cancel();
              return int(QDialog::Rejected);
          });
    THBUSCARGENERAL& v = Abre(50);
    // The name is typed in the box before the click; the patient form must find it in its
    // EDenominacion line edit.
    v.EBuscar->setText(QStringLiteral("GARCÍA PÉREZ"));
    // The box is expected to show this code afterwards, even though the form was rejected.
    DMKestrima().PacienteBusqueda = QStringLiteral("P0001");
    v.FBNuevoClick();
    EXPECT_EQ(nombre, QStringLiteral("GARCÍA PÉREZ"));
    EXPECT_EQ(v.EBuscar->text(), QStringLiteral("P0001"));  // cancelled, the search still runs
    EXPECT_EQ(v.CampoActual(), 1);
}

// A form not built yet: the message, and the shared dataset as it was (closed, or open and not
// left in insert or edit).
TEST_F(EmpresaNuevosTest, UnFormularioAusenteSoloSeDice) {
    // The test relies on no registration for this class, since the fixture's registrations start
    // empty.
    ASSERT_FALSE(RegistroFormularios::instancia().Existe(QStringLiteral("THFORMASDEPAGO")));
    TIBDataGet& d = DMTablas().FFormasPago;
    THBUSCARGENERAL& v = Abre(1);
    const QString aviso = RegistroFormularios::TextoNoDisponible(QStringLiteral("THFORMASDEPAGO"));
    // The first pass runs with the dataset closed and the second after Abre opened it; each pass
    // expects the dataset state and box unchanged.
    for (bool abierto : {false, true}) {
        SCOPED_TRACE(abierto);
        if (abierto) d.Abre();
        ASSERT_EQ(d.active(), abierto);
        // The box text is captured before the clicks so it can be compared after them.
        const QString texto = v.EBuscar->text();
        mensajes->limpia();
        v.FBNuevoClick();
        v.FBEditarClick();
        // New and edit each raise the same notice once, giving two equal texts.
        EXPECT_EQ(mensajes->textos(), QStringList({aviso, aviso}));
        EXPECT_EQ(d.state(), abierto ? fb::DataSetState::Browse : fb::DataSetState::Inactive);
        EXPECT_EQ(v.EBuscar->text(), texto);
    }
}

// Kinds without a routine do nothing; Observar does nothing; FBVer edits.
TEST_F(EmpresaNuevosTest, SinRutinaNadaYVerEdita) {
    Visto visto;
    Mirador(QStringLiteral("THFORMASDEPAGO"), QStringLiteral("ECodigo"), DMTablas().FFormasPago,
            QStringLiteral("CodigoFormasPago"), visto);
    // Forms for other classes report into the same record, so any form shown for kind 5 would
    // raise veces above 0.
    for (const char* clase : {"THCLIENTES", "THARTICULOS", "THPROVEEDORES"})
        Mirador(QString::fromLatin1(clase), QStringLiteral("ECodigo"), DMFactu().FCuentas, QString(), visto);
    THBUSCARGENERAL& s = Abre(5);
    s.FBNuevoClick();
    s.FBEditarClick();
    EXPECT_EQ(visto.veces, 0);

    Ejecuta(
        QStringLiteral("insert into FormasPago( CodigoFormasPago, Denominacion ) values ( 901, 'CONTADO NUEVOS' )"));
    THBUSCARGENERAL& v = Abre(1);
    Busca(QStringLiteral("Código"), QStringLiteral("901"));
    // When no action named Observar exists the call is skipped; either way no form may be shown.
    if (QAction* observar = v.findChild<QAction*>(QStringLiteral("Observar"))) observar->trigger();
    EXPECT_EQ(visto.veces, 0);
    v.FBVer->click();
    EXPECT_EQ(visto.veces, 1);
    EXPECT_EQ(visto.estado, fb::DataSetState::Edit);
    EXPECT_EQ(visto.clave, QStringLiteral("901"));
    EXPECT_FALSE(visto.codigoHabilitado);
    // The caption is expected as "Modificacion" without the accent, unlike the customers' and
    // articles' "Modificación".
    EXPECT_EQ(visto.titulo, DMFactu().MontaTitulo(QStringLiteral("Modificacion Formas de Pago")));
    EXPECT_EQ(v.EBuscar->text(), QStringLiteral("901"));
    EXPECT_EQ(v.TextoCampo(), QStringLiteral("Código"));
}

}  // namespace

#include "EmpresaNuevosTest.moc"
