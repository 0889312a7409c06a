// The standard designs a company starts with: a new company holds every shipped one as its file
// has it; the version adjustment puts back those whose kind of document has no design and leaves
// a user's own designs alone; a missing shipped file stops it and stores nothing more.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <set>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/designs/DisenosEstandar.h"
#include "ClienteServidor/Facturacion/schema/AlmacenDisenos.h"
#include "ClienteServidor/Facturacion/schema/ArchivoFormato.h"
#include "ClienteServidor/Facturacion/schema/DisenosIniciales.h"
#include "IBObjetos/db/Error.h"
#include "tests/support/ModulosPrueba.h"
#include "tests/support/RutasPrueba.h"

namespace {

// The starting data read from the build's data folder, whatever the test program's folder.
class DatosIniciales {
public:
    explicit DatosIniciales(const QByteArray& carpeta) : antes_(qgetenv("DALMURO_DATOS_INICIALES")) {
        qputenv("DALMURO_DATOS_INICIALES", carpeta);
    }
    ~DatosIniciales() {
        if (antes_.isEmpty())
            qunsetenv("DALMURO_DATOS_INICIALES");
        else
            qputenv("DALMURO_DATOS_INICIALES", antes_);
    }

private:
    QByteArray antes_;
};

class EmpresaDisenosIniciales : public pruebas::ConModulosEmpresa {
protected:
    AlmacenDisenos Almacen() { return AlmacenDisenos(DMFactu().DataFactu); }
    int Filas(const QString& documento) {
        return static_cast<int>(empresa.numero(
            "select count(*) from DisenosDocumentos where Genero = 'Ventas' and Documento = '" + documento + "'"));
    }
    // The keys of the rows of every design, to tell a rewritten design from one left alone.
    std::set<double> Primarios() {
        std::set<double> claves;
        for (const ClaveDiseno& c : Claves())
            for (const FilaDiseno& f : Almacen().Lee(c)) claves.insert(static_cast<double>(f.Primario));
        return claves;
    }
    std::vector<ClaveDiseno> Claves() {
        std::vector<ClaveDiseno> claves;
        for (const LineaListaDisenos& l : Almacen().Lista()) claves.push_back({l.Genero, l.Documento, l.Formato});
        return claves;
    }
};

// The list the schema stores is the generator's, without the declaration, which has its own command.
TEST(DisenosIniciales, SonLosEstandarSalvoLaDeclaracion) {
    QStringList generados, iniciales;
    for (const DisenoEstandar& d : DisenosEstandar::Todos())
        if (d.Fichero != QLatin1String("NuevaDeclaracion.for")) generados << d.Fichero + ' ' + d.Genero + ' ' + d.Documento;
    for (const esquema::DisenoInicial& d : esquema::DisenosEstandarIniciales())
        iniciales << d.Fichero + ' ' + d.Genero + ' ' + d.Documento;
    EXPECT_EQ(iniciales, generados);
}

// A company built by the program prints every document without a design being touched: each
// standard design is there, row for row as its shipped file has it, under the file's key.
TEST_F(EmpresaDisenosIniciales, UnaEmpresaNuevaTieneLosDisenosEstandar) {
    for (const esquema::DisenoInicial& inicial : esquema::DisenosEstandarIniciales()) {
        const QString& fichero = inicial.Fichero;
        SCOPED_TRACE(fichero.toStdString());
        const DisenoEstandar* d = DisenosEstandar::Busca(fichero);
        ASSERT_NE(d, nullptr);
        ArchivoFormato::Lectura lectura;
        ASSERT_TRUE(ArchivoFormato::Lee(pruebas::DatosPrueba() + fichero, lectura));
        const std::vector<FilaDiseno> guardadas = Almacen().Lee({d->Genero, d->Documento, d->Formato});
        ASSERT_EQ(guardadas.size(), lectura.Filas.size());
        for (size_t i = 0; i < guardadas.size(); ++i) {
            FilaDiseno esperada = lectura.Filas[i];
            esperada.Genero = d->Genero;
            esperada.Documento = d->Documento;
            esperada.Formato = d->Formato;
            EXPECT_TRUE(guardadas[i].MismoContenido(esperada)) << i;
        }
    }
}

// The adjustment puts back the invoice design the company lost; the delivery note, which has a
// design of the user's own in another format, keeps only that one; the rest are not rewritten.
// A second adjustment finds nothing to do.
TEST_F(EmpresaDisenosIniciales, ElAjusteDeVersionPoneLosQueFaltan) {
    const DatosIniciales datos(QFile::encodeName(pruebas::DatosPrueba()));
    empresa.ejecuta("delete from DisenosDocumentos where Genero = 'Ventas' and Documento in ( 'Factura', 'Albaran' )");
    FilaDiseno propia;
    propia.Parte = QStringLiteral("Configuracion");
    propia.Objeto = QStringLiteral("PapelImpresora");
    propia.Texto = QStringLiteral("A5");
    Almacen().Graba({QStringLiteral("Ventas"), QStringLiteral("Albaran"), 3}, {propia});
    const std::set<double> antes = Primarios();
    ASSERT_EQ(Filas("Factura"), 0);

    DMProcesos().ArreglosVersion(627);

    const DisenoEstandar& factura = *DisenosEstandar::Busca(QStringLiteral("Factura.for"));
    EXPECT_EQ(Almacen().Lee({factura.Genero, factura.Documento, factura.Formato}).size(),
              DisenosEstandar::Filas(factura).size());
    EXPECT_EQ(Filas("Albaran"), 1);
    EXPECT_EQ(Almacen().Papel({QStringLiteral("Ventas"), QStringLiteral("Albaran"), 3}), "A5");
    // Every row there before is still there: nothing was rewritten.
    const std::set<double> despues = Primarios();
    for (double clave : antes) EXPECT_TRUE(despues.count(clave)) << clave;

    DMProcesos().ArreglosVersion(627);
    EXPECT_EQ(Primarios(), despues);
}

// A missing shipped file is a broken installation: the adjustment says so and stores no design.
TEST_F(EmpresaDisenosIniciales, SinLosFicherosNoSeGuardaNada) {
    QTemporaryDir vacia;
    const DatosIniciales datos(QDir(vacia.path()).filePath("").toUtf8());
    empresa.ejecuta("delete from DisenosDocumentos where Genero = 'Ventas' and Documento = 'Factura'");
    const std::set<double> antes = Primarios();
    EXPECT_THROW(esquema::CreaDisenosEstandar(DMFactu().DataFactu), fb::Error);
    EXPECT_EQ(Filas("Factura"), 0);
    EXPECT_EQ(Primarios(), antes);
}

}  // namespace
