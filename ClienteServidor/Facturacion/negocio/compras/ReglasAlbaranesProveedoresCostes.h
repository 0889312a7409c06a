// A supplier's marked delivery notes given one purchase-invoice entry: the check of the invoice
// data typed, the marks, and the invoicing itself, which writes every marked note, marks the entry
// listed and builds its payables in one transaction, so that a failure changes nothing. Plain
// values in and out; database errors are thrown (fb::Error).
#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <utility>
#include <vector>

class ModulosDatos;
struct SentenciaSQL;

struct TFacturaAlbaranes {
    qint32 Proveedor = 0;    // the supplier's number (Codigo)
    QString Serie, Entrada;  // exactly one of the two
    QString FechaEntrada;    // day and month of the entry
    QString SuFecha;         // the supplier's invoice date, "dd/mm/yy"; empty: none
    // The payment method: none chosen leaves the notes' own; an empty code is the supplier's own.
    std::optional<QString> FormaPago;
    QString SuFactura;
};

class ReglasAlbaranesProveedoresCostes {
public:
    explicit ReglasAlbaranesProveedoresCostes(ModulosDatos& modulos);

    static const QString kSerieOEntrada;
    static const QString kFecha;
    static const QString kSinMarcados;
    static const QString kCancelada;

    // The suppliers from a number on (parameter :InCodigo), and the notes of a supplier still
    // without entry with their amount.
    static SentenciaSQL SentenciaProveedores(qint32 Desde);
    static SentenciaSQL SentenciaAlbaranes(qint32 Proveedor);
    // The payables of an entry of the period, for the receipts window.
    static SentenciaSQL SentenciaRecibos(const QString& Entrada, const QString& Periodo);

    // Why the invoice data cannot be used; empty when it can.
    static QString Valida(const TFacturaAlbaranes& Datos, const QString& Periodo);
    // What Enter on the entry date puts in the supplier's date: its digits and the period's year.
    static QString SuFechaDeEntrada(const QString& FechaEntrada, const QString& Periodo);
    // The entry date in the period's year; invalid when that day does not exist.
    static QDate FechaEnPeriodo(const QString& Fecha, const QString& Periodo);

    // Toggles the mark ("1" or none) of each note, saved together.
    void CambiaMarcas(const std::vector<double>& Documentos);
    // The supplier's notes without entry that are marked, in the list's order.
    std::vector<double> Marcados(qint32 Proveedor);
    // The payment methods by name, code and name each; none without a connection. A failed read throws.
    std::vector<std::pair<QString, QString>> FormasPago();

    // Gives every marked note of the supplier the entry (the typed one, or the next of the series)
    // with the invoice data, marks the entry listed and builds its payables: all or nothing. The
    // entry given; empty when no note was marked (nothing written). Valida must have passed.
    QString Factura(const TFacturaAlbaranes& Datos);

private:
    ModulosDatos& modulos_;
};
