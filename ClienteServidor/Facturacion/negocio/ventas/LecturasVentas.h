// The one-row reads of the sales document screen's creation: each runs in a transaction of its own
// that it rolls back. A read that fails gives empty values and a warning in the log, as the screen
// opens all the same.
#pragma once

#include <QString>

namespace fb {
class Attachment;
}

// The logged user's sales series and counter account.
struct TUsuarioVentas {
    QString SerieFactura, SerieAlbaran, CtaVentas;
};

// The counter-sale series and account of a warehouse.
struct TSeriesAlmacen {
    bool Encontrado = false;  // the warehouse's row was read
    QString SerieFacturaTPV, SerieTicketTPV, CuentaTPV;
};

class LecturasVentas {
public:
    explicit LecturasVentas(fb::Attachment& base) : base_(base) {}
    // The value of a Configuracion item of a user (both compared in upper case); empty when absent.
    QString ItemConfiguracion(const QString& usuario, const QString& item);
    TUsuarioVentas Usuario(qint32 codigoUsuario);
    TSeriesAlmacen SeriesAlmacen(const QString& almacen);

private:
    fb::Attachment& base_;
};
