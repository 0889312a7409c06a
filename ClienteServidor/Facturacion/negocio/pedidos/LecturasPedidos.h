// What the sales order screens look up while an order is typed, served or printed: the header's
// codes, customer, reference and vehicle, the line's article, rates and special prices, the
// production lines and machines, the lists of the serving window and the order's own sums. Each
// read runs in a transaction of its own that only reads (rolled back); "absent" only when the row
// is absent, a failed read throws. The one write, a customer's special price, commits its own.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "IBObjetos/db/Value.h"

namespace fb {
class Attachment;
}

namespace pedidos {

// A customer as the order header's load reads it from VClientes.
struct TClientePedido {
    QString Cuenta, Denominacion;
    qint32 FormaPago = 0, Representante = 0, ZonaVenta = 0, Divisa = 0, AgenciaTTe = 0;
    double DtoProntoPago = 0, DtoComercial = 0;
    QString Tarifa;
    // Invoice, order, quote, proforma, loading note, delivery note.
    int Formatos[6] = {0, 0, 0, 0, 0, 0};
    int Idioma = 0;
    QString VerObservaciones, Obs1, Obs2, Obs3, Obs4;
};

struct TReferenciaPedido {
    qint32 Codigo = 0;
    qint32 FormaPago = 0;
};

struct TVehiculoPedido {
    qint32 Cliente = 0;
    QString Matricula;
};

// The article as an order line reads it: its own columns, the period's stock row (joined loosely)
// and, with several warehouses, the warehouse's minimum and stock.
struct TArticuloLeidoPedido {
    QString Codigo;
    QString Denominacion, DenIngles, DenFrances;  // as stored, not trimmed
    double Tarifas[9] = {};
    double Dtos[9] = {};
    double Canon = 0;
    QString Retencion;
    double Iva = 0;
    QString NombreUnidades;
    double CajasPalet = 0, Peso = 0, PiezasCaja = 0, PiezasMetro = 0, MetrosCaja = 0;
    double Minimos = 0, Actuales = 0;
    QString Producto;
    double PrecioUltimaC = 0;
    qint32 Proveedor1 = 0;
    QString TipoPro, Stock;
    double PendientesServir = 0, PendientesRecibir = 0;
};

struct TPrecioEspecialPedido {
    double Precio = 0, Descuento = 0;
};

// Rate n of an article: Tarifa<n>, Dto<n> and its VAT rate as text.
struct TTarifaPedido {
    double Precio = 0, Dto = 0;
    QString Iva;
};

struct TCodigoNombre {
    QString Codigo, Denominacion;
};

// The code tables the serving window lists.
enum class TListaPedido { FormasPago, Representantes, CentrosCoste, AgenciasTTe, ZonasVenta };

enum class TTablaProduccionPedido { Linea, Maquina };

class LecturasPedidos {
public:
    explicit LecturasPedidos(fb::Attachment& db) : db_(db) {}

    // ---- Header
    // Whether the code is in the table of the header's coded column (ALMACEN, FORMAPAGO,
    // REPRESENTANTE, COLABORADOR, CENTROCOSTE, ZONAVENTA, AGENCIATTE, DIVISA, FORMATO); a text code
    // longer than the column is not there. std::invalid_argument for any other column.
    bool ExisteCodigoCabecera(const QString& Columna, const fb::Value& Codigo);
    static bool EsColumnaCodigo(const QString& Columna);
    std::optional<TReferenciaPedido> LeeReferenciaCliente(qint32 Codigo);
    std::optional<TVehiculoPedido> LeeVehiculo(qint32 Flota);
    std::optional<TClientePedido> LeeCliente(qint32 Codigo);
    // The customer's risk; 0 without a customer or a risk.
    double RiesgoCliente(qint32 Codigo);

    // ---- Lines
    bool ExisteProveedor(qint32 Codigo);
    // The article whose code, bar code or reference is the typed text (trimmed), in that order;
    // the text as given when none is.
    QString ResuelveCodigoArticulo(const QString& Codigo);
    // The first article from the code on, by code; its name cut to 50.
    std::optional<TCodigoNombre> PrimerArticuloDesde(const QString& Codigo);
    bool ExisteProduccion(TTablaProduccionPedido Tabla, int Codigo);
    // By code or either bar code, with the stock of the period (and of the warehouse, with several).
    std::optional<TArticuloLeidoPedido> LeeArticulo(const QString& Codigo, const QString& Periodo, int NumeroAlmacenes,
                                                    qint32 Almacen);
    // The customer's special price of the article, narrowed by reference and vehicle when given.
    std::optional<TPrecioEspecialPedido> LeePrecioEspecial(qint32 Cliente, const QString& Articulo,
                                                           std::optional<qint32> Referencia,
                                                           std::optional<qint32> Vehiculo);
    // Rate n (1 to 8) of the article; std::invalid_argument for any other n.
    std::optional<TTarifaPedido> LeeTarifa(const QString& Articulo, int n);
    // The customer's special price of the article stored, unless it has one already.
    void GuardaPrecioEspecial(qint32 Cliente, const QString& Articulo, double Precio, double Descuento);

    // ---- The order
    // What its lines asked the suppliers for, in all.
    double PedidasProveedor(double Documento);
    struct TUnidades {
        double Servidas = 0, Unidades = 0;
    };
    TUnidades UnidadesPedido(double Documento);
    // Code and name of each row of the table, in the server's order.
    std::vector<TCodigoNombre> Lista(TListaPedido Tabla);

private:
    fb::Attachment& db_;
};

}  // namespace pedidos
