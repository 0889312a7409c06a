// The rabbit-farm weighing record of a purchase document (table Conejo, one row per document):
// the weights derived as its fields are left, its read and save, and "Grabar", which turns it
// into the document's purchase lines (first- and second-class carcasses, young rabbits, livers,
// fat rabbits, credit) through the purchase documents service's line save, and gives the header a
// supplier invoice number of its own when it has none, all in one transaction. Failures throw
// fb::Error; a failed read throws.
#pragma once

#include <QString>
#include <optional>

#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"

namespace fb {
class Transaction;
}

struct TConejoCompras {
    double Documento = 0;
    double PesoBruto = 0;
    qint32 Jaulas = 0, Conejos = 0;
    double Tara = 0, PesoNeto = 0, PesoMedio = 0, PesoNeto1 = 0, PesoCanal = 0, Rendimiento = 0;
    qint32 Canales = 0;
    double PesoMedioCanal = 0;
    qint32 ConejoCunicultor = 0, ConejoMatadero = 0;
    double PesoTotal2 = 0, KilosCunicultor = 0, KilosMatadero = 0;
    double Kilos1Venta = 0, Canal1Venta = 0, PNCCJA = 0, PNGCJA = 0;  // stored as typed
    double Abono = 0;
    QString Observaciones;
    double PesoNeto2 = 0;
    qint32 Decomiso = 0;
    double KilosGazapos = 0, KilosGordos = 0, KilosHigados = 0;
};

// A line typed on the rabbit grid: the article and what the user typed over what it proposes
// (an empty number keeps the proposal). A saved line edited has its key, its text as shown, and
// only the numbers the user changed; one emptied comes as "0".
struct TLineaConejo {
    double Primario = 0;  // 0: a new line
    QString Articulo, Texto;
    QString Unidades, UnidadesA, Precio;
};

// The article of a line typed on the rabbit grid, as the grid shows it once the code is left.
struct TArticuloConejoTecleado {
    QString Codigo, Denominacion;
    bool Abono = false;  // the sales credit article: the line takes -1 units
    bool Texto = false;  // a "$" in its code or description: the line takes a free text
};

// The totals the page shows beside the rabbit lines (TotCompras).
struct TTotalesConejo {
    double Importes = 0, DtoGeneral1 = 0, Base1 = 0, Iva1 = 0, Retencion = 0, Liquido = 0, RetencionCunicultor = 0;
};

namespace ReglasConejos {

// Kilos of tare per cage.
inline constexpr double kTaraJaula = 7.8;

// Each as the page does when the field is left.
void SaleJaulas(TConejoCompras& c);       // the tare
void SaleRendimiento(TConejoCompras& c);  // live weights from carcass weights; a yield of 0 changes nothing
void SaleCanales(TConejoCompras& c);      // average weights and condemned units
void SaleConejoCunicultor(TConejoCompras& c);
void SaleConejoMatadero(TConejoCompras& c);
// A "$" in the article's code or description: its lines carry a free text.
bool LlevaTexto(const QString& Codigo, const QString& Denominacion);

// All of them, in the page's order: what the record comes to before it is turned into lines.
void Deriva(TConejoCompras& c);

// The supplier invoice number after the highest of the supplier in the period (empty: none yet):
// the period's last two digits, characters 7 to 9 of the supplier's account and "001"; after a
// number, its first five characters and its three-digit counter plus one.
QString SiguienteSuFactura(const QString& Maxima, const QString& Periodo, const QString& Proveedor);

}  // namespace ReglasConejos

class ConejosCompras : public negocio::ServicioModulos<ConejosCompras> {
public:
    using ServicioModulos::ServicioModulos;

    // The document's record; nothing when it has none.
    std::optional<TConejoCompras> Lee(double Documento);
    // A new document's record, with the company's default yield, stored.
    TConejoCompras Nuevo(double Documento);
    // The record stored (replacing the document's), in one transaction. A weight that is not a
    // number or does not fit its column is refused before anything is written.
    void Graba(const TConejoCompras& c);
    // "Grabar": the record stored, then the document's lines made from the articles when it has
    // none, or brought into step with the record when it has; a line without quantity is not
    // saved. The header takes the supplier's next invoice number when its SuFactura is empty.
    // One transaction: a failure on the way leaves the record, the lines and the header as they
    // were.
    void GrabaLineas(const TConejoCompras& c);
    // The article typed on the rabbit grid, read for the document's period and warehouse; nothing
    // when there is no such article.
    std::optional<TArticuloConejoTecleado> ArticuloTecleado(double Documento, const QString& Codigo);
    // A line typed on the rabbit grid, filled from its article (the supplier read again) with what
    // was typed over it, computed and saved in one transaction; returns its key. A saved line
    // keeps what was not typed, and takes the new article's data when its article changed.
    // Refused before anything is written: an unknown article ("Articulo No Existe ..."), a typed
    // value that is not a number (the amount refusal) and a line no longer there ("Documento
    // Inexistente ...").
    double GrabaLineaTecleada(double Documento, const TLineaConejo& Tecleada);
    // The document's totals row; zeros when it has none yet.
    TTotalesConejo Totales(double Documento);

private:
    void GrabaLineas(fb::Transaction& t, const TConejoCompras& c, const QString& CunicultorProveedor, double Tanto);
};
