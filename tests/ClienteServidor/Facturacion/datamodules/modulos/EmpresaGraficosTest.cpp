// The picture store on the template company: pictures and files stored and read back, names that
// cannot leave the temporary folder, rows added, replaced and deleted, texts, grid layouts; and
// the generated pictures through a stand-in of the laboratory's composing form.
#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ComponeImagenes.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/REMail.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TGrafico.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Error.h"
#include "tests/ClienteServidor/Facturacion/datamodules/modulos/ParametrosPrueba.h"

namespace {

// Returns the file's bytes, or the marker "<no existe>" when it cannot be opened, so a missing
// file never compares equal to an empty result.
QByteArray Lee(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}

// ASSERT_TRUE inside a void helper returns only from this helper, so the calling test keeps
// running after a failed open.
void Escribe(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(datos);
}

// Fixture on the template company with the modules started; user code 7 is the Usuario that every
// stored row is expected to carry.
class EmpresaGraficosTest : public pruebas::ParametrosPrueba {
protected:
    void SetUp() override {
        ParametrosPrueba::SetUp();
        Arranca();
        TAp().CodigoUsuario = 7;
    }

    // Writes the bytes into the company's test folder and returns the full path, ready to be
    // handed to GrabaGrafico.
    QString Fichero(const QString& nombre, const QByteArray& datos) {
        const QString ruta = empresa.carpeta().fichero(nombre);
        Escribe(ruta, datos);
        return ruta;
    }
    // A 6 x 4 solid picture saved in the given format; the size read back later proves it was
    // decoded as an image.
    QString Imagen(const QString& nombre, const char* formato) {
        QImage imagen(6, 4, QImage::Format_RGB32);
        imagen.fill(QColor(200, 40, 40));
        const QString ruta = empresa.carpeta().fichero(nombre);
        EXPECT_TRUE(imagen.save(ruta, formato));
        return ruta;
    }
    // "TipoGrafico|Descripcion|NombreFichero|Usuario|Fecha" of the pair's rows, in storing order.
    QStringList Filas(const QString& tipo) {
        return Columna("select TipoGrafico || '|' || Descripcion || '|' || NombreFichero || '|' || Usuario || '|' || "
                       "Extract(Day from Fecha) || '/' || Extract(Month from Fecha) || '/' || Extract(Year from Fecha) "
                       "from Graficos where TipoGrafico = '" + tipo + "' order by Primario");
    }
    // Joins the temporary folder and the name by plain concatenation, with no separator added.
    static QString Temporal(const QString& nombre) { return TIBFunciones::TemporalDalmuro() + nombre; }

    TDMProcesos& P() { return DMProcesos(); }
};

// Each format is stored under its own key in the same FotoArtic pair type, so three rows
// accumulate for the final check.
TEST_F(EmpresaGraficosTest, UnaImagenGuardadaSeLeeComoImagenConSusBytes) {
    const struct {
        const char* formato;
        const char* tipo;
    } casos[] = {{"JPG", "JPG"}, {"BMP", "BMP"}, {"PNG", "PNG"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.formato);
        const QString clave = QStringLiteral("ART'") + c.formato;  // a quote in the key is data
        const QString ruta = Imagen(QStringLiteral("foto.") + QString(c.formato).toLower(), c.formato);
        // With false the call adds a row beside any already stored for the pair, as the
        // add/replace test below shows.
        ASSERT_TRUE(P().GrabaGrafico("FotoArtic", clave, false, ruta));

        std::unique_ptr<TGrafico> grafico;
        // Both outputs start as "previo" so the checks prove LeeGrafico overwrote them: tipo gets
        // the format and nombre is cleared for a picture.
        QString tipo = "previo", nombre = "previo";
        ASSERT_TRUE(P().LeeGrafico("FotoArtic", clave, grafico, tipo, nombre));
        ASSERT_TRUE(grafico);
        EXPECT_EQ(grafico->Imagen.size(), QSize(6, 4));
        EXPECT_EQ(grafico->Datos, Lee(ruta));
        EXPECT_EQ(tipo, c.tipo);
        EXPECT_EQ(grafico->Formato, c.tipo);
        EXPECT_TRUE(nombre.isEmpty());

        // ExtraeGrafico writes the stored bytes to a path of the caller's choosing; they must
        // match the original file byte for byte.
        const QString copia = empresa.carpeta().fichero("copia");
        ASSERT_TRUE(P().ExtraeGrafico("FotoArtic", clave, copia));
        EXPECT_EQ(Lee(copia), Lee(ruta));
    }
    // The row says what, whose, which file, who and when.
    EXPECT_EQ(Filas("FotoArtic"), (QStringList{"FotoArtic|ART'JPG|foto.jpg|7|5/3/2026", "FotoArtic|ART'BMP|foto.bmp|7|5/3/2026",
                                               "FotoArtic|ART'PNG|foto.png|7|5/3/2026"}));
}

// For a file that is not a picture LeeGrafico releases the TGrafico it was given, clears tipo and
// writes the bytes into the temporary folder under the stored name.
TEST_F(EmpresaGraficosTest, UnFicheroQueNoEsImagenVaALaCarpetaTemporalConSuNombre) {
    const QByteArray pdf("%PDF-1.4\n% no es una imagen\n");
    ASSERT_TRUE(P().GrabaGrafico("Correos", "12", false, Fichero("factura.pdf", pdf)));

    auto grafico = std::make_unique<TGrafico>();
    QString tipo = "JPG", nombre;
    ASSERT_TRUE(P().LeeGrafico("Correos", "12", grafico, tipo, nombre));
    EXPECT_FALSE(grafico);
    EXPECT_TRUE(tipo.isEmpty());
    EXPECT_EQ(nombre, "factura.pdf");
    EXPECT_EQ(Lee(Temporal("factura.pdf")), pdf);
}

// The rows are inserted with raw SQL, so NombreFichero can hold any name; the read keeps only the
// last part of a path, for either kind of slash.
TEST_F(EmpresaGraficosTest, UnNombreGuardadoNoSaleDeLaCarpetaTemporal) {
    const struct {
        const char* guardado;
        const char* escrito;  // empty: nothing can be written
    } casos[] = {{"../../fuera.txt", "fuera.txt"}, {"..\\..\\otro.txt", "otro.txt"}, {"/etc/hosts.txt", "hosts.txt"},
                 {"..", ""}, {"", ""}};
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.guardado);
        const QString clave = QString::number(++n);
        // Each row is committed in its own transaction on the company database before LeeGrafico
        // reads it through the modules.
        fb::Transaction t(&empresa.db());
        t.start();
        fb::Statement s(&empresa.db(), &t);
        s.setSql("insert into Graficos (Primario, TipoGrafico, Descripcion, Grafico, NombreFichero) "
                 "values (Gen_Id(GeGraficos, 1), 'Dibujo', :D, :G, :N)");
        s.param("D").setString(clave);
        s.param("G").setBytes("texto plano");
        s.param("N").setString(c.guardado);
        s.execQuery();
        t.commit();

        std::unique_ptr<TGrafico> grafico;
        QString tipo, nombre = "previo";
        const bool leido = P().LeeGrafico("Dibujo", clave, grafico, tipo, nombre);
        // A non-empty expected name means the read succeeds and writes there; ".." and an empty
        // name make LeeGrafico return false and leave nombre as it was.
        if (*c.escrito) {
            EXPECT_TRUE(leido);
            EXPECT_EQ(nombre, c.escrito);
            EXPECT_EQ(Lee(Temporal(c.escrito)), "texto plano");
        } else {
            EXPECT_FALSE(leido);
            EXPECT_EQ(nombre, "previo");
        }
    }
    // After all the cases, nothing was written one or two levels above the temporary folder.
    const QDir temporal(TIBFunciones::TemporalDalmuro());
    EXPECT_FALSE(QFile::exists(temporal.absoluteFilePath("../fuera.txt")));
    EXPECT_FALSE(QFile::exists(temporal.absoluteFilePath("../../fuera.txt")));
    EXPECT_FALSE(QFile::exists(temporal.absoluteFilePath("../../otro.txt")));
}

// A pair with no row: all three readers return false and leave every output as the caller passed
// it, and no destination file appears.
TEST_F(EmpresaGraficosTest, UnParQueNoExisteNoCambiaNada) {
    auto grafico = std::make_unique<TGrafico>();
    TGrafico* antes = grafico.get();
    QString tipo = "BMP", nombre = "previo";
    QStringList memo{"línea"};
    const QString destino = empresa.carpeta().fichero("nada.bin");
    EXPECT_FALSE(P().LeeGrafico("FotoArtic", "NOHAY", grafico, tipo, nombre));
    EXPECT_FALSE(P().ExtraeGrafico("FotoArtic", "NOHAY", destino));
    EXPECT_FALSE(P().LeeTextoGrafico("Partidas", "NOHAY", memo));
    // Same pointer: the object was neither replaced nor released.
    EXPECT_EQ(grafico.get(), antes);
    EXPECT_EQ(tipo, "BMP");
    EXPECT_EQ(nombre, "previo");
    EXPECT_EQ(memo, QStringList{"línea"});
    EXPECT_FALSE(QFile::exists(destino));
    // Nothing left hanging on the store's statement.
    EXPECT_FALSE(DMFactu().FGraficos.TRSQLInterno.active());
}

// Two rows for the key with a quote and one for another key; LeeTextoGrafico then reads the first
// of the two in storing order.
TEST_F(EmpresaGraficosTest, AnadirSustituirYBorrarFilasDeUnPar) {
    const QString uno = Fichero("uno.txt", "primero"), dos = Fichero("dos.txt", "segundo");
    ASSERT_TRUE(P().GrabaGrafico("Partidas", "O'Neill", false, uno));
    ASSERT_TRUE(P().GrabaGrafico("Partidas", "O'Neill", false, dos));
    ASSERT_TRUE(P().GrabaGrafico("Partidas", "Otro", false, dos));
    EXPECT_EQ(Filas("Partidas").size(), 3);
    QStringList memo;
    ASSERT_TRUE(P().LeeTextoGrafico("Partidas", "O'Neill", memo));
    EXPECT_EQ(memo, QStringList{"primero"});  // the first stored of the two

    // With true both O'Neill rows go and one new row is stored, so in Primario order it now comes
    // after Otro.
    ASSERT_TRUE(P().GrabaGrafico("Partidas", "O'Neill", true, dos));
    EXPECT_EQ(Columna("select Descripcion || '|' || NombreFichero from Graficos where TipoGrafico = 'Partidas' "
                      "order by Primario"),
              (QStringList{"Otro|dos.txt", "O'Neill|dos.txt"}));

    // BorraGrafico removes every row of the pair, here the row just added, and leaves the other
    // key's row alone.
    ASSERT_TRUE(P().GrabaGrafico("Partidas", "O'Neill", false, uno));
    ASSERT_TRUE(P().BorraGrafico("Partidas", "O'Neill"));
    EXPECT_EQ(Columna("select Descripcion from Graficos where TipoGrafico = 'Partidas'"), QStringList{"Otro"});

    // A file that is not there stores nothing and says so.
    EXPECT_FALSE(P().GrabaGrafico("Partidas", "Otro", true, empresa.carpeta().fichero("no-existe.txt")));
    EXPECT_EQ(Columna("select Descripcion from Graficos where TipoGrafico = 'Partidas'"), QStringList{"Otro"});
}

// Stored text comes back split into lines: CRLF and LF both split, a final line end adds no empty
// line, and the memo is replaced, not appended to.
TEST_F(EmpresaGraficosTest, UnTextoGuardadoSeLeePorLineas) {
    const struct {
        QByteArray guardado;
        QStringList lineas;
    } casos[] = {{"Baldosa 20x20\r\nColor crema\r\n", {"Baldosa 20x20", "Color crema"}},
                 {"Azulejo \xe9tnico\nsin fin", {"Azulejo étnico", "sin fin"}},  // Latin-1 from an old station
                 {"Gres porcelánico", {"Gres porcelánico"}}};
    int n = 0;
    for (const auto& c : casos) {
        const QString clave = QString::number(++n);
        // The same file name is rewritten for each case, while each case is stored under its own
        // key.
        ASSERT_TRUE(P().GrabaGrafico("PartidasIn", clave, true, Fichero("texto.txt", c.guardado)));
        QStringList memo{"anterior"};
        ASSERT_TRUE(P().LeeTextoGrafico("PartidasIn", clave, memo));
        EXPECT_EQ(memo, c.lineas);
    }
}

// A grid layout is stored as a PARRILLA row under the grid's key and cached locally as
// ParrillaCabVentas.win.
TEST_F(EmpresaGraficosTest, ElAjusteDeUnaParrillaSeGuardaYSeRecupera) {
    // The explicit length keeps the zero bytes, which a plain C string would stop at.
    const QByteArray estado("\x00\x01columnas:Albaran=80,Fecha=60", 31);
    // A layout never saved is not read from a stale local copy of an earlier run.
    QDir().mkpath(TIBFunciones::TemporalDalmuro());
    // A local copy left over with no stored row: the read fails, leaves leido untouched and
    // deletes that copy.
    Escribe(Temporal("ParrillaCabVentas.win"), "copia vieja");
    QByteArray leido("diseño");
    EXPECT_FALSE(P().LeeParrilla("BVENTASCABVENTAS", leido));
    EXPECT_EQ(leido, "diseño");
    EXPECT_FALSE(QFile::exists(Temporal("ParrillaCabVentas.win")));

    // Saving twice leaves a single row holding the second content, and shows the success message
    // each time.
    ASSERT_TRUE(P().GrabaParrilla("BVENTASCABVENTAS", "primer ajuste"));
    ASSERT_TRUE(P().GrabaParrilla("BVENTASCABVENTAS", estado));
    EXPECT_EQ(mensajes->textos(), (QStringList{"Ajuste Parrilla Grabado Satisfactoriamente ...",
                                              "Ajuste Parrilla Grabado Satisfactoriamente ..."}));
    EXPECT_EQ(Columna("select Descripcion || '|' || NombreFichero from Graficos where TipoGrafico = 'PARRILLA'"),
              QStringList{"BVENTASCABVENTAS|ParrillaCabVentas.win"});

    // With the local copies gone, the read can only come from the database row.
    TDMProcesos::BorraCopiasParrillas();
    ASSERT_TRUE(P().LeeParrilla("BVENTASCABVENTAS", leido));
    EXPECT_EQ(leido, estado);
}

// Neither failure may show the success text: each gives exactly one error message.
TEST_F(EmpresaGraficosTest, UnAjusteNoGuardadoNoSeDaPorGrabado) {
    // A key that is no layout grid's, and a database that refuses: an error, never the success text.
    EXPECT_FALSE(P().GrabaParrilla("BNOEXISTE", "x"));
    // Closing the modules' connection makes the next save fail.
    DMFactu().DataFactu.disconnect();
    EXPECT_FALSE(P().GrabaParrilla("BEXTRACTOS", "x"));
    ASSERT_EQ(mensajes->mensajes.size(), 2u);
    for (const auto& m : mensajes->mensajes) {
        EXPECT_EQ(m.tipo, core::TipoMensaje::Error);
        EXPECT_NE(m.texto, "Ajuste Parrilla Grabado Satisfactoriamente ...");
    }
}

// BorraCopiasParrillas deletes the local copies of the eight document grids and leaves others,
// such as the extract's, in place.
TEST_F(EmpresaGraficosTest, LaEntradaDelProgramaBorraLasCopiasLocalesDeLasParrillasDeDocumentos) {
    QDir().mkpath(TIBFunciones::TemporalDalmuro());
    const QStringList documentos{"ParrillaCabVentas.win", "ParrillaLinVentas.win", "ParrillaCabCompras.win",
                                 "ParrillaLinCompras.win", "ParrillaCabPedidosCompras.win",
                                 "ParrillaLinPedidosCompras.win", "ParrillaCabPedidosVentas.win",
                                 "ParrillaLinPedidosVentas.win"};
    for (const QString& f : documentos + QStringList{"ParrillaExtracto.win"}) Escribe(Temporal(f), "x");
    TDMProcesos::BorraCopiasParrillas();
    for (const QString& f : documentos) EXPECT_FALSE(QFile::exists(Temporal(f))) << f.toStdString();
    EXPECT_TRUE(QFile::exists(Temporal("ParrillaExtracto.win")));
}

// ---- Generated pictures, through a stand-in of the laboratory's form.

struct Registro {
    // Counts the forms built; each form takes the next count as its number in the log.
    int creados = 0;
    // One line per call, prefixed with the form's number, in call order.
    QStringList llamadas;
    // When set, saving an odontogram returns false and preparing an attachment throws fb::Error.
    bool falla = false;
};

// Implements TComponeImagenes: marking keeps the two mark strings, drawing copies them, and saving
// writes the drawing's text into the file.
class FormularioPrueba : public TComponeImagenes {
public:
    explicit FormularioPrueba(Registro& r) : r_(r), numero_(++r.creados) {}
    void OcultaMarcasOdontograma() override { marcas_.clear(); }
    void MarcaPiezas(const QString& a, const QString& b) override { marcas_ = a + "/" + b; }
    void DibujaOdontograma() override { dibujo_ = marcas_; }
    // The call is logged before the failure check, so failed attempts also appear in llamadas.
    bool GuardaOdontograma(const QString& fichero) override {
        r_.llamadas << QString("%1 odontograma %2").arg(numero_).arg(dibujo_);
        if (r_.falla) return false;
        QFile f(fichero);
        return f.open(QIODevice::WriteOnly) && f.write(dibujo_.toUtf8()) > 0;
    }
    void MuestraReciboNominas() override { r_.llamadas << QString("%1 pagina recibos").arg(numero_); }
    void PreparaImagenNomina(const QString& nombre, TREMail& correo) override { prepara("nomina", nombre, correo); }
    void PreparaImagenDocumento(const QString& nombre, TREMail& correo, bool opcion) override {
        prepara(opcion ? "documento si" : "documento no", nombre, correo);
    }
    void PreparaImagenCorreo(const QString& nombre, TREMail& correo) override { prepara("correo", nombre, correo); }

private:
    // Shared by the three attachment routines: logs the kind and name, then either throws or fills
    // the mail's attachment name and path from the name.
    void prepara(const QString& que, const QString& nombre, TREMail& correo) {
        r_.llamadas << QString("%1 %2 %3").arg(numero_).arg(que, nombre);
        if (r_.falla) throw fb::Error("Imagen no encontrada");
        correo.NombreAdjunto = nombre + ".jpg";
        correo.RutaAdjunto = "temporal/" + nombre + ".jpg";
    }
    Registro& r_;
    int numero_;
    QString marcas_, dibujo_;
};

// Needs no company database, only the data modules and a folder; CreaHPrueba builds forms that all
// report into the same registro.
class ImagenesGeneradasTest : public ::testing::Test {
protected:
    void SetUp() override {
        modulos = std::make_unique<ModulosDatos>();
        // Captures this, so the forms write into the fixture's registro, which lives until the
        // test ends.
        DMProcesos().CreaHPrueba = [this] { return std::make_unique<FormularioPrueba>(registro); };
    }
    pruebas::CarpetaPrueba carpeta;
    Registro registro;
    std::unique_ptr<ModulosDatos> modulos;
};

// Both odontograms use form 1, which HPrueba keeps; the attachment shows the receipts page and
// then releases the form, so the third odontogram builds form 2.
TEST_F(ImagenesGeneradasTest, ElOdontogramaConservaElFormularioYLosAdjuntosLoLiberan) {
    TDMProcesos& p = DMProcesos();
    const QString a = carpeta.fichero("a.jpg"), b = carpeta.fichero("b.jpg"), c = carpeta.fichero("c.jpg");
    p.GeneraOdontograma(a, "1000000000000000", "0000000000000000");
    p.GeneraOdontograma(b, "0000000000000000", "0000000000000001");
    TREMail correo;
    p.AdjuntaDocumentoGrafico("F-7", correo, true);
    EXPECT_FALSE(p.HPrueba);
    p.GeneraOdontograma(c, "0100000000000000", "0000000000000000");

    EXPECT_EQ(registro.llamadas,
              (QStringList{"1 odontograma 1000000000000000/0000000000000000",
                           "1 odontograma 0000000000000000/0000000000000001", "1 pagina recibos",
                           "1 documento si F-7", "2 odontograma 0100000000000000/0000000000000000"}));
    EXPECT_EQ(Lee(b), "0000000000000000/0000000000000001");  // only its own marks
    EXPECT_EQ(correo.NombreAdjunto.texto(), "F-7.jpg");
    EXPECT_EQ(correo.RutaAdjunto, "temporal/F-7.jpg");
}

// Errors reach the caller: after a failed attachment HPrueba keeps the form, a false save becomes
// fb::Error, and a later successful attachment reuses form 1 and then releases it.
TEST_F(ImagenesGeneradasTest, LosFallosLleganAlLlamadorYElFormularioSeConserva) {
    TDMProcesos& p = DMProcesos();
    registro.falla = true;
    TREMail correo;
    EXPECT_THROW(p.AdjuntaReciboNomina("Ana", correo), fb::Error);
    EXPECT_TRUE(p.HPrueba);
    EXPECT_THROW(p.GeneraOdontograma(carpeta.fichero("x.jpg"), "1", "1"), fb::Error);
    registro.falla = false;
    p.AdjuntaDocumentoCorreo("C-1", correo);
    EXPECT_EQ(registro.creados, 1);
    EXPECT_FALSE(p.HPrueba);

    // Without the laboratory's form the routines say so.
    p.CreaHPrueba = nullptr;
    EXPECT_THROW(p.AdjuntaReciboNomina("Ana", correo), fb::Error);
}

}  // namespace
