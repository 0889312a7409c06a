// The purchase rules on plain values: the numbers typed in a header, the dates it completes, a
// line's amounts, its VAT class and the former rates, and the quantity conversions.
#include "ClienteServidor/Facturacion/negocio/compras/ReglasCompras.h"

#include <gtest/gtest.h>

#include <map>

#include "ClienteServidor/Facturacion/negocio/compras/DocumentosCompras.h"

namespace {

using namespace ReglasCompras;

// The period's headers: number -> supplier.
struct Periodo {
    // Maps each header number in the period to its supplier code; both lookups below read this map
    // and nothing else.
    std::map<QString, qint32> numeros;
    // Lookup handed to the rules as CodigoDeNumero: the supplier of an existing number, or nullopt
    // when the number is free. The lambda captures this, so the Periodo must outlive every call,
    // as p does for the whole test.
    CodigoDeNumero Existente() const {
        return [this](const QString& n) -> std::optional<qint32> {
            const auto i = numeros.find(n);
            if (i == numeros.end()) return std::nullopt;
            return i->second;
        };
    }
    // Finds the highest number of a series, starting from the series plus five zeros so that an
    // unused series reports its zero counter. Example: for "A" the seed "A00000" loses to
    // "A00041", which the rules turn into "A00042"; for "B" nothing matches, and "B00000" leads to
    // "B00001".
    UltimoDeSerie Ultimo() const {
        return [this](const QString& s) {
            QString u = s + "00000";
            for (const auto& [n, c] : numeros)
                if (n.startsWith(s) && n > u) u = n;
            return u;
        };
    }
};

TEST(ReglasCompras, NumerosTecleados) {
    // Suppliers 7 and 9 own these numbers. Every entry case is validated as supplier 7, so E00003
    // is its own and E00004 belongs to another supplier.
    const Periodo p{{{"A00041", 7}, {"E00003", 7}, {"E00004", 9}}};
    struct Caso {
        const char* que;
        bool entrada;
        const char* valor;
        bool insertando;
        const char* recordado;
        const char* albaran;  // of the header, for the entry
        bool valido;
        const char* numero;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"series alone draws after the highest", false, "A", true, "", "", true, "A00042", ""},
        {"a zero counter is a series too", false, "A00000", true, "", "", true, "A00042", ""},
        {"a new series starts at 1", false, "B", true, "", "", true, "B00001", ""},
        {"a number in use", false, "A00041", true, "", "", false, "A00041", "Albaran ya Existe ..."},
        {"an edited header keeps its own", false, "A00041", false, "A00041", "", true, "A00041", ""},
        {"an edited header moved to another in use", false, "A00041", false, "A00040", "", false, "A00041",
         "Albaran ya Existe ..."},
        {"a free number typed", false, "A00050", true, "", "", true, "A00050", ""},
        {"entry: series alone", true, "E", true, "", "A00001", true, "E00005", ""},
        {"entry: a new header never takes one in use", true, "E00003", true, "", "A00001", false, "E00003",
         "Entrada ya Existe ..."},
        {"entry: a note joins its supplier's invoice", true, "E00003", false, "", "A00001", true, "E00003", ""},
        {"entry: without a note it cannot join", true, "E00003", false, "", "", false, "E00003",
         "Ya Existe una Entrada con este Número ..."},
        {"entry: another supplier's", true, "E00004", false, "", "A00001", false, "E00004",
         "Distinto Código Proveedor ..."},
        {"entry: empty with a note", true, "", true, "", "A00001", true, "", ""},
        {"entry: both empty", true, "", true, "", "", false, "", "Albarán o Entrada Obligatorios ..."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // An entry is checked against the header's delivery note and supplier 7, and a delivery
        // note against neither. Both get fresh lookups over the same period.
        const TNumeroTecleado r =
            c.entrada ? ValidaEntrada(c.valor, c.insertando, c.recordado, c.albaran, 7, p.Existente(), p.Ultimo())
                      : ValidaAlbaran(c.valor, c.insertando, c.recordado, p.Existente(), p.Ultimo());
        EXPECT_EQ(r.Valido, c.valido);
        EXPECT_EQ(r.Numero, QString(c.numero));
        EXPECT_EQ(r.Mensaje, QString::fromUtf8(c.mensaje));
    }
}

TEST(ReglasCompras, QueDocumentosAdmitenCambios) {
    using A = AccionEdicion;
    struct Caso {
        const char* que;
        TEstadoDocumentoCompras estado;
        bool derecho;
        A cabecera;
        const char* mensaje;
        A linea;
    };
    // An open note with a delivery-note number and every flag off. Each other case differs from it
    // in exactly one thing, set through con.
    const TEstadoDocumentoCompras nota{"A00001", "", false, false, false, false};
    // Copies the open note and applies one change, so each case's outcome comes from that change
    // alone.
    auto con = [&](auto cambia) {
        TEstadoDocumentoCompras e = nota;
        cambia(e);
        return e;
    };
    const Caso casos[] = {
        {"an open note", nota, false, A::Permite, "", A::Permite},
        {"closed accounting", con([](auto& e) { e.ContabilidadCerrada = true; }), true, A::Rechaza,
         "Contabilidad CERRADA ...", A::Rechaza},
        {"no numbers", con([](auto& e) { e.Albaran.clear(); }), true, A::Rechaza,
         "Operación no Aplicable, Albaran y Entrada no Validos ...", A::Permite},
        {"posted, without the right", con([](auto& e) { e.Contabilizada = true; }), false, A::Rechaza,
         "Factura Contabilizada, Usuario no Autorizado a Modificar ...", A::Rechaza},
        {"with payments, with the right", con([](auto& e) { e.ConPagos = true; }), true, A::Confirma,
         "Factura Actualmente Contabilizada, o con Pagos en Circulación, si Ud. la Modifica, tenga en cuenta que, \n"
         "deberá ajustar la Contabilidad y la Tesoreria de dicha Factura \ncon arreglo a las modificaciones "
         "efectuadas ... Esta Ud. Seguro",
         A::Rechaza},
        {"closed, without the right", con([](auto& e) { e.Cerrado = true; }), false, A::Rechaza,
         "Factura Cerrada, Operacion no Aplicable ...", A::Reabre},
        {"closed, with the right", con([](auto& e) { e.Cerrado = true; }), true, A::Reabre, "", A::Reabre},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // The header action depends on the state and the user's right. The line-insertion rule
        // checked next takes the state alone, so the right has no effect on it.
        const TEdicionCompras r = EdicionCabecera(c.estado, c.derecho);
        EXPECT_EQ(r.Accion, c.cabecera);
        EXPECT_EQ(r.Mensaje, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(InsercionLinea(c.estado).Accion, c.linea);
    }
    // A posted document also carries its own message for line changes, checked once outside the
    // table.
    EXPECT_EQ(InsercionLinea(con([](auto& e) { e.Contabilizada = true; })).Mensaje,
              "Imposible Eliminar Registro, DESCONTABILICE para poder BORRAR ...");
}

TEST(ReglasCompras, FechasCompletadasAlGrabar) {
    // Only an entry: the invoice date, no delivery-note date.
    TFechasCompras f = CompletaFechas("1503", "2026", "", "E00001", QDate());
    EXPECT_EQ(f.FechaFra, QDate(2026, 3, 15));
    EXPECT_FALSE(f.FechaAlb.isValid());
    // Both numbers: both dates; a delivery note keeps a date it had.
    f = CompletaFechas("1503", "2026", "A00001", "E00001", QDate());
    EXPECT_EQ(f.FechaAlb, QDate(2026, 3, 15));
    EXPECT_EQ(f.FechaFra, QDate(2026, 3, 15));
    // An existing delivery-note date of 1 February 2026 survives, even though the typed day
    // differs.
    f = CompletaFechas("1503", "2026", "A00001", "E00001", QDate(2026, 2, 1));
    EXPECT_EQ(f.FechaAlb, QDate(2026, 2, 1));
    // A note still to invoice has no invoice date; month 14 is February of the next year.
    f = CompletaFechas("1014", "2026", "A00001", "", QDate());
    EXPECT_EQ(f.FechaAlb, QDate(2027, 2, 10));
    EXPECT_FALSE(f.FechaFra.isValid());
}

TEST(ReglasCompras, ImportesDeLaLinea) {
    struct Caso {
        const char* que;
        double unidades, precio, descuento, cascada1, cascada2, canon, tantoRetencion;
        bool conCanon, cascada, cunicultor;
        double importe, cuota, total, retencion, precioUnitario;
    };
    // VAT 21 on every line.
    const Caso casos[] = {
        {"plain", 3, 10, 0, 0, 0, 0, 0, false, false, false, 30, 6.3, 36.3, 0, 0},
        {"line discount", 3, 10, 10, 0, 0, 0, 0, false, false, false, 27, 5.67, 32.67, 0, 0},
        {"cascades one after the other", 1, 100, 10, 10, 10, 0, 0, false, true, false, 72.9, 15.31, 88.21, 0, 72.9},
        {"canon per unit after the discounts", 4, 2.5, 10, 0, 0, 0.5, 0, true, false, false, 11, 2.31, 13.31, 0, 0},
        {"canon ignored while switched off", 4, 2.5, 10, 0, 0, 0.5, 0, false, false, false, 9, 1.89, 10.89, 0, 0},
        {"a rabbit farmer's withholding is per unit", 200, 1.5, 0, 0, 0, 0, 2, false, false, true, 300, 63, 363, 4, 0},
        {"others keep no line withholding", 200, 1.5, 0, 0, 0, 0, 2, false, false, false, 300, 63, 363, 0, 0},
        {"no units stay at 0", 0, 10, 0, 0, 0, 0, 0, false, true, false, 0, 0, 0, 0, 0},
    };
    // Worked cases: the cascade line takes 100 less 10 % to 90, then 10 % to 81, then 10 % to
    // 72.9, with VAT 15.309 shown as 15.31. The canon line is 4 × 2.5 = 10, less 10 % = 9, plus
    // 0.5 × 4 of canon = 11.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        TLineaCompras l;
        l.Unidades = c.unidades;
        l.Precio = c.precio;
        l.Descuento = c.descuento;
        l.DtoCascada[0] = c.cascada1;
        l.DtoCascada[1] = c.cascada2;
        l.Canon = c.canon;
        // The rabbit farmer's withholding of 4 is 2 % of the 200 units, not of the 300 amount, and
        // it appears only when cunicultor is set.
        l.TantoRetencion = c.tantoRetencion;
        l.Iva = 21;
        DocumentosCompras::CalculaLineaCompras(l, c.conCanon, c.cascada, c.cunicultor);
        EXPECT_DOUBLE_EQ(l.TotalUnidades, c.unidades);
        EXPECT_DOUBLE_EQ(l.Importe, c.importe);
        EXPECT_DOUBLE_EQ(l.CuotaIva, c.cuota);
        EXPECT_DOUBLE_EQ(l.Total, c.total);
        EXPECT_DOUBLE_EQ(l.Retencion, c.retencion);
        // Only the cascade case with units expects a PrecioUnitario; every other case expects it
        // to stay 0.
        EXPECT_DOUBLE_EQ(l.PrecioUnitario, c.precioUnitario);
    }
    // A quantity that multiplies the units: 0 units stay 0 on a purchase line.
    TLineaCompras l;
    l.Unidades = 2;
    l.Cantidades[0] = 3;
    l.Precio = 1;
    // Only the first quantity multiplies: 2 units × 3 give 6 total units. With 0 units the total
    // stays 0 instead of taking the quantity.
    const bool multiplica[4] = {true, false, false, false};
    DocumentosCompras::CalculaLineaCompras(l, false, false, false, multiplica);
    EXPECT_DOUBLE_EQ(l.TotalUnidades, 6);
    l.Unidades = 0;
    DocumentosCompras::CalculaLineaCompras(l, false, false, false, multiplica);
    EXPECT_DOUBLE_EQ(l.TotalUnidades, 0);
}

TEST(ReglasCompras, ClaseDeIvaYTiposAnteriores) {
    // Rates 10, 21 and 4 fill the first three positions. The expected classes match the position
    // counted from 1, so 21 gives "2" and 4 gives "3".
    const TTiposIva tipos{{10, 21, 4, 0, 0}};
    EXPECT_EQ(AsignaTipoIva(21, tipos), "2");
    EXPECT_EQ(AsignaTipoIva(4, tipos), "3");
    // The former rates stay accepted with no class configured at them.
    EXPECT_EQ(AsignaTipoIva(8, tipos), "1");
    EXPECT_EQ(AsignaTipoIva(18, tipos), "2");
    EXPECT_EQ(AsignaTipoIva(0, tipos), "0");
    EXPECT_TRUE(IvaLineaValido(8, tipos));
    // 16 is neither a configured nor a former rate: the line rate is rejected and the class comes
    // back empty.
    EXPECT_FALSE(IvaLineaValido(16, tipos));
    EXPECT_EQ(AsignaTipoIva(16, tipos), "");

    struct Caso {
        QDate fecha;
        double iva, esperado;
    };
    // Before 1 September 2012, rates 21 and 10 fall back to 18 and 8. Rate 4 has no former rate
    // and stays, and 31 August still counts as before.
    const Caso casos[] = {
        {QDate(2012, 8, 15), 21, 18},
        {QDate(2012, 8, 15), 10, 8},
        {QDate(2012, 8, 31), 21, 18},
        {QDate(2012, 9, 1), 21, 21},
        {QDate(2012, 9, 1), 10, 10},
        {QDate(2012, 8, 15), 4, 4},
        {QDate(), 21, 21},  // a note without invoice date keeps the article's rate
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fecha.toString("dd/MM/yy").toStdString() + " " + std::to_string(c.iva));
        EXPECT_DOUBLE_EQ(IvaAnterior(c.iva, c.fecha), c.esperado);
    }
}

TEST(ReglasCompras, ConversionesDeCantidades) {
    struct Caso {
        const char* que;
        double metros, piezasMetro, piezasCaja, cajasPalet, peso;
        double piezas, cajas, palets, pesoLinea;
    };
    // Boxes are pieces over pieces per box, to two places, and pallets use the whole boxes.
    // Example: 120 / 9 = 13.33, whose whole part 13 over 5 per pallet gives 2.6.
    const Caso casos[] = {
        // Each quantity is read as its whole part before it is converted.
        {"12.5 m2 are 12", 12.5, 10, 0, 0, 0, 120, 0, 0, 0},
        {"whole boxes and pallets", 12, 10, 8, 5, 1.5, 120, 15, 3, 22.5},
        {"boxes with a fraction", 12, 10, 9, 5, 0, 120, 13.33, 2.6, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        TCantidadesLinea l;
        l.Factor = "Mts.";
        l.MetrosCuadrados = c.metros;
        // true marks a new line, which gets every derived quantity; the edited case below passes
        // false.
        ConvierteMetros(l, {c.piezasMetro, 0, c.piezasCaja, c.cajasPalet, c.peso, {}}, true);
        EXPECT_DOUBLE_EQ(l.Unidades, c.metros);
        EXPECT_DOUBLE_EQ(l.TotalUnidades, c.metros);
        EXPECT_DOUBLE_EQ(l.Piezas, c.piezas);
        EXPECT_DOUBLE_EQ(l.Cajas, c.cajas);
        EXPECT_DOUBLE_EQ(l.Palets, c.palets);
        // With weight 1.5 the expected 22.5 equals the 15 boxes times 1.5; a zero weight leaves 0.
        EXPECT_DOUBLE_EQ(l.Peso, c.pesoLinea);
    }
    // An edited line only takes the units.
    TCantidadesLinea l;
    l.MetrosCuadrados = 12;
    l.Piezas = 7;
    // On the edited line Piezas keeps 7 instead of becoming 120, though the units still follow the
    // 12 square metres.
    ConvierteMetros(l, {10, 0, 8, 5, 1.5, {}}, false);
    EXPECT_DOUBLE_EQ(l.Unidades, 12);
    EXPECT_DOUBLE_EQ(l.Piezas, 7);

    // Pieces: boxes only when the article is sold by the square metre too; weight per piece.
    l = {};
    l.Piezas = 120;
    // 120 pieces at 8 per box give 15 boxes, which make 3 pallets of 5. A weight of 0.2 per piece
    // gives 24.
    ConviertePiezas(l, {10, 0, 8, 5, 0.2, {}}, true);
    EXPECT_DOUBLE_EQ(l.Unidades, 120);
    EXPECT_DOUBLE_EQ(l.Cajas, 15);
    EXPECT_DOUBLE_EQ(l.Palets, 3);
    EXPECT_DOUBLE_EQ(l.Peso, 24);
    l = {};
    l.Piezas = 120;
    // With no pieces per square metre the boxes stay 0, even with 8 per box.
    ConviertePiezas(l, {0, 0, 8, 5, 0, {}}, true);
    EXPECT_DOUBLE_EQ(l.Cajas, 0);

    // Packs into the article's units.
    l = {};
    l.Factor = "Palets";
    l.Unidades = 2;
    // Pallets expand through both pack sizes, 2 × 12 × 10 = 240, and the factor becomes the
    // article's unit. Boxes use one size, 3 × 10 = 30. A factor that is neither leaves the units
    // and the factor as they were.
    UnidadesEnvase(l, {0, 10, 0, 12, 0, "Kgs."});
    EXPECT_DOUBLE_EQ(l.Unidades, 240);
    EXPECT_EQ(l.Factor, "Kgs.");
    l.Factor = "Cajas";
    l.Unidades = 3;
    UnidadesEnvase(l, {0, 10, 0, 12, 0, "Kgs."});
    EXPECT_DOUBLE_EQ(l.Unidades, 30);
    l.Factor = "Unid.";
    UnidadesEnvase(l, {0, 10, 0, 12, 0, "Kgs."});
    EXPECT_DOUBLE_EQ(l.Unidades, 30);
    EXPECT_EQ(l.Factor, "Unid.");

    // Prices from the currency and from the capacity; a zero rate leaves the price.
    EXPECT_DOUBLE_EQ(PrecioDesdeDivisa(5, 12, 1.2), 10);
    EXPECT_DOUBLE_EQ(PrecioDesdeDivisa(5, 12, 0), 5);
    EXPECT_DOUBLE_EQ(PrecioCapacidad(5, 0.75, 4, 6), 3);
    EXPECT_DOUBLE_EQ(PrecioCapacidad(5, 0.75, 4, 0), 5);
}

}  // namespace
