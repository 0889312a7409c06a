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
};

struct TConfiguracionMostrador {
    TOpcionesTPV Opciones;
    QString SerieFactura, SerieTicket, SerieAbono, CtaTpv, CtaVentasUsuario;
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

// The first reason why no ticket can be made, as the screen tells it; empty when they can.
QString CompruebaConfiguracion(const TConfiguracionMostrador& c);

}  // namespace ConfiguracionMostrador
