// "Fuentes para Matriciales": the character width and style a placed field or text takes on a
// dot-matrix printer. Reached from the "Font" button of the field and text dialogs; it edits the
// object in place on "Grabar". Also which font choice a paper gets.
#pragma once

#include <QDialog>

#include "IBObjetos/core/FuncionesImpresion.h"  // TPapelImpresora

class QCheckBox;
class QComboBox;
class QPushButton;
class TIBObjetoDisenos;

// What the "Font" button of the field and text dialogs opens for a paper: the font dialog of the
// printer for the Windows-printer papers, this dialog for the dot-matrix papers, nothing for
// "Custom".
enum class GrupoFuentes { Windows, Matricial, Ninguno };
GrupoFuentes GrupoFuentesPapel(TPapelImpresora papel);

class THFUENTESMATRICIALES : public QDialog {
    Q_OBJECT
public:
    THFUENTESMATRICIALES(TIBObjetoDisenos& objeto, QWidget* parent = nullptr);
    ~THFUENTESMATRICIALES() override;

    QCheckBox* KNegrita = nullptr;
    QCheckBox* KItalica = nullptr;
    QComboBox* CTamano = nullptr;
    QPushButton* BOk = nullptr;
    QPushButton* BCancelar = nullptr;

    // "Negrita" ticked when the object prints bold, its width selected.
    void Prepara();
    // "Negrita" makes it bold, neither box plain; "Italica" alone leaves the style as it was.
    void BOkClick();

private:
    TIBObjetoDisenos& objeto_;
};
