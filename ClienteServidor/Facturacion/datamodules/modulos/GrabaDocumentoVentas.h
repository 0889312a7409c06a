// A sales document saved whole, with no screen: its header and lines in one writing transaction
// under the access layer's policy, through the processes module's key procedures and insert
// statements and the main module's line amounts. Several workstations may save at once: a save
// that meets another's lock on the stock rows runs again whole; one given up reaches the caller as
// an fb::Error in the system's words. A document is never left half-saved.
#pragma once

#include <QDate>
#include <QString>
#include <vector>

#include "IBObjetos/db/Reintentos.h"

class TDMProcesos;

struct TLineaDocumentoVentas {
    QString Articulo;
    QString Denominacion;
    QString TipoIva;  // the VAT class, "1" to "4"
    double Iva = 0;
    double Unidades = 0;
    double Precio = 0;
    double Descuento = 0;
};

struct TDocumentoVentas {
    QString Periodo;
    int Almacen = 1;
    int Codigo = 0;  // the customer
    QString Albaran;
    QDate FechaAlb;
    double TantoGeneral = 0;
    std::vector<TLineaDocumentoVentas> Lineas;
};

struct TDocumentoGrabado {
    double Documento = 0;  // the header's key
    fb::WriteOutcome Grabacion;
};

// Draws the keys through the module's key procedures and inserts the header and its lines, all in
// one transaction on the processes module's database. The lines go in by article so that two
// documents take the stock rows in the same order and never wait on each other in a circle; their
// keys keep the document's order. A connection lost at the commit is settled by looking the
// header up before saving again.
TDocumentoGrabado GrabaDocumentoVentas(TDMProcesos& Procesos, const TDocumentoVentas& Documento,
                                       const fb::WritePolicy& Politica = {});
