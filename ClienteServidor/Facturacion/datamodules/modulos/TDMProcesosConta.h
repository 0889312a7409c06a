// The DMProcesosConta data module: the stored-procedure components through which the treasury,
// remittance, journal, extract, inventory and message forms get new keys and run server
// procedures, and its own routine: the day's agenda reminders. Journal entries are written by the
// journal service of the business layer, the risk cancellation by the treasury's.
#pragma once

#include <functional>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/Procedimiento.h"
#include "IBObjetos/db/Transaction.h"

class ModulosDatos;

class TDMProcesosConta {
public:
    explicit TDMProcesosConta(ModulosDatos& aplicacion);
    // Commits what the module left active.
    ~TDMProcesosConta();
    TDMProcesosConta(const TDMProcesosConta&) = delete;
    TDMProcesosConta& operator=(const TDMProcesosConta&) = delete;

    fb::Transaction TrProcesosConta;

    TProcedimiento SPNuevoTesoreria{&TrProcesosConta, "PRNUEVOTESORERIA"};
    TProcedimiento SPNuevoApunte{&TrProcesosConta, "PRNUEVOAPUNTE"};
    TProcedimiento SPExtractos{&TrProcesosConta, "PREXTRACTOS",
                               {"INUSUARIO", "INCUENTA", "INFECHAD", "INFECHAH", "INCONCEPTOD", "INCONCEPTOH",
                                "INCOSTED", "INCOSTEH", "INPERIODO", "INOBSERVACIONESL"}};
    TProcedimiento SPBorraExtractos{&TrProcesosConta, "PRBORRAEXTRACTOS", {"INUSUARIO"}};
    TProcedimiento SPNuevoAutonomos{&TrProcesosConta, "PRNUEVOAUTONOMOS"};
    TProcedimiento SPNuevoBanco{&TrProcesosConta, "PRNUEVOBANCO"};
    TProcedimiento SPCalculaSaldoBancos{&TrProcesosConta, "PRCALCULASALDOBANCOS", {"INTESORERIA", "INTIPOFECHA"}};
    TProcedimiento SPAsignaEfectos{&TrProcesosConta, "PRASIGNAEFECTOS",
                                   {"INTESORERIA", "INFECHAREMESA", "INNUMEROREMESA", "INIUSUARIO"}};
    TProcedimiento SPCuentaRiesgo{&TrProcesosConta, "PRCUENTARIESGO", {"INCUENTA", "INMAYORRIESGO"}};
    TProcedimiento SPNuevoAmortizacion{&TrProcesosConta, "PRNUEVOAMORTIZACION"};
    TProcedimiento SPRenumeraApuntes{&TrProcesosConta, "PRRENUMERAAPUNTES", {"INPERIODO", "INDEPARTAMENTO"}};
    TProcedimiento SPRemesasHistorico{&TrProcesosConta, "PRPONEREMESAHISTORICO", {"INNUMEROREMESA"}};
    TProcedimiento SPDiasRemesa{&TrProcesosConta, "PRDIASREMESA", {"INREMESA"}};
    TProcedimiento SPExtractosCombinados{&TrProcesosConta, "PREXTRACTOSCOMBINADO",
                                         {"INUSUARIO", "INCUENTA", "INFECHAD", "INFECHAH", "INCONCEPTOD",
                                          "INCONCEPTOH", "INCOSTED", "INCOSTEH", "INPERIODO", "INOBSERVACIONESL"}};
    TProcedimiento SPNuevoAnterior{&TrProcesosConta, "PRNUEVOANTERIOR"};
    TProcedimiento SPNuevoMensaje{&TrProcesosConta, "PRNUEVOMENSAJE"};
    TProcedimiento SPInventarioSimpleAlmacen{&TrProcesosConta, "PRINVENTARIOSIMPLEALMACEN",
                                             {"INARTICULOD", "INARTICULOH", "INREFERENCIAD", "INREFERENCIAH",
                                              "INFAMILIAD", "INFAMILIAH", "INPROVEEDORD", "INPROVEEDORH",
                                              "INUSUARIO", "INPERIODO", "INALMACEN"}};
    TProcedimiento SPInventarioFechasAlmacen{&TrProcesosConta, "PRINVENTARIOFECHASALMACEN",
                                             {"INARTICULOD", "INARTICULOH", "INREFERENCIAD", "INREFERENCIAH",
                                              "INFAMILIAD", "INFAMILIAH", "INFECHAD", "INFECHAH", "INPROVEEDORD",
                                              "INPROVEEDORH", "INUSUARIO", "INPERIODO", "INALMACEN"}};
    // The cash, information and access keys come from the message procedure too.
    TProcedimiento SPNuevoCaja{&TrProcesosConta, "PRNUEVOMENSAJE"};
    TProcedimiento SPNuevoDocumentoTicket{&TrProcesosConta, "PRNUEVODOCUMENTOTICKET"};
    TProcedimiento SPNuevoCorreo{&TrProcesosConta, "PRNUEVOCORREO"};
    TProcedimiento SPNuevoInformacion{&TrProcesosConta, "PRNUEVOMENSAJE"};
    TProcedimiento SPNuevoAccesos{&TrProcesosConta, "PRNUEVOMENSAJE"};
    TProcedimiento SPNuevoRiesgoCliente{&TrProcesosConta, "PRNUEVORIESGOCLIENTE"};

    // Every component above, in declaration order.
    std::vector<TProcedimiento*> Procedimientos();

    // Shows the day's reminders from the current hour on through MuestraAvisosAgenda; nothing
    // when there are none.
    void CompruebaAvisosAgenda();
    // Opens the laboratory utilities form on its reminders page (height 475, width 670, caption
    // "Agenda"); filled by that module, empty until it is built.
    std::function<void()> MuestraAvisosAgenda;

    // Commits every active transaction of the module; never throws.
    void DataModuleDestroy();

private:
    ModulosDatos& aplicacion_;
};
