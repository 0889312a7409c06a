// The datasets of the wildcard-article lines window, each on a transaction of its own: the sales
// lines, whose only write is their unit purchase cost (UltimaCompra), kept as it is posted; and the
// header of the current line's document, read alone.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/Value.h"

class ConjuntosLineasComodin {
public:
    explicit ConjuntosLineasComodin(fb::Attachment& db);
    // The datasets closed; their transactions end rolled back (every cost posted was kept).
    ~ConjuntosLineasComodin();
    ConjuntosLineasComodin(const ConjuntosLineasComodin&) = delete;
    ConjuntosLineasComodin& operator=(const ConjuntosLineasComodin&) = delete;

    // Declared first: they outlive the datasets.
    fb::Transaction TXLinVentas;
    fb::Transaction TXCabVentas;
    TIBDataGet XLinVentas;
    TIBDataGet XCabVentas;

    // The lines opened by `abre` in their transaction (started when it is not). A failure closes
    // them, rolls back and is thrown.
    void AbreLineas(const std::function<void(TIBDataGet&)>& abre);
    // The header of Documento shown, the previous read ended first; none for nothing. A failure
    // closes the header, rolls back and is thrown.
    void MuestraDocumento(const std::optional<fb::Value>& Documento);
    // The current line's cost set and kept. A failure cancels the edit and is thrown.
    void GrabaCoste(const QString& Coste);
};
