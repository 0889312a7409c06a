// Customer print settings, special transport prices and the shell's form and menu utilities.
#pragma once

#include <QString>
#include <functional>
#include <vector>

class ModulosDatos;

class UtilidadesProcesos {
public:
    // The customer views and price tables come from the application object once they exist.
    explicit UtilidadesProcesos(ModulosDatos& Aplicacion);
    UtilidadesProcesos(const UtilidadesProcesos&) = delete;
    UtilidadesProcesos& operator=(const UtilidadesProcesos&) = delete;

    // A customer's document formats and copies from VClientes; 0 for a missing customer or an
    // empty column. Database errors reach the caller.
    qint32 SacaFormatoFactura(qint32 Cliente);
    qint32 SacaFormatoAlbaran(qint32 Cliente);
    qint32 SacaCopiasFacturas(qint32 Cliente);
    qint32 SacaCopiasAlbaranes(qint32 Cliente);

    // An open form or a main-menu item, as the shell lists them: its name and what closes the
    // form or clicks the item (the item's own click, which does nothing while it is disabled).
    struct TComponenteNombrado {
        QString Nombre;
        std::function<void()> Accion;
    };
    // The shell installs these: the forms the application owns and the main form's menu items,
    // in ownership order. Empty: there is nothing to close or click.
    std::function<std::vector<TComponenteNombrado>()> FormulariosAbiertos;
    std::function<std::vector<TComponenteNombrado>()> OpcionesMenu;
    // Closes every open form of that name, and clicks every menu item of that name (any case).
    void CierraFormulario(const QString& Nombre);
    void EjecutaOpcionMenu(const QString& Nombre);

    // The delivery of an aggregates note as the price lookup sees it.
    struct TCliente {
        qint32 Codigo = 0;        // customer number
        double Descuento = 0;     // the customer's discount, percent
        qint32 Referencia = 0;    // customer reference (job) of the delivery
        QString Trayecto;         // route
        QString TipoVehiculo;
        QString Articulo;
    };
    struct TPrecioPorte {
        double Precio = 0;
        double Descuento = 0;
        double Porte = 0;         // transport price per unit
    };
    // The special price, discount and transport price of the customer's article: the row of the
    // reference, else the customer's row with the route's transport price, else the counter-sale
    // customer's price. Errors end the search with what was found so far.
    TPrecioPorte BuscaPrecioEspecialPorte(TCliente Cliente, const QString& TipoVehiculo);

private:
    ModulosDatos& aplicacion_;
};
