#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"

#include <algorithm>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/ImportesValidos.h"

namespace {

bool Tiene(const filas::Columnas& c, const char* nombre) {
    const QString n = QString::fromLatin1(nombre);
    return std::any_of(c.begin(), c.end(),
                       [&n](const auto& p) { return p.first.compare(n, Qt::CaseInsensitive) == 0; });
}

}  // namespace

QString DocumentosVentas::ProponeNumero(NumeracionSeries::Columna c, const QString& Serie, const QString& Periodo) {
    return NumeracionSeries::Propuesta(m_.DMFactu().DataFactu, NumeracionSeries::DeCabVentas(Periodo, c), Serie);
}

QString DocumentosVentas::TomaNumero(fb::Transaction& t, NumeracionSeries::Columna c, const QString& Numero,
                                     const QString& Periodo) {
    return NumeracionSeries::TomaNumero(m_.DMFactu().DataFactu, t, Periodo, c, Numero);
}

double DocumentosVentas::NuevaClaveCabecera(fb::Transaction& t) {
    return filas::NuevaClave(t, m_.DMProcesos().SPNuevaCabeceraVentas);
}

double DocumentosVentas::NuevaClaveLinea(fb::Transaction& t) {
    return filas::NuevaClave(t, m_.DMProcesos().SPNuevaLineaVentas);
}

double DocumentosVentas::InsertaCabecera(fb::Transaction& t, filas::Columnas c) {
    core::CompruebaImportesColumnas(c, QStringLiteral("Cabecera"));
    double clave = 0;
    if (!Tiene(c, "Documento")) {
        clave = NuevaClaveCabecera(t);
        c.emplace_back(QStringLiteral("Documento"), fb::Value(clave));
    } else {
        for (const auto& [n, v] : c)
            if (n.compare(QLatin1String("Documento"), Qt::CaseInsensitive) == 0) clave = v.asDouble();
    }
    filas::Inserta(t, QStringLiteral("CabVentas"), c);
    return clave;
}

double DocumentosVentas::InsertaLinea(fb::Transaction& t, filas::Columnas c) {
    core::CompruebaImportesColumnas(c, QStringLiteral("Línea"));
    double clave = 0;
    if (!Tiene(c, "Primario")) {
        clave = NuevaClaveLinea(t);
        c.emplace_back(QStringLiteral("Primario"), fb::Value(clave));
    } else {
        for (const auto& [n, v] : c)
            if (n.compare(QLatin1String("Primario"), Qt::CaseInsensitive) == 0) clave = v.asDouble();
    }
    filas::Inserta(t, QStringLiteral("LinVentas"), c);
    return clave;
}
