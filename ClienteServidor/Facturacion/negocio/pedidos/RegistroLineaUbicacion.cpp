/*
 * Packs and unpacks the fixed 1000-byte line record through two offset tables of member pointers:
 * one for length-prefixed texts and one for doubles. Bytes and Lee walk both tables the same way.
 * The discount and unit arrays and the second price copy sit at offsets of their own.
 */
#include "ClienteServidor/Facturacion/negocio/pedidos/RegistroLineaUbicacion.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

#include "IBObjetos/print/ComandosPdf.h"

namespace {

using R = RegistroLineaUbicacion;

struct CampoTexto {
    int Offset, Capacidad;
    QString R::*Columna;
};

struct CampoNumero {
    int Offset;
    double R::*Columna;
};

// Each text takes one length byte, then its capacity. Articulo at 0 fills bytes 1 to 20, so
// Denominacion starts at 21. No capacity may exceed 255, the most a length byte holds.
const CampoTexto kTextos[] = {
    {0, 20, &R::Articulo}, {21, 50, &R::Denominacion}, {72, 150, &R::Texto}, {223, 30, &R::Ubicacion},
    {440, 255, &R::Tarifa}, {720, 10, &R::Tono},         {731, 10, &R::Calibre}, {742, 255, &R::Factor},
};

const CampoNumero kNumeros[] = {
    {256, &R::Unidades}, {264, &R::Piezas}, {272, &R::MetrosCuadrados}, {280, &R::Cajas},
    {288, &R::Peso},     {296, &R::Palets}, {304, &R::Precio},          {320, &R::Descuento},
    {368, &R::Cantidad}, {704, &R::TipoIva}, {712, &R::Iva},
};

// Sits right after Precio at 304 and is written only by Bytes.
constexpr int kPrecioCopia = 312;
// Five doubles run from 328 to 367, ending where Cantidad starts at 368. The eight of UnidadesAH
// run from 376 to 439, just before Tarifa at 440.
constexpr int kDtoCascada = 328;
constexpr int kUnidadesAH = 376;

void PonDouble(char* p, int offset, double v) { qToLittleEndian<double>(v, p + offset); }
double LeeDouble(const char* p, int offset) { return qFromLittleEndian<double>(p + offset); }

}  // namespace

QByteArray RegistroLineaUbicacion::Bytes() const {
    QByteArray r(Tamano, '\0');
    char* p = r.data();
    for (const CampoTexto& c : kTextos) {
        // One byte per character in the code page, so the cut is made on the bytes.
        const QByteArray b = ComandosPdf::CodificaWindows(this->*c.Columna).left(c.Capacidad);
        // The cut comes before the length byte is set. A 25-byte Articulo stores length 20 and its
        // first 20 bytes, and the unused capacity stays zero.
        p[c.Offset] = static_cast<char>(static_cast<unsigned char>(b.size()));
        std::memcpy(p + c.Offset + 1, b.constData(), size_t(b.size()));
    }
    for (const CampoNumero& c : kNumeros) PonDouble(p, c.Offset, this->*c.Columna);
    PonDouble(p, kPrecioCopia, Precio);
    for (int i = 0; i < 5; ++i) PonDouble(p, kDtoCascada + 8 * i, DtoCascada[i]);
    for (int i = 0; i < 8; ++i) PonDouble(p, kUnidadesAH + 8 * i, UnidadesAH[i]);
    return r;
}

bool RegistroLineaUbicacion::Lee(const QByteArray& Datos, RegistroLineaUbicacion& Registro) {
    if (Datos.size() < Tamano) return false;
    const char* p = Datos.constData();
    Registro = RegistroLineaUbicacion();
    for (const CampoTexto& c : kTextos) {
        // The length byte is capped at the capacity. A damaged length of 200 on Tono still reads
        // only 10 bytes and never reaches the bytes of Calibre.
        const int n = std::min<int>(static_cast<unsigned char>(p[c.Offset]), c.Capacidad);
        Registro.*c.Columna = ComandosPdf::DecodificaWindows(QByteArray(p + c.Offset + 1, n));
    }
    for (const CampoNumero& c : kNumeros) Registro.*c.Columna = LeeDouble(p, c.Offset);
    for (int i = 0; i < 5; ++i) Registro.DtoCascada[i] = LeeDouble(p, kDtoCascada + 8 * i);
    for (int i = 0; i < 8; ++i) Registro.UnidadesAH[i] = LeeDouble(p, kUnidadesAH + 8 * i);
    return true;
}
