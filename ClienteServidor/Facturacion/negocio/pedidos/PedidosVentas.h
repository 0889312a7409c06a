// The sales orders service: orders, quotes, offers, models, proformas and reservations on
// CabPedidosVentas and LinPedidosVentas. Every writer of those tables (the order screen, its line
// tools, the serving and development runs, tests) goes through it, so that keys, numbers and rows
// are taken one way. Order numbers run over all periods, each column a series of its own, taken
// under the series' lock of NumeracionSeries.
//
// Two ways in: the screen's, which keeps its datasets bound to the grids and hands them over to be
// saved (the work in the dataset's own transaction, committed retaining, or undone and thrown with
// what was typed left in the dataset); and the runs', which pass plain rows and their transaction.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/FilasTabla.h"
#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/ComponentesPedidos.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/NumerosPedido.h"
#include "ClienteServidor/Facturacion/negocio/ventas/NumeracionSeries.h"

class ModulosDatos;
namespace fb {
class DataSet;
class Transaction;
}  // namespace fb

class PedidosVentas : public negocio::ServicioModulos<PedidosVentas> {
public:
    using ServicioModulos::ServicioModulos;
    // DelPrograma under the name the order screens use.
    static PedidosVentas DeModulos() { return DelPrograma(); }

    // ---- Numbers
    // The column as NumeracionSeries numbers it: class "PE" orders, "PS" quotes, "MO" models, "OR"
    // repair and production orders, "PF" proformas, "RE" reservations, over all periods.
    static NumeracionSeries::ColumnaNumerada Numerada(TNumeroPedido c);
    // The number after the series' highest ("A00001" for a new series): only a proposal to show.
    // A used-up series throws FuncionesTexto::ErrorSerieAgotada; a failed read throws.
    QString ProponeNumero(TNumeroPedido c, const QString& Serie);
    // Whether a header has the number. A failed read throws.
    bool ExisteNumero(TNumeroPedido c, const QString& Numero);
    // The first number from Numero on that no header has and no other workstation is storing now,
    // registered in t (its end decides).
    QString TomaNumero(fb::Transaction& t, TNumeroPedido c, const QString& Numero);
    // Every number the header carries, the next free one of its series when it is taken; empty
    // numbers stay empty.
    void TomaNumerosLibres(fb::Transaction& t, TNumerosPedido& n);
    // The numbers of an edited header that differ from those it had, each registered as it is
    // (not moved on). The column whose number is taken, when one is; the numbers registered before
    // it stay in t, whose end decides.
    std::optional<TNumeroPedido> RegistraCambiados(fb::Transaction& t, const TNumerosPedido& Antes,
                                                   const TNumerosPedido& Ahora);

    // ---- Keys from the key procedures, in t.
    double NuevaClaveCabecera(fb::Transaction& t);
    double NuevaClaveLinea(fb::Transaction& t);
    // The same in a transaction of its own.
    double NuevaClaveLinea();
    // A line's drawings (Graficos of kind Tipo) moved from key text Origen to Destino, in the
    // caller's transaction: the lines' own, so that a failed renumbering undoes the move too.
    static void MueveGraficosLinea(fb::Transaction& t, const QString& Tipo, const QString& Origen,
                                   const QString& Destino);
    // The same in the lines dataset's transaction; nothing while it has none.
    static void MueveGraficosLinea(fb::DataSet& lineas, const QString& Tipo, const QString& Origen,
                                   const QString& Destino);

    // ---- The screen's datasets
    // The header dataset in insert: its key and free numbers taken and the row posted, all in the
    // dataset's transaction, committed retaining. A model belongs to no customer and is kept under
    // CuentaModelo. A failure undoes only this save and is thrown, the dataset left in insert with
    // its key, customer and numbers as typed.
    void GrabaCabeceraNueva(fb::DataSet& cabecera, const QString& CuentaModelo);
    // The header in edit: the numbers changed since Antes are registered as they are and the row is
    // posted (again while another workstation holds it). The column whose number another header
    // has or is storing, nothing written; nothing when saved. A failure is thrown with nothing
    // written.
    std::optional<TNumeroPedido> GrabaCabeceraEditada(fb::DataSet& cabecera, const TNumerosPedido& Antes);
    // The current line of the lines dataset, in insert or edit, posted and committed retaining; a
    // new line takes Clave (a key reserved for a line between two) or a new key. A failure rolls
    // the transaction's pending work back and is thrown, the line left as typed.
    void GrabaLinea(fb::DataSet& lineas, double Clave = 0);
    // The current line edited by `cambia`, posted and committed retaining; a failure cancels the
    // edit, rolls back and is thrown.
    void CambiaLinea(fb::DataSet& lineas, const std::function<void(fb::DataSet&)>& cambia);
    // Work over many lines of the dataset in its transaction, all or none; the dataset is read
    // again afterwards, on the line `primario` when it is still there (0: the last line). Errors
    // pass on, with nothing kept.
    void CambiaLineas(fb::DataSet& lineas, const std::function<void(fb::Transaction&)>& trabajo,
                      double primario = 0);
    // What the screens' work over the lines may do inside the lines' transaction: new keys, the
    // header's columns and the reads of articles and bills of materials. The screen never holds
    // the transaction itself.
    class TrabajoLineas {
    public:
        double NuevaClaveLinea();
        void ActualizaCabecera(double Documento, const filas::Columnas& c);
        std::optional<ComponentesPedidos::TArticulo> LeeArticulo(const QString& Articulo);
        std::vector<ComponentesPedidos::TComponente> Componentes(const QString& Producto, const QString& Periodo,
                                                                 const ComponentesPedidos::TFiltro& f = {});
        QString TipoIvaCliente(qint32 Codigo);
        // The current line of the lines dataset, appended or edited, posted in the transaction.
        void GuardaLinea();

    private:
        friend class PedidosVentas;
        TrabajoLineas(PedidosVentas& s, fb::Transaction& t, fb::DataSet& l) : s_(s), t_(t), l_(l) {}
        PedidosVentas& s_;
        fb::Transaction& t_;
        fb::DataSet& l_;
    };
    // CambiaLineas for the screens' work.
    void CambiaLineas(fb::DataSet& lineas, const std::function<void(TrabajoLineas&)>& trabajo, double primario = 0);
    // New lines appended to the lines dataset, each given a new key, filled by `rellena` (with its
    // index) and posted; committed retaining all together. A failure cancels the line being typed,
    // rolls the transaction's pending work back and is thrown.
    void AnadeLineas(fb::DataSet& lineas, int Cuantas, const std::function<void(fb::DataSet&, int)>& rellena);
    // The stored header edited by `cambia` and posted (again while another workstation holds the
    // row), committed retaining; a failure cancels the edit, rolls back and is thrown.
    void CambiaCabecera(fb::DataSet& cabecera, const std::function<void(fb::DataSet&)>& cambia);
    // Lines the grid deleted, committed retaining.
    void ConfirmaBorrado(fb::DataSet& lineas);
    // What the lines dataset has pending, undone: the edit cancelled and its transaction rolled back
    // retaining.
    void DeshazLineas(fb::DataSet& lineas);

    // ---- Plain rows
    // A whole order: the header's named columns (without Documento) and its lines'.
    struct TPedido {
        filas::Columnas Cabecera;
        std::vector<filas::Columnas> Lineas;
    };
    // What a save gave the order: its key and the numbers it was stored with.
    struct TGrabado {
        double Documento = 0;
        TNumerosPedido Numeros;
    };
    // Header and lines inserted in t: the header's key drawn, each number it carries taken (the next
    // free one when it is taken; a series alone, the one after its highest), each line with a new key (unless it has "Primario") and the
    // header's Documento. p is left as given.
    TGrabado Inserta(fb::Transaction& t, const TPedido& p);
    // The same in a transaction of its own: committed whole or not at all (thrown).
    TGrabado Graba(const TPedido& p);
    // Named columns of a stored header set in t.
    void ActualizaCabecera(fb::Transaction& t, double Documento, const filas::Columnas& c);
    // The budget-item lines of the order numbered 1, 2, ... in VariosA by key, VariosA emptied on
    // the other lines; in a transaction of its own, all or nothing.
    void NumeraPartidas(double Documento);

    // ---- Reads
    // A model's header (by its number) with its texts and every column of its lines in key order;
    // nothing when no header has the model number. A failed read throws.
    struct TModelo {
        double Documento = 0;
        QStringList Textos;  // Texto1 to Texto3
        std::vector<filas::Columnas> Lineas;
    };
    std::optional<TModelo> LeeModelo(const QString& Modelo);
    // The lines a new repair order starts with: each clock-in article (family "Fichar") with no
    // units, followed by its bill of materials. A failed read throws.
    struct TLineaReparacion {
        QString Articulo, Denominacion;
        double Unidades = 0;
    };
    std::vector<TLineaReparacion> LineasReparacion();
};
