// The rules of the configuration parameters form, without the window: the items of the catalogue
// read from and written to "Configuracion" (company-wide, user "SYSDBA") through the parameter
// store of the main data module, each by the encoding of its control; the save check of the
// counter-sale account; the touch-screen order of articles; and the removal of saved grid layouts.
//
// Values travel as the screen shows them, in a map from the catalogue's item name: a switch as
// "Si" (ticked) or "No", a list as the text of its entry, a field as its text.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "ClienteServidor/Facturacion/shell/CatalogoConfiguracion.h"

class TDMFactu;

namespace parametros {

using ValoresParametros = std::map<QString, QString>;

class ReglasParametros {
public:
    explicit ReglasParametros(TDMFactu& dm);

    // ---- Encodings of one item.

    // What the control shows for a stored text (the item's default when that is empty), a list
    // choosing among the entries given (the catalogue's when none are).
    static QString ValorPantalla(const ItemConfiguracion& item, const QString& guardado);
    static QString ValorPantalla(const ItemConfiguracion& item, const QString& guardado, const QStringList& entradas);
    // What is stored for what the control shows.
    static QString ValorGuardado(const ItemConfiguracion& item, const QString& pantalla);
    static QString ValorGuardado(const ItemConfiguracion& item, const QString& pantalla, const QStringList& entradas);

    // ---- Printer lists of the counter sale.

    // The printer lists offer, after their empty entry, the printers installed on this computer
    // (taken at construction); a stored printer that is not installed shows, and saves, empty.
    static bool ListaImpresoras(const ItemConfiguracion& item);
    void PonImpresoras(const QStringList& impresoras) { impresoras_ = impresoras; }
    const QStringList& Impresoras() const { return impresoras_; }
    // The entries the item's list offers here.
    QStringList Entradas(const ItemConfiguracion& item) const;

    // ---- Colour items: a colour as decimal integer text, red in the low byte.

    // Invalid for an empty text or one that is no such number.
    static QColor ColorDeTexto(const QString& texto);
    static QString TextoDeColor(const QColor& color);

    // ---- Loading and saving.

    // A fresh transaction for the parameter store, and its end (commits; nothing is pending
    // after a save).
    void AbreConfiguracion();
    void CierraConfiguracion();

    // The activation: the basic ledger accounts the account items name, then groups 1 to 10.
    // A failure is logged and leaves the values read so far.
    ValoresParametros Activa();
    // Reads the items of the groups given, in that order, into the values.
    void LeeGrupos(ValoresParametros& valores, const std::vector<int>& grupos);

    // The counter-sale customer account must be of ledger 430; an empty one is not.
    static bool CuentaTPVCorrecta(const QString& cuenta);
    static QString TextoCuentaTPVIncorrecta();

    enum class Resultado { Grabado, CuentaTPVIncorrecta, Error };
    // The save: the account check (message, nothing written), every group in order in one
    // transaction (a failure shows the error and writes nothing), the company, sales and
    // purchase options loaded again, groups 5 to 10 read back into the values and the item
    // cache emptied. Items absent from the values are written as an empty control would be.
    Resultado Graba(ValoresParametros& valores);

    // ---- Touch-screen order of articles (column Peso of Articulos).

    // Families of visible, non-obsolete articles, in order.
    QStringList FamiliasTactil();
    // The descriptions of the family's visible, non-obsolete articles, by their order.
    QStringList ArticulosFamilia(const QString& familia);
    // Grid rows are numbered from 1, as the grid shows them: article fila is lineas[fila - 1].
    // Each swaps the row with its neighbour when there is one, and gives the row now selected.
    static int SubeLinea(QStringList& lineas, int fila);
    static int BajaLinea(QStringList& lineas, int fila);
    // Row r's article takes order r, matched by description within the family. False when the
    // database refused (the error shown, nothing changed).
    bool GrabaOrdenArticulos(const QString& familia, const QStringList& lineas);

    // ---- Saved grid layouts.

    // Deletes every saved grid layout, without asking. False when the database refused.
    bool BorraParrillas();

    // The one argument that names the file to the opener of documents, quoted so that the
    // opener's command splitting gives it back whole (spaces and quotes included).
    static QString ArgumentoFichero(const QString& ruta);

private:
    void LeeItem(ValoresParametros& valores, const ItemConfiguracion& item);
    void MuestraError(const char* que, const std::exception& e);

    TDMFactu& dm_;
    QStringList impresoras_;
};

}  // namespace parametros
