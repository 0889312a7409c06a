// A document number and a due date handed back to the opener: the treasury form's promissory
// note fills them from the bill and, on OK, takes them back from TextoBusqueda and
// VencimientoBusqueda.
#pragma once

#include "ClienteServidor/Facturacion/utilidades/PestanaVarios.h"

class TIBBoton;
class TIBEditGet;

class PestanaDocumento : public PestanaVarios {
    Q_OBJECT
public:
    explicit PestanaDocumento(THVARIOSFACTURACION& Forma);

    TIBEditGet* EDocumento = nullptr;    // "Número "
    TIBEditGet* EVencimiento = nullptr;  // "Vencimiento", "##/##/##"
    TIBBoton* BOk = nullptr;

    // The due date and the number into the search fields, then the window closes with OK; a due
    // date that is no date is refused with the field's warning and the window stays.
    void BOkClick();
};
