// The catalogue of the company-wide items of the configuration parameters form, as data: per item
// its page, its load/save group, the kind of control that shows it, caption, list entries, input
// picture, special encoding and the value shown when nothing is stored. The form builds its pages
// from these rows and the rules read and write through them, so a new item is one more row.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace parametros {

enum class TipoControl {
    Interruptor,  // check box: "Si" ticked, "No" otherwise
    Lista,        // choice list: the text of the chosen entry
    Texto         // input field: the text as typed, shaped by its picture
};

enum class Codificacion {
    Directa,
    Tanto,         // VAT and surcharge rates: stored with ".", shown with ",", a stored "0" shown empty
    PosicionLista,  // the position of the chosen entry as integer text ("0" the first)
    Clave           // an override key: stored as a salted hash, never in clear; shown masked
};

// The load/save groups run in this order, 1 to NumeroGrupos.
constexpr int NumeroGrupos = 10;

struct ItemConfiguracion {
    QString Item;    // the name in "Configuracion", as the system writes it
    QString Pagina;  // "TabGeneral"
    int Grupo = 2;
    TipoControl Tipo = TipoControl::Texto;
    QString Titulo;  // the caption; empty: the control sits on the row of the item before it
    QStringList Entradas;
    QString Picture;  // "#########", "###,###,###.##", ... ; empty: free text
    Codificacion Codigo = Codificacion::Directa;
    QString Defecto;   // shown, and so saved, when the stored value is empty
    QString Marco;     // caption of the frame it sits in on its page
    int Columna = -1;  // the page column of that frame, from 0; -1: the shortest column
    QString Control;   // component name when it is not the usual one
    QString Ayuda;     // the hint of caption and control: where else the value may come from

    // The component: Control, else "X", "C" or "E" (switch, list, field) and the item.
    QString NombreControl() const;
};

struct PaginaConfiguracion {
    QString Nombre;       // the page ("TabGeneral"); empty for an action without a page
    QString Titulo;       // the page's caption
    QString Accion;       // the action that shows it ("General")
    QString EntradaMenu;  // the page menu's entry, the action's caption
    bool Estandar = true;
    bool Laboratorio = false;
};

// Every item, page by page.
const std::vector<ItemConfiguracion>& CatalogoConfiguracion();
// The pages and page-less actions in the order of the page menu.
const std::vector<PaginaConfiguracion>& PaginasConfiguracion();
// The page menu's entries of the edition, in order.
QStringList EntradasMenu(bool laboratorio);

// The row of the item, names compared without regard to case; null when there is none.
const ItemConfiguracion* BuscaItem(const QString& item);
std::vector<const ItemConfiguracion*> ItemsPagina(const QString& pagina);
std::vector<const ItemConfiguracion*> ItemsGrupo(int grupo);

// Writes the rows of one page: each call adds an item to the current frame and group.
class FilasPagina {
public:
    explicit FilasPagina(const QString& pagina, int grupo);

    // The frame of the next items, in the page column given (-1: wherever it fits).
    FilasPagina& marco(const QString& titulo, int columna = -1);
    FilasPagina& grupo(int grupo);

    ItemConfiguracion& interruptor(const QString& item, const QString& titulo);
    ItemConfiguracion& lista(const QString& item, const QString& titulo, const QStringList& entradas);
    ItemConfiguracion& texto(const QString& item, const QString& titulo, const QString& picture = QString(),
                             const QString& defecto = QString());
    ItemConfiguracion& tanto(const QString& item, const QString& titulo);

    std::vector<ItemConfiguracion> filas;

private:
    ItemConfiguracion& nueva(const QString& item, TipoControl tipo, const QString& titulo);

    QString pagina_;
    int grupo_;
    QString marco_;
    int columna_ = -1;
};

// The rows of each page (one file each).
std::vector<ItemConfiguracion> ItemsGeneral();
std::vector<ItemConfiguracion> ItemsTesoreria();
std::vector<ItemConfiguracion> ItemsGeneralDocumentos();
std::vector<ItemConfiguracion> ItemsCopiasSeguridad();
std::vector<ItemConfiguracion> ItemsPDA();
std::vector<ItemConfiguracion> ItemsCabecerasVentas();
std::vector<ItemConfiguracion> ItemsLineasVentas();
std::vector<ItemConfiguracion> ItemsCabecerasCompras();
std::vector<ItemConfiguracion> ItemsLineasCompras();
std::vector<ItemConfiguracion> ItemsLaboratorio();
std::vector<ItemConfiguracion> ItemsProduccion();
std::vector<ItemConfiguracion> ItemsAridos();
std::vector<ItemConfiguracion> ItemsTextil();
std::vector<ItemConfiguracion> ItemsOtrosGeneral();

}  // namespace parametros
