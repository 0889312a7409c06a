// What the counter screen reads once when it opens: its own switches (stored for "SYSDBA"), the
// till's series and account (from the user's warehouse, or from the Usuarios row of the till),
// the till customer, the first seller, the payment-method codes and the last ticket number; and
// the checks that must pass before tickets can be made.
#pragma once

#include <QString>
#include <QtGlobal>

namespace fb {
class Attachment;
}

struct TOpcionesTPV {
    QString TarifaTPV, CocinaTPV, DescuentoTPV, ParadaTPV, FuerzaImpresionTPV, NoImprimeTicketTPV,
        TicketComprimidoTPV, NoImpresoraTicketTPV, CortePapelTPV, SinCambioTPV, PantallaDescuentoTPV,
        ComensalesTPV, BasculaTPV;
    int TarifaActiva = 0;
    int CopiasTicket = 1;  // 0 or missing is one copy
};

// What the screen starts from: the company options it needs.
struct TEntradaMostrador {
    QString Periodo;
    int NumeroAlmacenes = 0;
    QString AlmacenUsuario;
    int CajaUsuario = 0;
    QString SerieTPVFraCV, SerieTPVCV, CtaTpvCV;  // as loaded; the till's own replace them
    bool EdicionCompleta = false;                 // the laboratory edition keeps its sellers as "Operarios"
};

// Where the till's series and customer account were read from, so that a refusal names the place
// the user sets them.
enum class OrigenMostrador {
    Empresa,  // the company's items of "Configuración" (series: or the logged user's card)
    Almacen,  // the row of the user's warehouse in "Almacenes"
    Usuario   // the card of the user whose code is the till number (account only)
};

struct TConfiguracionMostrador {
    TOpcionesTPV Opciones;
    QString SerieFactura, SerieTicket, SerieAbono, CtaTpv, CtaVentasUsuario;
    OrigenMostrador OrigenSeries = OrigenMostrador::Empresa;
    OrigenMostrador OrigenCuenta = OrigenMostrador::Empresa;
    QString Almacen;  // the warehouse read, when one was
    int Caja = 0;     // the till, whose user card may hold the account
    bool ExisteClienteMostrador = false;
    bool EdicionCompleta = false;
    qint32 CodigoClienteMostrador = 0;
    QString NombreClienteMostrador;
    qint32 FormaPagoMostrador = 0;
    qint32 VendedorTicket = 0;
    int NumeroVendedores = 0;
    QString UltimoTicket;
    qint32 FormaPagoEfectivo = 0, FormaPagoTarjeta = 0, FormaPagoTalon = 0, FormaPagoVale = 0,
           FormaPagoInvitacion = 0;
    QString ControlCamarero, FamiliaCombinados;

    bool Si(const QString& valor) const { return valor == QLatin1String("Si"); }
};

namespace ConfiguracionMostrador {

// Every read of the screen's opening, in its order. A failed read throws.
TConfiguracionMostrador Lee(fb::Attachment& db, const TEntradaMostrador& e);
TOpcionesTPV LeeOpciones(fb::Attachment& db);

// The first reason why no ticket can be made, as the screen tells it, followed on a second line by
// the window and field where the missing item is kept; empty when tickets can be made.
QString CompruebaConfiguracion(const TConfiguracionMostrador& c);

}  // namespace ConfiguracionMostrador
