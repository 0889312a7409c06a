// The call the document-making runs need beyond the screen's: the next number of a series taken inside the run's own transaction.
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/FuncionesTexto.h"

QString DocumentosVentas::TomaSiguiente(fb::Transaction& t, NumeracionSeries::Columna c, const QString& Serie,
                                        const QString& Periodo) {
    fb::Attachment& db = m_.DMFactu().DataFactu;
    const NumeracionSeries::ColumnaNumerada columna = NumeracionSeries::DeCabVentas(Periodo, c);
    const QString ultimo = NumeracionSeries::Ultimo(db, t, columna, Serie);
    return NumeracionSeries::TomaNumero(db, t, columna, FuncionesTexto::SiguienteDocumento(ultimo));
}
