// The nine code-table cards on a copy of the template company, opened by class name as their
// callers do: one table of cases per member (the code proposed or its shape refused, a code in use
// refused, the save's checks in order, a save), then what only some members have: tile code
// shapes and caption, model lengths, the warehouse's account and folder, the zones' routes, a
// cleared name on a change, Escape, and the pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/tables/FichasEnteras.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "ClienteServidor/Facturacion/tables/THALMACENES.h"
#include "ClienteServidor/Facturacion/tables/THAZULEJOCODIGO.h"
#include "ClienteServidor/Facturacion/tables/THMODELO.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/ClienteServidor/Facturacion/tables/FichaFamiliaPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using Estado = fb::DataSetState;
using core::TipoMensaje;

// Each member describes one code-table card: how to reach its dataset, how to seed and empty its
// table, and what its messages and handover look like.
struct Miembro {
    const char* clase;
    TIBDataGet& (*conjunto)();
    const char* select;  // the dataset's statement, before its condition
    const char* clave;
    const char* nombre;
    const char* vacia;               // empties the table
    // For example, the Divisas member's siembra(3) gives "insert into Divisas( CodigoDivisas,
    // Denominacion ) values( 3, 'NOMBRE 3' )".
    QString (*siembra)(int codigo);  // a row with a name, as SQL
    // True when the card proposes a numeric code on its own. False for text codes, which are kept
    // as typed.
    bool entero;
    const char* duplicado;        // the code in use's message
    QStringList validaciones;     // the save's checks, in order
    // The handover is a function so it is read after the save, not when the table is built.
    QString (*intercambio)();     // where the saved code is left; null: nowhere
    const char* extra = nullptr;  // a column the save needs besides the name
    const char* valorExtra = nullptr;
};

// The integer handed over, as text, so it compares with "7" the same way as the text handovers.
QString Entero() { return QString::number(DMFactu().EnteroBusqueda); }

QString Fila(const char* tabla, const char* clave, int codigo) {
    // The code is placed unquoted, so this suits numeric keys and Articulos' text key alike.
    return QString("insert into %1( %2, Denominacion ) values( %3, 'NOMBRE %3' )")
        .arg(QLatin1String(tabla), QLatin1String(clave))
        .arg(codigo);
}
// Formats, colours and qualities share the Azulejo table and are told apart by Tipo. Primario
// comes from GeAzulejo, and the code is stored as quoted text.
QString Azulejo(const char* tipo, int codigo) {
    return QString(
               "insert into Azulejo( Primario, Codigo, Denominacion, Tipo ) "
               "values( gen_id( GeAzulejo, 1 ), '%1', 'NOMBRE %1', '%2' )")
        .arg(codigo)
        .arg(QLatin1String(tipo));
}

const std::vector<Miembro>& Miembros() {
    // The vector is static, so the references that ValuesIn and DeClase hand out stay valid for
    // the whole run.
    static const std::vector<Miembro> m = {
        {"THALMACENES",
         []() -> TIBDataGet& { return DMTablas().FAlmacenes; },
         "Select * From Almacenes",
         "CodigoAlmacenes",
         "Denominacion",
         "delete from Almacenes",
         [](int c) { return Fila("Almacenes", "CodigoAlmacenes", c); },
         true,
         "Almacen ya Existe ...",
         {"Nombre Almacen InCorrecto ...", "Código Almacenes InCorrecto ...",
          "Código Cuenta TPV Incorrecto, Mayor 430 ..."},
         nullptr,
         "CuentaTPV",
         "430000001"},
        {"THAGENCIASTTE",
         []() -> TIBDataGet& { return DMTablas().FAgenciasTte; },
         "Select * From AgenciasTTe",
         "CodigoAgenciasTTe",
         "Denominacion",
         "delete from AgenciasTTe",
         [](int c) { return Fila("AgenciasTTe", "CodigoAgenciasTTe", c); },
         true,
         "AgenciasTTe ya Existe ...",
         {"Nombre Agencia TTe InCorrecto ...", "Código Agencia TTe. InCorrecto ..."},
         nullptr},
        {"THDIVISAS",
         []() -> TIBDataGet& { return DMTablas().FDivisas; },
         "Select * From Divisas",
         "CodigoDivisas",
         "Denominacion",
         "delete from Divisas",
         [](int c) { return Fila("Divisas", "CodigoDivisas", c); },
         true,
         "Codigo Divisa ya Existe ...",
         {"Nombre Divisa InCorrecto ...", "Código Divisa InCorrecto ..."},
         Entero},
        {"THZONAVENTA",
         []() -> TIBDataGet& { return DMTablas().FZonasVenta; },
         "Select * From ZonasVenta",
         "CodigoZonasVentas",
         "Denominacion",
         "delete from ZonasVenta",
         [](int c) { return Fila("ZonasVenta", "CodigoZonasVentas", c); },
         true,
         "Codigo ZonaVenta ya Existe ...",
         {"Nombre Zona Venta InCorrecto ...", "Código Zona Venta InCorrecto ..."},
         Entero},
        {"THCENTROCOSTE",
         []() -> TIBDataGet& { return DMTablas().FCentrosCoste; },
         "Select * From CentrosCoste",
         "CodigoCentrosCoste",
         "Denominacion",
         "delete from CentrosCoste",
         [](int c) { return Fila("CentrosCoste", "CodigoCentrosCoste", c); },
         true,
         "Centro Coste ya Existe ...",
         {"Nombre Centro Coste InCorrecto ...", "Código Centro Coste InCorrecto ..."},
         Entero},
        {"THFORMATO",
         []() -> TIBDataGet& { return DMVistas().VFormato; },
         "Select * From VFormato",
         "Codigo",
         "Formato",
         "delete from Azulejo",
         [](int c) { return Azulejo("FOR", c); },
         false,
         "Formato ya Existe ...",
         {"Nombre Formato InCorrecto ...", "Código Formato InCorrecto ..."},
         [] { return QString(DMFactu().FormatoBusqueda); }},
        {"THCOLOR",
         []() -> TIBDataGet& { return DMVistas().VColor; },
         "Select * From VColor",
         "Codigo",
         "Color",
         "delete from Azulejo",
         [](int c) { return Azulejo("COL", c); },
         false,
         "Color ya Existe ...",
         {"Nombre Color InCorrecto ...", "Código Color InCorrecto ..."},
         [] { return QString(DMFactu().ColorBusqueda); }},
        {"THCALIDAD",
         []() -> TIBDataGet& { return DMVistas().VCalidad; },
         "Select * From VCalidad",
         "Codigo",
         "Calidad",
         "delete from Azulejo",
         [](int c) { return Azulejo("CAL", c); },
         false,
         "Calidad ya Existe ...",
         {"Nombre Calidad InCorrecto ...", "Código Calidad InCorrecto ..."},
         [] { return QString(DMFactu().CalidadBusqueda); }},
        {"THMODELO",
         []() -> TIBDataGet& { return DMVistas().VModelo; },
         "select CodigoArticulos, Denominacion from Articulos",
         "CodigoArticulos",
         "Denominacion",
         "delete from Articulos",
         [](int c) { return Fila("Articulos", "CodigoArticulos", c); },
         false,
         "Modelo ya Existe ...",
         {"Nombre Modelo InCorrecto ...", "Código Modelo InCorrecto ..."},
         [] { return QString(DMFactu().ModeloBusqueda); }},
    };
    return m;
}

// THALMACENES is the only member with a third check, the TPV account, and an extra column to fill.
// The three tile members all empty the whole Azulejo table.
class EmpresaFichasCodigos : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // The cards are registered so RegistroFormularios can create them by class name.
        RegistraFichasCodigos();
        // No article root is set by default, so model codes have no fixed length unless a test
        // sets one.
        TAp().RaizArticulo = 0;
    }
    void TearDown() override {
        ficha.reset();
        ConModulosEmpresa::TearDown();
    }

    // The card as its callers open it: a new row appended, or the row read again and put in edit.
    template <class T = FichaFamilia>
    T& Abre(const Miembro& m, bool alta, const QString& codigo = QString()) {
        // The previous card goes before its dataset is closed and reopened under it.
        ficha.reset();
        TIBDataGet& d = m.conjunto();
        d.close();
        // A fresh transaction sees the rows the test wrote (the views' transactions are snapshots).
        if (d.transaction()->active()) d.transaction()->rollback();
        // For example, opening Divisas code 7 for a change gives "Select * From Divisas" plus
        // "where CodigoDivisas = :InCodigo". A new row uses "is null" and opens empty.
        d.selectSql = {m.select, QString("where ") + m.clave + (alta ? " is null" : " = :InCodigo")};
        // The parameter is set as text for every member, numeric keys included.
        if (!alta) d.param("InCodigo").setString(codigo);
        ficha = pruebas::AbreFichaFamilia(d, alta, m.clase);
        // The code can be typed only on a new row.
        ficha->ECodigo->setEnabled(alta);
        // Messages raised while opening the card are dropped.
        mensajes->limpia();
        // T must be the card's real class, or the cast gives null.
        return *qobject_cast<T*>(ficha.get());
    }
    // Leaving the code field.
    void SaleCodigo() { ficha->ECodigo->OnExit(ficha->ECodigo); }
    void Pon(const Miembro& m, const char* campo, const QString& valor) {
        m.conjunto().fieldByName(campo).setString(valor);
    }
    // The key as the card shows it and as the row holds it.
    QString Clave(const Miembro& m) { return m.conjunto().fieldByName(m.clave).asString(); }

    std::unique_ptr<FichaFamilia> ficha;
};

class EmpresaFichasCodigosMiembro : public EmpresaFichasCodigos, public ::testing::WithParamInterface<Miembro> {};

TEST_P(EmpresaFichasCodigosMiembro, CodigoDuplicadoValidacionesYGrabacion) {
    const Miembro& m = GetParam();
    // Each member starts from an empty table.
    empresa.ejecuta(m.vacia);

    // The code proposed on an empty table, and after 1, 2 and 5 (text codes: never proposed).
    Abre(m, true);
    // With no rows, a numeric member replaces 0 with 1. A text member leaves 0.
    Pon(m, m.clave, "0");
    SaleCodigo();
    if (m.entero) {
        EXPECT_EQ(Clave(m), "1");
        EXPECT_EQ(ficha->ECodigo->text(), "1");
        EXPECT_TRUE(mensajes->mensajes.empty());
    } else {
        EXPECT_EQ(Clave(m), "0");
    }
    // After seeding 1, 2 and 5, the proposal is 6, one past the highest code, not the first gap at
    // 3.
    for (int c : {1, 2, 5}) empresa.ejecuta(m.siembra(c));
    if (m.entero) {
        Abre(m, true);
        Pon(m, m.clave, "");
        SaleCodigo();
        EXPECT_EQ(Clave(m), "6");
    }

    // A code in use is refused on leaving the field, and the focus goes back to it.
    Abre(m, true);
    Pon(m, m.clave, "2");
    SaleCodigo();
    // Exactly one error is expected, and the typed code stays in the field.
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes[0].texto, m.duplicado);
    EXPECT_EQ(mensajes->mensajes[0].tipo, TipoMensaje::Error);
    EXPECT_EQ(Clave(m), "2");

    // The save's checks, in order: each refusal keeps the card open on the new row.
    Abre(m, true);
    // The row starts with nothing typed. The first save complains of the name, and once that is
    // set, of the code. For warehouses a third refusal follows: the TPV account, which only the
    // extra value below fills.
    for (int i = 0; i < m.validaciones.size(); ++i) {
        SCOPED_TRACE(m.validaciones[i].toStdString());
        mensajes->limpia();
        ficha->Grabar();
        ASSERT_EQ(mensajes->textos(), QStringList{m.validaciones[i]});
        EXPECT_EQ(mensajes->mensajes[0].tipo, TipoMensaje::Error);
        EXPECT_FALSE(ficha->Guardada());
        EXPECT_EQ(m.conjunto().state(), Estado::Insert);
        // Put right, the next check speaks.
        if (i == 0) Pon(m, m.nombre, "NUEVO");
        if (i == 1) {
            // The dataset field and the code widget both get 7, so they agree when the save
            // checks.
            Pon(m, m.clave, "7");
            ficha->ECodigo->setText("7");
        }
    }

    // The save: the row written, the list on it, the code handed over.
    if (m.extra) Pon(m, m.extra, m.valorExtra);
    mensajes->limpia();
    ficha->Grabar();
    // On failure the joined messages show which check still refused.
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join(" | ").toStdString();
    ASSERT_TRUE(ficha->Guardada());
    // A good save accepts the dialog and leaves the list standing on the new code.
    EXPECT_EQ(ficha->result(), QDialog::Accepted);
    EXPECT_EQ(m.conjunto().state(), Estado::Browse);
    EXPECT_EQ(Clave(m), "7");
    EXPECT_EQ(m.conjunto().fieldByName(m.nombre).asString(), "NUEVO");
    if (m.intercambio) {
        EXPECT_EQ(m.intercambio(), "7");
    }
    // The last word of the select is the table or view. For example, "Select * From VFormato"
    // gives VFormato, so tile members are counted through their view.
    const QString nombreTabla = QString(m.select).section(' ', -1);
    EXPECT_EQ(pruebas::Textos(empresa.db(), QString("select %1 from %2 where %3 = '7'")
                                                .arg(QLatin1String(m.nombre), nombreTabla, QLatin1String(m.clave))),
              (pruebas::FilasTexto{"NUEVO"}));

    // A change of the saved row.
    Abre(m, false, "7");
    Pon(m, m.nombre, "CAMBIADO");
    ficha->Grabar();
    EXPECT_TRUE(ficha->Guardada()) << mensajes->textos().join(" | ").toStdString();
    EXPECT_EQ(pruebas::Textos(empresa.db(), QString("select %1 from %2 where %3 = '7'")
                                                .arg(QLatin1String(m.nombre), nombreTabla, QLatin1String(m.clave))),
              (pruebas::FilasTexto{"CAMBIADO"}));
    // Four rows: the three seeded (1, 2 and 5) and 7. The change of 7 added none.
    EXPECT_EQ(pruebas::Textos(empresa.db(), QString("select count(*) from %1").arg(nombreTabla)),
              (pruebas::FilasTexto{"4"}));
}

INSTANTIATE_TEST_SUITE_P(EmpresaMiembros, EmpresaFichasCodigosMiembro, ::testing::ValuesIn(Miembros()),
                         [](const ::testing::TestParamInfo<Miembro>& i) { return std::string(i.param.clase); });

const Miembro& DeClase(const char* clase) {
    for (const Miembro& m : Miembros())
        if (QLatin1String(m.clase) == QLatin1String(clase)) return m;
    // A class missing from the table throws with its name.
    throw std::logic_error(clase);
}

// ---------------------------------------------------------------------------------------------
// Tile codes

TEST_F(EmpresaFichasCodigos, FormasDelCodigoDeAzulejo) {
    const Miembro& formato = DeClase("THFORMATO");
    struct Caso {
        const char* codigo;
        bool aviso;
    };
    for (const Caso& c :
         {Caso{".", false}, Caso{"0", true}, Caso{"AB", true}, Caso{"", true}, Caso{"12", false}, Caso{"3X", false}}) {
        SCOPED_TRACE(c.codigo);
        Abre(formato, true);
        Pon(formato, "Codigo", c.codigo);
        SaleCodigo();
        if (c.aviso) {
            ASSERT_EQ(mensajes->textos(), QStringList{"Formato InCorrecto ..."});
            EXPECT_EQ(mensajes->mensajes[0].tipo, TipoMensaje::Aviso);
        } else {
            EXPECT_TRUE(mensajes->mensajes.empty());
        }
    }
    // Also on a change.
    empresa.ejecuta(Azulejo("FOR", 4));
    // The shape check also runs on an existing row.
    Abre(formato, false, "4");
    Pon(formato, "Codigo", "0");
    SaleCodigo();
    EXPECT_EQ(mensajes->textos(), QStringList{"Formato InCorrecto ..."});
}

TEST_F(EmpresaFichasCodigos, UnAzulejoNuevoTomaPrimarioTipoYSuCodigoTalCual) {
    const Miembro& color = DeClase("THCOLOR");
    empresa.ejecuta("delete from Azulejo");
    empresa.ejecuta(Azulejo("COL", 12));
    empresa.ejecuta(Azulejo("FOR", 40));
    auto& f = Abre<THAZULEJOCODIGO>(color, true);
    // The last colour given is 12. The format 40 in the same table does not count.
    EXPECT_EQ(f.UltimoDado(), "12");
    // A quote in the code reaches the database as typed, never as part of the statement.
    Pon(color, "Codigo", "1'X");
    Pon(color, "Color", "ROJO");
    f.Grabar();
    ASSERT_TRUE(f.Guardada()) << mensajes->textos().join(" | ").toStdString();
    // The query doubles the quote, which matches the single quote that was typed and stored.
    EXPECT_EQ(pruebas::Textos(empresa.db(),
                              "select Tipo, Denominacion from Azulejo where Codigo = '1''X' and Primario is not null"),
              (pruebas::FilasTexto{"COL|ROJO"}));
    EXPECT_EQ(QString(DMFactu().ColorBusqueda), "1'X");
    // The colour list starts at it and knows no formats.
    EXPECT_EQ(Clave(color), "1'X");
}

TEST_F(EmpresaFichasCodigos, ElTituloDiceElUltimoCodigoDadoDeAlta) {
    empresa.ejecuta("delete from Azulejo");
    empresa.ejecuta(Azulejo("CAL", 3));
    empresa.ejecuta(Azulejo("CAL", 11));
    auto& f = Abre<THAZULEJOCODIGO>(DeClase("THCALIDAD"), true);
    // The title is read after the card is shown. It names the calidad 11, not 3.
    f.show();
    EXPECT_EQ(f.windowTitle(), "Ultimo Calidad dado de Alta 11");
    f.close();
}

// ---------------------------------------------------------------------------------------------
// Models

TEST_F(EmpresaFichasCodigos, ModelosConRaizCincoYSinRaiz) {
    const Miembro& modelo = DeClase("THMODELO");
    empresa.ejecuta("delete from Articulos");
    empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion ) values( 'AB001', 'EXISTE' )");
    empresa.ejecuta("insert into Articulos( CodigoArticulos, Denominacion ) values( 'ZZ', 'CORTO' )");
    struct Caso {
        int raiz;
        const char* codigo;
        QStringList mensajes;
    };
    // With root 5 an empty code is refused, a code of four characters is too short, and AB001
    // already exists. With root 0, codes of any length pass.
    for (const Caso& c : {Caso{5, "", {"Modelo InCorrecto ..."}}, Caso{5, "AB01", {"Obligado 5 Caracteres"}},
                          Caso{5, "AB001", {"Modelo ya Existe ..."}}, Caso{5, "AB002", {}}, Caso{0, "X", {}},
                          Caso{0, "UNMODELOLARGO", {}}}) {
        SCOPED_TRACE(QString("%1 %2").arg(c.raiz).arg(QLatin1String(c.codigo)).toStdString());
        TAp().RaizArticulo = c.raiz;
        auto& f = Abre<THMODELO>(modelo, true);
        // Root 0 leaves the line edit at its default maximum of 32767.
        EXPECT_EQ(f.ECodigo->maxLength(), c.raiz ? c.raiz : 32767);
        Pon(modelo, "CodigoArticulos", c.codigo);
        SaleCodigo();
        EXPECT_EQ(mensajes->textos(), c.mensajes);
    }

    // The saved model's list keeps codes of the root's length only when there is one.
    for (int raiz : {5, 0}) {
        SCOPED_TRACE(raiz);
        TAp().RaizArticulo = raiz;
        auto& f = Abre<THMODELO>(modelo, true);
        const QString codigo = raiz ? "AB003" : "A";
        Pon(modelo, "CodigoArticulos", codigo);
        Pon(modelo, "Denominacion", "MODELO " + codigo);
        f.Grabar();
        ASSERT_TRUE(f.Guardada()) << mensajes->textos().join(" | ").toStdString();
        // With root 5 the saved list is limited to five-character codes. With root 0 it is not.
        EXPECT_EQ(modelo.conjunto().selectSql.join('\n').contains("StrLen( CodigoArticulos ) = 5"), raiz == 5)
            << modelo.conjunto().selectSql.join('\n').toStdString();
        EXPECT_EQ(Clave(modelo), codigo);
        EXPECT_EQ(QString(DMFactu().ModeloBusqueda), codigo);
    }
    EXPECT_EQ(empresa.texto("select Denominacion from Articulos where CodigoArticulos = 'AB003'"), "MODELO AB003");
}

// ---------------------------------------------------------------------------------------------
// Warehouses

TEST_F(EmpresaFichasCodigos, LaCuentaTPVDelAlmacenEsDelMayor430) {
    const Miembro& almacen = DeClase("THALMACENES");
    empresa.ejecuta("delete from Almacenes");
    struct Caso {
        const char* cuenta;
        bool graba;
    };
    // The code is never incremented, so every attempt uses 1. Only the last attempt saves, leaving
    // the single row 1|430000009.
    int codigo = 1;
    for (const Caso& c : {Caso{"431000001", false}, Caso{"", false}, Caso{"43", false}, Caso{"430000009", true}}) {
        SCOPED_TRACE(c.cuenta);
        auto& f = Abre<THALMACENES>(almacen, true);
        f.ECodigo->setText(QString::number(codigo));
        Pon(almacen, "CodigoAlmacenes", QString::number(codigo));
        Pon(almacen, "Denominacion", "CENTRAL");
        Pon(almacen, "CuentaTPV", c.cuenta);
        f.Grabar();
        EXPECT_EQ(f.Guardada(), c.graba);
        if (!c.graba) {
            EXPECT_EQ(mensajes->textos(), QStringList{"Código Cuenta TPV Incorrecto, Mayor 430 ..."});
            // A refused account sends the card back to the general page.
            EXPECT_EQ(f.Paginas->currentWidget(), f.TGeneral);
        }
    }
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select CodigoAlmacenes, CuentaTPV from Almacenes"),
              (pruebas::FilasTexto{"1|430000009"}));
}

TEST_F(EmpresaFichasCodigos, LaCarpetaDeComunicacionesDelAlmacen) {
    auto& f = Abre<THALMACENES>(DeClase("THALMACENES"), true);
    QString desde;
    // The folder chooser is replaced by a lambda so it can record the starting path and return a
    // fixed folder.
    f.EligeCarpeta = [&](QWidget*, const QString& d) {
        desde = d;
        return QString("/datos/tienda");
    };
    Pon(DeClase("THALMACENES"), "Comunica", "/antes/Comunica.Zip");
    f.BComunicaClick();
    EXPECT_EQ(desde, "/antes/Comunica.Zip");
    // The chosen folder keeps the file name from the old path: /datos/tienda plus Comunica.Zip.
    EXPECT_EQ(DMTablas().FAlmacenes.fieldByName("Comunica").asString(), "/datos/tienda/Comunica.Zip");
    // No folder chosen: the text stays.
    f.EligeCarpeta = [](QWidget*, const QString&) { return QString(); };
    f.BComunicaClick();
    EXPECT_EQ(DMTablas().FAlmacenes.fieldByName("Comunica").asString(), "/datos/tienda/Comunica.Zip");
}

TEST_F(EmpresaFichasCodigos, EscapeDescartaUnAlmacenAMedioTeclear) {
    const Miembro& almacen = DeClase("THALMACENES");
    const double antes = empresa.numero("select count(*) from Almacenes");
    auto& f = Abre<THALMACENES>(almacen, true);
    f.show();
    // The window is made active so typed keys and Escape reach the field.
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.EDenominacion->setFocus();
    QTest::keyClicks(f.EDenominacion, "A MEDIAS");
    QTest::keyClick(f.EDenominacion, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
    // Escape closes the card, rejects it, takes the dataset out of insert, and writes no row.
    EXPECT_EQ(DMTablas().FAlmacenes.state(), Estado::Browse);
    EXPECT_EQ(empresa.numero("select count(*) from Almacenes"), antes);
}

TEST_F(EmpresaFichasCodigos, FinLlevaAlBotonDeGrabar) {
    auto& f = Abre<THALMACENES>(DeClase("THALMACENES"), true);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.EDireccion->setFocus();
    QTest::keyClick(f.EDireccion, Qt::Key_End);
    EXPECT_EQ(f.Paginas->currentWidget(), f.TFin);
    EXPECT_TRUE(f.BGrabar->hasFocus());
    // The button fills its page, 20 and 18 pixels in.
    EXPECT_EQ(f.BGrabar->geometry(), QRect(20, 18, f.TFin->width() - 40, f.TFin->height() - 36));
    f.close();
}

TEST_F(EmpresaFichasCodigos, SoltarAltLlevaAlMenuDeAgencias) {
    auto& f = Abre(DeClase("THAGENCIASTTE"), true);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.EDenominacion->setFocus();
    // Releasing Alt alone moves focus into the process menu.
    QTest::keyRelease(f.EDenominacion, Qt::Key_Alt);
    EXPECT_TRUE(f.MenuProcesos->isAncestorOf(QApplication::focusWidget()));
    f.close();
}

TEST_F(EmpresaFichasCodigos, UnPostRechazadoDejaLaFichaAbiertaConLoTecleado) {
    const Miembro& centro = DeClase("THCENTROCOSTE");
    empresa.ejecuta("delete from CentrosCoste");
    empresa.ejecuta("create exception ExPrueba 'Rechazado por la prueba'");
    // The trigger refuses every insert into CentrosCoste.
    empresa.ejecuta("create trigger TrPruebaCentros for CentrosCoste before insert as begin exception ExPrueba; end");
    auto& f = Abre(centro, true);
    f.show();
    Pon(centro, "CodigoCentrosCoste", "4");
    Pon(centro, "Denominacion", "TALLER");
    // The handover is zeroed so the test can see the failed save left it untouched.
    DMFactu().EnteroBusqueda = 0;
    f.Grabar();
    EXPECT_FALSE(f.Guardada());
    EXPECT_TRUE(f.isVisible());
    // Result stays 0, the value a dialog starts with.
    EXPECT_EQ(f.result(), 0);
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_TRUE(mensajes->mensajes[0].texto.contains("Rechazado por la prueba"));
    EXPECT_EQ(DMTablas().FCentrosCoste.state(), Estado::Insert);
    EXPECT_EQ(f.EDenominacion->text(), "TALLER");
    EXPECT_EQ(DMFactu().EnteroBusqueda, 0);
    EXPECT_EQ(empresa.numero("select count(*) from CentrosCoste"), 0);
    f.close();
    // Closing the card takes the dataset out of insert.
    EXPECT_EQ(DMTablas().FCentrosCoste.state(), Estado::Browse);
}

// ---------------------------------------------------------------------------------------------
// Zones and currencies

TEST_F(EmpresaFichasCodigos, LosTrayectosSonLosDeLaEmpresa) {
    // The item name is matched without regard to case, so any spelling of TRAYECTOCV is removed
    // before the list is written.
    empresa.ejecuta("delete from Configuracion where Upper( CodigoItem ) = 'TRAYECTOCV'");
    empresa.ejecuta(
        "insert into Configuracion( Usuario, CodigoItem, ValorItem ) "
        "values( 'SYSDBA', 'TRAYECTOCV', 'NORTE,SUR,LEVANTE' )");
    auto& f = Abre<THZONAVENTA>(DeClase("THZONAVENTA"), true);
    QStringList items;
    for (int i = 0; i < f.CTrayecto->count(); ++i) items << f.CTrayecto->itemText(i);
    EXPECT_EQ(items, (QStringList{"NORTE", "SUR", "LEVANTE"}));
    f.CTrayecto->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the signal is sent by hand, as a user's choice
    // would send it.
    emit f.CTrayecto->activated(1);
    EXPECT_EQ(DMTablas().FZonasVenta.fieldByName("Trayecto").asString(), "SUR");
}

TEST_F(EmpresaFichasCodigos, UnaDivisaSinNombreNoSeGraba) {
    const Miembro& divisa = DeClase("THDIVISAS");
    empresa.ejecuta("delete from Divisas");
    empresa.ejecuta(divisa.siembra(3));
    auto& f = Abre<THDIVISAS>(divisa, false, "3");
    Pon(divisa, "Denominacion", "");
    f.Grabar();
    EXPECT_EQ(mensajes->textos(), QStringList{"Nombre Divisa InCorrecto ..."});
    EXPECT_FALSE(f.Guardada());
    // The cleared name is refused on a change too. The row stays in edit, and the stored name is
    // unchanged.
    EXPECT_EQ(DMTablas().FDivisas.state(), Estado::Edit);
    EXPECT_EQ(empresa.texto("select Denominacion from Divisas where CodigoDivisas = 3"), "NOMBRE 3");
}

// ---------------------------------------------------------------------------------------------
// Pictures

TEST_F(EmpresaFichasCodigos, Capturas) {
    // One picture is taken per kind of card: the warehouse, the tiles and the plain code card.
    auto& a = Abre<THALMACENES>(DeClase("THALMACENES"), true);
    a.setWindowTitle("Altas Almacenes ...");
    EXPECT_FALSE(pruebas::Captura(a, "THALMACENES").isEmpty());
    a.close();
    auto& c = Abre<THAZULEJOCODIGO>(DeClase("THCOLOR"), true);
    EXPECT_FALSE(pruebas::Captura(c, "THCOLOR").isEmpty());
    c.close();
    auto& g = Abre(DeClase("THAGENCIASTTE"), true);
    EXPECT_FALSE(pruebas::Captura(g, "THAGENCIASTTE").isEmpty());
    g.close();
}

}  // namespace
