// The stock count of a data collector's file turned into one count document, without the window.
// Each line holds an article's code or bar code, a comma and the quantity counted (whole units; a
// point separates thousands). When a code is not found, or a quantity is no whole number, the
// line's code goes to the rejected-codes file and nothing is imported; otherwise every line whose
// count differs from the article's global stock becomes one RegulaStocks row, all in one
// transaction, so that a failed row leaves nothing behind.
#pragma once

#include <QString>

#include "ClienteServidor/Facturacion/negocio/comun/ErroresNegocio.h"
#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"

// What an import made. A file that cannot be read or whose rejected codes cannot be written
// throws negocio::Rechazo; a failed read or write throws the access layer's fb::Error.
struct TRecuentoColector {
    bool Rechazos = false;  // codes or quantities were rejected: nothing written, see FicheroRechazos
    QString Documento;      // the count document, when rows were written
    int Filas = 0;
    QString FicheroRechazos;
};

class ImportacionColector : public negocio::ServicioModulos<ImportacionColector> {
public:
    using ServicioModulos::ServicioModulos;

    static const QString kExplicacion, kHecho, kErrorAbriendo, kFiltro;

    // Where the rejected codes go: [Stock] FicheroCodigosMalos of the workstation's "Dalmuro.Ini",
    // "CodigosMalos.Txt" in the program's temporary folder when absent.
    static QString FicheroRechazos();
    // The count of a whole quantity text ("12", "1.250"); false when it is none ("12.5", "abc").
    static bool LeeCantidad(const QString& Texto, double& Cantidad);
    // Imports Fichero for the period, dated FechaTrabajo ("dd/mm/yy"), as user Usuario.
    TRecuentoColector Importa(const QString& Fichero, const QString& Periodo, const QString& FechaTrabajo,
                              qint32 Usuario) const;
};
