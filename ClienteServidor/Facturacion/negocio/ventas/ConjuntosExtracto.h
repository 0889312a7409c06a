// The read-only datasets of the document extract window, sharing one transaction: the purchase
// lines, the sales lines and the article's movements. Each is reopened on a statement of
// ExtractoDocumento in a fresh transaction; closing ends the transaction rolled back.
#pragma once

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Transaction.h"

class ConjuntosExtracto {
public:
    explicit ConjuntosExtracto(fb::Attachment& db);
    ~ConjuntosExtracto();
    ConjuntosExtracto(const ConjuntosExtracto&) = delete;
    ConjuntosExtracto& operator=(const ConjuntosExtracto&) = delete;

    fb::Transaction TExtracto;  // declared first: it outlives the datasets
    TIBDataGet QCompras;
    TIBDataGet QVentas;
    TIBDataGet QExtracto;

    // The dataset closed, the transaction restarted and the dataset opened on s. A failure leaves
    // it closed, the transaction rolled back, and is thrown.
    void Abre(TIBDataGet& d, const SentenciaSQL& s);
    // Every dataset closed and the transaction rolled back; never throws.
    void Cierra() noexcept;
};
