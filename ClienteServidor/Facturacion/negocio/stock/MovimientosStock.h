// What the stock-movement documents share (transfers between warehouses and stock counts): the
// number a typed series letter stands for, the article, warehouse, operator, user and colour
// look-ups of their cells, and small readers over a caller's transaction. Every value reaches the
// SQL as a parameter; a failed read throws fb::Error, it never answers "absent".
#pragma once

#include <QDate>
#include <QString>

#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"

namespace fb {
class Attachment;
class Transaction;
}  // namespace fb

namespace MovimientosStock {

enum class Documento { Traspase, Regulacion };

// The next number of the series in the period, taken inside the caller's writing transaction so
// that two workstations never store the same one (the bulk runs number this way).
QString TomaSiguiente(fb::Transaction& Tr, Documento d, const QString& Serie, const QString& Periodo);

struct TArticuloStock {
    bool Encontrado = false;
    QString Codigo, Denominacion;
    bool Producto = false;  // "Si": a product with a bill of materials
};

// The look-ups of the documents' cells, each a read of its own on the company database.
class Consultas : public negocio::ServicioModulos<Consultas> {
public:
    using ServicioModulos::ServicioModulos;

    // The number typed in a document cell: a series character alone (or followed by zeros) stands
    // for the next number of that series in the period; any other text stays as typed (trimmed).
    QString ResuelveNumero(Documento d, const QString& Tecleado, const QString& Periodo) const;
    // The highest number of the series in the period, or the series followed by "00000".
    QString Ultimo(Documento d, const QString& Serie, const QString& Periodo) const;
    // By code, or also by its three bar codes when PorBarras; the first row found.
    TArticuloStock BuscaArticulo(const QString& Codigo, bool PorBarras) const;

    bool ExisteAlmacen(qint32 Almacen) const;
    QString NombreAlmacen(qint32 Almacen) const;  // empty when there is none
    bool ExisteUsuario(qint32 Usuario) const;
    // An operator is an employee's ledger account "465" followed by the operator in six digits.
    bool ExisteOperario(qint32 Operario) const;
    bool ExisteColor(const QString& Color) const;

private:
    fb::Attachment& Db() const;
};

// The operator of a chosen ledger account: the number in its characters 5 to 9.
qint32 OperarioDeCuenta(const QString& Cuenta);

// The textile code split: a text exactly as long as the three widths is article, size and colour.
struct TCodigoTextil {
    bool Partido = false;
    QString Articulo, Talla, Color;
};
TCodigoTextil PartidoTextil(const QString& Texto, int AnchoCodigo, int AnchoTalla, int AnchoColor);

// "ddmm" (or "dd/mm") in the period's year; an invalid QDate when the day and month are no date.
QDate FechaDiaMes(const QString& DiaMes, const QString& Periodo);
// A "dd/mm/yy" date (the working date) as a date; invalid when it is none.
QDate FechaCorta(const QString& Fecha);

}  // namespace MovimientosStock
