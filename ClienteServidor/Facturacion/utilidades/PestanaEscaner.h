// One picture or attached file per key of table Graficos: scanned, loaded, stored, deleted; and
// the point clicked on the picture kept as the payroll picture's print position.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QLabel>
#include <functional>

#include "ClienteServidor/Facturacion/utilidades/PestanaVarios.h"
#include "ClienteServidor/Facturacion/utilidades/TScanImage.h"

class QScrollArea;
class TIBBoton;
class TIBEditGet;

// The picture: shown at its own size from the top left, so a point on it is a pixel of it.
class ImagenEscaner : public QLabel {
    Q_OBJECT
public:
    explicit ImagenEscaner(QWidget* parent = nullptr);
signals:
    void Pulsada(QPoint Posicion);

protected:
    void mousePressEvent(QMouseEvent* Evento) override;
};

class PestanaEscaner : public PestanaVarios {
    Q_OBJECT
public:
    explicit PestanaEscaner(THVARIOSFACTURACION& Forma);

    TIBEditGet* ETipoGrafico = nullptr;
    TIBEditGet* EDescripcionGrafico = nullptr;
    QScrollArea* SBEscaner = nullptr;
    ImagenEscaner* IEscaner = nullptr;
    TIBEditGet* EFichero = nullptr;
    TIBBoton* BSeleccionarFuente = nullptr;
    TIBBoton* BEscanear = nullptr;
    TIBBoton* BBuscarImagen = nullptr;
    TIBBoton* BBuscarFichero = nullptr;
    TIBBoton* BGrabar = nullptr;
    TIBBoton* BBorrar = nullptr;

    TScanImage Escaner;
    // The picture dialog's filter, in the system's "Text|mask|Text|mask" form.
    QString FiltroImagen;

    // The file chosen in a dialog (filter in the system's form); empty when cancelled. Tests
    // put their own.
    std::function<QString(const QString& Filtro)> EligeImagen;
    std::function<QString(const QString& Filtro)> EligeFichero;
    // Opens a file with its program and waits.
    std::function<bool(const QString& Fichero)> AbreFichero;

    // The opener's preset: the filter of the kind, the key, and what is stored under it.
    void Prepara(const QString& TipoGrafico, const QString& Descripcion);
    void CargaImagen();

    // What the picture holds: the image, its bytes and their format ("JPG", "BMP", "PNG").
    bool TieneImagen() const { return !imagen_.isNull(); }
    const QImage& Imagen() const { return imagen_; }
    void PonImagen(const QImage& Imagen, const QByteArray& Datos, const QString& Formato);
    void VaciaImagen();

    // The buttons.
    void SeleccionarFuenteClick();
    void EscanearClick();
    void BuscarImagenClick();
    void BuscarFicheroClick();
    void GrabarClick();
    void BorrarClick();
    // Mouse down on the picture at that pixel.
    void ImagenPulsada(QPoint Posicion);
    // Double click on the file name.
    void AbreFicheroAdjunto();

    // The file the name field stands for: a bare name is the copy in the temporary folder.
    static QString RutaFichero(const QString& Nombre);
    // "Text|mask|Text|mask" as the file dialog's filters.
    static QStringList FiltrosDialogo(const QString& Filtro);

protected:
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;

private:
    void CreaControles();
    // Stores the key's item; false, with the error shown, when it could not be stored.
    bool Graba();
    bool ClaveCompleta() const;
    void HabilitaBotones(bool Si);

    QImage imagen_;
    QByteArray datos_;
    QString formato_;
};
