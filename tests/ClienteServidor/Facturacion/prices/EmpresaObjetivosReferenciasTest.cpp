// Reference objectives on a copy of the template company: the chart's monthly sums by mode against
// the objectives, the rebuild from last period's sales (and a rebuild that fails half-way), the
// objectives grid's article check and row writes on a table without key, the pages' Escape, the
// chart-only opening and the pictures of the objectives and chart pages.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QtCharts/QBarSet>
#include <array>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/prices/ObjetivosReferencias.h"
#include "ClienteServidor/Facturacion/prices/THREFERENCIASCLIENTES.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using Meses = std::array<double, 12>;

// Formats with the same pattern the window's month fields use, so expected texts follow that
// format instead of hardcoding separators.
QString Mostrado(double v) { return fb::formatNumber(v, QStringLiteral("###,###,##0.##")); }

// Customer 5 with references 1, 3 "NAVE" and 7 "OBRA", customer 6 with reference 9; articles A1 and
// A2. Sales of the working period and of the one before, and five objectives.
class EmpresaObjetivosReferencias : public pruebas::ConModulosEmpresa {
protected:
    // Fixture for customers 5 and 6. Sales fall in the working period and the period before, which
    // AnoAnterior derives from it. The old references and objectives are cleared first, so every
    // sum depends only on what is inserted here.
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        anterior = FuncionesFechas::AnoAnterior(periodo);
        empresa.ejecuta("delete from ReferenciasClientes");
        empresa.ejecuta("delete from ObjetivoRef");
        // The account code is "43" plus the customer number padded to seven digits, so customer 5
        // becomes "430000005".
        for (int c : {5, 6})
            empresa.ejecuta(QStringLiteral("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion) "
                                           "values ('43%1', %2, 'CLI', 'CLIENTE %2')")
                                .arg(c, 7, 10, QLatin1Char('0'))
                                .arg(c));
        for (auto [codigo, cliente, nombre] :
             {std::tuple{1, 5, "PROPIA"}, std::tuple{3, 5, "NAVE"}, std::tuple{7, 5, "OBRA"}, std::tuple{9, 6, "OTRA"}})
            pruebas::InsertaFila(empresa.db(), "ReferenciasClientes",
                                 {{"CodigoReferenciasClientes", codigo},
                                  {"Cliente", cliente},
                                  {"Denominacion", nombre}});
        for (auto [codigo, nombre] : {std::pair{"A1", "ARIDO"}, std::pair{"A2", "CEMENTO"}})
            empresa.ejecuta(
                QStringLiteral("insert into Articulos( CodigoArticulos, Denominacion ) values( '%1', '%2' )")
                    .arg(QLatin1String(codigo), QLatin1String(nombre)));

        // For customer 5 in the working period, reference 3 sells 150 in month 1 and 30 in month
        // 3. Document 4 is left out of every sum. Reference 7 sells 7 in month 3 and reference 1
        // sells 11 in month 5, so the customer's totals are 150, 37 and 11, giving 198.
        Venta(1, 5, 3, periodo, 1, "'A1'", "null", {{"A1", 100}, {"A2", 50}});
        Venta(2, 5, 3, periodo, 3, "null", "'F1'", {{"A1", 30}});
        Venta(3, 5, 7, periodo, 3, "'A3'", "null", {{"A1", 7}});
        Venta(4, 5, 3, periodo, 2, "''", "''", {{"A1", 1000}});  // neither delivery note nor invoice
        // Previous-period sales of customer 5 feed the rebuild: reference 3 sells A1 for 500 in
        // month 1 and 20 in month 2, and reference 7 sells A2 for 4 in month 1.
        Venta(5, 5, 3, anterior, 1, "'A5'", "null", {{"A1", 500}});
        Venta(6, 6, 9, periodo, 1, "'A6'", "null", {{"A1", 999}});
        Venta(7, 5, 1, periodo, 5, "'A7'", "null", {{"A2", 11}});
        Venta(8, 5, 3, anterior, 2, "null", "'F8'", {{"A1", 20}});
        Venta(9, 5, 7, anterior, 1, "'A9'", "null", {{"A2", 4}});

        // Objectives for reference 3 come to 80 + 60 = 140 in January and 40 in March. Adding
        // reference 7's 5 and reference 1's 9 gives the customer 140 in January, 45 in March and 9
        // in May.
        Objetivo(5, 3, "A1", {{"Enero", 80}, {"Marzo", 40}});
        Objetivo(5, 3, "A2", {{"Enero", 60}});
        Objetivo(5, 7, "A1", {{"Marzo", 5}});
        Objetivo(5, 1, "A2", {{"Mayo", 9}});
        Objetivo(6, 9, "A1", {{"Enero", 1}});
    }
    void TearDown() override {
        ventana.reset();
        ConModulosEmpresa::TearDown();
    }

    // The delivery note and invoice arguments are pasted in as SQL literals, so "null", "''" and a
    // quoted code each reach the table as given. Line keys come from a counter running over all
    // documents.
    void Venta(int documento, int cliente, int referencia, const QString& per, int mes, const char* albaran,
               const char* factura, std::initializer_list<std::pair<const char*, double>> lineas) {
        empresa.ejecuta(QStringLiteral("insert into CabVentas( Documento, Codigo, ReferenciaCliente, Periodo, Mes, "
                                       "Albaran, Factura ) values( %1, %2, %3, '%4', '%5', %6, %7 )")
                            .arg(documento)
                            .arg(cliente)
                            .arg(referencia)
                            .arg(per)
                            .arg(mes)
                            .arg(QLatin1String(albaran), QLatin1String(factura)));
        for (const auto& [articulo, importe] : lineas)
            empresa.ejecuta(QStringLiteral("insert into LinVentas( Primario, Documento, Periodo, Articulo, Importe ) "
                                           "values( %1, %2, '%3', '%4', %5 )")
                                .arg(++primario)
                                .arg(documento)
                                .arg(per, QLatin1String(articulo))
                                .arg(importe));
    }
    // Lists only the months given, so the others stay null. For instance, (5, 3, "A1", Enero 80,
    // Marzo 40) becomes "insert into ObjetivoRef( Cliente, Referencia, Articulo, Enero, Marzo )
    // values( 5, 3, 'A1', 80, 40 )".
    void Objetivo(int cliente, int referencia, const char* articulo,
                  std::initializer_list<std::pair<const char*, double>> meses) {
        QString columnas, valores;
        for (const auto& [mes, importe] : meses) {
            columnas += QStringLiteral(", ") + QLatin1String(mes);
            valores += QStringLiteral(", ") + QString::number(importe);
        }
        empresa.ejecuta(
            QStringLiteral("insert into ObjetivoRef( Cliente, Referencia, Articulo%1 ) values( %2, %3, '%4'%5 )")
                .arg(columnas)
                .arg(cliente)
                .arg(referencia)
                .arg(QLatin1String(articulo), valores));
    }
    // Months are 1-based and the array is 0-based, and months not named stay 0. For example,
    // Mes({{3, 30}}) puts 30 at index 2.
    static Meses Mes(std::initializer_list<std::pair<int, double>> importes) {
        Meses m{};
        for (const auto& [mes, importe] : importes) m[static_cast<size_t>(mes - 1)] = importe;
        return m;
    }
    pruebas::FilasTexto Textos(const QString& sql) { return pruebas::Textos(empresa.db(), sql); }
    TIBDataGet& Obj() { return DMFactu().FObjetivoRef; }

    // The customer is set before the window is built. Image printing is stubbed to report success
    // without printing anything.
    THREFERENCIASCLIENTES& Ventana(int cliente = 5) {
        ventana.reset();
        DMFactu().ClienteReferencias = cliente;
        ventana = std::make_unique<THREFERENCIASCLIENTES>();
        ventana->ImprimeImagen = [](const QImage&) { return true; };
        return *ventana;
    }
    // Locating a reference in the grid must also set the window's Referencia; the test stops here
    // if it does not.
    void EnReferencia(THREFERENCIASCLIENTES& v, int codigo) {
        ASSERT_TRUE(v.Referencias().locate("CodigoReferenciasClientes", fb::Value(codigo)));
        ASSERT_EQ(v.Referencia, codigo);
    }

    QString periodo, anterior;
    int primario = 0;
    std::unique_ptr<THREFERENCIASCLIENTES> ventana;
};

TEST_F(EmpresaObjetivosReferencias, GraficoVentasDelPeriodoPorMesContraObjetivos) {
    using M = ObjetivosReferencias;
    struct Caso {
        int modo, referencia;
        const char* articulo;
        Meses ventas;
        double total;
        Meses objetivos;
        const char* titulo;
    };
    // The article modes add up only that article's sales. For the objectives, the
    // article-reference mode uses the article's own (80 in January, 40 in March), while the
    // article-customer mode uses every article's.
    const Caso casos[] = {
        {M::GraficoReferencia, 3, "", Mes({{1, 150}, {3, 30}}), 180, Mes({{1, 140}, {3, 40}}), "NAVE"},
        {M::GraficoArticuloReferencia, 3, "A1", Mes({{1, 100}, {3, 30}}), 130, Mes({{1, 80}, {3, 40}}), "A1 NAVE"},
        {M::GraficoCliente, 0, "", Mes({{1, 150}, {3, 37}, {5, 11}}), 198, Mes({{1, 140}, {3, 45}, {5, 9}}), ""},
        // The article's sales against the customer's objectives over every article.
        {M::GraficoArticuloCliente, 0, "A1", Mes({{1, 100}, {3, 37}}), 137, Mes({{1, 140}, {3, 45}, {5, 9}}), ""},
        // Reference 1: its own sales, but the objectives of all the customer's references.
        {M::GraficoReferencia, 1, "", Mes({{5, 11}}), 11, Mes({{1, 140}, {3, 45}, {5, 9}}), "PROPIA"},
        // A customer without sales in the period.
        {M::GraficoCliente, 0, "", Mes({}), 0, Mes({}), ""},
    };
    ObjetivosReferencias reglas(DMFactu(), Obj());
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(n);
        // Only the sixth case uses customer 8, who has no sales and no objectives, so every month
        // is 0. The counter also labels each case through SCOPED_TRACE.
        const int cliente = n++ == 5 ? 8 : 5;
        const ObjetivosReferencias::Grafico g = reglas.LeeGrafico(c.modo, cliente, c.referencia, c.articulo, periodo);
        EXPECT_EQ(g.Ventas, c.ventas);
        EXPECT_DOUBLE_EQ(g.Total, c.total);
        EXPECT_EQ(g.Objetivos, c.objetivos);
        EXPECT_EQ(g.Titulo, QString::fromLatin1(c.titulo));
    }

    // The window shows the same in its month fields and its two series.
    THREFERENCIASCLIENTES& v = Ventana();
    EnReferencia(v, 3);
    v.GraficoTotalesReferencia();
    EXPECT_EQ(v.PReferencias->currentWidget(), v.TabObjetivoGrafico);
    EXPECT_EQ(v.EMeses[0]->text(), Mostrado(150));
    // February has no sales and shows as "0".
    EXPECT_EQ(v.EMeses[1]->text(), "0");
    EXPECT_EQ(v.EMeses[2]->text(), Mostrado(30));
    EXPECT_EQ(v.ETotal->text(), Mostrado(180));
    EXPECT_EQ(v.EObjetivoReferencia->text(), "NAVE");
    // Series1 holds the sales and Series2 the objectives, one bar per month.
    ASSERT_EQ(v.Series1->count(), 12);
    EXPECT_DOUBLE_EQ(v.Series1->at(0), 150);
    EXPECT_DOUBLE_EQ(v.Series2->at(0), 140);
    EXPECT_DOUBLE_EQ(v.Series2->at(2), 40);
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
}

TEST_F(EmpresaObjetivosReferencias, GraficoDeArticuloYSuNavegador) {
    THREFERENCIASCLIENTES& v = Ventana();
    EnReferencia(v, 3);
    // No objectives loaded yet: the article chart loads them and takes the first one's article.
    v.GraficoArticulo();
    EXPECT_EQ(v.Articulo, "A1");
    EXPECT_FALSE(v.PArticulo->isHidden());
    EXPECT_EQ(v.ENombreArticulo->text(), "ARIDO");
    EXPECT_EQ(v.ETotal->text(), Mostrado(130));
    EXPECT_EQ(v.EObjetivoReferencia->text(), "A1 NAVE");
    // Moves the chart to A2: reference 3 sold it for 50 in January against an objective of 60.
    v.NavegarArticulo(2);
    EXPECT_EQ(v.Articulo, "A2");
    EXPECT_EQ(v.ENombreArticulo->text(), "CEMENTO");
    EXPECT_EQ(v.ETotal->text(), Mostrado(50));
    EXPECT_DOUBLE_EQ(v.Series2->at(0), 60);
}

TEST_F(EmpresaObjetivosReferencias, ActualizarDesdeElPeriodoAnterior) {
    const pruebas::FilasTexto antes =
        Textos("select Cliente, Referencia, Articulo, Enero, Marzo from ObjetivoRef order by 1, 2, 3");
    ASSERT_EQ(antes.size(), 5u);
    THREFERENCIASCLIENTES& v = Ventana();

    // No changes nothing.
    mensajes->respuestas = {core::Respuesta::Cancel};
    v.ActualizaObjetivos();
    EXPECT_EQ(mensajes->textos(), QStringList{"Quiere Ud. Actualizar Valores del Periodo Anterior ..."});
    EXPECT_EQ(Textos("select Cliente, Referencia, Articulo, Enero, Marzo from ObjetivoRef order by 1, 2, 3"), antes);

    // A failure half-way leaves every objective as it was.
    mensajes->limpia();
    // The trigger fails any A2 insert while the Configuracion flag exists. A2 is inserted after
    // the objectives are deleted and A1 is written, so the rebuild fails part-way, and the table
    // must still equal the snapshot.
    empresa.ejecuta("create exception EPruebaObjetivos 'objetivo roto'");
    empresa.ejecuta(
        "create trigger TPruebaObjetivos for ObjetivoRef before insert as "
        "begin if (new.Articulo = 'A2' and exists( select 1 from Configuracion where CodigoItem = 'PruebaRompe' )) "
        "then exception EPruebaObjetivos; end");
    empresa.ejecuta("insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( 'sysdba', 'PruebaRompe', 'Si' )");
    mensajes->respuestas = {core::Respuesta::Ok};
    v.ActualizaObjetivos();
    // Two messages: the question, then the error.
    ASSERT_EQ(mensajes->mensajes.size(), 2u);
    EXPECT_EQ(mensajes->mensajes.back().tipo, core::TipoMensaje::Error);
    EXPECT_EQ(Textos("select Cliente, Referencia, Articulo, Enero, Marzo from ObjetivoRef order by 1, 2, 3"), antes);

    // Every customer's objectives go; last period's sales come in, a month without sales empty.
    empresa.ejecuta("delete from Configuracion where CodigoItem = 'PruebaRompe'");
    mensajes->limpia();
    mensajes->respuestas = {core::Respuesta::Ok};
    v.ActualizaObjetivos();
    // Only the question this time: the rebuild succeeded.
    EXPECT_EQ(mensajes->mensajes.size(), 1u) << mensajes->textos().join('|').toStdString();
    // Customer 5's previous-period sales, traced: reference 3, A1 gets 500 in January and 20 in
    // February; reference 7, A2 gets 4 in January. Customer 6 had no previous-period sales, so its
    // objective is gone and not replaced.
    EXPECT_EQ(Textos("select Cliente, Referencia, Articulo, Enero, Febrero, Marzo, Diciembre from ObjetivoRef "
                     "order by 1, 2, 3"),
              (pruebas::FilasTexto{"5|3|A1|500|20|null|null", "5|7|A2|4|null|null|null"}));
}

TEST_F(EmpresaObjetivosReferencias, RejillaDeObjetivos) {
    THREFERENCIASCLIENTES& v = Ventana();
    EnReferencia(v, 3);
    // Reference 3 has two objectives, A1 and A2, so two rows are loaded.
    v.VerObjetivos();
    EXPECT_EQ(v.PReferencias->currentWidget(), v.TabObjetivoRef);
    EXPECT_EQ(v.EDenominacion->text(), "NAVE");
    EXPECT_EQ(Obj().recordCount(), 2);

    // An article that does not exist is refused; an empty one is searched for.
    Obj().Anade();
    Obj().fieldByName("Articulo").setString("ZZ");
    EXPECT_FALSE(v.ValidaArticuloObjetivo());
    EXPECT_EQ(mensajes->textos(), QStringList{"Articulo No Existe ..."});
    mensajes->limpia();
    int buscado = -1;
    // Replaces the search dialog. It records the search type asked for and answers A2, which the
    // check must then write into the row.
    v.BuscaGeneral = [&](const PeticionBusqueda& p) {
        buscado = p.TipoBusqueda;
        ResultadoBusqueda r;
        r.CodigoBusqueda = QStringLiteral("A2");
        return std::optional(r);
    };
    Obj().fieldByName("Articulo").setString("");
    EXPECT_TRUE(v.ValidaArticuloObjetivo());
    EXPECT_EQ(buscado, 2);
    EXPECT_EQ(Obj().fieldByName("Articulo").asString(), "A2");

    // The new row takes the window's customer and reference.
    Obj().fieldByName("Abril").setFloat(12);
    // The hook fills the new row's Cliente and Referencia from the window (5 and 3) before it is
    // saved.
    v.BObjetivoRef->AntesValidarRegistro(v.BObjetivoRef);
    Obj().Graba();
    EXPECT_EQ(Textos("select Cliente, Referencia, Abril from ObjetivoRef where Abril = 12"),
              pruebas::FilasTexto{"5|3|12"});

    // Two rows of one article: a change and a delete touch only the row read.
    EXPECT_EQ(Textos("select count(*) from ObjetivoRef where Cliente = 5 and Referencia = 3 and Articulo = 'A2'"),
              pruebas::FilasTexto{"2"});
    ASSERT_TRUE(Obj().locate("Abril", fb::Value(12.0)));
    Obj().Modifica();
    Obj().fieldByName("Junio").setFloat(7);
    Obj().Graba();
    // The January row stays as it was; only the April row gains June = 7.
    EXPECT_EQ(Textos("select Enero, Abril, Junio from ObjetivoRef where Articulo = 'A2' and Referencia = 3 order by 2"),
              (pruebas::FilasTexto{"60|null|null", "null|12|7"}));
    // The objectives are reloaded before the delete, so the row located is the saved one with its
    // June value.
    v.CargaObjetivos();
    ASSERT_TRUE(Obj().locate("Abril", fb::Value(12.0)));
    Obj().Borra();
    EXPECT_EQ(Textos("select Enero from ObjetivoRef where Articulo = 'A2' and Referencia = 3"),
              pruebas::FilasTexto{"60"});
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
}

TEST_F(EmpresaObjetivosReferencias, EscapePorPaginasYSoloGrafico) {
    THREFERENCIASCLIENTES& v = Ventana();
    EnReferencia(v, 3);
    v.VerObjetivos();
    // The customer chart hides the reference name.
    v.GraficoTotalesCliente();
    EXPECT_TRUE(v.EObjetivoReferencia->isHidden());
    // Escape steps back one page at a time: from the chart to the objectives, then from the
    // objectives to the reference list.
    EXPECT_TRUE(v.FormKeyDown(Qt::Key_Escape));
    EXPECT_EQ(v.PReferencias->currentWidget(), v.TabObjetivoRef);
    EXPECT_TRUE(v.FormKeyDown(Qt::Key_Escape));
    EXPECT_EQ(v.PReferencias->currentWidget(), v.TReferenciasClientes);

    // From a sales document: reference 0 opens nothing, 1 the customer's chart, above 1 the
    // reference's; Escape closes the window.
    THREFERENCIASCLIENTES& s = Ventana(0);
    EXPECT_FALSE(s.PreparaSoloGrafico(5, "CLIENTE 5", 0));
    EXPECT_EQ(s.SoloGrafico, 0);
    // Reference 1 opens the customer's chart (total 198) and leaves Referencia at 0.
    ASSERT_TRUE(s.PreparaSoloGrafico(5, "CLIENTE 5", 1));
    EXPECT_EQ(s.Referencia, 0);
    EXPECT_EQ(s.ETotal->text(), Mostrado(198));
    // Reference 3 opens that reference's chart (total 180) in chart-only mode, so Escape closes
    // the window instead of changing pages.
    ASSERT_TRUE(s.PreparaSoloGrafico(5, "CLIENTE 5", 3));
    EXPECT_EQ(s.SoloGrafico, 1);
    EXPECT_EQ(s.Referencia, 3);
    EXPECT_EQ(s.ETotal->text(), Mostrado(180));
    EXPECT_EQ(s.PReferencias->currentWidget(), s.TabObjetivoGrafico);
    s.show();
    EXPECT_TRUE(s.FormKeyDown(Qt::Key_Escape));
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(s.result(), QDialog::Rejected);
}

TEST_F(EmpresaObjetivosReferencias, Capturas) {
    THREFERENCIASCLIENTES& v = Ventana();
    v.ECliente->setText("CLIENTE 5");
    EnReferencia(v, 3);
    // A fixed size so the pictures of the three pages match from run to run.
    v.resize(900, 600);
    v.VerObjetivos();
    pruebas::Captura(v, "THREFERENCIASCLIENTESObjetivos");
    v.GraficoTotalesReferencia();
    // A non-empty result shows the chart page was captured.
    EXPECT_FALSE(pruebas::Captura(v, "THREFERENCIASCLIENTESGrafico").isEmpty());
    v.GraficoArticulo();
    pruebas::Captura(v, "THREFERENCIASCLIENTESGraficoArticulo");
}

}  // namespace
