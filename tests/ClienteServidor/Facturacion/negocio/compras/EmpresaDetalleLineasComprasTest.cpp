// The purchase line detail and the lines of one supplier delivery-note number on a company copy:
// which lines each statement brings, the numbers offered for choice (invoice date only), and the
// printed lists against plain SQL sums.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/compras/DetalleLineasCompras.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/TRolePDF.h"
#include "tests/ClienteServidor/Facturacion/negocio/compras/ComprasEstadisticaPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

namespace D = DetalleLineasCompras;
namespace E = EstadisticaComprasArticulos;

class EmpresaDetalleLineasCompras : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        pruebas::ComprasEstadistica(empresa, periodo);
    }

    // The rows of a statement as "column|column", sorted.
    QStringList Filas(const SentenciaSQL& s, const std::vector<const char*>& columnas) {
        QStringList r;
        fb::TransactionGuard t(empresa.db());
        for (const filas::Fila& f : filas::Consulta(t.transaction(), s.Lineas, s.Parametros)) {
            QStringList c;
            for (const char* n : columnas) c << (f.V(n).isNull() ? QString() : f.V(n).asString().trimmed());
            r << c.join('|');
        }
        r.sort();
        return r;
    }
    QString Pdf(IBQReportGet& l) {
        const QString pdf = carpeta.filePath("lista.pdf");
        l.TipoSalidaImpresora = tsPDF;
        l.Pdf().FileName = pdf;
        l.Imprime();
        QProcess texto;
        texto.start("pdftotext", {"-layout", pdf, "-"});
        EXPECT_TRUE(texto.waitForFinished());
        return QString::fromUtf8(texto.readAllStandardOutput());
    }
    D::TFiltroMatricula Matricula(const QString& m = QString()) {
        D::TFiltroMatricula f;
        f.Periodo = periodo;
        f.Matricula = m;
        return f;
    }

    QString periodo;
    QTemporaryDir carpeta;
};

TEST_F(EmpresaDetalleLineasCompras, DetalleDeLasLineas) {
    E::TFiltro f;
    f.Periodo = periodo;
    // Document 2 has no invoice date and counts by its note; document 4 is invoiced next year.
    EXPECT_EQ(Filas(D::Detalle(f), {"ALBARAN", "ARTICULO", "DENOMINACION1", "CODIGO"}),
              QStringList({"A00001|AB1|Tornillo|7", "A00001|AB2|Tuerca|7", "A00002|AB1|Tornillo largo|8",
                           "A00002|AC1|Arandela|8", "A00003|AC1|Arandela|7", "A00005|AB2|Tuerca|8"}));
    f.ProveedorD = f.ProveedorH = 7;
    f.FechaH = "15/13";
    EXPECT_EQ(Filas(D::Detalle(f), {"ALBARAN"}), QStringList({"A00001", "A00001", "A00003", "A00004"}));

    IBQReportGet l;
    f = E::TFiltro();
    f.Periodo = periodo;
    D::PreparaDetalle(l, empresa.db(), f, "Empresa de Prueba");
    const QString texto = Pdf(l);
    for (const char* t : {"ARTICULO COMPRAS DETALLE", "Albaran", "Entrada", "Fecha", "Denominación Articulo", "Unid.",
                          "Precio", "Dto.", "Importe", "Tornillo largo"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    // The stored "ddmm" printed as day/month, and the totals of units and amount only.
    EXPECT_TRUE(texto.contains(QRegularExpression("A00001\\s*E00001\\s*10/02\\s+7\\s+Proveedor 7")))
        << texto.toStdString();
    const double importe = empresa.numero(
        "select sum( L.Importe ) from LinCompras L join CabCompras C on C.Documento = L.Documento"
        " where coalesce( C.FechaFra, C.FechaAlb ) between '" +
        periodo + "-01-01' and '" + periodo + "-12-31'");
    ASSERT_EQ(importe, 61);
    EXPECT_TRUE(texto.contains(QRegularExpression("13,00\\s+61,00"))) << texto.toStdString();
    EXPECT_EQ(D::TextoFecha("0503"), "05/03");
}

TEST_F(EmpresaDetalleLineasCompras, MatriculasSoloConFechaDeFactura) {
    // Document 2 carries "1234ABC" too, but has no invoice date.
    EXPECT_EQ(D::LeeMatriculas(empresa.db(), Matricula()), QStringList({"1234ABC", "9999XYZ"}));
    D::TFiltroMatricula f = Matricula();
    f.ProveedorD = f.ProveedorH = 8;
    EXPECT_EQ(D::LeeMatriculas(empresa.db(), f), QStringList({"1234ABC"}));

    // The same number on two suppliers' documents: all their lines.
    EXPECT_EQ(Filas(D::ArticulosMatricula(Matricula("1234ABC")), {"CODIGO", "ARTICULO", "TOTALUNIDADES", "BULTOS"}),
              QStringList({"7|AB1|2|3", "7|AB2|1|1", "8|AB2|2|1"}));
    // No number chosen: the lines without one (document 4, invoiced in "month 13").
    f = Matricula();
    f.FechaH = "31/13";
    EXPECT_EQ(Filas(D::ArticulosMatricula(f), {"ENTRADA", "ARTICULO"}), QStringList({"E00004|AB1"}));
    f.FechaH = "31/02";
    EXPECT_THROW(D::LeeMatriculas(empresa.db(), f), std::exception);

    IBQReportGet l;
    D::PreparaMatricula(l, empresa.db(), Matricula("1234ABC"), "Empresa de Prueba");
    const QString texto = Pdf(l);
    for (const char* t : {"ARTICULOS EN COMPRAS", "Matricula", "Nombre Articulo", "Bultos", "Unidades", "Proveedor 8"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    // The number printed once for its run of lines; bundles and units totalled.
    EXPECT_EQ(texto.count("1234ABC"), 1) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression("\\b5\\s+5,00"))) << texto.toStdString();
}

}  // namespace
