// The page and label dialogs of the designer: what they show, what picking a paper proposes and
// locks, that "Grabar" hands the values back and that "Cancelar" and Escape change nothing; and
// pictures of both for a person to look at.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "ClienteServidor/Facturacion/designs/THPROPIEDADESCONFIGURACION.h"
#include "ClienteServidor/Facturacion/designs/THPROPIEDADETIQUETA.h"
#include "tests/support/CapturasPrueba.h"

namespace {

// Builds the page values the tests compare. Formato keeps its default, and the paper is A4 unless
// one is passed.
ValoresPagina Pagina(int medida, int filas, int columnas, int primera, int ultima, TPapelImpresora papel = piA4) {
    ValoresPagina v;
    v.Medida = medida;
    v.Filas = filas;
    v.Columnas = columnas;
    v.PrimeraLinea = primera;
    v.UltimaLinea = ultima;
    v.Papel = papel;
    return v;
}

// The user picks a paper with the keyboard: the item above it, then one arrow down.
void EligeConTeclas(QComboBox& lista, const QString& texto) {
    // The paper is found by its shown text. It may not be the first item, because the helper
    // starts on the item above it.
    const int i = lista.findText(texto);
    ASSERT_GT(i, 0) << texto.toStdString();
    // Starting one item above and pressing the down arrow makes the change arrive as a keyboard
    // event, the way a user picks it, instead of through a direct index change.
    lista.setCurrentIndex(i - 1);
    lista.setFocus();
    QTest::keyClick(&lista, Qt::Key_Down);
    // Confirms the arrow landed on the wanted paper before the caller checks what that choice
    // proposed.
    ASSERT_EQ(lista.currentText(), texto);
}

// Compares field by field, so a failure names the field that differs.
void ExpectIgual(const ValoresPagina& a, const ValoresPagina& b) {
    EXPECT_EQ(a.Medida, b.Medida);
    EXPECT_EQ(a.Filas, b.Filas);
    EXPECT_EQ(a.Columnas, b.Columnas);
    EXPECT_EQ(a.PrimeraLinea, b.PrimeraLinea);
    EXPECT_EQ(a.UltimaLinea, b.UltimaLinea);
    EXPECT_EQ(a.Formato, b.Formato);
    EXPECT_EQ(a.Papel, b.Papel);
}

void ExpectIgual(const OpcionesDiseno& a, const OpcionesDiseno& b) {
    EXPECT_EQ(a.IncluirAlbaranes, b.IncluirAlbaranes);
    EXPECT_EQ(a.Acumular, b.Acumular);
    EXPECT_EQ(a.OrdenarLineas, b.OrdenarLineas);
    EXPECT_EQ(a.IncluirContenedores, b.IncluirContenedores);
    EXPECT_EQ(a.ProteccionDatos, b.ProteccionDatos);
}

TEST(DialogosPagina, PaginaMuestraLoQueRecibe) {
    THPROPIEDADESCONFIGURACION d;
    // A new dialog opens with A4, "No" for data protection, and the measure box disabled before
    // anything is presented.
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Propiedades Configuración Impresora"));
    EXPECT_FALSE(d.UMedidaPagina->isEnabled());
    EXPECT_EQ(d.CPapelImpresora->currentText(), QStringLiteral("A4"));
    EXPECT_EQ(d.CProteccionDatos->currentText(), QStringLiteral("No"));
    EXPECT_EQ(d.COrdenarLineas->itemText(2), QStringLiteral("Fecha Lineal "));

    // A dot-matrix grid's 132 columns show and come back as the box's maximum; presetting the
    // paper does not apply its row of the table.
    ValoresPagina v = Pagina(1100, 66, 132, 28, 50, pi11Pulgadas);
    // A Formato other than the default checks that Presenta shows it and Valores returns it.
    v.Formato = 4;
    OpcionesDiseno o;
    o.IncluirAlbaranes = QStringLiteral("Pa");
    o.Acumular = QStringLiteral("Por Fecha, Referencia");
    o.OrdenarLineas = QStringLiteral("Fecha Lineal ");
    o.IncluirContenedores = QStringLiteral("Pi");
    o.ProteccionDatos = QStringLiteral("Si");
    d.Presenta(v, o);
    EXPECT_EQ(d.CPapelImpresora->currentText(), QStringLiteral("11Pulgadas"));
    // The measure stays at the presented 1100 and is not replaced by the 11-inch row of the paper
    // table.
    EXPECT_EQ(d.UMedidaPagina->value(), 1100);
    // Presenting a paper leaves the rows box enabled, unlike picking one with the keys in the next
    // test.
    EXPECT_TRUE(d.UFilas->isEnabled());
    // The 132 columns return as 100, the columns box's maximum, so the expected values use 100.
    v.Columnas = 100;
    ExpectIgual(d.Valores(), v);
    ExpectIgual(d.Opciones(), o);
}

TEST(DialogosPagina, ElegirPapelProponeYBloquea) {
    struct Caso {
        const char* papel;
        ValoresPagina antes, despues;
        bool filasLibres;
    };
    const Caso casos[] = {
        // Only the boxes holding 0 take the paper's numbers.
        {"Talón", Pagina(1169, 50, 0, 25, 0), Pagina(24, 50, 80, 25, 20, piTalon), false},
        {"Talón", Pagina(1169, 0, 88, 0, 40), Pagina(24, 24, 88, 10, 40, piTalon), false},
        {"A5", Pagina(1169, 0, 0, 0, 0), Pagina(484, 32, 88, 28, 30, piA5), true},
        {"8Pulgadas", Pagina(1169, 0, 0, 0, 0), Pagina(48, 48, 80, 20, 35, pi8Pulgadas), false},
        // The roll keeps the measure and proposes nothing.
        {"RolloTicket", Pagina(777, 0, 0, 0, 0), Pagina(777, 0, 0, 0, 0, piRolloTicket), true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.papel);
        THPROPIEDADESCONFIGURACION d;
        // Default options are enough, because this test looks only at the page values and which
        // boxes are enabled.
        d.Presenta(c.antes, OpcionesDiseno{});
        EligeConTeclas(*d.CPapelImpresora, QString::fromUtf8(c.papel));
        ExpectIgual(d.Valores(), c.despues);
        EXPECT_FALSE(d.UMedidaPagina->isEnabled());
        // Only A5 and RolloTicket leave the rows box free.
        EXPECT_EQ(d.UFilas->isEnabled(), c.filasLibres);
        // Only RolloTicket leaves the columns box enabled.
        EXPECT_EQ(d.UColumnas->isEnabled(), std::string(c.papel) == "RolloTicket");
        EXPECT_TRUE(d.UPrimeraLineas->isEnabled());
        EXPECT_TRUE(d.UUltimaLineas->isEnabled());
    }
}

// Talón locks rows and columns. Choosing Folio afterwards proposes Folio's measure of 1300 but
// does not unlock the boxes again.
TEST(DialogosPagina, LosBloqueosDuranHastaCerrar) {
    THPROPIEDADESCONFIGURACION d;
    d.Presenta(Pagina(1169, 50, 88, 25, 40), OpcionesDiseno{});
    EligeConTeclas(*d.CPapelImpresora, QStringLiteral("Talón"));
    EligeConTeclas(*d.CPapelImpresora, QStringLiteral("Folio"));
    EXPECT_EQ(d.UMedidaPagina->value(), 1300);
    EXPECT_FALSE(d.UFilas->isEnabled());
    EXPECT_FALSE(d.UColumnas->isEnabled());
}

TEST(DialogosPagina, GrabarDevuelveNumerosPapelYOpciones) {
    ValoresPagina pagina = Pagina(1169, 50, 88, 25, 40);
    OpcionesDiseno opciones;
    // Edita runs the callback on the open dialog. Its result is true here only when the callback
    // reports the dialog as accepted.
    const bool grabado =
        THPROPIEDADESCONFIGURACION::Edita(nullptr, pagina, opciones, [](THPROPIEDADESCONFIGURACION& d) {
            // The starting rows, columns and lines are all non-zero, so Folio changes only the
            // measure, to 1300.
            EligeConTeclas(*d.CPapelImpresora, QStringLiteral("Folio"));
            d.UFilas->setValue(60);
            d.UPrimeraLineas->setValue(30);
            d.UUltimaLineas->setValue(55);
            d.UFormato->setValue(3);
            d.CAcumular->setCurrentText(QStringLiteral("Por Familia"));
            d.COrdenarLineas->setCurrentText(QStringLiteral("Albaran Linea + Fecha Lineal"));
            d.CIncluirAlbaranes->setCurrentText(QStringLiteral("Re"));
            // The button is clicked rather than calling the handler, so the button's connection is
            // exercised.
            d.BOk->click();
            return d.result() == QDialog::Accepted;
        });
    ASSERT_TRUE(grabado);
    // The measure comes from Folio, and rows, lines and format come from the boxes set above.
    // Columns stay at 88 from the start.
    ValoresPagina esperada = Pagina(1300, 60, 88, 30, 55, piFolio);
    esperada.Formato = 3;
    ExpectIgual(pagina, esperada);
    // Fields the callback left alone keep their defaults in both the result and the expected
    // options.
    OpcionesDiseno o;
    o.IncluirAlbaranes = QStringLiteral("Re");
    o.Acumular = QStringLiteral("Por Familia");
    o.OrdenarLineas = QStringLiteral("Albaran Linea + Fecha Lineal");
    ExpectIgual(opciones, o);
}

// A stored value the list does not offer comes back as it was instead of as an empty text.
TEST(DialogosPagina, GrabarConservaValoresFueraDeLista) {
    // piCustom together with a measure of 900 and an "Acumular" text outside the list tests values
    // the dialog cannot show as list items.
    ValoresPagina pagina = Pagina(900, 40, 70, 10, 30, piCustom);
    OpcionesDiseno opciones;
    opciones.Acumular = QStringLiteral("Por Cliente");
    const ValoresPagina antes = pagina;
    const OpcionesDiseno opcionesAntes = opciones;
    ASSERT_TRUE(THPROPIEDADESCONFIGURACION::Edita(nullptr, pagina, opciones, [](THPROPIEDADESCONFIGURACION& d) {
        // The handler is called directly, with no box touched, so the saved result can only be
        // what Presenta received.
        d.BOkClick();
        return d.result() == QDialog::Accepted;
    }));
    ExpectIgual(pagina, antes);
    ExpectIgual(opciones, opcionesAntes);
}

TEST(DialogosPagina, CancelarYEscapeNoCambianNada) {
    // Both exits must leave the passed values untouched.
    const std::function<void(THPROPIEDADESCONFIGURACION&)> salidas[] = {
        [](THPROPIEDADESCONFIGURACION& d) { d.BCancelar->click(); },
        [](THPROPIEDADESCONFIGURACION& d) { QTest::keyClick(&d, Qt::Key_Escape); },
    };
    for (const auto& sal : salidas) {
        ValoresPagina pagina = Pagina(1169, 50, 88, 25, 40);
        OpcionesDiseno opciones;
        const ValoresPagina antes = pagina;
        const OpcionesDiseno opcionesAntes = opciones;
        const bool grabado =
            THPROPIEDADESCONFIGURACION::Edita(nullptr, pagina, opciones, [&](THPROPIEDADESCONFIGURACION& d) {
                // The dialog is shown before the edits and the exit, as a user would see it.
                d.show();
                EligeConTeclas(*d.CPapelImpresora, QStringLiteral("Talón"));
                d.UFilas->setValue(12);
                d.UFormato->setValue(7);
                d.CProteccionDatos->setCurrentText(QStringLiteral("Si"));
                sal(d);
                return d.result() == QDialog::Accepted;
            });
        // The callback changed paper, rows, format and protection, yet the caller's values stay
        // the same.
        EXPECT_FALSE(grabado);
        ExpectIgual(pagina, antes);
        ExpectIgual(opciones, opcionesAntes);
    }
}

TEST(DialogosPagina, EtiquetaPresentaGrabaYCancela) {
    {
        // A dialog in its own block checks the defaults of a new label dialog and is destroyed
        // before the editing cases.
        THPROPIEDADETIQUETA d;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Propiedades Etiqueta"));
        EXPECT_EQ(d.CPapelImpresora->currentText(), QStringLiteral("A4"));
        EXPECT_EQ(d.CCodigoBarras->currentText(), QStringLiteral("bcCode_2_5_interleave"));
    }
    ValoresEtiqueta e;
    e.Formato = 2;
    e.Horizontal = 2500;  // held at the box's maximum
    e.Vertical = 8;
    e.Linea = 12;
    e.Columna = 30;
    e.Margen = 4;
    e.Papel = piA5;
    e.CodigoBarras = QStringLiteral("bcCodeEAN13");

    ValoresEtiqueta grabada = e;
    ASSERT_TRUE(THPROPIEDADETIQUETA::Edita(nullptr, grabada, [](THPROPIEDADETIQUETA& d) {
        // 2500 shows as 2000, the horizontal box's maximum.
        EXPECT_EQ(d.UHorizontal->value(), 2000);
        EXPECT_EQ(d.CPapelImpresora->currentText(), QStringLiteral("A5"));
        EXPECT_EQ(d.CCodigoBarras->currentText(), QStringLiteral("bcCodeEAN13"));
        d.UVertical->setValue(10);
        d.UMargen->setValue(6);
        d.CPapelImpresora->setCurrentText(QStringLiteral("Folio"));
        d.CCodigoBarras->setCurrentText(QStringLiteral("bcCode128B"));
        d.BOk->click();
        return d.result() == QDialog::Accepted;
    }));
    EXPECT_EQ(grabada.Formato, 2);
    // Saving returns the value held by the box, 2000, not the 2500 that was passed in.
    EXPECT_EQ(grabada.Horizontal, 2000);
    EXPECT_EQ(grabada.Vertical, 10);
    EXPECT_EQ(grabada.Linea, 12);
    EXPECT_EQ(grabada.Columna, 30);
    EXPECT_EQ(grabada.Margen, 6);
    EXPECT_EQ(grabada.Papel, piFolio);
    EXPECT_EQ(grabada.CodigoBarras, QStringLiteral("bcCode128B"));

    // An empty bar-code kind and a paper the label list lacks come back as they were.
    ValoresEtiqueta vacia;
    // Talón is not in the label list, and CodigoBarras stays empty.
    vacia.Papel = piTalon;
    ASSERT_TRUE(THPROPIEDADETIQUETA::Edita(nullptr, vacia, [](THPROPIEDADETIQUETA& d) {
        d.BOkClick();
        return d.result() == QDialog::Accepted;
    }));
    EXPECT_EQ(vacia.Papel, piTalon);
    EXPECT_EQ(vacia.CodigoBarras, QString());

    // Runs once with the Cancelar button and once with Escape.
    for (bool escape : {false, true}) {
        ValoresEtiqueta cancelada = e;
        EXPECT_FALSE(THPROPIEDADETIQUETA::Edita(nullptr, cancelada, [&](THPROPIEDADETIQUETA& d) {
            d.show();
            d.UVertical->setValue(1);
            d.CPapelImpresora->setCurrentText(QStringLiteral("Folio"));
            d.CCodigoBarras->setCurrentText(QStringLiteral("bcCode93"));
            if (escape)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                d.BCancelar->click();
            return d.result() == QDialog::Accepted;
        }));
        // Cancelling leaves even the unclamped 2500 as it was, because nothing is written back.
        EXPECT_EQ(cancelada.Horizontal, 2500);
        EXPECT_EQ(cancelada.Vertical, 8);
        EXPECT_EQ(cancelada.Papel, piA5);
        EXPECT_EQ(cancelada.CodigoBarras, QStringLiteral("bcCodeEAN13"));
    }
}

TEST(DialogosPagina, Capturas) {
    THPROPIEDADESCONFIGURACION pagina;
    pagina.Presenta(Pagina(1169, 50, 88, 25, 40), OpcionesDiseno{});
    // Captura must return a non-empty result for each dialog.
    EXPECT_FALSE(pruebas::Captura(pagina, QStringLiteral("THPROPIEDADESCONFIGURACION")).isEmpty());
    THPROPIEDADETIQUETA etiqueta;
    etiqueta.Presenta(ValoresEtiqueta{});
    EXPECT_FALSE(pruebas::Captura(etiqueta, QStringLiteral("THPROPIEDADETIQUETA")).isEmpty());
}

}  // namespace
