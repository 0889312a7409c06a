// Reading "Ventas.Ext" into the lines of the sales document on screen.
#include "ClienteServidor/Facturacion/sales/VolcadosVentas.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <bit>
#include <stdexcept>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "ClienteServidor/Facturacion/sales/ExtrasVentasTramo.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/core/ImportesValidos.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"

namespace ventas {

namespace {

// A length-prefixed text: one byte of length, then the characters. Its capacity is the width of
// the column it goes into; a longer length means the record is not what it claims to be.
struct CampoTexto {
    int desplazamiento;
    int capacidad;
    const char* nombre;
    QString TRegistroVentasExt::*destino;
};

struct CampoReal {
    int desplazamiento;
    const char* nombre;
    double TRegistroVentasExt::*destino;
};

const CampoTexto Textos[] = {
    {3056, 4, "Fecha", &TRegistroVentasExt::Fecha},
    {3061, 10, "Albaran", &TRegistroVentasExt::Albaran},
    {3072, 20, "Articulo", &TRegistroVentasExt::Articulo},
    {3093, 60, "Denominacion", &TRegistroVentasExt::Denominacion},
    {3166, 150, "Texto", &TRegistroVentasExt::Texto},
    {3496, 2, "TipoIva", &TRegistroVentasExt::TipoIva},
    {3828, 10, "Referencia", &TRegistroVentasExt::Referencia},
};

const CampoReal Reales[] = {
    {3320, "Unidades", &TRegistroVentasExt::Unidades},
    {3400, "TotalUnidades", &TRegistroVentasExt::TotalUnidades},
    {3424, "Precio", &TRegistroVentasExt::Precio},
    {3472, "Iva", &TRegistroVentasExt::Iva},
};

double Real(const char* p) {
    // Written by a little-endian machine, whatever this one is.
    return std::bit_cast<double>(qFromLittleEndian<quint64>(p));
}

}  // namespace

QString VolcadosVentas::FicheroVentasExt() {
    return QDir(FuncionesFicheros::MisCompartidos()).filePath(QStringLiteral("Ventas.Ext"));
}

std::vector<TRegistroVentasExt> VolcadosVentas::LeeRegistros(const QByteArray& Datos) {
    if (Datos.size() % TamanoRegistro != 0)
        throw std::runtime_error(
            QStringLiteral("Ventas.Ext no tiene registros completos de %1 bytes (%2 bytes) ...")
                .arg(TamanoRegistro)
                .arg(Datos.size())
                .toStdString());
    std::vector<TRegistroVentasExt> registros;
    for (qsizetype inicio = 0; inicio < Datos.size(); inicio += TamanoRegistro) {
        const char* r = Datos.constData() + inicio;
        const qsizetype numero = inicio / TamanoRegistro + 1;
        TRegistroVentasExt reg;
        for (const CampoTexto& c : Textos) {
            const int largo = static_cast<quint8>(r[c.desplazamiento]);
            if (largo > c.capacidad)
                throw std::runtime_error(QStringLiteral("Registro %1 de Ventas.Ext erróneo: %2 de %3 caracteres ...")
                                             .arg(numero)
                                             .arg(QLatin1String(c.nombre))
                                             .arg(largo)
                                             .toStdString());
            reg.*c.destino = QString::fromLatin1(r + c.desplazamiento + 1, largo);
        }
        // Eight bytes are any double: a NaN or an infinity from the other side stops the reading.
        for (const CampoReal& c : Reales) {
            reg.*c.destino = Real(r + c.desplazamiento);
            core::CompruebaImporte(reg.*c.destino, QLatin1String(c.nombre),
                                   QStringLiteral("Registro %1 de Ventas.Ext").arg(numero));
        }
        registros.push_back(reg);
    }
    return registros;
}

std::vector<TRegistroVentasExt> VolcadosVentas::LeeFichero(const QString& Fichero) {
    QFile f(Fichero);
    if (!f.open(QIODevice::ReadOnly) && !f.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Error de Entrada/Salida en %1: %2").arg(Fichero, f.errorString()).toStdString());
    const QByteArray datos = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw std::runtime_error(
            QStringLiteral("Error de Entrada/Salida en %1: %2").arg(Fichero, f.errorString()).toStdString());
    return LeeRegistros(datos);
}

void VolcadosVentas::AnadeLineas(TDMFactu& Factu, const std::vector<TRegistroVentasExt>& Registros,
                                 const QString& Periodo) {
    if (Registros.empty()) return;
    fb::DataSet& ds = Factu.FLinVentas;
    EnTramo(ds, [&] {
        int numero = 0;
        for (const TRegistroVentasExt& r : Registros) {
            ++numero;
            // A day the period's year lacks would be stored as no date at all.
            if (!r.Fecha.trimmed().isEmpty() &&
                (!FuncionesFechas::EsFecha(r.Fecha) || FuncionesFechas::CompletaFecha(r.Fecha, Periodo).isEmpty()))
                throw fb::Error(
                    QStringLiteral("Fecha Incorrecta ...\nRegistro %1 de Ventas.Ext: %2").arg(numero).arg(r.Fecha));
            const double clave = DocumentosVentas::DelPrograma().NuevaClaveLinea();
            ds.append();
            ds.fieldByName(QStringLiteral("Primario")).setFloat(clave);
            ds.fieldByName(QStringLiteral("Periodo")).setString(Periodo);
            const std::pair<const char*, const QString*> textos[] = {
                {"Fecha", &r.Fecha},           {"Albaran", &r.Albaran}, {"Articulo", &r.Articulo},
                {"Denominacion", &r.Denominacion}, {"Texto", &r.Texto}, {"TipoIva", &r.TipoIva},
                {"Referencia", &r.Referencia}};
            for (const auto& [campo, valor] : textos) ds.fieldByName(QLatin1String(campo)).setString(*valor);
            const std::pair<const char*, double> reales[] = {
                {"Unidades", r.Unidades}, {"TotalUnidades", r.TotalUnidades}, {"Precio", r.Precio}, {"Iva", r.Iva}};
            for (const auto& [campo, valor] : reales) ds.fieldByName(QLatin1String(campo)).setFloat(valor);
            // The line takes the current header's Documento and is worked out again when posted.
            Factu.CalculaLineaVentas(ds);
            // Each amount fits on its own; what the line works out from them must fit too.
            core::CompruebaImportesFila(ds, QStringLiteral("Registro %1 de Ventas.Ext").arg(numero));
            ds.post();
        }
    });
}

}  // namespace ventas
