// The card frame without a database: the activation run once, the close's work run once per close
// however the card goes (and by its destruction only when no close came first), the key preview
// that a closed card no longer takes, and the save button that fills the page "Fin".
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/masters/FichaDialogo.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

struct Cuenta {
    int activaciones = 0;
    int cierres = 0;
    QList<int> resultados;  // result() as each close's work saw it
    QList<int> teclas;
};

class FichaPrueba : public FichaDialogo {
public:
    explicit FichaPrueba(Cuenta& c) : FichaDialogo(QStringLiteral("HPRUEBA"), QStringLiteral("Prueba"), nullptr), c_(c) {
        auto* v = new QVBoxLayout(this);
        Campo = new QLineEdit(this);
        v->addWidget(Campo);
        Paginas = new TIBPaginaControlGet(this);
        Datos = new QWidget;
        Fin = new QWidget;
        Grabar = BotonFin(Fin, "BOk", QStringLiteral("Grabar"), 6);
        Paginas->addTab(Datos, QStringLiteral("Datos"));
        Paginas->addTab(Fin, QStringLiteral("Fin"));
        v->addWidget(Paginas, 1);
        FijaPaginas(Paginas, Fin, Grabar);
        resize(400, 300);
        VistaPreviaTeclas();
    }
    ~FichaPrueba() override { CierraAlDestruir(); }

    using FichaDialogo::Pagina;
    QLineEdit* Campo = nullptr;
    TIBPaginaControlGet* Paginas = nullptr;
    QWidget* Datos = nullptr;
    QWidget* Fin = nullptr;
    TIBBoton* Grabar = nullptr;

protected:
    void Activacion() override { ++c_.activaciones; }
    void Cierre() override {
        ++c_.cierres;
        c_.resultados << result();
    }
    bool TeclaFicha(QObject*, QKeyEvent& tecla) override {
        c_.teclas << tecla.key();
        if (tecla.key() != Qt::Key_Escape) return false;
        reject();
        return true;
    }

private:
    Cuenta& c_;
};

TEST(FichaDialogo, LaActivacionUnaVezYElCierreUnaVezPorCadaCierre) {
    Cuenta c;
    {
        FichaPrueba f(c);
        f.FormActivate();
        f.show();
        f.hide();
        f.show();
        EXPECT_EQ(c.activaciones, 1);

        f.accept();
        EXPECT_EQ(c.cierres, 1);
        // A card shown again closes again; each close sees how it goes.
        f.show();
        f.reject();
        EXPECT_EQ(c.cierres, 2);
        EXPECT_EQ(c.resultados, (QList<int>{QDialog::Accepted, QDialog::Rejected}));
        // An explicit FormClose after a close does not repeat it.
        f.FormClose();
        EXPECT_EQ(c.cierres, 2);
    }
    // Destroyed after its close: nothing more.
    EXPECT_EQ(c.cierres, 2);

    Cuenta d;
    { FichaPrueba f(d); }
    EXPECT_EQ(d.cierres, 1) << "a card destroyed without a close still drops what it held";

    Cuenta e;
    {
        FichaPrueba f(e);
        f.show();
        f.accept();
        f.show();
    }
    EXPECT_EQ(e.cierres, 2) << "a card shown again and then destroyed closes again";
}

TEST(FichaDialogo, LasTeclasLleganALaFichaAntesQueAlCampoYNoTrasCerrarla) {
    Cuenta c;
    FichaPrueba f(c);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.Campo->setFocus();
    QTest::keyClick(f.Campo, Qt::Key_A);
    EXPECT_EQ(f.Campo->text(), QStringLiteral("a")) << "a key the card does not take reaches the field";
    QTest::keyClick(f.Campo, Qt::Key_Escape);
    EXPECT_EQ(c.teclas, (QList<int>{Qt::Key_A, Qt::Key_Escape})) << "each key seen once, at its first delivery";
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);

    // Closed: the card no longer looks at the application's keys.
    QTest::keyClick(f.Campo, Qt::Key_B);
    EXPECT_EQ(c.teclas.size(), 2);

    // Shown again: it does.
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.Campo->setFocus();
    QTest::keyClick(f.Campo, Qt::Key_C);
    EXPECT_EQ(c.teclas.size(), 3);
}

TEST(FichaDialogo, ElBotonDeGrabarLlenaLaPaginaFin) {
    Cuenta c;
    FichaPrueba f(c);
    f.show();
    f.Pagina(f.Fin, f.Grabar);
    EXPECT_EQ(f.Paginas->currentWidget(), f.Fin);
    const QRect antes = f.Grabar->geometry();
    EXPECT_TRUE(f.Fin->rect().contains(antes));
    EXPECT_GT(antes.width(), f.Fin->width() / 2);
    EXPECT_GT(antes.height(), f.Fin->height() / 2);

    // The page grows with the card: so does the button.
    f.resize(800, 600);
    QApplication::processEvents();
    EXPECT_GT(f.Grabar->width(), antes.width());
    EXPECT_GT(f.Grabar->height(), antes.height());

    // A page of none leaves the current one and still focuses.
    f.Pagina(nullptr, f.Campo);
    EXPECT_EQ(f.Paginas->currentWidget(), f.Fin);
}

}  // namespace
