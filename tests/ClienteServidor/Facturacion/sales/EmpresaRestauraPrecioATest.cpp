// The screen leaving the special-price mode after a print: the lines sold at the special price go
// back to their normal price, recalculated, in one transaction; a line that cannot be saved undoes
// them all and says why.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/ClienteServidor/Facturacion/sales/PantallaVentasPrueba.h"

namespace {

class EmpresaRestauraPrecioA : public pruebas::ConPantallaVentas {
protected:
    // An invoice of three lines: two at the special price, one priced by hand without it.
    void Datos() {
        InsertaCliente(7, "Siete");
        InsertaArticulo("AZ01", "Azulejo blanco 20x20", 12.5);
        InsertaCabecera(2001, "A00001", "F00001", 7);
        InsertaLinea(2001, 1, "AZ01", 2, 8);
        InsertaLinea(2001, 2, "AZ01", 3, 10);
        InsertaLinea(2001, 3, "AZ01", 4, 9);
        empresa.ejecuta("update LinVentas set PrecioA = 12.5, PrecioB = Precio where Primario in (1, 3)");
        empresa.ejecuta("update LinVentas set PrecioA = 12.5, PrecioB = 0 where Primario = 2");
    }
    // On screen with the special-price column shown.
    void Pantalla() {
        for (const char* c : {"PRECIO", "PRECIOB"})
            if (f().BLinVentas->IndiceColumna(c) < 0) f().BLinVentas->Columns.Add(c, c);
        f().BLinVentas->RefrescaColumnas();
        f().BLinVentas->MuestraColumna("PrecioB");
        f().BLinVentas->OcultaColumna("Precio");
        DMFactu().FacturaActual = QStringLiteral("F00001");
        f().AbreCabecerasFactura();
        f().RefrescaTotales();
        ASSERT_EQ(DMFactu().FLinVentas.recordCount(), 3);
    }
    // Price and amount of a line as saved.
    std::pair<double, double> Guardada(int primario) {
        const auto v = [&](const char* c) {
            return empresa.numero(QStringLiteral("select %1 from LinVentas where Primario = %2").arg(c).arg(primario));
        };
        return {v("Precio"), v("Importe")};
    }
};

TEST_F(EmpresaRestauraPrecioA, VuelveAlPrecioNormalYRecalcula) {
    Datos();
    Pantalla();
    f().DesactivaPrecioB();
    EXPECT_TRUE(f().BLinVentas->EsColumnaVisible("Precio"));
    EXPECT_FALSE(f().BLinVentas->EsColumnaVisible("PrecioB"));
    EXPECT_EQ(Guardada(1), std::make_pair(12.5, 25.0));
    EXPECT_EQ(Guardada(2), std::make_pair(10.0, 30.0));  // no special price: as priced by hand
    EXPECT_EQ(Guardada(3), std::make_pair(12.5, 50.0));
    // The grid shows what was saved.
    TIBDataGet& lin = DMFactu().FLinVentas;
    ASSERT_TRUE(lin.active());
    for (lin.first(); !lin.eof(); lin.next())
        EXPECT_EQ(lin.fieldByName("Precio").asFloat(), Guardada(lin.fieldByName("Primario").asInteger()).first);
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();
}

// The last line cannot be saved: the first goes back too, and the user is told.
TEST_F(EmpresaRestauraPrecioA, UnFalloDeshaceTodasLasLineas) {
    Datos();
    empresa.ejecuta("update LinVentas set PrecioA = 150 where Primario = 3");
    empresa.ejecuta("alter table LinVentas add constraint CK_PRUEBA_PRECIO check (Precio < 100)");
    Pantalla();
    mensajes->limpia();
    f().DesactivaPrecioB();
    EXPECT_EQ(mensajes->textos().size(), 1) << mensajes->textos().join('\n').toStdString();
    EXPECT_EQ(Guardada(1), std::make_pair(8.0, 16.0));
    EXPECT_EQ(Guardada(3), std::make_pair(9.0, 36.0));
    TIBDataGet& lin = DMFactu().FLinVentas;
    ASSERT_TRUE(lin.active());
    for (lin.first(); !lin.eof(); lin.next())
        EXPECT_EQ(lin.fieldByName("Precio").asFloat(), Guardada(lin.fieldByName("Primario").asInteger()).first);
}

}  // namespace
