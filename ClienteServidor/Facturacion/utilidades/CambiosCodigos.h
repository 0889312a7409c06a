// The renames of keys that many tables carry as plain values: an account code with the customer or
// supplier number of the account, and a vehicle plate. A check accepts each destination first; a
// change runs only with an accepted check, as one transaction, so that a failure half-way leaves
// every table as it was. The checks and the changes tell the user their outcome themselves.
#pragma once

#include <QString>

class TDMFactu;

namespace fb {
class Attachment;
class Transaction;
}  // namespace fb

class CambiosCodigos {
public:
    // "Cambiar" gives the account a code that does not exist yet; "Mover" carries the movements of
    // the account into another existing one, which keeps its own row.
    enum class Opcion { Cambiar, Mover };
    enum class Resultado { Nada, Hecho, Fallo };

    // What the code-change tab holds when "Realizar" is pressed.
    struct CambioCuenta {
        Opcion Modo = Opcion::Cambiar;
        QString CuentaOrigen, CuentaDestino;
        bool CuentaAceptada = false;
        qint32 CodigoOrigen = 0, CodigoDestino = 0;
        bool CodigoAceptado = false;
        QString TipoCuentaCambio;  // "CLI" or "PRO"
    };

    CambiosCodigos(TDMFactu& Factu, const QString& Periodo);

    // A destination account: nine digits that must not exist ("Cambiar") or must ("Mover").
    bool CompruebaCuenta(Opcion Modo, const QString& Destino);
    // A destination number above 0 of the record's account kind, on the same terms.
    bool CompruebaCodigo(Opcion Modo, qint32 Destino, const QString& TipoCuentaCambio);
    // A plate that no vehicle has yet.
    bool CompruebaMatricula(const QString& Destino);

    // The account and number change of what was accepted; Nada (nothing shown) without an
    // accepted check. With the account changed, CuentaBusqueda of the data module holds the new one.
    Resultado Realiza(const CambioCuenta& Cambio);
    // The plate of the vehicle and of the sales lines of the working period.
    Resultado CambiaMatricula(const QString& Origen, const QString& Destino);

    // The letter of the number-change procedure: "C" for "CLI", "P" for "PRO", empty otherwise.
    static QString Naturaleza(const QString& TipoCuentaCambio);

private:
    void CambiaCuenta(fb::Transaction& Tr, const CambioCuenta& Cambio);
    void MueveCuenta(fb::Transaction& Tr, const CambioCuenta& Cambio);
    void CambiaCodigoCuenta(fb::Transaction& Tr, const QString& Cuenta, qint32 Origen, qint32 Destino);
    void CambiaCodigo(fb::Transaction& Tr, const CambioCuenta& Cambio);
    // Shows a database failure through the shared error handling.
    void MuestraError(const QString& Mensaje);

    TDMFactu& factu_;
    fb::Attachment& db_;
    QString periodo_;
};
