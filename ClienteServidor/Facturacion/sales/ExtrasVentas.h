// What the document-level commands of the sales screen store on the current document: text-only
// lines, the four observations, the export data, the withholding of every line, the agent and the
// invoice format; and what they read to show: the shipping parties, the period's last delivery
// note. Each write is all or nothing: a failure undoes the command's work, leaves the datasets as
// they were and throws; what was already kept before stays.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "ClienteServidor/Facturacion/negocio/ventas/CodigosCabeceraVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/EdicionCabeceraVentas.h"

class QWidget;
class TDMFactu;
namespace fb {
class Attachment;
}

namespace ventas {

struct TLineaVentas;

using TExportacion = EdicionCabeceraVentas::TExportacion;
using TParteNaviera = CodigosCabeceraVentas::TParteNaviera;

class ExtrasVentas {
public:
    explicit ExtrasVentas(TDMFactu& factu);

    // The current header's key; 0 without one.
    double Documento() const;

    // One text-only line ("$", units and price 0, the working period) per text, appended after the
    // current header's lines in order; `carga` is the screen's article load for each (may be
    // empty). The lines are kept together or not at all.
    void AnadeTextos(const QStringList& textos, const QString& periodo,
                     const std::function<void(TLineaVentas&)>& carga = {});
    // Entries 0 to 3 of the observations window into Obs1 to Obs4.
    void GrabaObservaciones(const QStringList& lineas);
    TExportacion LeeExportacion() const;
    // Entries 9 to 27 of the observations window into the export columns; the costs by the
    // header's exchange rate (see the window's order in THOBSERVACIONES::Lineas).
    void GrabaExportacion(const QStringList& lineas);
    // Every line takes the company's withholding: the rent rate when its description holds
    // "ALQUILER" in any case, the professionals' one otherwise; amounts worked out again.
    void AplicaRetencion(double profesionales, double alquileres);
    void CambiaRepresentante(qint32 representante);
    // An empty format clears the header's.
    void CambiaFormatoFactura(const QString& formato);

    // The shipping party of a customer code; empty when there is none.
    static TParteNaviera LeeParteNaviera(fb::Attachment& db, qint32 codigo);
    // The period's highest delivery note; empty when it has none.
    static QString UltimoAlbaran(fb::Attachment& db, const QString& periodo);

    // The document extract window (THEXTRACTODOCUMENTO) on its sales page with the focus on its
    // line grid, with the caption that selects what it lists; row selection on when asked. Its
    // modal result (-1 when the window is not available: the user was told).
    static int AbreExtracto(const QString& caption, QWidget* padre, bool seleccionFilas = false);

private:
    TDMFactu& f_;
};

}  // namespace ventas
