// The label runs of the inventory form: price labels for a range of articles and address labels
// for a range of customers or of clinics. The rows go into the shared label dataset with every
// typed bound as a parameter; the copies and the price texts are plain rules the label printer's
// events call.
#pragma once

#include <QString>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

class TDMFactu;
class TIBDataGet;
class TIBReportEtiGet;

namespace EtiquetasStock {

// What the article labels page holds.
struct TFiltroArticulos {
    QString ArticuloD, ArticuloH, FamiliaD, FamiliaH, ReferenciaD, ReferenciaH;
    QString ProveedorD, ProveedorH;  // as typed; whole numbers
    QString UbicacionD, UbicacionH;
    QString Talla, Color;  // textile trade only
    QString Orden;         // "Articulo", "Denominación", "Familia", "Referencia", "Proveedor", "Ubicación"
    bool Textil = false;
};

// What the customer labels page holds.
struct TFiltroClientes {
    QString ClienteD, ClienteH;        // whole numbers
    QString FechaAltaD, FechaAltaH;    // "dd/mm/yy", textile trade only
    QString CampoFiltro;               // "", "Observación 1" .. "Observación 4"
    QString Filtro;
    bool Textil = false;
};

extern const QString kConfigureDiseno;  // "Configure Diseño ..."
extern const QString kUnidadesActuales;  // "Unidades Actuales"

// The design kinds of the loader: articles and customers (clinics use the customers').
constexpr quint8 kTipoArticulo = 6;
constexpr quint8 kTipoCliente = 13;

SentenciaSQL SentenciaArticulos(TDMFactu& Factu, const TFiltroArticulos& f);
SentenciaSQL SentenciaClientes(TDMFactu& Factu, const TFiltroClientes& f);
SentenciaSQL SentenciaClinicas(TDMFactu& Factu, const QString& ClinicaD, const QString& ClinicaH);

// The label dataset on those rows, in a fresh read. A failed read throws.
void Abre(TIBDataGet& FEtiquetas, const SentenciaSQL& s);

// Labels per article: the number chosen, or on "Unidades Actuales" the record's units rounded to
// the nearest whole (halves to the even number).
int CopiasArticulo(const QString& Eleccion, double Copias);
// Labels per customer or clinic: the copies chosen with the full edition, one otherwise.
int CopiasCliente(bool EdicionCompleta, const QString& Eleccion);

// A design field about to print: tariffs "P.V.P.   1.234,50.-", the size price "T: 42 P.V.P. 19,50";
// any other field unchanged. The field name is compared in capitals.
QString CampoEtiqueta(const QString& Campo, const QString& Valor);

}  // namespace EtiquetasStock
