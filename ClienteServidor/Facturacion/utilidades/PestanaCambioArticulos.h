// The article code change, or the merge of an article into an existing one. "Comprobar" accepts a
// code no article has (the tag becomes 1) or, for the code of another article, offers the merge;
// "Realizar" renames the article to the accepted code. The search key in the destination opens
// the article search.
#pragma once

#include "ClienteServidor/Facturacion/utilidades/PestanaVarios.h"

class TIBBoton;
class TIBEditGet;

class PestanaCambioArticulos : public PestanaVarios {
    Q_OBJECT
public:
    explicit PestanaCambioArticulos(THVARIOSFACTURACION& Forma);

    TIBEditGet* EArticuloOrigen = nullptr;  // "Códigos"
    TIBEditGet* EArticuloDestino = nullptr;
    TIBBoton* BComprobar = nullptr;
    TIBBoton* BRealizar = nullptr;
    TIBBoton* BVolver = nullptr;

    void BComprobarClick();
    void BRealizarClick();
    // The generic article search from the typed text; on OK the destination takes the code chosen.
    void BuscaArticulo();

    bool Buscar(QWidget* Control) override;
};

// The generic article search run through the window from the text given; the code chosen (also
// left in CodigoBusqueda), or empty when cancelled.
QString BuscaArticuloVarios(THVARIOSFACTURACION& Forma, const QString& Texto);
