/*
 * Reads, stores and deletes an article's picture through the process data module's picture
 * routines, always under the type Tipo and the article code. A store first checks that the file
 * decodes as an image. A picture built in memory is written as a JPEG to the temporary folder and
 * stored from that file. A failed store or delete tells the user by message and returns false,
 * while Lee fails silently with a null image.
 */
#include "ClienteServidor/Facturacion/masters/FotoArticulo.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TGrafico.h"
#include "ClienteServidor/Facturacion/masters/RegistroMaestros.h"
#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/core/ServicioMensajes.h"

namespace FotoArticulo {

const QString Tipo = QStringLiteral("FotoArtic");

QImage Lee(const QString& codigo) {
    // A blank or all-space code gives a null image without a query.
    if (codigo.trimmed().isEmpty()) return {};
    std::unique_ptr<TGrafico> grafico;
    QString tipo, fichero;
    if (!DMProcesos().LeeGrafico(Tipo, codigo, grafico, tipo, fichero) || !grafico) return {};
    // The image is returned by value, so it outlives the TGrafico that the unique_ptr frees on
    // return.
    return grafico->Imagen;
}

bool GrabaFichero(const QString& codigo, const QString& fichero) {
    // Only pictures go in: anything else would be stored and never shown.
    if (QImageReader(fichero).read().isNull()) {
        qCWarning(lcMaestros) << "La imagen" << fichero << "no se puede leer";
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Imagen no Válida ...\n") + fichero);
        return false;
    }
    // The store is told the file's path; the file is read once more there, after the check above.
    if (DMProcesos().GrabaGrafico(Tipo, codigo, true, fichero)) return true;
    core::mensaje(core::TipoMensaje::Error, QStringLiteral("Error Grabando Fotografía ..."));
    return false;
}

bool GrabaImagen(const QString& codigo, const QImage& imagen) {
    const QString carpeta = FuncionesFicheros::TemporalDalmuro();
    QDir().mkpath(carpeta);
    // The name is fixed, so each call overwrites the previous temporary picture.
    const QString fichero = carpeta + QStringLiteral("Temporal.jpg");
    if (!imagen.save(fichero, "JPG")) {
        qCWarning(lcMaestros) << "No se pudo escribir" << fichero;
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Error Grabando Fotografía ..."));
        return false;
    }
    return GrabaFichero(codigo, fichero);
}

bool Borra(const QString& codigo) {
    if (DMProcesos().BorraGrafico(Tipo, codigo)) return true;
    core::mensaje(core::TipoMensaje::Error, QStringLiteral("Error Borrando Fotografía ..."));
    return false;
}

QImage Muestra(const QColor& color) {
    // RGB32 has no alpha channel, so the swatch is opaque whatever the colour's alpha.
    QImage imagen(100, 100, QImage::Format_RGB32);
    imagen.fill(color);
    return imagen;
}

}  // namespace FotoArticulo
