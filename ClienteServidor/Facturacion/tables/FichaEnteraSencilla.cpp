#include "ClienteServidor/Facturacion/tables/FichaEnteraSencilla.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMDCalidad.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProdu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"

FichaEnteraSencilla::Descripcion FichaEnteraSencilla::De(Clase clase) {
    switch (clase) {
        case Clase::GastosAutonomos:
            return {DMConta().FGastosAutonomos,
                    "HGASTOSAUTONOMOS",
                    Describe("Gastos", "CodigoGasto", "Código Gasto ya Existe ...", "Nombre Gasto InCorrecto ...",
                             "Código Gasto InCorrecto ..."),
                    "Gastos Autónomos",
                    {{"ECodigoGasto", "CodigoGasto", "Código", 90},
                     {"EDenominacion", "Denominacion", "Denominación"},
                     {"EInmovilizado", "Inmovilizado", "Inmovilizado", 60}}};
        case Clase::LineasProduccion:
            return {DMProdu().FLineasPro,
                    "HLINEASPRODUCCION",
                    Describe("LineasPro", "CodigoLinea", "Código Linea ya Existe ...", "Nombre Linea InCorrecto ...",
                             "Código Linea InCorrecto ..."),
                    "Lineas Producción",
                    {{"ECodigo", "CodigoLinea", "Código", 90},
                     {"EDenominacion", "Denominacion", "Denominación"},
                     {"ESala", "Sala", "Sala", 90},
                     {"EVisible", "Visible", "Visible", 60}}};
        case Clase::MaquinasProduccion:
            return {DMProdu().FMaquinasPro,
                    "HMAQUINASPRODUCCION",
                    Describe("MaquinasPro", "CodigoMaquina", "Código Maquina ya Existe ...",
                             "Nombre Maquina InCorrecto ...", "Código Maquina InCorrecto ..."),
                    "Maquinas Producción",
                    {{"ECodigo", "CodigoMaquina", "Código", 90},
                     {"EDenominacion", "Denominacion", "Denominación"},
                     {"ELineaPro", "LineaPro", "Linea", 90},
                     {"EAmortizacionHora", "AmortizacionHora", "Amortiz. Hora", 120},
                     {"EVisible", "Visible", "Visible", 60}}};
        case Clase::TipoIncidencia:
            return {DMDCalidad().FTipoIncidencia,
                    "HTIPOINCIDENCIA",
                    Describe("TipoIncidencia", "CodigoTipoIncidencia", "Código Tipo Incidencia ya Existe ...",
                             "Nombre Tipo Incidencia InCorrecto ...", "Código Tipo Incidencia InCorrecto ...", {},
                             [] { return DMDCalidad().UltimoTipoIncidencia(); }),
                    "Tipo Incidencia",
                    {{"ECodigo", "CodigoTipoIncidencia", "Código", 90},
                     {"EDenominacion", "Denominacion", "Denominación"}}};
        case Clase::AreaIncidencia:
            return {DMDCalidad().FAreaIncidencia,
                    "HAREAINCIDENCIA",
                    Describe("AreaIncidencia", "CodigoAreaIncidencia", "Código Area Incidencia ya Existe ...",
                             "Nombre Area Incidencia InCorrecto ...", "Código Area Incidencia InCorrecto ...", {},
                             [] { return DMDCalidad().UltimaAreaIncidencia(); }),
                    "Area Incidencia",
                    {{"ECodigo", "CodigoAreaIncidencia", "Código", 90},
                     {"EDenominacion", "Denominacion", "Denominación"}}};
        case Clase::CentroCoste: break;
    }
    return {DMTablas().FCentrosCoste,
            "HCENTROCOSTE",
            Describe(
                "CentrosCoste", "CodigoCentrosCoste", "Centro Coste ya Existe ...",
                "Nombre Centro Coste InCorrecto ...", "Código Centro Coste InCorrecto ...",
                [](qint32 n) { return DMFactu().ExisteCentroCoste(n); },
                [] { return DMFactu().GeneraCodigoCentroCoste(); }),
            "Centro Coste",
            {{"ECodigo", "CodigoCentrosCoste", "Código", 90}, {"EDenominacion", "Denominacion", "Denominación"}}};
}

FichaEnteraSencilla::FichaEnteraSencilla(Clase clase, QWidget* parent) : FichaEnteraSencilla(clase, De(clase), parent) {}

FichaEnteraSencilla::FichaEnteraSencilla(Clase clase, const Descripcion& d, QWidget* parent)
    : FichaCodigoEntero(d.conjunto, QString::fromLatin1(d.objeto), d.tabla, parent), clase_(clase) {
    MontaSencilla(QString::fromUtf8(d.titulo), d.campos);
}

void FichaEnteraSencilla::Grabado(const QString& codigo) {
    if (clase_ == Clase::GastosAutonomos)
        DMConta().GastoBusqueda = codigo.toInt();
    else
        DMFactu().EnteroBusqueda = codigo.toInt();
}
