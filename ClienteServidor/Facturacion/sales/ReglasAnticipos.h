// The order advances without their window: the new reference row, and the posting of one of the
// five advances held in the order header to the journal. A posting writes its two lines and the
// advance's posted mark in one transaction (AnticiposPedidos), so a failure leaves neither a line
// nor the mark.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "ClienteServidor/Facturacion/datamodules/modulos/ApunteContable.h"

class TIBDataGet;

class ReglasAnticipos {
public:
    static constexpr int kAnticipos = 5;

    // What a posting takes from the order header.
    struct TAnticipoPedido {
        double Documento = 0;
        QString Cliente;
        QString Denominacion;
        qint32 Almacen = 0;
        double Importe = 0;  // ACuenta<n>
    };
    // What the treasury-data dialog left: "dd/mm/yy", the account and the remarks.
    struct TDatosCobro {
        QString Fecha;
        QString Cuenta;
        QString Observaciones;
    };
    using TLineas = std::array<TApunteContable, 2>;

    // The columns of advance n (1 to 5) of the order header; empty for any other n.
    static QString Columna(const char* raiz, int n);
    // The advance n of the header's current row.
    static TAnticipoPedido LeeAnticipo(const TIBDataGet& cabecera, int n);
    // Its posted mark is "Si".
    static bool Contabilizado(const TIBDataGet& cabecera, int n);

    // The new reference row before the grid posts it: key from SPNuevoBanco, the cash account of
    // the company and the reference. Throws what the key procedure throws.
    static void NuevaFilaReferencia(TIBDataGet& bancos, qint32 referencia);

    // The two lines of the entry: the customer's (credited with a positive amount) and the
    // treasury account's (debited); the amounts and concept are left 0 for an advance of 0.
    // Keys are not set; the journal numbers the entry when asiento is empty.
    static TLineas Lineas(const TAnticipoPedido& anticipo, const TDatosCobro& cobro, const QString& asiento,
                          qint32 departamento, const QString& periodo, qint32 concepto);
    // Posts advance n of the header's current row: the entry number of the link series for the
    // user's department and period, both lines and the posted mark, committed together. A failure
    // is shown and posts nothing; the header's row is not touched (the caller marks it).
    static bool Contabiliza(const TAnticipoPedido& anticipo, int n, const TDatosCobro& cobro);
};
