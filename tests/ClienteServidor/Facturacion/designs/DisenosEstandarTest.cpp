// The standard designs shipped as ".for" files: the files in the sources and in the program's
// data folder are what the generator writes, they read back as the designs' rows, and every
// design keeps to what the designer can make and the document printer prints.
//
// With DALMURO_REGENERA_DISENOS set, the first test writes the files into the sources first.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "ClienteServidor/Facturacion/schema/ArchivoFormato.h"
#include "ClienteServidor/Facturacion/designs/DisenosEstandar.h"
#include "ClienteServidor/Facturacion/designs/FuentesCampos.h"
#include "tests/support/RutasPrueba.h"

namespace {

QByteArray Contenido(const QString& fichero) {
    QFile f(fichero);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every column the file carries (it has no Primario and no Color).
bool MismoEnFichero(FilaDiseno a, FilaDiseno b) {
    a.Color.clear();
    b.Color.clear();
    return a.MismoContenido(b);
}

TEST(DisenosEstandar, FicherosComoLosEscribeElGenerador) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    QString error;
    ASSERT_TRUE(DisenosEstandar::EscribeFicheros(tmp.path(), &error)) << error.toStdString();

    const QDir fuente(pruebas::Fuentes() + QStringLiteral("ClienteServidor/Facturacion/designs/datos/"));
    const QDir datos(pruebas::DatosPrueba());
    if (qEnvironmentVariableIsSet("DALMURO_REGENERA_DISENOS")) {
        // The build's copy too, which cmake would otherwise refresh on its next run.
        for (const QDir& destino : {fuente, datos})
            ASSERT_TRUE(DisenosEstandar::EscribeFicheros(destino.path(), &error)) << error.toStdString();
    }

    QSet<QString> esperados;
    for (const DisenoEstandar& d : DisenosEstandar::Todos()) {
        SCOPED_TRACE(d.Fichero.toStdString());
        esperados.insert(d.Fichero);
        const QByteArray nuevo = Contenido(QDir(tmp.path()).filePath(d.Fichero));
        EXPECT_EQ(nuevo.size(), qsizetype(DisenosEstandar::Filas(d).size()) * ArchivoFormato::TamanoRegistro);
        EXPECT_TRUE(Contenido(fuente.filePath(d.Fichero)) == nuevo) << "regenerar con DALMURO_REGENERA_DISENOS=1";
        // The copy the program finds in its data folder.
        EXPECT_TRUE(Contenido(datos.filePath(d.Fichero)) == nuevo) << "volver a ejecutar cmake";
    }
    // No stale file left among the shipped ones.
    const QStringList enFuente = fuente.entryList({QStringLiteral("*.for")}, QDir::Files);
    EXPECT_EQ(QSet<QString>(enFuente.begin(), enFuente.end()), esperados);
}

TEST(DisenosEstandar, FicheroLeidoDaLasFilasDelDiseno) {
    QTemporaryDir tmp;
    ASSERT_TRUE(DisenosEstandar::EscribeFicheros(tmp.path()));
    for (const DisenoEstandar& d : DisenosEstandar::Todos()) {
        SCOPED_TRACE(d.Fichero.toStdString());
        ArchivoFormato::Lectura lectura;
        QString error;
        ASSERT_TRUE(ArchivoFormato::Lee(QDir(tmp.path()).filePath(d.Fichero), lectura, &error)) << error.toStdString();
        EXPECT_TRUE(lectura.Errores.isEmpty()) << lectura.Errores.join('\n').toStdString();
        // Nothing cut to a field's width, accents kept through the Windows code page.
        const std::vector<FilaDiseno> filas = DisenosEstandar::FilasFichero(d);
        ASSERT_EQ(lectura.Filas.size(), filas.size());
        for (size_t i = 0; i < filas.size(); ++i)
            EXPECT_TRUE(MismoEnFichero(lectura.Filas[i], filas[i]))
                << i << " " << filas[i].Objeto.toStdString() << " " << filas[i].Texto.toStdString();
        // Export order: by line and column.
        for (size_t i = 1; i < filas.size(); ++i)
            EXPECT_LE(std::tie(filas[i - 1].Linea, filas[i - 1].Columna), std::tie(filas[i].Linea, filas[i].Columna));
    }
}

// What the designer can store and the document printer then prints: a header printed above the
// body (lines before the first body line), the body from the first body line on, the footer
// after the last one; objects on the paper, one per cell; boxes inside the page; fields of the
// sources the field dialog offers for their part; the items once each, after the objects and boxes.
TEST(DisenosEstandar, CadaDisenoCabeEnSuPapelYEnSusPartes) {
    for (const DisenoEstandar& d : DisenosEstandar::Todos()) {
        SCOPED_TRACE(d.Fichero.toStdString());
        const std::vector<FilaDiseno> filas = DisenosEstandar::Filas(d);
        // A ticket roll is narrow.
        const int columnas = d.Papel == piRolloTicketW ? 40 : d.Columnas();
        QSet<QPair<int, int>> celdas;
        QMap<QString, int> porParte;
        QStringList items;
        int fase = 0;  // 0 objects, 1 boxes, 2 items
        for (const FilaDiseno& f : filas) {
            SCOPED_TRACE((f.Objeto + u' ' + f.Texto).toStdString());
            const int faseFila = f.EsItem() ? 2 : f.EsCuadro() ? 1 : 0;
            EXPECT_GE(faseFila, fase) << "fuera del orden de grabación";
            fase = faseFila;
            if (f.EsItem()) {
                items << f.Objeto;
                continue;
            }
            if (f.EsCuadro()) {
                const QRect r = GeometriaDiseno::RectCuadro(f);
                EXPECT_GT(r.top(), 0);
                EXPECT_GT(r.left(), 0);
                EXPECT_GT(r.width(), 0);
                EXPECT_LE(f.Derecha, GeometriaDiseno::Margen + 827);
                EXPECT_LE(f.Abajo, d.AltoPagina());
                EXPECT_EQ(f.Parte, QStringLiteral("Cabeceras")) << "el pie dibuja sus cuadros en celdas";
                continue;
            }
            ++porParte[f.Parte];
            EXPECT_GE(f.Linea, 1);
            EXPECT_LE(f.Arriba + GeometriaDiseno::AltoObjeto, d.AltoPagina());
            EXPECT_GE(f.Columna, 1);
            EXPECT_LE(f.Columna + f.Ancho - 1, columnas);
            EXPECT_FALSE(celdas.contains({f.Linea, f.Columna})) << "dos objetos en la misma celda";
            celdas.insert({f.Linea, f.Columna});
            const TTipoParte parte = NombresDiseno::NombreToParte(f.Parte);
            if (parte == tpCabecera) {
                EXPECT_LT(f.Linea, d.PrimeraLineas);
            }
            if (parte == tpLinea) {
                EXPECT_GE(f.Linea, d.PrimeraLineas);
                EXPECT_LT(f.Linea, d.UltimaLineas);
            }
            if (parte == tpPie) {
                EXPECT_GT(f.Linea, d.UltimaLineas);
            }
            if (f.Objeto == QLatin1String("Campo Tabla")) {
                EXPECT_TRUE(FuentesCampos::Fuentes(d.Genero, d.Documento, parte).contains(f.TablaFuente))
                    << f.TablaFuente.toStdString();
            }
        }
        // The printer finds no design without a header, a body and a footer.
        for (const char* parte : {"Cabeceras", "Lineas", "Pie"}) EXPECT_GT(porParte.value(parte), 0) << parte;
        EXPECT_EQ(items, (QStringList{"IncluirAlbaranes", "Acumular", "OrdenarLineas", "IncluirContenedores",
                                      "ProteccionDatos", "AlturaPaginaPixels", "AlturaPaginaFilas", "PrimeraLineas",
                                      "UltimaLineas", "AnchuraColumnas", "PapelImpresora"}));
        EXPECT_LT(d.PrimeraLineas, d.UltimaLineas);
        EXPECT_LE(d.UltimaLineas, d.Lineas());
    }
}

}  // namespace
