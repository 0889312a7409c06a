// The calendar and agenda tab: the day's hourly notes, the orders due that day, the week's unsettled bills and the user's appointments in day, week and month views.
#pragma once

#include "ClienteServidor/Facturacion/utilidades/PestanaVarios.h"

class PestanaCalendario : public PestanaVarios {
    Q_OBJECT
public:
    explicit PestanaCalendario(THVARIOSFACTURACION& Forma);
};
