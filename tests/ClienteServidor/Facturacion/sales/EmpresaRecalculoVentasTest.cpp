// The recalculation commands of the sales screen on a company copy: the lock of each command, the
// totals rebuilt as the line triggers keep them, the VAT-rate adjustments, the tariff change, the
// currency prices, and a failure half-way that keeps nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/sales/ComandosVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/RecalculoVentas.h"
#include "ClienteServidor/Facturacion/sales/ReglasPreciosVentas.h"
#include "ClienteServidor/Facturacion/sales/TarifaDocumentoVentas.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "tests/ClienteServidor/Facturacion/sales/RecalculoVentasPrueba.h"
#include "tests/support/CapturasPrueba.h"

namespace {

using core::Respuesta;
using pruebas::FilasTexto;

// The text shown whenever a command is refused on a posted or collected invoice.
const char* const kNoAutorizado = "Factura Contabilizada, Usuario no Autorizado a Modificar ...";

// The money columns of a totals row that the triggers keep.
QStringList ColumnasTotales() {
    // Classes 0 to 5 give five columns each, Iva and Re exist only for 1 to 5, and Liquido comes
    // last, so the last value Totales reads is the net to pay.
    QStringList c;
    for (int k = 0; k <= 5; ++k)
        c << QString("Importe%1").arg(k) << QString("DtoProntoPago%1").arg(k) << QString("DtoGeneral%1").arg(k)
          << QString("Base%1").arg(k) << QString("Total%1").arg(k);
    for (int k = 1; k <= 5; ++k) c << QString("Iva%1").arg(k) << QString("Re%1").arg(k);
    c << "TIva1" << "TIva2" << "TIva3" << "Importes" << "DtosProntoPago" << "DtosGeneral" << "Bases" << "Ivas"
      << "Recs" << "Totales" << "Retencion" << "ACuenta" << "Portes" << "Liquido";
    return c;
}

class EmpresaRecalculoVentas : public pruebas::ConRecalculoVentas {
protected:
    // Reads the document's first totals row in column order, with nulls as 0. No row gives an
    // empty vector, which IgualesTotales then reports as a size mismatch.
    std::vector<double> Totales(int documento, const QStringList& columnas = ColumnasTotales()) {
        const auto filas = pruebas::Filas(
            empresa.db(), QString("select %1 from TotVentas where Documento = %2").arg(columnas.join(", ")).arg(documento));
        std::vector<double> v;
        if (!filas.empty())
            for (const fb::Value& x : filas[0]) v.push_back(x.isNull() ? 0 : x.asDouble());
        return v;
    }
    // Compares column by column within 0.001 and names the column that differs. The sizes are
    // asserted first so the loop never indexes past the shorter vector.
    void IgualesTotales(const std::vector<double>& esperados, const std::vector<double>& vistos,
                        const QStringList& columnas = ColumnasTotales()) {
        ASSERT_EQ(esperados.size(), vistos.size());
        for (size_t i = 0; i < esperados.size(); ++i)
            EXPECT_NEAR(vistos[i], esperados[i], 0.001) << columnas[int(i)].toStdString();
    }
    FilasTexto Lineas(int documento) {
        return Filas(QString("select Primario, Denominacion, Tarifa, Precio, Descuento, Iva, TipoIva, Importe, CuotaIva"
                             " from LinVentas where Documento = %1 order by Primario")
                         .arg(documento));
    }
    // The tariff box answers this and the question is answered OK.
    void ResponderTarifa(const QString& tarifa) {
        // A null answer stands for a cancelled box and makes PideTexto return false; an empty one
        // is accepted but blank.
        f().Comandos().PideTexto = [tarifa](const QString& titulo, const QString& pregunta, QString& valor) {
            EXPECT_EQ(titulo, "Nueva");
            EXPECT_EQ(pregunta, "Tarifa ...");
            valor = tarifa;
            return !tarifa.isNull();
        };
        // Queues OK for the confirmation that the tariff change asks for.
        mensajes->respuestas = {Respuesta::Ok};
    }
};

TEST_F(EmpresaRecalculoVentas, CadaEntradaDelMenuTieneSuOrden) {
    // Both spellings of the tariff change are checked, as an action and as a menu entry.
    for (const char* caption : {"DesContabiliza Factura", "Recalcula Lineas", "Recalcula Totales", "Ajustar Iva 18-8",
                                "Ajustar Iva 21-10", "Poner Iva Exento al Documento", "Cambiar Tárifa", "Cambiar Tarifa"}) {
        EXPECT_NE(Accion(QString::fromUtf8(caption)), nullptr) << caption;
        EXPECT_TRUE(f().MCAlbaranesFacturas->Items.contains(QString::fromUtf8(caption))) << caption;
    }
}

// Free documents are changed; posted and collected ones are refused with the lock's message and
// keep their lines.
TEST_F(EmpresaRecalculoVentas, ElBloqueoDeContabilizadaYCobradaEnCadaOrden) {
    enum Estado { Libre, Contabilizada, Cobrada };
    for (int e : {Libre, Contabilizada, Cobrada}) {
        // The free, posted and collected documents get numbers 2001 to 2003.
        const int doc = 2001 + e;
        // The invoice number is the document number zero-padded to five digits, e.g. F02001.
        Cabecera(doc, QString("F%1").arg(doc, 5, 10, QLatin1Char('0')));
        Linea(doc, doc, "AZ01", "2", 19, 2, 20);
    }
    empresa.ejecuta("update TotVentas set Contabilizada = 'Si' where Documento = 2002");
    // A treasury receipt for F02003 with 5 of 50 collected; that partial collection is expected to
    // lock the invoice.
    empresa.ejecuta(QString("insert into Tesoreria( Primario, Factura, FechaFra, EmitidoRecibido, Cobro, Cobrado )"
                            " values( 1, 'F02003', '%1', 'Emitido', 50, 5 )")
                        .arg(fechaFra));
    struct Orden {
        const char* caption;
        const char* hecho;  // the line of the free document afterwards: Denominacion|Tarifa|Precio|Iva|TipoIva
    } ordenes[] = {
        {"Recalcula Lineas", "Azulejo|null|20|21|2"},
        {"Ajustar Iva 18-8", "Articulo AZ01|null|20|18|2"},
        {"Ajustar Iva 21-10", "Articulo AZ01|null|20|21|2"},
        {"Poner Iva Exento al Documento", "Articulo AZ01|null|20|0|0"},
        {"Cambiar Tarifa", "Articulo AZ01|2|11|19|2"},
        {"Cambiar Tárifa", "Articulo AZ01|3|10.5|19|2"},
    };
    TAp().PerfilUsuario = QStringLiteral("Jefe Tienda");
    const auto linea = [&](int doc) {
        return Filas(QString("select Denominacion, Tarifa, Precio, Iva, TipoIva from LinVentas where Documento = %1").arg(doc));
    };
    for (const Orden& o : ordenes) {
        for (int e : {Libre, Contabilizada, Cobrada}) {
            const int doc = 2001 + e;
            SCOPED_TRACE(std::string(o.caption) + " / " + std::to_string(doc));
            // Every run starts from the same line values, so one command's result is not mistaken
            // for the next one's.
            empresa.ejecuta(QString("update LinVentas set Denominacion = 'Articulo AZ01', Tarifa = null, Precio = 20,"
                                    " Iva = 19, TipoIva = '2' where Documento = %1")
                                .arg(doc));
            Situa(doc);
            // Only the tariff commands read this answer; "Cambiar Tárifa" gets 3 so its result
            // differs from that of "Cambiar Tarifa".
            ResponderTarifa(QString::fromUtf8(o.caption) == QString::fromUtf8("Cambiar Tárifa") ? "3" : "2");
            const FilasTexto antes = linea(doc);
            Ejecuta(o.caption);
            // A free document changes with no lock message; the other two keep their line and show
            // only the lock message.
            if (e == Libre) {
                EXPECT_EQ(linea(doc), FilasTexto{o.hecho});
                EXPECT_TRUE(mensajes->textos().filter("Autorizado").isEmpty()) << mensajes->textos().join(" | ").toStdString();
            } else {
                EXPECT_EQ(linea(doc), antes);
                EXPECT_EQ(mensajes->textos(), QStringList{kNoAutorizado});
            }
        }
    }
}

// The totals row rebuilt from its lines equals what the line triggers made of them, on a document
// with an exempt line, classes 1 to 3, prompt-payment and general discounts, equivalence surcharge,
// withholding, an advance and carriage.
TEST_F(EmpresaRecalculoVentas, RecalculaTotalesIgualQueLosTriggers) {
    // The template's surcharges are 1.4, 5.2 and 0.5.
    Cabecera(2001, "F00001");
    // Header with 2 % prompt payment, 3 % general discount, surcharge on, an advance of 50 and
    // carriage 6.
    empresa.ejecuta("update CabVentas set TantoProntoPago = 2, TantoGeneral = 3, RecEquivalencia = 1, ACuenta = 50,"
                    " Portes = 6 where Documento = 2001");
    Linea(2001, 1, "$", "0", 0, 3, 10);
    Linea(2001, 2, "GR02", "1", 10, 2, 12.5, 10);
    Linea(2001, 3, "AZ01", "2", 21, 4, 25, 0, 15);
    Linea(2001, 4, "AZ01", "2", 21, 1, 7.3);
    Linea(2001, 5, "AZ01", "3", 4, 5, 2);
    // Read right after the inserts, so these are the triggers' own totals.
    const std::vector<double> triggers = Totales(2001);
    // The last column is Liquido, because ColumnasTotales puts it last.
    ASSERT_GT(triggers.back(), 0);  // Liquido

    // Disturbed as the old rebuild with fixed rates left it.
    empresa.ejecuta("update TotVentas set Importe0 = 0, Base0 = 0, Total0 = 0, Importe1 = 999, Iva1 = 5, Importe3 = 0,"
                    " TIva1 = 8, TIva2 = 18, TIva3 = 16, Totales = 1, Liquido = 1, Retencion = 0, Re1 = 0"
                    " where Documento = 2001");
    Situa(2001);
    Ejecuta("Recalcula Totales");
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
    IgualesTotales(triggers, Totales(2001));
    // Classes without lines take the company's rates.
    const QStringList vacias{"TIva4", "TIva5"};
    // TIva4 and TIva5 are outside ColumnasTotales. With no lines in those classes, they are
    // expected to hold the company's rates 7 and 2.
    IgualesTotales({7, 2}, Totales(2001, vacias), vacias);
    // The screen shows them.
    EXPECT_NEAR(DMFactu().FTotVentas.fieldByName("Liquido").asFloat(), triggers.back(), 0.001);
    // The lines are as they were.
    EXPECT_EQ(Lineas(2001).size(), 5u);
}

// Only lines without a class and with rate 18 or 21 take class 2; the totals follow.
TEST_F(EmpresaRecalculoVentas, RecalculaTotalesClasificaSoloLasLineasSinClase) {
    Cabecera(2001, "F00001");
    Linea(2001, 1, "AZ01", QString(), 21, 1, 100);
    Linea(2001, 2, "AZ01", "", 18, 1, 50);
    Linea(2001, 3, "AZ01", "1", 18, 1, 20);
    Linea(2001, 4, "AZ01", QString(), 10, 1, 7);
    // Called directly rather than through the menu, so no document needs to be on screen.
    ventas::RecalculaTotales(2001);
    EXPECT_EQ(Filas("select Primario, coalesce( TipoIva, '-' ) from LinVentas where Documento = 2001 order by Primario"),
              (FilasTexto{"1|2", "2|2", "3|1", "4|-"}));
    const QStringList c{"Importe0", "Importe1", "Importe2", "Base0", "Total0"};
    IgualesTotales({7, 20, 150, 7, 7}, Totales(2001, c), c);
}

TEST_F(EmpresaRecalculoVentas, AjustesDeIvaIdaYVueltaSinTocarLasClases3A5) {
    Cabecera(2001, "F00001");
    Linea(2001, 1, "GR02", "1", 10, 2, 40);
    Linea(2001, 2, "AZ01", "2", 21, 3, 12.5);
    Linea(2001, 3, "AZ01", "3", 4, 1, 9);
    Linea(2001, 4, "AZ01", "4", 7, 1, 3);
    const std::vector<double> antes = Totales(2001);
    Situa(2001);
    // Traced for 18-8: class 1, 2 × 40 = 80 at 8 %, gives 6.4; class 2, 3 × 12.5 = 37.5 at 18 %,
    // gives 6.75. Classes 3 and 4 keep 4 % and 7 %, giving 0.36 and 0.21.
    Ejecuta("Ajustar Iva 18-8");
    EXPECT_EQ(Filas("select Iva, CuotaIva from LinVentas where Documento = 2001 order by Primario"),
              (FilasTexto{"8|6.4", "18|6.75", "4|0.36", "7|0.21"}));
    const QStringList c{"TIva1", "TIva2", "TIva3", "Iva1", "Iva2", "Iva3", "Iva4"};
    IgualesTotales({8, 18, 4, 6.4, 6.75, 0.36, 0.21}, Totales(2001, c), c);
    EXPECT_NEAR(DMFactu().FTotVentas.fieldByName("Iva2").asFloat(), 6.75, 0.001);

    // Back with 21-10: 80 at 10 % is 8, and 37.5 at 21 % is 7.875, stored as 7.88. Every total
    // returns to its first value.
    Ejecuta("Ajustar Iva 21-10");
    EXPECT_EQ(Filas("select Iva, CuotaIva from LinVentas where Documento = 2001 order by Primario"),
              (FilasTexto{"10|8", "21|7.88", "4|0.36", "7|0.21"}));
    IgualesTotales(antes, Totales(2001));
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();

    // Exempt sets rate, class and quota to 0, so the whole 80 + 37.5 + 9 + 3 = 129.5 falls in
    // Importe0, and Totales equals it.
    Ejecuta("Poner Iva Exento al Documento");
    EXPECT_EQ(Filas("select Iva, TipoIva, CuotaIva from LinVentas where Documento = 2001 order by Primario"),
              (FilasTexto{"0|0|0", "0|0|0", "0|0|0", "0|0|0"}));
    const QStringList e{"Importe0", "Ivas", "Totales"};
    IgualesTotales({80 + 37.5 + 9 + 3, 0, 129.5}, Totales(2001, e), e);
    EXPECT_NEAR(DMFactu().FTotVentas.fieldByName("Ivas").asFloat(), 0, 0.001);
}

// Tariffs 1 to 8 take the article's price and discount of that tariff; any other answer only
// works the amounts out again; an empty answer or No changes nothing.
TEST_F(EmpresaRecalculoVentas, CambiarTarifa) {
    Cabecera(2001, "F00001");
    Linea(2001, 1, "AZ01", "2", 21, 2, 12.5);
    Linea(2001, 2, "GR02", "1", 10, 1, 40);
    Linea(2001, 3, "AZ01", "2", 21, 3, 12.5, 50);
    Linea(2001, 4, "$", "2", 21, 1, 33);  // a free line with its own price
    empresa.ejecuta("update LinVentas set Importe = 1 where Primario = 3");
    Situa(2001);
    const FilasTexto inicial = Lineas(2001);

    // A null answer (box cancelled) and an empty one change nothing and ask no question.
    for (const QString& respuesta : {QString(), QString("")}) {
        ResponderTarifa(respuesta);
        Ejecuta("Cambiar Tarifa");
        EXPECT_EQ(Lineas(2001), inicial);
    }
    ResponderTarifa("4");
    // Cancelling the confirmation also leaves the lines untouched, after the question is shown.
    mensajes->respuestas = {Respuesta::Cancel};
    Ejecuta("Cambiar Tarifa");
    EXPECT_EQ(Lineas(2001), inicial);
    EXPECT_EQ(mensajes->textos(), QStringList{QString::fromUtf8("Esta Ud. Seguro de Cambiar la Tárifa ...")});

    mensajes->limpia();
    ResponderTarifa("9");
    Ejecuta("Cambiar Tarifa");
    EXPECT_EQ(Lineas(2001), (FilasTexto{"1|Articulo AZ01|null|12.5|0|21|2|25|5.25", "2|Articulo GR02|null|40|0|10|1|40|4",
                                        "3|Articulo AZ01|null|12.5|50|21|2|18.75|3.94",
                                        "4|Articulo $|null|33|0|21|2|33|6.93"}));

    mensajes->limpia();
    ResponderTarifa("4");
    Ejecuta("Cambiar Tarifa");
    EXPECT_EQ(Lineas(2001), (FilasTexto{"1|Articulo AZ01|4|10|4|21|2|19.2|4.03", "2|Articulo GR02|4|36|10|10|1|32.4|3.24",
                                        "3|Articulo AZ01|4|10|4|21|2|28.8|6.05",
                                        "4|Articulo $|null|33|0|21|2|33|6.93"}));
    EXPECT_EQ(mensajes->textos(), QStringList{QString::fromUtf8("Esta Ud. Seguro de Cambiar la Tárifa ...")});
    // The totals follow the lines.
    EXPECT_NEAR(Numero("select Importes from TotVentas where Documento = 2001"), 19.2 + 32.4 + 28.8 + 33, 0.001);
    EXPECT_NEAR(DMFactu().FTotVentas.fieldByName("Importes").asFloat(), 19.2 + 32.4 + 28.8 + 33, 0.001);
}

// One rule for a typed currency price and for a new rate: the currency price over the rate,
// rounded to 2; no currency price or no rate leaves the price.
TEST_F(EmpresaRecalculoVentas, PreciosEnDivisa) {
    struct Caso {
        double divisa, precio, cambio, queda;
    } casos[] = {{10, 0, 1.2, 8.33}, {10, 8.33, 1.5, 6.67}, {0, 7, 1.5, 7}, {10, 7, 0, 7}};
    for (const Caso& c : casos) {
        ventas::TLineaVentas l;
        l.PrecioDivisa = c.divisa;
        l.Precio = c.precio;
        ventas::ReglasPreciosVentas::CalculaPrecioDivisa(l, c.cambio);
        EXPECT_DOUBLE_EQ(l.Precio, c.queda) << c.divisa << " / " << c.cambio;
    }

    Cabecera(2001, "F00001");
    Linea(2001, 1, "AZ01", "2", 21, 2, 8.33);
    Linea(2001, 2, "AZ01", "2", 21, 1, 7);
    empresa.ejecuta("update LinVentas set PrecioDivisa = 10 where Primario = 1");
    const auto lineas = [&] {
        return Filas("select Precio, Importe, ImporteDivisa from LinVentas where Documento = 2001 order by Primario");
    };
    ventas::RecalculaPreciosDivisa(2001, 1.5);
    EXPECT_EQ(lineas(), (FilasTexto{"6.67|13.34|20", "7|7|null"}));
    EXPECT_NEAR(Numero("select Importe2 from TotVentas where Documento = 2001"), 20.34, 0.001);
    // A rate of 0 leaves the previous prices.
    ventas::RecalculaPreciosDivisa(2001, 0);
    EXPECT_EQ(lineas(), (FilasTexto{"6.67|13.34|20", "7|7|null"}));
    ventas::RecalculaPreciosDivisa(2001, 1.2);
    EXPECT_EQ(lineas(), (FilasTexto{"8.33|16.66|20", "7|7|null"}));
}

// A line that fails to be written half-way through a command: no line and no total changes, and
// the user is told.
TEST_F(EmpresaRecalculoVentas, UnFalloAMitadNoDejaNadaCambiado) {
    Cabecera(2001, "F00001");
    Linea(2001, 1, "AZ01", "2", 21, 2, 20);
    Linea(2001, 2, "GR02", "1", 10, 1, 30);
    Linea(2001, 3, "AZ01", "2", 19, 1, 20);
    empresa.ejecuta("update LinVentas set Denominacion = 'Otra' where Documento = 2001");
    empresa.ejecuta("create exception ExPruebaRecalculo 'Fallo de prueba'");
    empresa.ejecuta("create trigger TrPruebaRecalculo for LinVentas before update as begin"
                    " if ( new.Primario = 3 and ( new.Iva is distinct from old.Iva or new.Precio is distinct from"
                    " old.Precio or new.Denominacion is distinct from old.Denominacion ) ) then"
                    " exception ExPruebaRecalculo; end");
    Situa(2001);
    // Whole rows are compared, so any column written and not undone would show.
    const FilasTexto lineas = Filas("select * from LinVentas where Documento = 2001 order by Primario");
    const std::vector<double> totales = Totales(2001);
    for (const char* caption : {"Recalcula Lineas", "Ajustar Iva 18-8", "Ajustar Iva 21-10",
                                "Poner Iva Exento al Documento", "Cambiar Tarifa"}) {
        SCOPED_TRACE(caption);
        mensajes->limpia();
        // The answer is given so that "Cambiar Tarifa" gets as far as writing the lines.
        ResponderTarifa("2");
        Ejecuta(caption);
        EXPECT_EQ(Filas("select * from LinVentas where Documento = 2001 order by Primario"), lineas);
        IgualesTotales(totales, Totales(2001));
        EXPECT_TRUE(mensajes->textos().join(" | ").contains("Fallo de prueba")) << mensajes->textos().join(" | ").toStdString();
        // The screen shows what the database kept.
        TIBDataGet& lin = DMFactu().FLinVentas;
        ASSERT_TRUE(lin.locate("Primario", fb::Value(1)));
        EXPECT_EQ(lin.fieldByName("Denominacion").asString().trimmed(), "Otra");
    }
}

// "Recalcula Lineas" takes the article's name, tariff price and rate again; text lines stay.
TEST_F(EmpresaRecalculoVentas, RecalculaLineasDesdeSuArticulo) {
    // Tariff prices with the article discount, no customer discount and no family rates.
    OpcionesVentas& op = OpVentas();
    op.TarifaLV = "Si";
    op.DescuentoArticuloLV = "Si";
    op.DescuentoClienteLV = "No";
    op.TarifaFamiliaLV = "No";
    // Customer 7's tariff in its account is 2; the command is expected to reload it into the
    // screen state.
    empresa.ejecuta("update Cuentas set Tarifa = '2' where Codigo = 7");
    Cabecera(2001, "F00001");
    Linea(2001, 1, "AZ01", "1", 10, 2, 99);
    Linea(2001, 2, "$", "0", 0, 1, 5);
    Situa(2001);
    Ejecuta("Recalcula Lineas");
    EXPECT_EQ(f().Estado.Cliente.Tarifa, 2);
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
    EXPECT_EQ(Lineas(2001), (FilasTexto{"1|Azulejo|2|11|1|21|2|21.78|4.57", "2|Articulo $|null|5|0|0|0|5|0"}));
}

// From the process menu as a user picks it: the entry chosen in the list and "Ir a ".
TEST_F(EmpresaRecalculoVentas, DesdeElMenuDeProcesos) {
    Cabecera(2001, "F00001");
    Linea(2001, 1, "GR02", "1", 10, 2, 40);
    Linea(2001, 2, "AZ01", "2", 21, 3, 12.5);
    Situa(2001);
    // The screen is shown and events processed so the menu's list and button are laid out and the
    // click is handled.
    f().resize(1100, 700);
    f().show();
    QApplication::processEvents();
    TIBMenuCombo* menu = f().MCAlbaranesFacturas;
    // The entry is picked in the list first; the "Ir a" button then runs whatever entry is
    // current.
    menu->Lista()->setCurrentIndex(menu->Lista()->findText("Ajustar Iva 18-8"));
    QTest::mouseClick(menu->BotonIrA(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Filas("select Iva from LinVentas where Documento = 2001 order by Primario"), (FilasTexto{"8", "18"}));
    EXPECT_NEAR(DMFactu().FTotVentas.fieldByName("Iva2").asFloat(), 6.75, 0.001);
    EXPECT_FALSE(pruebas::Captura(f(), "RecalculoVentasAjusteIva").isEmpty());
}

}  // namespace

namespace {

// A line being typed is neither written half nor lost: the commands ask to end it first.
TEST_F(EmpresaRecalculoVentas, ConUnaLineaEnEdicionNoHaceNada) {
    Cabecera(2001, "F00001");
    Linea(2001, 1, "AZ01", "2", 21, 2, 20);
    Situa(2001);
    TIBDataGet& lin = DMFactu().FLinVentas;
    // The line is left in edit with 7 units typed and not posted.
    lin.edit();
    lin.fieldByName("Unidades").setFloat(7);
    const FilasTexto antes = Lineas(2001);
    for (const char* caption : {"Recalcula Totales", "Ajustar Iva 18-8", "Poner Iva Exento al Documento",
                                "DesContabiliza Factura"}) {
        SCOPED_TRACE(caption);
        mensajes->limpia();
        Ejecuta(caption);
        // Each command shows only the message asking to end the edit, and leaves the database, the
        // edit state and the typed 7 as they were.
        EXPECT_EQ(mensajes->textos(), QStringList{"Cancele EDICION ..."});
        EXPECT_EQ(Lineas(2001), antes);
        EXPECT_EQ(lin.state(), fb::DataSetState::Edit);
        EXPECT_EQ(lin.fieldByName("Unidades").asFloat(), 7);
    }
    // The edit is cancelled so it does not outlive the test.
    lin.cancel();
}

}  // namespace
