#include "ClienteServidor/Facturacion/pos/RegistroPos.h"

#include "ClienteServidor/Facturacion/pos/THBUSCARFICHAS.h"
#include "ClienteServidor/Facturacion/pos/THESTADISTICACOMENSALES.h"
#include "ClienteServidor/Facturacion/pos/THPIDETICKET.h"
#include "ClienteServidor/Facturacion/pos/THRESUMENVENTASDIARIO.h"
#include "ClienteServidor/Facturacion/pos/THTABLATICKETS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"

Q_LOGGING_CATEGORY(lcPos, "dalmuro.pos")

void RegistraFormasPos() {
    // ---- counter screen, open ticket, line entry
    RegistraTHMOSTRADOR();
    // ---- (end)
    // ---- closing, writing, vouchers and advances
    // ---- (end)
    // ---- ticket printing, ticket list, ticket-number dialog
    RegistroFormularios::instancia().Registra(QStringLiteral("THPIDETICKET"),
                                              [](QWidget* padre) { return new THPIDETICKET(padre); });
    RegistroFormularios::instancia().Registra(QStringLiteral("THTABLATICKETS"),
                                              [](QWidget* padre) { return new THTABLATICKETS(padre); });
    // ---- (end)
    // ---- invoice list, ticket to invoice, further payment documents
    RegistraTHLISTADOFACTURASTPV();
    // ---- (end)
    // ---- diners statistics
    RegistraEstadisticaComensales();
    // ---- (end)
    // ---- touch pages, keypad and keyboard, navigation (tactil)
    // ---- (end)
    // ---- keypad lines, special lines, split payment, complements, additives, kits (lineas)
    // ---- (end)
    // ---- table map, diners, kitchen charging (mesas)
    // ---- (end)
    // ---- reopening, protected deletion, deletion log, handheld messages (vida)
    // ---- (end)
    // ---- telesales, customer cards, loyalty (tele)
    RegistraTHFIDELIZA();
    RegistroFormularios::instancia().Registra(QStringLiteral("THBUSCARFICHAS"),
                                              [](QWidget* padre) { return new THBUSCARFICHAS(padre); });
    // ---- (end)
    // ---- daily summary, diners statistics, process-menu items (resto)
    RegistraTHRESUMENVENTASDIARIO();
    // ---- (end)
    // ---- end of ticket window, touch message box (fintickets)
    RegistraFinTickets();
    // ---- (end)
    // ---- daily closing window, day's documents, statistics, reports (cierre)
    RegistraTHCIERREDIARIOVENTAS();
    // ---- (end)
    // ---- manual tickets, their printing, deleted-tickets log, touch tabs (manuales)
    RegistraTHTICKETSMANUALES();
    RegistraTHTICKETSELIMINADOS();
    RegistraTHSOLAPAS();
    // ---- (end)
    // ---- van sales entry and lines (furgoneta)
    RegistraTHAUTOVENTA();
    // ---- (end)
    // ---- van keyboard and search, van printing, daily menu, purchase day closing (furgonetaimpresion)
    RegistraFurgonetaImpresion();
    // ---- (end)
    // ---- telesales cards, discount screen, park tickets (fichas)
    RegistraTHTELEVENTAS();
    RegistraTHPANTALLADESCUENTOTPV();
    RegistraTHTICKETPARQUE();
    RegistraTHTICKETSCHICOS();
    // ---- (end)
}
