// The table map's layout: one row of Configuracion per table, user "SYSDBA", item "MESATACTIL"
// followed by the table's two digits, value nine fields joined by "," (room page caption, item
// name, left, top, height, width, label, diners, shape). The one reader and writer of those rows.
#pragma once

#include <QString>
#include <vector>

namespace fb {
class Attachment;
class Transaction;
}  // namespace fb

// One table as the map places it.
struct TMesaDispuesta {
    QString Sala;      // caption of its room page
    QString Nombre;    // its item name, "MESATACTIL" and two digits
    int Numero = 0;    // the Mesa of its work lines: the last two digits of the name
    int Left = 0, Top = 0, Height = 50, Width = 50;
    QString Etiqueta;  // the label shown under it
    QString Caption;   // the diners; empty or "0" is none
    bool Circulo = false;

    bool operator==(const TMesaDispuesta&) const = default;
};

namespace DisposicionMesas {

inline constexpr const char* kPrefijo = "MESATACTIL";
inline constexpr const char* kUsuario = "SYSDBA";

// "MESATACTIL" and the last two digits of n (7 gives "07", 100 gives "00").
QString NombreMesa(int n);
// The two digits of a table's name as a number.
int NumeroDeNombre(const QString& nombre);

// The stored value of a table: its nine fields.
QString Valor(const TMesaDispuesta& m);
// A stored value read back; false when its first field is empty (the row is skipped). A field that
// is missing or not a number stops the reading there: the table keeps what was read before it.
// Seven or eight fields are a table without diners, a rectangle; a ninth that is neither
// "Rectangle" nor "Circle" leaves a rectangle.
bool DeValor(const QString& valor, TMesaDispuesta& m);

// Every stored table of every user, in item order. A failed read throws.
std::vector<TMesaDispuesta> Carga(fb::Attachment& db);
// The tables' rows written (updated or added for "SYSDBA") in one transaction: all or none.
void Guarda(fb::Attachment& db, const std::vector<TMesaDispuesta>& mesas);
// The same in the caller's transaction.
void Guarda(fb::Transaction& t, const std::vector<TMesaDispuesta>& mesas);
// Every row whose item starts with the table's name; how many went.
int Borra(fb::Attachment& db, int numero);
// The number of a new table: one above the highest stored item (0 when there is none, so 1),
// wrapping to 0 after 99.
int SiguienteNumero(fb::Attachment& db);

}  // namespace DisposicionMesas
