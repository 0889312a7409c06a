// The 1000-byte record of "LinPedidosVentas.Ext": every field at its offset, the fillers zero,
// texts cut to their capacity in the Windows code page, and a reader that takes only the
// characters the length byte counts.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>

#include "ClienteServidor/Facturacion/negocio/pedidos/RegistroLineaUbicacion.h"

namespace {

// The expected record is built by hand from the layout, not by the writer.
void Texto(QByteArray& r, int offset, const QByteArray& bytes) {
    r[offset] = char(bytes.size());
    std::memcpy(r.data() + offset + 1, bytes.constData(), size_t(bytes.size()));
}

void Doble(QByteArray& r, int offset, double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) r[offset + i] = char((bits >> (8 * i)) & 0xFF);
}

RegistroLineaUbicacion Ejemplo() {
    RegistroLineaUbicacion r;
    r.Articulo = QStringLiteral("AZ01");
    r.Denominacion = QString::fromUtf8("Azulejo señorial");
    r.Texto = QStringLiteral("Texto largo");
    r.Ubicacion = QStringLiteral("A01");
    r.Unidades = 4;
    r.Piezas = 1.5;
    r.MetrosCuadrados = 8;
    r.Cajas = 2;
    r.Peso = 12.25;
    r.Palets = 0.5;
    r.Precio = 10.75;
    r.Descuento = 10;
    for (int i = 0; i < 5; ++i) r.DtoCascada[i] = i + 1;
    r.Cantidad = 3;
    for (int i = 0; i < 8; ++i) r.UnidadesAH[i] = 10 + i;
    r.Tarifa = QStringLiteral("2");
    r.TipoIva = 1;
    r.Iva = 21;
    r.Tono = QStringLiteral("T1");
    r.Calibre = QStringLiteral("C2");
    r.Factor = QString::fromUtf8("Mts.€");
    return r;
}

TEST(RegistroLineaUbicacion, CadaCampoEnSuSitioYElRestoACero) {
    QByteArray esperado(1000, '\0');
    Texto(esperado, 0, "AZ01");
    Texto(esperado, 21, "Azulejo se\xF1orial");
    Texto(esperado, 72, "Texto largo");
    Texto(esperado, 223, "A01");
    const double numeros[][2] = {{256, 4},    {264, 1.5},   {272, 8},  {280, 2},  {288, 12.25}, {296, 0.5},
                                 {304, 10.75}, {312, 10.75}, {320, 10}, {368, 3},  {704, 1},     {712, 21}};
    for (const auto& n : numeros) Doble(esperado, int(n[0]), n[1]);
    for (int i = 0; i < 5; ++i) Doble(esperado, 328 + 8 * i, i + 1);
    for (int i = 0; i < 8; ++i) Doble(esperado, 376 + 8 * i, 10 + i);
    Texto(esperado, 440, "2");
    Texto(esperado, 720, "T1");
    Texto(esperado, 731, "C2");
    Texto(esperado, 742, "Mts.\x80");

    const QByteArray r = Ejemplo().Bytes();
    ASSERT_EQ(r.size(), RegistroLineaUbicacion::Tamano);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(quint8(r[i]), quint8(esperado[i])) << "byte " << i;
}

TEST(RegistroLineaUbicacion, TextoLargoSeCortaASuCapacidad) {
    RegistroLineaUbicacion a;
    a.Articulo = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY");  // 25 for 20
    a.Ubicacion = QString(40, QLatin1Char('U'));               // 40 for 30
    const QByteArray r = a.Bytes();
    EXPECT_EQ(quint8(r[0]), 20);
    EXPECT_EQ(r.mid(1, 20), QByteArray("ABCDEFGHIJKLMNOPQRST"));
    EXPECT_EQ(r[21], '\0');  // Denominacion's length: the cut does not run into the next field
    EXPECT_EQ(quint8(r[223]), 30);
    EXPECT_EQ(r.mid(224, 30), QByteArray(30, 'U'));
    EXPECT_EQ(r.mid(254, 2), QByteArray(2, '\0'));

    RegistroLineaUbicacion b;
    ASSERT_TRUE(RegistroLineaUbicacion::Lee(r, b));
    EXPECT_EQ(b.Articulo, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(b.Ubicacion, QString(30, QLatin1Char('U')));
}

TEST(RegistroLineaUbicacion, ElLectorTomaSoloLosCaracteresDeLaLongitud) {
    QByteArray r = Ejemplo().Bytes();
    // The tail of an earlier, longer text behind each length.
    std::memcpy(r.data() + 1 + 4, "VIEJO", 5);
    std::memcpy(r.data() + 224 + 3, "-RESTO", 6);
    RegistroLineaUbicacion l;
    ASSERT_TRUE(RegistroLineaUbicacion::Lee(r, l));
    EXPECT_EQ(l.Articulo, "AZ01");
    EXPECT_EQ(l.Ubicacion, "A01");
    EXPECT_EQ(l.Denominacion, QString::fromUtf8("Azulejo señorial"));
    EXPECT_EQ(l.Factor, QString::fromUtf8("Mts.€"));
    EXPECT_EQ(l.Tarifa, "2");
    EXPECT_EQ(l.Tono, "T1");
    EXPECT_EQ(l.Calibre, "C2");
    EXPECT_DOUBLE_EQ(l.Unidades, 4);
    EXPECT_DOUBLE_EQ(l.Peso, 12.25);
    EXPECT_DOUBLE_EQ(l.Palets, 0.5);
    EXPECT_DOUBLE_EQ(l.Precio, 10.75);
    EXPECT_DOUBLE_EQ(l.Descuento, 10);
    EXPECT_DOUBLE_EQ(l.DtoCascada[4], 5);
    EXPECT_DOUBLE_EQ(l.Cantidad, 3);
    EXPECT_DOUBLE_EQ(l.UnidadesAH[7], 17);
    EXPECT_DOUBLE_EQ(l.TipoIva, 1);
    EXPECT_DOUBLE_EQ(l.Iva, 21);

    // A length byte past its field's capacity is held to the capacity.
    r[720] = char(200);
    ASSERT_TRUE(RegistroLineaUbicacion::Lee(r, l));
    EXPECT_EQ(l.Tono.size(), 10);

    EXPECT_FALSE(RegistroLineaUbicacion::Lee(r.left(999), l));
}

}  // namespace
