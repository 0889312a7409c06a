// The label printer's output choice: what the printer's name and each box of the dialog set, the
// print-file name, a cancelled choice, and the printer given back after the run.
#include <QCheckBox>
#include <QComboBox>

#include "IBObjetos/print/TSETUPIMPRESORA.h"
#include "tests/IBObjetos/print/TIBReportEtiGetPrueba.h"

namespace {

class SalidaEtiquetas : public TIBReportEtiGetPrueba {
protected:
    // The dialog answered: a printer, the boxes ticked, the name typed in the save dialog.
    struct Respuesta {
        int impresora = 0;
        bool pantalla = false;
        bool ticketeraW = false;
        bool fichero = false;
        QString nombre = QString();
        bool acepta = true;
    };
    void Responde(const Respuesta& a) {
        EntornoImp().PideFichero = [a](const QString&, const QString&, const QString&) { return a.nombre; };
        EntornoImp().EjecutaDialogo = [a](TSETUPIMPRESORA& d) {
            d.CImpresoras->setCurrentIndex(a.impresora);
            d.KPantalla->setChecked(a.pantalla);
            d.KTicketeraW->setChecked(a.ticketeraW);
            d.KFichero->setChecked(a.fichero);
            if (!a.acepta) return int(QDialog::Rejected);
            d.PulsaOk();
            return int(QDialog::Accepted);
        };
    }
};

TEST_F(SalidaEtiquetas, LoQueFijaCadaEleccion) {
    struct Caso {
        const char* que;
        Respuesta respuesta;
        TTipoSalida salida;
        TTipoImpresora impresora;
    };
    // Each choice starts from the printer and screen; a printer's name overrides only its part.
    const Caso casos[] = {
        {"laser", {0}, tsImpresora, tiWindows},
        {"matricial", {1}, tsImpresora, tiMatricial},
        {"etiquetas por su nombre", {2}, tsTicketeraWindows, tiWindows},
        {"pantalla", {0, true}, tsPantalla, tiWindows},
        {"pantalla con matricial", {1, true}, tsPantalla, tiWindows},
        {"ticketeraW", {0, false, true}, tsTicketeraWindows, tiWindows},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        TIBReportEtiGet r;
        impresoras->PonActual(0);
        Responde(c.respuesta);
        r.SeleccionaSalida();
        EXPECT_FALSE(r.Cancelado());
        EXPECT_EQ(r.TipoSalida, c.salida);
        EXPECT_EQ(r.TipoImpresora, c.impresora);
        EXPECT_FALSE(r.Fichero);
    }

    // Nothing resets an earlier choice: the screen stays after choosing the laser printer.
    TIBReportEtiGet r;
    Responde({3, true});
    r.SeleccionaSalida();
    Responde({0});
    r.SeleccionaSalida();
    EXPECT_EQ(r.TipoSalida, tsPantalla);
}

TEST_F(SalidaEtiquetas, NombreDelFicheroDeImpresion) {
    struct Caso {
        QString tecleado;
        bool acepta;
        const char* nombre;
    };
    // The name rule applies whatever the dialog's result.
    const Caso casos[] = {
        {"lista", true, "lista.PRN"}, {"carta.PRN", true, "carta.PRN"}, {"lista.prn", true, "lista.prn.PRN"},
        {"   ", true, "Default.PRN"}, {"", true, "Default.PRN"},        {"", false, "Default.PRN"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado.toStdString());
        TIBReportEtiGet r;
        Responde({0, false, false, true, c.tecleado, c.acepta});
        r.SeleccionaSalida();
        EXPECT_TRUE(r.Fichero);
        EXPECT_EQ(r.NombreFichero, c.nombre);
        EXPECT_EQ(r.Cancelado(), !c.acepta);
    }
}

TEST_F(SalidaEtiquetas, LaImpresoraElegidaSeUsaYLuegoSeDevuelve) {
    Registros({{"A"}, {"B"}});
    TIBReportEtiGet& r = Etiquetas(1, 9, 1, 0);
    Campo(1, 0, 5, "Codigo");
    r.PapelImpresora = piCustom;
    Responde({4, false, true});
    r.SeleccionaSalida();
    EXPECT_EQ(impresoras->Actual(), 4);
    r.Imprime();
    ASSERT_EQ(impresoras->Trabajos.size(), 1u);
    EXPECT_EQ(impresoras->Trabajos[0].impresora, "TicketeraW 80");
    EXPECT_EQ(impresoras->Trabajos[0].textos, QStringList({"A", "B"}));
    EXPECT_EQ(impresoras->Actual(), 0);
}

TEST_F(SalidaEtiquetas, UnaEleccionCanceladaNoImprimeNada) {
    Registros({{"A"}});
    TIBReportEtiGet& r = Etiquetas(1, 9, 1, 0);
    Campo(1, 0, 5, "Codigo");
    r.PapelImpresora = piCustom;
    r.TipoSalida = tsTicketeraWindows;
    Responde({4, false, false, false, QString(), false});
    r.SeleccionaSalida();
    EXPECT_TRUE(r.Cancelado());
    EXPECT_EQ(impresoras->Actual(), 0);
    r.Imprime();
    EXPECT_TRUE(impresoras->Trabajos.empty());
    EXPECT_EQ(mostradas, 0);

    // The next choice clears it.
    Responde({4});
    r.SeleccionaSalida();
    EXPECT_FALSE(r.Cancelado());
    r.Imprime();
    EXPECT_EQ(impresoras->Trabajos.size(), 1u);
}

}  // namespace
