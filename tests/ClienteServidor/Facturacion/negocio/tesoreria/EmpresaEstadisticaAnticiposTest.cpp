// The advances statistics on a company copy: the references a customer range offers, and the
// movements listed for the range, the dates and one reference or all, printed as text.
#include <gtest/gtest.h>

#include <QFile>

#include "ClienteServidor/Facturacion/negocio/tesoreria/EstadisticaAnticipos.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Fixture data: customers 1, 2 and 9, four references and six bank movements. Only movements 1 to
// 3 have a customer from 1 to 2, a March 2026 date and a reference, so only they appear in the
// reports.
class EmpresaEstadisticaAnticipos : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        // The base SetUp runs first so that the company copy exists before any insert.
        ConModulosEmpresa::SetUp();
        for (int c : {1, 2, 9})
            empresa.ejecuta(QString("insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion ) "
                                    "values( '43000000%1', %1, 'CLI', 'Cliente %1' )")
                                .arg(c));
        // References 11 and 12 of customer 1, 21 of customer 2, 91 of customer 9.
        for (const auto& [codigo, cliente, nombre] : {std::tuple{11, 1, "Obra Norte"}, std::tuple{12, 1, "Almacen"},
                                                      std::tuple{21, 2, "Nave"}, std::tuple{91, 9, "Fuera"}})
            empresa.ejecuta(QString("insert into ReferenciasClientes( CodigoReferenciasClientes, Cliente, Denominacion ) "
                                    "values( %1, %2, '%3' )")
                                .arg(codigo)
                                .arg(cliente)
                                .arg(QLatin1String(nombre)));
        // Movement 4 belongs to customer 9's reference 91, movement 5 has no reference and
        // movement 6 is dated May, outside 01/03/26 to 31/03/26. These three are the ones the
        // tests expect to be left out.
        Movimiento(1, 11, "2026-03-02", 100, "Anticipo uno");
        Movimiento(2, 12, "2026-03-03", 50, "Anticipo dos");
        Movimiento(3, 21, "2026-03-04", 25, "Anticipo tres");
        Movimiento(4, 91, "2026-03-04", 999, "Otro cliente");
        Movimiento(5, 0, "2026-03-04", 777, "Sin referencia");
        Movimiento(6, 11, "2026-05-01", 333, "Fuera de fechas");
    }
    void Movimiento(int primario, int referencia, const char* fecha, double importe, const char* observaciones) {
        // A reference of 0 is written as SQL null, so movement 5 has no reference row to join with
        // at all.
        empresa.ejecuta(QString("insert into Bancos( Primario, Referencia, FechaEmision, Importe, Observaciones ) "
                                "values( %1, %2, '%3', %4, '%5' )")
                            .arg(primario)
                            .arg(referencia == 0 ? QString("null") : QString::number(referencia))
                            .arg(QLatin1String(fecha))
                            .arg(importe)
                            .arg(QLatin1String(observaciones)));
    }

    QString Imprime(const QString& referencia) {
        // The filter covers customers "1" to "2" from 01/03/26 to 31/03/26, with dates as
        // dd/mm/yy, and only the reference varies between calls.
        EstadisticaAnticipos::TFiltroAnticipos f{"1", "2", "01/03/26", "31/03/26", referencia};
        IBQReportGet l;
        EstadisticaAnticipos::Prepara(l, empresa.db(), f, "Empresa de Prueba", "2026");
        // The printer is set to dot matrix with file output after Prepara and before Imprime, so
        // the report lands in anticipos.txt in the company folder and can be read back as text.
        l.TipoImpresora = tiMatricial;
        l.TipoSalidaImpresora = tsFichero;
        l.NombreFichero = empresa.carpeta().fichero("anticipos.txt");
        l.Imprime();
        QFile fichero(l.NombreFichero);
        // If the file was not written, the expectation fails and an empty string is returned.
        EXPECT_TRUE(fichero.open(QIODevice::ReadOnly));
        return QString::fromUtf8(fichero.readAll());
    }
};

TEST_F(EmpresaEstadisticaAnticipos, LasReferenciasSonLasDelRangoPorNombre) {
    QStringList vistas;
    // Each offered entry is flattened to "Denominacion=Valor" so the whole list compares in one
    // check.
    for (const auto& r : EstadisticaAnticipos::Referencias(empresa.db(), 1, 2)) vistas << r.Denominacion + "=" + r.Valor;
    EXPECT_EQ(vistas, QStringList({"Todas=Todos", "Almacen=12", "Nave=21", "Obra Norte=11"}));
    // No range typed yet: customer 0 to 0 has none.
    EXPECT_EQ(EstadisticaAnticipos::Referencias(empresa.db(), 0, 0).size(), 1u);
}

TEST_F(EmpresaEstadisticaAnticipos, ListaLosMovimientosDelRangoYDeLaReferencia) {
    const QString todas = Imprime("Todos");
    EXPECT_TRUE(todas.contains("ESTADISTICAS ANTICIPOS")) << todas.toStdString();
    for (const char* s : {"Anticipo uno", "Anticipo dos", "Anticipo tres"}) EXPECT_TRUE(todas.contains(s)) << s;
    for (const char* s : {"Otro cliente", "Sin referencia", "Fuera de fechas"}) EXPECT_FALSE(todas.contains(s)) << s;
    // 100 + 50 + 25 = 175. The 999, 777 and 333 of the excluded movements are not added.
    EXPECT_TRUE(todas.contains("175")) << todas.toStdString();  // the amount's total

    // Reference 11 keeps only movement 1. Movement 6 also has reference 11, but its May date is
    // outside the range.
    const QString una = Imprime("11");
    EXPECT_TRUE(una.contains("Anticipo uno"));
    EXPECT_FALSE(una.contains("Anticipo dos"));
    EXPECT_FALSE(una.contains("Anticipo tres"));
}

TEST_F(EmpresaEstadisticaAnticipos, UnaFechaQueNoEsFechaSeRechaza) {
    // The start date is the bare mask with no digits, while the rest of the filter is valid, so
    // the throw comes from the date alone.
    EstadisticaAnticipos::TFiltroAnticipos f{"1", "2", "  /  /  ", "31/03/26", "Todos"};
    EXPECT_THROW(EstadisticaAnticipos::Consulta(f), fb::Error);
}

}  // namespace
