// The tables of the generic search: for every tab its dataset, result grid, designed columns, the
// fields its grid returns and its preparation; for every dataset its query. Each family of
// entities fills its share (masters, articles, documents, accounting and treasury, laboratory and
// production); the window reads them by name.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "ClienteServidor/Facturacion/busqueda/ConsultaBusqueda.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/TIBGridGet.h"  // TTipoEdicion

class THBUSCARGENERAL;

// A designed column: its title (empty: none), its field and its width (0: sized to its content).
struct ColumnaRejilla {
    QString Titulo;
    QString Campo;
    int Ancho = 0;
    bool Visible = true;
};

// What a double-click on the result grid does.
enum class DobleClicRejilla : quint8 {
    Intro,    // an Enter keystroke to the focused control: the same as Enter
    Devuelve, // the return itself
    Propio,   // DobleClicPropio
    Nada,     // no handler: only what the grid itself does
};

using AccionRejilla = std::function<void(THBUSCARGENERAL&, fb::DataSet&)>;
using AccionVentana = std::function<void(THBUSCARGENERAL&)>;

struct PestanaBusqueda {
    QString Pestana;   // "TClientes"
    QString Conjunto;  // "XClientes": the dataset its grid shows (and SGeneral points at)
    QString Rejilla;   // "BClientes"
    std::vector<ColumnaRejilla> Columnas;
    TTipoEdicion Edicion = tePorTabs;
    bool SoloLectura = false;
    bool RojoNegativo = false;
    // Enter on the grid: the row's values into the result fields; the window then marks the
    // choice and closes. Empty: Enter returns nothing.
    AccionRejilla Devuelve;
    DobleClicRejilla DobleClic = DobleClicRejilla::Intro;
    AccionRejilla DobleClicPropio;
    // Run once, when the tab is first made: formats, further widgets of the page.
    AccionVentana AlCrear;
    // The tab preparation, run by the activation and by the entity menu.
    AccionVentana Prepara;
};

class CatalogoBusqueda {
public:
    // The one catalogue, built from every family's tables on first use.
    static const CatalogoBusqueda& Instancia();

    void Anade(PestanaBusqueda pestana);
    void Anade(ConsultaBusqueda consulta);

    const PestanaBusqueda* Pestana(const QString& nombre) const;            // by tab name
    const PestanaBusqueda* PestanaDeRejilla(const QString& rejilla) const;  // by grid name
    const ConsultaBusqueda* Consulta(const QString& conjunto) const;        // by dataset name
    const std::vector<PestanaBusqueda>& Pestanas() const { return pestanas_; }
    const std::vector<ConsultaBusqueda>& Consultas() const { return consultas_; }

    // A builder whose run also acts on the window (cuts the search box, shows another tab, opens
    // a detail): the window's Consulta runs it in place of the dataset's table alone; it returns
    // true when it opened the dataset.
    using ConstructorPropio = std::function<bool(THBUSCARGENERAL&)>;
    void AnadePropio(const QString& conjunto, ConstructorPropio constructor) {
        propios_.emplace_back(conjunto, std::move(constructor));
    }
    const ConstructorPropio* Propio(const QString& conjunto) const {
        for (const auto& [nombre, c] : propios_)
            if (nombre.compare(conjunto, Qt::CaseInsensitive) == 0) return &c;
        return nullptr;
    }

private:
    std::vector<PestanaBusqueda> pestanas_;
    std::vector<ConsultaBusqueda> consultas_;
    std::vector<std::pair<QString, ConstructorPropio>> propios_;
};

// The families' shares of the catalogue, each in its own file.
void RegistraBusquedasMaestros(CatalogoBusqueda& c);      // customers, suppliers, accounts, code tables
void RegistraBusquedasArticulos(CatalogoBusqueda& c);     // articles, prices, sizes and colours, moulds
void RegistraBusquedasDocumentos(CatalogoBusqueda& c);    // sales and purchase documents, orders, models
void RegistraBusquedasContabilidad(CatalogoBusqueda& c);  // journal, self-employed book, treasury, concepts
void RegistraBusquedasLaboratorio(CatalogoBusqueda& c);   // laboratory and production
