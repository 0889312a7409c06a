/*
 * Decides what a touch on an article button does to the open ticket, and writes the new line when
 * one is needed. Decide looks through the screen's lines for one to merge into. GrabaLineaNueva
 * writes the line through TicketAbierto and sets its work fields. When the line must follow a
 * given row, it shifts the keys of the Tickets rows after that row, all in one transaction.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/PulsacionArticulo.h"

#include <QStringList>

#include "ClienteServidor/Facturacion/negocio/mostrador/LineaTrabajoTicket.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace PulsacionArticulo {

namespace {

void CambiaClave(fb::Attachment& db, fb::Transaction& t, double de, double a) {
    fb::Statement s(&db, &t);
    s.setSql(QStringLiteral("update Tickets set Primario = :InNueva where Primario = :InPrimario"));
    s.param(QStringLiteral("InNueva")).setDouble(a);
    s.param(QStringLiteral("InPrimario")).setDouble(de);
    s.execQuery();
}

}  // namespace

bool EsVarios(const QString& denominacion) { return denominacion.trimmed().compare(QLatin1String("Varios"), Qt::CaseInsensitive) == 0; }

// With night hour 22, a touch at 23 or at 3 turns tariff 1 into 2, while one at 7 or 21 leaves it.
// A tariff other than 1 is never changed.
bool CambiaTarifaNocturna(int horaNocturna, int hora, int& tarifa) {
    if (horaNocturna == 0 || tarifa != 1 || (hora < horaNocturna && hora >= 7)) return false;
    tarifa = 2;
    return true;
}

// The first match wins. Lines priced 0 and marker lines never take a merge.
TDecisionPulsacion Decide(const std::vector<TLineaTicket>& lineas, const TPulsacion& p) {
    TDecisionPulsacion d;
    for (int f = 0; f < int(lineas.size()); ++f) {
        const TLineaTicket& l = lineas[size_t(f)];
        if (l.Articulo == p.Codigo && l.Mesa == p.Mesa && l.Precio != 0 && !l.Marcador()) {
            d.Fila = f;
            break;
        }
    }
    // A menu's dishes are counted one by one on the menu page.
    if (p.Grupo.contains(QLatin1String("menu"), Qt::CaseInsensitive) &&
        p.PaginaActiva.left(4).toUpper() == QLatin1String("MENU"))
        d.Fila = -1;
    if (d.Fila < 0 || EsVarios(p.Denominacion)) {
        d.Fila = -1;
        d.Accion = TAccionPulsacion::LineaNueva;
    } else {
        // An expiry-dated or composed article never adds units: it gets a new line placed right
        // after the row found.
        d.Accion = p.Caduca || p.Producto ? TAccionPulsacion::LineaIntermedia : TAccionPulsacion::SumaUnidad;
    }
    return d;
}

void GrabaLineaNueva(fb::Attachment& db, const TIdentidadTicket& id, TLineaTicket& linea,
                     const std::vector<TLineaTicket>& lineas, int despues, int comensales, int chico) {
    linea.Primario = 0;
    fb::TransactionGuard t(db);
    TicketAbierto::GrabaLinea(db, t.transaction(), id, linea);
    const double nueva = linea.Primario;
    {
        TLineaTrabajo cambios;
        cambios.Cocina = QString();
        cambios.Comensales = comensales;
        cambios.Chico = chico;
        LineasTrabajo::Actualiza(t.transaction(), nueva, cambios);
    }
    // With rows after despues keyed 5, 6, 7 and the new line keyed 8, the moves are 8→-8, 7→8,
    // 6→7, 5→6 and -8→5. Only positive keys are moved.
    if (despues >= 0 && despues + 1 < int(lineas.size())) {
        // The following lines each take the next one's key, the last the new key; the new line
        // the key so freed. Its own row waits on a negative key meanwhile.
        std::vector<double> claves;
        for (size_t f = size_t(despues) + 1; f < lineas.size(); ++f)
            if (lineas[f].Primario > 0) claves.push_back(lineas[f].Primario);
        if (!claves.empty()) {
            CambiaClave(db, t.transaction(), nueva, -nueva);
            double destino = nueva;
            for (auto c = claves.rbegin(); c != claves.rend(); ++c) {
                CambiaClave(db, t.transaction(), *c, destino);
                destino = *c;
            }
            CambiaClave(db, t.transaction(), -nueva, claves.front());
            linea.Primario = claves.front();
        }
    }
    // A single commit covers the insert, its work fields and every key move.
    t.commit();
}

}  // namespace PulsacionArticulo
