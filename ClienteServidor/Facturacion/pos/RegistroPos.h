// The counter-sale forms in the form registry, each under its class name, and the counter's
// logging category.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPos)

void RegistraFormasPos();

// Each form registers itself from its own source.
// ---- counter screen, open ticket, line entry
void RegistraTHMOSTRADOR();
// ---- (end)
// ---- closing, writing, vouchers and advances
// ---- (end)
// ---- ticket printing, ticket list, ticket-number dialog
// ---- (end)
// ---- invoice list, ticket to invoice, further payment documents
void RegistraTHLISTADOFACTURASTPV();
// ---- (end)
// ---- telesales, customer cards, loyalty (tele)
void RegistraTHFIDELIZA();
// ---- (end)
// ---- end of ticket window, touch message box (fintickets)
void RegistraFinTickets();
// ---- (end)
// ---- end of ticket customers, kitchen printing (fintickets-clientes)
// ---- (end)
// ---- daily closing window, day's documents, statistics, reports (cierre)
void RegistraTHCIERREDIARIOVENTAS();
// ---- (end)
// ---- cash count, closing printout (cierre-caja)
// ---- (end)
// ---- manual tickets, their printing, deleted-tickets log, touch tabs (manuales)
void RegistraTHTICKETSMANUALES();
void RegistraTHTICKETSELIMINADOS();
void RegistraTHSOLAPAS();
// ---- (end)
// ---- van sales entry and lines (furgoneta)
void RegistraTHAUTOVENTA();
// ---- (end)
// ---- van keyboard and search, van printing, daily menu, purchase day closing (furgonetaimpresion)
void RegistraFurgonetaImpresion();
// ---- (end)
// ---- telesales cards, discount screen, park tickets (fichas)
void RegistraTHTELEVENTAS();
void RegistraTHPANTALLADESCUENTOTPV();
void RegistraTHTICKETPARQUE();
void RegistraTHTICKETSCHICOS();
// ---- (end)
