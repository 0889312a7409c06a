// The van-sales touch search's reads: customers, articles and the period's sales documents whose
// name, code or number holds a typed fragment.
#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <vector>

namespace fb {
class Attachment;
}

struct TClienteAutoVenta {
    qint64 Codigo = 0;
    QString Denominacion;
};

struct TArticuloAutoVenta {
    QString CodigoArticulos;
    QString Denominacion;
};

struct TVentaAutoVenta {
    QString Albaran, Factura;
    QString FechaDocumento;  // day and month as stored, "ddmm"
    qint64 Codigo = 0;
    QString Denominacion;
};

class BusquedaAutoVenta {
public:
    // Customer accounts (TipoCuenta 'CLI') whose name or code contains Texto; empty: all of them.
    static std::vector<TClienteAutoVenta> Clientes(fb::Attachment& db, const QString& Texto);
    // Visible, not obsolete articles whose name or code contains Texto.
    static std::vector<TArticuloAutoVenta> Articulos(fb::Attachment& db, const QString& Texto);
    // Sales headers of the period whose name or customer code contains Texto, or whose invoice or
    // delivery note contains Texto made a document number (NumeroDocumento).
    static std::vector<TVentaAutoVenta> Ventas(fb::Attachment& db, const QString& Texto, const QString& Periodo);
    // A typed fragment as a document number: its first character and five digits, so A12 is A00012.
    static QString NumeroDocumento(const QString& Texto);
};
