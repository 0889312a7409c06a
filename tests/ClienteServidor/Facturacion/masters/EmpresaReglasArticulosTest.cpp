// The article card's rules on a copy of the template company: codes proposed from a root, the
// checks of the code and coded fields with typed text passed as a value, and the saves: a new
// article stored and read back, a code taken meanwhile refused with the row still inserting, and
// the touch page's save with its stock figures, picture and wildcard line in one transaction.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/maestros/ReglasArticulos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Each test starts with no articles, supplier account 950, and the sales and purchase accounts
// that NuevoArticulo fills in, so a save passes its account and supplier checks unless a case
// spoils one field on purpose.
class EmpresaReglasArticulos : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // With a root of 3 and 5 as the cadence, the cases below expect a three-character root
        // followed by five digits, as in ABC00001.
        TAp().RaizArticulo = 3;
        TAp().CadenciaArticulo = 5;
        TAp().IvaDefecto = 0;
        TAp().Sincronizar = QStringLiteral("No");
        // The article table starts empty, so the proposed codes depend only on what each test
        // inserts. It also means the wildcard article "$" is absent unless a test adds it, which
        // GrabadoTactilRechazosYFalloAMitad relies on.
        empresa.ejecuta("delete from Articulos");
        // Supplier 950 is the value NuevoArticulo puts in Proveedor1, and the name
        // NombreDelProveedor expects.
        pruebas::InsertaFila(empresa.db(), "Cuentas",
                             {{"Codigo", 950},
                              {"CodigoCuentas", "400000950"},
                              {"TipoCuenta", "PRO"},
                              {"Denominacion", "PROVEEDOR PRUEBA"}});
        // The sales and purchase accounts that a valid card points at.
        // ComprobacionesDelGrabarEnSuOrden swaps in 799999999 and 699999999, which are not in the
        // table.
        pruebas::InsertaFila(empresa.db(), "Cuentas",
                             {{"CodigoCuentas", "700000950"}, {"Denominacion", "VENTAS PRUEBA"}});
        pruebas::InsertaFila(empresa.db(), "Cuentas",
                             {{"CodigoCuentas", "600000950"}, {"Denominacion", "COMPRAS PRUEBA"}});
    }

    // The row is written straight into the database, past the rules. Barras2 holds the alias that
    // AliasLibre checks.
    void Articulo(const char* codigo, const char* nombre = "ARTICULO", const char* alias = "") {
        pruebas::InsertaFila(empresa.db(), "Articulos",
                             {{"CodigoArticulos", codigo}, {"Denominacion", nombre}, {"Barras2", alias}});
    }

    TIBDataGet& Articulos() { return DMFactu().FArticulos; }
    // A fresh rules object over the shared FArticulos dataset on each call, so the row being
    // edited lives in the dataset. Tests that ask Rechazo() after a save keep one object, because
    // that answer belongs to the object that saved.
    ReglasArticulos Reglas() { return ReglasArticulos(DMFactu(), Articulos(), modulos->Ap()); }

    // The card opened for a new article on an empty list, as the openers do.
    void NuevoArticulo(const QString& codigo, const QString& denominacion) {
        TIBDataGet& a = Articulos();
        a.close();
        SentenciaSQL s;
        s << QStringLiteral("Select * From Articulos") << QStringLiteral("where CodigoArticulos < '1'");
        AsignaSentencia(a, s);
        a.Abre();
        // The row is filled with the accounts and supplier from SetUp, so a save passes those
        // checks unless a test changes one of them afterwards.
        a.Nuevo();
        a.fieldByName(QStringLiteral("CodigoArticulos")).setString(codigo);
        a.fieldByName(QStringLiteral("Denominacion")).setString(denominacion);
        a.fieldByName(QStringLiteral("Ventas")).setString(QStringLiteral("700000950"));
        a.fieldByName(QStringLiteral("Compras")).setString(QStringLiteral("600000950"));
        a.fieldByName(QStringLiteral("Proveedor1")).setString(QStringLiteral("950"));
    }

    QString Lee(const QString& sql, const QString& codigo) { return Valor(sql, codigo).asString(); }
    // Valor reads through its own transaction on the company database rather than through the
    // dataset, so it sees what the save committed. The single parameter is always InCodigo. A
    // missing row yields "<ninguno>", so a test fails on a text mismatch instead of reading past
    // the end.
    fb::Value Valor(const QString& sql, const QString& codigo) {
        fb::TransactionGuard g(empresa.db());
        fb::Statement s(&empresa.db(), &g.transaction());
        s.setSql(sql);
        s.param(QStringLiteral("InCodigo")).setString(codigo);
        s.execQuery();
        return s.eof() ? fb::Value(QStringLiteral("<ninguno>")) : s.field(0);
    }

    // The list on one article in edit, as the touch openers leave it.
    void EditaArticulo(const QString& codigo) {
        TIBDataGet& a = Articulos();
        a.close();
        // Unlike NuevoArticulo, this assigns selectSql and binds InCodigo on the dataset itself.
        a.selectSql = QStringList{QStringLiteral("Select * From Articulos"),
                                  QStringLiteral("where CodigoArticulos = :InCodigo")};
        a.param(QStringLiteral("InCodigo")).setString(codigo);
        a.Abre();
        // An ASSERT inside a void helper only returns from the helper, so a missing article fails
        // the test but lets the caller go on.
        ASSERT_FALSE(a.isEmpty());
        a.Modifica();
    }
};

// Worked cases: with ABC00012, ABC00003 and ABD99999 stored, only the ABC codes count and the
// highest, 12, gives ABC00013. Under ABCX the counter is not numeric, so it starts again at 00001.
// After ABC99999, one more is 100000 and keeping the last five digits gives ABC00000.
TEST_F(EmpresaReglasArticulos, PropuestaDeCodigoDesdeLaRaiz) {
    struct Caso {
        std::vector<const char*> existentes;
        const char* raiz;
        const char* esperado;
    };
    const Caso casos[] = {
        {{}, "ABC", "ABC00001"},           {{"ABC00012", "ABC00003", "ABD99999"}, "ABC", "ABC00013"},
        {{"ABCX"}, "ABC", "ABC00001"},      // a counter of letters restarts
        {{"ABC99999"}, "ABC", "ABC00000"},  // overflow keeps the last digits
        {{"O'B00007"}, "O'B", "O'B00008"},  // a quote in the root is just text
    };
    for (const auto& c : casos) {
        // Each case starts from an empty table, so no case sees the codes of another.
        empresa.ejecuta("delete from Articulos");
        for (const char* e : c.existentes) Articulo(e);
        EXPECT_EQ(Reglas().GeneraCodigo(QString::fromUtf8(c.raiz)), QString::fromUtf8(c.esperado)) << c.raiz;
        // Leaving the code of a new article with a root's length proposes the same code.
        const auto salida = Reglas().SalidaCodigo(QString::fromUtf8(c.raiz), true);
        EXPECT_EQ(salida.Texto, QString::fromUtf8(c.esperado));
        EXPECT_FALSE(salida.Vuelve);
    }
    // No case in the loop may raise a message.
    EXPECT_TRUE(mensajes->textos().isEmpty());
}

TEST_F(EmpresaReglasArticulos, CodigoNumericoIgnoraLosCodigosConLetras) {
    // 41 and 9 give 42, not 10, so the highest code is taken as a number. As text "9" would sort
    // above "41". The codes "$" and "AB0001" are left out because they hold non-digits.
    EXPECT_EQ(Reglas().CodigoNumerico(), QStringLiteral("1"));
    Articulo("$");
    Articulo("AB0001");
    Articulo("41");
    Articulo("9");
    EXPECT_EQ(Reglas().CodigoNumerico(), QStringLiteral("42"));
}

TEST_F(EmpresaReglasArticulos, SalidaDelCodigoRechazaVacioYRepetido) {
    Articulo("O'REILLY1");
    // With the root at 0 a repeated code gives "Codigo REPETIDO ...". With the root back at 3, the
    // same repeat gives "Articulo ya Existe ..." instead.
    TAp().RaizArticulo = 0;
    struct Caso {
        const char* texto;
        bool alta;
        bool vuelve;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"", true, true, "Codigo No Valido ..."},
        {"O'REILLY1", true, true, "Codigo REPETIDO ..."},
        {"O'REILLY2", true, false, nullptr},
        {"O'REILLY1", false, false, nullptr},  // editing: its own code
    };
    for (const auto& c : casos) {
        // Clearing before each case means each comparison sees only that call's messages.
        mensajes->limpia();
        EXPECT_EQ(Reglas().SalidaCodigo(QString::fromUtf8(c.texto), c.alta).Vuelve, c.vuelve) << c.texto;
        EXPECT_EQ(mensajes->textos(), c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList{});
    }
    TAp().RaizArticulo = 3;
    mensajes->limpia();
    EXPECT_TRUE(Reglas().SalidaCodigo(QStringLiteral("O'REILLY1"), true).Vuelve);
    EXPECT_EQ(mensajes->textos(), QStringList{QStringLiteral("Articulo ya Existe ...")});
}

TEST_F(EmpresaReglasArticulos, ConsultasTomanElTextoComoValor) {
    // The quote in the code and in the alias must be stored and found like any other character.
    Articulo("PADRE'1", "PADRE CON COMILLA", "AL'IAS");
    Articulo("OTRO", "OTRO", "");
    EXPECT_EQ(Reglas().DenominacionArticulo(QStringLiteral("PADRE'1")), QStringLiteral("PADRE CON COMILLA"));
    // Text built as an SQL condition finds nothing here, because it is compared as a value.
    EXPECT_EQ(Reglas().DenominacionArticulo(QStringLiteral("' or ''='")), QString());
    // An article's own alias is no duplicate; another article's is.
    EXPECT_TRUE(Reglas().AliasLibre(QStringLiteral("AL'IAS"), QStringLiteral("PADRE'1")));
    EXPECT_TRUE(mensajes->textos().isEmpty());
    EXPECT_FALSE(Reglas().AliasLibre(QStringLiteral("AL'IAS"), QStringLiteral("OTRO")));
    EXPECT_EQ(mensajes->textos(), QStringList{QStringLiteral("Alias YA EXISTE ...")});
    mensajes->limpia();
    // Formato "2'0" is not in its table, so the check fails with one message. An empty Color
    // passes.
    EXPECT_FALSE(Reglas().CompruebaAtributo(ReglasArticulos::Atributo::Formato, QStringLiteral("2'0")));
    EXPECT_EQ(mensajes->textos(), QStringList{QStringLiteral("Formato no Existe ...")});
    EXPECT_TRUE(Reglas().CompruebaAtributo(ReglasArticulos::Atributo::Color, QString()));
    EXPECT_TRUE(Reglas().Familias().isEmpty());
}

TEST_F(EmpresaReglasArticulos, BusquedaSinCampoServidoVaAlProveedor) {
    // The numbers are the ones the rules return for these field names, kept as they stand.
    EXPECT_EQ(ReglasArticulos::TipoBusquedaCampo(QStringLiteral("EFormatoPro")), 78);
    EXPECT_EQ(ReglasArticulos::TipoBusquedaCampo(QStringLiteral("EVentas")), 8);
    EXPECT_EQ(ReglasArticulos::TipoBusquedaCampo(QStringLiteral("EDenominacion")), 3);
    EXPECT_EQ(ReglasArticulos::CampoServido(QStringLiteral("EDenominacion")), QStringLiteral("EProveedor1"));
}

TEST_F(EmpresaReglasArticulos, TipoIvaTomaLaClaseMasAlta) {
    // Rates for classes 1 to 5. Rate 10 appears as class 2 and class 4, and the higher class, 4,
    // wins over the given "1". Rate 21 is class 1. Rate 7 is not in the table, so the third
    // argument "3" comes back.
    const std::array<double, 5> tasas{21, 10, 4, 10, 0};
    EXPECT_EQ(ReglasArticulos::TipoIva(QStringLiteral("10"), tasas, QStringLiteral("1")), QStringLiteral("4"));
    EXPECT_EQ(ReglasArticulos::TipoIva(QStringLiteral("21"), tasas, QStringLiteral("3")), QStringLiteral("1"));
    EXPECT_EQ(ReglasArticulos::TipoIva(QStringLiteral("7"), tasas, QStringLiteral("3")), QStringLiteral("3"));
}

TEST_F(EmpresaReglasArticulos, GrabaUnArticuloNuevoYLoRelee) {
    // With Iva1 at 21, the chosen rate "21" is class 1, which is why TipoIva is read back as "1".
    TAp().Iva1 = 21;
    NuevoArticulo(QStringLiteral("D'AR00001"), QStringLiteral("ARTICULO NUEVO"));
    SeleccionArticulo s;
    s.Iva = QStringLiteral("21");
    s.Visible = QStringLiteral("Si");
    // On failure the joined messages say which check stopped the save.
    ASSERT_EQ(Reglas().Graba(s), ReglasArticulos::Resultado::Grabado) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(DMFactu().CodigoBusqueda, QStringLiteral("D'AR00001"));
    EXPECT_EQ(Lee("select Denominacion from Articulos where CodigoArticulos = :InCodigo", "D'AR00001"),
              QStringLiteral("ARTICULO NUEVO"));
    EXPECT_EQ(Lee("select TipoIva from Articulos where CodigoArticulos = :InCodigo", "D'AR00001").trimmed(),
              QStringLiteral("1"));
    EXPECT_EQ(Lee("select Periodo from Articulos where CodigoArticulos = :InCodigo", "D'AR00001").trimmed(),
              TAp().Periodo);
}

// Another workstation stores the same code after the card was opened. The save must refuse it
// while leaving the typed row in insert.
TEST_F(EmpresaReglasArticulos, CodigoTomadoAlGrabarSeRechazaYConservaLoTecleado) {
    NuevoArticulo(QStringLiteral("TOMADO1"), QStringLiteral("LO QUE TECLEE"));
    Articulo("TOMADO1", "DEL OTRO PUESTO");  // stored by another workstation meanwhile
    // An empty selection is enough here, since the save stops at the code.
    ASSERT_EQ(Reglas().Graba({}), ReglasArticulos::Resultado::CodigoOcupado);
    EXPECT_EQ(mensajes->textos(), QStringList{QStringLiteral("Código Articulo Ya Existe ...")});
    EXPECT_EQ(Articulos().state(), fb::DataSetState::Insert);
    EXPECT_EQ(Articulos().fieldByName(QStringLiteral("Denominacion")).asString(), QStringLiteral("LO QUE TECLEE"));
    EXPECT_EQ(Lee("select Denominacion from Articulos where CodigoArticulos = :InCodigo", "TOMADO1"),
              QStringLiteral("DEL OTRO PUESTO"));
    // With another code the same row saves.
    Articulos().fieldByName(QStringLiteral("CodigoArticulos")).setString(QStringLiteral("TOMADO2"));
    EXPECT_EQ(Reglas().Graba({}), ReglasArticulos::Resultado::Grabado);
}

// Each case spoils one field of an otherwise valid card. Exactly one message is expected per case,
// so the save stops at the first check that fails. A code of two spaces counts as invalid, like an
// empty one.
TEST_F(EmpresaReglasArticulos, ComprobacionesDelGrabarEnSuOrden) {
    struct Caso {
        const char* campo;
        const char* valor;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"Ventas", "799999999", "Cuenta de Ventas InCorrecta ..."},
        {"Compras", "699999999", "Cuenta de Compras InCorrecta ..."},
        {"Proveedor1", "9999", "Código Proveedor1 InCorrecto ..."},
        {"Denominacion", "", "Denominación Articulo InCorrecto ..."},
        {"CodigoArticulos", "  ", "Código Articulo InCorrecto ..."},
    };
    for (const auto& c : casos) {
        mensajes->limpia();
        NuevoArticulo(QStringLiteral("CHK1"), QStringLiteral("COMPROBAR"));
        Articulos().fieldByName(QString::fromUtf8(c.campo)).setString(QString::fromUtf8(c.valor));
        EXPECT_EQ(Reglas().Graba({}), ReglasArticulos::Resultado::Parado) << c.campo;
        EXPECT_EQ(mensajes->textos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(Articulos().state(), fb::DataSetState::Insert);
        // Cancelling the insert lets the next case open a fresh card. The count at the end proves
        // no case stored CHK1.
        Articulos().Cancela();
    }
    EXPECT_EQ(Lee("select count(*) from Articulos where CodigoArticulos = :InCodigo", "CHK1"), QStringLiteral("0"));
}

TEST_F(EmpresaReglasArticulos, GrabadoTactil) {
    // Iva2 at 10 makes the chosen rate "10" class 2, which is the TipoIva expected below.
    TAp().Iva1 = 21;
    TAp().Iva2 = 10;
    TAp().ComprasDefecto = QStringLiteral("600000950");
    TAp().VentasDefecto = QStringLiteral("700000950");
    OpVentas().PantallaTactilCV = QStringLiteral("Si");
    TAp().Peluqueria = QStringLiteral("No");
    // The touch save writes a wildcard line pointing at "$". Without this row the server refuses
    // that line, as the next test shows.
    Articulo("$", "TEXTOS LIBRES");  // what the wildcard lines point at
    struct Caso {
        const char* codigo;
        bool nuevo;
        const char* producto;
        bool foto;
        int comodines;  // wildcard lines of the article afterwards
        int fotos;      // pictures of the article afterwards
    };
    // The cases run in order and build on each other: each edit case reopens the article the case
    // before it created. The counts show one wildcard line kept on a second save, none when
    // Producto is "No" or "Ad", and a picture that stays when none is given.
    const Caso casos[] = {
        {"TAC'1", true, "Si", true, 1, 1},
        {"TAC'1", false, "Si", false, 1, 1},  // saved again: no second wildcard line, the picture stays
        {"TAC2", true, "No", false, 0, 0},
        {"TAC2", false, "Ad", true, 0, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + (c.nuevo ? " nuevo" : " existente"));
        mensajes->limpia();
        const QString codigo = QString::fromUtf8(c.codigo);
        if (c.nuevo) {
            NuevoArticulo(codigo, QStringLiteral("TACTIL"));
        } else {
            EditaArticulo(codigo);
        }
        Articulos().fieldByName(QStringLiteral("Producto")).setString(QString::fromUtf8(c.producto));
        SeleccionTactil t;
        t.Iva = QStringLiteral("10");
        t.Obsoleto = QStringLiteral("No");
        t.Visible = QStringLiteral("Si");
        t.Producto = QString::fromUtf8(c.producto);
        t.UnidadesI = 1234567.89;
        // A different price on the second save proves the edit rewrites the stock price rather
        // than keeping the first one.
        t.PrecioI = c.nuevo ? 0.1 : 2.5;
        // Any bytes will do: the test only counts stored pictures.
        if (c.foto) t.Foto = QByteArray("\xFF\xD8\xFF\xE0 imagen");
        ASSERT_EQ(Reglas().GrabaTactil(t), ReglasArticulos::Resultado::Grabado)
            << mensajes->textos().join('|').toStdString();
        EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('|').toStdString();
        EXPECT_EQ(DMFactu().CodigoBusqueda, codigo);

        // Worked row: Iva 10 and TipoIva 2 come from the selection and Iva2. Stock "Si" and
        // TarifaActiva 1 are set by the save. Promocion is null and shows as empty through
        // Coalesce. The accounts match the defaults set above.
        EXPECT_EQ(Lee("select Iva || '|' || TipoIva || '|' || Stock || '|' || TarifaActiva || '|' || "
                      "Coalesce( Promocion, '' ) || '|' || Compras || '|' || Ventas || '|' || Visible || '|' || "
                      "Producto from Articulos where CodigoArticulos = :InCodigo",
                      codigo),
                  QStringLiteral("10|2|Si|1||600000950|700000950|Si|") + QString::fromUtf8(c.producto));
        // Doubles all the way: single precision would store 1234567.875.
        EXPECT_EQ(Valor("select UnidadesI from Stocks where CodigoStocks = :InCodigo and Periodo = '" +
                            TAp().Periodo + "'",
                        codigo)
                      .asDouble(),
                  1234567.89);
        EXPECT_EQ(Valor("select PrecioI from Stocks where CodigoStocks = :InCodigo and Periodo = '" +
                            TAp().Periodo + "'",
                        codigo)
                      .asDouble(),
                  t.PrecioI);
        // Only a line with exactly these values counts as the wildcard line.
        EXPECT_EQ(Lee("select count(*) from Escandallos where Producto = :InCodigo and Articulo = '$' "
                      "and Denominacion = 'Textos' and Unidades = 1 and Facturable = 'Si'",
                      codigo),
                  QString::number(c.comodines));
        // Pictures are keyed by the article code in Descripcion, with the type FotoArtic.
        EXPECT_EQ(Lee("select count(*) from Graficos where TipoGrafico = 'FotoArtic' and Descripcion = :InCodigo",
                      codigo),
                  QString::number(c.fotos));
        // The list read again from the saved article on.
        EXPECT_EQ(Articulos().state(), fb::DataSetState::Browse);
        EXPECT_EQ(Articulos().fieldByName(QStringLiteral("CodigoArticulos")).asString(), codigo);
    }
}

// One shared selection with Producto "Si", so a save that got past the checks would also write the
// wildcard line. Rechazo tells which field the card should return to. Bad accounts point at the
// name; a blank code points at the code.
TEST_F(EmpresaReglasArticulos, GrabadoTactilRechazosYFalloAMitad) {
    TAp().ComprasDefecto = QStringLiteral("600000950");
    TAp().VentasDefecto = QStringLiteral("700000950");
    OpVentas().PantallaTactilCV = QStringLiteral("Si");
    struct Caso {
        const char* campo;
        const char* valor;
        const char* mensaje;
        ReglasArticulos::Foco foco;
    };
    const Caso casos[] = {
        {"Ventas", "799999999", "Cuenta de Ventas InCorrecta ...", ReglasArticulos::Foco::Denominacion},
        {"Compras", "699999999", "Cuenta de Compras InCorrecta ...", ReglasArticulos::Foco::Denominacion},
        {"CodigoArticulos", " ", "Código Articulo InCorrecto ...", ReglasArticulos::Foco::Codigo},
        {"Denominacion", "", "Denominación Articulo InCorrecto ...", ReglasArticulos::Foco::Denominacion},
    };
    SeleccionTactil t;
    t.Producto = QStringLiteral("Si");
    t.UnidadesI = 3;
    for (const auto& c : casos) {
        mensajes->limpia();
        NuevoArticulo(QStringLiteral("TCHK"), QStringLiteral("COMPROBAR"));
        Articulos().fieldByName(QString::fromUtf8(c.campo)).setString(QString::fromUtf8(c.valor));
        // One rules object per case, because Rechazo is asked of the object that saved.
        auto r = Reglas();
        EXPECT_EQ(r.GrabaTactil(t), ReglasArticulos::Resultado::Parado) << c.campo;
        EXPECT_EQ(r.Rechazo(), c.foco) << c.campo;
        EXPECT_EQ(mensajes->textos(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(Articulos().state(), fb::DataSetState::Insert);
        Articulos().Cancela();
    }

    // A failure after the row: the wildcard line refused by the server, since the company has no
    // wildcard article "$". Nothing stays, and the row is still inserting with what was typed.
    mensajes->limpia();
    NuevoArticulo(QStringLiteral("TFALLO"), QStringLiteral("A MITAD"));
    auto r = Reglas();
    // This fixture has no "$" article, so the wildcard insert fails after the article row. The
    // article and stock rows must both be absent afterwards, showing that all of them go in one
    // transaction.
    EXPECT_EQ(r.GrabaTactil(t), ReglasArticulos::Resultado::FalloBaseDatos);
    ASSERT_EQ(mensajes->textos().size(), 1);
    EXPECT_TRUE(mensajes->textos().front().contains(QStringLiteral("ESCANDALLOS")))
        << mensajes->textos().front().toStdString();
    EXPECT_EQ(Lee("select count(*) from Articulos where CodigoArticulos = :InCodigo", "TFALLO"), QStringLiteral("0"));
    EXPECT_EQ(Lee("select count(*) from Stocks where CodigoStocks = :InCodigo", "TFALLO"), QStringLiteral("0"));
    EXPECT_EQ(Articulos().state(), fb::DataSetState::Insert);
    EXPECT_EQ(Articulos().fieldByName(QStringLiteral("Denominacion")).asString(), QStringLiteral("A MITAD"));

    // A code taken meanwhile: refused, pointing at the code, with the typed row kept.
    Articulo("TFALLO", "DEL OTRO PUESTO");
    mensajes->limpia();
    EXPECT_EQ(r.GrabaTactil(t), ReglasArticulos::Resultado::CodigoOcupado);
    EXPECT_EQ(r.Rechazo(), ReglasArticulos::Foco::Codigo);
    EXPECT_EQ(mensajes->textos(), QStringList{QStringLiteral("Código Articulo Ya Existe ...")});
    EXPECT_EQ(Articulos().state(), fb::DataSetState::Insert);
    EXPECT_EQ(Articulos().fieldByName(QStringLiteral("Denominacion")).asString(), QStringLiteral("A MITAD"));
}

TEST_F(EmpresaReglasArticulos, NombreDelProveedor) {
    // 950 is the supplier inserted in SetUp. An unknown code or an empty code both give an empty
    // name.
    EXPECT_EQ(Reglas().NombreProveedor(QStringLiteral("950")), QStringLiteral("PROVEEDOR PRUEBA"));
    EXPECT_EQ(Reglas().NombreProveedor(QStringLiteral("951")), QString());
    EXPECT_EQ(Reglas().NombreProveedor(QString()), QString());
}

}  // namespace
