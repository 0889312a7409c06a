// The typed input field: a single-line edit driven by a picture (mask, key filter, normalisation
// on exit, range defaults), with its caption label, focus colours and keyboard navigation.
// TIBEditGet and TEdit2011 are thin classes over it that differ only in the options below.
#pragma once

#include "IBObjetos/ui/CampoTecleadoTipos.h"
#include "IBObjetos/ui/EventosUI.h"

#include <QColor>
#include <QIcon>
#include <QLineEdit>
#include <QPointer>

#include <QLabel>

class CampoTecleado : public QLineEdit {
    Q_OBJECT
public:
    // What tells the twins apart.
    struct Opciones {
        bool PermiteBlanco = false;          // default of the property
        bool RequeridoRetieneFoco = false;   // an empty field without PermiteBlanco keeps the focus
        bool PuntoDecimalDirecto = false;    // '.' becomes ',' at once in every amount picture
        bool FechaCorta = false;             // tpFecha6 accepts day and month, completed with the year
        bool TeclasPagina = false;           // Ctrl+PageDown/PageUp turn the tab sheet's page
        QString MensajeFecha;                // text of the invalid-date warning
        QString* PalabraArrastrada = nullptr;  // carried word of the spaced mode, shared by a kind
    };

    CampoTecleado(const Opciones& opciones, QWidget* parent);
    ~CampoTecleado() override;

    // Properties; set them and then call Loaded() (or CambiaPicture) to apply the picture table
    // and build the caption label.
    QString Picture;
    bool AutoSelect = true;
    TTipoJustificado Alinear = tjIzquierda;
    TTipoDato TipoDato = tdAlfaNumerico;
    TTipoPicture TipoPicture = tpSinPicture;
    TTipoPeticion TipoPeticion = tpSinPeticion;
    QString Etiqueta;
    bool TituloArriba = false;
    bool UltimoControl = false;  // stored only
    bool PermiteBlanco = false;
    QColor ColorFoco;    // background with the focus; the base colour at creation
    QColor ColorNoFoco;  // and without it
    bool RecibeALT = false;  // read by the shell only
    QIcon ICono;             // drawn 16 x 16 at the left while unfocused; null: none

    // Events (fired only when assigned).
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TNotifyEvent AlBuscar;
    TNotifyEvent OnClick;

    // Applies the picture table (mask, kind, alignment) and builds the caption label.
    void Loaded();
    // Normalises the text by picture; returns the new text (the formatted date for dates).
    QString FormateaTexto();
    // The number the text shows; 0 when empty or unreadable.
    double Valor() const;
    // Writes a number, formatted by the picture; 0 leaves a numeric field empty.
    void PonValor(double valor);

    // The caption label (null when Etiqueta is blank).
    void CreaEtiqueta();
    QLabel* EtiquetaControl() const { return etiqueta_; }

    // The text the field had on entry or last confirmation ('+' and the Up arrow bring it back).
    QString TextoEntrada() const { return textoEntrada_; }
    // Decimals of the picture's mask (characters after its '.').
    int Decimales() const;
    // Date check of the date pictures, as Enter runs it: may fill range defaults, fire AlBuscar
    // or show the warning. True when the date is acceptable.
    bool ValidaFecha();

protected:
    // The per-picture exit step (defaults of range fields, normalisation, date check).
    void PasoSalida();

    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QChar FiltraTecla(QChar tecla);
    QChar FiltraTeclaNumerica(QChar tecla);  // the filter of a numeric field
    void TeclaPulsada(QChar& tecla);  // KeyPress of the field
    void Entrada();
    void Salida();
    void Confirma();  // Enter: keep the text as the entry text and move on
    bool EsMascaraFecha(const QString& mascara) const;
    bool EsPictureFecha() const;
    bool FechaValida(const QString& digitos) const;
    bool Desborda(QChar tecla);  // spaced mode overflow
    void PonColor(const QColor& color);
    QString TextoVisible() const;

    Opciones opciones_;
    QString mascara_;       // working copy of Picture
    QString textoEntrada_;
    bool tecleado_ = false;
    bool dentro_ = false;
    QPointer<QLabel> etiqueta_;
};
