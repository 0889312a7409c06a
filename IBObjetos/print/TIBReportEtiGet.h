// The label printer: a stored label design loaded into one collection of items, with the sheet
// settings (labels across and down, label line and column, paper, bar code, margin). The label
// screens fill it through the design loader and feed it one dataset, one label per row.
#pragma once

#include <QString>

#include "IBObjetos/print/TIBReportDocGet.h"

// One printed element of a label: as a document item, with its fixed text in Texto and no
// decimals of its own.
class TGetCampoEtiqueta {
public:
    quint16 Linea = 0;
    quint16 Columna = 0;
    quint16 Ancho = 0;
    QString Nombre;
    QString Texto;  // fixed text, or picture reference of a graphic
    TTipoJustificado Justificado = tjIzquierda;
    TFuenteCampo Fuente;
    QString ListaCamposEtiqueta;  // the source's field chosen in the designer
    FuenteDatos* ListaFuente = nullptr;
    QString ListaNombreFuente;
    TCoordenadas Coordenadas;
    TTipoObjeto TipoObjeto = toCampo;
    TEpsonAncho EpsonAncho = eaNormal;
    TEpsonEstilo EpsonEstilo = esNormal;

    TTipoPicture TipoPicture() const { return tipoPicture_; }
    // A numeric picture from euros to four decimals also right-justifies the item.
    void SetTipoPicture(TTipoPicture picture);

private:
    TTipoPicture tipoPicture_ = tpSinPicture;
};

class TIBReportEtiGet {
public:
    TGetCampos<TGetCampoEtiqueta> GetCamposEtiqueta;

    quint16 EtiquetaHorizontal = 1;  // labels across the sheet
    quint16 EtiquetaVertical = 1;    // labels down the sheet
    qint8 EtiquetaLinea = 0;         // text lines of one label
    qint8 EtiquetaColumna = 0;       // text columns of one label
    TPapelImpresora PapelImpresora = piA4;
    QString CodigoBarras;  // at most 255 characters
    quint16 Margen = 0;

    void SetCodigoBarras(const QString& codigo) { CodigoBarras = codigo.left(255); }
};
