// The scanner tab on a copy of the template company: a picture and an attached file stored under
// their key and shown again, the file winning over the picture, "Borrar " on a key with nothing
// stored, the clicked point kept as NOMINAX/NOMINAY, a scan of SANE's test device landing in
// Graficos, a missing scanner program told plainly, and stored programs opened only when asked.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QInputDialog>
#include <QStandardPaths>
#include <QTest>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TGrafico.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaEscaner.h"
#include "ClienteServidor/Facturacion/utilidades/TScanImage.h"
#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// kTipo and kClave are the defaults both Abre and Guardados fall back on, so a test that opens
// another kind or key must also pass that key to Guardados to see its rows.
const QString kTipo = QStringLiteral("Nomina");
const QString kClave = QStringLiteral("430000001 CLIENTE UNO");

class EmpresaEscaner : public pruebas::ConModulosEmpresa {
protected:
    // The window is destroyed before the base fixture's teardown runs, so it is gone before
    // anything the base class set up is released.
    void TearDown() override {
        ventana.reset();
        ConModulosEmpresa::TearDown();
    }

    // A new window on the key, as an opener leaves it before showing.
    PestanaEscaner& Abre(const QString& tipo = kTipo, const QString& clave = kClave) {
        // The old window is destroyed before the new one is built, so any PestanaEscaner reference
        // returned by an earlier Abre dangles from here on; each test switches to the newly
        // returned tab.
        ventana.reset();
        ventana = std::make_unique<THVARIOSFACTURACION>();
        // PreparaEscaner loads what is stored under the kind and key, as the reopened tabs below
        // show: a stored picture comes back through TieneImagen and a stored file through
        // EFichero.
        ventana->PreparaEscaner(tipo, clave);
        // Only what this tab says is looked at.
        mensajes->limpia();
        // The reference points into ventana and stays valid only until the next Abre or TearDown.
        return *ventana->TabEscaner;
    }
    // Writes a picture of one flat colour at the size and in the format asked, inside the company
    // folder; EXPECT rather than ASSERT lets a failed save be reported while the test goes on.
    QString Imagen(const QString& nombre, const QSize& tamano, const char* formato) {
        QImage i(tamano, QImage::Format_RGB32);
        i.fill(Qt::darkCyan);
        const QString ruta = empresa.carpeta().fichero(nombre);
        EXPECT_TRUE(i.save(ruta, formato));
        return ruta;
    }
    // The QFile is closed when it goes out of scope on return, so the bytes are on disk before the
    // caller hands the path to the tab.
    QString Fichero(const QString& nombre, const QByteArray& datos) {
        const QString ruta = empresa.carpeta().fichero(nombre);
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(datos);
        return ruta;
    }
    // Each row comes back as "TipoGrafico|NombreFichero" in Primario order; a stored picture shows
    // as "Nomina|Dibujo" and a stored file by its bare name, for example "Nomina|nota.txt".
    pruebas::FilasTexto Guardados(const QString& clave = kClave) {
        return pruebas::Textos(empresa.db(), "select TipoGrafico, NombreFichero from Graficos where Descripcion = '" +
                                                 clave + "' order by Primario");
    }

    // Owned by the fixture; replaced by each Abre and released in TearDown.
    std::unique_ptr<THVARIOSFACTURACION> ventana;
};

TEST_F(EmpresaEscaner, ImagenYFicheroGuardadosYVueltosAMostrar) {
    PestanaEscaner& t = Abre();
    // PreparaEscaner leaves the scanner tab as the window's active page.
    EXPECT_EQ(ventana->PestanaActiva(), &t);
    EXPECT_FALSE(t.TieneImagen());
    EXPECT_TRUE(t.EFichero->text().isEmpty());

    // A picture: stored as it is, shown again at its size.
    const QString jpg = Imagen("recibo.jpg", {64, 48}, "JPG");
    // The hook stands in for the file dialog and receives the filter it would show; a JPEG
    // returned under a bitmap-only filter still loads, as the next assertion checks.
    t.EligeImagen = [&](const QString& filtro) {
        EXPECT_EQ(filtro, "BitMap Imagen | *.Bmp");  // the payroll kind takes bitmaps
        return jpg;
    };
    t.BuscarImagenClick();
    ASSERT_TRUE(t.TieneImagen());
    // Clicking the button, not calling GrabarClick, checks the wiring, and a good save accepts the
    // dialog.
    t.BGrabar->click();
    EXPECT_EQ(ventana->result(), int(QDialog::Accepted));
    EXPECT_EQ(Guardados(), (pruebas::FilasTexto{"Nomina|Dibujo"}));
    // From here on t refers to the destroyed window and is not touched again.
    PestanaEscaner& t2 = Abre();
    ASSERT_TRUE(t2.TieneImagen());
    EXPECT_EQ(t2.Imagen().size(), QSize(64, 48));
    pruebas::Captura(*ventana, QStringLiteral("TabEscaner"));

    // A file chosen with its folder: its bare name is stored, it replaces the picture, and it
    // comes back as a copy in the temporary folder with its icon.
    const QString txt = Fichero("nota.txt", "hola\n");
    t2.EligeFichero = [&](const QString& filtro) {
        EXPECT_EQ(filtro, "Todos los Ficheros|*.*");
        return txt;
    };
    t2.BuscarFicheroClick();
    // Until it is saved, the name field holds the full path exactly as chosen.
    EXPECT_EQ(t2.EFichero->text(), txt);
    t2.GrabarClick();
    EXPECT_EQ(Guardados(), (pruebas::FilasTexto{"Nomina|nota.txt"}));
    PestanaEscaner& t3 = Abre();
    EXPECT_FALSE(t3.TieneImagen());
    EXPECT_EQ(t3.EFichero->text(), "nota.txt");
    EXPECT_FALSE(t3.EFichero->ICono.isNull());
    // Reopening writes the stored bytes under the bare name into the temporary folder, whose path
    // is used directly as a prefix.
    QFile copia(TIBFunciones::TemporalDalmuro() + "nota.txt");
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.readAll(), "hola\n");
    copia.close();

    // Saved again untouched: the copy is what is stored, still under its bare name.
    t3.GrabarClick();
    EXPECT_EQ(Guardados(), (pruebas::FilasTexto{"Nomina|nota.txt"}));
}

// A picture and a file chosen together: only the file is stored.
TEST_F(EmpresaEscaner, ConImagenYFicheroQuedaElFichero) {
    PestanaEscaner& t = Abre(QStringLiteral("Documentos"), QStringLiteral("TC1"));
    const QString png = Imagen("tc1.png", {20, 10}, "PNG");
    const QString pdf = Fichero("tc1.pdf", "%PDF-1.4\n");
    t.EligeImagen = [&](const QString& filtro) {
        // The filter depends on the kind: "Documentos" offers the JPEG list, while "Nomina" offers
        // only bitmaps.
        EXPECT_TRUE(filtro.startsWith("JPEG Image File (*.jpg)|*.jpg"));
        return png;
    };
    t.EligeFichero = [&](const QString&) { return pdf; };
    t.BuscarImagenClick();
    t.BuscarFicheroClick();
    t.GrabarClick();
    EXPECT_EQ(Guardados("TC1"), (pruebas::FilasTexto{"Documentos|tc1.pdf"}));

    // "Buscar Imagen" empties the file name: the picture is what is stored then.
    PestanaEscaner& t2 = Abre(QStringLiteral("Documentos"), QStringLiteral("TC1"));
    EXPECT_EQ(t2.EFichero->text(), "tc1.pdf");
    t2.EligeImagen = [&](const QString&) { return png; };
    t2.BuscarImagenClick();
    // Choosing a picture clears the file name, which is what makes the picture win at the next
    // save.
    EXPECT_TRUE(t2.EFichero->text().isEmpty());
    t2.GrabarClick();
    EXPECT_EQ(Guardados("TC1"), (pruebas::FilasTexto{"Documentos|Dibujo"}));
    std::unique_ptr<TGrafico> g;
    QString tipo, nombre;
    // LeeGrafico reads the row for the kind and key back into a TGrafico, and tipo comes out as
    // "PNG" for the PNG chosen above.
    ASSERT_TRUE(DMProcesos().LeeGrafico("Documentos", "TC1", g, tipo, nombre));
    ASSERT_TRUE(g);
    EXPECT_EQ(tipo, "PNG");
}

TEST_F(EmpresaEscaner, GrabarFallidoNoCierraNiPierdeNada) {
    // A row already stored under the key, which a failed save must leave as it was.
    pruebas::InsertaFila(empresa.db(), "Graficos",
                         {{"Primario", 9001}, {"TipoGrafico", kTipo}, {"Descripcion", kClave}, {"NombreFichero", "x.txt"},
                          {"Grafico", "antes"}});
    PestanaEscaner& t = Abre();
    const QString png = Imagen("p.png", {8, 8}, "PNG");
    t.EligeImagen = [&](const QString&) { return png; };
    t.BuscarImagenClick();
    // A file that is gone by the time it is saved.
    t.EFichero->setText(empresa.carpeta().fichero("desaparecido.doc"));
    // The window must be shown, or isVisible would be false whether or not the save closed it.
    ventana->show();
    t.GrabarClick();
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_NE(ventana->result(), int(QDialog::Accepted));
    EXPECT_TRUE(mensajes->textos().last().startsWith("No se ha Podido Grabar el Fichero"));
    // After the failure the tab keeps its picture and the stored row is unchanged.
    EXPECT_TRUE(t.TieneImagen());
    EXPECT_EQ(Guardados(), (pruebas::FilasTexto{"Nomina|x.txt"}));

    // A key without kind or description is refused: such a row could never be read.
    t.EDescripcionGrafico->clear();
    t.EFichero->clear();
    t.GrabarClick();
    EXPECT_EQ(mensajes->textos().last(), "Tipo y Descripción del Gráfico Obligatorios ...");
    EXPECT_TRUE(ventana->isVisible());
}

TEST_F(EmpresaEscaner, BorrarSinNadaGuardadoSoloLimpia) {
    pruebas::InsertaFila(empresa.db(), "Graficos",
                         {{"Primario", 9002}, {"TipoGrafico", kTipo}, {"Descripcion", "OTRA"}, {"NombreFichero", "o.txt"},
                          {"Grafico", "otra"}});
    PestanaEscaner& t = Abre();
    const QString png = Imagen("p.png", {8, 8}, "PNG");
    t.EligeImagen = [&](const QString&) { return png; };
    t.BuscarImagenClick();
    t.EFichero->setText("algo.txt");
    // No row exists under kClave, so Borrar only empties the tab and asks nothing.
    t.BBorrar->click();
    EXPECT_FALSE(t.TieneImagen());
    EXPECT_TRUE(t.EFichero->text().isEmpty());
    EXPECT_TRUE(mensajes->textos().isEmpty());
    // The row under the other key is untouched.
    EXPECT_EQ(Guardados("OTRA"), (pruebas::FilasTexto{"Nomina|o.txt"}));

    // On the stored key it deletes at once.
    PestanaEscaner& otra = Abre(kTipo, "OTRA");
    EXPECT_EQ(otra.EFichero->text(), "o.txt");
    // With a row stored under the key, it is deleted with no answer prepared in mensajes.
    otra.BorrarClick();
    EXPECT_TRUE(Guardados("OTRA").empty());
}

TEST_F(EmpresaEscaner, PulsarLaImagenGrabaLasCoordenadas) {
    PestanaEscaner& t = Abre();
    const QString bmp = Imagen("n.bmp", {200, 150}, "BMP");
    t.EligeImagen = [&](const QString&) { return bmp; };
    t.BuscarImagenClick();
    ventana->show();
    // Ordering by CodigoItem puts NOMINAX before NOMINAY in each result.
    const auto coordenadas = [&] {
        return pruebas::Textos(empresa.db(),
                               "select Usuario, CodigoItem, ValorItem from Configuracion where CodigoItem in "
                               "('NOMINAX', 'NOMINAY') order by CodigoItem");
    };
    // Click positions are in IEscaner's coordinates; (10, 20) is stored for user SYSDBA as NOMINAX
    // 10 and NOMINAY 20.
    QTest::mouseClick(t.IEscaner, Qt::LeftButton, {}, QPoint(10, 20));
    EXPECT_EQ(coordenadas(), (pruebas::FilasTexto{"SYSDBA|NOMINAX|10", "SYSDBA|NOMINAY|20"}));
    // A second click overwrites both values instead of adding rows.
    QTest::mouseClick(t.IEscaner, Qt::LeftButton, {}, QPoint(130, 95));
    EXPECT_EQ(coordenadas(), (pruebas::FilasTexto{"SYSDBA|NOMINAX|130", "SYSDBA|NOMINAY|95"}));
    // One confirmation message per click.
    EXPECT_EQ(mensajes->textos(), (QStringList{"Coordenadas Grabadas Correctamente ...",
                                               "Coordenadas Grabadas Correctamente ..."}));
    // A click stores nothing of the picture.
    EXPECT_TRUE(Guardados().empty());
}

TEST_F(EmpresaEscaner, EscaneoDelDispositivoDePruebaLlegaAGraficos) {
    // The test only runs where the scanimage program can be found.
    if (QStandardPaths::findExecutable("scanimage").isEmpty()) GTEST_SKIP() << "scanimage (sane-utils) no instalado";
    PestanaEscaner& t = Abre(QStringLiteral("Documentos"), QStringLiteral("F.L.C."));
    // A file name left from before, which a successful scan must clear.
    t.EFichero->setText("anterior.pdf");
    t.Escaner.Dispositivo = "test";
    t.EscanearClick();
    // On failure the tab's messages are printed to explain why.
    ASSERT_TRUE(t.TieneImagen()) << mensajes->textos().join('\n').toStdString();
    EXPECT_TRUE(t.EFichero->text().isEmpty());  // the page is what is saved now
    pruebas::Captura(*ventana, QStringLiteral("TabEscaner_Escaneado"));
    t.GrabarClick();
    EXPECT_EQ(ventana->result(), int(QDialog::Accepted));
    std::unique_ptr<TGrafico> g;
    QString tipo, nombre;
    ASSERT_TRUE(DMProcesos().LeeGrafico("Documentos", "F.L.C.", g, tipo, nombre));
    ASSERT_TRUE(g);
    EXPECT_EQ(tipo, "PNG");
    // The stored picture has the same size as the page shown in the tab.
    EXPECT_EQ(g->Imagen.size(), t.Imagen().size());
}

TEST_F(EmpresaEscaner, SinProgramaDeEscaneoLoDiceYNoCambiaNada) {
    PestanaEscaner& t = Abre();
    const QString png = Imagen("p.png", {8, 8}, "PNG");
    t.EligeImagen = [&](const QString&) { return png; };
    t.BuscarImagenClick();
    // A program path that is never created, so both actions below fail to start it.
    t.Escaner.Programa = empresa.carpeta().fichero("no-hay-scanimage");
    t.EscanearClick();
    t.SeleccionarFuenteClick();
    // Each of the two actions reports the missing program once.
    ASSERT_EQ(mensajes->textos().size(), 2);
    for (const QString& m : mensajes->textos()) EXPECT_TRUE(m.startsWith("No se Encuentra el Programa de Escaneo")) << m.toStdString();
    // The earlier picture survives, and the scan button is enabled again afterwards.
    EXPECT_EQ(t.Imagen().size(), QSize(8, 8));
    EXPECT_TRUE(t.BEscanear->isEnabled());
}

TEST_F(EmpresaEscaner, SeleccionarFuenteEligeEntreLasQueDaSane) {
    // A stand-in for scanimage that lists what it is told to.
    QString lista = "device `test:0' is a Noname frontend-tester virtual device\n"
                    "device `genesys:libusb:001:004' is a Canon LiDE 110 flatbed scanner\n";
    const QString programa = empresa.carpeta().fichero("scanimage");
    // escribe rewrites the script from the current lista, which is captured by reference; Truncate
    // drops any longer earlier text, the quoted 'FIN' keeps the shell from expanding it, and
    // ExeOwner lets it run.
    const auto escribe = [&] {
        QFile f(programa);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("#!/bin/sh\ncat <<'FIN'\n" + lista.toUtf8() + "FIN\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    };
    escribe();
    PestanaEscaner& t = Abre();
    t.Escaner.Programa = programa;
    QStringList ofrecidas;
    // The hook stands in for running the modal dialog: it records the choices, selects the second
    // one and accepts.
    ventana->EjecutaDialogo = [&](QDialog& d) {
        auto& eleccion = dynamic_cast<QInputDialog&>(d);
        ofrecidas = eleccion.comboBoxItems();
        eleccion.show();
        pruebas::Captura(eleccion, QStringLiteral("TabEscaner_Fuente"));
        eleccion.setTextValue(ofrecidas.value(1));
        return int(QDialog::Accepted);
    };
    t.BSeleccionarFuente->click();
    // Each choice reads as "description  (device)", with two spaces before the parenthesis.
    EXPECT_EQ(ofrecidas, (QStringList{"Noname frontend-tester virtual device  (test:0)",
                                      "Canon LiDE 110 flatbed scanner  (genesys:libusb:001:004)"}));
    // The device comes from the parentheses of the chosen line.
    EXPECT_EQ(t.Escaner.Dispositivo, "genesys:libusb:001:004");

    // Cancelled: the source stays; none found: said so.
    ventana->EjecutaDialogo = [](QDialog&) { return int(QDialog::Rejected); };
    t.SeleccionarFuenteClick();
    EXPECT_EQ(t.Escaner.Dispositivo, "genesys:libusb:001:004");
    // Output with no device lines gives no sources, so the tab reports it instead of asking.
    lista = "No scanners were identified.\n";
    escribe();
    t.SeleccionarFuenteClick();
    EXPECT_EQ(mensajes->textos(), QStringList{"No se ha Encontrado Ningún Escáner ..."});
}

TEST_F(EmpresaEscaner, UnProgramaGuardadoSoloSeAbreSiSeConfirma) {
    PestanaEscaner& t = Abre();
    QStringList abiertos;
    // The hook records each path instead of opening it and reports success.
    t.AbreFichero = [&](const QString& f) {
        abiertos << f;
        return true;
    };
    const QString temporal = TIBFunciones::TemporalDalmuro();
    // The temporary folder may not exist yet; both files are left empty, being closed at the end
    // of each pass.
    QDir().mkpath(temporal);
    for (const char* n : {"instala.sh", "nota.txt"}) {
        QFile f(temporal + n);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    t.EFichero->setText("instala.sh");
    // Answers are handed out in turn to confirmations; this one refuses.
    mensajes->respuestas = {core::Respuesta::No};
    // Double-clicking the name tries to open it; a ".sh" file first asks for one confirmation.
    QTest::mouseDClick(t.EFichero, Qt::LeftButton);
    EXPECT_TRUE(abiertos.isEmpty());
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes[0].tipo, core::TipoMensaje::Confirmacion);
    mensajes->respuestas = {core::Respuesta::Si};
    // Once confirmed, the bare name opens as the temporary folder's copy.
    t.AbreFicheroAdjunto();
    EXPECT_EQ(abiertos, QStringList{temporal + "instala.sh"});

    // A document opens without asking; a bare name is the temporary folder's copy.
    mensajes->limpia();
    t.EFichero->setText("nota.txt");
    t.AbreFicheroAdjunto();
    EXPECT_EQ(abiertos.last(), temporal + "nota.txt");
    EXPECT_TRUE(mensajes->textos().isEmpty());
}

TEST(Escaner, FuentesDeScanimageYFiltrosDelDialogo) {
    // Each line "device `X' is a Y" gives device X and description Y; the blank line and the
    // closing line give nothing, so two sources result.
    const auto fuentes = TScanImage::LeeFuentes(
        "device `test:0' is a Noname frontend-tester virtual device\n"
        "device `genesys:libusb:001:004' is a Canon LiDE 110 flatbed scanner\n"
        "\nNo scanners were identified.\n");
    ASSERT_EQ(fuentes.size(), 2u);
    EXPECT_EQ(fuentes[0].Dispositivo, "test:0");
    EXPECT_EQ(fuentes[1].Dispositivo, "genesys:libusb:001:004");
    EXPECT_EQ(fuentes[1].Descripcion, "Canon LiDE 110 flatbed scanner");
    EXPECT_TRUE(TScanImage::LeeFuentes("No scanners were identified.").empty());

    // Pipe-separated label and pattern pairs become dialog filters; a label that already has
    // parentheses is only trimmed, so "BitMap Imagen ( *.bmp ) " becomes "BitMap Imagen ( *.bmp
    // )".
    EXPECT_EQ(PestanaEscaner::FiltrosDialogo(
                  "JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|BitMap Imagen ( *.bmp ) |*.bmp"),
              (QStringList{"JPEG Image File (*.jpg)", "JPEG Image File (*.jpeg)", "BitMap Imagen ( *.bmp )"}));
    // Otherwise the trimmed pattern is added in parentheses, and "*.*" becomes "*".
    EXPECT_EQ(PestanaEscaner::FiltrosDialogo("BitMap Imagen | *.Bmp"), QStringList{"BitMap Imagen (*.Bmp)"});
    EXPECT_EQ(PestanaEscaner::FiltrosDialogo("Todos los Ficheros|*.*"), QStringList{"Todos los Ficheros (*)"});
}

}  // namespace
