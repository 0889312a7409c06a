// The tables of the touch counter seen from the work table Tickets: the state each table is in at
// this till (free, billed, reopened, open) with its diners, whether a table is taken, the change of
// table that moves a table's lines to another, and the tariff button's day and night rule.
#pragma once

#include <QString>
#include <map>
#include <vector>

namespace fb {
class Attachment;
}

enum class EstadoMesa {
    Libre,      // no work line with a document at this till
    Pendiente,  // its first line names a written ticket, invoice or delivery note: waiting for payment
    Recuperada, // brought back from a written ticket
    Abierta,
};

struct TEstadoMesa {
    EstadoMesa Estado = EstadoMesa::Libre;
    QString Comensales;  // the diners of its first line; empty when free or billed
};

// The till's tariff after a touch of the tariff button.
struct TCambioTarifa {
    int Tarifa = 1;
    bool AvisoNocturna = false;  // "Cambio a Tarifa Nocturna ..."
    bool Cambiada = true;        // false: the night rule kept the tariff and the caption stays
};

// A line of a table not yet served in the kitchen.
struct TLineaCocina {
    QString Articulo, Denominacion;
    double Unidades = 0;
};

namespace MesasTactil {

inline constexpr const char* kAvisoNocturna = "Cambio a Tarifa Nocturna ...";
inline constexpr int kDesdeBarra = 99999;  // pending change of table whose origin is the bar

// The state of a table from its first line (in key order): what the line's description names,
// else whether it was reopened.
TEstadoMesa EstadoDeLinea(const QString& Denominacion, double Recuperado, int Comensales);

// The state of every given table at this till, read at once. Tables not given are not read.
std::map<int, TEstadoMesa> Estados(fb::Attachment& db, int Caja, const std::vector<int>& Mesas);
// Whether the table has work lines at this till.
bool MesaOcupada(fb::Attachment& db, int Caja, int Mesa);

// The open lines of table Origen moved to Destino, every till's; from the bar (Origen 0) only
// this till's lines of table 0, never those with no table. How many moved.
int CambiaMesa(fb::Attachment& db, int Origen, int Destino, int Caja);

// The tariff button: with a night hour, by day (6 < hora < nocturna) 1 and any other toggle to 2
// and 1, by night 1 becomes 2 with the warning and others stay; without one, 1..4 cycle.
TCambioTarifa CambiaTarifa(int TarifaActiva, int Hora, int HoraNocturna);

// The table's lines not yet served, leaving out expiry-dated articles, key order.
std::vector<TLineaCocina> LineasCocina(fb::Attachment& db, int Mesa);

}  // namespace MesasTactil
