// The risk of the discounted direct-debit effects let go once they fall due: for each bank with a
// risk account, every effect due its days ago or earlier and not yet cancelled gets an entry of
// the treasury series (the customer's discounted-effects account credited, the bank's risk account
// debited) and its risk mark, both in one transaction.
#pragma once

#include <QString>

#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"

class CancelacionRiesgos : public negocio::ServicioModulos<CancelacionRiesgos> {
public:
    using ServicioModulos::ServicioModulos;

    // One bank with a risk account, as the run reads it.
    struct TBanco {
        QString Codigo, CuentaRiesgo;
    };
    // One due effect, its columns as the database gives them in text.
    struct TEfecto {
        double Primario = 0, Cobrado = 0;
        QString CodigoCuenta, Vencimiento, NumeroRemesa, Almacen, Factura;
    };

    // Every bank, every due effect. An effect that fails is reported and left as it was; the next
    // follows. A failed read of the banks or effects throws.
    void CancelaRiesgosVencidos();
    // One effect of the bank: nothing when the customer has no discounted-effects account (4311
    // and the account's five digits); else the entry and the mark, or, when they fail, the
    // message of the failure and nothing written.
    void AsientoCancelacionRiesgo(const TBanco& Banco, const TEfecto& Efecto);
};
