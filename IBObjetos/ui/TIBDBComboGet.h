// A column chosen from a fixed list of items: the combo shows the item equal to the column's text
// and writes the chosen item's text into the column (the dataset goes into edit when it can).
#pragma once

#include "IBObjetos/ui/ControlesComunesCombo.h"

class EnlaceCampo;
class FuenteDatos;

class TIBDBComboGet : public ComboGet {
    Q_OBJECT
public:
    explicit TIBDBComboGet(QWidget* parent = nullptr);

    // Published, besides the common ones.
    QString DataCodigo;  // stored only

    void PonDataSource(FuenteDatos* fuente);
    FuenteDatos* DataSource() const;
    void PonDataField(const QString& campo);
    QString DataField() const;
    EnlaceCampo* Enlace() const { return enlace_; }

    // Once the form has set the properties: the caption label.
    void Loaded();
    // Selects the first item when none is selected.
    void SeleccionaPrimero();

protected:
    bool TextoEtiqueta(QString& texto) const override;

private:
    void Carga();              // the column's text into the combo
    void Elegido(int indice);  // the user's choice into the column

    EnlaceCampo* enlace_;
    bool cargando_ = false;
};
