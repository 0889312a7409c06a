// The rules of the bill-of-materials window without its window: the lines of one product in one
// view, the checks of a component and a production line, the defaults and key of a new line, the
// copy of another product's lines, the copy and paste through the copied lines and the listing.
// Each refusal has told the user already when it returns.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

class FuenteDatos;
class IBQReportGet;
class TDMFactu;
class TDMProcesos;
class TIBDataGet;

class ReglasEscandallos {
public:
    // The views of the form (TipoEscandallo) and the languages of view 3.
    enum Vista : quint8 { Todos = 0, Materiales = 1, Operaciones = 2, Ventas = 3 };
    enum Idioma : int { Espanyol = 0, Ingles = 1, Frances = 2 };

    // The production kinds that make an article a material, an operation or a sales product.
    struct TiposPro {
        QString Material, Operacion, Ventas;
    };

    // What a component line takes from its article.
    struct Componente {
        QString Codigo, Denominacion, Producto, Tipo;
    };

    // The column order of a copied line.
    static const QStringList& CamposCopia();

    ReglasEscandallos(TDMFactu& dm, TDMProcesos& procesos, TIBDataGet& lineas);

    // The lines of the product in that view (lines whose article is gone are never shown).
    static SentenciaSQL Sentencia(const QString& producto, quint8 vista, int idioma, const TiposPro& tipos);
    // Drops what is unsaved and opens the lines; a failure is logged and leaves them closed.
    void Carga(const QString& producto, quint8 vista, int idioma, const TiposPro& tipos);

    // The product is a top-level one (its kind "Pn"); false when it is not found.
    bool EsProductoNivel(const QString& producto);

    // The article may be a component of this product: it exists with a description and is not a
    // top-level product ("Pn"), nor a product ("Si") of an ordinary product.
    std::optional<Componente> BuscaComponente(const QString& codigo, bool nivelSuperior);
    // The line takes the component's description, type (with ceramic moulds), units (0 in the
    // sales view, 1 elsewhere), visibility and invoiceable flag ("No" for a plain article).
    void RellenaComponente(const Componente& c, quint8 vista, bool moldes);
    // The production line's description; nothing when it has none.
    std::optional<QString> DenominacionLinea(qint32 codigo);

    // Defaults of a line just opened.
    void PreparaNuevaLinea();
    // Before a new line is posted: its key (or the key freed by a middle insertion when not 0),
    // the product and the language. False, with "Error Grabando Escandallos ...", without a key.
    bool PreparaGrabacion(const QString& producto, int idioma, qint32 claveLiberada);
    // A new key of the lines; nothing (logged) when the procedure fails.
    std::optional<qint32> NuevaClave();

    // The lines of origen appended to destino in their key order, all in one transaction. The
    // number copied; -1 after a failure, which is told and leaves destino as it was.
    int CopiaDe(const QString& origen, const QString& destino);

    // The rows at those bookmarks to the copied lines (emptied first), in the copy's column order.
    void Copia(const QList<int>& marcas);
    // Every copied line becomes a new line of the product under a new key, in one transaction
    // (all or none). The number pasted; -1 after a failure (told).
    int Pega(const QString& producto);

    // "LISTADO ESCANDALLOS, KITS, PAQUETES" of the loaded lines for the product's description.
    static void PreparaListado(IBQReportGet& listado, FuenteDatos& fuente, const QString& producto);

private:
    TDMFactu& dm_;
    TDMProcesos& procesos_;
    TIBDataGet& lineas_;
};
