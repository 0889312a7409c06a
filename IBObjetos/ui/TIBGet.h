// The typed field bound to one column of a dataset: it takes its picture, caption and checks from
// the column's declaration in the dataset, follows the keys of the typed input fields (Enter and
// '+' move on, the Up arrow goes back, Ctrl+B searches), steps the record with Ctrl+PageDown /
// Ctrl+PageUp while it is being edited, completes series codes and account codes, and checks dates
// before it writes them. It holds no SQL: the number proposed for a series comes from the screen.
#pragma once

#include <functional>

#include <QBrush>
#include <QLineEdit>
#include <QPointer>

#include "IBObjetos/core/FuncionesImpresion.h"
#include "IBObjetos/core/TIBCampoGet.h"
#include "IBObjetos/ui/EventosUI.h"

class EnlaceCampo;
class FuenteDatos;
class QLabel;

namespace fb {
class DataSet;
class Field;
}  // namespace fb

class TIBGet : public QLineEdit {
    Q_OBJECT
public:
    explicit TIBGet(QWidget* parent = nullptr);
    ~TIBGet() override;

    // The binding.
    void PonDataSource(FuenteDatos* fuente);
    FuenteDatos* DataSource() const;
    void PonDataField(const QString& campo);
    QString DataField() const;
    EnlaceCampo* Enlace() const { return enlace_; }

    // Published properties.
    TKeyPressEvent OnKeyPress;
    QString PictureString;  // edit mask of text columns; date columns set it to "##/##/##"
    QString Textant;        // the text on entry or at the last confirmation; '+' brings it back
    QString Titulo;         // caption; empty: the column's declared label
    bool TituloArriba = false;
    bool PintaTitulo = true;
    TTipoJustificado Alinear = tjIzquierda;  // alignment of the text while unfocused
    bool UltimoControl = false;
    TNotifyEvent AlBuscar;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    // After the form has set the properties: a bound field makes its caption.
    void Loaded();
    void CreaTitulo();
    void Oculta();
    QLabel* EtiquetaTitulo() const;

    // Account completion: with a '.', the part before it padded with zeros to 4 characters and
    // the part after it to 5 digits; without one, characters 1-4 and the rest to 5 digits.
    static QString CompletaCuenta(const QString& texto);
    // The number proposed when a series letter is typed alone into a series column, given by the
    // screen (the numbering service's proposal for the column). Without one the letter stays as
    // typed; when it fails the failure is shown, nothing is written and the field keeps the focus.
    std::function<QString(const QString& Serie)> PropuestaSerie;

    // What an unfocused field shows: blank for a floating-point zero, justified when spaced.
    QString TextoPintado() const;
    QString MascaraEdicion() const { return mascara_; }

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void Entrada();
    void Salida();
    bool FiltraTecla(QChar& tecla);
    void Carga();            // the column's text into the field
    void ActualizaRegistro();  // the dataset is about to post: hand over what was typed
    void Tecleado();           // the user changed the text: a browsing record goes into edit
    void AjustaSoloLectura();  // read-only while the bound column cannot be written
    void PintaSoloLectura();   // a read-only field has the button face for background
    bool EscribeCampo(const QString& texto);
    QString TextoDeCampo(bool edicion) const;
    QString TextoParaCampo(const QString& texto) const;
    TDatosCampo Declaracion() const;
    bool ColumnaNumerica() const;
    bool ColumnaReal() const;
    bool ColumnaFecha() const;  // date or timestamp column
    void RecuperaFoco();
    void PideTeclado();
    void PasoRegistro(int paso);

    EnlaceCampo* enlace_;
    QPointer<QLabel> etiqueta_;
    QString mascara_;
    bool tecleado_ = false;  // typed since the column was last loaded
    bool enSalida_ = false;
    bool recupera_ = false;  // the field takes the focus back after a refused exit
    bool autoEdicion_ = false;         // entering edit for a key: the text typed stays
    bool bloqueado_ = false;           // read-only because of the binding
    bool soloLecturaPropio_ = false;   // the form had made it read-only itself
    bool fondoGuardado_ = false;
    QBrush fondoEditable_;
};
