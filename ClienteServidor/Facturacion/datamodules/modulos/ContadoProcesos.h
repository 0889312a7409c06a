// The buyer data of cash sales, kept by document key and kind in table Contado.
#pragma once

#include <QString>
#include <QVariant>

class TIBDataGet;
namespace fb {
class Statement;
}

class ContadoProcesos {
public:
    // Reads and writes through the statement of the cash-customer dataset.
    explicit ContadoProcesos(TIBDataGet& FContado);
    ContadoProcesos(const ContadoProcesos&) = delete;
    ContadoProcesos& operator=(const ContadoProcesos&) = delete;

    // The buyer of a cash sale, by document key and kind (N sales document, P sales order); the
    // texts are kept at most as wide as the fields below.
    struct TDatosContado {
        double Documento = 0;
        QString Nif;           // 15
        QString Denominacion;  // 40
        QString Direccion;     // 40
        QString Postal;        // 6
        QString Poblacion;     // 40
        QString Provincia;     // 40
        QString Tipo;          // 1
        QString Telefono;      // 15
        QString Fax;           // 15
        QString EMail;         // 100
    };

    // Fills the nine texts from the stored row; nothing at all when Documento is 0 or when the
    // document has no row.
    void LeeContado(TDatosContado& Datos);
    // Inserts the row of (Documento, Tipo) or updates its texts; a key of 0 is stored too.
    void GrabaContado(const TDatosContado& Datos);
    // The same write on a statement of the caller's transaction, which the caller ends.
    static void EscribeContado(fb::Statement& s, const TDatosContado& Datos);
    // One field of the document's cash-customer data by name ("Nif", "PoblacionPostal" ...,
    // any case); Valor keeps what it had when the name is none of them.
    void SacaCampoContado(QVariant& Valor, const QString& Campo, double Documento, const QString& Tipo);
    // The record with every text cut to its width.
    static TDatosContado AjustaContado(TDatosContado Datos);

private:
    TIBDataGet& contado_;
};
