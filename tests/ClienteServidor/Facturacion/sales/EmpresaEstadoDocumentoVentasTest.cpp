// The document state of the sales screen on a company copy: the state combo's values and drawing,
// the hand marks of an invoice and a delivery note through the process menu, the popup of the
// collect button and the "Cobrado" box, each looked at in a screenshot.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/sales/CobroVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/EstadoDocumentoVentasCombo.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/MensajesPantalla.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "tests/ClienteServidor/Facturacion/sales/PantallaVentasPrueba.h"
#include "tests/support/CapturasPrueba.h"

namespace {

// Checks the sales screen's document state on a company copy where invoice F00001 gathers
// documents 4001 and 4002 and delivery note A00003 (4003) has no invoice. Situa opens the
// delivery-note headers on one document, reloads its totals and empties the message registry, so
// each check sees only what the next action says. Valores reads the state combo's hidden values,
// and Menu runs a process-menu entry by its text. Results are read back from TotVentas by SQL or
// looked at in screenshots. CajaDeLoCobrado swaps the message registry for on-screen boxes for one
// call and then installs a fresh registry.
class EmpresaEstadoDocumentoVentas : public pruebas::ConPantallaVentas {
protected:
    void SetUp() override {
        ConPantallaVentas::SetUp();
        InsertaCliente(7, "Siete");
        InsertaArticulo("AZ01", "Azulejo", 10);
        // Invoice F00001 gathers two delivery notes; A00003 is not invoiced.
        for (const auto& [doc, albaran, factura] :
             {std::tuple{4001, "A00001", "F00001"}, std::tuple{4002, "A00002", "F00001"},
              std::tuple{4003, "A00003", ""}}) {
            InsertaCabecera(doc, QLatin1String(albaran), QLatin1String(factura), 7);
            InsertaLinea(doc, doc, "AZ01", 1, 10);
            // Each document gets a TotVentas row holding only its number, so every mark starts
            // unset and can be updated by the tests.
            empresa.ejecuta(QString("update or insert into TotVentas( Documento ) values( %1 )").arg(doc));
        }
    }
    void Situa(int doc) {
        TDMFactu& dm = DMFactu();
        dm.FacturaActual = QString();
        // The delivery-note number comes from the document: 4003 - 4000 = 3, padded to five digits
        // with zeros, gives A00003, the number SetUp gave it.
        dm.AlbaranActual = QString("A%1").arg(doc - 4000, 5, 10, QLatin1Char('0'));
        f().AbreCabecerasAlbaran();
        // A failed ASSERT here returns only from Situa, not from the test that called it.
        ASSERT_TRUE(dm.FCabVentas.locate("Documento", fb::Value(doc)));
        f().RefrescaTotales();
        // Cleared last, so messages raised while opening the screen never reach a test's expected
        // list.
        mensajes->limpia();
    }
    QStringList Valores() {
        QStringList v;
        // Entry 0 has no user data, so its invalid variant reads as an empty string in the list.
        for (int i = 0; i < f().CEstadoDocumento->count(); ++i)
            v << f().CEstadoDocumento->itemData(i, Qt::UserRole).toString();
        return v;
    }
    QString Uno(const QString& sql) { return empresa.texto(sql); }
    // The entry is matched by its text, which is why accented names such as "Marcar Albarán
    // Cobrado" are converted from UTF-8.
    void Menu(const char* entrada) { f().MCAlbaranesFacturas->EjecutaAccion(QString::fromUtf8(entrada)); }
};

// Whether the box's square (the first 16 pixels) of an entry drawn alone holds anything but the
// background.
bool DibujaCaja(const QString& valor) {
    // One entry tall and 200 wide; the scan below covers as many columns as the entry is tall, a
    // square at the left where the box is drawn.
    QImage imagen(200, DelegadoEstadoDocumento::AltoEntrada, QImage::Format_ARGB32);
    QPalette paleta;
    paleta.setColor(QPalette::Base, Qt::white);
    imagen.fill(Qt::white);
    {
        // The painter lives in its own block, so painting is finished before any pixel is read.
        QPainter p(&imagen);
        DelegadoEstadoDocumento::Pinta(&p, imagen.rect(), QStringLiteral("Cobrada Fra"), valor, paleta, false, nullptr);
    }
    for (int x = 0; x < DelegadoEstadoDocumento::AltoEntrada; ++x)
        for (int y = 0; y < imagen.height(); ++y)
            if (imagen.pixel(x, y) != QColor(Qt::white).rgb()) return true;
    return false;
}

TEST_F(EmpresaEstadoDocumentoVentas, ElComboMuestraLasMarcasDeLosTotales) {
    EXPECT_FALSE(DibujaCaja(QString()));
    EXPECT_TRUE(DibujaCaja("No"));
    EXPECT_TRUE(DibujaCaja("Si"));

    empresa.ejecuta(
        "update TotVentas set ListadaFactura = 'Si', Cobrada = 'Si', CobradoAlbaran = 'si' where Documento = 4002");
    Situa(4002);
    // Entry 1 follows ListadaFactura and entry 4 follows Cobrada, both "Si"; the lowercase 'si' in
    // CobradoAlbaran still reads as "No" in entry 5.
    EXPECT_EQ(Valores(), (QStringList{"", "Si", "No", "No", "Si", "No"}));
    EXPECT_FALSE(f().CEstadoDocumento->itemData(0, Qt::UserRole).isValid());
    // Choosing an entry changes nothing but the values, read again.
    empresa.ejecuta("update TotVentas set Cobrada = null where Documento = 4002");
    f().RefrescaTotales();
    f().CEstadoDocumento->setCurrentIndex(3);
    f().CobroEstado().CEstadoDocumentoClick();
    // Entry 4 now reads "No" only because Cobrada was cleared in the database; choosing entry 3
    // and clicking writes nothing back.
    EXPECT_EQ(Valores(), (QStringList{"", "Si", "No", "No", "No", "No"}));
    EXPECT_EQ(Uno("select Cobrada from TotVentas where Documento = 4002"), "");

    // Looked at: the combo closed on "Listado" ticked, and its list open.
    f().resize(1100, 650);
    // Entry 1 is the "Listado" mark, shown ticked in the screenshot.
    f().CEstadoDocumento->setCurrentIndex(1);
    EXPECT_FALSE(pruebas::Captura(f(), "ventas_estado_documento").isEmpty());
    f().CEstadoDocumento->showPopup();
    // Events are processed so the popup is on screen before its window is checked and captured.
    QApplication::processEvents();
    QWidget* lista = f().CEstadoDocumento->view()->window();
    ASSERT_TRUE(lista->isVisible());
    EXPECT_FALSE(pruebas::Captura(*lista, "ventas_estado_documento_lista").isEmpty());
    f().CEstadoDocumento->hidePopup();
}

TEST_F(EmpresaEstadoDocumentoVentas, MarcarFacturaCobradaEnTodosSusAlbaranes) {
    Situa(4001);
    Menu("Marcar Factura Cobrada");
    EXPECT_EQ(mensajes->textos(), (QStringList{"Esta Ud. Seguro de MARCAR la FACTURA F00001  Como Cobrada ...",
                                               "Documento Marcado como Cobrado ..."}));
    // Both delivery notes of F00001 take the mark; 4003, under no invoice, keeps its own value.
    EXPECT_EQ(Uno("select count(*) from TotVentas where Documento in (4001, 4002) and Cobrada = 'Si'"), "2");
    EXPECT_EQ(Uno("select coalesce(Cobrada, '-') from TotVentas where Documento = 4003"), "No");
    EXPECT_EQ(f().CEstadoDocumento->currentIndex(), 4);
    EXPECT_EQ(Valores().value(4), "Si");

    // Again: unmarked, without a message.
    mensajes->limpia();
    Menu("Marcar Factura Cobrada");
    // The second run takes the mark off and shows only the question, with no closing notice.
    EXPECT_EQ(mensajes->textos(), QStringList{"Esta Ud. Seguro de DESMARCAR la FACTURA F00001  Como Cobrada ..."});
    EXPECT_EQ(Uno("select count(*) from TotVentas where Documento in (4001, 4002) and Cobrada is null"), "2");
    EXPECT_EQ(Valores().value(4), "No");

    // Answered No: nothing changes.
    mensajes->limpia();
    // The single Cancel answer refuses the question; the invoice was left unmarked above, so none
    // stays marked.
    mensajes->respuestas = {core::Respuesta::Cancel};
    Menu("Marcar Factura Cobrada");
    EXPECT_EQ(Uno("select count(*) from TotVentas where Cobrada = 'Si'"), "0");
    EXPECT_EQ(mensajes->textos().size(), 1);
}

TEST_F(EmpresaEstadoDocumentoVentas, MarcarAlbaranCobradoConSuFecha) {
    Situa(4003);
    Menu("Marcar Albarán Cobrado");
    EXPECT_EQ(mensajes->textos(), (QStringList{"Esta Ud. Seguro de MARCAR el ALBARÁN A00003  Como Cobrada ...",
                                               "Documento Marcado como Cobrado ..."}));
    // Day and month are joined without padding, so the stored date reads back as "Si 5/3".
    EXPECT_EQ(Uno("select CobradoAlbaran || ' ' || extract(day from FechaCobroAlbaran) || '/' ||"
                  " extract(month from FechaCobroAlbaran) from TotVentas where Documento = 4003"),
              "Si 5/3");
    EXPECT_EQ(f().CEstadoDocumento->currentIndex(), 5);
    EXPECT_EQ(Valores().value(5), "Si");
    mensajes->limpia();
    Menu("Marcar Albarán Cobrado");
    EXPECT_EQ(mensajes->textos(), QStringList{"Esta Ud. Seguro de DESMARCAR el ALBARÁN A00003  Como Cobrado ..."});
    // Taking the mark off clears the date too, so both coalesce to "-".
    EXPECT_EQ(Uno("select coalesce(CobradoAlbaran, '-') || coalesce(FechaCobroAlbaran, '-') from TotVentas"
                  " where Documento = 4003"),
              "--");
}

TEST_F(EmpresaEstadoDocumentoVentas, MarcasSinNumero) {
    Situa(4003);
    // 4003 has no invoice number, so the invoice mark gives "FActura ERRONEA ..." at once, without
    // a question.
    Menu("Marcar Factura Cobrada");
    empresa.ejecuta("update CabVentas set Albaran = null where Documento = 4003");
    // Refreshed so the screen's header sees the emptied number before the delivery-note mark is
    // tried.
    DMFactu().FCabVentas.refresh();
    Menu("Marcar Albarán Cobrado");
    EXPECT_EQ(mensajes->textos(), (QStringList{"FActura ERRONEA ...", "Albarán ERRONEO ..."}));
    EXPECT_EQ(Uno("select count(*) from TotVentas where Cobrada = 'Si' or CobradoAlbaran = 'Si'"), "0");
}

TEST_F(EmpresaEstadoDocumentoVentas, ElBotonCobrarDespliegaSuMenu) {
    f().resize(1100, 650);
    f().show();
    QApplication::processEvents();
    f().SBCobrarDocumento->click();
    QMenu* menu = f().CobroEstado().MCobrarDocumento;
    QApplication::processEvents();
    ASSERT_TRUE(menu->isVisible());
    QStringList textos;
    // Separators are listed as "-" so the menu's layout is compared in one list.
    for (QAction* a : menu->actions()) textos << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(textos, (QStringList{"Cobrar Documento", "Cancelar Cobro", "-", "Cobrado"}));
    // The menu is expected at the button's lower-left corner, in screen coordinates.
    const QPoint bajoBoton = f().SBCobrarDocumento->mapToGlobal(QPoint(0, f().SBCobrarDocumento->height()));
    EXPECT_EQ(menu->pos(), bajoBoton);
    EXPECT_FALSE(pruebas::Captura(*menu, "ventas_cobrar_documento_menu").isEmpty());
    menu->hide();
}

// The "Cobrado" box as the program shows it, with the counter collection of the invoice.
TEST_F(EmpresaEstadoDocumentoVentas, CajaDeLoCobrado) {
    empresa.ejecuta(
        "update TotVentas set Cobrado = 30.5, FechaCobro = '2026-03-05', CajaCobro = 2 where Documento = 4001");
    Situa(4001);
    // Screen messages make MCobradoClick show a real QMessageBox; the timer runs inside its modal
    // loop, reads the text, captures it and accepts.
    core::ServicioMensajes::instala(std::make_unique<MensajesPantalla>());
    QString visto, captura;
    QTimer::singleShot(0, [&] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caja) return;
        visto = caja->text();
        captura = pruebas::Captura(*caja, "ventas_cobrado");
        caja->accept();
    });
    f().CobroEstado().MCobradoClick();
    auto registro = std::make_unique<core::RegistroMensajes>();
    // mensajes is pointed at the new registry so later checks and TearDown read the one installed.
    mensajes = registro.get();
    core::ServicioMensajes::instala(std::move(registro));
    // Lines are split by carriage returns; the date 2026-03-05 shows as 05/03/26 and 30.5 with a
    // comma.
    EXPECT_EQ(visto, "Factura: F00001\rCaja   : 2\rFecha  : 05/03/26\rCobrado: 30,5");
    EXPECT_FALSE(captura.isEmpty());
}

}  // namespace
