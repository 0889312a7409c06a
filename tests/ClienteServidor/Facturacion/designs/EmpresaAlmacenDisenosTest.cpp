// The design store on a company copy: rewriting a design whole or not at all, the design list's
// statements, and ".for" export and import between keys.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <algorithm>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/schema/AlmacenDisenos.h"
#include "ClienteServidor/Facturacion/schema/ArchivoFormato.h"
#include "IBObjetos/db/Error.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Two keys that differ in genre, document and format number, so a write under one can be checked
// not to touch the other.
const ClaveDiseno kFactura{QStringLiteral("Ventas"), QStringLiteral("Factura"), 1};
const ClaveDiseno kOtra{QStringLiteral("Compras"), QStringLiteral("Pedido"), 7};

// Builds a configuration row that carries only the object name, text and width, with every other
// field left at its default; the value of an item such as AlturaPaginaFilas travels in Ancho, not
// in Texto.
FilaDiseno Item(const char* objeto, const QString& texto, qint32 ancho = 0) {
    FilaDiseno f;
    f.Parte = QStringLiteral("Configuracion");
    f.Objeto = QLatin1String(objeto);
    f.Texto = texto;
    f.Ancho = ancho;
    return f;
}

// A small design as the designer saves it: objects, a box, then the items. The key columns are
// those of some other design: storing puts the target's.
std::vector<FilaDiseno> Diseno(const QString& marca = QStringLiteral("Total")) {
    std::vector<FilaDiseno> filas;
    FilaDiseno campo;
    campo.Genero = QStringLiteral("Generico");
    campo.Formato = 99;
    campo.Documento = QStringLiteral("Otro");
    campo.Parte = QStringLiteral("Lineas");
    campo.Objeto = QStringLiteral("Campo Tabla");
    campo.TablaFuente = QStringLiteral("TemLinVentas");
    campo.NombreCampo = QStringLiteral("IMPORTE");
    campo.Texto = QStringLiteral("  IMPORTE<-TemLinVentas");
    campo.Linea = 26;
    campo.Columna = 70;
    campo.Ancho = 12;
    campo.Arriba = 575;
    campo.Izquierda = 649;
    campo.Abajo = 591;
    campo.Derecha = 757;
    campo.FontName = QStringLiteral("Courier New");
    campo.FontSize = 9;
    campo.FontStyle = QStringLiteral("Negrita,SubRayado");
    campo.EpsonAncho = QStringLiteral("Normal");
    campo.EpsonEstilo = QStringLiteral("Normal");
    campo.TipoPicture = QStringLiteral("Euros");
    campo.Justificado = QStringLiteral("Derecha");
    // Color is set so the export and import tests can show it gets dropped: the file has no Color
    // column, so their expected rows clear it.
    campo.Color = QStringLiteral("255");
    filas.push_back(campo);

    FilaDiseno texto = campo;
    texto.Parte = QStringLiteral("Cabeceras");
    texto.Objeto = QStringLiteral("Texto");
    texto.TablaFuente.clear();
    texto.NombreCampo.clear();
    texto.TipoPicture = QStringLiteral("SinPicture");
    // The marca prefix gives each stored design its own text, for example "Viejo Año café" against
    // "Total Año café", so a replaced design can be told from its replacement.
    texto.Texto = marca + QStringLiteral(" Año café");  // the company database is Latin-1: no €
    texto.Linea = 2;
    texto.Columna = 5;
    texto.FontStyle.clear();
    filas.push_back(texto);

    // A box is placed by its pixel edges and its pen and shadow, not by line and column.
    FilaDiseno cuadro;
    cuadro.Parte = QStringLiteral("Pie");
    cuadro.Objeto = QStringLiteral("Cuadro");
    cuadro.Arriba = 0;
    cuadro.Izquierda = 19;
    cuadro.Abajo = 100;
    cuadro.Derecha = 819;
    cuadro.CuadroEstilo = QStringLiteral("RectoConSombra");
    cuadro.CuadroLapiz = 2;
    cuadro.CuadroSombra = 3;
    cuadro.Color = QStringLiteral("16777215");
    filas.push_back(cuadro);

    filas.push_back(Item("IncluirAlbaranes", QStringLiteral("No")));
    // The trailing space must come back as given, since every row is compared whole.
    filas.push_back(Item("OrdenarLineas", QStringLiteral("Fecha Lineal ")));
    filas.push_back(Item("AlturaPaginaFilas", QString(), 50));
    filas.push_back(Item("PapelImpresora", QStringLiteral("A4")));
    return filas;
}

// The rows as the store hands them back: the key of the design, in Linea, Columna order, ties
// in the order stored.
std::vector<FilaDiseno> ComoGuardadas(std::vector<FilaDiseno> filas, const ClaveDiseno& clave) {
    // The key columns are overwritten with the target's, because storing replaces whatever key the
    // rows carried.
    for (FilaDiseno& f : filas) {
        f.Genero = clave.Genero;
        f.Documento = clave.Documento;
        f.Formato = clave.Formato;
    }
    // The sort is stable, so rows tied at the same line and column keep the order given. For
    // Diseno() the result is box, IncluirAlbaranes, OrdenarLineas, AlturaPaginaFilas,
    // PapelImpresora, text, field, which puts PapelImpresora at index 4.
    std::stable_sort(filas.begin(), filas.end(), [](const FilaDiseno& a, const FilaDiseno& b) {
        return std::tie(a.Linea, a.Columna) < std::tie(b.Linea, b.Columna);
    });
    return filas;
}

// The size is asserted first so that indexing stays in range. MismoContenido does not compare
// Primario: a row read back with Primario 5 still matches a default row. That is why the keys are
// checked on their own through Primarios.
void EsperaFilas(const std::vector<FilaDiseno>& leidas, const std::vector<FilaDiseno>& esperadas) {
    ASSERT_EQ(leidas.size(), esperadas.size());
    for (size_t i = 0; i < leidas.size(); ++i)
        EXPECT_TRUE(leidas[i].MismoContenido(esperadas[i]))
            << "fila " << i << ": " << leidas[i].Objeto.toStdString() << " / " << esperadas[i].Objeto.toStdString();
}

// Keys are listed in read order; two equal lists show the rows were neither rewritten nor
// reordered.
std::vector<qint64> Primarios(const std::vector<FilaDiseno>& filas) {
    std::vector<qint64> p;
    for (const FilaDiseno& f : filas) p.push_back(f.Primario);
    return p;
}

// Each test starts from an empty DisenosDocumentos table in a company copy, so Lee and Lista see
// only what that test stores.
class EmpresaAlmacenDisenosTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        empresa.ejecuta("delete from DisenosDocumentos");
        almacen = std::make_unique<AlmacenDisenos>(DMFactu().DataFactu);
    }
    void TearDown() override {
        // The store is built after the base SetUp and released before the base TearDown, which
        // reverses the setup order.
        almacen.reset();
        ConModulosEmpresa::TearDown();
    }
    // Gives a path inside the company copy's folder for the files that are exported, imported or
    // built by hand.
    QString Fichero(const QString& nombre) { return empresa.carpeta().fichero(nombre); }

    std::unique_ptr<AlmacenDisenos> almacen;
};

}  // namespace

TEST_F(EmpresaAlmacenDisenosTest, GrabaYLeeConClavesNuevasEnSuOrden) {
    almacen->Graba(kFactura, Diseno());
    const auto leidas = almacen->Lee(kFactura);
    EsperaFilas(leidas, ComoGuardadas(Diseno(), kFactura));
    // Ties at line 0, column 0 come back in the order given: box, then the items.
    ASSERT_EQ(leidas.size(), 7u);
    EXPECT_EQ(leidas[0].Objeto, QStringLiteral("Cuadro"));
    EXPECT_EQ(leidas[4].Objeto, QStringLiteral("PapelImpresora"));

    // Every row a fresh key; stored again, the keys are new and the old rows are gone.
    auto claves = Primarios(leidas);
    // Sorting puts any duplicate keys side by side for adjacent_find and leaves the smallest key
    // first and the largest last.
    std::sort(claves.begin(), claves.end());
    EXPECT_EQ(std::adjacent_find(claves.begin(), claves.end()), claves.end());
    EXPECT_GT(claves.front(), 0);
    almacen->Graba(kFactura, Diseno());
    const auto otraVez = almacen->Lee(kFactura);
    EsperaFilas(otraVez, ComoGuardadas(Diseno(), kFactura));
    // Every key from the second write is above the largest key of the first, so old keys are not
    // reused.
    for (qint64 p : Primarios(otraVez)) EXPECT_GT(p, claves.back());

    // Only the four configuration rows of Diseno() come back.
    const auto items = almacen->LeeItems(kFactura);
    ASSERT_EQ(items.size(), 4u);
    for (const FilaDiseno& f : items) EXPECT_TRUE(f.EsItem());

    // Texts as given; the columns the designer never writes stay null.
    EXPECT_EQ(pruebas::Textos(DMFactu().DataFactu,
                              "select Objeto, TablaFuente, Decimales, Grafico, CuadroColor, CambiaIva, Denominacion "
                              "from DisenosDocumentos where Objeto = 'Cuadro'"),
              (pruebas::FilasTexto{"Cuadro||null|null|null|null|null"}));
}

TEST_F(EmpresaAlmacenDisenosTest, UnaGrabacionQueFallaDejaElDisenoAnteriorEntero) {
    almacen->Graba(kFactura, Diseno());
    const auto antes = almacen->Lee(kFactura);

    auto malo = Diseno(QStringLiteral("Nuevo"));
    // malo[4] is the OrdenarLineas item; 151 characters is one past the 150 that the export test
    // stores whole.
    malo[4].Texto = QString(151, u'x');  // the server refuses a text past the column
    EXPECT_THROW(almacen->Graba(kFactura, malo), fb::Error);

    const auto despues = almacen->Lee(kFactura);
    // Both the contents and the keys must match, so the earlier rows were neither lost nor deleted
    // and stored again.
    EsperaFilas(despues, antes);
    EXPECT_EQ(Primarios(despues), Primarios(antes));
}

TEST_F(EmpresaAlmacenDisenosTest, ExportarEImportarEnOtraClave) {
    // A text as long as its column goes whole; the name, colour and CambiaIva do not go.
    auto origen = Diseno();
    // A text of exactly 150 characters fills the column, the longest that the server accepts in
    // the failing-write test.
    origen[0].Texto = QString(150, u'a');
    origen[0].CambiaIva = QStringLiteral("S");
    almacen->Graba(kFactura, origen);
    almacen->PonNombre(kFactura, QStringLiteral("Factura con logo"));
    almacen->Graba(kOtra, Diseno(QStringLiteral("Viejo")));  // the target's old design goes

    const QString fichero = Fichero(QStringLiteral("factura.for"));
    QString error;
    ASSERT_TRUE(almacen->Exporta(kFactura, fichero, &error)) << error.toStdString();
    // Seven rows at 720 bytes per record make 5040 bytes.
    EXPECT_EQ(QFileInfo(fichero).size(), 7 * 720);

    AlmacenDisenos::Importacion r;
    ASSERT_TRUE(almacen->Importa(kOtra, fichero, r, &error)) << error.toStdString();
    EXPECT_EQ(r.Filas, 7);
    EXPECT_TRUE(r.Errores.isEmpty());

    // The expected rows are the source rows under the target key, minus Color and CambiaIva, which
    // the file does not carry.
    auto esperadas = ComoGuardadas(origen, kOtra);
    for (FilaDiseno& f : esperadas) {
        f.Color.clear();
        f.CambiaIva.clear();
    }
    const auto importadas = almacen->Lee(kOtra);
    EsperaFilas(importadas, esperadas);
    const auto exportadas = almacen->Lee(kFactura);
    for (const FilaDiseno& f : importadas) EXPECT_TRUE(f.Denominacion.isEmpty());
    // The source is untouched.
    EXPECT_EQ(exportadas.front().Denominacion, QStringLiteral("Factura con logo"));
    EXPECT_EQ(exportadas.size(), 7u);
}

// An empty file, a missing file and a file of bad records each make Importa return false with an
// error and no rows, and the target's keys stay the same.
TEST_F(EmpresaAlmacenDisenosTest, ImportarSinRegistrosBuenosNoCambiaNada) {
    almacen->Graba(kOtra, Diseno());
    const auto antes = almacen->Lee(kOtra);

    const QString vacio = Fichero(QStringLiteral("vacio.for"));
    QFile f(vacio);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString soloMalos = Fichero(QStringLiteral("malos.for"));
    // One full record spoiled at byte 113, then a 100-byte tail shorter than a record, so the file
    // holds nothing the reader accepts.
    QByteArray malo = ArchivoFormato::Registro(Diseno()[0]);
    malo[113] = char(200);
    QFile m(soloMalos);
    ASSERT_TRUE(m.open(QIODevice::WriteOnly));
    m.write(malo + malo.left(100));
    m.close();

    for (const QString& fichero : {vacio, Fichero(QStringLiteral("no-existe.for")), soloMalos}) {
        AlmacenDisenos::Importacion r;
        QString error;
        EXPECT_FALSE(almacen->Importa(kOtra, fichero, r, &error)) << fichero.toStdString();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(r.Filas, 0);
        const auto despues = almacen->Lee(kOtra);
        EXPECT_EQ(Primarios(despues), Primarios(antes)) << fichero.toStdString();
    }
}

TEST_F(EmpresaAlmacenDisenosTest, ImportarDejaFueraLosRegistrosMalos) {
    // Record 3 is unreadable (the box's Texto length past its width); record 4 the server refuses,
    // through a check that this company copy alone has.
    empresa.ejecuta("alter table DisenosDocumentos add constraint PruebaRechazo check (Texto is distinct from 'Rechazado')");
    almacen->Graba(kOtra, Diseno(QStringLiteral("Viejo")));
    const auto filas = Diseno();
    // filas[3] is the IncluirAlbaranes item; its copy is given the refused text.
    auto rechazado = filas[3];
    rechazado.Texto = QStringLiteral("Rechazado");
    QByteArray conRechazo;
    for (const FilaDiseno& f : filas) conRechazo += ArchivoFormato::Registro(f);
    // The third record (index 2, the box) is spoiled; errors number records from 1, hence
    // "Registro 3".
    conRechazo[2 * 720 + 113] = char(151);
    conRechazo.replace(3 * 720, 720, ArchivoFormato::Registro(rechazado));
    QFile g(Fichero(QStringLiteral("rechazo.for")));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(conRechazo);
    g.close();

    AlmacenDisenos::Importacion r;
    QString error;
    ASSERT_TRUE(almacen->Importa(kOtra, g.fileName(), r, &error)) << error.toStdString();
    // Seven records less the unreadable one and the refused one leave 5 stored.
    EXPECT_EQ(r.Filas, 5);
    ASSERT_EQ(r.Errores.size(), 2) << r.Errores.join('\n').toStdString();
    EXPECT_TRUE(r.Errores[0].startsWith(QStringLiteral("Registro 3:"))) << r.Errores[0].toStdString();
    EXPECT_TRUE(r.Errores[1].startsWith(QStringLiteral("Registro 4:"))) << r.Errores[1].toStdString();

    std::vector<FilaDiseno> esperadas;
    for (size_t i = 0; i < filas.size(); ++i)
        if (i != 2 && i != 3) esperadas.push_back(filas[i]);
    for (FilaDiseno& e : esperadas) e.Color.clear();
    EsperaFilas(almacen->Lee(kOtra), ComoGuardadas(esperadas, kOtra));

    // Every record refused: the old design stays.
    const auto antes = almacen->Lee(kOtra);
    const QString todos = Fichero(QStringLiteral("todos-rechazados.for"));
    // A file whose two records the server refuses both times: nothing is stored, so Importa fails
    // and the previous design's keys remain.
    ASSERT_TRUE(ArchivoFormato::Escribe(todos, {rechazado, rechazado}));
    EXPECT_FALSE(almacen->Importa(kOtra, todos, r, &error));
    EXPECT_EQ(r.Errores.size(), 2);
    EXPECT_EQ(Primarios(almacen->Lee(kOtra)), Primarios(antes));
}

TEST_F(EmpresaAlmacenDisenosTest, ListaPapelYCambiosDeLaLista) {
    auto dosPapeles = Diseno();
    // A second PapelImpresora item makes Lista give this key two lines, one per paper.
    dosPapeles.push_back(Item("PapelImpresora", QStringLiteral("Folio")));
    almacen->Graba(kFactura, dosPapeles);
    almacen->PonNombre(kFactura, QStringLiteral("Dos papeles"));
    almacen->Graba(kOtra, Diseno());
    const ClaveDiseno informe{QStringLiteral("Ventas"), QStringLiteral("Albaran"), 21};
    EXPECT_FALSE(almacen->Existe(informe));
    // AseguraFila adds a single row for a key that has none; calling it again adds nothing, so Lee
    // returns one row.
    almacen->AseguraFila(informe);
    almacen->AseguraFila(informe);  // only once
    EXPECT_TRUE(almacen->Existe(informe));
    EXPECT_EQ(almacen->Lee(informe).size(), 1u);

    // Lines come sorted by genre, document, format and then paper: Compras before Ventas, Albaran
    // before Factura, A4 before Folio. The row created by AseguraFila shows an empty paper and an
    // empty name.
    auto lista = almacen->Lista();
    ASSERT_EQ(lista.size(), 4u);
    auto linea = [](const LineaListaDisenos& l) {
        return QStringLiteral("%1|%2|%3|%4|%5").arg(l.Genero, l.Documento).arg(l.Formato).arg(l.Texto, l.Denominacion);
    };
    EXPECT_EQ(linea(lista[0]), QStringLiteral("Compras|Pedido|7|A4|"));
    EXPECT_EQ(linea(lista[1]), QStringLiteral("Ventas|Albaran|21||"));
    EXPECT_EQ(linea(lista[2]), QStringLiteral("Ventas|Factura|1|A4|Dos papeles"));
    EXPECT_EQ(linea(lista[3]), QStringLiteral("Ventas|Factura|1|Folio|Dos papeles"));

    EXPECT_EQ(almacen->Papel(kOtra), QStringLiteral("A4"));
    EXPECT_EQ(almacen->Papel(informe), QString());
    // Only kOtra's PapelImpresora changes; kFactura keeps A4 and Folio.
    almacen->CambiaPapel(kOtra, QStringLiteral("Carta"));
    EXPECT_EQ(almacen->Papel(kOtra), QStringLiteral("Carta"));
    EXPECT_EQ(almacen->Papel(kFactura), QStringLiteral("A4"));  // only its own key

    // Values reach the server as parameters: a quote is just a character of the name.
    almacen->PonNombre(kOtra, QStringLiteral("L'Hospitalet"));
    for (const FilaDiseno& f : almacen->Lee(kOtra)) EXPECT_EQ(f.Denominacion, QStringLiteral("L'Hospitalet"));

    const auto otra = almacen->Lee(kOtra);
    // Deleting kFactura removes all of its rows, while kOtra's rows keep their keys and the
    // informe row stays.
    almacen->Borra(kFactura);
    EXPECT_FALSE(almacen->Existe(kFactura));
    EXPECT_EQ(Primarios(almacen->Lee(kOtra)), Primarios(otra));
    EXPECT_TRUE(almacen->Existe(informe));
    lista = almacen->Lista();
    // What is left is kOtra, carrying its new paper and name, and the informe key.
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(linea(lista[0]), QStringLiteral("Compras|Pedido|7|Carta|L'Hospitalet"));
}

TEST_F(EmpresaAlmacenDisenosTest, LasColumnasNulasSeLeenVaciasYCero) {
    // Only the key columns are filled; every other column stays null.
    pruebas::InsertaFila(DMFactu().DataFactu, "DisenosDocumentos",
                         {{"Primario", 5}, {"Genero", "Ventas"}, {"Formato", 1}, {"Documento", "Factura"}});
    const auto filas = almacen->Lee(kFactura);
    ASSERT_EQ(filas.size(), 1u);
    FilaDiseno esperada;
    esperada.Genero = kFactura.Genero;
    esperada.Documento = kFactura.Documento;
    esperada.Formato = kFactura.Formato;
    // Null columns read back as empty text and zero, which is what a default-built row holds apart
    // from its key.
    EXPECT_TRUE(filas[0].MismoContenido(esperada));
    EXPECT_EQ(filas[0].Primario, 5);
}
