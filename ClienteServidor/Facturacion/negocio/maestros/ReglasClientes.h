// The rules of the customer card without its window: the lists read from the database, the code
// fields, the cascade discounts and the save of the row the shared accounts dataset is inserting
// or editing. Each refusal has told the user already when it returns.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <array>

class TDMFactu;
struct TRegistroAp;
class TIBDataGet;

// What the card's selectors and code fields hold when it saves. Each card fills what it has.
struct SeleccionCliente {
    // Texts of the selected items.
    QString ClaveVia, DiaFijoA, DiaFijoB, DiaFijoC, RecEquivalencia, Tarifa, CopiasFacturas, CopiasAlbaranes,
        VerObservaciones, PermitirAlbaran, Visible, Obsoleto;
    // The selected format items ("3 Factura Normal"): their first two characters are stored.
    QString FormatoFactura, FormatoAlbaran;
    // Indexes of the selected items.
    int MesVacaciones = 0, Idioma = 0, TipoNif = 0, TipoFacturacion = 0;
    QString SubCoste;        // the cost centre's code; empty for "Ninguno"
    QString Numero, Cuenta;  // the texts of the customer-number and account-code fields
    std::array<double, 5> Cascadas{};
};

class ReglasClientes {
public:
    // The card in use: the full card, the van-sale card, the hairdresser card.
    enum class Tarjeta { Completa, AutoVenta, Peluqueria };
    enum class Resultado { Grabado, FaltaDenominacion, FaltaCodigo, FaltaCuenta, SinFila, FalloBaseDatos };
    // Description and code of one entry of a list.
    using Entradas = QList<QPair<QString, QString>>;

    // Ap: the working record the rules read (period, user, roots, options).
    ReglasClientes(TDMFactu& dm, TIBDataGet& cuentas, const TRegistroAp& Ap);

    // The format list of a document ("Factura", "Albaran"): the empty item and "1" .. "29", items 1
    // to 19 retitled "n Denominacion" after the sales designs stored for that document.
    QStringList FormatosDisenos(const QString& documento) const;
    // "Ninguno" (empty code), then the cost centres with a name by code.
    Entradas CentrosCoste() const;

    // Whether the customers' cascade discounts are kept ("DescuentoCascadaLV" = "Si").
    bool DescuentoCascada() const;
    // The five cascade discounts of a customer; false, and zeros, when it has none.
    bool LeeDescuentos(qint32 cliente, std::array<double, 5>& descuentos) const;

    // The code fields, on the row as the field left it.
    // Leaving the number (any state): a number that reads as 0 becomes the next customer number.
    void SalidaNumero();
    // Leaving the account code of a new customer: 0 or empty, the next account of "4300"; a ledger,
    // its next account; a longer code completed to 9, refused ("Cuenta ya Existe ...") when taken.
    bool SalidaCuenta();
    // Enter in the name of a new hairdresser customer: the account after its number.
    void CuentaPeluqueria();
    // Leaving the number of the van-sale card (any state): number 0 the next one, an empty
    // account the next of "4300".
    void SalidaNumeroAutoVenta();

    // The save of the card: the card's selectors into the row, the checks, the row stored under
    // the first free number and code (or rewritten by its code) with its discounts in the same
    // transaction, the values handed back, the customer list reselected from the saved customer
    // on. A check or a database error leaves the row as it was, still inserting or editing.
    Resultado Graba(Tarjeta tarjeta, const SeleccionCliente& s);

private:
    void CopiaSelectores(Tarjeta tarjeta, const SeleccionCliente& s);
    void ReseleccionaLista(Tarjeta tarjeta, qint32 numero);
    bool Editando() const;

    TDMFactu& dm_;
    const TRegistroAp& ap_;
    TIBDataGet& cuentas_;
};
