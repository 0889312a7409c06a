/*
 * Builds the configuration catalogue once and answers lookups over it. Each page function fills a
 * FilasPagina, and every row it adds takes the page, group, frame and column set by the last
 * constructor, grupo or marco call. CatalogoConfiguracion joins those page vectors, in a fixed
 * order, into one static vector built on first use. BuscaItem, ItemsPagina and ItemsGrupo scan
 * that vector from start to end and return pointers into it; these stay valid because the vector
 * is never changed after it is built. PaginasConfiguracion is a separate static table that drives
 * each edition's page menu.
 */
#include "ClienteServidor/Facturacion/shell/CatalogoConfiguracion.h"

namespace parametros {

// An explicit Control comes first; otherwise the kind picks the prefix, so a switch "Agenda" gives
// "XAgenda" and a list "TipoFacturacionCV" gives "CTipoFacturacionCV".
QString ItemConfiguracion::NombreControl() const {
    if (!Control.isEmpty()) return Control;
    switch (Tipo) {
        case TipoControl::Interruptor: return QStringLiteral("X") + Item;
        case TipoControl::Lista: return QStringLiteral("C") + Item;
        // Texto falls through to the "E" below, so the field "Caja" becomes "ECaja"; the return
        // after the switch also covers any value outside the three enumerators.
        case TipoControl::Texto: break;
    }
    return QStringLiteral("E") + Item;
}

const std::vector<ItemConfiguracion>& CatalogoConfiguracion() {
    // The lambda runs on the first call only; C++ initialises a function-local static once even
    // with concurrent callers, so every later call returns the same vector.
    static const std::vector<ItemConfiguracion> catalogo = [] {
        std::vector<ItemConfiguracion> todos;
        // This order fixes the catalogue's order and so the order of ItemsPagina and ItemsGrupo
        // results; it is not the page menu's order in PaginasConfiguracion.
        for (auto&& pagina : {ItemsGeneral(), ItemsCabecerasVentas(), ItemsLineasVentas(), ItemsCabecerasCompras(),
                              ItemsLineasCompras(), ItemsGeneralDocumentos(), ItemsLaboratorio(), ItemsCopiasSeguridad(),
                              ItemsProduccion(), ItemsAridos(), ItemsTextil(), ItemsTesoreria(), ItemsOtrosGeneral(),
                              ItemsPDA()})
            todos.insert(todos.end(), pagina.begin(), pagina.end());
        return todos;
    }();
    return catalogo;
}

const std::vector<PaginaConfiguracion>& PaginasConfiguracion() {
    // Standard edition, laboratory edition.
    static const std::vector<PaginaConfiguracion> paginas = {
        {"TabGeneral", "General", "General", "General", true, true},
        {"TabCabVentas", "Cabeceras de Ventas", "CabecerasVentas", "Cabeceras Ventas", true, false},
        {"TabLinVentas", "Lineas de Ventas", "LineasVentas", "Lineas Ventas", true, false},
        {"TabCabCompras", "Cabeceras Compras", "CabecerasCompras", "Cabeceras Compras", true, false},
        {"TabLinCompras", "Lineas Compras", "LineasCompras", "Lineas Compras", true, false},
        {"TabGeneralDocumentos", "GeneralDocumentos", "GeneralDocumentos", "General Documentos", true, false},
        {"TKestrima", "Kestrima", "Kestrima", "Kestrima", false, true},
        {"TabCopiasSeguridad", "Copias Seguridad", "CopiasSeguridad", "Copias Seguridad", true, true},
        {"TabProduccion", "Producción", "Produccion", "Producción", true, false},
        {"TabAridos", "Aridos", "Aridos", "Aridos", true, false},
        {"TabTextil", "Textil", "Textil", "Textil", true, false},
        {"TabArticulos", "Orden Articulos", "OrdenArticulosTactil", "Orden Articulos Táctil", true, false},
        {"", "", "FicheroInicializacion", "Fichero Inicialización", true, true},
        {"TabTesoreria", "Tesoreria", "Tesoreria", "Tesoreria", true, false},
        {"TabOtrosGeneral", "Otros General", "OtrosGeneral", "Otros General", true, false},
        {"TabPDAS", "PDA", "APDAS", "PDAs y Propagación", true, false},
    };
    return paginas;
}

// For the laboratory edition this gives "General", "Kestrima", "Copias Seguridad" and "Fichero
// Inicialización"; the standard edition gets every entry but "Kestrima", in table order.
QStringList EntradasMenu(bool laboratorio) {
    QStringList entradas;
    for (const PaginaConfiguracion& p : PaginasConfiguracion())
        if (laboratorio ? p.Laboratorio : p.Estandar) entradas << p.EntradaMenu;
    return entradas;
}

const ItemConfiguracion* BuscaItem(const QString& item) {
    // If two rows had names differing only in case, the first in catalogue order would be
    // returned.
    for (const ItemConfiguracion& i : CatalogoConfiguracion())
        if (i.Item.compare(item, Qt::CaseInsensitive) == 0) return &i;
    return nullptr;
}

std::vector<const ItemConfiguracion*> ItemsPagina(const QString& pagina) {
    std::vector<const ItemConfiguracion*> r;
    for (const ItemConfiguracion& i : CatalogoConfiguracion())
        if (i.Pagina == pagina) r.push_back(&i);
    return r;
}

std::vector<const ItemConfiguracion*> ItemsGrupo(int grupo) {
    std::vector<const ItemConfiguracion*> r;
    for (const ItemConfiguracion& i : CatalogoConfiguracion())
        if (i.Grupo == grupo) r.push_back(&i);
    return r;
}

// No frame and column -1 until marco is called, so rows added before it carry an empty frame.
FilasPagina::FilasPagina(const QString& pagina, int grupo) : pagina_(pagina), grupo_(grupo) {}

// Only rows added afterwards take the new frame; since the column defaults to -1, marco(title)
// after marco(title, 2) also resets the column.
FilasPagina& FilasPagina::marco(const QString& titulo, int columna) {
    marco_ = titulo;
    columna_ = columna;
    return *this;
}

// Affects later rows only and returns the builder, so it chains, as in grupo(2).marco(...).
FilasPagina& FilasPagina::grupo(int grupo) {
    grupo_ = grupo;
    return *this;
}

// The reference returned is to the vector's last element, and the next push_back may invalidate
// it, so callers set extra fields such as Control in the same statement.
ItemConfiguracion& FilasPagina::nueva(const QString& item, TipoControl tipo, const QString& titulo) {
    ItemConfiguracion i;
    i.Item = item;
    i.Pagina = pagina_;
    i.Grupo = grupo_;
    i.Tipo = tipo;
    i.Titulo = titulo;
    i.Marco = marco_;
    i.Columna = columna_;
    filas.push_back(i);
    return filas.back();
}

ItemConfiguracion& FilasPagina::interruptor(const QString& item, const QString& titulo) {
    return nueva(item, TipoControl::Interruptor, titulo);
}

ItemConfiguracion& FilasPagina::lista(const QString& item, const QString& titulo, const QStringList& entradas) {
    ItemConfiguracion& i = nueva(item, TipoControl::Lista, titulo);
    i.Entradas = entradas;
    return i;
}

ItemConfiguracion& FilasPagina::texto(const QString& item, const QString& titulo, const QString& picture,
                                      const QString& defecto) {
    ItemConfiguracion& i = nueva(item, TipoControl::Texto, titulo);
    i.Picture = picture;
    i.Defecto = defecto;
    return i;
}

// texto's empty default applies, so a rate with nothing stored stays empty.
ItemConfiguracion& FilasPagina::tanto(const QString& item, const QString& titulo) {
    ItemConfiguracion& i = texto(item, titulo, QStringLiteral("###,###,###.##"));
    i.Codigo = Codificacion::Tanto;
    return i;
}

}  // namespace parametros
