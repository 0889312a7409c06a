// The advances held in an order header as the database keeps them: the key of a customer
// reference's new advance row, and the posting of one advance to the journal, whose two lines and
// the advance's posted mark go in one transaction, so that a failure leaves neither a line nor the
// mark.
#pragma once

#include <QStringList>
#include <array>

#include "ClienteServidor/Facturacion/datamodules/modulos/ApunteContable.h"
#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"
#include "IBObjetos/db/Value.h"

class ModulosDatos;

class AnticiposPedidos : public negocio::ServicioModulos<AnticiposPedidos> {
public:
    using ServicioModulos::ServicioModulos;

    // The advances of a customer reference, oldest first; parameter InReferencia.
    static QStringList SentenciaReferencia();
    // A new key of the bank rows (SPNuevoBanco), taken in a transaction of its own and kept.
    fb::Value NuevaClaveReferencia();

    enum class Contabilizacion { Hecha, FechaIncorrecta };
    // Both lines as one entry of Serie, numbered by the journal (the lines' own Asiento is not
    // used), then the mark "Conta<n>" = "Si" of the header Documento (n 1 to 5), committed together.
    // FechaIncorrecta, with nothing written, when a line's entry date ("dd/MM/yyyy") is no day. A
    // failure throws with nothing written.
    Contabilizacion Contabiliza(double Documento, int n, const QString& Serie,
                                const std::array<TApunteContable, 2>& Lineas);
};
