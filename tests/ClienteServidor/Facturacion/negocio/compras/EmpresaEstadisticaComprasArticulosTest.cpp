// The article purchase statistics on a company copy: what each fill leaves in the work table for
// its run number (per grouping, by dates and by months, and under each range), the order of the
// read-back, the printed list against plain SQL sums, and that no row of a run stays behind, even
// when the run fails.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <stdexcept>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/compras/EstadisticaComprasArticulos.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TRolePDF.h"
#include "tests/ClienteServidor/Facturacion/negocio/compras/ComprasEstadisticaPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

namespace E = EstadisticaComprasArticulos;

class EmpresaEstadisticaComprasArticulos : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        pruebas::ComprasEstadistica(empresa, periodo);
    }

    E::TPeticion Peticion(E::TAgrupar a = E::TAgrupar::SinAgrupar, E::TColumnas c = E::TColumnas::Fechas) {
        E::TPeticion p;
        p.Filtro.Periodo = periodo;
        p.Agrupar = a;
        p.Columnas = c;
        return p;
    }

    // The rows a fill leaves for its number: code|description|units|amount|other, or with the
    // months code|description|month=amount..., numbers without decimals.
    QStringList Filas(const E::TPeticion& p) {
        const qint32 n = E::NuevoNumero(empresa.db());
        E::Llena(empresa.db(), p, n);
        QStringList r;
        fb::TransactionGuard t(empresa.db());
        for (const filas::Fila& f : filas::Consulta(t.transaction(), {"select * from Estadisticas where Usuario = :N"},
                                                    {{"N", fb::Value(n)}})) {
            QStringList c{f.T("CODIGO"), f.T("DENOMINACION")};
            if (p.Columnas == E::TColumnas::Meses) {
                const char* meses[] = {"ENERO", "FEBRERO", "MARZO",      "ABRIL",   "MAYO",      "JUNIO",
                                       "JULIO", "AGOSTO",  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};
                for (const char* m : meses)
                    if (!f.V(m).isNull()) c << QString("%1=%2").arg(QLatin1String(m)).arg(f.N(m));
                EXPECT_TRUE(f.V("UNIDADES").isNull());
            } else {
                c << QString::number(f.N("UNIDADES")) << QString::number(f.N("IMPORTE")) << f.T("TERCERO");
            }
            r << c.join('|');
        }
        t.commit();
        E::Borra(empresa.db(), n);
        r.sort();
        return r;
    }
    double Importe(const E::TPeticion& p) {
        double total = 0;
        for (const QString& f : Filas(p)) total += f.section('|', 3, 3).toDouble();
        return total;
    }
    int FilasEstadisticas() { return empresa.texto("select count(*) from Estadisticas").toInt(); }

    QString periodo;
    QTemporaryDir carpeta;
};

TEST_F(EmpresaEstadisticaComprasArticulos, TotalesPorAgrupacion) {
    using A = E::TAgrupar;
    // Articles keep one line per description: each supplier and date group brings its greatest.
    EXPECT_EQ(Filas(Peticion(A::SinAgrupar)),
              QStringList({"AB1|Tornillo largo|3|30|", "AB1|Tornillo|2|10|", "AB2|Tuerca|1|5|", "AB2|Tuerca|2|6|",
                           "AC1|Arandela|1|2|", "AC1|Arandela|4|8|"}));
    EXPECT_EQ(Filas(Peticion(A::Familia)), QStringList({"F1|Familia Uno|8|51|", "F2||5|10|"}));
    EXPECT_EQ(Filas(Peticion(A::Proveedor)), QStringList({"7|Proveedor 7|4|17|", "8|Proveedor 8|9|44|"}));
    // Headers without an agent sum under agent 0; the grouping works without the agent option too.
    EXPECT_EQ(Filas(Peticion(A::Representante)), QStringList({"0||10|46|", "3|Agente Tres|3|15|"}));

    // Articles ordered by supplier or agent keep that code beside them.
    E::TPeticion p = Peticion();
    p.Orden = E::TOrden::Proveedor;
    EXPECT_EQ(Filas(p), QStringList({"AB1|Tornillo largo|3|30|8", "AB1|Tornillo|2|10|7", "AB2|Tuerca|1|5|7",
                                     "AB2|Tuerca|2|6|8", "AC1|Arandela|1|2|7", "AC1|Arandela|4|8|8"}));
    p.Orden = E::TOrden::Representante;
    EXPECT_EQ(Filas(p).filter(QRegularExpression("\\|3$")), QStringList({"AB1|Tornillo|2|10|3", "AB2|Tuerca|1|5|3"}));
    EXPECT_EQ(FilasEstadisticas(), 0);
}

TEST_F(EmpresaEstadisticaComprasArticulos, MesesPorFechaDeFacturaOAlbaran) {
    using A = E::TAgrupar;
    // The amount in the month of the invoice date, else of the note's; never the units.
    EXPECT_EQ(Filas(Peticion(A::SinAgrupar, E::TColumnas::Meses)),
              QStringList({"AB1|Tornillo largo|ENERO=30", "AB1|Tornillo|MARZO=10", "AB2|Tuerca|ABRIL=6",
                           "AB2|Tuerca|MARZO=5", "AC1|Arandela|ENERO=2", "AC1|Arandela|ENERO=8"}));
    EXPECT_EQ(Filas(Peticion(A::Proveedor, E::TColumnas::Meses)),
              QStringList({"7|Proveedor 7|ENERO=2", "7|Proveedor 7|MARZO=15", "8|Proveedor 8|ABRIL=6",
                           "8|Proveedor 8|ENERO=38"}));
    EXPECT_EQ(Filas(Peticion(A::Familia, E::TColumnas::Meses)).size(), 4);
}

TEST_F(EmpresaEstadisticaComprasArticulos, Rangos) {
    struct Caso {
        const char* que;
        std::function<void(E::TFiltro&)> pon;
        double importe;
    };
    const Caso casos[] = {
        {"todo el periodo", [](E::TFiltro&) {}, 61},
        {"proveedor 8", [](E::TFiltro& f) { f.ProveedorD = f.ProveedorH = 8; }, 44},
        // Document 1's note is in February, but its invoice of March decides.
        {"hasta febrero", [](E::TFiltro& f) { f.FechaH = "28/02"; }, 40},
        {"mes 13 es enero siguiente", [](E::TFiltro& f) { f.FechaH = "15/13"; }, 161},
        {"desde el 02/01",
         [](E::TFiltro& f) {
             f.FechaD = "02/01";
             f.FechaH = "02/01";
         },
         2},
        {"articulo AB1", [](E::TFiltro& f) { f.ArticuloD = f.ArticuloH = "AB1"; }, 40},
        {"familia F2", [](E::TFiltro& f) { f.FamiliaD = f.FamiliaH = "F2"; }, 10},
        {"referencia R2", [](E::TFiltro& f) { f.ReferenciaD = f.ReferenciaH = "R2"; }, 10},
        {"almacen 2", [](E::TFiltro& f) { f.Almacen = 2; }, 38},
        {"referencia de cliente 5",
         [](E::TFiltro& f) {
             f.ConReferenciaCliente = true;
             f.ReferenciaCliente = 5;
         },
         8},
        {"referencia sin la opcion", [](E::TFiltro& f) { f.ReferenciaCliente = 5; }, 61},
        {"agente 3",
         [](E::TFiltro& f) {
             f.ConRepresentante = true;
             f.Representante = 3;
         },
         15},
        {"agente sin la opcion", [](E::TFiltro& f) { f.Representante = 3; }, 61},
        // A quote in a bound is a bound, not a piece of the statement.
        {"comilla",
         [](E::TFiltro& f) {
             f.ArticuloD = "A'B";
             f.ArticuloH = "A'C";
         },
         0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        E::TPeticion p = Peticion(E::TAgrupar::Proveedor);
        c.pon(p.Filtro);
        EXPECT_DOUBLE_EQ(Importe(p), c.importe);
    }
    EXPECT_EQ(FilasEstadisticas(), 0);
}

TEST(EstadisticaComprasArticulos, ProveedoresVaciosYFechasImposibles) {
    EXPECT_EQ(E::ProveedorDesde(""), 1);
    EXPECT_EQ(E::ProveedorDesde("0"), 1);
    EXPECT_EQ(E::ProveedorDesde(" 12 "), 12);
    EXPECT_EQ(E::ProveedorHasta(""), 999999);
    EXPECT_EQ(E::ProveedorHasta("45"), 45);
    E::TFiltro f;
    f.Periodo = "2026";
    EXPECT_EQ(E::Fechas(f), std::make_pair(QDate(2026, 1, 1), QDate(2026, 12, 31)));
    f.FechaH = "30/18";
    EXPECT_EQ(E::Fechas(f).second, QDate(2027, 6, 30));
    for (const char* mal : {"31/02", "01/19", "", "ab/cd"}) {
        f.FechaH = mal;
        EXPECT_THROW(E::Fechas(f), std::exception) << mal;
    }
}

TEST_F(EmpresaEstadisticaComprasArticulos, OrdenDeLaLectura) {
    const auto codigos = [&](E::TPeticion p) {
        const qint32 n = E::NuevoNumero(empresa.db());
        E::Llena(empresa.db(), p, n);
        const SentenciaSQL s = E::Lectura(p, n);
        QStringList r;
        fb::TransactionGuard t(empresa.db());
        for (const filas::Fila& f : filas::Consulta(t.transaction(), s.Lineas, s.Parametros))
            r << f.T("CODIGO") + "/" + f.T("TERCERO") + "/" + QString::number(f.N("IMPORTE"));
        t.commit();
        E::Borra(empresa.db(), n);
        return r;
    };
    E::TPeticion p = Peticion(E::TAgrupar::Familia);
    p.Orden = E::TOrden::ABCImportes;
    EXPECT_EQ(codigos(p), QStringList({"F1//51", "F2//10"}));
    p.Orden = E::TOrden::ABCUnidades;
    p.Agrupar = E::TAgrupar::Proveedor;
    EXPECT_EQ(codigos(p), QStringList({"8//44", "7//17"}));
    // Articles by supplier: the supplier first, and one line per article and description.
    p = Peticion();
    p.Orden = E::TOrden::Proveedor;
    EXPECT_EQ(codigos(p), QStringList({"AB1/7/10", "AB2/7/5", "AC1/7/2", "AB1/8/30", "AB2/8/6", "AC1/8/8"}));
    // The same order asked with a grouping gives no order line at all.
    p.Agrupar = E::TAgrupar::Familia;
    EXPECT_FALSE(E::Lectura(p, 1).Lineas.join(' ').contains("order"));
    // Two runs at once never see each other's rows.
    EXPECT_NE(E::NuevoNumero(empresa.db()), E::NuevoNumero(empresa.db()));
}

// The printed list as text: title, headings and totals against plain SQL, then the work table empty.
TEST_F(EmpresaEstadisticaComprasArticulos, ListadoEnPdfYSinFilasDespues) {
    const auto imprime = [&](const E::TPeticion& p) {
        IBQReportGet l;
        const QString pdf = carpeta.filePath("estadistica.pdf");
        QFile::remove(pdf);
        const bool impreso = E::Ejecuta(empresa.db(), p, "Empresa de Prueba", l, [&](IBQReportGet& r) {
            r.TipoSalidaImpresora = tsPDF;
            r.Pdf().FileName = pdf;
            return true;
        });
        EXPECT_TRUE(impreso);
        QProcess texto;
        texto.start("pdftotext", {"-layout", pdf, "-"});
        EXPECT_TRUE(texto.waitForFinished());
        EXPECT_EQ(FilasEstadisticas(), 0);
        return QString::fromUtf8(texto.readAllStandardOutput());
    };
    const QString unidades = QString::number(
        empresa.numero("select sum( L.TotalUnidades ) from LinCompras L join CabCompras C on C.Documento = L.Documento"
                       " where coalesce( C.FechaFra, C.FechaAlb ) between '" +
                       periodo + "-01-01' and '" + periodo + "-12-31'"));
    ASSERT_EQ(unidades, "13");
    const QString texto = imprime(Peticion(E::TAgrupar::Familia));
    for (const char* t :
         {"ARTICULOS EN COMPRAS", "Familia", "Denominación", "Unidades", "Importe", "Familia Uno", "Empresa de Prueba"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression("13,00\\s+61,00"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression("F1\\s+Familia Uno\\s+8,00\\s+51,00"))) << texto.toStdString();

    // By months: the month headings and the amounts in their months.
    const QString meses = imprime(Peticion(E::TAgrupar::Proveedor, E::TColumnas::Meses));
    for (const char* t : {"Enero", "Marzo", "Septiem.", "Diciembre", "Proveedor 8"})
        EXPECT_TRUE(meses.contains(QLatin1String(t))) << t << "\n" << meses.toStdString();

    // "Cortar a " 2 over AB1, AB2 and AC1: a subtotal line closes the AB codes before AC1.
    E::TPeticion corte = Peticion();
    corte.Corte = 2;
    const QString cortado = imprime(corte);
    const qsizetype ab2 = cortado.lastIndexOf("AB2"), ac1 = cortado.indexOf("AC1");
    ASSERT_GT(ab2, 0);
    ASSERT_GT(ac1, ab2);
    EXPECT_TRUE(cortado.mid(ab2, ac1 - ab2).contains(QRegularExpression("\\n[^\\n]*8,00\\s+51,00")))
        << cortado.toStdString();
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('|').toStdString();
}

TEST_F(EmpresaEstadisticaComprasArticulos, UnFalloNoDejaFilas) {
    E::TPeticion p = Peticion();
    IBQReportGet l;
    EXPECT_THROW(E::Ejecuta(empresa.db(), p, "E", l,
                            [](IBQReportGet&) -> bool { throw std::runtime_error("sin salida"); }),
                 std::runtime_error);
    EXPECT_EQ(FilasEstadisticas(), 0);
    // The output choice cancelled: nothing printed, nothing left.
    EXPECT_FALSE(E::Ejecuta(empresa.db(), p, "E", l, [](IBQReportGet&) { return false; }));
    EXPECT_EQ(FilasEstadisticas(), 0);
    // An impossible date stops the run before anything is written.
    p.Filtro.FechaH = "31/02";
    EXPECT_THROW(E::Ejecuta(empresa.db(), p, "E", l, [](IBQReportGet&) { return true; }), std::exception);
    EXPECT_EQ(FilasEstadisticas(), 0);
}

}  // namespace
