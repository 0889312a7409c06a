#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"

#include <algorithm>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/ImportesValidos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace {

bool Tiene(const filas::Columnas& c, const char* nombre) {
    const QString n = QString::fromLatin1(nombre);
    return std::any_of(c.begin(), c.end(),
                       [&n](const auto& p) { return p.first.compare(n, Qt::CaseInsensitive) == 0; });
}

}  // namespace

InsercionVentas::InsercionVentas(fb::Transaction& t, Tabla tabla) : t_(t), tabla_(tabla) {}

InsercionVentas::~InsercionVentas() = default;

void InsercionVentas::Inserta(const filas::Columnas& c) {
    QStringList nombres;
    nombres.reserve(qsizetype(c.size()));
    for (const auto& [nombre, valor] : c) nombres << nombre;
    if (!s_ || nombres != nombres_) {
        QStringList parametros;
        for (const QString& n : nombres) parametros << QLatin1Char(':') + n;
        s_ = std::make_unique<fb::Statement>(t_.database(), &t_);
        const QString sql = tabla_ == Tabla::Cabeceras ? QStringLiteral("insert into CabVentas( %1 ) values( %2 )")
                                                       : QStringLiteral("insert into LinVentas( %1 ) values( %2 )");
        s_->setSql(sql.arg(nombres.join(QStringLiteral(", ")), parametros.join(QStringLiteral(", "))));
        nombres_ = std::move(nombres);
    }
    for (const auto& [nombre, valor] : c) s_->param(nombre).setValue(valor);
    s_->execQuery();
}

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
    InsercionVentas(t, InsercionVentas::Tabla::Cabeceras).Inserta(c);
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
    InsercionVentas(t, InsercionVentas::Tabla::Lineas).Inserta(c);
    return clave;
}
