// The configuration form end to end on a copy of the template company: every item of the whole
// catalogue set through its control to a value other than the one shown, saved with "Ok", read
// back through the parameter store by its encoding and shown again by a new form; and the
// buttons of the purchase lines and "Otros General" pages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <map>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/CatalogoConfiguracion.h"
#include "ClienteServidor/Facturacion/shell/ReglasParametros.h"
#include "ClienteServidor/Facturacion/shell/THPARAMETROS.h"
#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBAplicacion.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBEquisGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

using parametros::Codificacion;
using parametros::ItemConfiguracion;
using parametros::ReglasParametros;
using parametros::TipoControl;

namespace {

const QString kImpresora = QStringLiteral("Impresora Prueba");

// A value of each input picture, distinct per item (n), as typed, as the field shows it once
// left, and as stored (a rate with its decimal point).
struct ValorTecleado {
    QString tecleado, mostrado, guardado;
};

bool ValorDePrueba(const ItemConfiguracion& item, int n, ValorTecleado& v) {
    const QString numero = QString::number(n + 1);
    const QString cuatro = QStringLiteral("%1").arg(n + 1, 4, 10, QLatin1Char('0'));
    const QString& p = item.Picture;
    if (p.isEmpty()) {
        v.tecleado = v.mostrado = QStringLiteral("V") + numero;
    } else if (p == QLatin1String("#########")) {
        // The counter-sale account must be of ledger 430 for the save to go through.
        v.tecleado = v.mostrado = (item.Item == QLatin1String("CtaTPVCV") ? QStringLiteral("43000") : QStringLiteral("57200")) + cuatro;
    } else if (p == QLatin1String("###,###,###.##")) {
        v.tecleado = numero + QStringLiteral(",5");
        v.mostrado = numero + QStringLiteral(",50");
    } else if (p == QLatin1String("###,###,###,###.####")) {
        v.tecleado = numero + QStringLiteral(",5");
        v.mostrado = numero + QStringLiteral(",5000");
    } else if (p == QLatin1String("###,###,###") || p == QLatin1String("###########")) {
        v.tecleado = v.mostrado = numero;
    } else if (p == QLatin1String("##/##")) {
        v.tecleado = QStringLiteral("0107");
        v.mostrado = QStringLiteral("01/07");
    } else {
        return false;
    }
    v.guardado = v.mostrado;
    if (item.Codigo == Codificacion::Tanto) v.guardado.replace(QLatin1Char(','), QLatin1Char('.'));
    return true;
}

// What one item is set to: the stored text expected and what its control shows.
struct Esperado {
    QString guardado;
    QString mostrado;
    bool clave = false;  // stored as a salted hash of what was typed, which the form then shows
};

QString Mostrado(QWidget* control) {
    if (auto* equis = qobject_cast<TIBEquisGet*>(control)) return equis->isChecked() ? "Si" : "No";
    if (auto* lista = qobject_cast<TIBXComboGet*>(control)) return lista->currentText();
    if (auto* campo = qobject_cast<TIBEditGet*>(control)) return campo->text();
    return QStringLiteral("<sin control>");
}

class EmpresaParametrosIdaVuelta : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        TAp().EdicionCompleta = 0;
    }

    // A form on screen with its items read, offering one printer.
    std::unique_ptr<THPARAMETROS> Abre() {
        auto f = std::make_unique<THPARAMETROS>();
        f->PonImpresoras({kImpresora});
        f->show();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        return f;
    }
    void Pon(const QString& item, const QString& valor) {
        empresa.ejecuta("delete from Configuracion where Upper(CodigoItem) = '" + item.toUpper() + "'");
        empresa.ejecuta("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', '" + item +
                        "', '" + valor + "')");
    }
    TIBEditGet* Campo(THPARAMETROS& f, const char* item) {
        auto* c = qobject_cast<TIBEditGet*>(f.Control(QString::fromLatin1(item)));
        if (!c) ADD_FAILURE() << "sin campo " << item;
        return c;
    }
};

TEST_F(EmpresaParametrosIdaVuelta, CadaItemSePoneEnElFormularioSeGrabaYSeVuelveALeer) {
    std::map<QString, Esperado> esperados;
    QStringList sinControl, sinOtroValor;
    {
        auto f = Abre();
        int n = 0;
        for (const ItemConfiguracion& item : parametros::CatalogoConfiguracion()) {
            ++n;
            QWidget* control = f->Control(item.Item);
            if (!control) {
                sinControl << item.Item;
                continue;
            }
            f->MuestraPagina(item.Pagina);
            Esperado e;
            if (auto* equis = qobject_cast<TIBEquisGet*>(control)) {
                equis->setChecked(!equis->isChecked());
                e.guardado = e.mostrado = equis->isChecked() ? "Si" : "No";
            } else if (auto* lista = qobject_cast<TIBXComboGet*>(control)) {
                if (lista->count() < 2) {
                    sinOtroValor << item.Item;
                    continue;
                }
                const int i = (lista->currentIndex() + 1) % lista->count();
                lista->setCurrentIndex(i);
                e.mostrado = lista->itemText(i);
                e.guardado = item.Codigo == Codificacion::PosicionLista ? QString::number(i) : e.mostrado;
            } else if (auto* campo = qobject_cast<TIBEditGet*>(control)) {
                ValorTecleado v;
                if (!ValorDePrueba(item, n, v)) {
                    sinOtroValor << item.Item + " (" + item.Picture + ")";
                    continue;
                }
                campo->setFocus(Qt::TabFocusReason);
                campo->selectAll();
                QTest::keyClicks(campo, v.tecleado);
                e.guardado = v.guardado;
                e.mostrado = v.mostrado;
                e.clave = item.Codigo == Codificacion::Clave;
            } else {
                sinControl << item.Item;
                continue;
            }
            esperados[item.Item] = e;
        }
        // Leaving the last field shapes it by its picture.
        f->BOk->setFocus(Qt::TabFocusReason);
        for (const auto& [item, e] : esperados)
            EXPECT_EQ(Mostrado(f->Control(item)).toStdString(), e.mostrado.toStdString()) << item.toStdString();

        f->BOk->click();
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(f->result(), QDialog::Accepted);
    }
    EXPECT_EQ(mensajes->textos(), QStringList());
    EXPECT_EQ(sinControl, QStringList());
    // A list of one entry has no other value to take.
    EXPECT_EQ(sinOtroValor, QStringList{"MomentoCopiaCS"});

    // Stored under the company's user, each by its encoding.
    std::map<QString, QString> filas;
    for (const std::string& fila :
         pruebas::Textos(empresa.db(), "select Upper(CodigoItem), ValorItem from Configuracion where Usuario = 'SYSDBA'")) {
        const QString f = QString::fromStdString(fila);
        filas[f.section('|', 0, 0)] = f.section('|', 1);
    }
    TIBAplicacion& ap = *DMFactu().Aplicacion;
    ap.AbreConfiguracion();
    ap.Usuario = QStringLiteral("sysdba");
    for (auto& [item, e] : esperados) {
        ap.CodigoItem = item;
        const QString leido = ap.LeeValor();
        EXPECT_EQ(filas[item.toUpper()].toStdString(), leido.toStdString()) << item.toStdString();
        if (e.clave) {
            EXPECT_TRUE(ClaveTicketCorrecta(e.guardado, leido)) << item.toStdString() << " " << leido.toStdString();
            e.mostrado = leido;
        } else {
            EXPECT_EQ(leido.toStdString(), e.guardado.toStdString()) << item.toStdString();
        }
    }
    ap.CierraConfiguracion();

    // A new form shows them again.
    auto g = Abre();
    for (const auto& [item, e] : esperados)
        EXPECT_EQ(Mostrado(g->Control(item)).toStdString(), e.mostrado.toStdString()) << item.toStdString();
    g->reject();
}

TEST_F(EmpresaParametrosIdaVuelta, LosBotonesDeLineasComprasYOtrosGeneral) {
    Pon("ColorLC", "255");
    Pon("ImagenFondo", "/imagenes/vieja.png");
    Pon("FuenteImpresora2", "Courier");
    auto f = Abre();
    for (QToolButton* b : {f->SpeedButton4, f->SpeedButton5, f->SpeedButton6, f->SpeedButton7, f->SpeedButton8,
                           f->SpeedButton9, f->SpeedButton10, f->SpeedButton11, f->SpeedButton12, f->SpeedButton13})
        ASSERT_TRUE(b);

    // The stored colour paints the field; the dialog starts from it and its choice is kept.
    f->MCParametros->EjecutaAccion("Lineas Compras");
    TIBEditGet* color = Campo(*f, "ColorLC");
    ASSERT_TRUE(color);
    EXPECT_EQ(color->palette().color(QPalette::Base), QColor(255, 0, 0));
    QColor inicial;
    f->EligeColor = [&inicial](const QColor& c) {
        inicial = c;
        return QColor(0, 0, 255);
    };
    f->SpeedButton4->click();
    EXPECT_EQ(inicial, QColor(255, 0, 0));
    EXPECT_EQ(color->text(), "16711680");
    EXPECT_EQ(color->palette().color(QPalette::Base), QColor(0, 0, 255));
    color->setFocus();  // the focus does not take the colour away
    EXPECT_EQ(color->palette().color(QPalette::Base), QColor(0, 0, 255));
    f->EligeColor = [](const QColor&) { return QColor(); };  // cancelled
    f->SpeedButton4->click();
    EXPECT_EQ(color->text(), "16711680");
    pruebas::Captura(*f, "ParametrosLineasCompras");

    f->MCParametros->EjecutaAccion("Otros General");
    EXPECT_EQ(f->PaginaActual(), "TabOtrosGeneral");
    // This computer's name, and empty again.
    const QString ordenador = FuncionesFicheros::NombreOrdenador();
    f->SpeedButton5->click();
    f->SpeedButton6->click();
    EXPECT_EQ(Campo(*f, "OrdenadorCocina")->text(), ordenador);
    EXPECT_EQ(Campo(*f, "OrdenadorBarra")->text(), ordenador);
    f->SpeedButton7->click();
    EXPECT_EQ(Campo(*f, "OrdenadorCocina")->text(), "");
    EXPECT_EQ(Campo(*f, "OrdenadorBarra")->text(), ordenador);
    f->SpeedButton8->click();
    EXPECT_EQ(Campo(*f, "OrdenadorBarra")->text(), "");

    // The background picture: picked (a cancel keeps it), then emptied.
    QString mostrado;
    f->EligeFichero = [&mostrado](const QString& actual) {
        mostrado = actual;
        return QString();
    };
    f->SpeedButton9->click();
    EXPECT_EQ(mostrado, "/imagenes/vieja.png");
    EXPECT_EQ(Campo(*f, "ImagenFondo")->text(), "/imagenes/vieja.png");
    f->EligeFichero = [](const QString&) { return QStringLiteral("/imagenes/con espacio/fondo.png"); };
    f->SpeedButton9->click();
    EXPECT_EQ(Campo(*f, "ImagenFondo")->text(), "/imagenes/con espacio/fondo.png");

    // Fonts: the dialog starts from the field's font; a cancel leaves it.
    QStringList iniciales;
    f->EligeFuente = [&iniciales](const QString& actual) {
        iniciales << actual;
        return actual.isEmpty() ? QStringLiteral("DejaVu Sans") : QString();
    };
    f->SpeedButton10->click();
    f->SpeedButton11->click();
    f->SpeedButton12->click();
    EXPECT_EQ(iniciales, (QStringList{"", "Courier", ""}));
    EXPECT_EQ(Campo(*f, "FuenteImpresora1")->text(), "DejaVu Sans");
    EXPECT_EQ(Campo(*f, "FuenteImpresora2")->text(), "Courier");
    EXPECT_EQ(Campo(*f, "FuenteImpresora3")->text(), "DejaVu Sans");

    // The printer lists: the empty entry and the printers installed; the kinds, fixed.
    auto* impresora = qobject_cast<TIBXComboGet*>(f->Control("Impresora4TPV"));
    ASSERT_TRUE(impresora);
    EXPECT_EQ(impresora->count(), 2);
    EXPECT_EQ(impresora->itemText(0), "");
    EXPECT_EQ(impresora->itemText(1), kImpresora);
    auto* tipo = qobject_cast<TIBXComboGet*>(f->Control("TipoImpresora4TPV"));
    ASSERT_TRUE(tipo);
    QStringList tipos;
    for (int i = 0; i < tipo->count(); ++i) tipos << tipo->itemText(i);
    EXPECT_EQ(tipos, (QStringList{"", "Grafica,Ancha", "Grafica,Ticket", "Matricial,Ticket", "Grafica,Media"}));
    pruebas::Captura(*f, "ParametrosOtrosGeneral");

    f->SpeedButton13->click();
    EXPECT_EQ(Campo(*f, "ImagenFondo")->text(), "");

    // The cash drawer's codes on the sales header page.
    if (f->Control("AperturaCajonCV")) {
        ASSERT_TRUE(f->SpeedButton1);
        f->SpeedButton1->click();
        EXPECT_EQ(Mostrado(f->Control("AperturaCajonCV")), "27|112|0|10|100");
    } else {
        ADD_FAILURE() << "AperturaCajonCV no está en el catálogo: SpeedButton1 sin probar";
    }
    f->MCParametros->EjecutaAccion("Cabeceras Compras");
    pruebas::Captura(*f, "ParametrosCabecerasCompras");
    f->reject();
    EXPECT_EQ(mensajes->textos(), QStringList());
}

TEST_F(EmpresaParametrosIdaVuelta, SinColorElCampoQuedaConSuColorNormal) {
    empresa.ejecuta("delete from Configuracion where Upper(CodigoItem) = 'COLORLC'");
    auto f = Abre();
    TIBEditGet* color = Campo(*f, "ColorLC");
    ASSERT_TRUE(color);
    TIBEditGet* otro = Campo(*f, "ArticuloGastosLC");
    ASSERT_TRUE(otro);
    EXPECT_EQ(color->text(), "");
    EXPECT_EQ(color->palette().color(QPalette::Base), otro->palette().color(QPalette::Base));
    f->reject();
}

}  // namespace
